// Numbering of records and documents, and free company numbers.
#include "empresa_servicios.h"

#include "services/errores.h"
#include "services/mensajes.h"
#include "services/numeracion.h"

#include <QDir>
#include <QFile>

using namespace servicios;

namespace {

class Numeracion : public EmpresaServicios {
protected:
    void numeros(const QList<qint64> &lista)
    {
        for (qint64 n : lista)
            inserta(QStringLiteral("Cabecera Albaranes de Venta"), {{QStringLiteral("Numero"), n}});
    }
    const QString albaranes = QStringLiteral("Cabecera Albaranes de Venta");
};

} // namespace

TEST_F(Numeracion, WholeTable)
{
    EXPECT_EQ(siguiente_numero(QStringLiteral("Zonas"), 0, 99), "1");
    EXPECT_EQ(siguiente_numero(albaranes, 0, 99), "1");
    numeros({1500023, 200001, 1500007});
    // The highest number of the whole table, whatever its series.
    EXPECT_EQ(siguiente_numero(albaranes, 0, 99), "1500024");

    inserta(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("0099")}});
    EXPECT_EQ(siguiente_numero(QStringLiteral("Articulos"), 0, 99), "100");   // leading zeros not kept
    inserta(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("A12")}});
    EXPECT_EQ(siguiente_numero(QStringLiteral("Articulos"), 0, 99), "A12");   // a text key is answered as it is
}

TEST_F(Numeracion, Series)
{
    EXPECT_EQ(siguiente_numero(albaranes, 0, 15), "00001");
    numeros({1500023, 1499999, 1600001, 499999, 500007, 600000});
    EXPECT_EQ(siguiente_numero(albaranes, 0, 15), "00024");
    EXPECT_EQ(siguiente_numero(albaranes, 0, 5), "00008");   // 500000 to 599999 only
    EXPECT_EQ(siguiente_numero(albaranes, 0, 7), "00001");
    EXPECT_EQ(siguiente_numero(albaranes, 1, 15), "1");       // the flag answers "1", not "00001"
    EXPECT_EQ(siguiente_numero(albaranes, 1, 99), "1");
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Numeracion, TableThatCannotBeRead)
{
    EXPECT_EQ(siguiente_numero(QStringLiteral("No Existe"), 0, 15), "00001");
    EXPECT_EQ(siguiente_numero(QStringLiteral("No Existe"), 0, 99), "1");
    EXPECT_EQ(siguiente_numero(QStringLiteral("Tabla Descuentos"), 0, 99), "1");   // no index
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Numeracion, FullSeriesIsRefused)
{
    numeros({1599998});
    EXPECT_EQ(siguiente_numero(albaranes, 0, 15), "99999");
    EXPECT_FALSE(serie_completa(albaranes, 15));
    numeros({1599999});
    EXPECT_TRUE(serie_completa(albaranes, 15));
    // Never 100000: that would be the first number of series 16.
    Rechazo r;
    EXPECT_EQ(siguiente_numero(albaranes, 0, 15, &r), "");
    EXPECT_TRUE(r);
    EXPECT_EQ(r.mensaje, texto_serie_completa(15));
    EXPECT_EQ(r.icono, Icono::Exclamacion);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_TRUE(texto_serie_completa(15).contains(QStringLiteral("La serie 15 está completa")));

    // The one routine every numbering by series goes through says it with the same text.
    try {
        siguiente_contador(*bd, albaranes, 15);
        ADD_FAILURE() << "a full series gave a counter";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.text(), texto_serie_completa(15));
    }
    EXPECT_EQ(siguiente_contador(*bd, albaranes, 16), 1);
    EXPECT_EQ(numero_de_serie(16, 1), 1600001);
    EXPECT_EQ(serie_de(1599999), 15);
    EXPECT_EQ(contador_de(1599999), 99999);
    EXPECT_EQ(texto_numero_usado(5, 6),
              "El número 00/00005 ya lo ha usado otro puesto; el documento se ha guardado con el número 00/00006.");

    // Inside a transaction the caller is told by the failure, and rolls back.
    mensajes_prueba::limpia();
    bd->begin();
    EXPECT_THROW(siguiente_numero(albaranes, 0, 15), db::Error);
    bd->rollback();
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

