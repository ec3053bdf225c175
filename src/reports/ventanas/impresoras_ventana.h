// The printer list and set-up button the listing, analysis and label windows share.
#pragma once

class QComboBox;
class QPushButton;

namespace informes {

// Wires the list and the button: choosing an entry makes that printer the application's, the
// button opens the printer set-up on it.
void conecta_impresoras(QComboBox *lista, QPushButton *propiedades);
// Fills the list with the installed printers ("name en location", in the system's order) and
// shows the application's one; without printers the list stays empty and the button disabled.
void llena_impresoras(QComboBox *lista, QPushButton *propiedades);

} // namespace informes
