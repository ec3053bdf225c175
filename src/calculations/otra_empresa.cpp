/*
 * Turns a company clause into a database connection and the schema alias that qualifies table
 * names in SQL. origen_empresa checks the clause's form and file name, answers with no alias when
 * it means the open company, and otherwise reuses or makes an attachment. One registry for the
 * whole process remembers the attachments of the current connection in order of use; a different
 * connection empties it, and libera_otras_empresas detaches what it lists.
 */
#include "calculations/otra_empresa.h"

#include "services/globales.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <list>

using namespace servicios;

namespace calculos {

namespace {

// SQLite attaches at most ten files to a connection; keep fewer, the least recently used go first.
constexpr int MaximoAdjuntas = 8;

struct Adjunta {
    QString alias;
    QString ruta;
};

struct Registro {
    // Weak, so the registry does not keep a closed company's connection alive.
    std::weak_ptr<db::Database> bd;
    std::list<Adjunta> adjuntas;   // most recently used first
};

Registro &registro()
{
    static Registro r;
    return r;
}

[[noreturn]] void clausula_no_valida(const QString &clausula)
{
    throw db::Error(db::ErrCannotOpen,
                    QStringLiteral("No se puede abrir el fichero de empresa '%1'.").arg(clausula.trimmed()));
}

QString canonica(const QString &ruta)
{
    // canonicalFilePath is empty for a file that does not exist; the absolute path then stands in,
    // so there is still a text to compare.
    const QString c = QFileInfo(ruta).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(ruta).absoluteFilePath() : c;
}

} // namespace

QString Origen::tabla(const QString &nombre) const
{
    if (esquema.isEmpty())
        return db::quoted(nombre);
    return db::quoted(esquema) + QLatin1Char('.') + db::quoted(nombre);
}

Origen origen_empresa(const QString &otra_empresa)
{
    auto bd = db::shared();
    const QString c = otra_empresa.trimmed();
    if (c.isEmpty())
        return {bd, {}};

    // " IN " + name + " ", the name possibly quoted.
    static const QRegularExpression forma(QStringLiteral("^IN\\s+(['\"]?)([^'\"]*)\\1$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = forma.match(c);
    if (!m.hasMatch())
        clausula_no_valida(c);
    const QString nombre = m.captured(2).trimmed();
    static const QRegularExpression fichero(QStringLiteral("^[A-Za-z0-9]{2}\\.MDB$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!fichero.match(nombre).hasMatch())
        clausula_no_valida(c);

    const QString ruta = ruta_programa(nombre);
    if (!QFileInfo(ruta).isFile())
        clausula_no_valida(c);
    const QString canon = canonica(ruta);
    if (!bd->path().isEmpty() && canonica(bd->path()) == canon)
        return {bd, {}};

    Registro &r = registro();
    if (r.bd.lock() != bd) {
        r.bd = bd;
        r.adjuntas.clear();
    }
    for (auto it = r.adjuntas.begin(); it != r.adjuntas.end(); ++it) {
        if (it->ruta == canon) {
            // splice moves the node without invalidating the iterator, so the alias can still be
            // read through it.
            r.adjuntas.splice(r.adjuntas.begin(), r.adjuntas, it);
            return {bd, it->alias};
        }
    }
    if (int(r.adjuntas.size()) >= MaximoAdjuntas) {
        const Adjunta ultima = r.adjuntas.back();
        r.adjuntas.pop_back();
        try {
            bd->detach(ultima.alias);
        } catch (const db::Error &) {
            // already gone with a reopened connection: nothing to free
        }
    }
    // The counter never goes back, so a new alias does not clash with one whose detach failed.
    static int contador = 0;
    const QString alias = QStringLiteral("empresa_%1").arg(++contador);
    bd->attach(canon, alias, true);
    // Recorded after attach returns: if it throws, the list does not gain an alias that was never
    // attached.
    r.adjuntas.push_front({alias, canon});
    return {bd, alias};
}

void libera_otras_empresas()
{
    Registro &r = registro();
    auto bd = r.bd.lock();
    if (bd && bd->isOpen()) {
        for (const Adjunta &a : r.adjuntas) {
            try {
                bd->detach(a.alias);
            } catch (const db::Error &) {
            }
        }
    }
    r.adjuntas.clear();
    r.bd.reset();
}

} // namespace calculos
