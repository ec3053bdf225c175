#include "shell/agenda_apertura.h"

#include "schema/tablas_tesoreria.h"
#include "services/formatos.h"
#include "shell/actualizaciones.h"
#include "shell/empresas.h"

#include <optional>

using namespace servicios;

namespace shell {

namespace {

// The lines of one query, each "\n" + its text; a failing file or query gives what was read.
template <typename Linea>
QString lineas(const QString &ruta, const QString &sql, const QDate &hoy, Linea linea)
{
    QString texto;
    try {
        auto d = db::Database::open(ruta);
        {
            db::Query q(d, sql, {hoy});
            while (q.next())
                texto += QLatin1Char('\n') + linea(q);
        }
        d->close();
    } catch (const db::Error &) {
    }
    return texto;
}

std::optional<int> tipo_moneda(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

} // namespace

QString texto_agenda_dia(const QDate &hoy)
{
    const QString texto = lineas(ruta_programa(QStringLiteral("AGENDA.MDB")),
                                 QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %5")
                                     .arg(db::quoted("Hora"), db::quoted("Texto"), db::quoted("Agenda"),
                                          db::quoted("Fecha"), db::quoted("Linea")),
                                 hoy, [](db::Query &q) {
                                     return formatea(q.value(0)) + QStringLiteral("  ") + formatea(q.value(1));
                                 });
    if (texto.isEmpty())
        return QString();
    return QStringLiteral("AGENDA DEL DIA:\n") + texto;
}

QString texto_recibospagos_dia(const QDate &hoy)
{
    const auto consulta = [](schema::Tesoreria tabla) {
        const schema::TablaTesoreria &t = schema::tabla_tesoreria(tabla);
        return QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? ORDER BY %1")
            .arg(db::quoted(t.clave), db::quoted("Importe"), db::quoted("Moneda"), db::quoted(t.nombre),
                 db::quoted(t.campo_fecha));
    };
    const auto linea = [](const QString &rotulo) {
        return [rotulo](db::Query &q) {
            return rotulo + formatea(q.value(0)) + QStringLiteral("  Importe: ")
                   + formatea(q.value(1), tipo_moneda(q.value(2)));
        };
    };
    const QString ruta = ruta_empresa();
    const QString recibos = lineas(ruta, consulta(schema::Tesoreria::Recibos), hoy,
                                   linea(QStringLiteral("Recibo Nº ")));
    const QString pagos = lineas(ruta, consulta(schema::Tesoreria::PagosProveedores), hoy,
                                 linea(QStringLiteral("Pago Nº ")));
    if (recibos.isEmpty() && pagos.isEmpty())
        return QString();
    return QStringLiteral("RECIBOS DE CLIENTE CON VENCIMIENTO HOY:\n") + recibos
           + QStringLiteral("\n\n\nPAGOS A PROVEEDOR CON VENCIMIENTO HOY:\n") + pagos;
}

} // namespace shell
