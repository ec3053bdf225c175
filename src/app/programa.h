// The program's start: the application object with its translations, the windows every
// subsystem registers, and the splash.
#pragma once

#include "services/globales.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#include <functional>

namespace app {

// Application title: captions, the settings file and message boxes use it.
inline const QString kTitulo = servicios::TituloAplicacion;
// The program's version, as the About window shows it.
inline const QString kVersion = QStringLiteral(VANTORESCA_VERSION);

// Loads Qt's Spanish translations into the application (standard buttons read "Sí", "No", "Cancelar").
void loadTranslations(QApplication &application);

// The program folder: the current folder once the companies folder has been chosen.
QString programFolder();

// Makes the companies folder the current folder (the settings', the start folder when it holds
// companies, else the user's data folder with the demo); returns what the user must be told.
QString chooseProgramFolder();

// Removes what runs that died left in the folders the settings send files to (the bank's, the
// backups', the accounting link's); the number of files removed.
int removeDeadOutputTemporaries();

// The program's own picture, as its installed icon draws it (no picture plug-in needed): the
// windows' icon.
QIcon programIcon();

// Runs one delivery of an event; an exception that escapes it is shown by the error routine
// instead of ending the program. False when it was caught.
bool deliverGuarded(const std::function<bool()> &delivery);

// The application object: every event goes through deliverGuarded.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// Puts every subsystem's windows in the window registry, so that menus, quick add and opening by
// name can create them. A subsystem adds its registration here when it is built.
void registerWindows();

} // namespace app
