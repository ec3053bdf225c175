// The error routine, trace boxes and the message helper's test hooks.
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "services/errores.h"
#include "services/mensajes.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace servicios;

namespace {

// Calls the error routine, the trace box and the message helper, then checks the boxes recorded in
// the mensajes_prueba log. A test scripts an answer or leaves the box its default, makes the call
// and reads ultima or registro. The log, the Debug setting and the stack of override cursors
// outlive a single test, so limpia resets them before and after each test of the fixture. The
// printer name test at the end compares returned text alone and needs no fixture.
class Errores : public ::testing::Test {
protected:
    void SetUp() override { limpia(); }
    void TearDown() override { limpia(); }
    static void limpia()
    {
        mensajes_prueba::limpia();
        settings::remove(QStringLiteral("Opciones"), QStringLiteral("Debug"));
        // Qt keeps override cursors on a stack and one restore takes off one, so the loop runs
        // until none is left; PointerIsNormalWhileTheBoxIsShown pushes two.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

TEST_F(Errores, MessageForm)
{
    struct Case { int numero; const char *descripcion; const char *texto; };
    // An empty description does not end in a stop either, so it gets one and the second line is a
    // lone ".".
    const Case cases[] = {
        {3021, "No hay ningún registro activo", "Se ha producido el error nº 3021.\nNo hay ningún registro activo."},
        {0, "Nada", "Se ha producido el error nº 0.\nNada."},
        {-2147217900, "Fallo", "Se ha producido el error nº -2147217900.\nFallo."},
        // The stop is added only when the text has none.
        {13, "Ya termina en punto.", "Se ha producido el error nº 13.\nYa termina en punto."},
        {13, "Espere...", "Se ha producido el error nº 13.\nEspere..."},
        {5, "", "Se ha producido el error nº 5.\n."},
    };
    for (const auto &c : cases) {
        mensajes_prueba::limpia();
        error_general(c.numero, QString::fromUtf8(c.descripcion));
        ASSERT_EQ(mensajes_prueba::registro().size(), 1);
        const auto caja = mensajes_prueba::ultima();
        EXPECT_EQ(caja.texto.toStdString(), c.texto);
        EXPECT_EQ(caja.titulo.toStdString(), "Tarvelis Vantoresca");
        EXPECT_EQ(caja.icono, Icono::Informacion);
        EXPECT_EQ(caja.botones, Botones::Aceptar);
    }
}

TEST_F(Errores, DatabaseErrorsKeepTheirNumberAndText)
{
    try {
        throw db::Error(db::ErrDuplicateKey, QStringLiteral("Clave duplicada"));
    } catch (const std::exception &e) {
        // The exception arrives as std::exception, so error_general has to find the number from
        // its real type: ErrDuplicateKey shows as 3022.
        error_general(e);
    }
    EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), "Se ha producido el error nº 3022.\nClave duplicada.");
}

TEST_F(Errores, MemoryFailuresAreToldInSpanish)
{
    const auto muestra = [](const std::exception &e) {
        mensajes_prueba::limpia();
        error_general(e);
        return mensajes_prueba::ultima().texto.toStdString();
    };
    EXPECT_EQ(muestra(std::bad_alloc()), "Se ha producido el error nº 7.\nMemoria insuficiente.");
    // The library's own English text, passed in here, must not reach the box.
    EXPECT_EQ(muestra(std::length_error("cannot create std::vector larger than max_size()")),
              "Se ha producido el error nº 7.\nMemoria insuficiente.");
}

TEST_F(Errores, PointerIsNormalWhileTheBoxIsShown)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // A second wait cursor on the stack: lifting just one would leave the first showing, and reloj
    // would stay true.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Starts as true so that the test fails if the callback is never run.
    bool reloj = true;
    // The callback runs while the box counts as open, which is when the pointer has to be looked
    // at; after error_general returns it would be too late.
    mensajes_prueba::responde_con([&](mensajes_prueba::Caja &) {
        reloj = QGuiApplication::overrideCursor() != nullptr;
        return int(Aceptar);
    });
    error_general(3021, QStringLiteral("x"));
    EXPECT_FALSE(reloj);
}

