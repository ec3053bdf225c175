// Document generation: conversions and duplicates with their lines, stock, prices, collections or
// payments and the source's marks; refusals and failures that leave the company as it was; two
// workstations taking numbers at once.
#include "empresa_prueba.h"

#include "calculations/totales.h"
#include "documents/doc_modelo.h"
#include "documents/generacion.h"
#include "platform/db/records.h"
#include "services/errores.h"
#include "support/otro_proceso.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <tuple>

using namespace servicios;
using documentos::genera_documento;
using documentos::PeticionGeneracion;
using documentos::ResultadoGeneracion;

namespace {

const QDate Hoy(2026, 3, 10);

// Starts from a company with one ordinary article, one that keeps no stock, one kit and its
// component, plus a client, a supplier and a payment method. The helpers write source documents,
// generate from them and read back what was stored. The expected figures in the tests depend on
// the stock and prices set here.
class Generacion : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        // The base class has to run first: everything below writes through the company it opens.
        EmpresaPrueba::SetUp();
        // Collections and payments get different tills, 3 and 4, so a row that took the wrong
        // setting shows up in the checks.
        G.CajaRecibos = 3;
        G.CajaPagos = 4;
        G.EstadoRecibos = QStringLiteral("Pendiente");
        inserta("Datos Empresa", {{"Razon Social", "Taller"}, {"Poblacion", "Teruel"}});
        articulo("A1", "Tornillo", {{"Stock", 10.0}});
        // Flagged to stay out of stock updates, so its 5 must survive any sale or purchase. Tests
        // that only care about amounts use A2 for that reason.
        articulo("A2", "Servicio", {{"Stock", 5.0}, {"No Actualizar Stock", true}});
        articulo("K1", "Kit", {{"Stock", 5.0}, {"Compuesto", true}});
        articulo("C1", "Pieza", {{"Stock", 20.0}});
        // Each K1 takes two C1 with it: selling one kit lowers K1 from 5 to 4 and C1 from 20 to
        // 18, and buying one raises them to 6 and 22.
        inserta("Articulos Compuestos", {{"Articulo", "K1"}, {"Linea", 1}, {"Referencia", "C1"}, {"Cantidad", 2.0f}});
        // Half at 30 days and half at 60. Documents using this method therefore produce two
        // treasury rows of equal amount.
        forma_pago(1, "Dos plazos", {{30, 50}, {60, 50}});
        cliente(1, "Cliente Uno", {{"Banco", "Banco Sur"}, {"Entidad", "2100"}, {"Codigo Postal Banco", 44001}});
        inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Proveedor Dos"}});
    }

    // A document of three lines: 2 x A1 at 10, a comment, 1 x K1 at 50, all at 21 % VAT.
    void documento_tipo(const QString &tipo, qint32 numero, Campos extra = {})
    {
        // The type decides the party: purchases are written against supplier 2, everything else
        // against client 1.
        const bool compra = documentos::es_tipo_compra(tipo);
        Campos c{{"Forma de Pago", 1}};
        // Reports are written without this field. The test that needs a date on one passes "Fecha
        // Aviso" among the extra fields.
        if (tipo != "Partes de Asistencia")
            c.emplace_back("Fecha", QDate(2026, 1, 5));
        c.emplace_back(compra ? "Proveedor" : "Cliente", compra ? 2 : 1);
        c.insert(c.end(), extra.begin(), extra.end());
        cabecera(tipo, numero, 2, c);
        const Campos maquina = compra ? Campos{{"Maquina", "M7"}} : Campos{};
        // The figures after the article are quantity, price, discount, VAT, a zero and cost. The
        // document adds up to 2 x 10 + 1 x 50 = 70, plus 14.70 of VAT, 84.70 in total; split by
        // payment method 1 that gives the two amounts of 42.35 expected in the treasury tables.
        linea(tipo, numero, 1, "A1", 2, 10, 0, 21, 0, 4, maquina);
        // A line with no article and no amounts counts as a comment. It adds nothing to the total
        // or the stock, but it takes line number 2, which makes it visible when a copy drops it or
        // renumbers.
        linea(tipo, numero, 2, "", 0, 0, 0, 0, 0, 0, {{"Descripcion", "Comentario"}});
        linea(tipo, numero, 3, "K1", 1, 50, 0, 21, 0, 30, maquina);
    }

    // Builds the request from whole source numbers such as 2300007. A target number of 0 asks for
    // the next free one, and the series defaults to 24 so that it differs from the 23 used by
    // several sources.
    ResultadoGeneracion genera(const QString &origen, qint32 numero, const QString &destino, qint32 numero_destino = 0,
                               const QString &serie_destino = "24")
    {
        PeticionGeneracion p;
        p.tipo_origen = schema::tipo_documento_de(origen);
        p.numero_origen = numero;
        p.tipo_destino = schema::tipo_documento_de(destino);
        p.serie_destino = serie_destino;
        p.numero_destino = numero_destino;
        p.fecha = Hoy;
        return genera_documento(*bd, p);
    }

    QVariant campo(const QString &tabla, const QString &clave, const QVariant &valor, const QString &nombre)
    {
        return db::readRecord(*bd, tabla, {{clave, valor}}).value(nombre);
    }
    QVariant linea_destino(const QString &tipo, qint32 numero, const QString &nombre)
    {
        return db::readRecord(*bd, "Lineas " + tipo, {{"Numero", numero}, {"Linea", 1}}).value(nombre);
    }
    double stock(const QString &ref) { return campo("Articulos", "Referencia", ref, "Stock").toDouble(); }

    // Gives each line as "number:article", in line order, so one comparison covers which lines
    // were copied, their order and their numbers. A comment line comes out with nothing after the
    // colon, as "2:".
    QStringList articulos_lineas(const QString &tipo, qint32 numero)
    {
        QStringList r;
        db::Query q(bd, "SELECT \"Linea\", \"Articulo\" FROM " + db::quoted("Lineas " + tipo) +
                            " WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                    {numero});
        while (q.next())
            r << q.value(0).toString() + ":" + q.value(1).toString();
        return r;
    }

    // Amounts of the rows belonging to one invoice, sorted by their own key so that they follow
    // the order of the instalments. They are narrowed to float to compare exactly with literals
    // such as 42.35f.
    std::vector<float> importes(const QString &tabla, const QString &clave, qint32 factura)
    {
        std::vector<float> r;
        db::Query q(bd, "SELECT \"Importe\" FROM " + db::quoted(tabla) + " WHERE \"Factura\" = ? ORDER BY " +
                            db::quoted(clave),
                    {factura});
        while (q.next())
            r.push_back(float(q.value(0).toDouble()));
        return r;
    }
};

