#include "platform/settings/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace settings {
namespace {
QString g_title = QStringLiteral("Tarvelis Vantoresca");

// The parsed file is kept between calls (amounts on screen read settings constantly) and parsed
// again only when the file on disk is not the one last seen: another program, or a test, changed it.
struct Cache {
    QString path;
    std::unique_ptr<QSettings> settings;
    bool exists = false;
    QDateTime modified;
    qint64 size = -1;

    void remember()
    {
        const QFileInfo info(path);
        exists = info.exists();
        modified = exists ? info.lastModified() : QDateTime();
        size = exists ? info.size() : -1;
    }
    bool stale() const
    {
        const QFileInfo info(path);
        return info.exists() != exists || (exists && (info.lastModified() != modified || info.size() != size));
    }
};

Cache g_cache;

QSettings &store()
{
    const QString path = filePath();
    if (!g_cache.settings || g_cache.path != path || g_cache.stale()) {
        g_cache.path = path;
        g_cache.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        g_cache.remember();
    }
    return *g_cache.settings;
}

void save(QSettings &s)
{
    s.sync();
    // Some keys hold secrets: the file is the user's alone.
    QFile::setPermissions(g_cache.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    g_cache.remember();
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
    static QString made;
    QString dir = qEnvironmentVariable("VANTORESCA_SETTINGS_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dir != made) {
        QDir().mkpath(dir);
        made = dir;
    }
    return QDir(dir).filePath(g_title + QStringLiteral(".ini"));
}

QString read(const QString &section, const QString &key)
{
    return store().value(keyPath(section, key)).toString();
}

void write(const QString &section, const QString &key, const QString &value)
{
    QSettings &s = store();
    s.setValue(keyPath(section, key), value);
    save(s);
}

void remove(const QString &section, const QString &key)
{
    QSettings &s = store();
    s.remove(keyPath(section, key));
    save(s);
}

bool contains(const QString &section, const QString &key)
{
    return store().contains(keyPath(section, key));
}

} // namespace settings
