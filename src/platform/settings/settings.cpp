#include "platform/settings/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace settings {
namespace {
QString g_title = QStringLiteral("Tarvelis Vantoresca");

QSettings store()
{
    return QSettings(filePath(), QSettings::IniFormat);
}

// QSettings treats '/' and '\' in keys as group separators; keep them as part of the key.
QString keyPath(const QString &section, const QString &key)
{
    QString k = key;
    k.replace(QLatin1Char('/'), QStringLiteral("%2F")).replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return section + QLatin1Char('/') + k;
}
} // namespace

void setApplicationTitle(const QString &title) { g_title = title; }

QString filePath()
{
    QString dir = qEnvironmentVariable("VANTORESCA_SETTINGS_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(dir);
    return QDir(dir).filePath(g_title + QStringLiteral(".ini"));
}

QString read(const QString &section, const QString &key)
{
    return store().value(keyPath(section, key)).toString();
}

void write(const QString &section, const QString &key, const QString &value)
{
    QSettings s = store();
    s.setValue(keyPath(section, key), value);
    s.sync();
    // Some keys hold secrets: the file is the user's alone.
    QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void remove(const QString &section, const QString &key)
{
    QSettings s = store();
    s.remove(keyPath(section, key));
    s.sync();
}

bool contains(const QString &section, const QString &key)
{
    return store().contains(keyPath(section, key));
}

} // namespace settings
