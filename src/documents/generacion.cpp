// Document generation: the target built as a document from its source and saved by the document
// model, with the source's mark, in one transaction.
#include "documents/generacion.h"

#include "documents/doc_albaranes.h"
#include "documents/doc_modelo.h"

#include "calculations/totales.h"
#include "platform/db/records.h"
#include "platform/db/transaction.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/numeracion.h"

#include <optional>
#include <vector>

using namespace servicios;

namespace documentos {

namespace {

using db::quoted;

QString lineas(const QString &tipo) { return QStringLiteral("Lineas ") + tipo; }

// The entry of a type, or an empty one for a name that is no type.
const TipoDocumento &entrada(const QString &tipo)
{
    static const TipoDocumento ninguno;
    const TipoDocumento *t = schema::tipo_documento_de(tipo);
    return t ? *t : ninguno;
}

// The kinds of header copy.
enum class Clase { CopiaVenta, ParteAVenta, DuplicadoParte, CopiaCompra };

// Entries are compared by name: a document holds a copy of its type's.
bool mismo_tipo(const TipoDocumento &a, const TipoDocumento &b) { return a.nombre == b.nombre; }

// Whether the target takes the source whole, as one of the notes it includes.
bool incluye_origen(const TipoDocumento &destino, const TipoDocumento &origen)
{
    const TipoDocumento *i = destino.tipo_incluido();
    return i && mismo_tipo(*i, origen);
}

Clase clase_de(const TipoDocumento &origen, const TipoDocumento &destino)
{
    if (destino.compra)
        return Clase::CopiaCompra;
    if (origen.parte)
        return mismo_tipo(origen, destino) ? Clase::DuplicadoParte : Clase::ParteAVenta;
    return Clase::CopiaVenta;
}

// The pairs the windows ask for: a conversion the source's type offers, or a duplicate.
bool par_admitido(const TipoDocumento *o, const TipoDocumento *d)
{
    return o && d &&
           (mismo_tipo(*o, *d) || std::any_of(o->destinos.begin(), o->destinos.end(),
                                               [&](schema::Tipo t) { return schema::nombre_tipo(t) == d->nombre; }));
}

// The source's value of a field, or nothing when its table lacks the field.
std::optional<QVariant> campo(const db::FieldValues &r, const QString &nombre)
{
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        if (it.key().compare(nombre, Qt::CaseInsensitive) == 0)
            return it.value();
    return std::nullopt;
}

QVariant valor(const db::FieldValues &r, const QString &nombre) { return campo(r, nombre).value_or(QVariant()); }

// The header copy: the fields written for each kind, in order.
db::FieldValues copia_cabecera(const db::FieldValues &s, Clase clase)
{
    db::FieldValues c;
    const auto copia = [&](const QString &f) {
        if (const auto v = campo(s, f))
            c.insert(f, *v);
    };
    const bool desde_parte = clase == Clase::ParteAVenta || clase == Clase::DuplicadoParte;
    if (clase == Clase::CopiaCompra) {
        copia(QStringLiteral("Proveedor"));
    } else {
        if (clase == Clase::DuplicadoParte)
            for (const char *f : {"Fecha Aviso", "Fecha Inicio", "Fecha Fin", "Persona Contacto", "Garantia",
                                  "Nombre Asistencia", "Domicilio Asistencia", "Codigo Postal Asistencia",
                                  "Poblacion Asistencia", "Telefono 1", "Telefono 2", "Fax"})
                copia(QString::fromLatin1(f));
        // Never null: a source without machine gives an empty one.
        c.insert(QStringLiteral("Maquina"), formatea(valor(s, QStringLiteral("Maquina"))));
        copia(QStringLiteral("Cliente"));
    }
    copia(QStringLiteral("Observaciones"));
    if (clase == Clase::CopiaVenta) {
        for (const char *f : {"Representante", "Comision", "Aplicar Comision"})
            copia(QString::fromLatin1(f));
    } else if (desde_parte) {
        c.insert(QStringLiteral("Representante"), 0);
        c.insert(QStringLiteral("Comision"), 0.0f);
        c.insert(QStringLiteral("Aplicar Comision"), QStringLiteral("Total"));
    }
    copia(QStringLiteral("Forma de Pago"));
    if (clase == Clase::CopiaVenta) {
        copia(QStringLiteral("Fecha Caducidad"));
        copia(QStringLiteral("Realizado por"));
    } else if (desde_parte) {
        c.insert(QStringLiteral("Fecha Caducidad"), db::emptyDate());
        c.insert(QStringLiteral("Realizado por"), QString());
    }
    c.insert(QStringLiteral("Facturado"), false);
    c.insert(QStringLiteral("Documento"), QString());
    if (clase != Clase::CopiaCompra) {
        for (const char *f : {"Razon Social", "Domicilio", "Codigo Postal", "Poblacion", "Provincia"})
            copia(QString::fromLatin1(f));
        if (desde_parte) {
            c.insert(QStringLiteral("Pais"), QString());
            c.insert(QStringLiteral("Telefono"), valor(s, QStringLiteral("Telefono 1")));
            c.insert(QStringLiteral("Notas"), QString());
        } else {
            copia(QStringLiteral("Pais"));
            copia(QStringLiteral("Telefono"));
            copia(QStringLiteral("Notas"));
        }
    }
    if (desde_parte) {
        c.insert(QStringLiteral("Transportista"), QString());
        c.insert(QStringLiteral("Tipo Portes"), QStringLiteral("D"));
    } else {
        copia(QStringLiteral("Transportista"));
        copia(QStringLiteral("Tipo Portes"));
    }
    for (const char *f : {"Descuento PP", "Gastos", "Portes", "Moneda"})
        copia(QString::fromLatin1(f));
    return c;
}

// A number in plain digits.
QString texto_numero(qint64 n) { return QString::number(n); }

// A stored date and time ("Hora Inicio", "Hora Fin") as the model holds it: the time, and the day
// unless it is the zero date.
void pon_hora(const QVariant &v, QTime &hora, QDate &dia)
{
    QDateTime t = v.toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(v.toString().left(19), Qt::ISODate);
    if (!t.isValid())
        t = QDateTime(QDate::fromString(v.toString().left(10), Qt::ISODate), QTime(0, 0));
    if (!t.isValid())
        return;
    if (t.time() != QTime(0, 0))
        hora = t.time();
    if (t.date() != QDate(1899, 12, 30))
        dia = t.date();
}

// The target's lines: one delivery-note line for a note of the type the target includes, or the
// source's lines (comments left out on request), its kinds apart for a report.
void pon_lineas_destino(Documento &d, const PeticionGeneracion &p, const std::vector<db::FieldValues> &origen,
                        qint32 numero_origen)
{
    const TipoDocumento &t = d.tipo();
    if (incluye_origen(t, *p.tipo_origen)) {
        LineaDocumento l;
        l.articulo = QStringLiteral("ALBARA") + texto_numero(numero_origen);
        l.numero_linea = 1;
        d.pon_lineas({l});
        return;
    }
    // From a report into another type the kinds are numbered on, material first.
    const bool renumera = p.tipo_origen->tipo_lineas != t.tipo_lineas;
    std::vector<LineaDocumento> lineas;
    std::map<QString, std::vector<LineaDocumento>> otras;
    qint32 siguiente = 1;
    for (const db::FieldValues &s : origen) {
        LineaDocumento l;
        l.articulo = valor(s, QStringLiteral("Articulo")).toString();
        if (p.sin_comentarios && l.articulo.isEmpty())
            continue;
        l.numero_linea = renumera ? siguiente++ : valor(s, QStringLiteral("Linea")).toInt();
        l.descripcion = valor(s, QStringLiteral("Descripcion")).toString();
        l.coste = valor(s, QStringLiteral("Coste")).toDouble();
        l.cantidad = valor(s, QStringLiteral("Cantidad")).toFloat();
        l.precio = valor(s, QStringLiteral("Precio")).toDouble();
        l.descuento = valor(s, QStringLiteral("Descuento")).toFloat();
        l.iva = valor(s, QStringLiteral("IVA")).toFloat();
        l.re = valor(s, QStringLiteral("RE")).toFloat();
        if (t.generacion_copia_maquina)
            l.maquina = formatea(valor(s, QStringLiteral("Maquina")));
        const QString tipo = valor(s, QStringLiteral("Tipo")).toString();
        if (!t.tipo_lineas.isEmpty()) {
            // A report's copy keeps every line's employee, name and times.
            l.empleado = valor(s, QStringLiteral("Empleado")).toInt();
            l.nombre = valor(s, QStringLiteral("Nombre")).toString();
            pon_hora(valor(s, QStringLiteral("Hora Inicio")), l.hora_inicio, l.dia_horas);
            QDate dia_fin;
            pon_hora(valor(s, QStringLiteral("Hora Fin")), l.hora_fin, dia_fin);
        }
        if (!t.tipo_lineas.isEmpty() && t.otros_tipos_lineas.contains(tipo)) {
            l.tipo = tipo;
            otras[tipo].push_back(std::move(l));
        } else {
            lineas.push_back(std::move(l));
        }
    }
    d.pon_lineas(std::move(lineas));
    for (const QString &tipo : t.otros_tipos_lineas)
        d.pon_lineas(tipo, std::move(otras[tipo]));
}

qint32 numero_completo(const QString &serie, qint32 numero)
{
    if (numero >= NumerosPorSerie)
        return numero;
    return qint32(numero_de_serie(a_largo(serie), numero));
}

QString dos_cifras(qint64 serie) { return QStringLiteral("%1").arg(serie, 2, 10, QLatin1Char('0')); }

// A refusal that leaves the database as it was.
struct Negativa {
    QString texto;
};

} // namespace

bool es_tipo_compra(const QString &tipo) { return entrada(tipo).compra; }

QString tipo_en_singular(const QString &tipo)
{
    const TipoDocumento &t = entrada(tipo);
    return t.nombre.isEmpty() ? tipo : t.singular_pregunta;
}

QString texto_nuevo_documento(const QString &tipo_destino, qint32 numero)
{
    const TipoDocumento &t = entrada(tipo_destino);
    const QString palabra = t.nombre.isEmpty() ? tipo_destino : t.singular_texto;
    return QStringLiteral("Proceso terminado con éxito.\nSe ha generado") + (t.femenino ? QStringLiteral(" la ") : QStringLiteral(" el ")) +
           palabra + QStringLiteral(" con número ") + texto_numero(numero) + QStringLiteral(".\n¿Desea comprobarlo ahora?");
}

QString ventana_documento(const QString &tipo)
{
    return entrada(tipo).ventana;
}

QStringList destinos_conversion(const QString &tipo_origen, bool serie_b_activa)
{
    QStringList r;
    for (schema::Tipo d : entrada(tipo_origen).destinos)
        if (serie_b_activa || !schema::tipo_documento(d).serie_b)
            r << schema::nombre_tipo(d);
    return r;
}

qint32 siguiente_linea_documento(db::Database &db, const QString &tipo, qint32 numero)
{
    try {
        const QVariant max =
            db.scalar(QStringLiteral("SELECT MAX(\"Linea\") FROM %1 WHERE \"Numero\" = ?").arg(quoted(lineas(tipo))),
                      {numero});
        return max.isNull() ? 1 : qint32(max.toLongLong() + 1);
    } catch (const db::Error &) {
        return 1;
    }
}

ResultadoGeneracion genera_documento(db::Database &bd, const PeticionGeneracion &p)
{
    ResultadoGeneracion r;
    if (!par_admitido(p.tipo_origen, p.tipo_destino)) {
        r.mensaje = QStringLiteral("No se puede generar un documento de tipo %1 a partir de uno de tipo %2.")
                        .arg(p.tipo_destino ? p.tipo_destino->nombre : QString(),
                             p.tipo_origen ? p.tipo_origen->nombre : QString());
        return r;
    }
    const TipoDocumento &tipo_origen = *p.tipo_origen, &destino = *p.tipo_destino;
    const qint32 numero_origen = numero_completo(p.serie_origen, p.numero_origen);
    const QDate fecha = p.fecha.isValid() ? p.fecha : QDate::currentDate();
    const AjustesGuardado ajustes = lee_ajustes_guardado();
    try {
        r.numero = db::inTransaction(bd, [&]() -> qint32 {
            const db::FieldValues origen =
                db::readRecord(bd, tipo_origen.tabla_cabecera(), {{QStringLiteral("Numero"), numero_origen}});
            if (origen.isEmpty())
                throw Negativa{};
            // A target that includes the source takes it whole as one line: of its lines, only
            // whether it has any is asked.
            const bool incluye = incluye_origen(destino, tipo_origen);
            std::vector<db::FieldValues> lineas_origen;
            if (incluye) {
                if (bd.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ? LIMIT 1").arg(quoted(tipo_origen.tabla_lineas())),
                              {numero_origen})
                        .isNull())
                    throw Negativa{};
            } else {
                const QString orden = tipo_origen.tipo_lineas.isEmpty() ? QStringLiteral("\"Linea\"")
                                                                                   : QStringLiteral("\"Tipo\", \"Linea\"");
                db::Query q(bd.shared_from_this(),
                            QStringLiteral("SELECT * FROM %1 WHERE \"Numero\" = ? ORDER BY %2")
                                .arg(quoted(tipo_origen.tabla_lineas()), orden),
                            {numero_origen});
                while (q.next()) {
                    db::FieldValues l;
                    for (int c = 0; c < q.columnCount(); ++c)
                        l.insert(q.columnName(c), q.value(c));
                    lineas_origen.push_back(std::move(l));
                }
                if (lineas_origen.empty())
                    throw Negativa{};
            }

            // An invoiced delivery note stays in its invoice.
            if (valor(origen, QStringLiteral("Facturado")).toBool() && incluye)
                throw Negativa{destino.rechazo_incluido};

            qint32 numero = 0;
            if (p.numero_destino == 0 && p.serie_destino.isEmpty()) {
                // The whole table's highest number plus one, within its series.
                numero = siguiente_de_tabla(bd, destino.tabla_cabecera());
            } else if (p.numero_destino == 0) {
                numero = qint32(numero_de_serie(a_largo(p.serie_destino),
                                                siguiente_contador(bd, destino.tabla_cabecera(), a_largo(p.serie_destino))));
            } else {
                const QString serie = p.serie_destino.isEmpty() ? dos_cifras(numero_origen / NumerosPorSerie)
                                                                : p.serie_destino;
                numero = numero_completo(serie, p.numero_destino);
                if (!bd.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(quoted(destino.tabla_cabecera())),
                               {numero})
                         .isNull())
                    throw Negativa{TextoNumeroExiste};
            }

            // The target is written by the document model, as a window saves it.
            Documento d(destino);
            d.pon_ajustes(ajustes);
            d.nuevo_documento(numero);
            d.pon_forma_guardado(FormaGuardado::generacion(d.tipo()));
            const db::FieldValues copia = copia_cabecera(origen, clase_de(tipo_origen, destino));
            for (auto it = copia.cbegin(); it != copia.cend(); ++it)
                d.pon_valor(it.key(), it.value());
            d.pon_valor(QStringLiteral("Fecha"), fecha);   // a type without a date leaves it out
            pon_lineas_destino(d, p, lineas_origen, numero_origen);
            if (const servicios::Rechazo r = d.guarda(bd))
                throw Negativa{r.mensaje};

            // A duplicate leaves its source as it was.
            if (!mismo_tipo(tipo_origen, destino))
                marca_documento(bd, tipo_origen, numero_origen, d.tipo().marca_facturado,
                                texto_incluido_en(d.tipo(), numero));
            return numero;
        });
    } catch (const Negativa &rechazo) {
        r.numero = 0;
        r.mensaje = rechazo.texto;
        return r;
    } catch (const db::Error &e) {
        r.numero = 0;
        r.mensaje = texto_error_general(e);
        return r;
    } catch (const std::exception &e) {
        r.numero = 0;
        r.mensaje = texto_error_general(0, QString::fromLocal8Bit(e.what()));
        return r;
    }
    r.ok = true;
    r.serie = dos_cifras(r.numero / NumerosPorSerie);
    r.mensaje = texto_nuevo_documento(destino.nombre, r.numero);
    return r;
}

} // namespace documentos
