// The command row of the record windows (toolbar button, keys, tooltip, hint, member) and what the
// rows of every such window share: the word list of a record's name and the hint made from it.
#pragma once

#include <QString>
#include <QStringList>

namespace servicios {

// One command of a window V: its toolbar button, its keys, its hint and the member it runs.
template <class V> struct Comando {
    int posicion;                   // toolbar position, from 1 (separators are the missing positions)
    const char *clave;              // the button's object name
    const char *icono;              // freedesktop icon name
    const char *respaldo;           // our drawn picture where the theme has none
    const char *consejo;            // tooltip
    const char *pista;              // the status-bar hint, in the record's words (pista_comando); null none
    int tecla;                      // with Ctrl (Ctrl+Shift when mayusculas); 0 none
    bool mayusculas;
    void (V::*miembro)();           // null: the button runs nothing of the window's
    int funcion = 0;                // the key alone, for a window that takes function keys; 0 none
    const char *nombre_funcion = nullptr;   // its name in the tooltip
    const char *texto = nullptr;    // the caption; null: the tooltip before its key
};

// The words of a record's name as the windows' messages and hints index them: 0 the table, 1 the
// singular as given, then "del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo " (or
// their feminine forms), and 9 the key field's name when there is one.
QStringList palabras_registro(const QString &tabla, const QString &singular, bool masculino,
                              const QString &clave = QString());

// A hint in the record's words: "{n}" is word n as it is, "{n }" the same word ending in one blank.
QString pista_comando(const char *patron, const QStringList &palabras);

} // namespace servicios
