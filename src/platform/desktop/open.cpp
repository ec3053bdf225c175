#include "platform/desktop/open.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

namespace desktop {
namespace {
UrlHandler g_url;
ProgramHandler g_program;
int g_espera_ms = 3000;

// The desktop's handler for an address: xdg-open, whose answer says whether a program took it,
// else Qt's own.
bool openUrl(const QUrl &url)
{
    if (g_url)
        return g_url(url);
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdg.isEmpty())
        return QDesktopServices::openUrl(url);
    return handOff(xdg, {url.toString(QUrl::FullyEncoded)});
}

// local@domain, with the characters addresses are written with; no query, no second address.
bool plainAddress(const QString &a)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9!#$'*+\\-/=^_`{|}~.]{1,64}@[A-Za-z0-9](?:[A-Za-z0-9\\-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9\\-]*[A-Za-z0-9])?)*\\z"));
    return re.match(a).hasMatch();
}

// The image formats a picture field takes, by name, and the format their content must read as.
QByteArray formatOfSuffix(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("jpg") || s == QLatin1String("jpeg"))
        return "jpeg";
    if (s == QLatin1String("bmp") || s == QLatin1String("gif") || s == QLatin1String("png"))
        return s.toLatin1();
    return {};
}
} // namespace

QUrl mailLink(const QString &address)
{
    QString a = address.trimmed();
    if (a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        a = a.mid(7);
    if (!plainAddress(a))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(a);
    return url;
}

QUrl webLink(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return mailLink(t);
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        t.prepend(QLatin1String("http://"));
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return url;
    return {};
}

bool isPicture(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return false;
    const QByteArray format = formatOfSuffix(info.suffix());
    if (format.isEmpty())
        return false;
    // Judged by content as well: the file must read as a picture of the format its name says.
    QImageReader reader(info.absoluteFilePath());
    reader.setDecideFormatFromContent(true);
    return reader.format() == format && reader.canRead();
}

bool openWeb(const QString &text)
{
    const QUrl url = webLink(text);
    return url.isValid() && openUrl(url);
}

bool openMail(const QString &address)
{
    const QUrl url = mailLink(address);
    return url.isValid() && openUrl(url);
}

bool openPicture(const QString &path)
{
    if (!isPicture(path))
        return false;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return openUrl(url);
}

OpenKind classify(const QString &target, QUrl *url)
{
    if (target.trimmed().isEmpty())
        return OpenKind::Refused;
    const QUrl web = webLink(target);
    if (web.isValid()) {
        if (url)
            *url = web;
        return OpenKind::WebAddress;
    }
    const QFileInfo info(target);
    if (!info.exists() || !info.isFile() || info.isSymLink())
        return OpenKind::Refused;
    const QString suffix = info.suffix().toLower();
    OpenKind kind = OpenKind::Refused;
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        kind = OpenKind::HtmlPage;
    else if (isPicture(target))
        kind = OpenKind::Image;
    if (kind != OpenKind::Refused && url)
        *url = QUrl::fromLocalFile(info.absoluteFilePath());
    return kind;
}

bool open(const QString &target)
{
    QUrl url;
    if (classify(target, &url) == OpenKind::Refused)
        return false;
    return openUrl(url);
}

bool startProgram(const QString &path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists() || !info.isFile() || !info.isExecutable())
        return false;
    const QString program = info.absoluteFilePath();
    if (g_program)
        return g_program(program);
    return QProcess::startDetached(program, {}, info.absolutePath());
}

bool handOff(const QString &program, const QStringList &arguments)
{
    // The hand-off runs detached, so that a program it leaves open outlives ours; a shell around it
    // writes its exit code into a file we wait on a bounded time, and only while that file stands:
    // once we stop waiting the file goes, and a late ending leaves nothing behind.
    QString estado;
    {
        QTemporaryFile f(QDir(QDir::tempPath()).filePath(QStringLiteral("entrega-XXXXXX")));
        if (!f.open())
            return false;
        estado = f.fileName();
        f.setAutoRemove(false);
    }
    const QString guion = QStringLiteral("e=$1; shift; \"$@\"; c=$?; if [ -e \"$e\" ]; then echo $c > \"$e\"; fi");
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"),
                                 QStringList{QStringLiteral("-c"), guion, QStringLiteral("sh"), estado, program} + arguments)) {
        QFile::remove(estado);
        return false;
    }
    QElapsedTimer reloj;
    reloj.start();
    QByteArray codigo;
    while (codigo.isEmpty()) {
        if (reloj.elapsed() >= g_espera_ms) {
            QFile::remove(estado);
            return true;   // still running: a program took it and stays open
        }
        QThread::msleep(20);
        QFile f(estado);
        if (f.open(QIODevice::ReadOnly))
            codigo = f.readAll().trimmed();
    }
    QFile::remove(estado);
    return codigo == "0";
}

void setHandOffWait(int ms) { g_espera_ms = ms; }

void setUrlHandler(UrlHandler handler) { g_url = std::move(handler); }
void setProgramHandler(ProgramHandler handler) { g_program = std::move(handler); }

} // namespace desktop
