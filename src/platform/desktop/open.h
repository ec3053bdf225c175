// Handing files and addresses to the desktop: the browser, the mail program, the image viewer.
// Only web and mail addresses, image files and HTML pages are handed on; nothing is ever run as a program.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace desktop {

enum class OpenKind {
    Refused,      // not something we hand on (a program, a missing file, another scheme)
    WebAddress,   // http, https or mailto address ("www." taken as http)
    Image,        // a picture file (isPicture)
    HtmlPage,     // an existing .htm or .html file
};

// What open() would do with the target, and the URL it would pass.
OpenKind classify(const QString &target, QUrl *url = nullptr);

// Opens the target with the desktop's handler; false when refused or when the desktop failed.
bool open(const QString &target);

// The rules of stored texts, one per kind of field; an invalid QUrl when refused.
// A web field: an http or https address with a host ("www." taken as http), or a mail link.
QUrl webLink(const QString &text);
// A mail link carries the address alone: "mailto:" and a plain address, nothing after it.
QUrl mailLink(const QString &address);   // address with or without "mailto:"
// A picture field: an existing regular file whose name has an image extension and whose content
// is a picture of that very format.
bool isPicture(const QString &path);

// The fields' openers: false when the rule refuses the text or the desktop failed.
bool openWeb(const QString &text);
bool openMail(const QString &address);
bool openPicture(const QString &path);

// Hands an address or file to a desktop program (xdg-open, xdg-email): true when the program
// ended well, or still runs once the wait is over (it left a window open); false when it could not
// start or ended with an error. The program's arguments are passed as they are, never through a shell.
bool handOff(const QString &program, const QStringList &arguments);
// The wait, in milliseconds (3 s unless a test sets another).
void setHandOffWait(int ms);

// Starts an existing executable file, detached, without arguments or shell. False otherwise.
bool startProgram(const QString &path);

// Tests replace the desktop's handlers so nothing leaves the program.
using UrlHandler = std::function<bool(const QUrl &)>;
using ProgramHandler = std::function<bool(const QString &)>;
void setUrlHandler(UrlHandler handler);         // empty: QDesktopServices::openUrl
void setProgramHandler(ProgramHandler handler); // empty: QProcess::startDetached

} // namespace desktop
