#include "schema/schema.h"

#include "schema/grupos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>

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

void crea_estructura_empresa(db::Database &d)
{
    db::Transaction tx(d);
    for (const db::TableDef &def : tablas_empresa())
        d.createTable(def);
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

// A name beside the final one that no other writer uses.
QString nombre_temporal(const QString &destino)
{
    return QStringLiteral("%1.%2.tmp").arg(destino).arg(QRandomGenerator::global()->generate64(), 0, 16);
}

void borra_temporal(const QString &ruta)
{
    QFile::remove(ruta);
    QFile::remove(ruta + QStringLiteral("-wal"));
    QFile::remove(ruta + QStringLiteral("-shm"));
    QFile::remove(ruta + QStringLiteral("-journal"));
}

QString ya_existe(const QString &destino)
{
    return QStringLiteral("El fichero %1 ya existe.").arg(QDir::toNativeSeparators(destino));
}

// Puts a finished temporary file in place under its final name; the rename never replaces a file.
// When another writer got there first, its file stands if compartido, else it is an error.
void coloca(const QString &temporal, const QString &destino, bool compartido)
{
    if (QFile::rename(temporal, destino))
        return;
    const bool existe = QFileInfo::exists(destino);
    borra_temporal(temporal);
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
    if (QFileInfo::exists(destino))
        return destino;
    const QString temporal = nombre_temporal(destino);
    try {
        auto d = db::Database::open(temporal, db::OpenMode::Create);
        try {
            crea(*d);
        } catch (...) {
            d->close();
            throw;
        }
        d->close();
    } catch (...) {
        borra_temporal(temporal);
        throw;
    }
    coloca(temporal, destino, true);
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
    const QString destino = QDir(carpeta).filePath(fichero);
    if (QFileInfo::exists(destino))
        throw db::Error(db::ErrCannotOpen, ya_existe(destino));
    const QString modelo = asegura_modelo(carpeta);
    const QString temporal = nombre_temporal(destino);
    if (!QFile::copy(modelo, temporal)) {
        borra_temporal(temporal);
        throw db::Error(db::ErrCannotOpen, QStringLiteral("No se ha podido copiar %1 en %2.")
                                               .arg(QDir::toNativeSeparators(modelo),
                                                    QDir::toNativeSeparators(destino)));
    }
    coloca(temporal, destino, false);
}

} // namespace schema
