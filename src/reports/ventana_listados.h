// What the listing and analysis windows share: the report list, the toolbar and keys of their
// command set, the copies box, the font choice and the file of a text export.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QObject;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace informes {

// A report list in "Courier New" 9 pt, rows selectable, sorted by a click on a column header.
QTreeWidget *lista_informe(QWidget *padre, const QString &nombre);

struct ComandosListado {
    std::function<void()> pantalla, impresora, archivo, fuente, seleccion, salir;
};

// The toolbar "pantalla", "impresora", "archivo", "fuente", "seleccion", "salir".
QToolBar *barra_listados(QWidget *padre, const ComandosListado &c);
// F5, F8, F9, Ctrl+S run their command, Ctrl+F does nothing, Enter and Esc move to the next or the
// previous control (but on a button): true when the key was taken.
bool tecla_listados(const QKeyEvent *k, const QObject *control, const ComandosListado &c);

// The selected rows of the list, once per copy, with the page heading alone.
void imprime_seleccion_lista(QTreeWidget *lista, const QString &titulo, int copias);

// A failed run: the progress bar hidden, the pointer back, the error told.
void falla_listado(QWidget *progreso, const std::exception &e);

// The one-digit copies box with its up-down arrows, from minimo to 9.
QHBoxLayout *caja_copias(QWidget *padre, QLineEdit *copias, int minimo);

// The font dialog on the list; the choice goes to the other list too (when given).
void cambia_fuente_listas(QTreeWidget *lista, QTreeWidget *otra);

// The save dialog "Listado en Fichero" proposing that name; "" when cancelled. The current
// folder goes back to the program folder.
QString fichero_listado(QWidget *padre, const QString &propuesto);

} // namespace informes
