// The menu bar of the main window: every menu, item and separator by its control name, and the
// two groups whose visibility follows the state of the program (a company open; the second series).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMainWindow;
class QMenu;

namespace shell {

enum class TipoMenu { Menu, Item, Separador };

// One element of the menu bar, in menu order. padre: the menu it stands in ("" for the bar).
struct EntradaMenu {
    QString padre;
    QString nombre;
    QString titulo;   // with "&" before the access key; "-" for separators
    TipoMenu tipo;
};

// The whole menu bar, in order.
const QList<EntradaMenu> &tabla_menus();

// Builds the menu bar of ventana from the table. Every element is a child named as the table
// names it: a menu is a QMenu whose menuAction() bears the same name; items and separators are
// QActions. Items run ejecuta_item() (despacho.h) when triggered.
void crea_menus(QMainWindow *ventana);

// The element of the main window's menu bar by name (for a menu, its menuAction()); null when none.
QAction *elemento_menu(const QString &nombre);
QMenu *menu_por_nombre(const QString &nombre);

// Menus and items shown only while a company is open, in hiding order ("toolLumbreta" is the toolbar).
const QStringList &grupo_empresa();
// Items of the second series of documents, shown exactly while G.SerieBActiva.
const QStringList &grupo_serie_b();

void oculta_menus();
void muestra_menus();
void muestra_menus_serie_b();

} // namespace shell
