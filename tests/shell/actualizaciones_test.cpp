// Structure upgrades of older company files at opening, and the bank directory lookups.
#include "empresas_prueba.h"

#include "services/ventanas/comprobaciones_cajas.h"
#include "platform/db/records.h"
#include "schema/schema.h"
#include "shell/actualizaciones.h"
#include "shell/bic.h"

using namespace servicios;
using namespace shell;

using namespace empresas_prueba;

namespace {

// The helpers that take a file name open a connection of their own, so they read what the file
// holds and not the state of a connection the test has open.
class Actualizaciones : public Carpeta {
protected:
    // Names come in the table's own column order, which the comparisons with the template and with
    // the fixed list depend on.
    QStringList nombres_campos(db::Database &d, const QString &tabla)
    {
        QStringList r;
        for (const auto &f : d.fields(tabla))
            r << f.name;
        return r;
    }
    // The whole stored structure, to compare before and after.
    QStringList estructura(const QString &fichero)
    {
        auto d = db::Database::open(ruta(fichero));
        QStringList r;
        // Sorting by name makes the list independent of the order of creation, and the SQL text
        // makes a changed column type show up as well. Rows are not part of it: a test that cares
        // about data has to query it apart.
        db::Query q(d, "SELECT type, name, sql FROM sqlite_master ORDER BY name");
        while (q.next())
            r << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString();
        return r;
    }
    QVariant valor(const QString &fichero, const QString &sql)
    {
        auto d = db::Database::open(ruta(fichero));
        return d->scalar(sql);
    }
};

// Only the columns an old file already has are written, with no IBAN or BIC. The entity is a
// QVariant so that a customer without a bank can hold NULL there.
void cliente(db::Database &d, int codigo, const QVariant &entidad, const QString &sucursal, const QString &dc,
             const QString &cuenta)
{
    d.execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\") "
              "VALUES (?, ?, ?, ?, ?, ?)",
              {codigo, QStringLiteral("Cliente %1").arg(codigo), entidad, sucursal, dc, cuenta});
}