TEST_F(Generacion, EachConversionWritesItsHeaderLinesStockTreasuryAndMark)
{
    // One row per conversion. The stock columns hold the final figures, not the movement, counted
    // from the 10, 5 and 20 of SetUp.
    struct Caso {
        const char *origen, *destino;
        QStringList lineas;                  // "Linea:Articulo" of the target
        double a1, k1, c1;                   // stock after
        const char *tesoreria, *clave;       // treasury table, or null
        std::vector<float> importes;
        bool facturado;                      // the source's mark
    };
    // A plain copy keeps the three lines with their numbers, comment included. Invoicing a
    // delivery note gives instead a single line whose reference is ALBARA followed by the note's
    // number, and moves no stock: the expected figures stay at 10, 5 and 20.
    const QStringList copia{"1:A1", "2:", "3:K1"};
    const Caso casos[] = {
        {"Presupuestos de Venta", "Pedidos de Clientes", copia, 10, 5, 20, nullptr, nullptr, {}, false},
        {"Pedidos de Clientes", "Albaranes de Venta", copia, 8, 4, 18, nullptr, nullptr, {}, false},
        {"Albaranes de Venta", "Facturas de Venta", {"1:ALBARA2300007"}, 10, 5, 20, "Recibos de Clientes",
         "Numero Recibo", {42.35f, 42.35f}, true},
        {"Albaranes de Venta", "Notas de Venta", {"1:ALBARA2300007"}, 10, 5, 20, "Cobros de Notas de Venta",
         "Numero Cobro", {42.35f, 42.35f}, true},
        {"Partes de Asistencia", "Albaranes de Venta", copia, 8, 4, 18, nullptr, nullptr, {}, false},
        {"Pedidos a Proveedores", "Albaranes de Compra", copia, 12, 6, 22, nullptr, nullptr, {}, false},
        {"Pedidos a Proveedores", "Facturas de Compra", copia, 12, 6, 22, "Pagos a Proveedores", "Numero Pago",
         {42.35f, 42.35f}, true},
        {"Albaranes de Compra", "Facturas de Compra", {"1:ALBARA2300007"}, 10, 5, 20, "Pagos a Proveedores",
         "Numero Pago", {42.35f, 42.35f}, true},
        {"Facturas de Venta", "Facturas de Venta", copia, 8, 4, 18, "Recibos de Clientes", "Numero Recibo",
         {42.35f, 42.35f}, false},
        {"Notas de Compra", "Notas de Compra", copia, 10, 5, 20, nullptr, nullptr, {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.origen) + " -> " + c.destino);
        // Every case needs untouched stock and empty tables, so the fixture is taken down and set
        // up again by hand inside the loop. The framework's own SetUp serves only to be undone by
        // the first pass, and its TearDown closes the last case.
        TearDown();
        // The -wal and -shm files are SQLite's write-ahead log and its index. Left beside a new
        // database of the same name they could bring in remains of the previous case, so the three
        // go together.
        for (const char *f : {"01.MDB", "01.MDB-wal", "01.MDB-shm"})
            QFile::remove(carpeta.filePath(f));
        SetUp();
        // The source starts with a mark of its own. That lets the checks below tell three things
        // apart: the mark is not copied to the target, a conversion overwrites it, and a duplicate
        // leaves it alone.
        documento_tipo(c.origen, 2300007, {{"Documento", "viejo"}});
        // The common helper writes lines without a kind, and report lines are told apart by it, so
        // they are made material here.
        if (QString(c.origen) == "Partes de Asistencia")
            bd->execute("UPDATE \"Lineas Partes de Asistencia\" SET \"Tipo\" = 'Material'");

        const ResultadoGeneracion r = genera(c.origen, 2300007, c.destino);
        ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
        // The source is in series 23 but the request asks for 24, which is empty, so the counter
        // starts at 1: 24 x 100000 + 1.
        EXPECT_EQ(r.numero, 2400001);
        EXPECT_EQ(r.serie, "24");

        const db::FieldValues h = db::readRecord(*bd, QString("Cabecera ") + c.destino, {{"Numero", 2400001}});
        ASSERT_FALSE(h.isEmpty());
        EXPECT_EQ(h.value("Forma de Pago").toInt(), 1);
        // The target must start as not invoiced, even in the cases where the source ends up
        // marked.
        EXPECT_FALSE(h.value("Facturado").toBool());
        EXPECT_EQ(h.value("Documento").toString(), "");
        if (QString(c.destino) != "Partes de Asistencia") {
            EXPECT_EQ(h.value("Fecha").toDate(), Hoy);
        }
        const bool compra = documentos::es_tipo_compra(c.destino);
        EXPECT_EQ(h.value(compra ? "Proveedor" : "Cliente").toInt(), compra ? 2 : 1);

        EXPECT_EQ(articulos_lineas(c.destino, 2400001), c.lineas);
        EXPECT_DOUBLE_EQ(stock("A1"), c.a1);
        EXPECT_DOUBLE_EQ(stock("K1"), c.k1);
        EXPECT_DOUBLE_EQ(stock("C1"), c.c1);
        EXPECT_DOUBLE_EQ(stock("A2"), 5);
        if (c.tesoreria) {
            EXPECT_EQ(importes(c.tesoreria, c.clave, 2400001), c.importes);
        }
        // The treasury tables that the case does not name must be empty. This catches, for
        // example, a note of sale that wrote receipts of an invoice, or an order that wrote
        // collections at all.
        for (const char *t : {"Recibos de Clientes", "Cobros de Notas de Venta", "Pagos a Proveedores"}) {
            if (!c.tesoreria || QString(t) != c.tesoreria) {
                EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM " + db::quoted(t)).toInt(), 0) << t;
            }
        }

        const db::FieldValues s = db::readRecord(*bd, QString("Cabecera ") + c.origen, {{"Numero", 2300007}});
        // When source and target are of the same type the operation is a duplicate, and the
        // original is not linked to its copy.
        if (QString(c.origen) == c.destino) {
            EXPECT_EQ(s.value("Documento").toString(), "viejo");
        } else {
            EXPECT_EQ(s.value("Documento").toString(), QString("En ") + c.destino + " nº 2400001");
        }
        // Being linked and being invoiced are separate marks: an order turned into a delivery note
        // gets the text but stays not invoiced.
        EXPECT_EQ(s.value("Facturado").toBool(), c.facturado);
    }
}

