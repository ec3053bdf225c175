// Zip archives: writing one from files, listing its entries and extracting one entry.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace archive {

// Every failure of the zip library or of the files around it; number is libzip's error code
// (0 when the failure is our own) and text says what failed, in the program's language.
class Error : public std::runtime_error {
public:
    Error(int number, const QString &text);
    int number() const { return m_number; }
    QString text() const { return m_text; }

private:
    int m_number;
    QString m_text;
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

// Writes the bytes of the entry named exactly entryName to targetPath, which must not exist.
// The checksum is verified; on any failure targetPath is removed.
void extract(const QString &archivePath, const QString &entryName, const QString &targetPath);

} // namespace archive
