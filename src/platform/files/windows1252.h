// Texts for readers that expect Windows-1252 (the accounting tables, the listings' text files).
// The rule for what the code page lacks: a control character (a NUL too) becomes a space, a
// character whose decomposition starts with a Windows-1252 character becomes that one (accents and
// the rest dropped: "ő" gives "o", "ﬁ" "f", "№" "N", "㎏" "k"), anything else "?": one character
// never gives more than one byte, so a text cut to a field's characters fits its bytes.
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
