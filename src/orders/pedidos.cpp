// Receiving and serving orders: the two classes as data, the pending quantities, and the run
// that saves the new document through the document model and marks the order.
#include "orders/pedidos.h"

#include "documents/doc_albaranes.h"
#include "documents/doc_terceros.h"
#include "platform/db/cursor.h"
#include "platform/db/records.h"
#include "platform/db/transaction.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/numeracion.h"
#include "services/globales.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <memory>

using namespace servicios;

namespace pedidos {

using schema::Tipo;
using schema::TipoDocumento;
using schema::tipo_documento;

namespace {

// One target of a run: the type, and the text the list "Recibir en:" or "Servir en:" shows.
struct Destino {
    const TipoDocumento *tipo;
    QString texto;
};

// One class of run: its order type, the field that links a target to the order, the payments'
// word, and the header fields copied from the order.
struct Entrada {
    Tipo pedido;
    QString enlace;
    QString palabra_cobro;
    QStringList copiados;
};

const Entrada &entrada(Clase clase)
{
    static const Entrada recepcion{
        Tipo::PedidosProveedores,
        QStringLiteral("Pedido Recibido"),
        QStringLiteral("F.Compra"),
        {"Proveedor", "Observaciones", "Forma de Pago", "Transportista", "Tipo Portes", "Moneda"}};
    static const Entrada servicio{
        Tipo::PedidosClientes,
        QStringLiteral("Pedido Servido"),
        QString(),
        {"Maquina", "Cliente", "Kilometros", "Combustible", "Garantia", "Fecha Entrada", "Precio Hora", "Observaciones",
         "Representante", "Comision", "Aplicar Comision", "Forma de Pago", "Fecha Caducidad", "Realizado por",
         "Razon Social", "Domicilio", "Codigo Postal", "Poblacion", "Provincia", "Pais", "Telefono", "Notas",
         "Transportista", "Tipo Portes", "Moneda"}};
    return clase == Clase::Recepcion ? recepcion : servicio;
}

// A run makes what the order type converts into outside the second series, each offered by its
// singular ("Albaran de Compra").
const std::vector<Destino> &destinos_de(Clase clase)
{
    static const auto lista = [](Clase c) {
        std::vector<Destino> r;
        for (Tipo d : tipo_documento(entrada(c).pedido).destinos)
            if (const TipoDocumento &t = tipo_documento(d); !t.serie_b)
                r.push_back({&t, t.singular});
        return r;
    };
    static const std::vector<Destino> recepcion = lista(Clase::Recepcion), servicio = lista(Clase::Servicio);
    return clase == Clase::Recepcion ? recepcion : servicio;
}

const Destino *destino_de(Clase clase, const QString &texto)
{
    for (const Destino &d : destinos_de(clase))
        if (d.texto == texto)
            return &d;
    return nullptr;
}

// The quantity an article sums to on one target's documents linked to the order, rounded as
// the window shows a quantity.
float servida_en(db::Cursor &suma, const QString &articulo, qint32 pedido)
{
    suma.reset({pedido, articulo});
    const double v = suma.next() ? suma.real(0) : 0;
    return float(redondea_a_doble(float(v), G.DecimalesCantidades));
}

// What the order's documents hold now beyond what the window saw, as "5,00 de A1, 2,00 de K1";
// empty when nothing was received or served meanwhile.
QString hecho_desde(const PedidoCargado &ahora, const Servido &visto)
{
    QStringList r;
    for (const auto &[articulo, q] : servido(ahora)) {
        const auto v = visto.find(articulo);
        const float antes = v == visto.end() ? 0.0f : v->second;
        if (q > antes + 1e-4f)
            r << formatea(q - antes, int(FormatoCantidades)) + QStringLiteral(" de ") +
                     (articulo.isEmpty() ? QStringLiteral("(sin artículo)") : articulo);
    }
    return r.join(QStringLiteral(", "));
}

// Raised for a refusal of the writer inside the run's transaction.
struct Negativa {
    QString texto;
};

// A run that wrote nothing, with what to tell the user.
Resultado fallido(Resultado r, const QString &mensaje)
{
    r.ok = r.cerrado = false;
    r.numero = 0;
    r.mensaje = mensaje;
    return r;
}

} // namespace

const TipoDocumento &tipo_pedido(Clase clase)
{
    return tipo_documento(entrada(clase).pedido);
}

QStringList destinos(Clase clase)
{
    QStringList r;
    for (const Destino &d : destinos_de(clase))
        r << d.texto;
    return r;
}

QString tipo_destino(Clase clase, const QString &destino)
{
    const Destino *d = destino_de(clase, destino);
    return d ? d->tipo->nombre : QString();
}

QString cabecera_destino(Clase clase, const QString &destino)
{
    const Destino *d = destino_de(clase, destino);
    return d ? d->tipo->tabla_cabecera() : QString();
}

PedidoCargado carga_pedido(db::Database &bd, Clase clase, qint32 numero)
{
    const Entrada &e = entrada(clase);
    const TipoDocumento &pedido = tipo_documento(e.pedido);
    PedidoCargado r;
    const db::FieldValues cabecera = db::readRecord(bd, pedido.tabla_cabecera(), {{QStringLiteral("Numero"), numero}});
    if (cabecera.isEmpty())
        return r;
    r.existe = true;
    r.descuento_pp = cabecera.value(QStringLiteral("Descuento PP")).toFloat();
    r.gastos = cabecera.value(QStringLiteral("Gastos")).toDouble();
    r.portes = cabecera.value(QStringLiteral("Portes")).toDouble();
    r.moneda = cabecera.value(QStringLiteral("Moneda")).toInt();

    // One sum per target: the lines of its documents that received or served this order.
    std::vector<std::unique_ptr<db::Cursor>> sumas;
    for (const Destino &d : destinos_de(clase))
        sumas.push_back(std::make_unique<db::Cursor>(
            bd, QStringLiteral("SELECT SUM(l.\"Cantidad\") FROM %1 l JOIN %2 c ON c.\"Numero\" = l.\"Numero\" "
                               "WHERE c.%3 = ? AND COALESCE(l.\"Articulo\", '') = ?")
                    .arg(db::quoted(d.tipo->tabla_lineas()), db::quoted(d.tipo->tabla_cabecera()), db::quoted(e.enlace))));
    const bool con_maquina = pedido.lineas_con_maquina;
    db::Cursor q(bd, QStringLiteral("SELECT \"Articulo\", \"Descripcion\", \"Coste\", \"Cantidad\", \"Precio\", "
                                    "\"Descuento\", \"IVA\", \"RE\", %1 FROM %2 WHERE \"Numero\" = ? ORDER BY \"Linea\"")
                         .arg(con_maquina ? QStringLiteral("\"Maquina\"") : QStringLiteral("''"),
                              db::quoted(pedido.tabla_lineas())),
                 {numero});
    while (q.next()) {
        LineaPendiente l;
        l.linea.articulo = q.text(0);
        l.linea.descripcion = q.text(1);
        l.linea.coste = q.real(2);
        l.pedida = q.single(3);
        l.linea.precio = q.real(4);
        l.linea.descuento = q.single(5);
        l.linea.iva = q.single(6);
        l.linea.re = q.single(7);
        l.linea.maquina = q.text(8);
        r.lineas.push_back(std::move(l));
    }
    // What the documents hold of an article is the article's, not a line's: it fills the article's
    // lines in line order, each up to what it asks for, and the last of them takes the rest, so
    // that every line keeps its own pending quantity and the order is done when every line is.
    std::map<QString, float> sin_dar;
    std::map<QString, size_t> ultima;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const QString &articulo = r.lineas[i].linea.articulo;
        ultima[articulo] = i;
        if (sin_dar.count(articulo))
            continue;
        float &total = sin_dar[articulo];
        for (auto &s : sumas)
            total += servida_en(*s, articulo, numero);
    }
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        LineaPendiente &l = r.lineas[i];
        float &resto = sin_dar[l.linea.articulo];
        l.servida = ultima[l.linea.articulo] == i ? resto : std::clamp(resto, 0.0f, std::max(l.pedida, 0.0f));
        resto = redondea(resto - l.servida, G.DecimalesCantidades);
        l.pendiente = std::max(0.0f, l.pedida - l.servida);
        l.linea.cantidad = l.pendiente;
    }
    return r;
}

