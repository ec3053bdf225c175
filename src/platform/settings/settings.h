// Settings store: the user's own INI file, one group per section, text keys and values.
#pragma once

#include <QString>

namespace settings {

// The application title names the file: <folder>/<title>.ini. The folder is the user's
// configuration folder, or VANTORESCA_SETTINGS_DIR when set (tests point it at a temporary folder).
void setApplicationTitle(const QString &title);
QString filePath();

QString read(const QString &section, const QString &key);   // missing: ""
void write(const QString &section, const QString &key, const QString &value);
void remove(const QString &section, const QString &key);
bool contains(const QString &section, const QString &key);

} // namespace settings
