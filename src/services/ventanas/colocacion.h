// Placing widgets the way many windows do: a row of a grid, one widget a column, and a window's
// body over its row of buttons.
#pragma once

#include <initializer_list>

class QGridLayout;
class QPushButton;
class QWidget;

namespace servicios {

// Puts the widgets in row `fila` of `g`, the first in column 0 and each next one a column further.
void pon_fila(QGridLayout *g, int fila, std::initializer_list<QWidget *> celdas);

// Lays `ventana` out as `cuerpo` over a row of `botones` (pushed to the right when `a_la_derecha`),
// at a fixed size.
void cuerpo_sobre_botones(QWidget *ventana, QWidget *cuerpo, std::initializer_list<QPushButton *> botones,
                           bool a_la_derecha);

} // namespace servicios
