// The point-of-sale device routines against pseudo-terminals: the drawer, the display, the test
// ticket and the printer status check, byte for byte.
#include "platform/settings/settings.h"
#include "pos/dispositivos_tpv.h"
#include "printing/ticket.h"
#include "printing/ventanas/impresora.h"
#include "services/errores.h"
#include "services/mensajes.h"
#include "support/par_pty.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace servicios;

namespace m = servicios::mensajes_prueba;
using namespace tpv;

namespace {

// Settings are stored as text, so numbers and code lists such as "27,112,48" go in as strings too.
void pon(const char *clave, const QString &valor) { settings::write(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave), valor); }

// Takes the bytes as ints so that a test can write control codes in decimal, as the settings do.
// Each is narrowed to one char, and a 0 would be kept as a byte rather than end the array.
QByteArray bytes(std::initializer_list<int> v)
{
    QByteArray r;
    for (int b : v)
        r.append(char(b));
    return r;
}

class Dispositivos : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each gets its own empty settings directory; the
    // checks on default values depend on that.
    QTemporaryDir ajustes;
    prueba::ParPty pty;
    void SetUp() override
    {
        // The directory is set before the first settings call of the test, so that nothing is read
        // from or written to the user's own settings.
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toLocal8Bit());
        settings::setApplicationTitle(QStringLiteral("PruebaDispositivos"));
        // A fatal failure here makes gtest skip the test body, so no test runs against a terminal
        // that did not open.
        ASSERT_TRUE(pty.listo());
        m::activa();
        // Emptied so that the later checks on the record see only the messages of the test itself.
        m::limpia();
    }
    // Points a port name at the pseudo-terminal.
    void conecta(const char *puerto) { settings::write(QStringLiteral("Puertos"), QString::fromLatin1(puerto), pty.puerto()); }
};

} // namespace

TEST_F(Dispositivos, ParametrosPuertoConSusValoresPorDefecto)
{
    EXPECT_EQ(parametros_puerto(QStringLiteral("Ticket")), QStringLiteral("9600,N,8,1"));
    pon("TicketVelocidadPuerto", QStringLiteral("19200"));
    pon("TicketParidadPuerto", QStringLiteral("E"));
    // Only speed and parity were written; the 8 data bits and 1 stop bit still come from the
    // defaults.
    EXPECT_EQ(parametros_puerto(QStringLiteral("Ticket")), QStringLiteral("19200,E,8,1"));
    pon("VelocidadPuerto", QStringLiteral("4800"));
    // An empty name reads the keys without a prefix. The parity is N again although the Ticket one
    // is E, so the two sets of keys do not mix.
    EXPECT_EQ(parametros_puerto(QString()), QStringLiteral("4800,N,8,1"));
}

TEST_F(Dispositivos, CajonEnPuertoSerieEnviaSoloSuCodigo)
{
    conecta("COM 2");
    pon("PuertoCajon", QStringLiteral("COM 2"));
    pon("Texto", QStringLiteral("27,112,48"));
    abre_cajon();
    // The whole output is compared: on a serial port a line end after the code would fail here.
    EXPECT_EQ(pty.lee(), bytes({27, 112, 48}));
    EXPECT_TRUE(m::registro().isEmpty());
}

TEST_F(Dispositivos, CajonEnPuertoParaleloTerminaEnCRLF)
{
    conecta("LPT1");
    pon("PuertoCajon", QStringLiteral("Impresora"));   // the older name of LPT1
    pon("Texto", QStringLiteral("27,112,48"));
    abre_cajon();
    EXPECT_EQ(pty.lee(), bytes({27, 112, 48, 13, 10}));
    // With no code the parallel port still gets its line end, 13 and 10 alone.
    pon("Texto", QString());
    abre_cajon();
    EXPECT_EQ(pty.lee(), bytes({13, 10}));
}

