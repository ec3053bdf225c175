// Menu dispatch: what every menu item (and toolbar button) opens, with which members, modal or
// not, behind which access password, with which help context and whether with the busy pointer.
// Windows are created through the window registry (services/ventanas/ventanas.h); an item whose windows are
// not registered stands in its menu disabled.
#pragma once

#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace servicios { class Ventana; }
namespace shell {


// Where a member's value comes from.
enum class OrigenMiembro {
    Fijo,                 // the value of the table
    UltimaCaja,           // "Tickets"/"UltimaCaja" read at that moment, through a_largo
    PrimeraEmpresaLibre,  // primera_empresa_libre(): the first company number without a file
};

struct Miembro {
    QString nombre;
    QVariant valor;
    OrigenMiembro origen = OrigenMiembro::Fijo;
};

// What an item does beyond the common shape (new window, members, show).
enum class Accion {
    Ventana,            // the common shape
    Seleccion,          // the single company selection, once no other window is loaded
    Eliminar,           // a new company selection in deletion mode
    CopiasSeguridad,    // the backups, once no other window is loaded
    Salir,              // closes the main window (which asks)
    Tickets,            // register entry dialog, then the ticket window
    CierreCaja,         // register entry dialog, then the cash closing
    Reparar,            // database repair, once no other window is loaded
    AyudaContenido,
    AyudaBuscar,
    SoporteRemoto,
    Acerca,
    CerrarTodas,
};

struct Despacho {
    QString item;               // menu item name
    QString ventana;            // window name in the registry ("" when the item opens none)
    QList<Miembro> miembros;    // set in this order on the new window
    bool modal = false;
    int contrasena = -1;        // access password number; -1 none
    int ayuda = 0;              // help context number given to the window; 0 none
    bool reloj = false;         // busy pointer while the window loads
    Accion accion = Accion::Ventana;
    // What the window shows, its NombreDocumento, set before the members: a document type or a
    // treasury table (null both: neither).
    const schema::TipoDocumento *tipo = nullptr;
    const schema::TablaTesoreria *tesoreria = nullptr;
};

// Every menu item of the menu bar, in menu order.
const QList<Despacho> &tabla_despacho();
const Despacho *despacho(const QString &item);

// Windows an item needs registered to be enabled (none for the shell's own items).
QStringList ventanas_necesarias(const Despacho &d);
bool item_disponible(const QString &item);
// Enables each item and toolbar button of the main window whose windows are registered.
void actualiza_items_disponibles();

// Runs the item as choosing it in the menu does (the toolbar and the start-up use it too).
void ejecuta_item(const QString &item);

// Sets a member on a new window: the common members of Ventana by name ("modelo" only when the
// value is a number), any other as a Qt property of that name (declare it with Q_PROPERTY to take it).
void asigna_miembro(servicios::Ventana *ventana, const QString &nombre, const QVariant &valor);
// Tells a new window of the row what it shows (the row's type or treasury table), before its members.
void asigna_documento(servicios::Ventana *ventana, const Despacho &d);
// The property in which the dispatch leaves a window's help context number (read by F1).
inline constexpr const char *PropiedadContextoAyuda = "HelpContextID";
// Help context of a window: the dispatch's number, else the window's own, else 0.
int contexto_ayuda(const QWidget *ventana);

// Shows a window modally over the main window and returns when it is closed (or hidden).
void muestra_modal(QWidget *ventana);

// Windows loaded: the main window, every child window of its MDI area and every other Ventana,
// shown or hidden. While a device port of the About hosts is open it counts as one more.
// Windows already closed and waiting for their deletion are deleted first, so they do not count.
int ventanas_cargadas();
// The captions of the loaded windows but the main one (and the About hosts' open port), as
// ventanas_cargadas() counts them.
QStringList ventanas_abiertas();
// A refusal that waits for the windows to close, naming those that hold it.
QString con_ventanas_abiertas(const QString &texto);
// "&Cerrar todas": closes every loaded window but the main one (a window that refuses stays) and
// resets the About hosts. Windows kept apart from the MDI area are deleted when they close;
// whoever keeps one must hold it in a QPointer.
void cierra_todas();

} // namespace shell
