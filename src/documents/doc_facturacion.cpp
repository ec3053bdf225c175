// Delivery notes invoiced through the one writer.
#include "documents/doc_facturacion.h"

#include "calculations/figuras.h"
#include "calculations/totales.h"
#include "platform/db/cursor.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

namespace documentos {

using namespace servicios;
using namespace calculos;

namespace {

// The notes' filter: not invoiced, and the date range when given.
QString filtro(const QDate &desde, const QDate &hasta, QVariantList &valores)
{
    QString w = QStringLiteral("NOT COALESCE(\"Facturado\", 0)");
    if (desde.isValid()) {
        w += QStringLiteral(" AND date(\"Fecha\") >= ?");
        valores << desde.toString(Qt::ISODate);
    }
    if (hasta.isValid()) {
        w += QStringLiteral(" AND date(\"Fecha\") <= ?");
        valores << hasta.toString(Qt::ISODate);
    }
    return w;
}

} // namespace

std::vector<AlbaranPendiente> albaranes_pendientes(db::Database &bd, const TipoDocumento &factura, qint32 tercero,
                                                   const QDate &desde, const QDate &hasta)
{
    const TipoDocumento albaran = tipo_documento(factura.tipo_incluido);
    const bool compra = albaran.campo_tercero != QLatin1String("Cliente");
    QVariantList valores{tercero};
    const QString w = filtro(desde, hasta, valores);
    db::Cursor c(bd, QStringLiteral("SELECT \"Numero\", \"Fecha\", %1 FROM %2 WHERE %3 = ? AND %4 ORDER BY \"Numero\"")
                         .arg(db::quoted(compra ? QStringLiteral("Su Albaran") : QStringLiteral("Maquina")),
                              db::quoted(albaran.tabla_cabecera()), db::quoted(albaran.campo_tercero), w),
                 valores);
    std::vector<AlbaranPendiente> r;
    std::vector<qint32> numeros;
    while (c.next()) {
        AlbaranPendiente a;
        a.numero = qint32(c.integer(0));
        a.fecha = formatea(QVariant(QDate::fromString(c.text(1).left(10), Qt::ISODate)));
        (compra ? a.su_albaran : a.maquina) = c.text(2);
        numeros.push_back(a.numero);
        r.push_back(std::move(a));
    }
    const std::vector<TotalesDocumento> t = totales_documentos(albaran.nombre, numeros);
    for (size_t i = 0; i < r.size() && i < t.size(); ++i) {
        r[i].totales = t[i];
        const double total = importe_principal(t[i].total, t[i].moneda, int(G.MonedaPrincipal));
        // The converted total with the decimals of the currency it is now in: a note in pesetas
        // does not lose its cents in euros.
        r[i].importe = formatea(QVariant(total), int(G.MonedaPrincipal) == 1 ? 1 : 2);
    }
    return r;
}

std::optional<qint32> tercero_con_albaranes(db::Database &bd, const TipoDocumento &factura, qint32 mayor_que,
                                            const QDate &desde, const QDate &hasta)
{
    const TipoDocumento albaran = tipo_documento(factura.tipo_incluido);
    QVariantList valores{mayor_que};
    const QString w = filtro(desde, hasta, valores);
    const QVariant v = bd.scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 > ? AND %3")
                                     .arg(db::quoted(albaran.campo_tercero), db::quoted(albaran.tabla_cabecera()), w),
                                 valores);
    if (v.isNull())
        return std::nullopt;
    return qint32(v.toLongLong());
}

SumaAlbaranes suma_albaranes(const std::vector<const AlbaranPendiente *> &albaranes)
{
    SumaAlbaranes s;
    const int k = int(G.MonedaPrincipal);
    auto suma = [k](float &a, float v, int moneda) {
        a = float(redondea_a_doble(float(double(a) + importe_principal(v, moneda, k)), decimales_tipo(k)));
    };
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

Rechazo guarda_factura_albaranes(db::Database &bd, const TipoDocumento &factura, qint32 numero,
                                 const QVariantMap &cabecera, const std::vector<qint32> &albaranes,
                                 const QString &sin_albaranes, bool automatico, qint32 *guardado)
{
    if (albaranes.empty())
        return {true, sin_albaranes};
    Documento d(factura);
    d.nuevo_documento(numero);
    d.pon_numero(numero, automatico);
    for (auto i = cabecera.begin(); i != cabecera.end(); ++i)
        d.pon_valor(i.key(), i.value());
    d.pon_valor(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
    d.pon_valor(QStringLiteral("Descuento PP"), 0.0f);
    std::vector<LineaDocumento> lineas;
    lineas.reserve(albaranes.size());
    qint32 k = 0;
    for (qint32 n : albaranes) {
        LineaDocumento l;
        l.articulo = QStringLiteral("ALBARA") + QString::number(n);
        l.numero_linea = ++k;
        lineas.push_back(std::move(l));
    }
    d.pon_lineas(std::move(lineas));
    FormaGuardado f;
    f.sin_releer = true;
    d.pon_forma_guardado(f);
    const Rechazo r = d.guarda(bd);
    if (guardado)
        *guardado = d.numero();
    return r;
}

} // namespace documentos
