// The master window of a party (customer, supplier, representative, employee): the frame with the
// statistics, monthly totals and documents tabs, and the labels that show an amount box in the
// other currency.
#pragma once

#include "masters/frmFichero.h"
#include "masters/ventanas/pestanas.h"

#include <QHash>

class QGridLayout;
class QLabel;

namespace maestros {

class frmParte : public frmFichero, public PestanasActividad {
    Q_OBJECT
public:
    using frmFichero::frmFichero;

protected:
    // The three tabs after the data tabs, in that order; a null one is left out.
    void añade_actividad(PestanaEstadisticas *e, PestanaAcumulados *a, PestanaDocumentos *d);
    // The statistics by calcula and the monthly totals of series by acumula as of today, their
    // titles with the words palabras ("del cliente "), and the documents tab d.
    using AcumuladosAl = std::vector<MesCalculado> (*)(qint32 codigo, const QStringList &clausulas, const QDate &hoy);
    void añade_actividad(CalculoEstadisticas calcula, std::vector<SerieMensual> series, AcumuladosAl acumula,
                         const QString &palabras, PestanaDocumentos *d);
    // A label named nombre at that cell, showing box caja's amount in the other currency as the
    // box changes; hidden when the company works in one currency.
    QLabel *etiqueta_otra_moneda(int caja, const char *nombre, QGridLayout *rejilla, int fila, int columna);
    void al_cambiar_campo(int i) override;

private:
    QHash<int, QLabel *> m_otra_moneda;
};

} // namespace maestros
