#include "shell/actualizaciones.h"

#include "schema/formatos_programa.h"
#include "schema/schema.h"
#include "schema/tablas_tesoreria.h"
#include "services/cuentas_bancarias.h"
#include "services/dinero.h"
#include "services/globales.h"
#include "services/puntero_espera.h"
#include "services/trabajo_largo.h"
#include "shell/empresas.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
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

// A table's fields that the file holds as singles and the schema as doubles; dinero: those of
// them that are amounts; moneda: the SQL expression of a row's currency (its own "Moneda", or its
// document header's for a line), empty where the amounts are in the main currency.
struct Ensanche {
    QString tabla;
    QStringList campos;
    QStringList dinero;
    QString moneda;
};

// The currency of a row of tabla: its own field, or for the lines of a document type the field of
// the header they belong to, sought only for an amount from 131.072 on (whose decimals it decides);
// empty when it has none.
QString moneda_de_filas(db::Database &d, const QString &tabla)
{
    const QString moneda = QStringLiteral("Moneda"), numero = QStringLiteral("Numero");
    if (d.hasField(tabla, moneda))
        return db::quoted(moneda);
    const QString lineas = QStringLiteral("Lineas ");
    if (!tabla.startsWith(lineas) || !d.hasField(tabla, numero))
        return {};
    const QString cabecera = QStringLiteral("Cabecera ") + tabla.mid(lineas.size());
    if (!d.hasTable(cabecera) || !d.hasField(cabecera, moneda) || !d.hasField(cabecera, numero))
        return {};
    // "%1", the amount widened, is the layer's.
    return QStringLiteral("CASE WHEN abs(%1) >= ") + QString::number(LimiteSimple) +
           QStringLiteral(" THEN (SELECT c.%1 FROM %2 AS c WHERE c.%3 = %4.%3) END")
               .arg(db::quoted(moneda), db::quoted(cabecera), db::quoted(numero), db::quoted(tabla));
}

std::vector<Ensanche> importes_por_ensanchar(db::Database &d)
{
    std::vector<Ensanche> r;
    const QStringList tablas = d.tables();
    for (const db::TableDef &t : tablas_esquema()) {
        if (!tablas.contains(t.name, Qt::CaseInsensitive))
            continue;
        try {
            Ensanche e{t.name, {}, {}, {}};
            const std::vector<db::FieldDef> hay = d.fields(t.name);
            for (const db::FieldDef &f : t.fields)
                if (f.type == db::FieldType::Double)
                    for (const db::FieldDef &h : hay)
                        if (h.name.compare(f.name, Qt::CaseInsensitive) == 0 && h.type == db::FieldType::Single) {
                            e.campos << f.name;
                            if (f.money)
                                e.dinero << f.name;
                        }
            if (!e.dinero.isEmpty())
                e.moneda = moneda_de_filas(d, t.name);
            if (!e.campos.isEmpty())
                r.push_back(e);
        } catch (const db::Error &) {
        }
    }
    return r;
}

// The decimals of the company's two currencies and which is the main one, as its record gives
// them (euros' 2 and pesetas' 0 without one).
struct DecimalesMonedas {
    int principal = 2, pesetas = 0, euros = 2;
    // Of a row's currency: 1 pesetas, 2 euros, any other (none) the main one.
    int de(const QVariant &moneda) const
    {
        const qint64 m = moneda.isNull() ? 0 : moneda.toLongLong();
        return m == 1 ? pesetas : m == 2 ? euros : principal;
    }
};

DecimalesMonedas decimales_monedas(db::Database &d)
{
    DecimalesMonedas r;
    try {
        auto t = d.openTable(QStringLiteral("Datos Empresa"));
        t->moveFirst();
        if (!t->eof()) {
            r.pesetas = std::clamp(t->value(QStringLiteral("Decimales Pesetas")).toInt(), 0, 4);
            r.euros = std::clamp(t->value(QStringLiteral("Decimales Euros")).toInt(), 0, 4);
            r.principal = t->value(QStringLiteral("Moneda Principal")).toInt() == 1 ? r.pesetas : r.euros;
        }
    } catch (const db::Error &) {
    }
    return r;
}

// A stored single as its double: an amount from the limit of the main currency's decimals on as
// the shop saw it, the single's own value rounded on the number (halves away from zero; its
// shortest digits would move some: 291.430,1875 reads 291.430,2, shown 291.430,19) to the decimals
// of its own currency from 131.072 on (a euro quote of a peseta company keeps its cents), to the
// main currency's below; below the limit, and any other figure, the single's digits, as the
// single-precision core reads it.
db::Database::Widening regla_ensanche(const QStringList &dinero, const DecimalesMonedas &decimales)
{
    return [dinero, decimales](const QString &campo, float simple, const QVariant &moneda) {
        if (!dinero.contains(campo) || !alcanza_limite(double(simple), decimales.principal))
            return doble_de_simple(simple);
        const int d = std::fabs(double(simple)) >= LimiteSimple ? decimales.de(moneda) : decimales.principal;
        // Exact: a single's 24 bits times 10^4 at most fit a double's 53.
        const double escala = std::pow(10.0, d);
        return std::round(double(simple) * escala) / escala;
    };
}

