// The program's start: the application object with its translations, the windows every
// subsystem registers, and the splash.
#pragma once

#include "services/globales.h"

#include <QString>

class QApplication;

namespace app {

// Application title: captions, the settings file and message boxes use it.
inline const QString kTitulo = servicios::TituloAplicacion;
// The program's version, as the About window shows it.
inline const QString kVersion = QStringLiteral("1.0.0");

// Loads Qt's Spanish translations into the application (standard buttons read "Sí", "No", "Cancelar").
void loadTranslations(QApplication &application);

// The program folder: the current folder at start-up.
QString programFolder();

// Puts every subsystem's windows in the window registry, so that menus, quick add and opening by
// name can create them. A subsystem adds its registration here when it is built.
void registerWindows();

} // namespace app
