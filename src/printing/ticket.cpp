/*
 * Turns ticket text into column-aligned rows, the rows into the bytes of each send, and writes
 * those bytes to the device the settings name. Placing an item and asking whether it fits share
 * one blank calculation, so the two answers agree. Rows carry their print attributes separately
 * from their text, and control codes are added only when the bytes are built. Settings are read
 * afresh at each call; the one state kept here is the replaceable device opener. A send opens the
 * port, writes everything and closes it again, while the port check only reads state and gathers
 * messages.
 */
#include "printing/ticket.h"

#include "platform/db/database.h"
#include "platform/devices/puertos.h"
#include "platform/files/windows1252.h"
#include "platform/settings/settings.h"
#include "services/formatos.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

using namespace servicios;

namespace impresion {

namespace {

const QString Seccion = QStringLiteral("OpcionesTPV");

// Holds the replacement opener in a function-local static, created on first use; while it is
// empty, abre_dispositivo_ticket uses abridor_propio.
AbridorTicket &abridor()
{
    static AbridorTicket a;
    return a;
}

std::unique_ptr<dispositivos::Puerto> abridor_propio(const DispositivoTicket &d)
{
    return dispositivos::Puerto::abre(d.puerto, d.parametros);
}

} // namespace

namespace {

// A figure, or the "#" of a cut one, ends the row.
bool acaba_en_cifra(const QString &fila)
{
    // With no blank in the row, lastIndexOf gives -1 and the whole row is taken as the last word.
    // A word made only of "#" counts too, so text after a cut figure is kept apart from it as
    // well.
    const QString ultima = fila.mid(fila.lastIndexOf(QLatin1Char(' ')) + 1);
    return es_cifra(ultima) || (!ultima.isEmpty() && ultima.count(QLatin1Char('#')) == ultima.size());
}

// Blanks the text needs before it on the row: a figure and the text beside it stand apart.
int blancos_minimos(const QString &fila, const QString &texto)
{
    // A blank already at the joint, or an empty side, needs no other. Otherwise "12,50" followed
    // by "Uds" needs one, while two plain texts may touch.
    if (fila.isEmpty() || fila.back() == QLatin1Char(' ') || texto.isEmpty() || texto.front() == QLatin1Char(' '))
        return 0;
    return es_cifra(texto) || acaba_en_cifra(fila) ? 1 : 0;
}

// The blanks put before the text on the row; none when it is not placed.
std::optional<int> espacios_en_fila(const QString &fila, const ElementoFormato &item, const QString &texto)
{
    const double h = item.horizontal;
    const int l = int(fila.size());
    // Columns count from 1, so a row of l characters has used up column l. The range test is
    // written negated so that a column that is not a number is refused too.
    if (!(h > 0 && h <= MaximoColumnasTicket) || l >= h)
        return std::nullopt;
    // On a row of 3 characters, a left item at column 10 gets 10 - 3 - 1 = 6 blanks and begins at
    // column 10; a right-aligned text of 5 at column 20 gets 20 - 3 - 5 = 12 and ends at column
    // 20. A right-aligned text that is too long gives a negative count, which the next test
    // refuses. A left item has no check on its length.
    const int espacios = item.derecha() ? redondeo_par(h - l - double(texto.size()))
                                        : std::max(0, redondeo_par(h - l - 1));
    if (espacios < blancos_minimos(fila, texto))
        return std::nullopt;
    return espacios;
}

} // namespace

bool cabe_en_fila(const QString &fila, const ElementoFormato &item, const QString &texto)
{
    return espacios_en_fila(fila, item, texto).has_value();
}

void coloca_en_fila(QString &fila, const ElementoFormato &item, const QString &texto)
{
    if (const std::optional<int> espacios = espacios_en_fila(fila, item, texto)) {
        // An empty text still brings its blanks, so the row grows up to the item's column.
        fila += QString(*espacios, QLatin1Char(' ')) + texto;
        return;
    }
    // A figure with no room before its column is marked as cut there, never left out unseen nor run
    // into its neighbour; any other text is left out.
    const double h = item.horizontal;
    const int l = int(fila.size());
    if (!item.derecha() || !es_cifra(texto) || !(h > 0 && h <= MaximoColumnasTicket) || l >= h)
        return;
    // With 6 characters on the row and a figure due to end at column 10, one blank and 10 - 6 - 1
    // = 3 marks are added, so the "###" also ends at column 10. When only the blank would fit, the
    // row stays as it was.
    const int blanco = l > 0 ? 1 : 0, sitio = redondeo_par(h) - l - blanco;
    if (sitio > 0)
        fila += QString(blanco, QLatin1Char(' ')) + QString(sitio, QLatin1Char('#'));
}

QStringList filas_detalle(const std::vector<ElementoFormato> &items,
                          const std::function<QString(const ElementoFormato &)> &texto)
{
    // Starts with one empty row, so back() is valid from the first item and the result has at
    // least one row.
    QStringList filas{QString()};
    for (const ElementoFormato &e : items) {
        QString t;
        try {
            // A text that throws a standard exception leaves t empty, so one unreadable value does
            // not lose the rest of the line.
            t = texto(e);
        } catch (const std::exception &) {
        }
        // After a 40-character description, a 6-character figure ending at column 45 would need 45
        // - 40 - 6 = -1 blanks, so it opens a new row and gets 39 blanks there. A row of blanks
        // alone opens no other, since the figure would gain nothing to be told apart from.
        if (es_cifra(t) && !filas.back().trimmed().isEmpty() && !cabe_en_fila(filas.back(), e, t))
            filas << QString();
        coloca_en_fila(filas.back(), e, t);
    }
    return filas;
}

void marca_fila(FilaTicket &fila, const ElementoFormato &item)
{
    fila.fuente = item.fuente;
    fila.tamano = redondeo_par(item.tamano);
    // Emphases only accumulate: a later plain item does not switch off what an earlier one set,
    // whereas font and size above are overwritten each time.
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
    // Each missing value takes its own default: with only the parity set to E the result is
    // "9600,E,8,1".
    auto lee = [&](const char *clave, const char *defecto) {
        const QString v = settings::read(Seccion, prefijo + QLatin1String(clave));
        return v.isEmpty() ? QString::fromLatin1(defecto) : v;
    };
    return QStringList{lee("VelocidadPuerto", "9600"), lee("ParidadPuerto", "N"), lee("DatosPuerto", "8"),
                       lee("ParadaPuerto", "1")}
        .join(QLatin1Char(','));
}

DispositivoTicket dispositivo_ticket()
{
    DispositivoTicket d;
    const QString modelo = settings::read(Seccion, QStringLiteral("TicketModelo"));
    if (es_impresora_windows(modelo)) {
        d.clase = ClaseDispositivo::Windows;
        // Drops the 11 characters of "[Windows]. ", leaving "name en port". The port fields stay
        // empty for this class.
        d.impresora = modelo.mid(11);
        return d;
    }
    d.puerto = dispositivos::nombre_puerto(settings::read(Seccion, QStringLiteral("TicketPuerto")));
    if (dispositivos::es_puerto_serie(d.puerto)) {
        d.clase = ClaseDispositivo::Serie;
        d.numero_serie = dispositivos::numero_puerto_serie(d.puerto);
        d.parametros = parametros_puerto(QStringLiteral("Ticket"));
    }
    return d;
}

QByteArray bytes_texto(const QString &texto)
{
    return files::toWindows1252(texto);
}

QByteArray envuelve_fila(const FilaTicket &fila)
{
    // The text is converted before any code is added, so the control codes do not go through the
    // code page conversion.
    QByteArray r = bytes_texto(fila.texto);
    // Sizes set by marca_fila are whole, so 10,5 has become 10 and prints normal, while 10,6 has
    // become 11 and prints large.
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
    // A serial send is framed by the start and end codes and has its own line ending; the other
    // classes go without the frame.
    const bool serie = clase == ClaseDispositivo::Serie;
    const QByteArray fin_linea = serie ? QByteArray("\n\r") : QByteArray("\r\n");
    QByteArray r;
    if (serie)
        r += lee_codigos_tpv(QStringLiteral("TicketInicioDatos"));
    for (const FilaTicket &f : envio.filas) {
        QByteArray fila;
        // Only band rows use their own attributes. A detail line takes large print from the send's
        // flag, put around each of its rows, and a block goes as bare text.
        if (envio.clase == EnvioTicket::Banda)
            fila = envuelve_fila(f);
        else if (envio.clase == EnvioTicket::LineaDetalle && envio.grande)
            fila = lee_codigos_tpv(QStringLiteral("TicketActivaGrande")) + bytes_texto(f.texto) +
                   lee_codigos_tpv(QStringLiteral("TicketQuitaGrande"));
        else
            fila = bytes_texto(f.texto);
        r += fila + fin_linea;
    }
    // The cut comes after the last row's line ending and before the serial end code. Off a serial
    // port it gets a line ending of its own.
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
    // Setting an empty function brings the device layer's opener back.
    abridor() = std::move(a);
}

std::unique_ptr<dispositivos::Puerto> abre_dispositivo_ticket(const DispositivoTicket &d)
{
    return abridor() ? abridor()(d) : abridor_propio(d);
}

bool envia_bytes(const DispositivoTicket &d, const QByteArray &bytes, QString *error)
{
    try {
        // The port belongs to this call, so it is released on a failure as well. The error pointer
        // may be null when the reason is not wanted.
        auto puerto = abre_dispositivo_ticket(d);
        puerto->escribe(bytes);
        if (puerto->es_serie())
            QCoreApplication::processEvents();
        puerto->cierra();
        return true;
    } catch (const db::Error &e) {
        if (error)
            *error = e.text();
        return false;
    }
}

QStringList avisos_estado(const QString &puerto, const dispositivos::EstadoPuerto &e)
{
    using namespace dispositivos;
    QStringList r;
    // Without a port chosen there is no name to lead the text with, nor a handle worth showing.
    if (!e.abierto && puerto.trimmed().isEmpty())
        r << QStringLiteral("Error de apertura del puerto: no se ha elegido el puerto de la impresora de tickets.");
    else if (!e.abierto)
        r << puerto + QStringLiteral(". Error de apertura del puerto ") + QString::number(e.manejador);
    else if (!e.consultado)
        r << puerto + QStringLiteral(". Error en ClearCommError");
    // The flags can be combined and are tested in this order: CE_PTO with CE_OOP gives the timeout
    // message and then the paper one. They are added to an opening or reading message, not put in
    // its place.
    const std::pair<unsigned, const char *> fallos[] = {{CE_BREAK, ". Error genérico"},
                                                         {CE_PTO, ". Timeout de impresora"},
                                                         {CE_IOE, ". Error de entrada/salida"},
                                                         {CE_DNS, ". Dispositivo no seleccionado"},
                                                         {CE_OOP, ". Sin papel"}};
    for (const auto &[bandera, texto] : fallos)
        if (e.errores & bandera)
            r << puerto + QString::fromUtf8(texto);
    return r;
}

RechazoImpresora comprueba_impresora_tickets()
{
    const QString puerto = dispositivos::nombre_puerto(settings::read(Seccion, QStringLiteral("TicketPuerto")));
    if (dispositivos::es_puerto_serie(puerto))
        return {};
    RechazoImpresora r;
    // The refusal depends on the messages alone: an empty list leaves it empty, and the result
    // then converts to false.
    r.avisos = avisos_estado(puerto, dispositivos::estado_puerto(puerto));
    if (!r.avisos.isEmpty())
        r.rechazo = servicios::rechaza(QStringLiteral("Impresora de tickets no conectada o fuera de línea."));
    return r;
}

} // namespace impresion