TEST_F(Generacion, TheCompletionQuestionNamesTheTargetWithItsArticleAndPlainNumber)
{
    documento_tipo("Albaranes de Venta", 900003);
    // Series 09 gives 9 x 100000 + 1, which the message shows as 900001, without the leading zero
    // of the series.
    const ResultadoGeneracion r = genera("Albaranes de Venta", 900003, "Facturas de Venta", 0, "09");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensaje, "Proceso terminado con éxito.\nSe ha generado la Factura de Venta con número 900001.\n"
                         "¿Desea comprobarlo ahora?");
    EXPECT_EQ(documentos::texto_nuevo_documento("Notas de Venta", 2400002),
              "Proceso terminado con éxito.\nSe ha generado la Nota de Venta con número 2400002.\n"
              "¿Desea comprobarlo ahora?");
    // Each target in the singular, accented, with its gender.
    struct Caso { const char *tipo, *frase; };
    const Caso casos[] = {
        {"Albaranes de Venta", "el Albarán de Venta"},   {"Pedidos de Clientes", "el Pedido de Cliente"},
        {"Pedidos a Proveedores", "el Pedido a Proveedor"}, {"Albaranes de Compra", "el Albarán de Compra"},
        {"Facturas ProForma", "la Factura ProForma"},     {"Partes de Asistencia", "el Parte de Asistencia"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(documentos::texto_nuevo_documento(c.tipo, 7),
                  QString("Proceso terminado con éxito.\nSe ha generado ") + c.frase + " con número 7.\n¿Desea comprobarlo ahora?")
            << c.tipo;
    EXPECT_EQ(documentos::ventana_documento("Facturas de Venta"), "frmFacVentas");
    EXPECT_EQ(documentos::ventana_documento("Albaranes de Compra"), "frmDocCompras");
}

TEST_F(Generacion, TheTargetNumberIsTheNextOfItsSeriesOrTheOneGiven)
{
    documento_tipo("Presupuestos de Venta", 2400007);
    cabecera("Pedidos de Clientes", 1500009);
    cabecera("Pedidos de Clientes", 2400004);
    // Only series 24 counts: its highest order is 2400004, so 2400005 follows. Neither the 1500009
    // of another series nor the quote's own number has any influence.
    EXPECT_EQ(genera("Presupuestos de Venta", 2400007, "Pedidos de Clientes").numero, 2400005);
    // Neither series nor number: the whole table's highest plus one, 1 for an empty table.
    cabecera("Pedidos de Clientes", 2600001);
    EXPECT_EQ(genera("Presupuestos de Venta", 2400007, "Pedidos de Clientes", 0, "").numero, 2600002);
    // There are no pro forma invoices yet, and without a series nothing is put in front of the
    // counter, so the number is a bare 1.
    EXPECT_EQ(genera("Presupuestos de Venta", 2400007, "Facturas ProForma", 0, "").numero, 1);
    // A counter with a series or with the source's, or a whole number.
    EXPECT_EQ(genera("Presupuestos de Venta", 2400007, "Pedidos de Clientes", 12, "15").numero, 1500012);
    // A small number without a series is taken as a counter in the source's series: quote 2400007
    // lends its 24, giving 2400006.
    EXPECT_EQ(genera("Presupuestos de Venta", 2400007, "Pedidos de Clientes", 6, "").numero, 2400006);
    // 3100002 already carries its series, so it is used as it stands and the source's 24 is not
    // applied.
    EXPECT_EQ(genera("Presupuestos de Venta", 2400007, "Pedidos de Clientes", 3100002, "").numero, 3100002);
    EXPECT_EQ(documentos::siguiente_linea_documento(*bd, "Pedidos de Clientes", 3100002), 4);
    EXPECT_EQ(documentos::siguiente_linea_documento(*bd, "Pedidos de Clientes", 3100009), 1);
    // After 99/99999 the highest plus one would leave every series: refused, plainly, nothing written.
    cabecera("Pedidos de Clientes", 9999999);
    const QStringList antes = volcado();
    const ResultadoGeneracion lleno = genera("Presupuestos de Venta", 2400007, "Pedidos de Clientes", 0, "");
    EXPECT_FALSE(lleno.ok);
    EXPECT_EQ(lleno.mensaje, servicios::texto_serie_completa(99));
    EXPECT_EQ(volcado(), antes);
}

TEST_F(Generacion, TheHeaderCopyFollowsTheKindOfGeneration)
{
    // Each field gets a value other than its default, so that a field left uncopied cannot pass
    // for a copied one. Facturado is set as well, to show that it is not carried over.
    documento_tipo("Presupuestos de Venta", 2400007,
                   {{"Representante", 3}, {"Comision", 5.0f}, {"Aplicar Comision", "Base Imponible"},
                    {"Fecha Caducidad", QDate(2025, 1, 31)}, {"Realizado por", "Ana"}, {"Telefono", "978111"},
                    {"Transportista", "Seur"}, {"Tipo Portes", "P"}, {"Descuento PP", 2.0f}, {"Facturado", true}});
    ASSERT_TRUE(genera("Presupuestos de Venta", 2400007, "Albaranes de Venta").ok);
    const db::FieldValues a = db::readRecord(*bd, "Cabecera Albaranes de Venta", {{"Numero", 2400001}});
    EXPECT_EQ(a.value("Representante").toInt(), 3);
    EXPECT_FLOAT_EQ(a.value("Comision").toFloat(), 5);
    EXPECT_EQ(a.value("Aplicar Comision").toString(), "Base Imponible");
    EXPECT_EQ(a.value("Fecha Caducidad").toDate(), QDate(2025, 1, 31));
    EXPECT_EQ(a.value("Realizado por").toString(), "Ana");
    EXPECT_EQ(a.value("Transportista").toString(), "Seur");
    EXPECT_EQ(a.value("Tipo Portes").toString(), "P");
    EXPECT_FLOAT_EQ(a.value("Descuento PP").toFloat(), 2);
    EXPECT_EQ(a.value("Maquina").toString(), "");
    // A null would also read as "" in the check above. This one requires that an empty text was
    // really stored.
    EXPECT_FALSE(a.value("Maquina").isNull());
    EXPECT_FALSE(a.value("Facturado").toBool());
    // The quote is linked but not invoiced.
    EXPECT_TRUE(campo("Cabecera Presupuestos de Venta", "Numero", 2400007, "Facturado").toBool());

    // The report names some fields differently from a quote, such as "Telefono 1", and gives no
    // representative or commission. The checks that follow show which values are carried across
    // and which fall back to a default.
    documento_tipo("Partes de Asistencia", 2400008,
                   {{"Telefono 1", "978222"}, {"Maquina", "M1"}, {"Responsable", 4}, {"Fecha Aviso", QDate(2026, 2, 1)},
                    {"Nombre Asistencia", "Obra"}});
    bd->execute("UPDATE \"Lineas Partes de Asistencia\" SET \"Tipo\" = 'Material' WHERE \"Numero\" = 2400008");
    ASSERT_TRUE(genera("Partes de Asistencia", 2400008, "Presupuestos de Venta").ok);
    // The quote from the start of this test is 2400007, so the new one takes 2400008. That it
    // matches the report's number is a coincidence.
    const db::FieldValues p = db::readRecord(*bd, "Cabecera Presupuestos de Venta", {{"Numero", 2400008}});
    // With nothing to copy from the report, the quote is filled with defaults: no representative,
    // no commission, "Total" as its base, an empty expiry date and "D" for carriage.
    EXPECT_EQ(p.value("Representante").toInt(), 0);
    EXPECT_FLOAT_EQ(p.value("Comision").toFloat(), 0);
    EXPECT_EQ(p.value("Aplicar Comision").toString(), "Total");
    EXPECT_TRUE(db::isEmptyDate(p.value("Fecha Caducidad")));
    EXPECT_EQ(p.value("Telefono").toString(), "978222");
    EXPECT_EQ(p.value("Tipo Portes").toString(), "D");
    EXPECT_EQ(p.value("Maquina").toString(), "M1");

    ASSERT_TRUE(genera("Partes de Asistencia", 2400008, "Partes de Asistencia").ok);
    const db::FieldValues d = db::readRecord(*bd, "Cabecera Partes de Asistencia", {{"Numero", 2400009}});
    EXPECT_EQ(d.value("Fecha Aviso").toDate(), QDate(2026, 2, 1));
    EXPECT_EQ(d.value("Nombre Asistencia").toString(), "Obra");
    // Even a report duplicated into a report drops the person in charge: the source had 4.
    EXPECT_EQ(d.value("Responsable").toInt(), 0);

    documento_tipo("Pedidos a Proveedores", 2400009, {{"Su Pedido", "X-1"}, {"Portes", 7.0f}});
    // The common helper writes its headers in currency 2, so the currency is changed afterwards to
    // prove that the target takes the source's value.
    bd->execute("UPDATE \"Cabecera Pedidos a Proveedores\" SET \"Moneda\" = 1");
    ASSERT_TRUE(genera("Pedidos a Proveedores", 2400009, "Facturas de Compra").ok);
    const db::FieldValues f = db::readRecord(*bd, "Cabecera Facturas de Compra", {{"Numero", 2400001}});
    EXPECT_EQ(f.value("Moneda").toInt(), 1);
    EXPECT_FLOAT_EQ(f.value("Portes").toDouble(), 7);
    // The supplier's order reference, X-1, must not end up as the supplier's invoice reference.
    EXPECT_EQ(f.value("Su Factura").toString(), "");
}

TEST_F(Generacion, ReportLinesAreReadMaterialFirstAndKeepTheirKindOnlyInAReport)
{
    cabecera("Partes de Asistencia", 2400007, 2, {{"Cliente", 1}, {"Forma de Pago", 1}});
    linea("Partes de Asistencia", 2400007, 1, "A2", 2, 30, 0, 21, 0, 0,
          {{"Tipo", "Trabajo"}, {"Empleado", 5}, {"Nombre", "Luis"}, {"Hora Inicio", QDateTime(Hoy, QTime(9, 0))}});
    linea("Partes de Asistencia", 2400007, 2, "A2", 1, 30, 0, 21, 0, 0, {{"Tipo", "Trabajo"}});
    // Labour of a stock-tracked article.
    linea("Partes de Asistencia", 2400007, 3, "A1", 1, 30, 0, 21, 0, 0, {{"Tipo", "Trabajo"}});
    // The material line is inserted last on purpose, so that coming first in the target cannot be
    // due to the order of insertion.
    linea("Partes de Asistencia", 2400007, 1, "A1", 3, 10, 0, 21, 0, 0,
          {{"Tipo", "Material"}, {"Empleado", 6}, {"Nombre", "Ana"}, {"Hora Inicio", QDateTime(Hoy, QTime(10, 0))},
           {"Hora Fin", QDateTime(Hoy, QTime(11, 30))}});

    ASSERT_TRUE(genera("Partes de Asistencia", 2400007, "Albaranes de Venta").ok);
    EXPECT_EQ(articulos_lineas("Albaranes de Venta", 2400001), QStringList({"1:A1", "2:A2", "3:A2", "4:A1"}));
    // 10 less 3 of material and 1 of labour. The kind of line does not matter, only whether the
    // article keeps stock; A2 does not.
    EXPECT_DOUBLE_EQ(stock("A1"), 6);

    ASSERT_TRUE(genera("Partes de Asistencia", 2400007, "Partes de Asistencia").ok);
    db::Query q(bd, "SELECT \"Tipo\", \"Linea\", \"Empleado\", \"Nombre\", \"Hora Inicio\", \"Hora Fin\" FROM "
                    "\"Lineas Partes de Asistencia\" WHERE \"Numero\" = 2400008 ORDER BY \"Tipo\", \"Linea\"");
    // The material line whole: its employee, name and both times.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Material");
    EXPECT_EQ(q.value(2).toInt(), 6);
    EXPECT_EQ(q.value(3).toString(), "Ana");
    EXPECT_EQ(q.value(4).toDateTime(), QDateTime(Hoy, QTime(10, 0)));
    EXPECT_EQ(q.value(5).toDateTime(), QDateTime(Hoy, QTime(11, 30)));
    // In the copy the labour starts again at 1, since here the kind is kept and each kind has its
    // own numbering.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Trabajo");
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 5);
    EXPECT_EQ(q.value(3).toString(), "Luis");
    EXPECT_EQ(q.value(4).toDateTime(), QDateTime(Hoy, QTime(9, 0)));
    // The duplicate takes the material and the stock-tracked labour out again.
    EXPECT_DOUBLE_EQ(stock("A1"), 2);

    // Saved again in its window's model, unchanged: the material line keeps them, no stock moves.
    documentos::Documento d(documentos::tipo_documento("Partes de Asistencia"));
    ASSERT_TRUE(d.carga(*bd, 2400008));
    // Changes a header field that has no bearing on lines or stock, so any difference found after
    // saving comes from the save itself.
    d.pon_valor("Observaciones", "Revisado");
    // guarda returns something that tests true when it fails, so false here means the document was
    // saved.
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_EQ(bd->scalar("SELECT \"Nombre\" FROM \"Lineas Partes de Asistencia\" WHERE \"Numero\" = 2400008 AND "
                         "\"Tipo\" = 'Material'").toString(),
              "Ana");
    EXPECT_DOUBLE_EQ(stock("A1"), 2);
}

