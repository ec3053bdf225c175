// Port names, control codes and ports: exact bytes and line settings on a pseudo-terminal pair, and
// names that lead to anything but a device refused without touching it.
#include "platform/db/database.h"
#include "platform/devices/puertos.h"
#include "platform/settings/settings.h"
#include "support/par_pty.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dispositivos;

namespace {

// GoogleTest builds a new fixture for each test, so a port assigned in one test is not seen by the
// next, and the folder is deleted when the fixture goes.
class Puertos : public ::testing::Test {
protected:
    QTemporaryDir ajustes;
    void SetUp() override
    {
        // The variable has to be set before the first settings call of the test, or the port names
        // would be written into the settings folder in use outside it.
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toLocal8Bit());
        settings::setApplicationTitle(QStringLiteral("PruebaPuertos"));
    }
};

// Takes numbers and appends them one by one, so a 0 in the middle stays in the array instead of
// ending it as it would in a C string.
QByteArray bytes(std::initializer_list<int> v)
{
    QByteArray r;
    for (int b : v)
        r.append(char(b));
    return r;
}

} // namespace

TEST(CodigosControl, ListasComoBytes)
{
    struct Caso {
        const char *lista;
        QByteArray bytes;
    };
    // An empty list gives no bytes, but an empty item between or after commas gives a 0. A number
    // that fits 16 bits but not a byte is dropped: 300 and -1 vanish. So "32767,-32769" gives a
    // single 0: the first is dropped, the second lies beyond 16 bits and reads 0.
    const Caso casos[] = {
        {"", {}},
        {"27,112,48", bytes({27, 112, 48})},
        {"27,,48", bytes({27, 0, 48})},
        {"27,", bytes({27, 0})},
        {" 27 , 112 ", bytes({27, 112})},
        {"27,300,48", bytes({27, 48})},
        {"27,-1", bytes({27})},
        {"27,70000,48", bytes({27, 0, 48})},   // beyond 16 bits reads 0, a byte like any other
        {"32767,-32769", bytes({0})},
        {"abc", bytes({0})},
        {"0,0,0,0,0,0,0,0,0,0", QByteArray(10, '\0')},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(codigos_a_texto(QString::fromLatin1(c.lista)), c.bytes) << c.lista;
}

TEST(NombresPuerto, SerieImpresoraWindows)
{
    // The space is part of a serial name, and the numbers accepted end at 6.
    EXPECT_TRUE(es_puerto_serie(QStringLiteral("COM 1")));
    EXPECT_TRUE(es_puerto_serie(QStringLiteral("COM 6")));
    EXPECT_FALSE(es_puerto_serie(QStringLiteral("COM1")));
    EXPECT_FALSE(es_puerto_serie(QStringLiteral("COM 7")));
    EXPECT_FALSE(es_puerto_serie(QStringLiteral("LPT1")));
    EXPECT_EQ(numero_puerto_serie(QStringLiteral("COM 3")), 3);
    EXPECT_EQ(nombre_puerto(QStringLiteral("Impresora")), QStringLiteral("LPT1"));
    // The bracketed prefix alone decides, with its exact case; the printer's name after it may be
    // missing.
    EXPECT_TRUE(es_impresora_windows(QStringLiteral("[Windows]. HP en USB001")));
    EXPECT_TRUE(es_impresora_windows(QStringLiteral("[Windows]")));
    EXPECT_FALSE(es_impresora_windows(QStringLiteral("[windows]. HP en USB001")));
    EXPECT_FALSE(es_impresora_windows(QStringLiteral("Epson TM-U200")));
    EXPECT_FALSE(es_impresora_windows(QString()));
}

TEST(ParametrosSerieTexto, ValoresAdmitidosYRechazados)
{
    // The four values all differ, so two fields read in the wrong order would show.
    const ParametrosSerie p = lee_parametros(QStringLiteral("19200,E,7,2"));
    EXPECT_EQ(p.velocidad, 19200);
    EXPECT_EQ(p.paridad, 'E');
    EXPECT_EQ(p.datos, 7);
    EXPECT_EQ(p.parada, 2);
    // Each text spoils one field: the parity, the speed, the data bits, a missing fourth field,
    // the stop bits.
    for (const char *malo : {"9600,X,8,1", "rapido,N,8,1", "9600,N,9,1", "9600,N,8", "9600,N,8,3"})
        EXPECT_THROW(lee_parametros(QString::fromLatin1(malo)), db::Error) << malo;
}

TEST_F(Puertos, SerieEscribeLosBytesExactosConSusAjustes)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    // The name reaches the device through this setting, so it must be written before the port is
    // opened.
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 2"), pty.puerto());
    // A pseudo-terminal keeps the speed and the stop bits (it has no parity or character size of its own).
    auto p = Puerto::abre(QStringLiteral("COM 2"), QStringLiteral("19200,N,8,2"));
    EXPECT_TRUE(p->es_serie());
    p->escribe(bytes({27, 112, 48}));
    p->escribe(QByteArray("\n\r"));
    const termios t = pty.ajustes();   // while the port is open with its settings
    p->cierra();
    // The final 10, 13 shows that the line does no output translation; a terminal that turns a
    // line feed into CR LF would deliver 13, 10, 13.
    EXPECT_EQ(pty.lee(), bytes({27, 112, 48, 10, 13}));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & PARENB);
}

