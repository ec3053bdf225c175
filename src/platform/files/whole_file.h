// Files made for another program or person (bank files, accounting tables, HTML copies, PDFs,
// listings, backups, company files): written under "<name>.<pid>.tmp" in the target's folder, held
// by this process while it is written and renamed to their name only when whole, so the name never
// holds half a file. The temporaries of runs that died are removed at the next write into their
// folder and at start-up. They hold customers' data: readable by the owner alone (0600), or, in a
// shared folder (one its group may write), by that folder's group, which the file takes (0660).
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace files {

// A file that could not be written, in Spanish with the cause.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

class WholeFile {
public:
    // Creates the temporary (removing the dead ones of the folder first); Error when it cannot.
    explicit WholeFile(const QString &path);
    // An uncommitted temporary goes.
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    QString path() const { return m_path; }
    // Where a writer that opens files by name (a PDF printer, the database engine, the zip
    // library) writes; it may truncate or replace the file, never move it.
    QString temporaryPath() const { return m_temporary; }
    // Appends to the temporary.
    void write(const QByteArray &data);
    // Gives the whole file its name, replacing a file of that name, or, when replace is false,
    // only while that name is free (Error otherwise; the temporary stays for the caller to drop).
    void commit(bool replace = true);
    bool committed() const { return m_fd < 0 && m_committed; }

private:
    QString m_path, m_temporary;
    int m_fd = -1;
    bool m_committed = false;
};

// The whole data under path, in one go.
void writeWhole(const QString &path, const QByteArray &data, bool replace = true);

// Gives a file made by another layer the access the files of its folder get (0600 or 0660 with
// the shared folder's group).
void givePrivateAccess(const QString &path);

// Removes from folder the temporaries ("<name>.<pid>.tmp", with the logs and work files other
// layers keep beside them) that no live run holds; the number removed. With name, only its own.
int removeDeadTemporaries(const QString &folder, const QString &name = QString());

// The cause of a failed system call, in Spanish.
QString cause(int error);

} // namespace files
