// Backup and restore of a company file through zip archives.
#include "admin/copias.h"

#include "platform/archive/archive.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace admin {

namespace {

QString nombre_bd(const QString &ruta) { return QFileInfo(ruta).fileName(); }

void quita_fichero(const QString &ruta)
{
    for (const char *sufijo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(ruta + QLatin1String(sufijo));
}

[[noreturn]] void falla_sqlite(sqlite3 *h, const QString &que)
{
    const QString texto = que + QStringLiteral(": ") + QString::fromUtf8(h ? sqlite3_errmsg(h) : "sin memoria");
    const int rc = h ? sqlite3_errcode(h) : SQLITE_NOMEM;
    throw db::Error(rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? db::ErrLocked : db::ErrSql, texto);
}

// A raw connection, closed when it goes.
struct Conexion {
    sqlite3 *h = nullptr;
    ~Conexion() { sqlite3_close_v2(h); }
    void abre(const QString &ruta, int flags, const QString &que)
    {
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &h, flags, nullptr) != SQLITE_OK)
            falla_sqlite(h, que);
        sqlite3_busy_timeout(h, 2000);
    }
    void ejecuta(const char *sql, const QString &que)
    {
        if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            falla_sqlite(h, que);
    }
    QString texto(const char *sql, const QString &que)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            falla_sqlite(h, que);
        QString r;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            falla_sqlite(h, que);
        return r;
    }
};

// A consistent copy of the database into destino through the backup API, left in rollback-journal
// mode so the file stands alone.
void copia_consistente(const QString &origen, const QString &destino)
{
    const QString que = QStringLiteral("No se puede copiar %1").arg(nombre_bd(origen));
    Conexion src, dst;
    src.abre(origen, SQLITE_OPEN_READONLY, que);
    dst.abre(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, que);
    sqlite3_backup *b = sqlite3_backup_init(dst.h, "main", src.h, "main");
    if (!b)
        falla_sqlite(dst.h, que);
    int rc;
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int fin = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || fin != SQLITE_OK)
        falla_sqlite(dst.h, que);
    if (dst.texto("PRAGMA journal_mode=DELETE", que).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw db::Error(db::ErrSql, que);
}

// The file reads back whole as a company database.
void comprueba_base(const QString &ruta, const QString &nombre)
{
    const QString que = QStringLiteral("La copia de %1 no es un archivo de empresa válido").arg(nombre);
    Conexion c;
    c.abre(ruta, SQLITE_OPEN_READONLY, que);
    if (c.texto("PRAGMA quick_check", que) != QLatin1String("ok")
        || c.texto("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='Datos Empresa'", que) != QLatin1String("1"))
        throw db::Error(db::ErrNotDatabase, que + QLatin1Char('.'));
}

} // namespace

QString nombre_copia(const QString &carpeta, const QString &fichero_empresa)
{
    QString r = carpeta;
    if (!r.endsWith(QLatin1Char('\\')) && !r.endsWith(QLatin1Char('/')))
        r += QDir::separator() == QLatin1Char('\\') ? QStringLiteral("\\") : QStringLiteral("/");
    const QString nombre = QFileInfo(fichero_empresa).fileName();
    return r + nombre.left(nombre.size() - 4) + QStringLiteral(".ZIP");
}

QString hace_copia(const QString &ruta_empresa, const QString &carpeta_destino)
{
    if (!QFileInfo(carpeta_destino).isDir())
        throw db::Error(db::ErrCannotOpen, QStringLiteral("La carpeta '%1' no existe.").arg(carpeta_destino));
    const QString nombre = nombre_bd(ruta_empresa);
    const QString zip = nombre_copia(carpeta_destino, nombre);
    // The copy is taken beside the archive, under a name of its own, and removed afterwards.
    const QString temporal = QDir(carpeta_destino).filePath(QStringLiteral(".copia-") + nombre);
    quita_fichero(temporal);
    try {
        copia_consistente(ruta_empresa, temporal);
        comprueba_base(temporal, nombre);
        archive::create(zip, {{nombre, temporal}});
        if (archive::list(zip) != QStringList{nombre})
            throw db::Error(db::ErrSql, QStringLiteral("El archivo '%1' no ha quedado bien escrito.").arg(zip));
    } catch (const archive::Error &e) {
        quita_fichero(temporal);
        throw db::Error(db::ErrSql, e.text());
    } catch (...) {
        quita_fichero(temporal);
        throw;
    }
    quita_fichero(temporal);
    return zip;
}

