// Delivery notes invoiced through the one writer.
#include "documents/doc_facturacion.h"

#include "calculations/figuras.h"
#include "calculations/totales.h"
#include "calculations/totales_lote.h"
#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <map>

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

namespace {

// The notes a query lists (number, date, and the supplier's reference or the machine), each
// with its totals.
std::vector<AlbaranPendiente> lee_listados(const TipoDocumento &albaran, db::Cursor &c)
{
    const bool compra = albaran.campo_tercero != QLatin1String("Cliente");
    std::vector<AlbaranPendiente> r;
    std::vector<qint32> numeros;
    while (c.next()) {
        AlbaranPendiente a;
        a.numero = qint32(c.integer(0));
        a.fecha = QDate::fromString(c.text(1).left(10), Qt::ISODate);
        (compra ? a.su_albaran : a.maquina) = c.text(2);
        numeros.push_back(a.numero);
        r.push_back(std::move(a));
    }
    const std::vector<TotalesDocumento> t = totales_documentos(albaran.nombre, numeros);
    for (size_t i = 0; i < r.size() && i < t.size(); ++i)
        r[i].totales = t[i];
    return r;
}

QString columnas_listado(const TipoDocumento &albaran)
{
    const bool compra = albaran.campo_tercero != QLatin1String("Cliente");
    return QStringLiteral("\"Numero\", \"Fecha\", ") + db::quoted(compra ? QStringLiteral("Su Albaran") : QStringLiteral("Maquina"));
}

bool mismas_cifras(const TotalesDocumento &a, const TotalesDocumento &b)
{
    return a.moneda == b.moneda && a.total == b.total && a.base_imponible == b.base_imponible && a.suma_neto == b.suma_neto &&
           a.importe_iva == b.importe_iva && a.importe_re == b.importe_re && a.gastos == b.gastos && a.portes == b.portes &&
           a.porcentaje_dto_pp == b.porcentaje_dto_pp;
}

std::vector<const AlbaranPendiente *> punteros(const std::vector<AlbaranPendiente> &v)
{
    std::vector<const AlbaranPendiente *> r;
    r.reserve(v.size());
    for (const AlbaranPendiente &a : v)
        r.push_back(&a);
    return r;
}

} // namespace

QString texto_fecha(const AlbaranPendiente &a)
{
    return formatea(QVariant(a.fecha));
}

QString texto_importe(const AlbaranPendiente &a)
{
    const TotalesDocumento &t = a.totales;
    // The converted total with the decimals of the currency it is now in: a note in pesetas does
    // not lose its cents in euros.
    return formatea(QVariant(importe_principal(t.total, t.moneda, int(G.MonedaPrincipal))), int(G.MonedaPrincipal) == 1 ? 1 : 2);
}

std::vector<AlbaranPendiente> albaranes_pendientes(db::Database &bd, const TipoDocumento &factura, qint32 tercero,
                                                   const QDate &desde, const QDate &hasta)
{
    const TipoDocumento albaran = tipo_documento(factura.tipo_incluido);
    QVariantList valores{tercero};
    const QString w = filtro(desde, hasta, valores);
    db::Cursor c(bd, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 ORDER BY \"Numero\"")
                         .arg(columnas_listado(albaran), db::quoted(albaran.tabla_cabecera()),
                              db::quoted(albaran.campo_tercero), w),
                 valores);
    return lee_listados(albaran, c);
}

std::vector<AlbaranPendiente> lee_albaranes_elegidos(db::Database &bd, const TipoDocumento &factura,
                                                     const std::vector<qint32> &numeros)
{
    const TipoDocumento albaran = tipo_documento(factura.tipo_incluido);
    db::Cursor c(bd, QStringLiteral("SELECT %1 FROM %2 h JOIN json_each(?) j ON j.value = h.\"Numero\" ORDER BY j.key")
                         .arg(columnas_listado(albaran), db::quoted(albaran.tabla_cabecera())),
                 {lista_json(numeros)});
    return lee_listados(albaran, c);
}

