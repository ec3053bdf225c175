/*
 * Converts between Qt's UTF-16 text and Windows-1252 bytes. Code points below 0x80 and from 0xA0
 * to 0xFF keep their value as the byte; the range between goes through the Alto table, read by
 * index in one direction and searched in the other. toWindows1252 starts an empty array and hands
 * it to appendWindows1252, which copies printable ASCII straight across and sends any other text
 * through append, one code point at a time.
 */
#include "platform/files/windows1252.h"

#include <algorithm>
#include <QList>

#include <array>

namespace files {

namespace {

// 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> Alto = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of a code point, or -1.
int byteOf(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (size_t i = 0; i < Alto.size(); ++i)
        if (Alto[i] != 0 && Alto[i] == u)
            return int(0x80 + i);
    return -1;
}

void append(QByteArray &out, char32_t u)
{
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
        out += ' ';
        return;
    }
    if (const int b = byteOf(u); b >= 0) {
        out += char(b);
        return;
    }
    // One character, one byte: the first of its decomposition ("ﬁ" gives "f", "ő" "o").
    const QString parts = QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_KD);
    // A decomposition that begins outside the basic plane needs both its surrogates, or toUcs4
    // would get half a character.
    const auto first = parts.left(parts.isEmpty() || !parts.at(0).isHighSurrogate() ? 1 : 2).toUcs4();
    const int b = first.isEmpty() || first.front() == u ? -1 : byteOf(first.front());
    out += b >= 0x20 && b != 0x7F ? char(b) : '?';
}

} // namespace

void appendWindows1252(QByteArray &out, QStringView text)
{
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (plain) {
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char *d = out.data() + at;
        for (const QChar c : text)
            *d++ = char(c.unicode());
        return;
    }
    // toUcs4 joins surrogate pairs first, so a character outside the basic plane gives one byte,
    // not two.
    for (const char32_t u : text.toUcs4())
        append(out, u);
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    appendWindows1252(out, text);
    return out;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const quint8 b = quint8(ch);
        // A byte with a 0 in the table keeps its value: 0x80 gives U+20AC, 0x81 gives U+0081.
        out += b >= 0x80 && b < 0xA0 && Alto[b - 0x80] != 0 ? QChar(Alto[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace files