QString sin_punto(QString t)
{
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// How often a table held by another workstation's write is waited for, each wait as long as the
// engine's for a write.
constexpr int kIntentosEnsanche = 3;

// A company's work under the box of long work, on a connection of its own to the file at ruta;
// the work tells the box each step (what it does, which of how many).
void en_caja(const QString &ruta, const std::function<void(db::Database &, const std::function<void(const QString &, int, int)> &)> &obra)
{
    const QString fichero = G.FicheroEmpresa;
    trabajo_largo(QStringLiteral("Actualización de la empresa"), [&](Avance &avance) {
        const auto dice = [&](const QString &paso, int hecho, int total) {
            avance.dice(QStringLiteral("Se está actualizando la empresa %1, hecha con una versión anterior del programa. "
                                       "No cierre el programa.\n\n%2 (%3 de %4).")
                            .arg(fichero, paso)
                            .arg(hecho + 1)
                            .arg(total),
                        hecho, total);
        };
        const auto w = db::Database::open(ruta);
        obra(*w, dice);
        w->close();
    });
}

// The amounts widened table by table, each table landing whole. A table that another
// workstation's write holds is waited for again, the box saying so; why the widening could not
// end, empty when it did. On a large company it takes a while: on a connection of its own under
// the box of long work.
QString ensancha_en_caja(db::Database &d)
{
    const std::vector<Ensanche> ensanches = importes_por_ensanchar(d);
    if (ensanches.empty())
        return {};
    const DecimalesMonedas decimales = decimales_monedas(d);
    QString fallo;
    bool en_uso = false;
    try {
        en_caja(d.path(), [&](db::Database &w, const auto &dice) {
            const int total = int(ensanches.size());
            for (int i = 0; i < total && fallo.isEmpty(); ++i) {
                const Ensanche &e = ensanches[size_t(i)];
                for (int intento = 1;; ++intento) {
                    dice(intento == 1 ? QStringLiteral("Ampliando los importes de la tabla \"%1\"").arg(e.tabla)
                                      : QStringLiteral("Otro puesto está escribiendo en la empresa: se espera para ampliar "
                                                       "los importes de la tabla \"%1\", intento %2 de %3")
                                            .arg(e.tabla)
                                            .arg(intento)
                                            .arg(kIntentosEnsanche),
                         i, total);
                    try {
                        w.widenToDouble(e.tabla, e.campos, regla_ensanche(e.dinero, decimales), e.moneda);
                        break;
                    } catch (const db::Error &x) {
                        if (x.number() == db::ErrLocked && intento < kIntentosEnsanche)
                            continue;
                        en_uso = x.number() == db::ErrLocked;
                        fallo = QStringLiteral("no se han podido ampliar los importes de la tabla \"%1\" (%2)")
                                    .arg(e.tabla, sin_punto(x.text()));
                        break;
                    }
                }
            }
        });
    } catch (const db::Error &x) {
        fallo = QStringLiteral("no se ha podido abrir para ampliar sus importes (%1)").arg(sin_punto(x.text()));
    }
    if (fallo.isEmpty())
        return {};
    return QStringLiteral("La empresa %1 no se ha podido actualizar: %2. Sin esa actualización, los importes "
                          "de 131.072 en adelante perderían céntimos.")
               .arg(G.FicheroEmpresa, fallo)
           + (en_uso ? QStringLiteral(" Inténtelo de nuevo cuando ningún otro puesto esté guardando en ella.") : QString());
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
        // A table that does not take the index (a field missing, in use) keeps working without it;
        // the next opening tries again.
    }
}

// The indexes made table by table; on a large company under the box of long work.
void indexa_en_caja(db::Database &d)
{
    const std::vector<IndiceQueFalta> indices = indices_que_faltan(d);
    if (indices.empty())
        return;
    en_caja(d.path(), [&](db::Database &w, const auto &dice) {
        const int total = int(indices.size());
        for (int n = 0; n < total; ++n) {
            const IndiceQueFalta &i = indices[size_t(n)];
            dice(QStringLiteral("Creando el índice \"%1\" de la tabla \"%2\"").arg(i.indice.name, i.tabla), n, total);
            crea(w, i);
        }
    });
}

} // namespace

void ensancha_importes(db::Database &d)
{
    const DecimalesMonedas decimales = decimales_monedas(d);
    for (const Ensanche &e : importes_por_ensanchar(d))
        d.widenToDouble(e.tabla, e.campos, regla_ensanche(e.dinero, decimales), e.moneda);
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

QString actualiza_estructura_bd()
{
    if (G.FicheroEmpresa.isEmpty())
        return {};
    QString fallo;
    con_base_empresa([&fallo](const std::shared_ptr<db::Database> &d) {
        // Amounts held as singles lose cents from 131.072 on: they are held as doubles first, and
        // a company whose amounts cannot be widened is not used.
        fallo = ensancha_en_caja(*d);
        if (!fallo.isEmpty())
            return;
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
        indexa_en_caja(*d);
        // The shipped print formats the user left as they were print as this version's; a failure
        // is tried again at the next opening.
        try {
            schema::actualiza_formatos_programa(*d);
        } catch (const db::Error &) {
        }
    });
    quita_punteros_espera();
    QCoreApplication::processEvents();
    return fallo;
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