TEST_F(Generacion, CommentLinesAreLeftOutOnRequest)
{
    documento_tipo("Presupuestos de Venta", 2400007);
    PeticionGeneracion p;
    p.tipo_origen = &documentos::tipo_documento("Presupuestos de Venta");
    // The source can also be given as series and counter: 24 and 7 name document 2400007, the same
    // one other tests pass as a whole number.
    p.serie_origen = "24";
    p.numero_origen = 7;
    p.tipo_destino = &documentos::tipo_documento("Facturas ProForma");
    p.sin_comentarios = true;
    const ResultadoGeneracion r = genera_documento(*bd, p);
    ASSERT_TRUE(r.ok);
    // The remaining lines keep their numbers, 1 and 3; the gap left by the comment is not closed.
    EXPECT_EQ(articulos_lineas("Facturas ProForma", r.numero), QStringList({"1:A1", "3:K1"}));
}

TEST_F(Generacion, CollectionsSplitTheTotalAndFallOnThePartysPaymentDays)
{
    // The percentages add up to 99.99, so on a total of 100 the three instalments reach only
    // 99.99. The missing cent goes to the last one, 33.34, and the collections add up to the
    // invoice.
    forma_pago(2, "Tres plazos", {{0, 33.33}, {15, 33.33}, {45, 33.33}});
    // With payment days 10 and 25, a due date already on one of them stays, and another moves
    // forward to the next.
    cliente(1, "Cliente Uno", {{"Dia Pago 1", 10}, {"Dia Pago 2", 25}, {"Banco", "Banco Sur"}, {"IBAN", "ES12"}});
    cabecera("Pedidos de Clientes", 2400007, 2, {{"Cliente", 1}, {"Forma de Pago", 2}, {"Maquina", "M3"}});
    linea("Pedidos de Clientes", 2400007, 1, "A2", 1, 100);
    ASSERT_TRUE(genera("Pedidos de Clientes", 2400007, "Facturas de Venta").ok);

    const std::vector<float> cobros = importes("Recibos de Clientes", "Numero Recibo", 2400001);
    ASSERT_EQ(cobros.size(), 3u);
    EXPECT_NEAR(cobros[0], 33.33, 1e-5);
    EXPECT_NEAR(cobros[1], 33.33, 1e-5);
    EXPECT_NEAR(cobros[2], 33.34, 1e-5);
    db::Query q(bd, "SELECT \"Numero Recibo\", \"Orden\", \"Vencimiento\", \"Descripcion\", \"Caja\", \"Estado\", "
                    "\"Banco\", \"IBAN\", \"Maquina\", \"Lugar Libramiento\", \"Fecha Libramiento\", \"Moneda\" "
                    "FROM \"Recibos de Clientes\" ORDER BY 1");
    // Today the 10th stays; +15 is the 25th; +45 (24 April) moves to the 25th.
    const QDate vencimientos[] = {QDate(2026, 3, 10), QDate(2026, 3, 25), QDate(2026, 4, 25)};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(q.next());
        // The receipt number runs through the whole table and the order within the invoice. They
        // coincide here because these are the first receipts.
        EXPECT_EQ(q.value(0).toInt(), i + 1);
        EXPECT_EQ(q.value(1).toInt(), i + 1);
        EXPECT_EQ(q.value(2).toDate(), vencimientos[i]);
        EXPECT_EQ(q.value(3).toString(), "Cobro Factura nº 2400001 del 10-03-2026");
        EXPECT_EQ(q.value(4).toInt(), 3);
        EXPECT_EQ(q.value(5).toString(), "Pendiente");
        EXPECT_EQ(q.value(6).toString(), "Banco Sur");
        EXPECT_EQ(q.value(7).toString(), "ES12");
        EXPECT_EQ(q.value(8).toString(), "M3");
        // The place of issue is the town in the company's data, written in SetUp, not anything
        // belonging to the client.
        EXPECT_EQ(q.value(9).toString(), "Teruel");
        EXPECT_EQ(q.value(10).toDate(), Hoy);
        EXPECT_EQ(q.value(11).toInt(), 2);
    }
}

