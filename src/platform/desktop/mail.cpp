/*
 * Turns a subject, a file and an optional recipient into a MailRequest and carries it out. The
 * request holds either the xdg-email command or a mailto address, never both. sendMail gives it to
 * g_mail when one is set, else runs the command through handOff or opens the address.
 */
#include "platform/desktop/mail.h"

#include "platform/desktop/open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrlQuery>

namespace desktop {

namespace {
MailHandler g_mail;
}

MailRequest mailRequest(const QString &subject, const QString &attachment, const QString &xdg_email,
                        const QString &to)
{
    MailRequest r;
    const QString fichero = QFileInfo(attachment).absoluteFilePath();
    // Only a plain address: never an option of the program nor a second recipient.
    const QUrl enlace = mailLink(to);
    const QString destino = enlace.isValid() && !enlace.path().startsWith(QLatin1Char('-')) ? enlace.path() : QString();
    if (!xdg_email.isEmpty()) {
        r.program = xdg_email;
        r.arguments = {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), fichero};
        if (!destino.isEmpty())
            r.arguments << destino;
        return r;
    }
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), subject);
    q.addQueryItem(QStringLiteral("attach"), QUrl::fromLocalFile(fichero).toString(QUrl::FullyEncoded));
    r.url = QUrl(QStringLiteral("mailto:") + destino);
    r.url.setQuery(q);
    return r;
}

MailRequest mailRequest(const QString &subject, const QString &attachment)
{
    return mailRequest(subject, attachment, QStandardPaths::findExecutable(QStringLiteral("xdg-email")));
}

bool sendMail(const QString &subject, const QString &attachment, const QString &to)
{
    // Checked before g_mail, so a handler too is called only for an existing file.
    if (!QFileInfo(attachment).isFile())
        return false;
    const MailRequest r = mailRequest(subject, attachment, QStandardPaths::findExecutable(QStringLiteral("xdg-email")), to);
    if (g_mail)
        return g_mail(r);
    if (!r.program.isEmpty())
        return handOff(r.program, r.arguments);
    return QDesktopServices::openUrl(r.url);
}

void setMailHandler(MailHandler handler) { g_mail = std::move(handler); }

} // namespace desktop
