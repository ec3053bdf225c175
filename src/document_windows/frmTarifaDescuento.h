// The article price and discount picker: a small modal dialog listing an article's nine tariffs or
// its line discounts for the document's party, from which a line grid takes the chosen value.
#pragma once

#include "masters/tarifa_descuento.h"
#include "platform/db/database.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace ventanas_documento {

class frmTarifaDescuento : public QDialog {
    Q_OBJECT
public:
    explicit frmTarifaDescuento(db::Database &bd, QWidget *parent = nullptr);

    // Set by the opening window before showing the dialog: "1" tariffs, "2" discounts.
    QString modelo;
    QString RefArticulo;
    qint32 CodCliente = 0;
    qint32 CodProveedor = 0;
    bool PreciosTickets = false;
    // Read after it has closed.
    QString Resultado1;
    QString Resultado2;
    bool Eleccion = false;

    QTreeWidget *lvRegistros;
    QPushButton *btnSeleccionar;
    QPushButton *btnCancelar;

    void carga_lista();
    void seleccionar();
    void cancelar();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void inicia_columnas();
    void ordena(int columna);
    maestros::PeticionTarifa peticion() const;
    db::Database &m_bd;
    bool m_cargada = false;
    int m_columna = 0;
    Qt::SortOrder m_orden = Qt::AscendingOrder;
};

// What the picker returned: Eleccion on when the user chose (Resultado2 empty for "[Ninguno]",
// which empties the cell); off when cancelled, leaving the cell alone.
struct EleccionTarifa {
    bool Eleccion = false;
    QString Resultado1;
    QString Resultado2;
};
// F4 in a line grid's price column: the article's tariffs, with VAT for tickets.
EleccionTarifa elige_precio_articulo(QWidget *padre, db::Database &bd, const QString &referencia,
                                     bool precios_tickets = false);
// F4 in a line grid's discount column: the discounts for the customer, or for the supplier when
// proveedor is not 0 (purchase documents).
EleccionTarifa elige_descuento_articulo(QWidget *padre, db::Database &bd, const QString &referencia, qint32 cliente,
                                        qint32 proveedor = 0);

} // namespace ventanas_documento
