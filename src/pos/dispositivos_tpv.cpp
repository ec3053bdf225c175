// The ticket printer, the customer display and the cash drawer of the point of sale.
#include "pos/dispositivos_tpv.h"

#include "platform/db/database.h"
#include "platform/devices/puertos.h"
#include "platform/settings/settings.h"
#include "pos/impresora_texto.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

using namespace servicios;

using namespace dispositivos;

namespace tpv {

namespace {

// Runs the Qt events waiting in this thread, so that other handlers can execute between one device
// step and the next.
void eventos() { QCoreApplication::processEvents(); }

const QByteArray CRLF("\r\n");
const QByteArray LFCR("\n\r");

// The display's serial object keeps its port and parameters from one operation to the next.
struct EstadoVisor {
    // These values hold until visor_inicializa stores the configured ones. visor_muestra_texto
    // takes port and parameters from here without reading those settings again, so a changed port
    // or speed counts from the next visor_inicializa.
    int puerto = 1;
    QString parametros = QStringLiteral("9600,N,8,1");
};
// One object for the whole program, built on the first call; callers get a reference, so what
// visor_inicializa writes is what the later operations see.
EstadoVisor &visor()
{
    static EstadoVisor v;
    return v;
}

// Opens, writes and closes in one go, so two calls in a row are two separate openings of the port.
void escribe_serie(int puerto, const QString &parametros, const QByteArray &bytes)
{
    auto p = Puerto::serie(puerto, parametros);
    p->escribe(bytes);
    eventos();
    p->cierra();
    eventos();
}

// A setting that names no serial port, an empty one included, gives port 2.
int puerto_visor()
{
    const QString p = opcion(QStringLiteral("PuertoVisor"));
    return es_puerto_serie(p) ? numero_puerto_serie(p) : 2;
}

int entero_opcion(const char *clave) { return a_entero(opcion(QString::fromLatin1(clave))); }

QByteArray codigos(const char *clave) { return codigos_a_texto(opcion(QString::fromLatin1(clave))); }

// Wraps one order between the display's start and end codes and returns it as a single block, so
// the three parts go out in one write.
QByteArray orden_visor(const char *clave)
{
    return codigos("VisorInicioDatos") + codigos(clave) + codigos("VisorFinDatos");
}

// A rule as wide as the ticket: 40 characters when the width is not set, an empty text when it is
// zero or negative.
QString regla(QChar c)
{
    const QString n = opcion(QStringLiteral("TicketNumeroColumnas"));
    return QString(n.isEmpty() ? 40 : qMax(0, int(a_entero(n))), c);
}

// Entry 0 is the heading, so the loops start at 1. The totals that both test tickets print are
// fixed texts matching these rows: 6,01 + 2,50 + 6,50 + 8,30 = 23,31, and at 166,386 pesetas per
// euro that is 3878. Changing a row means changing those texts in both functions.
const char *const LineasMuestra[] = {"Ct.   Descripcion          Prec.  Impor.", "  1  Referencia 1          6,01    6,01",
                                     "  1  Referencia 2          2,50    2,50", "  2  Referencia 3          3,25    6,50",
                                     "  2  Referencia 4          4,15    8,30"};

// The same sample as ticket_prueba_puerto, with font changes where that one sends control codes; a
// change to the content belongs in both.
void ticket_prueba_windows()
{
    ImpresoraTexto p;
    p.fuente(10, false);
    p.linea(regla(QLatin1Char('*')));
    p.fuente(20, true);
    p.linea(QStringLiteral("Tarvelis"));
    p.fuente(10, false);
    p.linea(QStringLiteral("Fecha: ") + formatea(QVariant(QDate::currentDate())));
    p.linea(QStringLiteral("Hora: ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    p.linea(regla(QLatin1Char('-')));
    p.linea(QString::fromLatin1(LineasMuestra[0]));
    p.linea(regla(QLatin1Char('-')));
    for (int i = 1; i < 5; ++i)
        p.linea(QString::fromLatin1(LineasMuestra[i]));
    p.linea(QString());
    p.fuente(20, true);
    p.linea(QStringLiteral("       Total: 23,31"));
    p.linea(QStringLiteral("         Pts:  3878"));
    p.fuente(10, false);
    p.linea(QString());
    p.fuente(10, false, true);
    p.linea(QStringLiteral("** IVA INCLUIDO **"));
    p.linea(QStringLiteral("** GRACIAS POR SU COMPRA **"));
    p.fuente(10, false, false);
    p.linea(QString());
    p.linea(QStringLiteral("** TICKET DE PRUEBA **"));
    for (int i = 0; i < 13; ++i)
        p.linea(QString());
    p.termina();
}

void ticket_prueba_puerto()
{
    auto s = SalidaTicket::abre();
    const bool serie = s->serie();
    // Start codes go out on a serial port only, before anything else; the matching end codes
    // follow the last line feed, just before closing.
    if (serie)
        s->codigos(lee_codigos_tpv(QStringLiteral("TicketInicioDatos")));
    s->linea(regla(QLatin1Char('*')));
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketActivaGrande")));
    s->linea(QStringLiteral("Tarvelis"));
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketQuitaGrande")));
    s->linea(QStringLiteral("Fecha: ") + formatea(QVariant(QDate::currentDate())));
    s->linea(QStringLiteral("Hora: ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    s->linea(regla(QLatin1Char('-')));
    s->linea(QString::fromLatin1(LineasMuestra[0]));
    s->linea(regla(QLatin1Char('-')));
    for (int i = 1; i < 5; ++i)
        s->linea(QString::fromLatin1(LineasMuestra[i]));
    s->linea(QString());
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketActivaGrande")));
    s->linea(QStringLiteral("       Total: 23,31"));
    s->linea(QStringLiteral("         Pts:  3878"));
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketQuitaGrande")));
    s->linea(QString());
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketActivaSubrayado")));
    s->linea(QStringLiteral("** IVA INCLUIDO **"));
    s->linea(QStringLiteral("** GRACIAS POR SU COMPRA **"));
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketQuitaSubrayado")));
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketActivaColor")));
    s->linea(QStringLiteral("** TICKET DE PRUEBA **"));
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketQuitaColor")));
    s->linea(QString());
    s->linea(QString());
    s->codigos(lee_codigos_tpv(QStringLiteral("TicketCortePapel")));
    // The blank lines come after the cut code: 5 on a serial port, 13 on any other.
    for (int i = 0, n = serie ? 5 : 13; i < n; ++i)
        s->linea(QString());
    if (serie) {
        s->codigos(lee_codigos_tpv(QStringLiteral("TicketFinDatos")));
        eventos();
    }
    s->cierra();
}

} // namespace

QString opcion(const QString &clave) { return settings::read(QStringLiteral("OpcionesTPV"), clave); }

// ---- the ticket printer's port ----

SalidaTicket::SalidaTicket(std::unique_ptr<Puerto> p) : m_puerto(std::move(p)) {}
// Defined here because the header only forward-declares Puerto, and destroying the unique_ptr
// needs the complete type.
SalidaTicket::~SalidaTicket() = default;

std::unique_ptr<SalidaTicket> SalidaTicket::abre()
{
    const QString nombre = nombre_puerto(opcion(QStringLiteral("TicketPuerto")));
    // Plain new, since the constructor is private and std::make_unique could not reach it.
    return std::unique_ptr<SalidaTicket>(
        new SalidaTicket(Puerto::abre(nombre, parametros_puerto(QStringLiteral("Ticket")))));
}

bool SalidaTicket::serie() const { return m_puerto->es_serie(); }

void SalidaTicket::linea(const QString &texto) { m_puerto->escribe(bytes_texto(texto) + (serie() ? LFCR : CRLF)); }

// Off a serial port even an empty code list writes a line end, so every call there moves the
// ticket on by a line.
void SalidaTicket::codigos(const QByteArray &bytes)
{
    if (serie())
        m_puerto->escribe(bytes);
    else
        m_puerto->escribe(bytes + CRLF);
}

void SalidaTicket::bytes(const QByteArray &b) { m_puerto->escribe(b); }

void SalidaTicket::cierra() { m_puerto->cierra(); }

// ---- status and test ticket ----

impresion::RechazoImpresora imprime_ticket_prueba()
{
    impresion::RechazoImpresora no;
    // A system printer is only checked for existence; the port check applies to the other models,
    // and in both cases a refusal returns before anything is printed.
    if (es_impresora_windows(opcion(QStringLiteral("TicketModelo")))) {
        if (!hay_impresora_sistema()) {
            no.rechazo = rechazo_sin_impresora();
            return no;
        }
        ticket_prueba_windows();
    } else {
        no = comprueba_impresora_tickets();
        if (no)
            return no;
        ticket_prueba_puerto();
    }
    eventos();
    return no;
}

// ---- customer display ----

void visor_inicializa()
{
    EstadoVisor &v = visor();
    // Stored before the first order is sent, because the display's later operations use these
    // values. The character set then goes before the clear, each in its own opening.
    v.puerto = puerto_visor();
    v.parametros = parametros_puerto(QStringLiteral("Visor"));
    escribe_serie(v.puerto, v.parametros, orden_visor("VisorJuegoCaracteres"));
    escribe_serie(v.puerto, v.parametros, orden_visor("VisorBorrado"));
}

void visor_muestra_texto(const QString &texto, int linea)
{
    const int lineas = entero_opcion("VisorNumLineas");
    // Floored at zero because QString::left returns the whole text for a negative count.
    const int ancho = qMax(0, int(entero_opcion("VisorCaracteresLinea")));
    // Exactly one display line: the padding overwrites what a longer earlier text left. With a
    // width of 20, "Total" gets 15 spaces after it.
    const QString ajustado = texto.left(ancho).leftJustified(ancho, QLatin1Char(' '));
    const char *posicion = (linea == 1 || lineas < 2) ? "VisorPosicionar1" : "VisorPosicionar2";
    const EstadoVisor &v = visor();
    auto p = Puerto::serie(v.puerto, v.parametros);
    p->escribe(orden_visor(posicion));
    p->cierra();
    p = Puerto::serie(v.puerto, v.parametros);
    // The text goes without the start and end codes that orden_visor puts round an order, and
    // after the position order, which decides where it appears.
    p->escribe(bytes_texto(ajustado));
    p->cierra();
    eventos();
}

void visor_prueba()
{
    visor_inicializa();
    const int lineas = entero_opcion("VisorNumLineas");
    const int ancho = qMax(0, int(entero_opcion("VisorCaracteresLinea")));
    const EstadoVisor &v = visor();
    // Cut to the width but not padded, as visor_inicializa has just sent the clear order.
    escribe_serie(v.puerto, v.parametros, bytes_texto(QStringLiteral("Texto Prueba Linea 1").left(ancho)));
    if (lineas < 2)
        return;
    escribe_serie(v.puerto, v.parametros, bytes_texto(QStringLiteral("Texto Prueba Linea 2").left(ancho)));
}

// ---- cash drawer ----

void abre_cajon()
{
    const QString puerto = opcion(QStringLiteral("PuertoCajon"));
    const QByteArray codigo = codigos("Texto");
    // Any name that is not a serial port, an empty one included, goes through Puerto::salida with
    // a line end after the code; a serial port gets the code alone.
    if (!es_puerto_serie(puerto)) {
        auto p = Puerto::salida(puerto);
        p->escribe(codigo + CRLF);
        p->cierra();
    } else {
        escribe_serie(numero_puerto_serie(puerto), parametros_puerto(QString()), codigo);
    }
    eventos();
}

} // namespace tpv
