// A temporary folder with a short path whatever TMPDIR says, for what must not depend on its length:
// a file whose path the program stores in a field of fixed width (a format's logo, Text 100), and
// the temporary files of an outside reader (headless chromium's socket, at most 108 characters).
#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace prueba {

inline constexpr const char *CarpetaCorta = "/tmp/vt-XXXXXX";

// The environment of an outside program, its temporary folder a short one.
inline QProcessEnvironment entorno_carpeta_corta()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    return e;
}

} // namespace prueba
