#include "platform/desktop/open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>

namespace desktop {
namespace {
UrlHandler g_url;
ProgramHandler g_program;

QUrl webAddress(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        t.prepend(QLatin1String("http://"));
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return url;
    if (scheme == QLatin1String("mailto") && url.path().contains(QLatin1Char('@')))
        return url;
    return {};
}
} // namespace

OpenKind classify(const QString &target, QUrl *url)
{
    if (target.trimmed().isEmpty())
        return OpenKind::Refused;
    const QUrl web = webAddress(target);
    if (web.isValid()) {
        if (url)
            *url = web;
        return OpenKind::WebAddress;
    }
    const QFileInfo info(target);
    if (!info.exists() || !info.isFile())
        return OpenKind::Refused;
    const QString suffix = info.suffix().toLower();
    OpenKind kind = OpenKind::Refused;
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        kind = OpenKind::HtmlPage;
    else if (QImageReader(info.absoluteFilePath()).canRead())   // judged by content, not by name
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
    return g_url ? g_url(url) : QDesktopServices::openUrl(url);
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

void setUrlHandler(UrlHandler handler) { g_url = std::move(handler); }
void setProgramHandler(ProgramHandler handler) { g_program = std::move(handler); }

} // namespace desktop
