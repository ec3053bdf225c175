// Calculated columns of document headers and master tables, worked by hand, one record and many.
#include "calculations/campos_calculados.h"
#include "calculations/totales.h"
#include "documents/empresa_prueba.h"

using namespace servicios;
using namespace calculos;

namespace {

// Stores small sets of documents, receipts and payments, asks for calculated columns by table, key
// and column name, and compares the texts with sums worked by hand. Most tests fill the tables
// through the EmpresaPrueba helpers and then pass a list of Esperado to comprueba, which asks for
// one record at a time. The last two tests compare the batch functions with those single answers
// and count the statements they send. The texts use a decimal comma and a point for thousands, and
// a column that does not belong to the table gives an empty text.
const QString FV = QStringLiteral("Facturas de Venta");
const QString NV = QStringLiteral("Notas de Venta");
const QString AV = QStringLiteral("Albaranes de Venta");
const QString TV = QStringLiteral("Tickets de Venta");
const QString FC = QStringLiteral("Facturas de Compra");
const QString NC = QStringLiteral("Notas de Compra");
const QString AC = QStringLiteral("Albaranes de Compra");

// One expected cell. The key is a QVariant because documents and customers go by number and
// articles by reference; the column name is UTF-8, as some names hold "Nº".
struct Esperado {
    QVariant clave;
    const char *columna;
    const char *texto;
};

// Campos without the underscore is the type of the field lists taken by cabecera_fecha.
class Campos_ : public EmpresaPrueba {
protected:
    // Each cell is asked for on its own, and a mismatch names the table, key and column, since
    // many cells share this one check.
    void comprueba(const QString &tabla, std::initializer_list<Esperado> esperados)
    {
        for (const auto &e : esperados)
            EXPECT_EQ(calcula_campo(tabla, e.clave, QString::fromUtf8(e.columna)).toStdString(), e.texto)
                << tabla.toStdString() << " " << e.clave.toString().toStdString() << " " << e.columna;
    }
    // Gives the header a fixed date, for the columns that look for the first or last document, and
    // currency 2, the main one in these tests. The list is taken by value, so adding the date
    // leaves the caller's fields alone.
    void cabecera_fecha(const QString &tipo, qint32 numero, const QDate &fecha, Campos extra = {})
    {
        extra.push_back({"Fecha", fecha});
        cabecera(tipo, numero, 2, extra);
    }
};

TEST_F(Campos_, DocumentHeaders)
{
    cabecera(AV, 1);
    // The last argument is the unit cost. The cost of the note is 2 x 10 + 3 x 5 = 35 and its
    // sales are 2 x 20 + 3 x 8 = 64, which leaves a profit of 29.
    linea(AV, 1, 1, "A1", 2, 20, 0, 0, 0, 10);
    linea(AV, 1, 2, "A2", 3, 8, 0, 0, 0, 5);
    const QString CAV = QStringLiteral("Cabecera Albaranes de Venta");
    // Note 2 does not exist and its cost is still 0,00, while a column that delivery notes lack,
    // such as the amount collected, is empty.
    comprueba(CAV, {{1, "Coste", "35,00"}, {1, "Beneficio", "29,00"}, {1, "Total Cantidad", "5,00"},
                    {1, "Numero Lineas", "2,00"}, {1, "Total Cobrado", ""}, {2, "Coste", "0,00"}});

    // An invoice and a sales note that embed that delivery note add its cost.
    cabecera(FV, 2);
    // The reference ALBARA1 stands for delivery note 1, and the line itself has no quantity or
    // price. Invoice 2 costs 35 + 30 = 65 and sells 64 + 50 = 114, so its profit is 49. The sales
    // note costs 35 + 2 x 4 = 43.
    linea(FV, 2, 1, "ALBARA1", 0, 0);
    linea(FV, 2, 2, "A3", 1, 50, 0, 0, 0, 30);
    cabecera(NV, 1);
    linea(NV, 1, 1, "ALBARA1", 0, 0);
    linea(NV, 1, 2, "A3", 2, 5, 0, 0, 0, 4);
    comprueba(QStringLiteral("Cabecera Facturas de Venta"), {{2, "Coste", "65,00"}, {2, "Beneficio", "49,00"}});
    comprueba(QStringLiteral("Cabecera Notas de Venta"), {{1, "Coste", "43,00"}, {1, "Tickets Incluidos", ""}});

    // Collections: only the paid ones count.
    cabecera(FV, 3);
    linea(FV, 3, 1, "A1", 1, 100);
    // Of the 100 invoiced, the 50 marked "Pagado" is collected. The 30 still "Pendiente" and the
    // 20 in "Remesa" stay in the amount to collect, which is therefore 50 and not 0.
    tesoreria("Recibos de Clientes", "Numero Recibo", 1, "Cliente", 1, 50, "Pagado", {{"Factura", 3}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 2, "Cliente", 1, 30, "Pendiente", {{"Factura", 3}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 3, "Cliente", 1, 20, "Remesa", {{"Factura", 3}});
    // The tickets go in out of order and are expected by number. Sorted as text, 12 would come
    // before 3.
    for (int t : {7, 3, 12})
        inserta("Tickets en Facturas de Venta", {{"Numero Factura", 3}, {"Numero Ticket", t}});
    comprueba(QStringLiteral("Cabecera Facturas de Venta"),
              {{3, "Total Cobrado", "50,00"}, {3, "Pendiente Cobro", "50,00"}, {3, "Tickets Incluidos", "3,7,12"},
               {2, "Tickets Incluidos", ""}, {3, "Total Pagado", ""}});

    cabecera(FC, 1);
    // The invoice is 100 + 21 VAT = 121, so a paid 100 leaves 21. The purchase note further down
    // is 10 less 4, which leaves 6.
    linea(FC, 1, 1, "A1", 1, 100, 0, 21);
    tesoreria("Pagos a Proveedores", "Numero Pago", 1, "Proveedor", 1, 100, "Pagado", {{"Factura", 1}});
    tesoreria("Pagos a Proveedores", "Numero Pago", 2, "Proveedor", 1, 21, "Pendiente", {{"Factura", 1}});
    comprueba(QStringLiteral("Cabecera Facturas de Compra"),
              {{1, "Total Pagado", "100,00"}, {1, "Pendiente Pago", "21,00"}, {1, "Coste", ""}});
    cabecera(NC, 1);
    linea(NC, 1, 1, "A1", 1, 10);
    tesoreria("Pagos de Notas de Compra", "Numero Pago", 1, "Proveedor", 1, 4, "Pagado", {{"Factura", 1}});
    comprueba(QStringLiteral("Cabecera Notas de Compra"), {{1, "Total Pagado", "4,00"}, {1, "Pendiente Pago", "6,00"}});
    comprueba(QStringLiteral("Cabecera Albaranes de Compra"), {{1, "Total Cantidad", ""}, {1, "Coste", ""}});
    comprueba(QStringLiteral("Ofertas"), {{1, "Saldo Actual", ""}});
}

TEST_F(Campos_, Tickets)
{
    // Ticket prices include VAT: 12.10 at 21 % is 10 without it, less a cost of 6 gives a profit
    // of 4. The two blank lines count as lines but add no quantity.
    cabecera(TV, 1, 2, {{"Entrega", 20.0f}, {"Cuenta", false}});
    linea(TV, 1, 1, "A1", 1, 12.10, 0, 21, 0, 6);
    linea(TV, 1, 2, "", 0, 0);
    linea(TV, 1, 3, "", 0, 0);
    // The same sale on account: the whole 20 handed over counts as collected, so 12.10 - 20 leaves
    // -7,90 pending. On the ordinary ticket above, the amount collected stops at the total of
    // 12,10.
    cabecera(TV, 2, 2, {{"Entrega", 20.0f}, {"Cuenta", true}});
    linea(TV, 2, 1, "A1", 1, 12.10, 0, 21, 0, 6);
    const QString CTV = QStringLiteral("Cabecera Tickets de Venta");
    // The change given back is not collected; on an account ticket what was handed over is.
    comprueba(CTV, {{1, "Numero Lineas", "3,00"}, {1, "Total Cantidad", "1,00"}, {1, "Coste", "6,00"},
                    {1, "Beneficio", "4,00"}, {1, "Total Cobrado", "12,10"}, {1, "Pendiente Cobro", "0,00"},
                    {2, "Total Cobrado", "20,00"}, {2, "Pendiente Cobro", "-7,90"}, {1, "Tickets Incluidos", ""}});
    // For a ticket that does not exist this column throws, unlike the cost of a missing delivery
    // note, which is zero.
    EXPECT_THROW(calcula_campo(CTV, 3, QStringLiteral("Total Cobrado")), db::Error);
}

TEST_F(Campos_, Customers)
{
    for (int c : {1, 2})
        inserta("Clientes", {{"Codigo", c}});
    // The invoices of 100 and 20 have different dates and amounts, so that the first and the last
    // cannot be confused.
    cabecera_fecha(FV, 10, {2015, 1, 10}, {{"Cliente", 1}});
    linea(FV, 10, 1, "A1", 1, 100);
    cabecera_fecha(FV, 11, {2015, 1, 12}, {{"Cliente", 1}});
    linea(FV, 11, 1, "A1", 1, 20);
    tesoreria("Recibos de Clientes", "Numero Recibo", 1, "Cliente", 1, 50, "Pagado", {{"Factura", 10}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 2, "Cliente", 1, 50, "Pendiente", {{"Factura", 10}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 3, "Cliente", 1, 10, "Remesa", {{"Factura", 11}});
    cabecera(TV, 10, 2, {{"Cliente", 1}, {"Entrega", 30.0f}});
    linea(TV, 10, 1, "A1", 1, 30);
    cabecera(NV, 1, 2, {{"Cliente", 1}});
    linea(NV, 1, 1, "A1", 1, 40);
    // The balance is what was invoiced and noted less what was paid: 120 + 40 - 50 - 15 = 95. The
    // pending receipt and the one in "Remesa" do not lower it, nor does the ticket change it, as
    // its 30 were handed over in full.
    tesoreria("Cobros de Notas de Venta", "Numero Cobro", 1, "Cliente", 1, 15, "Pagado", {{"Factura", 1}});

    const QString CLI = QStringLiteral("Clientes");
    comprueba(CLI, {{1, "Nº Total Tickets", "1"}, {1, "Importe Total Tickets", "30,00"},
                    {1, "Importe Cobrado en Tickets", "30,00"}, {1, "Nº Total Facturas", "2"},
                    {1, "Importe Total Facturas", "120,00"}, {1, "Nº Total Recibos", "1"},
                    {1, "Importe Total Recibos", "50,00"}, {1, "Nº Total Notas", "1"},
                    {1, "Importe Total Notas", "40,00"}, {1, "Nº Total Cobros de Notas", "1"},
                    {1, "Importe Total Cobros de Notas", "15,00"}, {1, "Saldo Actual", "95,00"},
                    {1, "Fecha Ultima Factura", "12-01-2015"}, {1, "Importe Ultima Factura", "20,00"},
                    {1, "Fecha Primera Factura", "10-01-2015"}, {1, "Importe Primera Factura", "100,00"},
                    {2, "Nº Total Facturas", "0"}, {2, "Saldo Actual", "0,00"}, {2, "Fecha Ultima Factura", ""},
                    {2, "Importe Primera Factura", ""}, {1, "Stock Vendido", ""}});
    // A key for a table with numeric codes must be a number: letters or a null text throw instead
    // of giving a zero balance. Spaces around the number are accepted, as the " 1 " below shows.
    EXPECT_THROW(calcula_campo(CLI, QStringLiteral("abc"), QStringLiteral("Saldo Actual")), db::Error);
    EXPECT_THROW(calcula_campo(CLI, QString(), QStringLiteral("Saldo Actual")), db::Error);
    EXPECT_EQ(calcula_campo(CLI, QStringLiteral(" 1 "), QStringLiteral("Nº Total Facturas")).toStdString(), "2");
}

TEST_F(Campos_, Suppliers)
{
    // Three invoices of 100, dated the 1st, 2nd and 3rd of January.
    for (int n : {1, 2, 3}) {
        cabecera(FC, n, 2, {{"Proveedor", 1}, {"Fecha", QDate(2015, 1, n)}});
        linea(FC, n, 1, "A1", 1, 100);
    }
    tesoreria("Pagos a Proveedores", "Numero Pago", 1, "Proveedor", 1, 100, "Pagado");
    tesoreria("Pagos a Proveedores", "Numero Pago", 2, "Proveedor", 1, 100, "Pendiente");
    tesoreria("Pagos a Proveedores", "Numero Pago", 3, "Proveedor", 1, 50, "Remesa");
    // A payment stored in pesetas is converted before it is added.
    tesoreria("Pagos de Notas de Compra", "Numero Pago", 1, "Proveedor", 1, 16638.6, "Pagado", {{"Moneda", 1}});
    cabecera(NC, 1, 2, {{"Proveedor", 1}});
    linea(NC, 1, 1, "A1", 1, 100);
    // The peseta payment is 16,638.6 / 166.386 = 100 euros. The balance is 300 in invoices and 100
    // in notes, less 100 paid on each, which is 200. Supplier 2 has no documents: its balance is
    // zero and its dates are empty.
    comprueba(QStringLiteral("Proveedores"),
              {{1, "Nº Total Facturas", "3"}, {1, "Importe Total Facturas", "300,00"}, {1, "Nº Total Pagos", "1"},
               {1, "Importe Total Pagos", "100,00"}, {1, "Nº Total Notas", "1"}, {1, "Importe Total Notas", "100,00"},
               {1, "Nº Total Pagos de Notas", "1"}, {1, "Importe Total Pagos de Notas", "100,00"},
               {1, "Saldo Actual", "200,00"}, {1, "Fecha Ultima Factura", "03-01-2015"},
               {1, "Fecha Primera Factura", "01-01-2015"}, {1, "Importe Ultima Factura", "100,00"},
               {2, "Saldo Actual", "0,00"}, {2, "Fecha Ultima Factura", ""}});
}

TEST_F(Campos_, Representatives)
{
    // The commission is a percentage of each document: 10 % of 1000 and of 500 make 150, and 5 %
    // of the note's 200 makes 10. The balance is commission less payments made, not sales: 150 +
    // 10 - 60 = 100, with the pending 40 left out.
    cabecera_fecha(FV, 20, {2015, 1, 10}, {{"Representante", 1}, {"Comision", 10.0f}, {"Aplicar Comision", "Total"}});
    linea(FV, 20, 1, "A1", 1, 1000);
    cabecera_fecha(FV, 21, {2015, 2, 10}, {{"Representante", 1}, {"Comision", 10.0f}, {"Aplicar Comision", "Total"}});
    linea(FV, 21, 1, "A1", 1, 500);
    cabecera(NV, 20, 2, {{"Representante", 1}, {"Comision", 5.0f}, {"Aplicar Comision", "Total"}});
    linea(NV, 20, 1, "A1", 1, 200);
    tesoreria("Pagos a Representantes", "Numero Pago", 1, "Representante", 1, 60, "Pagado");
    tesoreria("Pagos a Representantes", "Numero Pago", 2, "Representante", 1, 40, "Pendiente");
    comprueba(QStringLiteral("Representantes"),
              {{1, "Nº Total Facturas", "2"}, {1, "Importe Total Facturas", "1.500,00"},
               {1, "Importe Comisiones Facturas", "150,00"}, {1, "Nº Total Pagos", "1"},
               {1, "Importe Total Pagos", "60,00"}, {1, "Nº Total Notas", "1"}, {1, "Importe Total Notas", "200,00"},
               {1, "Importe Comisiones Notas", "10,00"}, {1, "Saldo Actual", "100,00"},
               {1, "Fecha Ultima Factura", "10-02-2015"}, {1, "Importe Ultima Factura", "500,00"},
               {1, "Comision Ultima Factura", "50,00"}, {2, "Comision Ultima Factura", ""},
               {2, "Fecha Ultima Factura", ""}, {1, "Nº Total Tickets", ""}});
}

TEST_F(Campos_, EmployeesAndRegisters)
{
    // Ticket 1 has both an employee and a register, ticket 2 just an employee. The employee
    // therefore sees two tickets worth 300 and the register one worth 100.
    cabecera_fecha(TV, 1, {2015, 3, 1}, {{"Empleado", 1}, {"Caja", 1}});
    linea(TV, 1, 1, "A1", 1, 100);
    cabecera_fecha(TV, 2, {2015, 3, 2}, {{"Empleado", 1}});
    linea(TV, 2, 1, "A1", 1, 200);
    // The employee's balance is the ticket sales less the payments made: 300 - 120 = 180, with the
    // pending 50 left out.
    tesoreria("Pagos a Empleados", "Numero Pago", 1, "Empleado", 1, 120, "Pagado");
    tesoreria("Pagos a Empleados", "Numero Pago", 2, "Empleado", 1, 50, "Pendiente");
    comprueba(QStringLiteral("Empleados"),
              {{1, "Nº Total Tickets", "2"}, {1, "Importe Total Tickets", "300,00"}, {1, "Nº Total Pagos", "1"},
               {1, "Importe Total Pagos", "120,00"}, {1, "Saldo Actual", "180,00"},
               {1, "Fecha Ultimo Ticket", "02-03-2015"}, {1, "Importe Ultimo Ticket", "200,00"},
               {1, "Fecha Primer Ticket", "01-03-2015"}, {1, "Importe Primer Ticket", "100,00"},
               {2, "Fecha Ultimo Ticket", ""}, {2, "Importe Ultimo Ticket", ""}, {1, "Nº Total Recibos", ""}});

    // Stores record number 1 of a treasury table in register 1 and in the main currency. The state
    // is added only when given: it is null for "Ingresos" and "Gastos", whose amounts count
    // without one.
    auto caja = [&](const char *tabla, const char *numero, double importe, const char *estado) {
        Campos c{{numero, 1}, {"Importe", float(importe)}, {"Moneda", 2}, {"Caja", 1}};
        if (estado)
            c.push_back({"Estado", estado});
        inserta(QString::fromUtf8(tabla), c);
    };
    // The employee payments above already use number 1, which caja gives to its own payment, so
    // they are removed first.
    bd->execute(QStringLiteral("DELETE FROM \"Pagos a Empleados\""));
    caja("Recibos de Clientes", "Numero Recibo", 500, "Pagado");
    caja("Ingresos", "Numero Ingreso", 100, nullptr);
    caja("Cobros de Notas de Venta", "Numero Cobro", 20, "Pagado");
    caja("Pagos a Proveedores", "Numero Pago", 200, "Pagado");
    caja("Pagos a Representantes", "Numero Pago", 30, "Pagado");
    caja("Pagos a Empleados", "Numero Pago", 40, "Pagado");
    caja("Gastos", "Numero Gasto", 50, nullptr);
    caja("Pagos de Notas de Compra", "Numero Pago", 10, "Pagado");
    // This receipt is in "Remesa", so its 999 must not reach the register's count, total or
    // balance.
    tesoreria("Recibos de Clientes", "Numero Recibo", 2, "Cliente", 1, 999, "Remesa", {{"Caja", 1}});
    // Money in is 500 + 100 + 20 = 620 and money out is 200 + 30 + 40 + 50 + 10 = 330, which
    // leaves 290. The ticket of 100 shows in the ticket columns but is not part of the balance.
    comprueba(QStringLiteral("Cajas"),
              {{1, "Saldo Actual", "290,00"}, {1, "Nº Total Tickets", "1"}, {1, "Importe Total Tickets", "100,00"},
               {1, "Nº Total Recibos", "1"}, {1, "Importe Total Recibos", "500,00"}, {1, "Nº Total Ingresos", "1"},
               {1, "Importe Total Gastos", "50,00"}, {1, "Nº Total Cobros Notas Venta", "1"},
               {1, "Importe Total Pagos Notas Compra", "10,00"}, {1, "Importe Total Pagos a Empleados", "40,00"},
               {2, "Saldo Actual", "0,00"}, {1, "Fecha Ultimo Ticket", ""}});
}

TEST_F(Campos_, Zones)
{
    inserta("Zonas", {{"Codigo", 1}});
    inserta("Zonas", {{"Codigo", 2}});
    // Documents reach a zone through their customers. Both customers have an invoice, so the first
    // invoice of the zone is from one and the last from the other.
    inserta("Clientes", {{"Codigo", 1}, {"Zona", 1}});
    inserta("Clientes", {{"Codigo", 2}, {"Zona", 1}});
    cabecera_fecha(FV, 1, {2015, 1, 5}, {{"Cliente", 1}});
    linea(FV, 1, 1, "A1", 1, 100);
    cabecera_fecha(FV, 2, {2015, 1, 6}, {{"Cliente", 2}});
    linea(FV, 2, 1, "A1", 1, 50);
    cabecera(NV, 1, 2, {{"Cliente", 1}});
    linea(NV, 1, 1, "A1", 1, 30);
    // The zone's balance adds up both customers: 150 + 30 - 120 - 10 = 50. The pending 5 is left
    // out.
    tesoreria("Recibos de Clientes", "Numero Recibo", 1, "Cliente", 1, 120, "Pagado");
    tesoreria("Recibos de Clientes", "Numero Recibo", 2, "Cliente", 2, 5, "Pendiente");
    tesoreria("Cobros de Notas de Venta", "Numero Cobro", 1, "Cliente", 2, 10, "Pagado");
    comprueba(QStringLiteral("Zonas"),
              {{1, "Nº Total Facturas", "2"}, {1, "Importe Total Facturas", "150,00"}, {1, "Nº Total Recibos", "1"},
               {1, "Importe Total Recibos", "120,00"}, {1, "Nº Total Notas", "1"}, {1, "Importe Total Notas", "30,00"},
               {1, "Nº Total Cobros de Notas", "1"}, {1, "Importe Total Cobros de Notas", "10,00"},
               {1, "Saldo Actual", "50,00"}, {1, "Fecha Ultima Factura", "06-01-2015"},
               {1, "Importe Ultima Factura", "50,00"}, {1, "Fecha Primera Factura", "05-01-2015"},
               {1, "Importe Primera Factura", "100,00"}, {2, "Importe Ultima Factura", ""},
               {2, "Saldo Actual", "0,00"}, {1, "Stock Vendido", ""}});
}

TEST_F(Campos_, Families)
{
    for (int f : {1, 2, 3, 4, 5})
        inserta("Familias", {{"Codigo", f}});
    const std::pair<const char *, int> articulos[] = {{"A1", 1}, {"A2", 1}, {"B1", 2}, {"C1", 3}, {"D1", 4}, {"E1", 5}};
    for (const auto &[ref, fam] : articulos)
        inserta("Articulos", {{"Referencia", ref}, {"Familia", fam}});
    cabecera_fecha(FV, 1, {2015, 1, 10});
    linea(FV, 1, 1, "A1", 2, 10, 10);       // 2 units, 18
    linea(FV, 1, 2, "ALBARA1", 0, 0);       // the note's own lines count, not this one
    // Units are rounded line by line, with halves going to the even number, and added afterwards.
    // The two lines of 1.5 for C1 give 2 + 2 = 4, not 3; 2.5 gives 2 and 0.5 gives 0.
    linea(FV, 1, 3, "C1", 1.5, 1);
    linea(FV, 1, 4, "D1", 2.5, 1);
    linea(FV, 1, 5, "E1", 0.5, 1);
    cabecera_fecha(AV, 1, {2015, 1, 12});
    // Loose delivery notes count as sales beside invoices: family 1 has 2 + 1 = 3 units and 18 + 7
    // = 25. This note also has the latest sale date.
    linea(AV, 1, 1, "A2", 1, 7);
    linea(AV, 1, 2, "C1", 1.5, 1);
    cabecera(FC, 1);
    linea(FC, 1, 1, "B1", 1, 30);
    cabecera(NV, 1);
    linea(NV, 1, 1, "A1", 1, 4);
    // The balance of a family is sales and sales notes less purchases: 25 + 4 = 29 for family 1,
    // and -30 for family 2, which was only bought. Family 9 does not exist and still answers "0".
    comprueba(QStringLiteral("Familias"),
              {{1, "Stock Vendido", "3"}, {1, "Importe Vendido", "25,00"}, {1, "Stock Notas Venta", "1"},
               {1, "Importe Notas Venta", "4,00"}, {1, "Saldo Actual", "29,00"},
               {1, "Fecha Ultima Venta", "12-01-2015"}, {1, "Fecha Ultima Compra", ""},
               {2, "Importe Comprado", "30,00"}, {2, "Stock Comprado", "1"}, {2, "Saldo Actual", "-30,00"},
               {3, "Stock Vendido", "4"}, {4, "Stock Vendido", "2"}, {5, "Stock Vendido", "0"},
               {9, "Stock Vendido", "0"}, {1, "Nº Total Facturas", ""}});
}

TEST_F(Campos_, Articles)
{
    inserta("Tipos de Impuestos", {{"Codigo", 2}, {"IVA", 21.0f}});
    // The stored purchase price is rounded before it is multiplied: 12.344 becomes 12.34, and 10
    // in stock are worth 123,40, not 123,44.
    inserta("Articulos", {{"Referencia", "X1"}, {"Stock", 10.0}, {"Ultimo Precio Compra", 12.344f},
                          {"PVP 1", 100.0f}, {"Tipo Impuesto", 2}});
    // The quote in the reference checks that it reaches the queries as plain data. Tax type 9 does
    // not exist, so the price with VAT stays at 100,00.
    inserta("Articulos", {{"Referencia", "A'B"}, {"PVP 1", 100.0f}, {"Tipo Impuesto", 9}});
    cabecera_fecha(FV, 1, {2015, 1, 10});
    linea(FV, 1, 1, "X1", 2, 10, 10);
    linea(FV, 1, 2, "A'B", 1, 3);
    cabecera_fecha(AV, 1, {2015, 1, 12});
    // The reference is written in small letters and the quantity is zero. It adds no units or
    // amount, yet its later date makes its price of 11 the last sale price.
    linea(AV, 1, 1, "x1", 0, 11);
    cabecera(TV, 1);
    linea(TV, 1, 1, "X1", 2, 12.10, 0, 21);   // 20 without its VAT
    cabecera_fecha(FC, 1, {2015, 1, 5});
    linea(FC, 1, 1, "X1", 1, 40);
    // Both purchase lines have the same date, and the first line's 40 is expected as the last
    // price, not the 30 of the second nor the price stored in the article.
    linea(FC, 1, 2, "X1", 2, 30);
    cabecera(NV, 1);
    linea(NV, 1, 1, "X1", 1, 5);
    const QString ART = QStringLiteral("Articulos");
    // Sales are 18 + 20 = 38 and purchases 40 + 60 = 100, so the profit with the note's 5 is -57.
    // The average cost is 100 / 3 = 33.33, rounded before it is multiplied by the stock: 333,30,
    // not 333,33. An article without purchases has an average of 0,00, with no division by zero.
    comprueba(ART, {{"X1", "Stock Vendido", "4"}, {"X1", "Importe Total Ventas", "38,00"},
                    {"X1", "Stock Comprado", "3"}, {"X1", "Importe Total Compras", "100,00"},
                    {"X1", "Stock Notas Venta", "1"}, {"X1", "Importe Notas Venta", "5,00"},
                    {"X1", "Beneficio Actual", "-57,00"}, {"X1", "Coste Promedio", "33,33"},
                    {"X1", "Valor Promedio", "333,30"}, {"X1", "Valor Ultimo", "123,40"},
                    {"X1", "PVP1 con IVA", "121,00"}, {"X1", "Fecha Ultima Venta", "12-01-2015"},
                    {"X1", "Ultimo Precio Venta", "11,00"}, {"X1", "Fecha Ultima Compra", "05-01-2015"},
                    {"X1", "Ultimo Precio Compra", "40,00"}, {"A'B", "Stock Vendido", "1"},
                    {"A'B", "PVP1 con IVA", "100,00"}, {"A'B", "Coste Promedio", "0,00"},
                    {"A'B", "Fecha Ultima Compra", ""}, {"A'B", "Ultimo Precio Compra", ""},
                    {"NADA", "Valor Ultimo", "0,00"}, {"NADA", "Stock Vendido", "0"}, {"X1", "Saldo Actual", ""}});

    // Keys are references letter case aside, as the index compares them.
    EXPECT_EQ(calcula_campo_lote(ART, {"x1", "X1", "NADA", "x1"}, QStringLiteral("Stock Vendido")),
              (QStringList{"4", "4", "0", "4"}));

    // Same date on an invoice and a delivery note: the invoice's line.
    bd->execute(QStringLiteral("UPDATE \"Cabecera Albaranes de Venta\" SET \"Fecha\" = ?"), {QDate(2015, 1, 10)});
    // The price shown is the one before the line's 10 % discount: 10,00, not 9,00.
    comprueba(ART, {{"X1", "Ultimo Precio Venta", "10,00"}, {"X1", "Fecha Ultima Venta", "10-01-2015"}});
}

// An article's prices above the limit are read as stored: its last sale and purchase prices, the
// value of its stock at its last purchase price and its first tariff with VAT.
TEST_F(Campos_, ArticlePricesAboveTheLimitToTheCent)
{
    inserta("Tipos de Impuestos", {{"Codigo", 2}, {"IVA", 21.0f}});
    inserta("Articulos", {{"Referencia", "G1"}, {"Stock", 3.0}, {"Ultimo Precio Compra", 987654.32},
                          {"PVP 1", 1000000.07}, {"Tipo Impuesto", 2}});
    cabecera_fecha(FV, 1, {2015, 1, 10});
    // The amounts are given as doubles because a float is too coarse at this size. Near 300,000
    // floats are 0.03125 apart, so 300000.01 would read back as 300.000,00, and 131072.01 would
    // become 131.072,02.
    linea(FV, 1, 1, "G1", 1, 300000.01);
    cabecera_fecha(FC, 1, {2015, 1, 5});
    linea(FC, 1, 1, "G1", 1, 131072.01);
    // The stock is worth 3 x 987,654.32 = 2,962,962.96. The tariff with VAT is 1,000,000.07 x 1.21
    // = 1,210,000.0847, shown with ,08.
    comprueba(QStringLiteral("Articulos"), {{"G1", "Ultimo Precio Venta", "300.000,01"},
                                            {"G1", "Ultimo Precio Compra", "131.072,01"},
                                            {"G1", "Valor Ultimo", "2.962.962,96"},
                                            {"G1", "PVP1 con IVA", "1.210.000,08"}});
}

TEST_F(Campos_, SumsTakeEachDocumentToTheMainCurrency)
{
    inserta("Familias", {{"Codigo", 7}});
    inserta("Articulos", {{"Referencia", "F1"}, {"Familia", 7}});
    inserta("Clientes", {{"Codigo", 5}});
    cabecera(AV, 50, 1);   // pesetas
    linea(AV, 50, 1, "F1", 2, 1000, 0, 0, 0, 500);
    cabecera(FV, 51);
    linea(FV, 51, 1, "F1", 1, 10);
    // The euro invoice embeds the peseta note, which must be converted before it is added: 10 +
    // 12.02 + 90 = 112.02. Less the 50 collected, also stored in pesetas, that leaves 62,02.
    // Adding the raw 2000 would spoil both this total and the family's.
    linea(FV, 51, 2, "ALBARA50", 0, 0);
    linea(FV, 51, 3, "X", 1, 90);
    tesoreria("Recibos de Clientes", "Numero Recibo", 1, "Cliente", 5, 8319.3, "Pagado",
              {{"Factura", 51}, {"Moneda", 1}});
    cabecera(TV, 52, 1, {{"Cliente", 5}, {"Entrega", 2000.0f}});
    linea(TV, 52, 1, "X", 1, 1000);

    // 1000 pesetas are 6,01; 2000 are 12,02; 8319 are 50,00.
    comprueba(QStringLiteral("Cabecera Albaranes de Venta"), {{50, "Coste", "6,01"}});
    comprueba(QStringLiteral("Cabecera Facturas de Venta"),
              {{51, "Coste", "6,01"}, {51, "Total Cobrado", "50,00"}, {51, "Pendiente Cobro", "62,02"}});
    comprueba(QStringLiteral("Cabecera Tickets de Venta"), {{52, "Total Cobrado", "6,01"}});
    comprueba(QStringLiteral("Familias"), {{7, "Importe Vendido", "22,02"}, {7, "Stock Vendido", "3"}});
    comprueba(QStringLiteral("Articulos"), {{"F1", "Importe Total Ventas", "22,02"}});
    // The customer column adds up the 2000 pesetas handed over, while the ticket's own column
    // above stops at its total of 1000.
    comprueba(QStringLiteral("Clientes"), {{5, "Importe Cobrado en Tickets", "12,02"}});
}

TEST_F(Campos_, BatchGivesTheSameAsOneByOneWithFewQueries)
{
    // Customer c has invoice c, with c units at 10 and 21 % VAT plus one unit at 1 and 10 %, and a
    // paid receipt of c. The amounts differ per customer, so an answer given to the wrong key
    // shows up.
    for (int c = 1; c <= 30; ++c) {
        inserta("Clientes", {{"Codigo", c}});
        cabecera(FV, c, 2, {{"Cliente", c}});
        linea(FV, c, 1, "A1", c, 10, 0, 21);
        linea(FV, c, 2, "A2", 1, 1, 0, 10);
        tesoreria("Recibos de Clientes", "Numero Recibo", c, "Cliente", c, c, "Pagado", {{"Factura", c}});
    }
    const QString CLI = QStringLiteral("Clientes");
    const QString SALDO = QStringLiteral("Saldo Actual");
    QVariantList pocas{3, 1, 3}, todas;
    // Goes up to 31, one past the last customer, so that a key without a record is compared too.
    for (int c = 1; c <= 31; ++c)
        todas << c;
    QStringList una_a_una;
    for (const QVariant &c : todas)
        una_a_una << calcula_campo(CLI, c, SALDO);
    EXPECT_EQ(calcula_campo_lote(CLI, todas, SALDO), una_a_una);
    EXPECT_EQ(una_a_una.at(2).toStdString(), "34,40");   // 30 + 6.30 + 1 + 0.10 less 3

    // Counts the statements sent while one batch is worked out, so that a query per key would be
    // noticed.
    auto sentencias = [&](const QVariantList &claves) {
        CuentaSentencias c(*bd);
        calcula_campo_lote(CLI, claves, SALDO);
        return c.total();
    };
    // Two different keys must cost as many statements as 31.
    EXPECT_EQ(sentencias(pocas), sentencias(todas));
    // The answers follow the order of the keys, repeats included: customers 3, 1 and 3 again.
    EXPECT_EQ(calcula_campo_lote(CLI, pocas, SALDO), (QStringList{una_a_una[2], una_a_una[0], una_a_una[2]}));

    QVariantList facturas;
    for (int c = 1; c <= 30; ++c)
        facturas << c;
    const QStringList pendiente =
        calcula_campo_lote(QStringLiteral("Cabecera Facturas de Venta"), facturas, QStringLiteral("Pendiente Cobro"));
    // Customer 3 has just invoice 3 and its receipt, so what the invoice has pending equals the
    // balance found above.
    EXPECT_EQ(pendiente.at(2).toStdString(), "34,40");
    // A table without the column still answers every key, with an empty text for each of the 30.
    EXPECT_EQ(calcula_campo_lote(QStringLiteral("Ofertas"), facturas, SALDO), QStringList(30, QString()));
}

// Counts of many customers: one grouped query per column however many keys, the same as one by
// one, a pending receipt left out, a key given twice answered twice.
TEST_F(Campos_, CountsOfManyKeysAreGroupedQueries)
{
    for (int c = 1; c <= 12; ++c) {
        inserta("Clientes", {{"Codigo", c}});
        // Customer c gets c % 3 invoices, so some have none: customer 3 has 0, customer 4 has 1
        // and customer 5 has 2. The numbers c * 10 + f do not clash, as f stays below 3.
        for (int f = 0; f < c % 3; ++f)
            cabecera(FV, c * 10 + f, 2, {{"Cliente", c}});
        // Even receipt numbers are paid and odd ones pending, so the count expected for each
        // customer is 1, not 2.
        tesoreria("Recibos de Clientes", "Numero Recibo", 2 * c, "Cliente", c, 5, "Pagado");
        tesoreria("Recibos de Clientes", "Numero Recibo", 2 * c + 1, "Cliente", c, 5, "Pendiente");
    }
    const QString CLI = QStringLiteral("Clientes");
    const QStringList columnas = {QString::fromUtf8("Nº Total Facturas"), QString::fromUtf8("Nº Total Recibos")};
    QVariantList pocas{5, 2, 5}, todas;
    for (int c = 1; c <= 13; ++c)
        todas << c;
    // The result has one list per column, in the order asked for, and each list has one text per
    // key.
    const std::vector<QStringList> lote = calcula_campos_lote(CLI, todas, columnas);
    ASSERT_EQ(lote.size(), size_t(2));
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < todas.size(); ++c)
            EXPECT_EQ(lote[size_t(i)].at(c), calcula_campo(CLI, todas.at(c), columnas.at(i))) << c;
    EXPECT_EQ(lote[0].at(4).toStdString(), "2");    // customer 5
    EXPECT_EQ(lote[1].at(4).toStdString(), "1");
    EXPECT_EQ(lote[1].at(12).toStdString(), "0");   // no such customer
    // Customers 5 and 2 both have two invoices, as 5 % 3 and 2 % 3 are 2, and the repeated 5 is
    // answered in its own place.
    EXPECT_EQ(calcula_campos_lote(CLI, pocas, columnas)[0], (QStringList{"2", "2", "2"}));

    auto sentencias = [&](const QVariantList &claves) {
        CuentaSentencias c(*bd);
        calcula_campos_lote(CLI, claves, columnas);
        return c.total();
    };
    // Both columns are in the count, so neither may send more statements when the keys grow from
    // two to thirteen.
    EXPECT_EQ(sentencias(pocas), sentencias(todas));
}

} // namespace