TEST_F(Generacion, PaymentsGoToTheRegisterOfPaymentsAndAMissingPartyDueToday)
{
    forma_pago(3, "Ochenta", {{30, 80}});
    // Supplier 99 does not exist. The payment is still made, but the 30 days of the method are not
    // applied: it falls due on 10 March, not on 9 April.
    cabecera("Pedidos a Proveedores", 2400007, 2, {{"Proveedor", 99}, {"Forma de Pago", 3}});
    linea("Pedidos a Proveedores", 2400007, 1, "A2", 1, 50);
    ASSERT_TRUE(genera("Pedidos a Proveedores", 2400007, "Facturas de Compra").ok);
    const db::FieldValues pago = db::readRecord(*bd, "Pagos a Proveedores", {{"Numero Pago", 1}});
    EXPECT_FLOAT_EQ(pago.value("Importe").toDouble(), 50);   // its 80 % plus the 20 % left over
    EXPECT_EQ(pago.value("Caja").toInt(), 4);
    EXPECT_EQ(pago.value("Vencimiento").toDate(), Hoy);
    EXPECT_EQ(pago.value("Descripcion").toString(), "Pago Factura nº 2400001 del 10-03-2026");
    EXPECT_EQ(pago.value("Codigo Postal Banco").toInt(), 0);

    // A payment method that does not exist: the invoice without payments.
    cabecera("Pedidos a Proveedores", 2400008, 2, {{"Proveedor", 2}, {"Forma de Pago", 77}});
    linea("Pedidos a Proveedores", 2400008, 1, "A2", 1, 50);
    ASSERT_TRUE(genera("Pedidos a Proveedores", 2400008, "Facturas de Compra").ok);
    // Still the single payment of the first invoice: the second added none.
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Pagos a Proveedores\"").toInt(), 1);
}

