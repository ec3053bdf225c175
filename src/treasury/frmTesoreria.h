// A treasury window on the master-record frame, told its table by NombreTabla: the amount in
// its row's own currency with the currency's word and the other currency beside it, a state that
// is none of the list's kept as stored, and printing through the table's print formats.
#pragma once

#include "masters/frmFichero.h"

class QLabel;
class QMenu;

namespace tesoreria {

class frmTesoreria : public maestros::frmFichero {
    Q_OBJECT
public:
    using Descripcion = maestros::DescripcionFichero (*)(const QString &tabla);
    // tabla: the table until NombreTabla names another; orden: what the second order sorts by
    // ("fecha"), in its button's tooltip.
    frmTesoreria(Descripcion descripcion, const QString &tabla, const QString &orden, QWidget *parent = nullptr);

    // The shown record through the print format of that menu text; the first format by default.
    void imprimir() override;
    void imprime_formato(const QString &formato);
    int moneda() const { return m_moneda; }

    QLabel *etiNombre1;     // the amount's currency word
    QLabel *etiEuro1;       // the amount in the other currency
    QMenu *menuImprimir;    // "code - description" of each print format of the table

protected:
    void antes_de_cargar() override;
    void muestra_campos() override;
    void escribe_campos(db::TableRecordset &rs) override;
    void valores_nuevos() override;
    void limpia_extra() override;
    void al_salir_campo(int i) override;
    void al_cambiar_campo(int i) override;

private:
    Descripcion m_descripcion;
    int m_moneda = 2;
    QString m_estado;       // the shown record's state, as stored
};

} // namespace tesoreria
