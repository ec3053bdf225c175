// The grid rows.
#include "services/ventanas/colocacion.h"

#include <QGridLayout>

namespace servicios {

void pon_fila(QGridLayout *g, int fila, std::initializer_list<QWidget *> celdas)
{
    int columna = 0;
    for (QWidget *w : celdas)
        g->addWidget(w, fila, columna++);
}

} // namespace servicios