TEST_F(Errores, TraceBoxesOnlyWithDebugOne)
{
    struct Case { const char *debug; bool muestra; };
    // The setting must be exactly "1": a trailing blank, as in "1 ", keeps the box away.
    const Case cases[] = {{"1", true}, {"Si", false}, {"1 ", false}, {"", false}, {"0", false}};
    for (const auto &c : cases) {
        mensajes_prueba::limpia();
        settings::write(QStringLiteral("Opciones"), QStringLiteral("Debug"), QString::fromUtf8(c.debug));
        mensaje_depuracion(QStringLiteral("a1"));
        EXPECT_EQ(mensajes_prueba::registro().size(), c.muestra ? 1 : 0) << '"' << c.debug << '"';
        if (c.muestra) {
            EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), "a1");
            EXPECT_EQ(mensajes_prueba::ultima().icono, Icono::Ninguno);
            EXPECT_EQ(mensajes_prueba::ultima().titulo.toStdString(), "Tarvelis Vantoresca");
        }
    }
    // A missing setting is a different case from the empty one in the table, and shows no box
    // either.
    settings::remove(QStringLiteral("Opciones"), QStringLiteral("Debug"));
    mensajes_prueba::limpia();
    mensaje_depuracion(QStringLiteral("a1"));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Errores, NoPrinterWarning)
{
    aviso_sin_impresora();
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), "No existe ninguna impresora instalada en este equipo.");
    EXPECT_EQ(mensajes_prueba::ultima().icono, Icono::Informacion);
}

TEST_F(Errores, ScriptedAnswersAreTakenInOrder)
{
    mensajes_prueba::responde(No);
    mensajes_prueba::responde_texto(QStringLiteral("ES"), false);
    mensajes_prueba::responde(Cancelar);
    EXPECT_EQ(mensaje(QStringLiteral("¿Seguro?"), Icono::Pregunta, Botones::SiNo, QStringLiteral("Clientes")), No);
    // Set to true beforehand, so the false checked below has to come from pide_texto.
    bool aceptado = true;
    // A refused input gives back an empty text, neither the scripted "ES" nor the proposed "D".
    EXPECT_EQ(pide_texto(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("D"), &aceptado).toStdString(), "");
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(mensaje(QStringLiteral("¿Guardar?"), Icono::Pregunta, Botones::SiNoCancelar), Cancelar);
    EXPECT_EQ(mensajes_prueba::pendientes(), 0);

    const auto &r = mensajes_prueba::registro();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].titulo.toStdString(), "Clientes");
    EXPECT_EQ(r[0].texto.toStdString(), "¿Seguro?");
    EXPECT_EQ(r[0].icono, Icono::Pregunta);
    EXPECT_EQ(r[0].botones, Botones::SiNo);
    EXPECT_EQ(r[0].respuesta, No);
    EXPECT_TRUE(r[1].entrada);
    EXPECT_EQ(r[1].respuesta, Cancelar);
    EXPECT_EQ(r[2].titulo.toStdString(), "Tarvelis Vantoresca");
}

TEST_F(Errores, UnscriptedBoxesTakeTheirDefault)
{
    // With no default given, Si is the answer to SiNo; a default passed by the caller, as in the
    // next line, wins.
    EXPECT_EQ(mensaje(QStringLiteral("a"), Icono::Pregunta, Botones::SiNo), Si);
    EXPECT_EQ(mensaje(QStringLiteral("b"), Icono::Pregunta, Botones::SiNo, QString(), No), No);
    EXPECT_EQ(mensaje(QStringLiteral("c"), Icono::Informacion, Botones::AceptarCancelar, QString(), Cancelar), Cancelar);
    EXPECT_EQ(mensaje(QStringLiteral("d")), Aceptar);
    bool aceptado = false;
    EXPECT_EQ(pide_texto(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("ES"), &aceptado).toStdString(), "ES");
    EXPECT_TRUE(aceptado);
    EXPECT_EQ(mensajes_prueba::registro().size(), 5);
}

TEST(ImpresoraEn, NamesThePlaceOnlyWhenThereIsOne)
{
    struct Caso {
        const char *nombre, *lugar, *descripcion, *lista;
    };
    // The place follows "en" when there is one. Without it a description that differs from the
    // name stands in, as for HP_LaserJet; one that is empty or repeats the name adds nothing.
    const Caso casos[] = {
        {"Oficina", "", "Oficina", "Oficina"},
        {"Oficina", "", "", "Oficina"},
        {"Oficina", "Planta baja", "Oficina", "Oficina en Planta baja"},
        {"HP_LaserJet", "", "HP LaserJet del taller", "HP_LaserJet en HP LaserJet del taller"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(impresora_en(c.nombre, c.lugar, c.descripcion).toStdString(), c.lista) << c.nombre << "/" << c.lugar;
}