TEST_F(Actualizaciones, OldFileGetsTheMissingStructureOnce)
{
    crea_fichero_antiguo(ruta("01.MDB"));
    // The opening reads the password from this row, and a file without it is refused before any
    // upgrade.
    escribe_datos_empresa(ruta("01.MDB"), 1, "Taller Uno");
    {
        auto d = db::Database::open(ruta("01.MDB"));
        // The three customers cover the three outcomes: a bank the directory does not know (IBAN
        // prefix but no BIC), a bank it knows (both), and no account at all (neither).
        cliente(*d, 1, "1234", "5678", "06", "1234567890");
        cliente(*d, 2, "0081", "0001", "00", "0000000001");
        cliente(*d, 3, QVariant(), "", "", "");
        d->execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\") "
                   "VALUES (5, '1234', '5678', '06', '1234567890')");
        d->execute("INSERT INTO \"Ficheros Banco Pendientes\" (\"Fichero\", \"Puesto\", \"Contenido\") VALUES ('R', 'otro', 'x')");
    }

    // The answer is given in lower case on purpose: the prefixes expected below start with "ES".
    mensajes_prueba::responde_texto("es");
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));

    // The country is asked once, in its own box.
    ASSERT_EQ(cajas_entrada(), 1);
    // A copy, because the record of boxes is emptied later in the test.
    const auto caja = mensajes_prueba::registro().first();
    EXPECT_EQ(caja.titulo, "Calculo IBAN");
    EXPECT_EQ(caja.texto, "Codigo Del pais España = ES");
    EXPECT_EQ(caja.defecto, "ES");

    auto d = db::Database::open(ruta("01.MDB"));
    EXPECT_TRUE(d->hasTable("SMS"));
    EXPECT_EQ(d->indexes("SMS").front().name, "Id");
    EXPECT_EQ(d->scalar("SELECT count(*) FROM \"Clientes\"").toInt(), 3);
    struct Fila {
        int codigo;
        const char *iban;
        const char *bic;
    };
    // Only the first four characters of the IBAN are stored, country and check digits. For
    // customer 1, the account 12345678061234567890 followed by 142800 (E = 14, S = 28, then 00)
    // leaves 30 when divided by 97, and 98 - 30 = 68.
    for (const Fila &f : {Fila{1, "ES68", ""}, Fila{2, "ES", "BSABESBBXXX"}, Fila{3, "", ""}}) {
        const QString iban = d->scalar("SELECT \"IBAN\" FROM \"Clientes\" WHERE \"Codigo\" = ?", {f.codigo}).toString();
        // For customer 2 only the shape is checked, two letters and two more characters; the "ES"
        // in its row is not compared as a whole value.
        if (f.codigo == 2)
            EXPECT_TRUE(iban.startsWith("ES") && iban.size() == 4) << iban.toStdString();
        else
            EXPECT_EQ(iban, f.iban) << f.codigo;
        EXPECT_EQ(d->scalar("SELECT \"BIC\" FROM \"Clientes\" WHERE \"Codigo\" = ?", {f.codigo}).toString(), f.bic)
            << f.codigo;
        EXPECT_EQ(d->scalar("SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = ?", {f.codigo}).toString(),
                  QStringLiteral("Cliente %1").arg(f.codigo));
    }
    EXPECT_EQ(d->scalar("SELECT \"IBAN\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 5").toString(), "ES68");
    // A pending bank file keeps its row and gets what any workstation shows of it and the hold.
    EXPECT_EQ(nombres_campos(*d, "Ficheros Banco Pendientes"),
              (QStringList{"Id", "Fichero", "Puesto", "Reemplazar", "Contenido", "Fecha", "Cargo", "Recibos", "Total",
                           "Moneda", "Tomado Por", "Proceso", "Tomado Hasta"}));
    // The row was there before the new columns were added, so its old value shows that the table
    // was extended without losing its contents.
    EXPECT_EQ(d->scalar("SELECT \"Puesto\" FROM \"Ficheros Banco Pendientes\" WHERE \"Fichero\" = 'R'").toString(), "otro");
    EXPECT_EQ(d->scalar("SELECT count(*) FROM \"BIC\"").toInt(), 97);
    for (const char *tabla : {"Proveedores", "Representantes", "Empleados", "Cobros de Notas de Venta",
                              "Pagos a Empleados", "Pagos a Proveedores", "Pagos a Representantes",
                              "Pagos de Notas de Compra"})
        EXPECT_TRUE(d->hasField(tabla, "IBAN")) << tabla;

    // Upgraded customers have the template's column order (the new-company copy goes by position).
    schema::asegura_modelo(carpeta.path());
    auto modelo = db::Database::open(ruta("MODELO.MDB"));
    EXPECT_EQ(nombres_campos(*d, "Clientes"), nombres_campos(*modelo, "Clientes"));
    modelo->close();
    // Closed before the changes below, which go through a new connection, and before the company
    // is opened again.
    d->close();

    // A second opening changes nothing and asks nothing; a bank deleted meanwhile stays deleted.
    {
        auto e = db::Database::open(ruta("01.MDB"));
        // Filling a directory that already exists would bring this bank back and make the count 97
        // again instead of 96.
        e->execute("DELETE FROM \"BIC\" WHERE \"NRBE\" = '0049'");
        // A BIC typed by the user: working it out again for customer 1, whose bank is not in the
        // directory, would lose it.
        e->execute("UPDATE \"Clientes\" SET \"BIC\" = 'PROPIO' WHERE \"Codigo\" = 1");
    }
    // Taken after the two changes above, which touch rows only, so a difference can come only from
    // the second opening.
    const QStringList antes = estructura("01.MDB");
    mensajes_prueba::limpia();
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    EXPECT_EQ(cajas_entrada(), 0);
    EXPECT_EQ(estructura("01.MDB"), antes);
    EXPECT_EQ(valor("01.MDB", "SELECT count(*) FROM \"BIC\"").toInt(), 96);
    EXPECT_EQ(valor("01.MDB", "SELECT \"BIC\" FROM \"Clientes\" WHERE \"Codigo\" = 1").toString(), "PROPIO");
}

