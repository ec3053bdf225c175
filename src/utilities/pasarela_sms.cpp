// The two gateway requests over Qt Network, and the reading of their answers.
#include "utilities/pasarela_sms.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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

// An answer's text for the user, with the password taken out should the gateway echo it.
QString sin_contrasena(QString texto, const QString &contrasena)
{
    if (!contrasena.isEmpty()) {
        texto.replace(contrasena, QStringLiteral("***"));
        texto.replace(QString::fromLatin1(valor(contrasena)), QStringLiteral("***"));
    }
    return texto.trimmed().left(200);
}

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

PasarelaSMS::PasarelaSMS(QObject *parent) : QObject(parent), m_red(new QNetworkAccessManager(this)) {}

RespuestaPasarela PasarelaSMS::lee(QNetworkReply *r, const QString &contrasena) const
{
    RespuestaPasarela res;
    res.texto = QString::fromUtf8(r->readAll());
    const int estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The reply's own error text names the address, password included: it is never shown.
    if (estado >= 200 && estado < 300 && r->error() == QNetworkReply::NoError) {
        res.correcta = true;
    } else if (estado > 0) {
        res.error = QStringLiteral("El servidor de SMS ha respondido con el error %1.").arg(estado);
        const QString detalle = sin_contrasena(res.texto, contrasena);
        if (!detalle.isEmpty())
            res.error += QLatin1Char('\n') + detalle;
    } else if (r->error() == QNetworkReply::OperationCanceledError) {
        res.error = QStringLiteral("El servidor de SMS no ha respondido a tiempo.");
    } else {
        res.error = QStringLiteral("No se ha podido conectar con el servidor de SMS.");
    }
    return res;
}

void PasarelaSMS::envia(const QUrl &url, const QString &contrasena)
{
    if (m_envio)
        return;
    if (!url.isValid() || url.isEmpty()) {
        RespuestaPasarela r;
        r.error = QStringLiteral("No se ha indicado el servidor de SMS (Opciones Generales, SMS).");
        emit terminado(r);
        return;
    }
    QNetworkRequest peticion(url);
    peticion.setTransferTimeout(30000);
    m_envio = m_red->get(peticion);
    QNetworkReply *r = m_envio;
    connect(r, &QNetworkReply::finished, this, [this, r, contrasena] {
        const RespuestaPasarela res = lee(r, contrasena);
        r->deleteLater();
        m_envio = nullptr;
        emit terminado(res);
    });
}

RespuestaPasarela PasarelaSMS::pide(const QUrl &url, const QString &contrasena, int espera_ms)
{
    if (!url.isValid() || url.isEmpty()) {
        RespuestaPasarela r;
        r.error = QStringLiteral("No se ha indicado el servidor de SMS (Opciones Generales, SMS).");
        return r;
    }
    QNetworkRequest peticion(url);
    peticion.setTransferTimeout(espera_ms);
    QNetworkReply *r = m_red->get(peticion);
    QEventLoop bucle;
    connect(r, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    if (!r->isFinished())
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    const RespuestaPasarela res = lee(r, contrasena);
    r->deleteLater();
    return res;
}

} // namespace utilidades
