// A supplier's delivery notes registered as one purchase invoice.
#include "purchases/registro.h"

#include "documents/figuras.h"
#include "documents/totales.h"
#include "platform/db/cursor.h"
#include "purchases/compras.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

using namespace servicios;

namespace compras {

using namespace documentos;

std::vector<AlbaranPendiente> albaranes_pendientes(db::Database &bd, qint32 proveedor)
{
    std::vector<AlbaranPendiente> r;
    db::Cursor c(bd, QStringLiteral("SELECT \"Numero\", \"Fecha\", \"Su Albaran\" FROM \"Cabecera Albaranes de Compra\" "
                                    "WHERE \"Proveedor\" = ? AND NOT COALESCE(\"Facturado\", 0) ORDER BY \"Numero\""),
                 {proveedor});
    std::vector<qint32> numeros;
    while (c.next()) {
        AlbaranPendiente a;
        a.numero = qint32(c.integer(0));
        a.fecha = formatea(QVariant(QDate::fromString(c.text(1).left(10), Qt::ISODate)));
        a.su_albaran = c.text(2);
        numeros.push_back(a.numero);
        r.push_back(std::move(a));
    }
    const std::vector<TotalesDocumento> t = totales_documentos(Albaranes, numeros);
    for (size_t i = 0; i < r.size() && i < t.size(); ++i) {
        r[i].totales = t[i];
        const double total = importe_principal(t[i].total, t[i].moneda, int(G.MonedaPrincipal));
        r[i].importe = formatea(QVariant(total), t[i].moneda == 1 ? 1 : 2);
    }
    return r;
}

SumaAlbaranes suma_albaranes(const std::vector<const AlbaranPendiente *> &albaranes)
{
    SumaAlbaranes s;
    const int k = int(G.MonedaPrincipal);
    auto suma = [k](float &a, float v, int moneda) { a = float(servicios::redondea_a_doble(float(double(a) + importe_principal(v, moneda, k)), servicios::decimales_tipo(k))); };
    for (const AlbaranPendiente *a : albaranes) {
        const TotalesDocumento &t = a->totales;
        suma(s.suma_neto, t.suma_neto, t.moneda);
        suma(s.base_imponible, t.base_imponible, t.moneda);
        suma(s.iva, t.importe_iva, t.moneda);
        suma(s.re, t.importe_re, t.moneda);
        suma(s.gastos, t.gastos, t.moneda);
        suma(s.portes, t.portes, t.moneda);
        suma(s.total, t.total, t.moneda);
    }
    return s;
}

Rechazo registra_albaranes(db::Database &bd, const Registro &r)
{
    if (r.albaranes.empty())
        return {true, QStringLiteral("No hay ningún albarán de compra seleccionado para registrar.")};
    Documento d(tipo_documento(Facturas));
    d.nuevo_documento(r.numero);
    d.pon_valor(QStringLiteral("Fecha"), r.fecha);
    d.pon_valor(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
    d.pon_valor(QStringLiteral("Proveedor"), r.proveedor);
    d.pon_valor(QStringLiteral("Su Factura"), r.su_factura);
    d.pon_valor(QStringLiteral("Observaciones"), r.observaciones);
    d.pon_valor(QStringLiteral("Forma de Pago"), r.forma_pago);
    d.pon_valor(QStringLiteral("Transportista"), r.transportista);
    d.pon_valor(QStringLiteral("Tipo Portes"), r.tipo_portes);
    d.pon_valor(QStringLiteral("Descuento PP"), 0.0f);
    d.pon_valor(QStringLiteral("Gastos"), r.gastos);
    d.pon_valor(QStringLiteral("Portes"), r.portes);
    std::vector<LineaDocumento> lineas;
    lineas.reserve(r.albaranes.size());
    qint32 k = 0;
    for (qint32 n : r.albaranes) {
        LineaDocumento l;
        l.articulo = QStringLiteral("ALBARA") + QString::number(n);
        l.numero_linea = ++k;
        lineas.push_back(std::move(l));
    }
    d.pon_lineas(std::move(lineas));
    FormaGuardado f;
    f.sin_releer = true;
    d.pon_forma_guardado(f);
    return d.guarda(bd);
}

} // namespace compras
