/*
 * Builds the table lists of the company and agenda files and turns them into database files on
 * disk. The table lists feed both the creation of tables and the lookup of money fields. A new
 * file is filled under a temporary path and then renamed, and that rename decides who wins when
 * two writers want the same name. A company file is a byte copy of the template, which is
 * therefore made first if it is missing.
 */
#include "schema/schema.h"

#include "schema/grupos.h"

#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <memory>

namespace schema {

std::vector<db::TableDef> tablas_empresa()
{
    Tablas t;
    tablas_maestros(t);
    tablas_articulos(t);
    tablas_maquinas(t);
    tablas_datos_empresa(t);
    tablas_formatos(t);
    tablas_banco(t);
    tablas_tesoreria(t);
    tablas_utilidades(t);
    tablas_documentos_venta(t);
    tablas_facturas_notas(t);
    tablas_tickets(t);
    tablas_partes(t);
    tablas_compras(t);
    return t;
}

std::vector<db::TableDef> tablas_fichero_agenda()
{
    Tablas t;
    tablas_agenda(t);
    return t;
}

namespace {

// Both parts are lowercased, so lookups ignore case. The line break keeps the pair unambiguous:
// "ab" + "c" and "a" + "bc" give different keys.
QString clave_campo(QStringView tabla, QStringView campo)
{
    return tabla.toString().toLower() + QLatin1Char('\n') + campo.toString().toLower();
}

// The company's money fields, as the database layer asks for them.
bool es_dinero(QStringView tabla, QStringView campo)
{
    // Built on the first call and kept for the rest of the run, so later calls cost one hash
    // lookup.
    static const QSet<QString> dinero = [] {
        QSet<QString> r;
        for (const db::TableDef &t : tablas_empresa())
            for (const db::FieldDef &f : t.fields)
                if (f.money)
                    r.insert(clave_campo(t.name, f.name));
        return r;
    }();
    return dinero.contains(clave_campo(tabla, campo));
}

// The variable exists only so that its initializer registers the function during static
// initialization. Only the address is passed here.
[[maybe_unused]] const bool dinero_dicho = (db::setMoneyFields(&es_dinero), true);

} // namespace

void crea_estructura_empresa(db::Database &d)
{
    db::Transaction tx(d);
    for (const db::TableDef &def : tablas_empresa())
        d.createTable(def);
    // The rows go in after the loop, once all the tables exist, and before the commit that covers
    // both.
    filas_articulos(d);
    filas_banco(d);
    tx.commit();
}

void crea_estructura_agenda(db::Database &d)
{
    db::Transaction tx(d);
    for (const db::TableDef &def : tablas_fichero_agenda())
        d.createTable(def);
    tx.commit();
}

namespace {

void borra_registros(const QString &ruta)
{
    QFile::remove(ruta + QStringLiteral("-wal"));
    QFile::remove(ruta + QStringLiteral("-shm"));
    QFile::remove(ruta + QStringLiteral("-journal"));
}

QString ya_existe(const QString &destino)
{
    return QStringLiteral("El fichero %1 ya existe.").arg(QDir::toNativeSeparators(destino));
}

// The file is written whole under a temporary name of this run before it takes its own.
std::unique_ptr<files::WholeFile> fichero_entero(const QString &destino)
{
    try {
        return std::make_unique<files::WholeFile>(destino);
    } catch (const files::Error &e) {
        // Callers of this unit then have one error type to catch, db::Error, with the original
        // text kept.
        throw db::Error(db::ErrCannotOpen, e.text());
    }
}

// Puts a finished file in place under its final name; the rename never replaces a file. When
// another writer got there first, its file stands if compartido, else it is an error.
void coloca(files::WholeFile &f, const QString &destino, bool compartido)
{
    borra_registros(f.temporaryPath());
    try {
        f.commit(false);
        return;
    } catch (const files::Error &) {
    }
    // The failed rename does not say why it failed, so the destination is looked up afterwards:
    // present means another writer finished first, absent means the file could not be created.
    const bool existe = QFileInfo::exists(destino);
    if (existe && compartido)
        return;
    throw db::Error(db::ErrCannotOpen,
                    existe ? ya_existe(destino)
                           : QStringLiteral("No se ha podido crear el fichero %1.")
                                 .arg(QDir::toNativeSeparators(destino)));
}

// Writes a database file from scratch under a temporary name, then renames it into place,
// so the final name never holds a half-written file.
QString asegura_fichero(const QString &carpeta, const QString &nombre,
                        const std::function<void(db::Database &)> &crea)
{
    const QString destino = QDir(carpeta).filePath(nombre);
    // An existing file is returned as it is, without being opened or compared with the schema.
    if (QFileInfo::exists(destino))
        return destino;
    const auto f = fichero_entero(destino);
    try {
        auto d = db::Database::open(f->temporaryPath(), db::OpenMode::Create);
        try {
            crea(*d);
        } catch (...) {
            // Closed before the outer handler deletes the side files, which belong to an open
            // database.
            d->close();
            throw;
        }
        d->close();
    } catch (...) {
        borra_registros(f->temporaryPath());
        throw;
    }
    coloca(*f, destino, true);
    return destino;
}

} // namespace

QString asegura_modelo(const QString &carpeta)
{
    return asegura_fichero(carpeta, QStringLiteral("MODELO.MDB"), crea_estructura_empresa);
}

QString asegura_agenda(const QString &carpeta)
{
    return asegura_fichero(carpeta, QStringLiteral("AGENDA.MDB"), crea_estructura_agenda);
}

void crea_empresa_desde_modelo(const QString &carpeta, const QString &fichero)
{
    // An absolute name makes filePath ignore the folder for the destination; the template is still
    // looked for in carpeta.
    const QString destino = QDir(carpeta).filePath(fichero);
    if (QFileInfo::exists(destino))
        throw db::Error(db::ErrCannotOpen, ya_existe(destino));
    const QString modelo = asegura_modelo(carpeta);
    const auto f = fichero_entero(destino);
    QFile de(modelo);
    bool copiado = de.open(QIODevice::ReadOnly);
    try {
        while (copiado && !de.atEnd()) {
            const QByteArray bloque = de.read(1 << 20);
            // An empty block before the end of the file means the read failed, and it ends the
            // loop. Blocks are up to 1 MiB, so a 2.5 MiB template takes three reads.
            copiado = !bloque.isEmpty();
            f->write(bloque);
        }
    } catch (const files::Error &) {
        copiado = false;
    }
    if (!copiado)
        throw db::Error(db::ErrCannotOpen, QStringLiteral("No se ha podido copiar %1 en %2.")
                                               .arg(QDir::toNativeSeparators(modelo),
                                                    QDir::toNativeSeparators(destino)));
    // With false, a file that appeared since the check above is an error, not a result to share:
    // it would be another company's data.
    coloca(*f, destino, false);
}

} // namespace schema