QString aviso_albaranes_cambiados(const std::vector<AlbaranPendiente> &mostrados, const std::vector<AlbaranPendiente> &ahora)
{
    std::map<qint32, const TotalesDocumento *> antes;
    for (const AlbaranPendiente &a : mostrados)
        antes.emplace(a.numero, &a.totales);
    QStringList cambiados;
    for (const AlbaranPendiente &a : ahora)
        if (const auto i = antes.find(a.numero); i != antes.end() && !mismas_cifras(*i->second, a.totales))
            cambiados << QString::number(a.numero);
    if (cambiados.isEmpty())
        return {};
    const int k = int(G.MonedaPrincipal);
    const SumaAlbaranes s = suma_albaranes(punteros(ahora));
    return (cambiados.size() == 1 ? QStringLiteral("El albarán nº %1 ha cambiado en otro puesto desde que se mostró.")
                                  : QStringLiteral("Los albaranes nº %1 han cambiado en otro puesto desde que se mostraron."))
               .arg(cambiados.join(QStringLiteral(", "))) +
           QStringLiteral(" El documento se ha guardado con los importes actuales: Gastos %1, Portes %2, Total %3.")
               .arg(formatea(QVariant(double(s.gastos)), k), formatea(QVariant(double(s.portes)), k),
                    formatea(QVariant(double(s.total)), k));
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

Rechazo guarda_factura_albaranes(db::Database &bd, const TipoDocumento &factura, const FacturaAlbaranes &f,
                                 FacturaEscrita *escrita)
{
    if (f.albaranes.empty())
        return {true, f.sin_albaranes};
    Rechazo r;
    FacturaEscrita e;
    db::inTransaction(bd, [&] {
        // The notes as they stand when the invoice is written, not as they were shown.
        const std::vector<AlbaranPendiente> ahora = lee_albaranes_elegidos(bd, factura, f.albaranes);
        const SumaAlbaranes s = suma_albaranes(punteros(ahora));
        Documento d(factura);
        d.nuevo_documento(f.numero);
        d.pon_numero(f.numero, f.automatico);
        for (auto i = f.cabecera.begin(); i != f.cabecera.end(); ++i)
            d.pon_valor(i.key(), i.value());
        d.pon_valor(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
        d.pon_valor(QStringLiteral("Descuento PP"), 0.0f);
        d.pon_valor(QStringLiteral("Gastos"), s.gastos);
        d.pon_valor(QStringLiteral("Portes"), s.portes);
        std::vector<LineaDocumento> lineas;
        lineas.reserve(f.albaranes.size());
        qint32 k = 0;
        for (qint32 n : f.albaranes) {
            LineaDocumento l;
            l.articulo = QStringLiteral("ALBARA") + QString::number(n);
            l.numero_linea = ++k;
            lineas.push_back(std::move(l));
        }
        d.pon_lineas(std::move(lineas));
        d.pon_forma_guardado(FormaGuardado::facturacion(f.palabra_cobro));
        r = d.guarda(bd);
        e.numero = d.numero();
        if (r)
            return;
        if (!f.marca.isEmpty())
            bd.execute(QStringLiteral("UPDATE %1 SET \"Documento\" = ? WHERE \"Numero\" IN (SELECT value FROM json_each(?))")
                           .arg(db::quoted(tipo_documento(factura.tipo_incluido).tabla_cabecera())),
                       {f.marca + QStringLiteral("%1").arg(e.numero, 7, 10, QLatin1Char('0')), lista_json(f.albaranes)});
        QStringList avisos{d.aviso_numero()};
        if (!f.mostrados.empty())
            avisos << aviso_albaranes_cambiados(f.mostrados, ahora);
        avisos.removeAll(QString());
        e.aviso = avisos.join(QLatin1Char('\n'));
    });
    if (escrita)
        *escrita = e;
    return r;
}

} // namespace documentos