TEST_F(Generacion, PurchasesUpdateLastPriceAndTariffsInTheMainCurrency)
{
    G.ActualizarPVP = true;
    // A1 has a 25 % margin on tariff 3 and none on tariff 1. Bought at 10, tariff 3 becomes 10 x
    // 1.25 = 12.5 and tariff 1 becomes the bare 10, replacing the 99.
    db::updateRecords(*bd, "Articulos", {{"Referencia", "A1"}}, {{"Beneficio PVP 3", 25.0f}, {"PVP 1", 99.0f}});
    // Prices that a purchase at 0 would visibly wipe out if it were treated like any other.
    db::updateRecords(*bd, "Articulos", {{"Referencia", "A2"}}, {{"Ultimo Precio Compra", 7.0f}, {"PVP 1", 9.0f}});
    cabecera("Pedidos a Proveedores", 2400007, 2, {{"Proveedor", 2}});
    linea("Pedidos a Proveedores", 2400007, 1, "A1", 2.3456, 10);
    linea("Pedidos a Proveedores", 2400007, 2, "A2", 1, 0);   // a free line
    ASSERT_TRUE(genera("Pedidos a Proveedores", 2400007, "Albaranes de Compra").ok);

    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Ultimo Precio Compra").toDouble(), 10);
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "PVP 3").toDouble(), 12.5f);
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "PVP 1").toDouble(), 10);
    // The line is stored as shown with two decimals, and the stock moves by it.
    EXPECT_DOUBLE_EQ(stock("A1"), 12.35);
    EXPECT_FLOAT_EQ(linea_destino("Albaranes de Compra", 2400001, "Cantidad").toFloat(), 2.35f);
    // A line priced 0 leaves the article's prices alone.
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A2", "Ultimo Precio Compra").toDouble(), 7);
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A2", "PVP 1").toDouble(), 9);
    EXPECT_DOUBLE_EQ(stock("A2"), 5);

    // A purchase in pesetas reaches a euro company's article in euros.
    cabecera("Pedidos a Proveedores", 2400008, 1, {{"Proveedor", 2}});
    // At the fixed rate of 166.386 pesetas to the euro, 1663.86 is exactly 10 euros.
    linea("Pedidos a Proveedores", 2400008, 1, "A1", 1, 1663.86);
    ASSERT_TRUE(genera("Pedidos a Proveedores", 2400008, "Albaranes de Compra").ok);
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Ultimo Precio Compra").toDouble(), 10);
    // Only the article is converted. The line keeps the amount in the currency of its document.
    EXPECT_FLOAT_EQ(linea_destino("Albaranes de Compra", 2400002, "Precio").toDouble(), 1663.86f);
}

// Duplicating a purchase invoice takes the net after the line discount (6,67) as the last purchase
// price and into the average cost, as every path does; the stock moves by the quantity as stored (0 decimals: 2,3456 moves 2), so that saving the
// copy again unchanged moves neither stock nor cost.
TEST_F(Generacion, AGeneratedPurchaseTakesTheNetAsTheLastPriceAndAnUnchangedSaveMovesNothing)
{
    const int decimales = G.DecimalesCantidades;
    G.DecimalesCantidades = 0;
    cabecera("Facturas de Compra", 2400009, 2, {{"Proveedor", 2}, {"Fecha", QDate(2026, 1, 5)}});
    // 10 less 33.33 % is 6.667, rounded to 6.67. The quantity has more decimals than the setting
    // allows, so stock moved by the unrounded figure would end at 12.3456 instead of 12.
    linea("Facturas de Compra", 2400009, 1, "A1", 2.3456, 10, 33.33);
    const ResultadoGeneracion r = genera("Facturas de Compra", 2400009, "Facturas de Compra");
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Ultimo Precio Compra").toDouble(), 6.67f);
    // A1 had 10 in stock but was given no average cost. Those units do not drag the average down:
    // weighing them at 0 would give about 1.11, and the result is the net of this purchase.
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Precio Medio Compra").toDouble(), 6.67f);
    EXPECT_DOUBLE_EQ(stock("A1"), 12);
    EXPECT_FLOAT_EQ(linea_destino("Facturas de Compra", r.numero, "Cantidad").toFloat(), 2);
    // Several saves in a row, because a small error repeated on each one would build up. The text
    // grows with every pass so that the document really differs from the stored one.
    for (int i = 0; i < 3; ++i) {
        documentos::Documento d(documentos::tipo_documento("Facturas de Compra"));
        ASSERT_TRUE(d.carga(*bd, r.numero));
        d.pon_valor("Observaciones", QString(i + 1, u'x'));
        ASSERT_FALSE(d.guarda(*bd));
        EXPECT_DOUBLE_EQ(stock("A1"), 12) << i;
        EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Precio Medio Compra").toDouble(), 6.67f) << i;
    }
    G.DecimalesCantidades = decimales;
}

