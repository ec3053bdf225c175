#include "platform/desktop/mail.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>

namespace desktop {

namespace {
MailHandler g_mail;
}

MailRequest mailRequest(const QString &subject, const QString &attachment, const QString &xdg_email)
{
    MailRequest r;
    const QString fichero = QFileInfo(attachment).absoluteFilePath();
    if (!xdg_email.isEmpty()) {
        r.program = xdg_email;
        r.arguments = {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), fichero};
        return r;
    }
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), subject);
    q.addQueryItem(QStringLiteral("attach"), QUrl::fromLocalFile(fichero).toString(QUrl::FullyEncoded));
    r.url = QUrl(QStringLiteral("mailto:"));
    r.url.setQuery(q);
    return r;
}

MailRequest mailRequest(const QString &subject, const QString &attachment)
{
    return mailRequest(subject, attachment, QStandardPaths::findExecutable(QStringLiteral("xdg-email")));
}

bool sendMail(const QString &subject, const QString &attachment)
{
    if (!QFileInfo(attachment).isFile())
        return false;
    const MailRequest r = mailRequest(subject, attachment);
    if (g_mail)
        return g_mail(r);
    if (!r.program.isEmpty())
        return QProcess::startDetached(r.program, r.arguments);
    return QDesktopServices::openUrl(r.url);
}

void setMailHandler(MailHandler handler) { g_mail = std::move(handler); }

} // namespace desktop
