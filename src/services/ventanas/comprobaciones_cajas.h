// The checks of comprobaciones.h, cuentas_bancarias.h and formatos.h run on the fields of a window:
// each reads the field, checks it and writes back what the check completed.
#pragma once

#include "services/comprobaciones.h"
#include "services/cuentas_bancarias.h"
#include "services/formatos.h"

#include <QDate>

#include <optional>

class QLineEdit;
class QWidget;

namespace servicios {

bool comprueba_nif(QLineEdit *campo);
bool comprueba_cuenta_bancaria(QLineEdit *dc, const QString &banco_sucursal, const QString &cuenta);
void provincia_codigo_postal(QLineEdit *codigo_postal, QLineEdit *provincia);
bool calcula_dc_ccc(QLineEdit *dc, const QString &banco_sucursal, const QString &cuenta);

// Checks and completes a date field when the focus leaves it: "150315" becomes "15-03-2015";
// a bad date shows "Fecha incorrecta." titled with the field's window caption and refocuses it.
// Returns false for a bad date. While the focus is being given back (DevuelveFoco) it checks
// nothing and returns true.
bool valida_fecha(QLineEdit *campo);

// While one lives, the focus is being given back to a box whose leaving check refused it: the date
// boxes that lose the focus meanwhile are not checked (they are when they are left again), so that
// two boxes with bad dates never take the focus from each other without end.
class DevuelveFoco {
public:
    DevuelveFoco();
    ~DevuelveFoco();
    DevuelveFoco(const DevuelveFoco &) = delete;
    DevuelveFoco &operator=(const DevuelveFoco &) = delete;
    static bool activo();
};

// A value refused as its box is left, or as its window's Aceptar checks it: the text once, titled
// as valida_fecha titles it, then the box given back with what was typed, selected, so that the
// next key typed replaces it.
void rechaza_al_salir(QLineEdit *campo, const QString &texto);

// The program's one kind of date box: a text box holding the date as the program writes it,
// completed and checked by valida_fecha when the focus leaves it.
QLineEdit *caja_fecha(const QDate &fecha, QWidget *padre = nullptr);
// The date of a box before it is used: an empty or bad text shows "Fecha incorrecta." as
// valida_fecha does and gives no date.
std::optional<QDate> fecha_caja(QLineEdit *campo);

// A folder a run is to read from, checked before the run: a missing one shows
// "La carpeta X no existe." titled titulo and gives false.
bool carpeta_existente(const QString &carpeta, const QString &titulo);
// A folder a run is to write into, checked before the run: a missing one is said as above, one
// that cannot be written "No se puede escribir en la carpeta X: <cause>."; either gives false.
bool carpeta_escribible(const QString &carpeta, const QString &titulo);
// A folder made for a run that writes into it: "No se puede crear la carpeta X." when it cannot be
// made; with preguntar, a missing folder is first offered ("La carpeta X no existe. ¿Desea crearla?").
// True when the folder is there (made now or before).
bool crea_carpeta(const QString &carpeta, const QString &titulo, bool preguntar);

} // namespace servicios