TEST_F(Dispositivos, CajonEnUnFicheroSeRechazaSinMensaje)
{
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("cajon.txt"));
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no tocar");
    // Closing writes the text to disk before the drawer routine meets the file, and lets the same
    // QFile be opened again for reading below.
    f.close();
    settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT2"), fichero);
    pon("PuertoCajon", QStringLiteral("LPT2"));
    pon("Texto", QStringLiteral("27,112,48"));
    // Caught by hand rather than with EXPECT_THROW because the text of the error is checked too.
    // ADD_FAILURE does not leave the test, so the file's content is compared either way.
    try {
        abre_cajon();
        ADD_FAILURE() << "abre_cajon did not throw";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("no es un puerto serie"))) << e.what();
    }
    EXPECT_TRUE(m::registro().isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("no tocar"));
}

TEST_F(Dispositivos, VisorConElPresetDeDosLineas)
{
    conecta("COM 2");
    pon("PuertoVisor", QStringLiteral("COM 2"));
    pon("VisorInicioDatos", QStringLiteral("4,1"));
    pon("VisorFinDatos", QStringLiteral("23"));
    pon("VisorBorrado", QStringLiteral("67,49,88"));
    pon("VisorJuegoCaracteres", QStringLiteral("73,55"));
    pon("VisorNumLineas", QStringLiteral("2"));
    pon("VisorCaracteresLinea", QStringLiteral("20"));
    pon("VisorPosicionar1", QStringLiteral("80,49"));
    pon("VisorPosicionar2", QStringLiteral("80,69"));
    visor_inicializa();
    // Each command travels between the start codes 4,1 and the end code 23: first the character
    // set 73,55, then the clearing 67,49,88.
    EXPECT_EQ(pty.lee(), bytes({4, 1, 73, 55, 23, 4, 1, 67, 49, 88, 23}));
    visor_muestra_texto(QStringLiteral("ABC"), 2);
    // Only the positioning code is framed; the text follows the end code bare. "ABC" is filled
    // with 17 blanks to the 20 columns, which overwrites whatever the line showed before.
    EXPECT_EQ(pty.lee(), bytes({4, 1, 80, 69, 23}) + QByteArray("ABC") + QByteArray(17, ' '));
    visor_muestra_texto(QStringLiteral("Veinticinco caracteres.."), 1);
    // The text has 24 characters and is cut to 20, so it cannot run over into the other line.
    EXPECT_EQ(pty.lee(), bytes({4, 1, 80, 49, 23}) + QByteArray("Veinticinco caracter"));
    // One line: the test sends the first line alone, cut to the width.
    pon("VisorNumLineas", QStringLiteral("1"));
    pon("VisorCaracteresLinea", QStringLiteral("16"));
    visor_prueba();
    // The initialisation is sent again first. With one line no positioning code goes out, though
    // VisorPosicionar1 is still set.
    EXPECT_EQ(pty.lee(), bytes({4, 1, 73, 55, 23, 4, 1, 67, 49, 88, 23}) + QByteArray("Texto Prueba Lin"));
}

TEST_F(Dispositivos, VisorEnUnPuertoQueNoExisteFalla)
{
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 5"), QStringLiteral("/dev/no-existe-visor"));
    pon("PuertoVisor", QStringLiteral("COM 5"));
    EXPECT_THROW(visor_inicializa(), std::exception);
}

TEST_F(Dispositivos, TicketDePruebaSinImpresoraOConElPuertoRotoVuelveAlQueLlama)
{
    // A serial port that cannot be opened is thrown; nothing is shown here.
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 5"), QStringLiteral("/dev/no-existe-ticket"));
    pon("TicketModelo", QStringLiteral("BPM"));
    pon("TicketPuerto", QStringLiteral("COM 5"));
    EXPECT_THROW(imprime_ticket_prueba(), std::exception);
    EXPECT_TRUE(m::registro().isEmpty());
    // The serial half above has already been checked by now; what follows holds only on a machine
    // without printers.
    if (hay_impresora())
        GTEST_SKIP() << "this machine has a printer";
    pon("TicketModelo", QStringLiteral("[Windows]. Impresora"));
    // TicketPuerto still names the broken COM 5, yet nothing is thrown: this model goes to the
    // system printer, and its lack comes back as a refusal in the result.
    const impresion::RechazoImpresora r = imprime_ticket_prueba();
    EXPECT_TRUE(r.avisos.isEmpty());
    EXPECT_EQ(r.rechazo.mensaje, QStringLiteral("No existe ninguna impresora instalada en este equipo."));
    EXPECT_TRUE(m::registro().isEmpty());
}

