// Windows of the program: the common members every data window carries, and the registry
// from window name to the code that creates it (menus, quick add and opening by name use it).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace schema {
struct TipoDocumento;
}

namespace servicios {

class Ventana : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // A window given its object name and caption as it is built.
    Ventana(QWidget *parent, const QString &nombre, const QString &titulo);

    // Members callers set before showing the window.
    QString CodigoBusqueda;    // key of the record or number of the document to show
    // The document type, the catalogue's entry, which also names the window's tables; null none.
    const schema::TipoDocumento *NombreDocumento = nullptr;
    QString NombreTabla;       // the treasury table a treasury window shows
    QString tabla;             // table a generic window works on
    QString AltaRapida;        // code typed in a lookup field: open to add it
    long modelo = 0;           // report or label model number
    long CajaActual = 0;       // cash register

    // NombreDocumento's name; "" when the window has no type.
    QString nombre_documento() const;

    // Help context opened by F1 in this window; 0 when none.
    virtual int contextoAyuda() const { return 0; }

protected:
    // Shown: the hints of its toolbars, built by then, follow the mouse onto their buttons, and an
    // Alt letter that nothing answers types nothing (filtra_letras_de_acceso), and Ctrl+PageUp,
    // Ctrl+PageDown and Ctrl+Tab turn tabs (pasa_pestanas_por_teclado).
    bool event(QEvent *e) override;
};

using FabricaVentana = std::function<Ventana *()>;

// What a window opens: the master tables it maintains (quick add of a code of that table) and the
// document types it edits (opening a document by its type).
struct AperturasVentana {
    QStringList tablas;
    QStringList documentos;
};

void registra_ventana(const QString &nombre, FabricaVentana fabrica, AperturasVentana abre = {});
bool ventana_registrada(const QString &nombre);
// Every window name in the registry, sorted.
QStringList ventanas_registradas();
// The registered window that maintains the table, or opens the document type; "" when none is.
QString ventana_de_tabla(const QString &tabla);
QString ventana_de_documento(const QString &tipo);
// A new instance of the window named, or nullptr when none is registered under that name.
Ventana *crea_ventana(const QString &nombre);

// The MDI area of the main window, where data windows are shown.
void establece_area_mdi(QMdiArea *area);
QMdiArea *area_mdi();
// Shows a window as a modeless child of the main window; it is deleted when closed.
QMdiSubWindow *muestra_ventana(QWidget *ventana);
// Closes the window, through its MDI sub-window when it lives in one.
void cierra_ventana(QWidget *ventana);

} // namespace servicios
