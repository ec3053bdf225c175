// Zip archives over libzip; every library call is checked and turned into archive::Error.
#include "platform/archive/archive.h"

#include "platform/not_a_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace archive {

namespace {

// Packs files into a zip archive, lists its entries, reads the start of one, unpacks one to disk
// and clears temporaries left by an unfinished write. Each call opens the archive anew, so nothing
// is kept between calls. Reading goes through openForReading, then a Closer that frees the handle
// on every exit, and locate where one entry is wanted. A failure ends in an Error carrying a code
// and a Spanish sentence, whose cause is built from the library's code and, where there is one,
// the system's. That sentence must be built before the handle holding the error is freed.
QByteArray native(const QString &path) { return QFile::encodeName(path); }

// The library's and the system's texts are English: every cause is told in our own words.
QString systemCause(int err)
{
    switch (err) {
    case ENOENT: return QStringLiteral("el archivo o la carpeta no existe");
    case EACCES:
    case EPERM: return QStringLiteral("permiso denegado");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("no queda espacio en el disco");
    case EROFS: return QStringLiteral("el disco es de sólo lectura");
    case EEXIST: return QStringLiteral("el archivo ya existe");
    case EISDIR: return QStringLiteral("es una carpeta");
    case ENOTDIR: return QStringLiteral("la carpeta no existe");
    case EIO: return QStringLiteral("error de lectura o escritura en el disco");
    case ENOMEM: return QStringLiteral("memoria insuficiente");
    case EMFILE:
    case ENFILE: return QStringLiteral("hay demasiados archivos abiertos");
    // Empty means no wording for this errno; cause then leaves the parenthesis out.
    default: return QString();
    }
}

QString libraryCause(int code)
{
    switch (code) {
    case ZIP_ER_MULTIDISK: return QStringLiteral("no se admiten archivos comprimidos en varios volúmenes");
    case ZIP_ER_RENAME: return QStringLiteral("no se puede dar su nombre al archivo temporal");
    case ZIP_ER_CLOSE: return QStringLiteral("no se puede cerrar el archivo");
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: return QStringLiteral("no se puede situar la lectura en el archivo");
    case ZIP_ER_READ: return QStringLiteral("error de lectura");
    case ZIP_ER_WRITE: return QStringLiteral("error de escritura");
    case ZIP_ER_CRC: return QStringLiteral("el contenido no coincide con su suma de comprobación: está dañado");
    case ZIP_ER_NOENT: return QStringLiteral("el archivo no existe");
    case ZIP_ER_EXISTS: return QStringLiteral("el archivo ya existe");
    case ZIP_ER_OPEN: return QStringLiteral("no se puede abrir el archivo");
    case ZIP_ER_TMPOPEN: return QStringLiteral("no se puede crear el archivo temporal");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("los datos comprimidos están dañados");
    case ZIP_ER_MEMORY: return QStringLiteral("memoria insuficiente");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("método de compresión no admitido");
    case ZIP_ER_EOF: return QStringLiteral("el archivo termina antes de tiempo: está incompleto");
    case ZIP_ER_NOZIP: return QStringLiteral("no es un archivo comprimido zip");
    case ZIP_ER_INCONS: return QStringLiteral("el archivo comprimido está dañado");
    case ZIP_ER_REMOVE: return QStringLiteral("no se puede borrar el archivo");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("el archivo comprimido está cifrado");
    case ZIP_ER_RDONLY: return QStringLiteral("el archivo comprimido es de sólo lectura");
    // A code without its own text still reaches the user by number, so this never returns an empty
    // string.
    default: return QStringLiteral("error %1 de la biblioteca de compresión").arg(code);
    }
}

// Joins the library's cause and the system's: ZIP_ER_OPEN with EACCES reads "no se puede abrir el
// archivo (permiso denegado)". The system code counts as an errno only for ZIP_ET_SYS; for zlib
// errors it is a zlib code, which systemCause would misread.
QString cause(zip_error_t *ze)
{
    const int code = zip_error_code_zip(ze);
    QString text = libraryCause(code);
    if (zip_error_system_type(ze) == ZIP_ET_SYS) {
        const QString sys = systemCause(zip_error_code_system(ze));
        if (!sys.isEmpty())
            text += QStringLiteral(" (") + sys + QLatin1Char(')');
    }
    return text;
}

// Goes by Qt's error category, since errorString may carry the system's own text. Call it before
// closing the file, because a successful close resets the error.
QString fileCause(const QFile &f)
{
    switch (f.error()) {
    case QFileDevice::ResourceError: return QStringLiteral("no queda espacio en el disco o faltan recursos del sistema");
    case QFileDevice::PermissionsError: return QStringLiteral("permiso denegado");
    case QFileDevice::OpenError: return QStringLiteral("no se puede abrir");
    case QFileDevice::WriteError: return QStringLiteral("error de escritura");
    case QFileDevice::ReadError: return QStringLiteral("error de lectura");
    default: return QStringLiteral("error de disco");
    }
}

// The message is copied into the Error before the throw, so ze may be freed while the exception
// travels.
[[noreturn]] void failWith(zip_error_t *ze, const QString &what)
{
    throw Error(zip_error_code_zip(ze), QStringLiteral("%1: %2.").arg(what, cause(ze)));
}

// The error belongs to za, so za must still be open here; a Closer in the caller discards it only
// during unwinding, after the text is made.
[[noreturn]] void failArchive(zip_t *za, const QString &what) { failWith(zip_get_error(za), what); }

// Opens an archive for reading; fails when it is missing or no zip. What stands there and is no
// file is refused by name, never opened.
zip_t *openForReading(const QString &archivePath)
{
    if (const QString what = platform::notAFile(archivePath); !what.isEmpty())
        throw Error(0, QStringLiteral("No se puede abrir el archivo comprimido '%1': en su lugar hay %2, no un fichero.")
                           .arg(archivePath, what));
    int code = 0;
    // ZIP_CHECKCONS adds consistency checks on the archive's structure, so a damaged one is
    // refused here rather than halfway through a read. ZIP_RDONLY keeps the handle from changing
    // the file.
    zip_t *za = zip_open(native(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        zip_error_t ze;
        // Without a handle there is no zip_get_error, so the error is rebuilt from the code. The
        // system part is taken from the current errno, so no call that could change errno belongs
        // between zip_open and this.
        zip_error_init_with_code(&ze, code);
        try {
            failWith(&ze, QStringLiteral("No se puede abrir el archivo comprimido '%1'").arg(archivePath));
        } catch (...) {
            // failWith always throws, so this is the only place where ze can be released before
            // the Error goes on.
            zip_error_fini(&ze);
            throw;
        }
    }
    // The caller owns the handle and must put it in a Closer before anything can throw.
    return za;
}

// Owns an open archive until the end of the scope. It discards rather than closes, so an exception
// during create leaves whatever stood at the archive's path as it was. Set za to null once the
// handle has been freed elsewhere.
struct Closer {
    zip_t *za;
    ~Closer()
    {
        if (za)
            zip_discard(za);
    }
};

} // namespace

void create(const QString &archivePath, const std::vector<Entry> &entries)
{
    // libzip writes no archive without entries and removes an existing one instead, so an empty
    // list is refused before opening.
    if (entries.empty())
        throw Error(0, QStringLiteral("No hay nada que comprimir en '%1'.").arg(archivePath));
    // libzip reads the sources only at zip_close; checking them first names the missing file
    // before any work is done. A folder fails this test too.
    for (const Entry &e : entries)
        if (!QFileInfo(e.sourcePath).isFile())
            throw Error(0, QStringLiteral("No se encuentra el archivo '%1'.").arg(e.sourcePath));
    int code = 0;
    // ZIP_TRUNCATE ignores the content of an existing archive, so the result holds just these
    // entries and nothing is merged. The old file stays on disk until zip_close succeeds.
    zip_t *za = zip_open(native(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        const QString detail = cause(&ze);
        zip_error_fini(&ze);
        throw Error(code, QStringLiteral("No se puede crear el archivo comprimido '%1': %2.").arg(archivePath, detail));
    }
    Closer guard{za};
    for (const Entry &e : entries) {
        // Start 0 and length -1 take the whole file.
        zip_source_t *src = zip_source_file(za, native(e.sourcePath).constData(), 0, -1);
        if (!src)
            failArchive(za, QStringLiteral("No se puede leer '%1'").arg(e.sourcePath));
        // Without ZIP_FL_OVERWRITE, a name given twice fails here with ZIP_ER_EXISTS.
        const zip_int64_t index = zip_file_add(za, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it is
            // still ours to free. After a success, freeing it would be a double free.
            zip_source_free(src);
            failArchive(za, QStringLiteral("No se puede añadir '%1'").arg(e.name));
        }
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0)
            failArchive(za, QStringLiteral("No se puede comprimir '%1'").arg(e.name));
    }
    // zip_close writes a temporary file and renames it over the archive only when complete.
    if (zip_close(za) != 0)
        failArchive(za, QStringLiteral("No se puede escribir el archivo comprimido '%1'").arg(archivePath));
    // A successful zip_close has already freed the handle, so the guard must let go of it. After a
    // failed one the handle is still alive and the guard discards it.
    guard.za = nullptr;
}

QStringList list(const QString &archivePath)
{
    zip_t *za = openForReading(archivePath);
    Closer guard{za};
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n < 0)
        failArchive(za, QStringLiteral("No se puede leer el archivo comprimido '%1'").arg(archivePath));
    QStringList names;
    for (zip_int64_t i = 0; i < n; ++i) {
        // ZIP_FL_ENC_GUESS returns the name as UTF-8 whatever its stored encoding. The pointer
        // belongs to the archive, hence the copy into a QString before the guard frees it.
        const char *name = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name)
            failArchive(za, QStringLiteral("No se puede leer el archivo comprimido '%1'").arg(archivePath));
        names.append(QString::fromUtf8(name));
    }
    return names;
}