TEST_F(Dispositivos, TicketDePruebaEnPuertoSerie)
{
    conecta("COM 1");
    pon("TicketModelo", QStringLiteral("BPM"));
    pon("TicketPuerto", QStringLiteral("COM 1"));
    pon("TicketNumeroColumnas", QStringLiteral("32"));
    pon("TicketInicioDatos", QStringLiteral("13"));
    pon("TicketActivaGrande", QStringLiteral("14"));
    pon("TicketQuitaGrande", QStringLiteral("15"));
    imprime_ticket_prueba();
    const QByteArray b = pty.lee();
    // On a serial port the codes 13, 14 and 15 go out with no line end of their own, and text
    // lines end in LF CR. The comparison stops at "Fecha: " because the date changes.
    const QByteArray inicio = bytes({13}) + QByteArray(32, '*') + "\n\r" + bytes({14}) + "Tarvelis\n\r" + bytes({15}) + "Fecha: ";
    EXPECT_TRUE(b.startsWith(inicio)) << b.left(60).toHex().toStdString();
    // Quantity, description, price and amount: 2 x 4,15 is 8,30.
    EXPECT_TRUE(b.contains("  2  Referencia 4          4,15    8,30\n\r"));
    EXPECT_TRUE(b.contains("** TICKET DE PRUEBA **\n\r\n\r\n\r"));
    EXPECT_TRUE(b.endsWith(QByteArray("\n\r").repeated(5)));
    EXPECT_TRUE(m::registro().isEmpty());
}

TEST_F(Dispositivos, TicketDePruebaEnPuertoParaleloConCodigosVacios)
{
    conecta("LPT1");
    // No codes are set. The blank line on each side of the name is the empty code for large type
    // on and off, which on this port is sent as a line.
    pon("TicketModelo", QStringLiteral("Personalizado"));
    pon("TicketPuerto", QStringLiteral("LPT1"));
    imprime_ticket_prueba();
    const QByteArray b = pty.lee();
    // Empty codes still give their line; the rules take 40 columns when the setting is empty.
    EXPECT_TRUE(b.startsWith(QByteArray(40, '*') + "\r\n\r\nTarvelis\r\n\r\nFecha: ")) << b.left(60).toStdString();
    EXPECT_TRUE(b.endsWith(QByteArray("\r\n").repeated(13)));
}

TEST_F(Dispositivos, EstadoDeUnPuertoQueNoEsDispositivo)
{
    QTemporaryDir dir;
    // A directory exists but cannot be opened for writing, so it gives a port that fails without
    // needing any hardware.
    settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT1"), dir.path());
    pon("TicketPuerto", QStringLiteral("Impresora"));
    const impresion::RechazoImpresora r = comprueba_impresora_tickets();
    EXPECT_TRUE(r);
    EXPECT_EQ(r.avisos, QStringList{QStringLiteral("LPT1. Error de apertura del puerto -1")});
    EXPECT_EQ(r.rechazo.mensaje, QStringLiteral("Impresora de tickets no conectada o fuera de línea."));
    // The test ticket meets the same failure and hands back the same notice and refusal, still
    // without showing them.
    const impresion::RechazoImpresora prueba = imprime_ticket_prueba();
    EXPECT_EQ(prueba.avisos, r.avisos);
    EXPECT_EQ(prueba.rechazo.mensaje, r.rechazo.mensaje);
    EXPECT_TRUE(m::registro().isEmpty());   // the window tells it
    // Showing is what fills the record: the notice first, then the refusal, two messages in that
    // order.
    EXPECT_TRUE(impresion::muestra_rechazo_impresora(prueba));
    ASSERT_EQ(m::registro().size(), 2);
    EXPECT_EQ(m::registro().at(0).texto, QStringLiteral("LPT1. Error de apertura del puerto -1"));
    EXPECT_EQ(m::registro().at(0).titulo, QStringLiteral("Impresora de tickets"));
    EXPECT_EQ(m::registro().at(0).icono, servicios::Icono::Exclamacion);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Impresora de tickets no conectada o fuera de línea."));
    EXPECT_EQ(m::ultima().titulo, QStringLiteral("Tarvelis Vantoresca"));
    EXPECT_EQ(m::ultima().icono, servicios::Icono::Informacion);
    // A serial port is not tested.
    m::limpia();
    // COM 3 has no device under Puertos in this test, so a check that tried to open it would have
    // something to report.
    pon("TicketPuerto", QStringLiteral("COM 3"));
    EXPECT_FALSE(comprueba_impresora_tickets());
    EXPECT_TRUE(m::registro().isEmpty());
}

