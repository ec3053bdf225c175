// The company of the printing tests: a customer, a three-line invoice with two VAT rates, and
// the words of a PDF as pdftotext places them.
#pragma once

#include "printing/formato.h"
#include "support/empresa_prueba.h"

#include <QString>
#include <vector>

namespace prueba_impresion {

// Invoice 01/00007 (number 100007) of customer 4 "Talleres Norte SL": 2 x 10 and 4 x 2,50 at
// 21 % VAT, 10 x 1 less 10 % at 10 % VAT. Company "Vantoresca Servicios".
constexpr qint32 NumeroFactura = 100007;
void escribe_factura(prueba::Empresa &e);

impresion::ElementoFormato item(const QString &campo, double h, double v, int tamano = 10, bool derecha = false,
                                const QString &texto = {});

// One word of a PDF page, in centimetres from the top-left corner of the page.
struct Palabra {
    int pagina = 0;   // from 1
    QString texto;
    double x = 0, y = 0, x2 = 0, y2 = 0;
};
std::vector<Palabra> palabras_pdf(const QString &ruta);
// The words with that text, in page order.
std::vector<Palabra> busca(const std::vector<Palabra> &p, const QString &texto);

} // namespace prueba_impresion
