// The numbered reports: each one the listing window preset with its title, fields, ranges, order
// and sums, and the steps of its own that the listing run takes by its number.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace informes {

class frmListados;

struct RangoInforme {
    int fila;                 // 0 to 2, or 3 for the "Calculados:" row
    QString campo, desde, hasta;
};

struct Informe {
    long numero;
    QString titulo;
    QStringList campos;       // entries selected in the field list
    std::vector<RangoInforme> rangos;
    QString orden;            // empty: the first field
    bool sumas = false;
};

// The report of that number; nullptr when no report has it.
const Informe *informe(long numero);

// Every report defined.
const std::vector<Informe> &informes_definidos();

// Presets the window for the report: caption, fields, ranges, order and sums. A number that no
// report has leaves the free listing as it is.
void aplica_informe(frmListados &w, long numero);

} // namespace informes