// A ticket's text goes to the printer in Windows-1252, one byte a character, on a serial port and
// on a raw one: the euro sign, the ellipsis, dashes and curly quotes their bytes; what the code
// page lacks its base letter, else "?"; a control character a blank.
TEST_F(Dispositivos, ElTextoDeUnTicketVaEnWindows1252)
{
    struct Caso {
        const char16_t *texto;
        QByteArray bytes;
    };
    // Some literals are split because a hex escape takes every hex digit after it: "\x96b" would
    // be read as one escape. The emoji is two UTF-16 units but must give a single "?".
    const Caso casos[] = {
        {u"12,50 €", QByteArray("12,50 \x80")},
        {u"Café…", QByteArray("Caf\xE9\x85")},
        {u"a–b—c", QByteArray("a\x96" "b\x97" "c")},
        {u"“Peña” ‘x’ „y‚", QByteArray("\x93Pe\xF1" "a\x94 \x91x\x92 \x84y\x82")},
        {u"Œuvre ™ • Š", QByteArray("\x8Cuvre \x99 \x95 \x8A")},
        {u"Győr ﬁ №", QByteArray("Gyor f N")},
        {u"→ ✓ 😀", QByteArray("? ? ?")},
        {u"a\tb", QByteArray("a b")},
    };
    for (const char *puerto : {"COM 1", "LPT1"}) {
        conecta(puerto);
        pon("TicketPuerto", QString::fromLatin1(puerto));
        // The line end tells the two kinds of port apart: LF CR on serial, CR LF on parallel.
        const QByteArray fin = dispositivos::es_puerto_serie(QString::fromLatin1(puerto)) ? QByteArray("\n\r") : QByteArray("\r\n");
        for (const Caso &c : casos) {
            {
                // The port comes from TicketPuerto, set above. The block destroys the output
                // object before the terminal is read.
                auto s = SalidaTicket::abre();
                s->linea(QString::fromUtf16(c.texto));
                s->cierra();
            }
            // Compared as hex so that a failure shows the bytes. The read also has to take all of
            // the first send, or its rest would turn up in the second comparison.
            EXPECT_EQ(pty.lee().toHex(' ').toStdString(), (c.bytes + fin).toHex(' ').toStdString()) << puerto;
            // A ticket's band, as the print engine sends it.
            impresion::EnvioTicket e;
            e.filas.push_back({QString::fromUtf16(c.texto)});
            const impresion::DispositivoTicket d = impresion::dispositivo_ticket();
            QString error;
            ASSERT_TRUE(impresion::envia_bytes(d, impresion::bytes_envio(e, d.clase), &error)) << error.toStdString();
            // Both routes, line by line and through the print engine, must give the same bytes for
            // the same text.
            EXPECT_EQ(pty.lee().toHex(' ').toStdString(), (c.bytes + fin).toHex(' ').toStdString()) << puerto;
        }
    }
}
