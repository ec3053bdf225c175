#include "platform/settings/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>

#include <sys/stat.h>

namespace settings {
namespace {
QString g_title = QStringLiteral("Tarvelis Vantoresca");

// The parsed file is kept between calls (amounts on screen read settings constantly) and parsed
// again only when the file on disk is not the one last seen: another program, or a test, changed it.
// The file as the system describes it, read with one call: no time zone conversion, since a
// window reads settings many times a step.
struct Stamp {
    bool exists = false;
    qint64 modified = 0, size = -1, inode = 0;   // modified: nanoseconds
    bool operator==(const Stamp &) const = default;
};

Stamp stamp(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return {};
    return {true, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, qint64(st.st_size), qint64(st.st_ino)};
}

struct Cache {
    QString path;
    QByteArray encoded;   // path, as the system takes it
    std::unique_ptr<QSettings> settings;
    Stamp seen;

    void remember()
    {
        encoded = QFile::encodeName(path);
        seen = stamp(encoded);
    }
    bool stale() const { return stamp(encoded) != seen; }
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
    // Worked out again only when what it depends on changed: it is asked on every read.
    static QByteArray seen[3];
    static QString title, path;
    const char *names[3] = {"VANTORESCA_SETTINGS_DIR", "XDG_CONFIG_HOME", "HOME"};
    bool same = !path.isEmpty() && title == g_title;
    for (int i = 0; i < 3; ++i) {
        const char *v = std::getenv(names[i]);
        const QByteArrayView now = v ? QByteArrayView(v) : QByteArrayView();
        if (now != QByteArrayView(seen[i])) {
            seen[i] = now.toByteArray();
            same = false;
        }
    }
    if (same)
        return path;
    static QString made;
    QString dir = qEnvironmentVariable("VANTORESCA_SETTINGS_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dir != made) {
        QDir().mkpath(dir);
        made = dir;
    }
    title = g_title;
    path = QDir(dir).filePath(g_title + QStringLiteral(".ini"));
    return path;
}

QString read(const QString &section, const QString &key)
{
    return store().value(keyPath(section, key)).toString();
}

QStringList read(const QString &section, const QStringList &keys)
{
    const QSettings &s = store();
    QStringList r;
    r.reserve(keys.size());
    for (const QString &k : keys)
        r << s.value(keyPath(section, k)).toString();
    return r;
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
