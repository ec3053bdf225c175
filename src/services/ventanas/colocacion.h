// Placing widgets the way many windows do: a row of a grid, one widget a column.
#pragma once

#include <initializer_list>

class QGridLayout;
class QWidget;

namespace servicios {

// Puts the widgets in row `fila` of `g`, the first in column 0 and each next one a column further.
void pon_fila(QGridLayout *g, int fila, std::initializer_list<QWidget *> celdas);

} // namespace servicios
