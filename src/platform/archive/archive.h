// Zip archives: writing one from files, listing its entries and extracting one entry.
#pragma once

#include "platform/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace archive {

// Every failure of the zip library or of the files around it; number is libzip's error code
// (0 when the failure is our own) and text says what failed, in the program's language.
class Error : public platform::NumberedError {
public:
    using NumberedError::NumberedError;
};

struct Entry {
    QString name;         // name inside the archive
    QString sourcePath;   // file whose bytes it holds
};

// Writes the archive with exactly these entries, deflated. An archive already under that name is
// replaced only once the new one is written whole; on failure it stays as it was.
void create(const QString &archivePath, const std::vector<Entry> &entries);

// Names of the entries, in archive order.
QStringList list(const QString &archivePath);

// The size an entry declares (uncompressed) and its first bytes (at most headSize), read without
// inflating the rest, so a caller can judge the entry before extracting it.
struct EntryStart {
    qint64 size = 0;
    QByteArray head;
};
EntryStart inspect(const QString &archivePath, const QString &entryName, int headSize);

// Writes the bytes of the entry named exactly entryName to targetPath, which must not exist (or,
// with intoEmptyFile, may be an empty file the caller holds). No more than the declared size is
// ever written, and the checksum is verified; on any failure targetPath is removed (emptied when
// it was there before).
void extract(const QString &archivePath, const QString &entryName, const QString &targetPath,
             bool intoEmptyFile = false);

// Removes the temporaries that a writer of this archive killed midway left beside it (the
// archive's name, a dot and six letters or digits). The caller makes sure no live writer of the
// archive is at work. Answers how many were removed.
int removeLeftovers(const QString &archivePath);

} // namespace archive