// The runs that number by the table's highest plus one stay in its series: after 26/99999 or
// 99/99999 they are refused with the full series, told plainly, and the user gives another.
TEST_F(Numeracion, HighestPlusOneStaysInItsSeries)
{
    EXPECT_EQ(siguiente_de_tabla(*bd, albaranes), 1);
    numeros({2600005, 1599999});
    EXPECT_EQ(siguiente_de_tabla(*bd, albaranes), 2600006);
    const auto serie_llena = [&]() -> long {
        try {
            siguiente_de_tabla(*bd, albaranes);
        } catch (const SerieCompleta &e) {
            EXPECT_EQ(e.number(), db::ErrOverflow);
            EXPECT_EQ(e.text(), texto_serie_completa(e.serie()));
            return e.serie();
        }
        return -1;
    };
    EXPECT_EQ(serie_llena(), -1);
    numeros({2699999});
    EXPECT_EQ(serie_llena(), 26);
    numeros({9999999});
    EXPECT_EQ(serie_llena(), 99);

    // The message alone, without the error's number.
    mensajes_prueba::limpia();
    error_general(SerieCompleta(26));
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto,
              QStringLiteral("La serie 26 está completa: ya tiene su último número, 2699999. Elija otra serie."));
    EXPECT_EQ(mensajes_prueba::ultima().icono, Icono::Exclamacion);

    // Asked once for another series: a full one and a wrong one are asked again, a cancel gives none.
    mensajes_prueba::limpia();
    mensajes_prueba::responde_texto(QStringLiteral("15"));
    mensajes_prueba::responde_texto(QStringLiteral("abc"));
    mensajes_prueba::responde_texto(QStringLiteral("27"));
    EXPECT_EQ(pide_otra_serie(QStringLiteral("Título"), SerieCompleta(26), {albaranes}), 27);
    ASSERT_EQ(mensajes_prueba::registro().size(), 3);
    EXPECT_EQ(mensajes_prueba::registro()[0].texto, texto_serie_completa(26) + QStringLiteral("\nSerie:"));
    EXPECT_EQ(mensajes_prueba::registro()[1].texto, texto_serie_completa(15) + QStringLiteral("\nSerie:"));
    EXPECT_EQ(mensajes_prueba::registro()[2].texto, QStringLiteral("La serie es un número de 00 a 98.\nSerie:"));
    mensajes_prueba::responde_texto(QString(), false);
    EXPECT_EQ(pide_otra_serie(QStringLiteral("Título"), SerieCompleta(26), {albaranes}), std::nullopt);
}

TEST_F(Numeracion, Companies)
{
    for (const char *f : {"02.mdb", "04.MDB"})
        QFile(QDir::current().filePath(QLatin1String(f))).open(QIODevice::WriteOnly);
    // 01.MDB is the fixture's company.
    EXPECT_EQ(primera_empresa_libre(), "3");
    EXPECT_TRUE(existe_empresa(4));
    EXPECT_TRUE(existe_empresa(QStringLiteral("4")));
    EXPECT_TRUE(existe_empresa(QStringLiteral("02")));
    EXPECT_FALSE(existe_empresa(3));
    EXPECT_FALSE(existe_empresa(QStringLiteral("abc")));
    EXPECT_FALSE(existe_empresa(QVariant()));

    for (int n = 1; n <= 99; ++n)
        QFile(QDir::current().filePath(QStringLiteral("%1.MDB").arg(n, 2, 10, QLatin1Char('0')))).open(QIODevice::WriteOnly);
    EXPECT_EQ(primera_empresa_libre(), "1");
}
