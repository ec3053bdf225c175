// Code fields that point into a master table: the linked record's name beside the code, and,
// for a code that does not exist, the offer to create it at once (quick add).
#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace servicios {

class Ventana;

// A window whose code fields offer quick add. CreandoAlta is the index of the code field to
// refocus when the window is next activated; 0: no quick add pending (field 0 never offers it).
class AltaPendiente {
public:
    virtual ~AltaPendiente() = default;
    int CreandoAlta = 0;
    // Shows the master window that takes the quick add: by default as any window; a modal
    // dialog shows it over itself (muestra_alta_sobre).
    virtual void muestra_alta(Ventana *alta);
};

// The master window of a quick add over a modal dialog, modal in its turn. Once it has closed, a
// quick add from the dialog's code field (CreandoAlta 1) gives that field the focus back, and
// muestra runs (the new record's name), its error shown by error_general.
void muestra_alta_sobre(QWidget *dialogo, AltaPendiente &pendiente, Ventana *alta, QLineEdit *campo,
                        std::function<void()> muestra);

// The index of a code field in its window's field array, kept on the control itself.
void pon_indice_campo(QWidget *campo, int indice);
int indice_campo(const QWidget *campo);   // -1 when none was given

// The registered master window of a table ("Clientes" gives "frmClientes"); empty when none is, so
// that quick add is offered only where a window can take it.
QString ventana_maestra(const QString &tabla);

// Shows the name of the record the code points to (formatea of campo_nombre; the machine
// description for "Maquinas"). A code that does not exist: asks whether to create it and, on Yes,
// records the field in the window's CreandoAlta and opens the table's master window with
// AltaRapida set to the code; the name shows the missing-record mark. The code is never changed.
// From a window that cannot take a quick add (no CreandoAlta, or a field without index) the
// question is not asked: the name shows the mark.
void valida_codigo(QLineEdit *codigo, QWidget *nombre, const QString &tabla, const QString &campo_nombre);

} // namespace servicios
