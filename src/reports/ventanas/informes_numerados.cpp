// The numbered reports as data, and their presets on the listing window.
#include "reports/ventanas/informes_numerados.h"

#include "reports/frmListados.h"
#include "reports/listado.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace servicios;
using schema::Tipo;

namespace informes {

namespace {

// Turns the literals into a range. The bounds stay as text, marks included; texto_informe works
// the marks out when a window is preset.
RangoInforme rango(int fila, const char *campo, const char *desde, const char *hasta, int largo)
{
    return {fila, QString::fromUtf8(campo), QString::fromUtf8(desde), QString::fromUtf8(hasta), largo};
}

// Builds the whole table through small helpers, each filling in what its group of reports has in
// common. The numbers must be unique, since informe returns the first match; the order of the
// entries has no other effect.
std::vector<Informe> construye()
{
    std::vector<Informe> t;
    // The base helper that the others end in. It converts the literals from UTF-8 and moves the
    // lists into the new entry. Inside construye its name hides the lookup function informe.
    auto informe = [&](long n, const QString &tabla, const QString &tabla2, const char *titulo, QStringList campos,
                       std::vector<RangoInforme> rangos, const char *orden, bool sumas) {
        t.push_back({n, tabla, tabla2, QString::fromUtf8(titulo), std::move(campos), std::move(rangos),
                     QString::fromUtf8(orden), sumas});
    };
    // Reports on "Articulos", which need no document type, so tabla2 stays empty.
    const auto art = [&](long n, const char *titulo, QStringList campos, std::vector<RangoInforme> r, const char *orden,
                         bool sumas) { informe(n, "Articulos", "", titulo, std::move(campos), std::move(r), orden, sumas); };
    // A function rather than a shared vector: each report gets a list of its own, which art can
    // move into the table.
    const auto fam = [] { return std::vector<RangoInforme>{rango(0, "Familia", "0", "99", 2)}; };
    art(8101, "Inventario valorado por coste promedio",
        nombres({"Referencia", "Descripcion", "Ubicacion", "Stock", "Coste Promedio", "Valor Promedio"}), {}, "Referencia", true);
    art(8102, "Inventario valorado por último precio coste",
        nombres({"Referencia", "Descripcion", "Stock", "Ultimo Precio Compra", "Valor Ultimo"}), {}, "Referencia", true);
    art(8103, "Ubicación de Artículos",
        nombres({"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2", "Ultimo Precio Compra"}), {},
        "Ubicacion", false);
    art(8104, "Tarifas de Precios",
        nombres({"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6"}),
        {}, "Referencia", false);
    art(8105, "Artículos bajo mínimo por Familia",
        nombres({"Referencia", "Descripcion", "Familia", "Stock", "Stock Minimo", "Ultimo Precio Compra"}), fam(),
        "Referencia", false);
    art(8106, "Artículos bajo mínimo por Proveedor",
        nombres({"Referencia", "Descripcion", "Proveedor 1", "Stock", "Stock Minimo", "Ultimo Precio Compra"}),
        {rango(0, "Proveedor 1", "0", "999999", 6)}, "Referencia", false);
    art(8107, "Artículos sobre máximo por Familia",
        nombres({"Referencia", "Descripcion", "Familia", "Stock", "Stock Maximo", "PVP 1", "PVP 2", "PVP 3"}), fam(),
        "Referencia", false);
    art(8108, "Beneficio de Artículos por Familia", nombres({"Referencia", "Descripcion", "Familia", "Beneficio Actual"}),
        fam(), "Referencia", true);
    // The upper bound is a mark, so the report reaches up to the day before the window is opened,
    // whatever the day the table was built. The length 10 fits a date such as 01-01-1990.
    art(8110, "Artículos Caducados", nombres({"Referencia", "Descripcion", "Stock", "Ultimo Precio Compra", "Valor Ultimo"}),
        {rango(0, "Fecha Caducidad", "01-01-1990", "{ayer}", 10)}, "Referencia", true);
    art(8111, "Precios TPV", nombres({"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP1 con IVA"}), {},
        "Referencia", false);

    // The columns that the customer and supplier reports start with; operator+ makes a new list
    // each time, so tercero itself does not change.
    const QStringList tercero = nombres({"Codigo", "Razon Social", "Poblacion", "Telefono 1"});
    // Row 3 is the one for calculated fields. The upper bound is as many nines as largo admits,
    // here nine, which stands for no upper limit in practice.
    const auto saldo = [] { return std::vector<RangoInforme>{rango(3, "Saldo Actual", "1", "999999999", 9)}; };
    const auto grandes = [] { return std::vector<RangoInforme>{rango(3, "Importe Total Facturas", "3005", "999999999", 9)}; };
    const auto pago = [] { return std::vector<RangoInforme>{rango(0, "Forma de Pago", "0", "99", 2)}; };
    // Customers and suppliers get the same first three reports, with numbers counted from a base:
    // the second one is 8202 for customers and 8302 for suppliers. After those the two series
    // part.
    for (const char *tabla : {"Clientes", "Proveedores"}) {
        // The QByteArray makes this a comparison of the text; comparing the two const char
        // pointers would compare addresses.
        const bool cli = QByteArray(tabla) == "Clientes";
        const long b = cli ? 8200 : 8300;
        informe(b + 1, tabla, "", cli ? "Clientes Deudores" : "Proveedores Acreedores", tercero + nombres({"Saldo Actual"}),
                saldo(), "Codigo", true);
        informe(b + 2, tabla, "", cli ? "Clientes que superan su Riesgo Máximo" : "Proveedores que hemos superado su Riesgo",
                tercero + nombres({"Riesgo", "Saldo Actual"}), {}, "Codigo", false);
        informe(b + 3, tabla, "", cli ? "Grandes Clientes" : "Grandes Proveedores",
                tercero + nombres({"Saldo Actual", "Importe Total Facturas"}), grandes(), "Codigo", false);
        if (cli) {
            informe(8204, tabla, "", "Tarifas de Clientes", tercero + nombres({"Tarifa"}), {rango(0, "Tarifa", "1", "9", 1)},
                    "Tarifa", false);
            informe(8205, tabla, "", "Clientes por Forma de Pago", tercero + nombres({"Forma de Pago"}), pago(),
                    "Forma de Pago", false);
            informe(8206, tabla, "", "Clientes por Zona", tercero + nombres({"Zona"}), {rango(0, "Zona", "0", "99", 2)},
                    "Zona", false);
        } else {
            informe(8304, tabla, "", "Proveedores por Forma de Pago", tercero + nombres({"Forma de Pago"}), pago(),
                    "Forma de Pago", false);
        }
    }
    // Numbered with the customer reports but run on the ticket header table. The lower bound
    // starts just after the card customer's code, so with G.ClienteTarjeta at 10 the range begins
    // at 11.
    informe(8207, schema::cabecera_de(Tipo::Tickets), schema::nombre_tipo(Tipo::Tickets), "Tickets de Clientes",
            nombres({"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"}),
            {rango(0, "Cliente", "{tarjeta+1}", "999999", 6)}, "Numero", true);
    informe(8402, "Empleados", "", "Situación de Empleados",
            nombres({"Codigo", "Nombre", "Saldo Actual", "Importe Total Tickets", "Importe Total Pagos"}), {}, "Codigo", true);

    // Document reports take both the header table and the visible name from the type, so the two
    // cannot disagree. They are ordered by "Numero" and have sums.
    const auto doc = [&](long n, Tipo tipo, const char *titulo, QStringList campos, std::vector<RangoInforme> r) {
        informe(n, schema::cabecera_de(tipo), schema::nombre_tipo(tipo), titulo, std::move(campos), std::move(r), "Numero", true);
    };
    // The tax columns shared by the issued and the received breakdown; each report puts its own
    // three columns before them.
    const QStringList desglose = nombres({"Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%",
                                          "RE 1%", "RE 4%", "Total"});
    // Equal bounds narrow the range to the single value "No".
    const auto no_facturado = [] { return std::vector<RangoInforme>{rango(0, "Facturado", "No", "No", 2)}; };
    doc(8501, Tipo::FacturasVenta, "Libro de Facturas Emitidas",
        nombres({"Numero", "Fecha", "Cliente", "Base Imponible", "Importe IVA", "Importe RE", "Total"}), {});
    // The numbers follow the order of the type list: 8502 Presupuestos, 8503 ProForma, 8504
    // PedidosClientes, 8505 AlbaranesVenta. Moving a type or putting one in between would change
    // which report a number opens.
    long n = 8502;
    for (Tipo tipo : {Tipo::Presupuestos, Tipo::ProForma, Tipo::PedidosClientes, Tipo::AlbaranesVenta})
        doc(n++, tipo, "{tabla2} Pendientes", nombres({"Numero", "Fecha", "Cliente", "Facturado", "Total"}), no_facturado());
    doc(8506, Tipo::FacturasVenta, "Facturas Pendientes de Cobro",
        nombres({"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"}),
        {rango(3, "Pendiente Cobro", "1", "999999999", 9)});
    // Counted in the same way: 8507 AlbaranesVenta, 8508 FacturasVenta, 8509 NotasVenta. The title
    // keeps its mark until the window's document type is known.
    n = 8507;
    for (Tipo tipo : {Tipo::AlbaranesVenta, Tipo::FacturasVenta, Tipo::NotasVenta})
        doc(n++, tipo, "Beneficio obtenido en {tabla2:1}", nombres({"Numero", "Fecha", "Cliente", "Suma Neto", "Coste", "Beneficio"}),
            {});
    doc(8510, Tipo::FacturasVenta, "Facturas Emitidas con desglose de IVA y RE", nombres({"Numero", "Fecha", "Cliente"}) + desglose, {});
    doc(8601, Tipo::FacturasCompra, "Libro de Facturas Recibidas",
        nombres({"Numero", "Fecha", "Proveedor", "Base Imponible", "Importe IVA", "Total"}), {});
    doc(8602, Tipo::PedidosProveedores, "{tabla2} Pendientes", nombres({"Numero", "Fecha", "Proveedor", "Facturado", "Total"}),
        no_facturado());
    doc(8603, Tipo::AlbaranesCompra, "{tabla2} Pendientes", nombres({"Numero", "Fecha", "Proveedor", "Facturado", "Total"}),
        no_facturado());
    doc(8604, Tipo::FacturasCompra, "Facturas de Compra Pendientes de Pago",
        nombres({"Numero", "Fecha", "Proveedor", "Total", "Total Pagado", "Pendiente Pago"}),
        {rango(3, "Pendiente Pago", "1", "999999999", 9)});
    doc(8605, Tipo::FacturasCompra, "Facturas Recibidas con desglose de IVA y RE", nombres({"Numero", "Fecha", "Proveedor"}) + desglose, {});

    informe(8701, "Cajas", "", "Situación de Cajas", nombres({"Codigo", "Nombre", "Saldo Actual"}), {}, "Codigo", true);
    // The month's ends are stored as marks, not dates: the table is built once per run and would
    // otherwise keep the month of its first use.
    const auto mes = [] { return std::vector<RangoInforme>{rango(0, "Vencimiento", "{primero}", "{ultimo}", 10)}; };
    const auto pendiente = [] { return std::vector<RangoInforme>{rango(0, "Estado", "Pendiente", "Pendiente", 15)}; };
    // The receipts and payments lists differ only in the number column and in the party, customer
    // or supplier; each serves a monthly and a pending report.
    const QStringList recibos = nombres({"Numero Recibo", "Importe", "Cliente", "Factura", "Vencimiento", "Estado"});
    const QStringList pagos = nombres({"Numero Pago", "Importe", "Proveedor", "Factura", "Vencimiento", "Estado"});
    // A treasury table's report, titled by the table's name and what it lists.
    const auto de_tesoreria = [&](long n, schema::Tesoreria tabla, const char *que, QStringList campos,
                                  std::vector<RangoInforme> rangos) {
        // The table's name serves both as the source and as the start of the title, as in the name
        // followed by "Mensual".
        const QString &nombre = schema::nombre_tesoreria(tabla);
        // The temporary bytes behind constData live until the end of this statement, and informe
        // has copied them into a QString by then.
        informe(n, nombre, "", (nombre + u' ' + QString::fromUtf8(que)).toUtf8().constData(), std::move(campos),
                std::move(rangos), "Vencimiento", true);
    };
    de_tesoreria(8702, schema::Tesoreria::Recibos, "Mensual", recibos, mes());
    de_tesoreria(8703, schema::Tesoreria::Recibos, "Pendientes", recibos, pendiente());
    de_tesoreria(8704, schema::Tesoreria::PagosProveedores, "Mensual", pagos, mes());
    de_tesoreria(8705, schema::Tesoreria::PagosProveedores, "Pendientes", pagos, pendiente());

    // Ticket reports always filter today's date on row 0, so segundo must name another row; the
    // calls below use row 1. On row 0 aplica_informe would overwrite the date range.
    const auto ticket = [&](long n, const char *titulo, QStringList campos, RangoInforme segundo) {
        doc(n, Tipo::Tickets, titulo, std::move(campos), {rango(0, "Fecha", "{hoy}", "{hoy}", 10), segundo});
    };
    const QStringList forma = nombres({"Numero", "Fecha", "Hora", "Cliente", "Forma de Pago", "Total", "Pendiente Cobro"});
    // Cash and card tickets share the columns in forma and differ only in the payment text, given
    // as both bounds.
    ticket(8801, "Tickets en Efectivo", forma, rango(1, "Forma de Pago", "Efectivo", "Efectivo", 10));
    ticket(8802, "Tickets por Empleado", nombres({"Numero", "Fecha", "Hora", "Cliente", "Empleado", "Total"}),
           rango(1, "Empleado", "0", "999999", 6));
    ticket(8803, "Tickets por Caja", nombres({"Numero", "Fecha", "Hora", "Cliente", "Caja", "Total"}),
           rango(1, "Caja", "0", "99", 2));
    ticket(8804, "Tickets de Tarjeta", forma, rango(1, "Forma de Pago", "Tarjeta", "Tarjeta", 10));
    doc(8805, Tipo::FacturasVenta, "Histórico de Cierres de Caja", nombres({"Numero", "Fecha", "Cliente", "Total", "Tickets Incluidos"}),
        {rango(0, "Cierre Caja", "-1", "-1", 2)});

    // The rankings have an empty order, which makes aplica_informe disable the order list. Their
    // lower bound of 1 goes on the calculated row, over the quantity or amount they rank.
    informe(8901, "Articulos", "", "Artículos más Vendidos",
            nombres({"Referencia", "Descripcion", "Stock", "Stock Vendido", "Importe Total Ventas"}),
            {rango(3, "Stock Vendido", "1", "999999999", 9)}, "", true);
    for (const char *tabla : {"Clientes", "Proveedores"})
        informe(QByteArray(tabla) == "Clientes" ? 8902 : 8903, tabla, "",
                QByteArray(tabla) == "Clientes" ? "Clientes que más compran" : "Proveedores a los que más se compra",
                nombres({"Codigo", "Razon Social", "Nº Total Facturas", "Importe Total Facturas"}),
                {rango(3, "Importe Total Facturas", "1", "999999999", 9)}, "", true);
    informe(8904, "Articulos", "", "Artículos más Comprados",
            nombres({"Referencia", "Descripcion", "Stock", "Stock Comprado", "Importe Total Compras"}),
            {rango(3, "Stock Comprado", "1", "999999999", 9)}, "", true);
    return t;
}

} // namespace

// The table is built on the first call and never changes afterwards, so the reference and the
// pointers that informe returns into it stay good for the rest of the run.
const std::vector<Informe> &informes_definidos()
{
    static const std::vector<Informe> t = construye();
    return t;
}

// A plain walk through the table, returning a pointer into it that the caller must not delete. The
// result must be tested, as a number without a report gives nullptr.
const Informe *informe(long numero)
{
    for (const Informe &i : informes_definidos())
        if (i.numero == numero)
            return &i;
    return nullptr;
}

// Each mark is replaced wherever it appears, and text without marks comes back as it was. The day
// comes from the caller, so one preset uses a single date throughout.
QString texto_informe(const QString &texto, const QDate &hoy, const QString &tabla2)
{
    QString r = texto;
    // The month and year part shared by the first and the last day of the month.
    const QString mes = formatea_entero(hoy.month()) + QLatin1Char('-') + formatea_entero(hoy.year());
    r.replace(QStringLiteral("{hoy}"), formatea(QVariant(hoy)));
    // Date arithmetic crosses month and year ends: on 1 March this is the last day of February.
    r.replace(QStringLiteral("{ayer}"), formatea(QVariant(hoy.addDays(-1))));
    r.replace(QStringLiteral("{primero}"), QStringLiteral("01-") + mes);
    // The last day comes from the month and the year together, so February follows leap years.
    r.replace(QStringLiteral("{ultimo}"), formatea_entero(dias_mes(hoy.month(), hoy.year())) + QLatin1Char('-') + mes);
    // Widened to 64 bits before adding one, so that even the largest int code does not overflow.
    r.replace(QStringLiteral("{tarjeta+1}"), formatea_entero(qint64(G.ClienteTarjeta) + 1));
    // The text before the first space: "Facturas de Venta" would give "Facturas". A name without
    // spaces is taken whole.
    r.replace(QStringLiteral("{tabla2:1}"), tabla2.section(QLatin1Char(' '), 0, 0));
    r.replace(QStringLiteral("{tabla2}"), tabla2);
    return r;
}

// The window must already have its tabla2, its field list and its combos filled: the marks are
// worked out from w.tabla2, and fields are matched against the entries present.
void aplica_informe(frmListados &w, long numero)
{
    const Informe *i = informe(numero);
    if (!i)
        return;
    // Taken once, so the title and all the bounds agree even if midnight passes meanwhile.
    const QDate hoy = QDate::currentDate();
    w.setWindowTitle(texto_informe(i->titulo, hoy, w.tabla2));
    // Selection goes by the exact text of the entry. A field of the report that the list lacks is
    // passed over, and entries already selected stay so.
    for (int k = 0; k < w.listaCampos->count(); ++k)
        if (i->campos.contains(w.listaCampos->item(k)->text()))
            w.listaCampos->item(k)->setSelected(true);
    // fila indexes the window's row controls directly, so it must be from 0 to 3.
    for (const RangoInforme &r : i->rangos) {
        w.chkSeleccion[r.fila]->setChecked(true);
        w.comSeleccion[r.fila]->setCurrentText(r.campo);
        // The length goes before the text because a line edit cuts what it is given to its current
        // limit: "999999999" set under a limit of 6 would become "999999".
        w.txtDesde[r.fila]->setMaxLength(r.largo);
        w.txtDesde[r.fila]->setText(texto_informe(r.desde, hoy, w.tabla2));
        w.txtHasta[r.fila]->setMaxLength(r.largo);
        w.txtHasta[r.fila]->setText(texto_informe(r.hasta, hoy, w.tabla2));
    }
    // An empty order marks a ranking: the list and its label are disabled so that no other order
    // can be chosen.
    if (i->orden.isEmpty()) {
        w.etiCampo[2]->setEnabled(false);
        w.comOrden->setEnabled(false);
    } else {
        w.comOrden->setCurrentText(i->orden);
    }
    // The box is only ever ticked here; a report without sums leaves it as the window had it.
    if (i->sumas)
        w.chkSumas->setChecked(true);
}

} // namespace informes
