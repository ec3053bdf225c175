// Which folder is the program folder, where the company files, the agenda and the template live.
#pragma once

#include <QString>

namespace shell {

// The settings key that names the companies folder chosen in the general options.
inline const QString kSeccionCarpeta = QStringLiteral("Opciones");
inline const QString kClaveCarpeta = QStringLiteral("CarpetaEmpresas");

struct CarpetaElegida {
    QString carpeta;   // empty: none could be had
    QString aviso;     // what the user is told (a chosen folder that is gone, a folder not made)
};

// The folder the settings name when it exists; else the start folder when it holds company files;
// else the user's data folder, made on first use with the demo company copied in.
CarpetaElegida elige_carpeta_programa(const QString &configurada, const QString &inicial,
                                       const QString &datos_usuario, const QString &demo);

// The user's companies folder: "vantoresca" in $XDG_DATA_HOME, or in ~/.local/share when that is
// not set or not an absolute path.
QString carpeta_datos_usuario();

// The same with this process's settings, start folder, the user's companies folder and the demo
// company installed beside the program.
CarpetaElegida elige_carpeta_programa();

// The demo company installed with the program: <prefix>/share/vantoresca/demo/01.MDB beside
// <prefix>/bin, or the one the build made beside the build's program; empty when there is none.
QString demo_instalada();

// True when the folder holds at least one company file.
bool tiene_empresas(const QString &carpeta);

} // namespace shell