namespace {

// The entry named exactly entryName, its declared sizes in st.
zip_int64_t locate(zip_t *za, const QString &archivePath, const QString &entryName, zip_stat_t &st)
{
    const zip_int64_t index = zip_name_locate(za, entryName.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        throw Error(ZIP_ER_NOENT, QStringLiteral("El archivo comprimido '%1' no contiene '%2'.").arg(archivePath, entryName));
    zip_stat_init(&st);
    // The size is required because callers bound their reads by it.
    if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        failArchive(za, QStringLiteral("No se puede leer '%1'").arg(entryName));
    return index;
}

} // namespace

EntryStart inspect(const QString &archivePath, const QString &entryName, int headSize)
{
    zip_t *za = openForReading(archivePath);
    Closer guard{za};
    zip_stat_t st;
    const zip_int64_t index = locate(za, archivePath, entryName, st);
    EntryStart r;
    // The unsigned 64-bit size is capped at the qint64 maximum, so a huge declared value cannot
    // turn negative.
    r.size = st.size > zip_uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(st.size);
    zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(index), 0);
    if (!zf)
        failArchive(za, QStringLiteral("No se puede leer '%1'").arg(entryName));
    // The smaller of the request and the entry: headSize 512 on an entry of 100 bytes gives 100,
    // and a negative headSize gives 0, which skips the loop.
    r.head.resize(qsizetype(std::min<qint64>(std::max(headSize, 0), r.size)));
    qsizetype have = 0;
    // zip_fread may return fewer bytes than asked, so reading goes on until the head is full or
    // the entry ends.
    while (have < r.head.size()) {
        const zip_int64_t got = zip_fread(zf, r.head.data() + have, zip_uint64_t(r.head.size() - have));
        if (got < 0) {
            // The error lives in zf, so its text and code are taken before zip_fclose frees it.
            const QString why = cause(zip_file_get_error(zf));
            const int code = zip_error_code_zip(zip_file_get_error(zf));
            zip_fclose(zf);
            throw Error(code, QStringLiteral("No se puede descomprimir '%1': %2.").arg(entryName, why));
        }
        if (got == 0)
            break;
        have += qsizetype(got);
    }
    // An entry that ends early leaves a shorter head without an error; size still tells the
    // declared value.
    r.head.truncate(have);
    zip_fclose(zf);
    return r;
}