TEST_F(Actualizaciones, TemplateCompanyPassesUntouched)
{
    empresa("01.MDB", 1, "Taller Uno");
    const QStringList antes = estructura("01.MDB");
    const int bancos = valor("01.MDB", "SELECT count(*) FROM \"BIC\"").toInt();
    // The count before the opening is fixed too; otherwise a template without banks that the
    // opening then filled would pass the last check.
    ASSERT_EQ(bancos, 97);
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_EQ(estructura("01.MDB"), antes);
    EXPECT_EQ(valor("01.MDB", "SELECT count(*) FROM \"BIC\"").toInt(), 97);
}

TEST_F(Actualizaciones, EmptyCountryAnswerAsksAgainAtTheNextTable)
{
    crea_fichero_antiguo(ruta("01.MDB"));
    // The company is set by hand instead of being opened, so only the IBAN step runs, without the
    // password or the other upgrades.
    G.FicheroEmpresa = "01.MDB";
    {
        auto d = db::Database::open(ruta("01.MDB"));
        cliente(*d, 1, "1234", "5678", "06", "1234567890");
    }
    // Answers are used in the order they are queued, one for each box.
    mensajes_prueba::responde_texto("", false);   // cancelled at "Clientes"
    mensajes_prueba::responde_texto("ES");        // asked again at "Proveedores"
    actualiza_iban_tablas(servicios::pide_pais_iban);
    // Two boxes for the whole run: an empty answer is not kept, so the next table asks again,
    // while "ES" serves the tables that follow.
    EXPECT_EQ(cajas_entrada(), 2);
    // The cancelled table is still filled, with check digits and no country. 84 is what comes out
    // when zeros stand for the country: 12345678061234567890 followed by 000000 leaves 14 when
    // divided by 97, and 98 - 14 = 84.
    EXPECT_EQ(valor("01.MDB", "SELECT \"IBAN\" FROM \"Clientes\"").toString(), "84");
}

TEST_F(Actualizaciones, MissingTableIsPassedOverAndEveryOtherTableUpgraded)
{
    // The second argument names the tables to leave out of the old file.
    crea_fichero_antiguo(ruta("01.MDB"), {"Cobros de Notas de Venta"});
    G.FicheroEmpresa = "01.MDB";
    {
        auto d = db::Database::open(ruta("01.MDB"));
        d->execute("INSERT INTO \"Pagos a Proveedores\" (\"Numero Pago\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\") "
                   "VALUES (1, '1234', '5678', '06', '1234567890')");
    }
    mensajes_prueba::responde_texto("ES");
    actualiza_iban_tablas(servicios::pide_pais_iban);
    {
        auto d = db::Database::open(ruta("01.MDB"));
        for (const char *tabla : {"Clientes", "Proveedores", "Representantes", "Empleados", "Recibos de Clientes",
                                  "Pagos a Empleados", "Pagos a Proveedores", "Pagos a Representantes",
                                  "Pagos de Notas de Compra"})
            EXPECT_TRUE(d->hasField(tabla, "IBAN")) << tabla;
        // The upgrade adds fields to tables that exist; it does not create the one that is
        // missing.
        EXPECT_FALSE(d->tables().contains("Cobros de Notas de Venta"));
    }
    // The tables after the missing one get their rows' prefix too.
    EXPECT_EQ(valor("01.MDB", "SELECT \"IBAN\" FROM \"Pagos a Proveedores\"").toString(), "ES68");
    EXPECT_EQ(cajas_entrada(), 1);
    EXPECT_EQ(mensajes_prueba::registro().size(), 1);   // no message about the missing table
    // The next opening finds every field in place and asks nothing.
    actualiza_iban_tablas(servicios::pide_pais_iban);
    // The record has not been emptied since the first run, so a total of one means the second run
    // asked nothing.
    EXPECT_EQ(cajas_entrada(), 1);
}

