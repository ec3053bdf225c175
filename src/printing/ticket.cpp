#include "printing/ticket.h"

#include "platform/devices/puertos.h"
#include "platform/settings/settings.h"
#include "services/formatos.h"
#include "services/mensajes.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <sys/stat.h>

#include <cmath>

using namespace servicios;

namespace impresion {

namespace {

const QString Seccion = QStringLiteral("OpcionesTPV");

AbridorTicket &abridor()
{
    static AbridorTicket a;
    return a;
}

// A parallel port name as the settings give it, as the device file it stands for.
QString fichero_paralelo(const QString &puerto)
{
    if (puerto == QLatin1String("LPT1"))
        return QStringLiteral("/dev/lp0");
    if (puerto == QLatin1String("LPT2"))
        return QStringLiteral("/dev/lp1");
    return {};
}

bool es_dispositivo_caracteres(const QString &ruta)
{
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::unique_ptr<QIODevice> abridor_propio(const DispositivoTicket &d, QString *error)
{
    if (d.clase == ClaseDispositivo::Serie) {
        auto p = std::make_unique<QSerialPort>(QStringLiteral("/dev/ttyS%1").arg(d.numero_serie - 1));
        const QStringList s = d.parametros.split(QLatin1Char(','));
        p->setBaudRate(s.value(0).toInt());
        p->setDataBits(QSerialPort::DataBits(s.value(2).toInt()));
        const QString par = s.value(1).toUpper();
        p->setParity(par == QLatin1String("E")   ? QSerialPort::EvenParity
                     : par == QLatin1String("O") ? QSerialPort::OddParity
                                                 : QSerialPort::NoParity);
        p->setStopBits(s.value(3) == QLatin1String("2") ? QSerialPort::TwoStop : QSerialPort::OneStop);
        if (!p->open(QIODevice::ReadWrite)) {
            if (error)
                *error = p->errorString();
            return nullptr;
        }
        p->clear(QSerialPort::Input);
        return p;
    }
    // Only a parallel port device: never an arbitrary file, which would be truncated.
    const QString ruta = fichero_paralelo(d.puerto);
    if (ruta.isEmpty() || !es_dispositivo_caracteres(ruta)) {
        if (error)
            *error = QStringLiteral("el puerto \"%1\" no es un dispositivo de impresora").arg(d.puerto);
        return nullptr;
    }
    auto f = std::make_unique<QFile>(ruta);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = f->errorString();
        return nullptr;
    }
    return f;
}

} // namespace

void coloca_en_fila(QString &fila, const ElementoFormato &item, const QString &texto)
{
    const double h = item.horizontal;
    const int l = int(fila.size());
    if (h <= 0 || l >= h)
        return;
    if (item.derecha()) {
        const int espacios = redondeo_par(h - l - double(texto.size()));
        if (espacios < 0)
            return;
        fila += QString(espacios, QLatin1Char(' ')) + texto;
    } else {
        fila += QString(std::max(0, redondeo_par(h - l - 1)), QLatin1Char(' ')) + texto;
    }
}

void marca_fila(FilaTicket &fila, const ElementoFormato &item)
{
    fila.fuente = item.fuente;
    fila.tamano = item.tamano;
    fila.negrita = fila.negrita || item.negrita;
    fila.cursiva = fila.cursiva || item.cursiva;
    fila.subrayado = fila.subrayado || item.subrayado;
    // An empty colour reads as "Negro", as the designer shows it.
    fila.color = fila.color || (!item.color.isEmpty() && item.color != QLatin1String("Negro"));
}

QByteArray lee_codigos_tpv(const QString &clave)
{
    return dispositivos::codigos_a_texto(settings::read(Seccion, clave));
}

QString parametros_puerto(const QString &prefijo)
{
    auto lee = [&](const char *clave, const char *defecto) {
        const QString v = settings::read(Seccion, prefijo + QLatin1String(clave));
        return v.isEmpty() ? QString::fromLatin1(defecto) : v;
    };
    return QStringList{lee("VelocidadPuerto", "9600"), lee("ParidadPuerto", "N"), lee("DatosPuerto", "8"),
                       lee("ParadaPuerto", "1")}
        .join(QLatin1Char(','));
}

bool es_impresora_windows(const QString &modelo)
{
    return modelo.left(9) == QLatin1String("[Windows]");
}

DispositivoTicket dispositivo_ticket()
{
    DispositivoTicket d;
    const QString modelo = settings::read(Seccion, QStringLiteral("TicketModelo"));
    if (es_impresora_windows(modelo)) {
        d.clase = ClaseDispositivo::Windows;
        d.impresora = modelo.mid(11);
        return d;
    }
    QString puerto = settings::read(Seccion, QStringLiteral("TicketPuerto"));
    if (puerto == QLatin1String("Impresora"))
        puerto = QStringLiteral("LPT1");
    d.puerto = puerto;
    static const QStringList serie{"COM 1", "COM 2", "COM 3", "COM 4", "COM 5", "COM 6"};
    if (serie.contains(puerto)) {
        d.clase = ClaseDispositivo::Serie;
        d.numero_serie = a_entero(puerto.right(1));
        d.parametros = parametros_puerto(QStringLiteral("Ticket"));
    }
    return d;
}

QByteArray bytes_texto(const QString &texto)
{
    return texto.toLatin1();
}

QByteArray envuelve_fila(const FilaTicket &fila)
{
    QByteArray r = bytes_texto(fila.texto);
    if (fila.tamano >= 11)
        r = lee_codigos_tpv(QStringLiteral("TicketActivaGrande")) + r + lee_codigos_tpv(QStringLiteral("TicketQuitaGrande"));
    if (fila.subrayado)
        r = lee_codigos_tpv(QStringLiteral("TicketActivaSubrayado")) + r +
            lee_codigos_tpv(QStringLiteral("TicketQuitaSubrayado"));
    if (fila.color)
        r = lee_codigos_tpv(QStringLiteral("TicketActivaColor")) + r + lee_codigos_tpv(QStringLiteral("TicketQuitaColor"));
    return r;
}

QByteArray bytes_envio(const EnvioTicket &envio, ClaseDispositivo clase)
{
    const bool serie = clase == ClaseDispositivo::Serie;
    const QByteArray fin_linea = serie ? QByteArray("\n\r") : QByteArray("\r\n");
    QByteArray r;
    if (serie)
        r += lee_codigos_tpv(QStringLiteral("TicketInicioDatos"));
    for (const FilaTicket &f : envio.filas) {
        QByteArray fila;
        if (envio.clase == EnvioTicket::Banda)
            fila = envuelve_fila(f);
        else if (envio.clase == EnvioTicket::LineaDetalle && envio.grande)
            fila = lee_codigos_tpv(QStringLiteral("TicketActivaGrande")) + bytes_texto(f.texto) +
                   lee_codigos_tpv(QStringLiteral("TicketQuitaGrande"));
        else
            fila = bytes_texto(f.texto);
        r += fila + fin_linea;
    }
    if (envio.corte) {
        r += lee_codigos_tpv(QStringLiteral("TicketCortePapel"));
        if (!serie)
            r += fin_linea;
    }
    if (serie)
        r += lee_codigos_tpv(QStringLiteral("TicketFinDatos"));
    return r;
}

void establece_abridor_ticket(AbridorTicket a)
{
    abridor() = std::move(a);
}

std::unique_ptr<QIODevice> abre_dispositivo_ticket(const DispositivoTicket &d, QString *error)
{
    return abridor() ? abridor()(d, error) : abridor_propio(d, error);
}

bool envia_bytes(const DispositivoTicket &d, const QByteArray &bytes, QString *error)
{
    auto dispositivo = abre_dispositivo_ticket(d, error);
    if (!dispositivo)
        return false;
    qint64 escritos = 0;
    while (escritos < bytes.size()) {
        const qint64 n = dispositivo->write(bytes.constData() + escritos, bytes.size() - escritos);
        if (n <= 0) {
            if (error)
                *error = dispositivo->errorString();
            dispositivo->close();
            return false;
        }
        escritos += n;
    }
    if (auto *p = qobject_cast<QSerialPort *>(dispositivo.get()))
        p->waitForBytesWritten(2000);
    dispositivo->close();
    return true;
}

bool comprueba_impresora_tickets()
{
    const DispositivoTicket d = dispositivo_ticket();
    if (d.clase != ClaseDispositivo::Paralelo)
        return true;
    QString error;
    auto dispositivo = abre_dispositivo_ticket(d, &error);
    if (!dispositivo) {
        mensaje(d.puerto + QStringLiteral(". Error de apertura del puerto"), Icono::Exclamacion, Botones::Aceptar,
                QStringLiteral("Impresora de tickets"));
        return false;
    }
    dispositivo->close();
    return true;
}

} // namespace impresion
