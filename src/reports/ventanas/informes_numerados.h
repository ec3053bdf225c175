// The numbered reports: each one the listing window preset with its title, fields, ranges, order
// and sums, and the steps of its own that the listing run takes by its number.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace informes {

class frmListados;

// A bound may be a date worked out when the window opens: "{hoy}", "{ayer}", "{primero}" and
// "{ultimo}" (of the month), or "{tarjeta+1}", the code after the card tickets' customer.
struct RangoInforme {
    int fila;                 // 0 to 2, or 3 for the "Calculados:" row
    QString campo, desde, hasta;
    int largo;                // the bounds' maximum length
};

// The title may hold "{tabla2}" (the document type) or "{tabla2:1}" (its first word).
struct Informe {
    long numero;
    QString tabla, tabla2;
    QString titulo;
    QStringList campos;       // entries selected in the field list
    std::vector<RangoInforme> rangos;
    QString orden;            // empty: the order list disabled (the rankings)
    bool sumas = false;
};

// The text of a bound or a title with its marks worked out for that day and document type.
QString texto_informe(const QString &texto, const QDate &hoy, const QString &tabla2);

// The report of that number; nullptr when no report has it.
const Informe *informe(long numero);

// Every report defined.
const std::vector<Informe> &informes_definidos();

// Presets the window for the report: caption, fields, ranges, order and sums. A number that no
// report has leaves the free listing as it is.
void aplica_informe(frmListados &w, long numero);

} // namespace informes
