// The payment-methods window: its description on the frame, the instalment rows that follow the
// number of instalments, the percentage check of a save and the usage lists.
#include "masters/frmFormasPago.h"

#include "masters/formas_pago.h"
#include "masters/ventanas/pestanas.h"
#include "services/formatos.h"
#include "services/mensajes.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

using namespace servicios;

namespace maestros {

namespace {

// Builds the payment-methods window on the master-record frame and keeps its instalment rows in
// step with the count in box 1. Showing a record, enabling the boxes and leaving box 1 each read
// that count again and pass it to habilita_plazos, which opens or clears the rows. Before a save,
// comprueba_campos reads the open rows and rewrites the last percentage. Two further tabs list the
// customers and suppliers, both described by the one helper here.
ListaRelacionada usuarios(const char *tabla, const char *ventana, const char *ver)
{
    // Field names, headings and widths pair up by position: the fifth column reads Codigo Postal,
    // is headed Cod. Postal and is 1000 wide.
    return {QString::fromUtf8(tabla),
            QStringLiteral("Forma de Pago"),
            {QStringLiteral("Codigo"), QStringLiteral("Razon Social"), QStringLiteral("Domicilio"), QStringLiteral("Telefono 1"),
             QStringLiteral("Codigo Postal"), QStringLiteral("Poblacion")},
            {QStringLiteral("Codigo"), QStringLiteral("Razon Social"), QStringLiteral("Domicilio"), QStringLiteral("Telefono 1"),
             QStringLiteral("Cod. Postal"), QStringLiteral("Poblacion")},
            {1000, 2000, 2000, 1200, 1000, 1500},
            QString::fromUtf8(ventana),
            QString::fromUtf8(ver)};
}

} // namespace

frmFormasPago::frmFormasPago(QWidget *parent) : frmFichero(descripcion_formas_pago(), parent)
{
    setObjectName(QStringLiteral("frmFormasPago"));
    // Label23 counts from 0 and the rows from 1. habilita_plazos uses these pointers unchecked, so
    // they must be found before it first runs.
    for (int k = 1; k <= MaximoPlazos; ++k)
        Label23[k - 1] = findChild<QLabel *>(QStringLiteral("sufijo%1").arg(caja_porcentaje(k)));
    clientes = new PestanaRelacionados(this, usuarios("Clientes", "frmClientes", "Ver Cliente (F6)"),
                                       QStringLiteral("Clientes de la Forma de Pago: "));
    añade_pestana(clientes, QStringLiteral("&Clientes"), clientes);
    proveedores = new PestanaRelacionados(this, usuarios("Proveedores", "frmProveedores", "Ver Proveedor (F6)"),
                                          QStringLiteral("Proveedores de la Forma de Pago: "));
    añade_pestana(proveedores, QStringLiteral("&Proveedores"), proveedores);
    lvClientes = clientes->lvArticulos;
    lvClientes->setObjectName(QStringLiteral("lvClientes"));
    lvProveedores = proveedores->lvArticulos;
    lvProveedores->setObjectName(QStringLiteral("lvProveedores"));
}

void frmFormasPago::habilita_plazos(int n)
{
    // Clamping keeps the loop within the rows: a count of 15 opens all of them, a negative one
    // none.
    n = std::clamp(n, 0, MaximoPlazos);
    for (int k = 1; k <= MaximoPlazos; ++k) {
        const bool activo = k <= n;
        for (int i : {caja_dias(k), caja_porcentaje(k)}) {
            // With n = 3, rows 4 and up lose their days and percentage, so lowering the count
            // discards what was typed there.
            if (!activo)
                pon_texto(i, QString());
            bdCampo(i)->setEnabled(activo);
            etiCampo(i)->setEnabled(activo);
        }
        Label23[k - 1]->setEnabled(activo);
    }
}

void frmFormasPago::muestra_campos()
{
    frmFichero::muestra_campos();
    // Runs after the frame has filled the boxes, since the count is read from box 1.
    habilita_plazos(a_entero(texto(1)));
}

void frmFormasPago::habilita_extra(bool activo)
{
    if (activo)
        habilita_plazos(a_entero(texto(1)));
}

void frmFormasPago::al_salir_campo(int i)
{
    // An emptied count leaves the rows as they are.
    if (i != 1 || texto(1).isEmpty())
        return;
    // Only a warning: the excessive number stays in the box, and comprueba_campos refuses it on
    // saving.
    if (a_entero(texto(1)) > MaximoPlazos)
        mensaje(QStringLiteral("El número de pagos no puede ser mayor de %1.").arg(MaximoPlazos), Icono::Informacion,
                Botones::Aceptar, windowTitle());
    habilita_plazos(a_entero(texto(1)));
}

// More than twelve instalments are refused; the last percentage is adjusted to a total of 100.
bool frmFormasPago::comprueba_campos()
{
    if (!frmFichero::comprueba_campos())
        return false;
    const int n = a_entero(texto(1));
    if (n > MaximoPlazos) {
        mensaje(QStringLiteral("El número de pagos no puede ser mayor de %1.").arg(MaximoPlazos), Icono::Informacion,
                Botones::Aceptar, windowTitle());
        muestra_campo(1);
        return false;
    }
    std::vector<float> porcentajes;
    for (int k = 1; k <= n; ++k)
        porcentajes.push_back(a_simple(texto(caja_porcentaje(k))));
    const AjustePorcentajes a = comprueba_porcentajes(porcentajes);
    // With no instalments there is no last row to adjust.
    if (n <= 0)
        return true;
    if (!a.suman_cien)
        mensaje(QStringLiteral("Los porcentajes de los pagos han de sumar el 100%. Se asignará al último valor la cantidad tal "
                               "que sumen 100%."),
                Icono::Critico, Botones::Aceptar, windowTitle());
    // The save goes on after the message: 30, 30 and 30 become 30, 30 and 40.
    pon_texto(caja_porcentaje(n), texto_porcentaje(a.ultimo));
    return true;
}

} // namespace maestros