void extract(const QString &archivePath, const QString &entryName, const QString &targetPath, bool intoEmptyFile)
{
    const QFileInfo target(targetPath);
    // An existing target is accepted only when intoEmptyFile is set and it is a file of 0 bytes,
    // so no content is overwritten.
    if (target.exists() && !(intoEmptyFile && target.isFile() && target.size() == 0))
        throw Error(0, QStringLiteral("El archivo '%1' ya existe.").arg(targetPath));
    // Noted before opening, since afterwards the file exists either way; it picks the open mode
    // and the cleanup below.
    const bool existed = target.exists();
    zip_t *za = openForReading(archivePath);
    Closer guard{za};
    zip_stat_t st;
    const zip_int64_t index = locate(za, archivePath, entryName, st);
    zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(index), 0);
    if (!zf)
        failArchive(za, QStringLiteral("No se puede leer '%1'").arg(entryName));

    QFile out(targetPath);
    // From here failures are recorded, not thrown, so that the entry and the output are closed
    // before the cleanup. The first one recorded is the one reported.
    QString failure;
    int failureCode = 0;
    // The mode repeats the check at the moment of opening: NewOnly fails if a file has appeared
    // meanwhile, ExistingOnly if the empty one has gone.
    const bool created = out.open(existed ? QIODevice::WriteOnly | QIODevice::ExistingOnly : QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!created) {
        failure = QStringLiteral("No se puede crear el archivo '%1': %2.").arg(targetPath, fileCause(out));
    } else {
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        zip_uint64_t total = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
            if (got < 0) {
                failureCode = zip_error_code_zip(zip_file_get_error(zf));
                failure = QStringLiteral("No se puede descomprimir '%1': %2.").arg(entryName, cause(zip_file_get_error(zf)));
                break;
            }
            if (got == 0)
                break;
            // Never more than the entry says it holds, whatever its compressed data gives.
            if (total + zip_uint64_t(got) > st.size) {
                failureCode = ZIP_ER_INCONS;
                failure = QStringLiteral("El contenido de '%1' no tiene el tamaño declarado.").arg(entryName);
                break;
            }
            if (out.write(buffer.constData(), got) != got) {
                failure = QStringLiteral("No se puede escribir el archivo '%1': %2.").arg(targetPath, fileCause(out));
                break;
            }
            total += zip_uint64_t(got);
        }
        // The opposite case to the check in the loop: the data ended cleanly but short of the
        // declared size.
        if (failure.isEmpty() && total != st.size)
            failure = QStringLiteral("El contenido de '%1' está incompleto.").arg(entryName);
    }
    // Closing the entry checks its CRC.
    const int closed = zip_fclose(zf);
    // zip_fclose returns the error code itself and zf is gone, so a fresh zip_error_t is needed to
    // word it. An earlier failure keeps its own message.
    if (failure.isEmpty() && closed != 0) {
        failureCode = closed;
        zip_error_t ze;
        zip_error_init_with_code(&ze, closed);
        failure = QStringLiteral("El contenido de '%1' está dañado: %2.").arg(entryName, cause(&ze));
        zip_error_fini(&ze);
    }
    if (out.isOpen()) {
        // QFile buffers writes, so a full disk may show only at the flush; close returns nothing
        // that could be tested.
        if (failure.isEmpty() && !out.flush())
            failure = QStringLiteral("No se puede escribir el archivo '%1': %2.").arg(targetPath, fileCause(out));
        out.close();
    }
    if (!failure.isEmpty()) {
        // An empty file that was there before is emptied again but kept; one made here is removed.
        // When the open failed, the path is left alone, since what stands there is not ours.
        if (created && existed)
            QFile::resize(targetPath, 0);
        else if (created)
            QFile::remove(targetPath);
        throw Error(failureCode, failure);
    }
}

// Returns how many files were removed; one that cannot be deleted is skipped without an error. Do
// not call it while create is writing the same archive, because the temporary in use matches the
// same pattern.
int removeLeftovers(const QString &archivePath)
{
    // The library writes the new archive as "<archive>.XXXXXX" and renames it when complete.
    const QFileInfo archive(archivePath);
    const QDir folder = archive.absoluteDir();
    static const QRegularExpression temporary(QStringLiteral("^[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QString prefix = archive.fileName() + QLatin1Char('.');
    for (const QFileInfo &f : folder.entryInfoList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        // The wildcard filter ignores case by default, so the prefix is compared again exactly.
        // For "copia.zip", "copia.zip.a1B2c3" goes, while "copia.zip.old" stays because its ending
        // has three characters, not six. Symbolic links stay too.
        if (f.fileName().size() != prefix.size() + 6 || !f.fileName().startsWith(prefix)
            || !temporary.match(f.fileName().mid(prefix.size())).hasMatch() || f.isSymLink())
            continue;
        if (QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace archive
