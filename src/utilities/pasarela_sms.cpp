// The two gateway requests over Qt Network, and the reading of their answers.
#include "utilities/pasarela_sms.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace utilidades {

namespace {

QByteArray valor(const QString &texto) { return QUrl::toPercentEncoding(texto); }

QUrl con_consulta(const QUrl &raiz, const char *ruta, const QByteArray &consulta)
{
    if (raiz.isEmpty())
        return QUrl();
    return QUrl::fromEncoded(raiz.toEncoded() + ruta + '?' + consulta, QUrl::StrictMode);
}

// Why an exchange was cut short by this side.
enum class Corte { Ninguno, Tiempo, Tamano };

// Detail of an answer for the user: no password, at most 200 characters.
QString detalle(const QString &texto, const QString &contrasena)
{
    return sin_contrasena(texto, contrasena).trimmed().left(200);
}

const QString SinServidor = QStringLiteral("No se ha indicado el servidor de SMS (Opciones Generales, SMS).");

} // namespace

QUrl raiz_servidor(const QString &servidor)
{
    QString s = servidor.trimmed();
    if (s.isEmpty())
        return QUrl();
    if (!s.contains(QStringLiteral("://")))
        s = QStringLiteral("https://") + s;
    const QUrl u(s, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()
        || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return QUrl();
    QUrl raiz;
    raiz.setScheme(u.scheme());
    raiz.setHost(u.host());
    raiz.setPort(u.port());
    return raiz;
}

QUrl url_envio(const QUrl &raiz, const QString &usuario, const QString &contrasena, const QString &remitente,
               const QString &mensaje, const QStringList &destinos)
{
    QByteArrayList numeros;
    for (const QString &d : destinos)
        numeros.append(valor(d));
    // The message box breaks lines with "\n"; the gateway gets the two-character break counted.
    QString texto = mensaje;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray consulta = "username=" + valor(usuario) + "&password=" + valor(contrasena) + "&remitente="
                                + valor(remitente) + "&mensaje=" + valor(texto) + "&destino=" + numeros.join(',');
    return con_consulta(raiz, "/APIv2/sendsms.php", consulta);
}

QUrl url_saldo(const QUrl &raiz, const QString &usuario, const QString &contrasena)
{
    const QByteArray consulta = "username=" + valor(usuario) + "&password=" + valor(contrasena)
                                + "&mensaje=prueba&destino=666666666";
    return con_consulta(raiz, "/APIv2/quotesms.php", consulta);
}

std::optional<QString> campo_saldo(const QString &respuesta)
{
    const QStringList campos = respuesta.split(QLatin1Char('|'));
    if (campos.size() < 4)
        return std::nullopt;
    return campos.at(3);
}

QString sin_contrasena(const QString &texto, const QString &contrasena)
{
    if (contrasena.isEmpty())
        return texto;
    const auto codigos = [](const QString &letra) {
        QString r;
        for (const char b : letra.toUtf8())
            r += QLatin1Char('%') + QString::number(uchar(b), 16).rightJustified(2, QLatin1Char('0'));
        return r;
    };
    QString patron;
    for (const char32_t c : contrasena.toUcs4()) {
        const QString letra = QString::fromUcs4(&c, 1);
        // The letter as typed or in either case, and the percent codes of each of those.
        QStringList formas;
        for (const QString &f : {letra, letra.toUpper(), letra.toLower()})
            if (!formas.contains(f))
                formas << QRegularExpression::escape(f) << codigos(f);
        if (c == U' ')
            formas << QStringLiteral("\\+");
        patron += QStringLiteral("(?:") + formas.join(QLatin1Char('|')) + QLatin1Char(')');
    }
    QString r = texto;
    r.replace(QRegularExpression(patron, QRegularExpression::CaseInsensitiveOption), QStringLiteral("***"));
    // An echoed query field of the password, however the gateway spells its value.
    static const QRegularExpression campo(QStringLiteral("(password\\s*[=:]\\s*)[^&|\\r\\n]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    r.replace(campo, QStringLiteral("\\1***"));
    return r;
}

PasarelaSMS::PasarelaSMS(QObject *parent) : QObject(parent), m_red(new QNetworkAccessManager(this)) {}

QNetworkReply *PasarelaSMS::lanza(const QUrl &url, const QString &contrasena,
                                  std::function<void(const RespuestaPasarela &)> fin)
{
    if (!url.isValid() || url.isEmpty()) {
        RespuestaPasarela r;
        r.error = SinServidor;
        fin(r);
        return nullptr;
    }
    QNetworkReply *r = m_red->get(QNetworkRequest(url));
    struct Lectura {
        QByteArray cuerpo;
        Corte corte = Corte::Ninguno;
    };
    auto lectura = std::make_shared<Lectura>();
    const qint64 limite = LimiteBytes;
    // One clock for the whole exchange: a byte now and then does not start it again.
    auto *reloj = new QTimer(r);
    reloj->setSingleShot(true);
    connect(reloj, &QTimer::timeout, r, [r, lectura] {
        lectura->corte = Corte::Tiempo;
        r->abort();
    });
    reloj->start(LimiteTiempoMs);
    const auto lee = [r, lectura, limite] {
        if (lectura->corte != Corte::Ninguno)
            return;
        const QVariant declarado = r->header(QNetworkRequest::ContentLengthHeader);
        lectura->cuerpo += r->read(limite + 1 - lectura->cuerpo.size());
        // The header lines are bounded as the body is.
        qint64 cabeceras = 0;
        for (const auto &par : r->rawHeaderPairs())
            cabeceras += par.first.size() + par.second.size() + 4;
        if (lectura->cuerpo.size() > limite || cabeceras > limite
            || (declarado.isValid() && declarado.toLongLong() > limite)) {
            lectura->corte = Corte::Tamano;
            r->abort();
        }
    };
    connect(r, &QNetworkReply::metaDataChanged, r, lee);
    connect(r, &QNetworkReply::readyRead, r, lee);
    connect(r, &QNetworkReply::finished, this, [this, r, reloj, lectura, lee, contrasena, fin = std::move(fin)] {
        reloj->stop();
        lee();
        RespuestaPasarela res;
        res.texto = QString::fromUtf8(lectura->cuerpo);
        const int estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        static const QRegularExpression rechazo(QStringLiteral("^\\s*ERROR\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        // The reply's own error text names the address, password included: it is never shown.
        if (lectura->corte == Corte::Tiempo) {
            res.error = QStringLiteral("El servidor de SMS no ha respondido a tiempo.");
        } else if (lectura->corte == Corte::Tamano) {
            res.error = QStringLiteral("La respuesta del servidor de SMS es demasiado grande.");
        } else if (estado >= 200 && estado < 300 && r->error() == QNetworkReply::NoError) {
            if (rechazo.match(res.texto).hasMatch())
                res.error = QStringLiteral("El servidor de SMS ha rechazado la petición.\n")
                            + detalle(res.texto, contrasena);
            else
                res.correcta = true;
        } else if (estado >= 200 && estado < 300) {
            res.error = QStringLiteral("No se ha recibido la respuesta completa del servidor de SMS.");
        } else if (estado > 0) {
            res.error = QStringLiteral("El servidor de SMS ha respondido con el error %1.").arg(estado);
            const QString d = detalle(res.texto, contrasena);
            if (!d.isEmpty())
                res.error += QLatin1Char('\n') + d;
        } else {
            res.error = QStringLiteral("No se ha podido conectar con el servidor de SMS.");
        }
        r->deleteLater();
        // Told from the event loop, not from inside the network code that aborted the reply.
        QMetaObject::invokeMethod(this, [fin, res] { fin(res); }, Qt::QueuedConnection);
    });
    return r;
}

void PasarelaSMS::lanza_una(QPointer<QNetworkReply> &curso, const QUrl &url, const QString &contrasena,
                            void (PasarelaSMS::*aviso)(const RespuestaPasarela &))
{
    if (curso)
        return;
    curso = lanza(url, contrasena, [this, &curso, aviso](const RespuestaPasarela &r) {
        curso = nullptr;
        emit(this->*aviso)(r);
    });
}

void PasarelaSMS::envia(const QUrl &url, const QString &contrasena)
{
    lanza_una(m_envio, url, contrasena, &PasarelaSMS::terminado);
}

void PasarelaSMS::pide_saldo(const QUrl &url, const QString &contrasena)
{
    lanza_una(m_saldo, url, contrasena, &PasarelaSMS::saldo_leido);
}

} // namespace utilidades
