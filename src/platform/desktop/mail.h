// Handing a file to the desktop's mail program as the attachment of a new message: xdg-email when
// the desktop has it, otherwise a mailto: address that names the file.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace desktop {

// How a message would be handed on: a program with its arguments, or else a mailto: address.
struct MailRequest {
    QString program;          // empty: open url instead
    QStringList arguments;
    QUrl url;
};

// The request for a new message to `to` (a plain address, else no recipient) with that subject
// and the file attached. xdg_email: the path of xdg-email, empty when the desktop has none (the
// default looks it up on the PATH).
MailRequest mailRequest(const QString &subject, const QString &attachment, const QString &xdg_email,
                        const QString &to = {});
MailRequest mailRequest(const QString &subject, const QString &attachment);

// Opens the new message; false when the file does not exist or the mail program could not be
// started (it ended with an error).
bool sendMail(const QString &subject, const QString &attachment, const QString &to = {});

// Tests replace the hand-off so no mail program opens.
using MailHandler = std::function<bool(const MailRequest &)>;
void setMailHandler(MailHandler handler);   // empty: start the program, or open the address

} // namespace desktop