TEST_F(Actualizaciones, OldFileGetsTheIndexesItLacksOnce)
{
    // Each index dropped from an old file, and a query it serves.
    struct Caso {
        const char *tabla, *indice;
        QStringList campos;
        const char *consulta;
    };
    const Caso casos[] = {
        {"Cabecera Tickets de Venta", "CTDV_CLI", {"Cliente", "Fecha"},
         "SELECT \"Numero\" FROM \"Cabecera Tickets de Venta\" WHERE \"Cliente\" = 0"},
        // What is still pending of an order: the notes and invoices that served or received it.
        {"Cabecera Albaranes de Venta", "CADV_PED", {"Pedido Servido"},
         "SELECT SUM(l.\"Cantidad\") FROM \"Lineas Albaranes de Venta\" l JOIN \"Cabecera Albaranes de Venta\" c "
         "ON c.\"Numero\" = l.\"Numero\" WHERE c.\"Pedido Servido\" = 1 AND COALESCE(l.\"Articulo\", '') = 'A'"},
        {"Cabecera Facturas de Venta", "CFDV_PED", {"Pedido Servido"},
         "SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\" WHERE \"Pedido Servido\" = 1"},
        {"Cabecera Albaranes de Compra", "CADC_PED", {"Pedido Recibido"},
         "SELECT \"Numero\" FROM \"Cabecera Albaranes de Compra\" WHERE \"Pedido Recibido\" = 1"},
        {"Cabecera Facturas de Compra", "CFDC_PED", {"Pedido Recibido"},
         "SELECT \"Numero\" FROM \"Cabecera Facturas de Compra\" WHERE \"Pedido Recibido\" = 1"},
        // An article's barcodes, as its labels read them.
        {"Articulos por Codigos de Barras", "ACB_ART", {"Articulo", "Codigo Barras"},
         "SELECT \"Codigo Barras\" FROM \"Articulos por Codigos de Barras\" WHERE \"Articulo\" = 'A' "
         "ORDER BY \"Codigo Barras\""},
    };
    crea_fichero_antiguo(ruta("01.MDB"));
    {
        auto d = db::Database::open(ruta("01.MDB"));
        for (const Caso &c : casos) {
            // An index is stored as table~position~name, with positions from 0. The one dropped
            // has to be the table's last: with three indexes the name ends in ~2~ and the short
            // name. The count is read while the index still exists, hence size() - 1.
            d->execute(QStringLiteral("DROP INDEX \"%1~%2~%3\"").arg(c.tabla).arg(d->indexes(c.tabla).size() - 1).arg(c.indice));
            // The short name must be gone from the end of the list, or the check after the upgrade
            // would prove nothing.
            EXPECT_NE(d->indexes(c.tabla).back().name, c.indice);
        }
    }
    G.FicheroEmpresa = "01.MDB";
    actualiza_estructura_bd();
    const QStringList despues = estructura("01.MDB");
    {
        auto d = db::Database::open(ruta("01.MDB"));
        for (const Caso &c : casos) {
            // The index comes back in last place, where it was, so its stored name is the same as
            // in a file that never lacked it.
            EXPECT_EQ(d->indexes(c.tabla).back().name, c.indice);
            EXPECT_EQ(d->indexes(c.tabla).back().fields, c.campos);
            // The fourth column of SQLite's query plan describes the step in words and names the
            // index used. The stored name contains the short one, so a plain text search finds it.
            db::Query q(d, QStringLiteral("EXPLAIN QUERY PLAN ") + c.consulta);
            QString plan;
            while (q.next())
                plan += q.value(3).toString();
            EXPECT_TRUE(plan.contains(c.indice)) << plan.toStdString();
        }
    }
    actualiza_estructura_bd();
    EXPECT_EQ(estructura("01.MDB"), despues);
}

