// The grid rows and the body over its buttons.
#include "services/ventanas/colocacion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace servicios {

// Places widgets the caller already made, either along a grid row or as a body stacked over a row
// of buttons.
void pon_fila(QGridLayout *g, int fila, std::initializer_list<QWidget *> celdas)
{
    int columna = 0;
    for (QWidget *w : celdas)
        g->addWidget(w, fila, columna++);
}

void cuerpo_sobre_botones(QWidget *ventana, QWidget *cuerpo, std::initializer_list<QPushButton *> botones,
                           bool a_la_derecha)
{
    auto *fila = new QHBoxLayout;
    if (a_la_derecha)
        fila->addStretch();
    for (QPushButton *b : botones)
        fila->addWidget(b);
    // Built on ventana, the layout installs itself there, so ventana must not have one yet.
    auto *layout = new QVBoxLayout(ventana);
    layout->addWidget(cuerpo);
    layout->addLayout(fila);
    // The window keeps to its size hint; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace servicios
