// Backup and restore of a company file through zip archives.
#include "admin/copias.h"

#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "services/empresa_danada.h"
#include "services/trabajo_largo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

namespace admin {

namespace {

QString nombre_bd(const QString &ruta) { return QFileInfo(ruta).fileName(); }

// The engine's own texts are English: the cause is told in our words, with the layer's numbers.
[[noreturn]] void falla_sqlite(sqlite3 *h, const QString &que)
{
    struct Causa {
        int rc, numero;
        const char *texto;
    };
    static const Causa causas[] = {
        {SQLITE_BUSY, db::ErrLocked, "el archivo está en uso por otro proceso"},
        {SQLITE_LOCKED, db::ErrLocked, "el archivo está en uso por otro proceso"},
        {SQLITE_NOTADB, db::ErrNotDatabase, "el archivo no es una base de datos"},
        {SQLITE_CORRUPT, db::ErrCorrupt, "la base de datos está dañada"},
        {SQLITE_FULL, db::ErrDiskFull, "no queda espacio en el disco"},
        {SQLITE_IOERR, db::ErrDiskIo, "error de disco al leer o escribir"},
        {SQLITE_NOMEM, db::ErrOutOfMemory, "memoria insuficiente"},
        {SQLITE_READONLY, db::ErrReadOnly, "el archivo o la carpeta es de sólo lectura"},
        {SQLITE_CANTOPEN, db::ErrCannotOpen, "no se puede abrir el archivo"},
        {SQLITE_PERM, db::ErrCannotOpen, "no se puede abrir el archivo"},
    };
    const int rc = (h ? sqlite3_errcode(h) : SQLITE_NOMEM) & 0xff;
    Causa c{rc, db::ErrSql, "error de la base de datos"};
    for (const Causa &k : causas)
        if (k.rc == rc)
            c = k;
    const QString texto = que + QStringLiteral(": ") + QString::fromUtf8(c.texto) + QLatin1Char('.');
    // What the user can act on is said in words; the engine's other failures keep their number.
    if (c.numero == db::ErrSql)
        throw db::Error(c.numero, texto);
    throw db::Refusal(c.numero, texto);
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
        throw db::Refusal(db::ErrSql, que);
}

// The file reads back whole as a company database.
void comprueba_base(const QString &ruta, const QString &nombre)
{
    const QString que = QStringLiteral("La copia de %1 no es un archivo de empresa válido").arg(nombre);
    QString causa;
    try {
        auto d = db::Database::open(ruta, db::OpenMode::ReadOnly);
        if (d->scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
            causa = QStringLiteral("La base de datos está dañada.");
        else if (!d->hasTable(QStringLiteral("Datos Empresa")))
            causa = QStringLiteral("No tiene la tabla \"Datos Empresa\".");
        d->close();
    } catch (const db::Error &e) {
        causa = e.text();
    }
    if (!causa.isEmpty())
        throw db::Refusal(db::ErrNotDatabase, que + QStringLiteral(". ") + causa);
}

void quita_registros(const QString &ruta)
{
    for (const char *sufijo : {"-wal", "-shm", "-journal"})
        QFile::remove(ruta + QLatin1String(sufijo));
}

// A step on the work file: a zip library failure comes out as the database layer's error numero,
// and any failure removes the work file's logs.
template <class Paso>
void en_trabajo(const QString &temporal, int numero, Paso paso)
{
    try {
        paso();
    } catch (const archive::Error &e) {
        quita_registros(temporal);
        throw db::Refusal(numero, e.text());
    } catch (const files::Error &e) {
        quita_registros(temporal);
        throw db::Refusal(numero, e.text());
    } catch (...) {
        quita_registros(temporal);
        throw;
    }
}

// The work file of a backup or a restore, held while it runs: one of a dead run is taken over
// (its logs go too), one of a live run refuses with enUso.
std::unique_ptr<db::WorkFile> toma_trabajo(const QString &ruta, const QString &enUso)
{
    std::unique_ptr<db::WorkFile> w;
    try {
        w = std::make_unique<db::WorkFile>(ruta);
    } catch (const db::Error &e) {
        if (e.number() == db::ErrLocked)
            throw db::Refusal(db::ErrLocked, enUso);
        throw;
    }
    quita_registros(ruta);
    return w;
}

// What a restore extracts into, beside the company: a work file of its run alone.
const QString kRestaura = QStringLiteral(".restaura-");

// Big-endian number of n bytes at a position of the header.
quint64 numero_cabecera(const QByteArray &c, int en, int n)
{
    quint64 v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | quint8(c[en + i]);
    return v;
}

QString megas(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20) + QStringLiteral(" MB"); }

// Runs f on the thread of the windows, where the program's own connection lives, and waits for it.
void en_hilo_principal(const std::function<void()> &f)
{
    QCoreApplication *aplicacion = QCoreApplication::instance();
    if (!aplicacion || QThread::currentThread() == aplicacion->thread()) {
        f();
        return;
    }
    std::exception_ptr fallo;
    QMetaObject::invokeMethod(
        aplicacion,
        [&] {
            try {
                f();
            } catch (...) {
                fallo = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (fallo)
        std::rethrow_exception(fallo);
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
        throw db::Refusal(db::ErrCannotOpen, QStringLiteral("La carpeta '%1' no existe.").arg(carpeta_destino));
    const QString nombre = nombre_bd(ruta_empresa);
    const QString zip = nombre_copia(carpeta_destino, nombre);
    // The copy is taken beside the archive, under a name of its own held while the backup runs;
    // what a backup killed midway left (that copy, the library's half-written archives) goes first.
    auto trabajo = toma_trabajo(QDir(carpeta_destino).filePath(QStringLiteral(".copia-") + nombre),
                                QStringLiteral("Ya se está haciendo otra copia de seguridad de %1 en esa carpeta.")
                                    .arg(nombre));
    const QString temporal = trabajo->path();
    archive::removeLeftovers(zip);
    // On a large company it takes a while: under the box of long work, on a thread of its own.
    servicios::trabajo_largo(QStringLiteral("Copia de seguridad"), [&](servicios::Avance &avance) {
        // Removing a company-sized copy takes a while too: here, under the box.
        const auto quita = qScopeGuard([&] {
            quita_registros(temporal);
            trabajo.reset();
        });
        en_trabajo(temporal, db::ErrSql, [&] {
            avance.dice(QStringLiteral("Copiando la empresa %1 en '%2'...").arg(nombre.toUpper(), zip), 0, 0);
            try {
                copia_consistente(ruta_empresa, temporal);
                comprueba_base(temporal, nombre);
            } catch (const db::Error &e) {
                // A copy that does not read back whole is first a question of the company itself:
                // damage there is told as the company's, never as a fault of the backups.
                if (e.number() == db::ErrNotDatabase || e.number() == db::ErrCorrupt)
                    servicios::comprueba_empresa_entera(
                        ruta_empresa, QStringLiteral("No se ha hecho la copia de seguridad."), true, &avance);
                throw;
            }
            avance.dice(QStringLiteral("Comprimiendo la copia de la empresa %1 en '%2'...").arg(nombre.toUpper(), zip), 0, 0);
            files::WholeFile archivo(zip);
            archive::create(archivo.temporaryPath(), {{nombre, temporal}});
            if (archive::list(archivo.temporaryPath()) != QStringList{nombre})
                throw db::Refusal(db::ErrSql, QStringLiteral("El archivo '%1' no ha quedado bien escrito.").arg(zip));
            archivo.commit();
        });
    });
    return zip;
}

QString motivo_entrada_no_restaurable(qint64 tamaño, const QByteArray &cabecera, qint64 libre)
{
    // An SQLite file starts with its 16-byte mark; its header gives the page size (1 stands for
    // 65536) and, while the change counter matches the number the size is valid for, the pages.
    if (cabecera.size() < 100 || !cabecera.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return QStringLiteral("su contenido no es una base de datos");
    quint64 pagina = numero_cabecera(cabecera, 16, 2);
    if (pagina == 1)
        pagina = 65536;
    const quint64 paginas = numero_cabecera(cabecera, 28, 4);
    if (pagina < 512 || (pagina & (pagina - 1)) != 0 || paginas == 0
        || numero_cabecera(cabecera, 24, 4) != numero_cabecera(cabecera, 92, 4) || tamaño < 0
        || pagina * paginas != quint64(tamaño))
        return QStringLiteral("no tiene el tamaño de la base de datos que contiene");
    if (libre >= 0 && tamaño > libre)
        return QStringLiteral("ocupa %1 y en el disco solo quedan %2 libres").arg(megas(tamaño), megas(libre));
    return QString();
}

void limpia_restauraciones_muertas(const QString &carpeta)
{
    db::removeDeadWorkFiles(carpeta, kRestaura + QStringLiteral("*"));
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

namespace {

void restaura(const QString &ruta_empresa, const QString &carpeta_origen, servicios::Avance &avance)
{
    const QString nombre = nombre_bd(ruta_empresa);
    const QString zip = nombre_copia(carpeta_origen, nombre);
    QString entrada;
    try {
        const QStringList entradas = archive::list(zip);
        for (const QString &e : entradas) {
            if (entrada_sospechosa(e))
                throw db::Refusal(db::ErrCannotOpen, QStringLiteral("El archivo '%1' contiene una entrada no válida: '%2'. "
                                                                  "No se restaura nada.").arg(zip, e));
            if (e.compare(nombre, Qt::CaseInsensitive) == 0)
                entrada = e;
        }
    } catch (const archive::Error &e) {
        throw db::Refusal(db::ErrCannotOpen, e.text());
    }
    if (entrada.isEmpty())
        throw db::Refusal(db::ErrCannotOpen, QStringLiteral("El archivo '%1' no contiene la empresa %2.").arg(zip, nombre));

    const QString carpeta = QFileInfo(ruta_empresa).absolutePath();
    // Judged before anything is extracted: exactly a company file, and room for it on the disk.
    try {
        const archive::EntryStart inicio = archive::inspect(zip, entrada, 100);
        const QStorageInfo disco(carpeta);
        const QString motivo = motivo_entrada_no_restaurable(inicio.size, inicio.head,
                                                             disco.isValid() ? disco.bytesAvailable() : -1);
        if (!motivo.isEmpty())
            throw db::Refusal(db::ErrNotDatabase, QStringLiteral("La entrada %1 del archivo '%2' no se puede restaurar: %3. "
                                                               "No se restaura nada.").arg(entrada, zip, motivo));
    } catch (const archive::Error &e) {
        throw db::Refusal(db::ErrCannotOpen, e.text());
    }
    // Held as an opening holds it, on every kind of folder, its lock saying it is being restored:
    // another workstation's restore, repair or opening is told so meanwhile.
    const db::CompanyWorkClaim reservada(ruta_empresa, db::CompanyWork::Restore);
    // Extracted into a work file of this run alone, held while the restore runs; what killed
    // restores of this company on this computer left goes first.
    const QString raiz = QDir(carpeta).filePath(kRestaura + nombre);
    db::removeDeadWorkFiles(carpeta, QFileInfo(raiz).fileName());
    const auto trabajo = db::WorkFile::own(raiz);
    const QString temporal = trabajo->path();
    avance.dice(QStringLiteral("Restaurando la empresa %1 desde '%2'...").arg(nombre.toUpper(), zip), 0, 0);
    en_trabajo(temporal, db::ErrCannotOpen, [&] {
        trabajo->checkOurs();
        archive::extract(zip, entrada, temporal, true);
        trabajo->checkOurs();
        comprueba_base(temporal, nombre);
        files::givePrivateAccess(temporal);
    });

    en_hilo_principal([&] {
        if (db::sharedOpen() && QFileInfo(db::sharedFile()) == QFileInfo(ruta_empresa))
            db::closeShared();
    });
    try {
        trabajo->checkOurs();
        if (QFileInfo(ruta_empresa).exists()) {
            // Held exclusively while the new file takes its name, so nobody opens it halfway.
            Conexion c;
            const QString enUso = QStringLiteral("El archivo '%1' está en uso en otro puesto. Ciérrelo allí antes de "
                                                 "restaurar la copia.").arg(nombre);
            try {
                c.abre(ruta_empresa, SQLITE_OPEN_READWRITE, enUso);
                if (c.texto("PRAGMA journal_mode=DELETE", enUso).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
                    throw db::Refusal(db::ErrLocked, enUso);
                c.ejecuta("PRAGMA locking_mode=EXCLUSIVE", enUso);
                c.ejecuta("BEGIN EXCLUSIVE", enUso);
            } catch (const db::Error &e) {
                // A file that is no database (zeroed, overwritten, cut short) cannot be read by any
                // connection, so none holds it: every opening refuses it. It is replaced as it stands.
                if (e.number() != db::ErrNotDatabase && e.number() != db::ErrCorrupt)
                    throw db::Refusal(db::ErrLocked, enUso);
            }
            // Only the copy this run extracted and checked takes the company's name.
            trabajo->checkOurs();
            if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta_empresa).constData()) != 0)
                throw db::Refusal(db::ErrCannotOpen, QStringLiteral("No se puede reemplazar el archivo '%1'.").arg(nombre));
            sqlite3_exec(c.h, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta_empresa).constData()) != 0) {
            throw db::Refusal(db::ErrCannotOpen, QStringLiteral("No se puede crear el archivo '%1'.").arg(nombre));
        }
    } catch (...) {
        quita_registros(temporal);
        throw;
    }
    quita_registros(temporal);
    // Logs of the old file must not be replayed onto the restored one.
    QFile::remove(ruta_empresa + QLatin1String("-wal"));
    QFile::remove(ruta_empresa + QLatin1String("-shm"));
    QFile::remove(ruta_empresa + QLatin1String("-journal"));
    // The damage of the old file is gone with it.
    db::forgetDamage(ruta_empresa);
}

} // namespace

void restaura_copia(const QString &ruta_empresa, const QString &carpeta_origen)
{
    // On a large company the extraction, and the freeing of the file it replaces, take a while:
    // under the box of long work, on a thread of its own.
    servicios::trabajo_largo(QStringLiteral("Restaurar Copia"), [&](servicios::Avance &avance) {
        restaura(ruta_empresa, carpeta_origen, avance);
    });
}

} // namespace admin
