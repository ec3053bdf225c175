// Zip archives over libzip; every library call is checked and turned into archive::Error.
#include "platform/archive/archive.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace archive {

Error::Error(int number, const QString &text) : std::runtime_error(text.toStdString()), m_number(number), m_text(text) {}

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

[[noreturn]] void failWith(zip_error_t *ze, const QString &what)
{
    const int code = zip_error_code_zip(ze);
    const QString detail = QString::fromUtf8(zip_error_strerror(ze));
    throw Error(code, QStringLiteral("%1: %2").arg(what, detail));
}

[[noreturn]] void failArchive(zip_t *za, const QString &what) { failWith(zip_get_error(za), what); }

// Opens an archive for reading; fails when it is missing or no zip.
zip_t *openForReading(const QString &archivePath)
{
    int code = 0;
    zip_t *za = zip_open(native(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        try {
            failWith(&ze, QStringLiteral("No se puede abrir el archivo comprimido '%1'").arg(archivePath));
        } catch (...) {
            zip_error_fini(&ze);
            throw;
        }
    }
    return za;
}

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
    if (entries.empty())
        throw Error(0, QStringLiteral("No hay nada que comprimir en '%1'.").arg(archivePath));
    for (const Entry &e : entries)
        if (!QFileInfo(e.sourcePath).isFile())
            throw Error(0, QStringLiteral("No se encuentra el archivo '%1'.").arg(e.sourcePath));
    int code = 0;
    zip_t *za = zip_open(native(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        const QString detail = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw Error(code, QStringLiteral("No se puede crear el archivo comprimido '%1': %2").arg(archivePath, detail));
    }
    Closer guard{za};
    for (const Entry &e : entries) {
        zip_source_t *src = zip_source_file(za, native(e.sourcePath).constData(), 0, -1);
        if (!src)
            failArchive(za, QStringLiteral("No se puede leer '%1'").arg(e.sourcePath));
        const zip_int64_t index = zip_file_add(za, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            failArchive(za, QStringLiteral("No se puede añadir '%1'").arg(e.name));
        }
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0)
            failArchive(za, QStringLiteral("No se puede comprimir '%1'").arg(e.name));
    }
    // zip_close writes a temporary file and renames it over the archive only when complete.
    if (zip_close(za) != 0)
        failArchive(za, QStringLiteral("No se puede escribir el archivo comprimido '%1'").arg(archivePath));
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
        const char *name = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name)
            failArchive(za, QStringLiteral("No se puede leer el archivo comprimido '%1'").arg(archivePath));
        names.append(QString::fromUtf8(name));
    }
    return names;
}

void extract(const QString &archivePath, const QString &entryName, const QString &targetPath)
{
    if (QFileInfo::exists(targetPath))
        throw Error(0, QStringLiteral("El archivo '%1' ya existe.").arg(targetPath));
    zip_t *za = openForReading(archivePath);
    Closer guard{za};
    const zip_int64_t index = zip_name_locate(za, entryName.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        throw Error(ZIP_ER_NOENT, QStringLiteral("El archivo comprimido '%1' no contiene '%2'.").arg(archivePath, entryName));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        failArchive(za, QStringLiteral("No se puede leer '%1'").arg(entryName));
    zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(index), 0);
    if (!zf)
        failArchive(za, QStringLiteral("No se puede leer '%1'").arg(entryName));

    QFile out(targetPath);
    QString failure;
    int failureCode = 0;
    const bool created = out.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!created) {
        failure = QStringLiteral("No se puede crear el archivo '%1': %2").arg(targetPath, out.errorString());
    } else {
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        zip_uint64_t total = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
            if (got < 0) {
                failureCode = zip_error_code_zip(zip_file_get_error(zf));
                failure = QStringLiteral("No se puede descomprimir '%1': %2")
                              .arg(entryName, QString::fromUtf8(zip_file_strerror(zf)));
                break;
            }
            if (got == 0)
                break;
            if (out.write(buffer.constData(), got) != got) {
                failure = QStringLiteral("No se puede escribir el archivo '%1': %2").arg(targetPath, out.errorString());
                break;
            }
            total += zip_uint64_t(got);
        }
        if (failure.isEmpty() && total != st.size)
            failure = QStringLiteral("El contenido de '%1' está incompleto.").arg(entryName);
    }
    // Closing the entry checks its CRC.
    const int closed = zip_fclose(zf);
    if (failure.isEmpty() && closed != 0) {
        failureCode = closed;
        zip_error_t ze;
        zip_error_init_with_code(&ze, closed);
        failure = QStringLiteral("El contenido de '%1' está dañado: %2").arg(entryName, QString::fromUtf8(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
    }
    if (out.isOpen()) {
        if (failure.isEmpty() && !out.flush())
            failure = QStringLiteral("No se puede escribir el archivo '%1': %2").arg(targetPath, out.errorString());
        out.close();
    }
    if (!failure.isEmpty()) {
        if (created)
            QFile::remove(targetPath);
        throw Error(failureCode, failure);
    }
}

} // namespace archive