bool entrada_sospechosa(const QString &nombre)
{
    return nombre.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\'))
           || nombre.contains(QLatin1Char(':')) || nombre.contains(QLatin1String(".."));
}

bool empresa_abierta_en_otro_puesto(const QString &ruta_empresa)
{
    if (!QFileInfo(ruta_empresa).isFile())
        return false;
    // Leaving WAL needs the only connection to the file: any other one, anywhere, keeps it in WAL.
    Conexion c;
    try {
        c.abre(ruta_empresa, SQLITE_OPEN_READWRITE, QStringLiteral("No se puede abrir %1").arg(ruta_empresa));
        sqlite3_busy_timeout(c.h, 500);
        const QString modo = c.texto("PRAGMA journal_mode=DELETE", QString());
        if (modo.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return true;
        c.ejecuta("BEGIN EXCLUSIVE; COMMIT", QString());
    } catch (const db::Error &) {
        return true;
    }
    return false;
}

void restaura_copia(const QString &ruta_empresa, const QString &carpeta_origen)
{
    const QString nombre = nombre_bd(ruta_empresa);
    const QString zip = nombre_copia(carpeta_origen, nombre);
    QString entrada;
    try {
        const QStringList entradas = archive::list(zip);
        for (const QString &e : entradas) {
            if (entrada_sospechosa(e))
                throw db::Error(db::ErrCannotOpen, QStringLiteral("El archivo '%1' contiene una entrada no válida: '%2'. "
                                                                  "No se restaura nada.").arg(zip, e));
            if (e.compare(nombre, Qt::CaseInsensitive) == 0)
                entrada = e;
        }
    } catch (const archive::Error &e) {
        throw db::Error(db::ErrCannotOpen, e.text());
    }
    if (entrada.isEmpty())
        throw db::Error(db::ErrCannotOpen, QStringLiteral("El archivo '%1' no contiene la empresa %2.").arg(zip, nombre));

    const QString carpeta = QFileInfo(ruta_empresa).absolutePath();
    const QString temporal = QDir(carpeta).filePath(QStringLiteral(".restaura-") + nombre);
    quita_fichero(temporal);
    try {
        archive::extract(zip, entrada, temporal);
        comprueba_base(temporal, nombre);
    } catch (const archive::Error &e) {
        quita_fichero(temporal);
        throw db::Error(db::ErrCannotOpen, e.text());
    } catch (...) {
        quita_fichero(temporal);
        throw;
    }

    if (db::sharedOpen() && QFileInfo(db::sharedFile()) == QFileInfo(ruta_empresa))
        db::closeShared();
    try {
        if (QFileInfo(ruta_empresa).exists()) {
            // Held exclusively while the new file takes its name, so nobody opens it halfway.
            Conexion c;
            const QString enUso = QStringLiteral("El archivo '%1' está en uso en otro puesto. Ciérrelo allí antes de "
                                                 "restaurar la copia.").arg(nombre);
            try {
                c.abre(ruta_empresa, SQLITE_OPEN_READWRITE, enUso);
                if (c.texto("PRAGMA journal_mode=DELETE", enUso).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
                    throw db::Error(db::ErrLocked, enUso);
                c.ejecuta("PRAGMA locking_mode=EXCLUSIVE", enUso);
                c.ejecuta("BEGIN EXCLUSIVE", enUso);
            } catch (const db::Error &) {
                throw db::Error(db::ErrLocked, enUso);
            }
            if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta_empresa).constData()) != 0)
                throw db::Error(db::ErrCannotOpen, QStringLiteral("No se puede reemplazar el archivo '%1'.").arg(nombre));
            sqlite3_exec(c.h, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta_empresa).constData()) != 0) {
            throw db::Error(db::ErrCannotOpen, QStringLiteral("No se puede crear el archivo '%1'.").arg(nombre));
        }
    } catch (...) {
        quita_fichero(temporal);
        throw;
    }
    // Logs of the old file must not be replayed onto the restored one.
    QFile::remove(ruta_empresa + QLatin1String("-wal"));
    QFile::remove(ruta_empresa + QLatin1String("-shm"));
    QFile::remove(ruta_empresa + QLatin1String("-journal"));
}

} // namespace admin