Servido servido(const PedidoCargado &p)
{
    Servido r;
    for (const LineaPendiente &l : p.lineas)
        r[l.linea.articulo] += l.servida;
    return r;
}

QStringList mas_de_lo_pendiente(const PedidoCargado &p, const std::vector<documentos::LineaDocumento> &lineas)
{
    // Per article: what the order's lines ask for less what its documents hold.
    std::map<QString, double> pedido, toma;
    for (const LineaPendiente &l : p.lineas)
        pedido[l.linea.articulo] += l.pedida;
    for (const auto &[articulo, q] : servido(p))
        pedido[articulo] -= q;
    for (const documentos::LineaDocumento &l : lineas)
        toma[l.articulo] += l.cantidad;
    QStringList r;
    for (const auto &[articulo, q] : toma)
        if (const auto i = pedido.find(articulo); i != pedido.end() && q > std::max(0.0, i->second) + 1e-4)
            r << articulo;
    return r;
}

qint32 parte_pedido(db::Database &bd, Clase clase, qint32 pedido)
{
    const TipoDocumento &tipo = tipo_pedido(clase);
    return qint32(bd.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE \"Numero\" = ?")
                                .arg(db::quoted(tipo.campo_tercero), db::quoted(tipo.tabla_cabecera())),
                            {pedido})
                      .toLongLong());
}

