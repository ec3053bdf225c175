// The cash closing of one register and one day, without widgets: the list of what moved money
// through the register (its uninvoiced tickets, the day's paid collections and payments, income and
// expenses) and the panel of counts and sums that ends in the money available. The closing window
// shows it, and the closing reports and the invoicing of the closing read it back as shown.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tpv {

struct Cierre {
    qint32 caja = 0;
    QDate fecha;
    // The panel: etiCampo (caption) and etiNombre (value) by index 0 to 15, design captions at first.
    std::array<QString, 16> campo, nombre;
    // The sums that etiNombre 2 and 3 show (cash and card tickets), in the main currency, unrounded.
    double suma_efectivo = 0, suma_tarjeta = 0;
    QStringList columnas;                // the list's headers, empty until the closing is built
    std::vector<QStringList> filas;      // one row per document, a cell per column
    // Cash and card ticket numbers as listed (the invoicing of the closing reads them).
    std::vector<qint32> tickets_efectivo, tickets_tarjeta;

    Cierre();
};

// Column indexes of a row.
enum ColumnaCierre { ColDocumento, ColFormaPago, ColNumero, ColFecha, ColImporte, ColDescripcion };

// The window's set-up: the register ("code - name", or the code and the missing mark) and the date
// of the closing into the panel; the warning of a closing invoice already dated that day ("" none).
QString inicializa_cierre(Cierre &c, qint32 caja, const QDate &fecha);

// Builds the list and the panel again. dual writes the amounts in both currencies. sin_tickets is
// set when no ticket was pending (the window tells the user). A failure throws db::Error with the
// rows and labels written until then left as they are.
void muestra_cierre(Cierre &c, bool dual, bool *sin_tickets = nullptr);

// The print format of the dump of the listed tickets: the ticket format that the setting
// "OpcionesTPV"/"FormatoImpresora1" names when it is one, else the lowest ticket format; 0 none.
qint32 formato_volcado();

// One print of the dump: the ticket, no paper cut after it, the short header of a ticket that follows another.
struct ImpresionVolcado {
    qint32 numero = 0;
    bool sin_corte = false, continuacion = false;
};
// The dump of the ticket rows of a list, in its order: one strip, the first ticket with its
// header, the paper cut after the last.
std::vector<ImpresionVolcado> volcado_tickets(const std::vector<QStringList> &filas);

} // namespace tpv
