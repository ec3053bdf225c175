#include "shell/actualizaciones.h"

#include "schema/schema.h"
#include "schema/tablas_tesoreria.h"
#include "services/cuentas_bancarias.h"
#include "services/globales.h"
#include "services/puntero_espera.h"
#include "services/trabajo_largo.h"
#include "shell/empresas.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <utility>

using namespace servicios;

namespace shell {

namespace {

// The tables that carry a bank account, in upgrade order.
const QStringList &tablas_iban()
{
    using schema::Tesoreria;
    static const QStringList t = [] {
        QStringList r{QStringLiteral("Clientes"), QStringLiteral("Proveedores"), QStringLiteral("Representantes"),
                      QStringLiteral("Empleados")};
        for (const Tesoreria e : {Tesoreria::Recibos, Tesoreria::CobrosNotas, Tesoreria::PagosEmpleados,
                                  Tesoreria::PagosProveedores, Tesoreria::PagosRepresentantes, Tesoreria::PagosNotas})
            r << schema::nombre_tesoreria(e);
        return r;
    }();
    return t;
}

const std::vector<db::TableDef> &tablas_esquema()
{
    static const std::vector<db::TableDef> tablas = schema::tablas_empresa();
    return tablas;
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// Fills the new prefix of every row from its account. A row that cannot be read or written is
// passed over; the caller's transaction keeps the field and the rows written together.
void rellena_iban(const std::shared_ptr<db::Database> &d, const QString &tabla, const QString &pais)
{
    const db::FieldDef campo = definicion_campo(tabla, QStringLiteral("IBAN"));
    std::vector<std::pair<qint64, QString>> filas;
    try {
        db::Query q(d, QStringLiteral("SELECT rowid, %1, %2, %3, %4 FROM %5 ORDER BY rowid")
                           .arg(db::quoted("Entidad"), db::quoted("Sucursal"), db::quoted("DC"),
                                db::quoted("Cuenta"), db::quoted(tabla)));
        while (q.next())
            filas.emplace_back(q.value(0).toLongLong(),
                               texto(q.value(1)) + texto(q.value(2)) + texto(q.value(3)) + texto(q.value(4)));
    } catch (const db::Error &) {
        return;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                            .arg(db::quoted(tabla), db::quoted("IBAN"));
    for (const auto &[fila, cuenta] : filas) {
        try {
            d->execute(sql, {db::toStorage(campo, calcula_iban(cuenta, pais)), fila});
        } catch (const db::Error &) {
        }
    }
}

} // namespace

namespace {

// A table's amounts that the file holds as singles.
struct Ensanche {
    QString tabla;
    QStringList campos;
};

std::vector<Ensanche> importes_por_ensanchar(db::Database &d)
{
    std::vector<Ensanche> r;
    const QStringList tablas = d.tables();
    for (const db::TableDef &t : tablas_esquema()) {
        if (!tablas.contains(t.name, Qt::CaseInsensitive))
            continue;
        try {
            QStringList campos;
            const std::vector<db::FieldDef> hay = d.fields(t.name);
            for (const db::FieldDef &f : t.fields)
                if (f.type == db::FieldType::Double)
                    for (const db::FieldDef &h : hay)
                        if (h.name.compare(f.name, Qt::CaseInsensitive) == 0 && h.type == db::FieldType::Single)
                            campos << f.name;
            if (!campos.isEmpty())
                r.push_back({t.name, campos});
        } catch (const db::Error &) {
        }
    }
    return r;
}

void ensancha(db::Database &d, const Ensanche &e)
{
    try {
        d.widenToDouble(e.tabla, e.campos);
    } catch (const db::Error &) {
        // A table that cannot be changed now (in use) keeps its fields; the next opening tries again.
    }
}

// An index of the schema that a table of the file lacks.
struct IndiceQueFalta {
    QString tabla;
    db::IndexDef indice;
};

std::vector<IndiceQueFalta> indices_que_faltan(db::Database &d)
{
    std::vector<IndiceQueFalta> r;
    const QStringList tablas = d.tables();
    for (const db::TableDef &t : tablas_esquema()) {
        if (!tablas.contains(t.name, Qt::CaseInsensitive))
            continue;
        QStringList hay;
        try {
            for (const db::IndexDef &i : d.indexes(t.name))
                hay << i.name;
        } catch (const db::Error &) {
            continue;
        }
        for (const db::IndexDef &i : t.indexes)
            if (!i.primary && !i.unique && !hay.contains(i.name, Qt::CaseInsensitive))
                r.push_back({t.name, i});
    }
    return r;
}

void crea(db::Database &d, const IndiceQueFalta &i)
{
    try {
        d.createIndex(i.tabla, i.indice);
    } catch (const db::Error &) {
        // A table that does not take the index (a field missing) keeps working without it.
    }
}

// The amounts widened and the indexes made, table by table, each change landing whole. On a file
// that needs any, on a connection of its own under the box of long work: on a large company it
// takes a while.
void ensancha_e_indexa(db::Database &d)
{
    const std::vector<Ensanche> ensanches = importes_por_ensanchar(d);
    const std::vector<IndiceQueFalta> indices = indices_que_faltan(d);
    if (ensanches.empty() && indices.empty())
        return;
    const QString ruta = d.path();
    const QString fichero = G.FicheroEmpresa;
    trabajo_largo(QStringLiteral("Actualización de la empresa"), [&](Avance &avance) {
        const int total = int(ensanches.size() + indices.size());
        int hecho = 0;
        const auto dice = [&](const QString &paso) {
            avance.dice(QStringLiteral("Se está actualizando la empresa %1, hecha con una versión anterior del programa. "
                                       "No cierre el programa.\n\n%2 (%3 de %4).")
                            .arg(fichero, paso)
                            .arg(hecho + 1)
                            .arg(total),
                        hecho, total);
        };
        const auto w = db::Database::open(ruta);
        for (const Ensanche &e : ensanches) {
            dice(QStringLiteral("Ampliando los importes de la tabla \"%1\"").arg(e.tabla));
            ensancha(*w, e);
            ++hecho;
        }
        for (const IndiceQueFalta &i : indices) {
            dice(QStringLiteral("Creando el índice \"%1\" de la tabla \"%2\"").arg(i.indice.name, i.tabla));
            crea(*w, i);
            ++hecho;
        }
        w->close();
    });
}

} // namespace

void ensancha_importes(db::Database &d)
{
    for (const Ensanche &e : importes_por_ensanchar(d))
        ensancha(d, e);
}

void asegura_indices(db::Database &d)
{
    for (const IndiceQueFalta &i : indices_que_faltan(d))
        crea(d, i);
}

bool tiene_tabla_exacta(db::Database &d, const QString &tabla)
{
    return d.tables().contains(tabla, Qt::CaseSensitive);
}

bool tiene_campo_exacto(db::Database &d, const QString &tabla, const QString &campo)
{
    for (const db::FieldDef &f : d.fields(tabla))
        if (f.name == campo)
            return true;
    return false;
}

db::TableDef definicion_tabla(const QString &tabla)
{
    for (const db::TableDef &t : tablas_esquema())
        if (t.name == tabla)
            return t;
    throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se encuentra la tabla o consulta '%1'.").arg(tabla));
}

db::FieldDef definicion_campo(const QString &tabla, const QString &campo)
{
    for (const db::FieldDef &f : definicion_tabla(tabla).fields)
        if (f.name == campo)
            return f;
    throw db::Error(db::ErrNoSuchItem, QStringLiteral("El campo '%1' no existe en la tabla '%2'.").arg(campo, tabla));
}

bool con_base_empresa(const std::function<void(const std::shared_ptr<db::Database> &)> &cambio)
{
    std::shared_ptr<db::Database> d;
    try {
        d = db::Database::open(ruta_empresa());
        cambio(d);
        d->close();
        return true;
    } catch (const db::Error &) {
        if (d)
            d->close();
        return false;
    }
}

void actualiza_estructura_bd()
{
    if (G.FicheroEmpresa.isEmpty())
        return;
    con_base_empresa([](const std::shared_ptr<db::Database> &d) {
        if (!tiene_tabla_exacta(*d, QStringLiteral("SMS"))) {
            d->createTable(definicion_tabla(QStringLiteral("SMS")));
            QCoreApplication::processEvents();
        }
        if (!tiene_tabla_exacta(*d, schema::FicherosBancoPendientes))
            d->createTable(definicion_tabla(schema::FicherosBancoPendientes));
        // What any workstation shows of a pending bank file, and the hold of the one writing it.
        for (const db::FieldDef &f : definicion_tabla(schema::FicherosBancoPendientes).fields)
            if (!tiene_campo_exacto(*d, schema::FicherosBancoPendientes, f.name))
                d->addField(schema::FicherosBancoPendientes, f);
        if (!tiene_campo_exacto(*d, QStringLiteral("Clientes"), QStringLiteral("Publicidad")))
            d->addField(QStringLiteral("Clientes"), definicion_campo(QStringLiteral("Clientes"), QStringLiteral("Publicidad")));
        // Amounts held as singles lose cents from 131.072 on: they are held as doubles.
        ensancha_e_indexa(*d);
    });
    quita_punteros_espera();
    QCoreApplication::processEvents();
}

void actualiza_iban_tablas(const std::function<QString()> &pide_pais)
{
    if (G.FicheroEmpresa.isEmpty())
        return;
    const bool hecho = con_base_empresa([&pide_pais](const std::shared_ptr<db::Database> &d) {
        QString pais;
        // A table that cannot take the field (missing, in use, a field "iban" in other letters, which
        // the engine takes for the same) is passed over: every other table is upgraded all the same.
        for (const QString &tabla : tablas_iban()) {
            try {
                if (!tiene_tabla_exacta(*d, tabla) || tiene_campo_exacto(*d, tabla, QStringLiteral("IBAN")) ||
                    d->hasField(tabla, QStringLiteral("IBAN")))
                    continue;
                // Asked before the table's transaction opens, so no box waits on an open transaction.
                if (pais.isEmpty())
                    pais = pide_pais();
                // The field and its rows land together: an interrupted fill leaves the table as it
                // was, and the next opening tries again.
                db::Transaction tx(*d);
                d->addField(tabla, definicion_campo(tabla, QStringLiteral("IBAN")));
                rellena_iban(d, tabla, pais);
                tx.commit();
            } catch (const db::Error &) {
            }
        }
    });
    if (!hecho) {
        quita_punteros_espera();
        return;
    }
    QCoreApplication::processEvents();
}

} // namespace shell