TEST_F(Puertos, DispositivoParaleloRecibeLosBytesTalCual)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT1"), pty.puerto());
    auto p = Puerto::salida(QStringLiteral("Impresora"));   // the older name of LPT1
    // The device behind it is a terminal here too, so the kind of port follows from the name it
    // was opened by.
    EXPECT_FALSE(p->es_serie());
    p->escribe(QByteArray("Hola\r\n"));
    p->cierra();
    EXPECT_EQ(pty.lee(), QByteArray("Hola\r\n"));
}

TEST_F(Puertos, UnaRutaQueNoEsDispositivoSeRechazaSinTocarla)
{
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("datos.txt"));
    {
        // The inner block closes the file, which puts its text on disk before the port code meets
        // the path.
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido valioso");
    }
    for (const QString &ruta : {fichero, dir.path()}) {
        settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT2"), ruta);
        // Caught by hand because the number and the text are both checked; ADD_FAILURE lets the
        // loop go on to the folder.
        try {
            Puerto::salida(QStringLiteral("LPT2"));
            ADD_FAILURE() << "abierto: " << ruta.toStdString();
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), 75);
            EXPECT_TRUE(e.text().contains(QStringLiteral("no es un puerto serie"))) << e.text().toStdString();
        }
        EXPECT_FALSE(estado_puerto(QStringLiteral("LPT2")).abierto);
    }
    // Read only after the opening and the status query have both met the path, so a truncation or
    // a write by either would show.
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("contenido valioso"));
    // A name that is no path and no printer queue of the system.
    EXPECT_THROW(Puerto::salida(QStringLiteral("COM1")), db::Error);
    EXPECT_THROW(Puerto::salida(QString()), db::Error);
}

TEST_F(Puertos, SeriePuertoInexistenteFalla)
{
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 4"), QStringLiteral("/dev/no-existe-ttyX"));
    EXPECT_THROW(Puerto::serie(4, QStringLiteral("9600,N,8,1")), db::Error);
    // No setting is written for 7, a number outside the serial names.
    EXPECT_THROW(Puerto::serie(7, QStringLiteral("9600,N,8,1")), db::Error);
}

TEST_F(Puertos, EstadoDeUnaLineaTerminalSinFallos)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT1"), pty.puerto());
    // No port object is held here: the query works from the name alone.
    const EstadoPuerto e = estado_puerto(QStringLiteral("LPT1"));
    EXPECT_TRUE(e.abierto);
    EXPECT_TRUE(e.consultado);
    EXPECT_EQ(e.errores, 0u);
}
