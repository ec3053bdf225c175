// Settings store: the user's own INI file, one group per section, text keys and values.
#pragma once

#include <QString>
#include <QStringList>

namespace settings {

// The application title names the file: <folder>/<title>.ini. The folder is the user's
// configuration folder, or VANTORESCA_SETTINGS_DIR when set (tests point it at a temporary folder).
void setApplicationTitle(const QString &title);
QString filePath();

QString read(const QString &section, const QString &key);   // missing: ""
// Several keys of a section, read from one look at the file (a setting group read at once).
QStringList read(const QString &section, const QStringList &keys);
void write(const QString &section, const QString &key, const QString &value);
void remove(const QString &section, const QString &key);
bool contains(const QString &section, const QString &key);

} // namespace settings
