// A customer's delivery notes invoiced, and the general invoicing run.
#include "sales/facturacion_albaranes.h"

#include "documents/doc_terceros.h"
#include "platform/db/records.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/globales.h"

#include <map>

namespace ventas {

using namespace documentos;
using namespace servicios;

std::optional<PropuestaFactura> propuesta_cliente(db::Database &bd, const QString &tipo, qint32 cliente,
                                                  const QDate &fecha, const QDate &desde, const QDate &hasta)
{
    const TipoDocumento t = tipo_documento(tipo);
    const std::optional<Tercero> c = lee_tercero(bd, t, cliente, true);
    if (!c)
        return std::nullopt;
    PropuestaFactura p;
    p.tipo = tipo;
    p.aviso = c->aviso;
    QVariantMap &h = p.cabecera;
    h.insert(QStringLiteral("Fecha"), fecha);
    h.insert(QStringLiteral("Cliente"), cliente);
    h.insert(QStringLiteral("Persona Contacto"), c->persona_contacto);
    h.insert(QStringLiteral("Razon Social"), c->razon_social);
    h.insert(QStringLiteral("Domicilio"), c->envio.domicilio);
    h.insert(QStringLiteral("Codigo Postal"), c->envio.codigo_postal.toInt());
    h.insert(QStringLiteral("Poblacion"), c->envio.poblacion);
    h.insert(QStringLiteral("Provincia"), c->envio.provincia);
    h.insert(QStringLiteral("Pais"), c->envio.pais);
    h.insert(QStringLiteral("Telefono"), c->telefono1);
    h.insert(QStringLiteral("Tipo Portes"), c->portes == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("D"));
    h.insert(QStringLiteral("Forma de Pago"), c->forma_pago.toInt());
    h.insert(QStringLiteral("Aplicar Comision"), QStringLiteral("Total"));
    h.insert(QStringLiteral("Comision"), 0.0f);
    if (!c->representante.isEmpty()) {
        h.insert(QStringLiteral("Representante"), c->representante.toInt());
        const db::FieldValues r = db::readRecord(bd, QStringLiteral("Representantes"),
                                                 {{QStringLiteral("Codigo"), c->representante.toInt()}});
        if (!r.isEmpty()) {
            h.insert(QStringLiteral("Comision"), r.value(QStringLiteral("Comision")).toFloat());
            h.insert(QStringLiteral("Aplicar Comision"), r.value(QStringLiteral("Aplicar Comision")).toString());
        }
    }
    p.pendientes = albaranes_pendientes(bd, t, cliente, desde, hasta);
    return p;
}

std::vector<const AlbaranPendiente *> albaranes_elegidos(const PropuestaFactura &p)
{
    std::map<qint32, const AlbaranPendiente *> por_numero;
    for (const AlbaranPendiente &a : p.pendientes)
        por_numero.emplace(a.numero, &a);
    std::vector<const AlbaranPendiente *> r;
    r.reserve(p.elegidos.size());
    for (qint32 n : p.elegidos)
        if (auto i = por_numero.find(n); i != por_numero.end())
            r.push_back(i->second);
    return r;
}

void elige_todos(PropuestaFactura &p)
{
    p.elegidos.clear();
    p.elegidos.reserve(p.pendientes.size());
    for (const AlbaranPendiente &a : p.pendientes)
        p.elegidos.push_back(a.numero);
}

TotalesFactura totales_factura(db::Database &bd, const PropuestaFactura &p)
{
    TotalesFactura t;
    const std::vector<const AlbaranPendiente *> elegidos = albaranes_elegidos(p);
    t.suma = documentos::suma_albaranes(elegidos);
    const QVariantMap &h = p.cabecera;
    const float base = h.value(QStringLiteral("Aplicar Comision")).toString() == QLatin1String("Total") ? t.suma.total
                                                                                                     : t.suma.base_imponible;
    t.comision = elegidos.empty() ? 0.0f
                                  : redondea_tipo(h.value(QStringLiteral("Comision")).toFloat() * base / 100.0f,
                                                  int(G.MonedaPrincipal));
    const QVariant fecha = h.value(QStringLiteral("Fecha"));
    t.cobros = calcula_cobros(bd, tipo_documento(p.tipo), h.value(QStringLiteral("Forma de Pago")).toInt(),
                              fecha.typeId() == QMetaType::QDateTime ? fecha.toDateTime().date() : fecha.toDate(),
                              h.value(QStringLiteral("Cliente")).toInt(), t.suma.total);
    return t;
}

Rechazo factura_albaranes(db::Database &bd, PropuestaFactura &p, bool automatico)
{
    // The notes' expenses and carriage go into the header, the lines carrying the rest.
    const SumaAlbaranes s = documentos::suma_albaranes(albaranes_elegidos(p));
    QVariantMap cabecera = p.cabecera;
    cabecera.insert(QStringLiteral("Gastos"), s.gastos);
    cabecera.insert(QStringLiteral("Portes"), s.portes);
    return guarda_factura_albaranes(bd, tipo_documento(p.tipo), p.numero, cabecera, p.elegidos,
                                    QStringLiteral("No hay ningún albarán seleccionado para facturar."), automatico,
                                    &p.numero);
}

ResumenFacturacion facturacion_general(db::Database &bd, const QDate &desde, const QDate &hasta, qint32 serie,
                                       const QDate &fecha,
                                       const std::function<Decision(PropuestaFactura &, const TotalesFactura &)> &decide)
{
    ResumenFacturacion r;
    const TipoDocumento t = tipo_documento(schema::nombre_tipo(schema::Tipo::FacturasVenta));
    // Each step reads afresh the next customer above the last one proposed.
    qint32 cliente = 0;
    while (const std::optional<qint32> siguiente = tercero_con_albaranes(bd, t, cliente, desde, hasta)) {
        cliente = *siguiente;
        // Each customer's invoice starts afresh: nothing of a skipped one is carried over.
        std::optional<PropuestaFactura> p = propuesta_cliente(bd, t.nombre, cliente, fecha, desde, hasta);
        if (!p || p->pendientes.empty()) {
            ++r.saltados;
            continue;
        }
        elige_todos(*p);
        // The header shows the machine of the last note read.
        p->cabecera.insert(QStringLiteral("Maquina"), p->pendientes.back().maquina);
        p->numero = qint32(qint64(serie) * 100000 + siguiente_contador(bd, t.tabla_cabecera(), serie));
        const Decision d = decide(*p, totales_factura(bd, *p));
        if (d == Decision::Abandonar) {
            r.abandonado = true;
            break;
        }
        if (d == Decision::Saltar) {
            ++r.saltados;
            continue;
        }
        try {
            if (const Rechazo x = factura_albaranes(bd, *p, true)) {
                r.rechazo = x.mensaje;
                break;
            }
        } catch (const db::Error &e) {
            r.rechazo = e.text();
            break;
        }
        r.facturas.push_back(p->numero);
    }
    return r;
}

} // namespace ventas
