// A company file damaged where the opening's quick check does not look: a leaf page in the middle
// of a table, neither its first nor its last, overwritten with junk.
#pragma once

#include "platform/db/database.h"

#include <QFile>
#include <QList>

namespace prueba {

// Adds 3000 rows to tabla of the closed company file at ruta (codes 1 to 3000, the text field
// relleno filled), so that it spans many pages, then damages a leaf page in its middle. Answers
// the page number; 0 when the table spans too few pages or the file could not be written.
inline qint64 estropea_pagina_central(const QString &ruta, const QString &tabla, const QString &relleno)
{
    qint64 medio = 0, tamaño = 0;
    {
        auto d = db::Database::open(ruta);
        d->execute(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 3000) "
                                  "INSERT INTO %1 (\"Codigo\", %2) SELECT i, printf('Registro de prueba %05d', i) FROM s")
                       .arg(db::quoted(tabla), db::quoted(relleno)));
        tamaño = d->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        QList<qint64> hojas;
        auto s = d->openSnapshot(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                                                "ORDER BY pageno"),
                                 {tabla});
        for (; !s->eof(); s->moveNext())
            hojas << s->value(0).toLongLong();
        d->close();
        if (hojas.size() < 10)
            return 0;
        medio = hojas.at(hojas.size() / 2);
    }
    QFile f(ruta);
    if (QFile::exists(ruta + QStringLiteral("-wal")) || !f.open(QIODevice::ReadWrite) || !f.seek((medio - 1) * tamaño)
        || f.write(QByteArray(int(tamaño), '\x5a')) != tamaño)
        return 0;
    return medio;
}

// Damage that a compaction mends, as the full check finds it: the closed company file at ruta given
// free pages (a table of 3000 rows made and dropped), then the first page of its list of free pages
// overwritten with junk. No row of the company is lost. Answers that page; 0 when none.
inline qint64 estropea_paginas_libres(const QString &ruta)
{
    qint64 tamaño = 0, libre = 0;
    {
        auto d = db::Database::open(ruta);
        d->execute(QStringLiteral("CREATE TABLE Sobrante (n INTEGER PRIMARY KEY, texto TEXT)"));
        d->execute(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 3000) "
                                  "INSERT INTO Sobrante SELECT i, printf('Registro sobrante %05d', i) FROM s"));
        d->execute(QStringLiteral("DROP TABLE Sobrante"));
        tamaño = d->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        d->close();
    }
    QFile f(ruta);
    if (QFile::exists(ruta + QStringLiteral("-wal")) || !f.open(QIODevice::ReadWrite) || !f.seek(32))
        return 0;
    const QByteArray n = f.read(4);
    for (char c : n)
        libre = (libre << 8) | quint8(c);
    if (libre == 0 || !f.seek((libre - 1) * tamaño) || f.write(QByteArray(int(tamaño), '\x5a')) != tamaño)
        return 0;
    return libre;
}

} // namespace prueba