documentos::TerminosCliente terminos_pedido(db::Database &bd, Clase clase, qint32 pedido)
{
    const TipoDocumento &tipo = tipo_pedido(clase);
    if (const std::optional<documentos::Tercero> t = documentos::lee_tercero(bd, tipo, parte_pedido(bd, clase, pedido)))
        return t->terminos;
    return {};
}

documentos::LineaPreciada precia_linea(db::Database &bd, Clase clase, qint32 pedido, const QString &articulo,
                                       const QDate &fecha)
{
    const documentos::TerminosCliente terminos = terminos_pedido(bd, clase, pedido);
    if (clase == Clase::Recepcion)
        return documentos::precia_linea_compra(bd, articulo, terminos);
    return documentos::precia_linea(bd, articulo, terminos, fecha);
}

documentos::ComprobacionCantidad comprueba_cantidad(db::Database &bd, Clase clase, qint32 pedido,
                                                    const QString &articulo, float cantidad, const QDate &fecha)
{
    if (clase == Clase::Servicio)
        return documentos::comprueba_cantidad(bd, articulo, cantidad, terminos_pedido(bd, clase, pedido), fecha);
    documentos::ComprobacionCantidad r;
    r.cantidad = documentos::minimo_compra(bd, articulo, cantidad);
    r.existe = true;
    return r;
}

QString texto_nuevo_documento(const TipoDocumento &destino, qint32 numero)
{
    return QStringLiteral("Proceso terminado con éxito.\nSe ha generado") +
           (destino.femenino ? QStringLiteral(" la ") : QStringLiteral(" el ")) + destino.singular_texto + QStringLiteral(" con número ") +
           QString::number(numero) + QStringLiteral(".\n¿Desea comprobarlo ahora?");
}