// Buying gives an article the same cost on every path: a note generated from a supplier order and
// the same note saved as its window saves it record the net after the line discount as the last
// purchase price, and the average cost moves by it (stock 10 at 4, 10 x 10 less 20 %: 8 and 6).
TEST_F(Generacion, AGeneratedPurchaseNoteRecordsWhatTheNotesWindowRecords)
{
    // Puts the article back to 10 units at 4 before each path. Without it the second purchase
    // would start from the stock and cost left by the first, and the two results could not be
    // compared.
    const auto partida = [&] {
        db::updateRecords(*bd, "Articulos", {{"Referencia", "A1"}},
                          {{"Stock", 10.0}, {"Precio Medio Compra", 4.0f}, {"Ultimo Precio Compra", 4.0f}});
    };
    // Gathers the three figures a purchase changes, so that both paths can be compared in one go.
    // The prices are narrowed to float to match literals such as 8.0f exactly.
    const auto efectos = [&] {
        return std::tuple{float(campo("Articulos", "Referencia", "A1", "Ultimo Precio Compra").toDouble()),
                          float(campo("Articulos", "Referencia", "A1", "Precio Medio Compra").toDouble()), stock("A1")};
    };
    partida();
    cabecera("Pedidos a Proveedores", 2400011, 2, {{"Proveedor", 2}, {"Fecha", QDate(2026, 1, 5)}});
    linea("Pedidos a Proveedores", 2400011, 1, "A1", 10, 10, 20);
    const ResultadoGeneracion r = genera("Pedidos a Proveedores", 2400011, "Albaranes de Compra");
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    const auto generado = efectos();
    // The net is 10 x 0.8 = 8, and the average (10 x 4 + 10 x 8) / 20 = 6, with 20 units in stock.
    EXPECT_EQ(generado, std::make_tuple(8.0f, 6.0f, 20.0));

    partida();
    // The second path goes through the document model, with no source order: header and line are
    // typed in with the same supplier, date, quantity, price and discount.
    documentos::Documento d(documentos::tipo_documento("Albaranes de Compra"));
    d.nuevo_documento(*bd, 24);
    d.pon_valor("Fecha", QDate(2026, 1, 5));
    d.pon_valor("Proveedor", 2);
    documentos::LineaDocumento l;
    l.articulo = "A1";
    l.cantidad = 10;
    l.precio = 10;
    l.descuento = 20;
    d.pon_lineas({l});
    ASSERT_FALSE(d.guarda(*bd));
    // Compared with the result of the first path rather than with constants, since what matters is
    // that both agree.
    EXPECT_EQ(efectos(), generado);
}

TEST_F(Generacion, RefusalsChangeNothing)
{
    documento_tipo("Albaranes de Venta", 2400007, {{"Facturado", true}});
    documento_tipo("Albaranes de Compra", 2400007, {{"Facturado", true}});
    documento_tipo("Presupuestos de Venta", 2400007);
    // A header without lines, for the case where there is nothing to copy.
    cabecera("Presupuestos de Venta", 2400008, 2, {{"Cliente", 1}});
    // Occupies number 3 of series 24, which one of the cases below asks for explicitly.
    cabecera("Pedidos de Clientes", 2400003);
    cabecera("Albaranes de Venta", 2400008, 2, {{"Cliente", 1}});
    // Taken once, after preparing every source. As each case must leave the dump identical, a
    // single copy serves for the whole loop and a change made by one case cannot go unnoticed.
    const QStringList antes = volcado();
    struct Caso {
        const char *origen;
        qint32 numero;
        const char *destino;
        qint32 numero_destino;
        QString mensaje;
    };
    // An empty message is part of what is expected: with no lines or no such document the
    // generation is refused without a text to show. The other refusals carry one.
    const Caso casos[] = {
        {"Albaranes de Venta", 2400007, "Facturas de Venta", 0, documentos::TextoAlbaranFacturado},
        {"Albaranes de Venta", 2400007, "Notas de Venta", 0, documentos::TextoAlbaranFacturado},
        {"Albaranes de Compra", 2400007, "Facturas de Compra", 0, documentos::TextoAlbaranRegistrado},
        {"Presupuestos de Venta", 2400007, "Pedidos de Clientes", 3, documentos::TextoNumeroExiste},
        {"Presupuestos de Venta", 2400008, "Pedidos de Clientes", 0, ""},   // no lines
        {"Albaranes de Venta", 2400008, "Facturas de Venta", 0, ""},        // a note without lines to include
        {"Presupuestos de Venta", 2400099, "Pedidos de Clientes", 0, ""},   // no such document
        {"Presupuestos de Venta", 2400007, "Pedidos a Proveedores", 0,
         "No se puede generar un documento de tipo Pedidos a Proveedores a partir de uno de tipo "
         "Presupuestos de Venta."},
        {"Presupuestos de Venta", 2400007, "Partes de Asistencia", 0,
         "No se puede generar un documento de tipo Partes de Asistencia a partir de uno de tipo "
         "Presupuestos de Venta."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.origen) + " -> " + c.destino);
        const ResultadoGeneracion r = genera(c.origen, c.numero, c.destino, c.numero_destino);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensaje, c.mensaje);
        EXPECT_EQ(volcado(), antes);
    }
}

