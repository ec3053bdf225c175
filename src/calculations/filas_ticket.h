// The VAT rows of a ticket as the till shows them: each rate's share of the TOTAL, its base and the
// VAT inside it, so that the bases and their VAT add up to the TOTAL on the panel and on paper.
#pragma once

#include "calculations/totales_nucleo.h"

#include <vector>

namespace calculos {

struct FilaIvaTicket {
    float tipo = 0;
    double base = 0, iva = 0;
};
struct FilasIvaTicket {
    double base = 0, iva = 0, total = 0;
    std::vector<FilaIvaTicket> filas;   // every rate of the lines, 0 too, in order of first appearance
};

// The rows of a ticket totalled as c, from the VAT rate of each of its lines that is no delivery
// note, in line order, in whole units of decimales: each row takes its share of the ticket
// discount (what the roundings leave goes to the largest), its base is the core's and the rounding
// cent of a row goes into its VAT.
FilasIvaTicket filas_iva_ticket(const TotalesDocumento &c, const std::vector<float> &tipos, int decimales);
// The VAT rate of each line of a ticket that is no delivery note, in line order.
std::vector<float> tipos_ticket(const DocumentoTotales &ticket);
// The ticket's totals with those rows in place of the core's: the base, the VAT and each rate's slot.
void pon_filas_ticket(TotalesDocumento &t, const FilasIvaTicket &f);

} // namespace calculos