// Between 131,072 and 262,144 a single moves in steps of 1/64 (0.015625). 150000.01 is therefore
// held as 150000.015625, which reads as 150000.02 with two decimals; the cent was lost when the
// single was stored, and widening cannot bring it back.
TEST_F(Actualizaciones, AmountsHeldAsSinglesAreWidenedKeepingTheirDigits)
{
    crea_fichero_antiguo(ruta("01.MDB"));
    {
        auto d = db::Database::open(ruta("01.MDB"));
        // As an old file holds them: the reals of singles.
        d->execute("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Cantidad\", \"Precio\", \"Coste\") "
                   "VALUES (1, 1, 3, ?, ?)",
                   {double(12.36f), double(150000.01f)});
        d->execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Importe\") VALUES (1, ?)", {double(0.1f)});
        // Makes sure the old file really starts with a single here, so that the types found after
        // the upgrade are its work.
        EXPECT_EQ(d->fields("Lineas Facturas de Venta")[6].type, db::FieldType::Single);
    }
    G.FicheroEmpresa = "01.MDB";
    actualiza_estructura_bd();
    const QStringList despues = estructura("01.MDB");
    {
        auto d = db::Database::open(ruta("01.MDB"));
        EXPECT_TRUE(d->scalar("PRAGMA integrity_check").toString() == "ok");
        // Every amount of the schema is a double now, every other field as it was.
        for (const db::TableDef &t : schema::tablas_empresa()) {
            // An old file may lack tables of the present schema; those are passed over.
            if (!d->hasTable(t.name))
                continue;
            const auto hay = d->fields(t.name);
            for (const db::FieldDef &f : t.fields) {
                for (const db::FieldDef &h : hay) {
                    // Fields are paired by name and not by position, as an upgraded table may
                    // order them differently. A field the file lacks is not reported here.
                    if (h.name == f.name) {
                        EXPECT_EQ(int(h.type), int(f.type)) << t.name.toStdString() << " " << f.name.toStdString();
                    }
                }
            }
        }
        // Compared exactly: copying the single's binary value would give 12.3599996..., so the
        // amount has to be rebuilt from the digits the single showed.
        EXPECT_EQ(d->scalar("SELECT \"Precio\" FROM \"Lineas Facturas de Venta\"").toDouble(), 12.36);
        // What the single showed: 150.000,01 held as a single was 150.000,02 on every screen.
        EXPECT_EQ(d->scalar("SELECT \"Coste\" FROM \"Lineas Facturas de Venta\"").toDouble(), 150000.02);
        EXPECT_EQ(d->scalar("SELECT \"Cantidad\" FROM \"Lineas Facturas de Venta\"").toDouble(), 3.0);
        EXPECT_EQ(d->scalar("SELECT \"Importe\" FROM \"Recibos de Clientes\"").toDouble(), 0.1);
        // A new amount keeps its cents at any size.
        db::FieldValues r;
        r.insert("Numero Recibo", 2);
        // As a single this would become 220299.375, so reading back .37 proves that the column and
        // the insertion both work in doubles.
        r.insert("Importe", 220299.37);
        db::insertRecord(*d, "Recibos de Clientes", r);
        EXPECT_EQ(d->scalar("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 2").toDouble(),
                  220299.37);
    }
    // Run again on widened fields, the upgrade must find nothing left to do.
    actualiza_estructura_bd();
    EXPECT_EQ(estructura("01.MDB"), despues);
}

TEST_F(Actualizaciones, NoCompanyNoUpgrade)
{
    // With no company set, the three upgrades return without an error and without a box, the
    // country question included.
    actualiza_estructura_bd();
    actualiza_iban_tablas(servicios::pide_pais_iban);
    actualiza_tabla_bic();
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Actualizaciones, BankLookups)
{
    empresa("01.MDB", 1, "Taller Uno");
    // The file has been created but not opened; the lookups find it through this global.
    G.FicheroEmpresa = "01.MDB";
    struct Caso {
        const char *codigo;
        // Decides what a failed search for the BIC gives: eleven X when true, an empty text when
        // false. It does not change a code that is found, nor the search for the name.
        bool marca;
        const char *bic;
        const char *nombre;
    };
    // Names come back as stored, with their blanks at either end and their cut-off words. Codes
    // must match whole: "49" is not completed to "0049", and a code with quotes in it is looked up
    // as plain text and finds nothing.
    const Caso casos[] = {
        {"0049", false, "BSCHESMMXXX", "BANCO SANTANDER, S.A. "},
        {"0128", true, "BKBKESMMXXX", " BANKINTER, S.A. "},
        {"3056", false, "BCOEESMM056", "CAJA RURAL DE ALBACETE, SOCIEDAD COO"},
        {"9999", true, "XXXXXXXXXXX", ""},
        {"9999", false, "", ""},
        {"49", false, "", ""},
        {"", true, "XXXXXXXXXXX", ""},
        {"0049' OR '1'='1", false, "", ""},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(busca_bic(c.codigo, c.marca), c.bic) << c.codigo;
        EXPECT_EQ(busca_nombre_banco(c.codigo), QString::fromUtf8(c.nombre)) << c.codigo;
    }
    G.FicheroEmpresa.clear();
    // Unlike the upgrades, a lookup without a company throws, so a caller can tell "no company"
    // from "bank not found".
    EXPECT_THROW(busca_bic("0049", false), db::Error);
}

} // namespace
