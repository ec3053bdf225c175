// Pictures of toolbar buttons and commands: the desktop's icon theme, with a small set of our own
// drawn where the theme has none.
#pragma once

#include <QIcon>
#include <QString>

namespace servicios {

// The picture of a command: the first icon of the theme among `tema` (freedesktop icon names such
// as "document-save"; several may be given, separated by commas, the best first), else our own
// picture drawn for `respaldo`: one of the program's command keys that has a drawing ("ticketsventa",
// "proveedores", ...), or any short text, drawn as a tile with its first letters ("Cl").
QIcon icono_comando(const QString &tema, const QString &respaldo = QString());

// Our own picture for a command key, whatever the theme has; a tile with its letters when there is none.
QIcon icono_propio(const QString &respaldo);

// Run once at start-up: lets Qt find the icon themes of the system's data folders, and takes the
// program's theme ("oxygen") when it is installed, the desktop's own theme then serving as its fallback.
void prepara_iconos();
// The name of the program's icon theme.
QString tema_iconos();

} // namespace servicios
