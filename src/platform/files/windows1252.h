// Texts for readers that expect Windows-1252 (the accounting tables, the listings' text files).
// The rule for what the code page lacks: a control character (a NUL too) becomes a space, a
// character whose decomposition is made of Windows-1252 characters becomes those (accents the
// page lacks dropped: "ő" gives "o", "ﬁ" gives "fi"), anything else one "?" per character.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace files {

QByteArray toWindows1252(const QString &text);
// The same, appended to out.
void appendWindows1252(QByteArray &out, QStringView text);
QString fromWindows1252(const QByteArray &bytes);

} // namespace files
