// Pictures of toolbar buttons and commands: the desktop's icon theme, with a small set of our own
// drawn where the theme has none.
#pragma once

#include <QIcon>
#include <QString>

// The picture of a command: the theme's icon named `tema` (a freedesktop icon name such as
// "document-save"), else our own picture drawn for `respaldo` (a short text, as "Cl").
QIcon icono_comando(const QString &tema, const QString &respaldo = QString());