Resultado ejecuta(db::Database &bd, Clase clase, const Peticion &p)
{
    const Entrada &e = entrada(clase);
    Resultado r;
    const Destino *destino = destino_de(clase, p.destino);
    if (!destino)
        return r;
    r.tipo = destino->tipo->nombre;
    const QDate fecha = p.fecha.isValid() ? p.fecha : QDate::currentDate();
    const documentos::AjustesGuardado ajustes = documentos::lee_ajustes_guardado();
    try {
        db::inTransaction(bd, [&] {
            const TipoDocumento &tipo_orden = tipo_pedido(clase);
            const db::FieldValues pedido =
                db::readRecord(bd, tipo_orden.tabla_cabecera(), {{QStringLiteral("Numero"), p.pedido}});
            if (pedido.isEmpty())
                return;
            r.encontrado = true;
            if (p.visto)
                if (const QString hecho = hecho_desde(carga_pedido(bd, clase, p.pedido), *p.visto); !hecho.isEmpty()) {
                    r.otro_puesto = true;
                    throw Negativa{QStringLiteral("El pedido ") + QString::number(p.pedido) +
                                   (clase == Clase::Recepcion ? QStringLiteral(" ya se ha recibido")
                                                              : QStringLiteral(" ya se ha servido")) +
                                   QStringLiteral(" en parte desde otro puesto: ") + hecho + QLatin1Char('.')};
                }
            const TipoDocumento &tipo = *destino->tipo;
            // The whole table's highest number plus one, within its series; or the series given.
            r.numero = p.serie ? qint32(numero_de_serie(*p.serie, siguiente_contador(bd, tipo.tabla_cabecera(), *p.serie)))
                               : siguiente_de_tabla(bd, tipo.tabla_cabecera());

            documentos::Documento d(tipo);
            d.pon_ajustes(ajustes);
            d.nuevo_documento(r.numero);
            d.pon_forma_guardado(documentos::FormaGuardado::pedido(e.palabra_cobro));
            QSet<QString> campos;
            for (const db::FieldDef &f : bd.fields(tipo.tabla_cabecera()))
                campos.insert(f.name);
            for (const QString &c : e.copiados)
                if (campos.contains(c) && pedido.contains(c))
                    d.pon_valor(c, pedido.value(c));
            d.pon_valor(QStringLiteral("Fecha"), fecha);
            if (!tipo.campo_referencia.isEmpty())
                d.pon_valor(tipo.campo_referencia, pedido.value(tipo_orden.campo_referencia));
            d.pon_valor(QStringLiteral("Facturado"), false);
            d.pon_valor(QStringLiteral("Documento"), QString());
            d.pon_valor(QStringLiteral("Descuento PP"), p.descuento_pp);
            d.pon_valor(QStringLiteral("Gastos"), como_importe(p.gastos));
            d.pon_valor(QStringLiteral("Portes"), como_importe(p.portes));
            d.pon_valor(e.enlace, p.pedido);
            std::vector<documentos::LineaDocumento> lineas = p.lineas;
            if (lineas.empty())
                lineas.emplace_back();
            for (size_t i = 0; i < lineas.size(); ++i) {
                lineas[i].numero_linea = qint32(i + 1);
                if (!tipo.lineas_con_maquina)
                    lineas[i].maquina.clear();
            }
            d.pon_lineas(std::move(lineas));
            if (const servicios::Rechazo rechazo = d.guarda(bd))
                throw Negativa{rechazo.mensaje};

            // The order names its latest document, and is closed once nothing of it is pending.
            const PedidoCargado despues = carga_pedido(bd, clase, p.pedido);
            r.cerrado = std::all_of(despues.lineas.begin(), despues.lineas.end(),
                                    [](const LineaPendiente &l) { return l.pendiente <= 0; });
            documentos::marca_documento(bd, tipo_orden, p.pedido, r.cerrado,
                                        QStringLiteral("En ") + p.destino + QStringLiteral(" nº ") +
                                            QString::number(r.numero));
        });
    } catch (const Negativa &n) {
        return fallido(r, n.texto);
    } catch (const db::Error &err) {
        return fallido(r, texto_error_general(err));
    } catch (const std::exception &err) {
        return fallido(r, texto_error_general(0, QString::fromLocal8Bit(err.what())));
    }
    if (!r.encontrado)
        return r;
    r.ok = true;
    r.mensaje = texto_nuevo_documento(*destino->tipo, r.numero);
    return r;
}

} // namespace pedidos