TEST_F(Generacion, AFailureMidWayLeavesTheCompanyAsItWas)
{
    documento_tipo("Pedidos de Clientes", 2400007);
    // The collections are the last rows written: header, lines and stock are already in.
    bd->execute("CREATE TRIGGER falla BEFORE INSERT ON \"Recibos de Clientes\" "
                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    // Taken with the trigger already in place, so both dumps are made under the same conditions.
    const QStringList antes = volcado();
    const ResultadoGeneracion r = genera("Pedidos de Clientes", 2400007, "Facturas de Venta");
    EXPECT_FALSE(r.ok);
    // Only the beginning is fixed: the error's number and detail come from the database.
    EXPECT_TRUE(r.mensaje.startsWith("Se ha producido el error nº ")) << r.mensaje.toStdString();
    EXPECT_FALSE(r.mensaje.contains("éxito"));
    EXPECT_EQ(volcado(), antes);
    // A transaction left open would hold back the writes that follow on this connection, including
    // the second attempt below.
    EXPECT_FALSE(bd->inTransaction());

    bd->execute("DROP TRIGGER falla");
    // The same request now succeeds, so the failed attempt left neither a mark on the order nor
    // anything else that would block it.
    EXPECT_TRUE(genera("Pedidos de Clientes", 2400007, "Facturas de Venta").ok);
}

TEST_F(Generacion, TwoWorkstationsGeneratingAtOnceNeverTakeTheSameNumber)
{
    constexpr int PorPuesto = 15;
    // One order for each generation, so the two workstations never share a source and compete only
    // for invoice numbers, receipts and the stock of A1.
    for (int i = 1; i <= 2 * PorPuesto; ++i) {
        cabecera("Pedidos de Clientes", 2400000 + i, 2, {{"Cliente", 1}, {"Forma de Pago", 1}});
        linea("Pedidos de Clientes", 2400000 + i, 1, "A1", 1, 10);
    }
    // The path is copied while the connection is still open, as it is needed later by both
    // workstations and by this test to reopen the company.
    const QString fichero = bd->path();
    const QString salida = carpeta.filePath("salida");
    // SQLite does not allow a connection opened in one process to be used from another. Both
    // references are dropped before the workstations start, and each opens its own.
    bd.reset();
    db::closeShared();

    const auto puesto = [&](int primero) {
        return [=](const std::function<void(const QByteArray &)> &envia) {
            // Both wait for this file to appear. Otherwise the first to start could finish its
            // work before the other began, and they would not overlap.
            while (!QFileInfo::exists(salida))
                QThread::msleep(5);
            db::setSharedFile(fichero);
            auto d = db::shared();
            for (int i = primero; i < primero + PorPuesto; ++i) {
                PeticionGeneracion p;
                p.tipo_origen = &documentos::tipo_documento("Pedidos de Clientes");
                p.numero_origen = 2400000 + i;
                p.tipo_destino = &documentos::tipo_documento("Facturas de Venta");
                p.serie_destino = "24";
                const ResultadoGeneracion r = genera_documento(*d, p);
                // Sends one line per order: the invoice number, or the message if it failed. A
                // message does not convert to a positive integer, so the reader detects the
                // failure and prints the text.
                envia(r.ok ? QByteArray::number(r.numero) : r.mensaje.toUtf8());
            }
            return 0;
        };
    };
    // The first takes orders 1 to 15 and the second 16 to 30.
    OtroProceso uno(puesto(1));
    OtroProceso dos(puesto(1 + PorPuesto));
    // Creating the file is the starting signal for the two workstations.
    QFile(salida).open(QIODevice::WriteOnly);
    QSet<QByteArray> numeros;
    for (OtroProceso *o : {&uno, &dos})
        for (int i = 0; i < PorPuesto; ++i) {
            const QByteArray l = o->linea();
            EXPECT_TRUE(l.toInt() > 0) << l.toStdString();
            // A number handed out twice would be stored only once in the set, leaving it short of
            // 30 at the end.
            numeros.insert(l);
        }
    EXPECT_EQ(uno.espera(), 0);
    EXPECT_EQ(dos.espera(), 0);
    EXPECT_EQ(numeros.size(), 2 * PorPuesto);

    // The workstations have finished, so the test opens the company again to look at what they
    // stored between them.
    db::setSharedFile(fichero);
    bd = db::shared();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 2 * PorPuesto);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\"").toInt(), 2 * PorPuesto);
    // Two instalments for each of the 30 invoices: 60 receipts, each with its own number. Receipt
    // numbers are disputed in the same way as invoice numbers.
    EXPECT_EQ(bd->scalar("SELECT COUNT(DISTINCT \"Numero Recibo\") FROM \"Recibos de Clientes\"").toInt(),
              4 * PorPuesto);
    // 10 less 30 sales of one unit is -20. If one workstation had overwritten the other's stock
    // with an old reading, fewer units would be missing.
    EXPECT_DOUBLE_EQ(stock("A1"), 10 - 2 * PorPuesto);
}

} // namespace

// A generated document copies each line's price and cost as stored, at any size: a quote of
// 300.000,01 + 1.234.567,89 at 21 % invoiced totals 1.856.827,16.
TEST_F(Generacion, EachLinesPriceAndCostAreCopiedExactly)
{
    cabecera("Presupuestos de Venta", 2400007, 2, {{"Cliente", 1}, {"Fecha", QDate(2026, 1, 5)}});
    // Figures that single precision cannot hold: 1234567.89 would become 1234567.875. An
    // intermediate step through float would therefore fail the exact comparisons below.
    const std::pair<double, double> lineas[] = {{300000.01, 250000.03}, {1234567.89, 131072.01}};
    for (qint32 n = 1; const auto &[precio, coste] : lineas)
        linea("Presupuestos de Venta", 2400007, n++, "A1", 1, precio, 0, 21, 0, coste);
    const ResultadoGeneracion r = genera("Presupuestos de Venta", 2400007, "Facturas de Venta");
    ASSERT_TRUE(r.ok);
    db::Query q(bd, "SELECT \"Precio\", \"Coste\" FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                {r.numero});
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(q.next());
        // Compared without tolerance, since a copied value must be the same double, not a close
        // one.
        EXPECT_EQ(q.value(0).toDouble(), lineas[i].first);
        EXPECT_EQ(q.value(1).toDouble(), lineas[i].second);
    }
    EXPECT_FALSE(q.next());
    // The lines add up to 1534567.90 and the VAT to 322259.259, which makes 1856827.159 before
    // rounding.
    EXPECT_EQ(calculos::componente_total_documento(r.numero, QStringLiteral("Facturas de Venta"), {}, "Total").toStdString(),
              "1.856.827,16");

    // A price below the limit is copied as stored too.
    cabecera("Presupuestos de Venta", 2400008, 2, {{"Cliente", 1}, {"Fecha", QDate(2026, 1, 5)}});
    linea("Presupuestos de Venta", 2400008, 1, "A1", 1, 12.36, 0, 21, 0, 7.5);
    const ResultadoGeneracion s = genera("Presupuestos de Venta", 2400008, "Albaranes de Venta");
    ASSERT_TRUE(s.ok);
    const db::FieldValues l = db::readRecord(*bd, "Lineas Albaranes de Venta", {{"Numero", s.numero}, {"Linea", 1}});
    // Compared with the source line as read back, not with 12.36, so the check holds whatever
    // precision the price was stored with. The cost, 7.5, is exact in binary and can be compared
    // directly.
    EXPECT_EQ(l.value("Precio").toDouble(), linea_destino("Presupuestos de Venta", 2400008, "Precio").toDouble());
    EXPECT_EQ(l.value("Coste").toDouble(), 7.5);
}
