// The company record "Datos Empresa": its values as the company window holds them, writing them
// into a row, saving the open company's record and creating a new company from the template.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace admin {

// The values of the company window's controls, as typed (numbers as text).
struct ValoresEmpresa {
    QString Codigo, Nombre, RazonSocial, Año, Actividad, Domicilio, CodigoPostal, Poblacion, Provincia,
        Pais, Telefono1, Telefono2, Fax, EMail, Web, NIF, Afiliacion, RegistroMercantil, Observaciones;
    QString DecimalesPesetas, DecimalesEuros, DecimalesCantidades, DecimalesDescuento, DecimalesTotal;
    int MonedaPrincipal = 2;            // position in the currency list, from 1
    bool Dual = false, AvisarRiesgo = false, ActualizarPVP = false, TicketsRapidos = false;
    // The password box: ticked with a new text sets it; ticked and empty keeps the stored one;
    // unticked clears it.
    bool ConContraseña = false;
    QString Contraseña;
    QString ClienteTickets, ClienteTarjeta, CajaRecibos, CajaPagos;
    QString Estado = QStringLiteral("Pagado");
    QString ArchivoImagen;
};

// The first row of "Datos Empresa" as the window shows it (formatea; postal code with five
// digits; totals decimals from the setting). The stored password is never read back: the box
// stays empty, ticked when one is set. No row: the empty values.
ValoresEmpresa lee_valores_empresa(db::Database &d);

// Puts the values into the current row of the recordset, which the caller has put into add or
// edit mode, in the record's order and conversions. Any value that does not convert throws.
// guardada is the stored password hash.
void pon_registro(db::TableRecordset &t, const ValoresEmpresa &v, const QString &guardada = QString());
// pon_registro, then the row is stored.
void escribe_registro(db::TableRecordset &t, const ValoresEmpresa &v, const QString &guardada = QString());

// True when saving v changes the password stored (guardada, a hash; empty: none), so that the
// current one must be given first: a new one typed, or the box unticked.
bool pide_contraseña_actual(const ValoresEmpresa &v, const QString &guardada);

// "Opciones"/"DecimalesTotalDocumento": the totals box, "2" when empty.
void guarda_decimales_total(const ValoresEmpresa &v);

// Saves the edited record of the open company (its one row) and the totals setting.
// A failure throws and leaves the row as it was.
void guarda_registro_empresa(db::Database &d, const ValoresEmpresa &v);

// The fifteen master tables a new company takes from the open one, in copy order.
const QStringList &tablas_maestras();

// What a creation did: the new file's path, and the tables whose copy failed with why.
struct NuevaEmpresa {
    QString fichero;
    QStringList fallos;
};

// Creates company v.Codigo in carpeta: a copy of "MODELO.MDB" with its record written from v
// (without any password of the open company unless v sets one) and the master tables of
// origen copied in. The file appears under its name only once it is whole, and only if no other
// workstation created that code meanwhile ("Este código ya existe."), so a failed creation leaves
// nothing behind; an existing company file is never touched.
NuevaEmpresa crea_nueva_empresa(const QString &carpeta, const ValoresEmpresa &v, const QString &origen);

// Removes the work files of creations in carpeta that died (a workstation switched off or the
// program killed), and the temporaries of files written whole by runs that died: those no live
// process holds. Run at each creation and at start-up.
void limpia_creaciones_muertas(const QString &carpeta);

// "07.MDB" for the code typed ("7", "07").
QString fichero_de_codigo(const QString &codigo);

} // namespace admin
