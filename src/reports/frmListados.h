// The listing window: the rows of one table with the fields, ranges, order and options the user
// picks, on screen, on the printer or in a text file; the numbered reports open in it preset.
#pragma once

#include "reports/listado.h"
#include "reports/ventanas/ventana_listados.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeView;

namespace informes {

class ModeloListado;

class frmListados : public VentanaListado {
    Q_OBJECT
    Q_PROPERTY(QString tabla2 MEMBER tabla2)
public:
    explicit frmListados(QWidget *parent = nullptr);

    QString tabla2;

    QListWidget *listaCampos = nullptr;
    std::array<QCheckBox *, 4> chkSeleccion{};
    std::array<QComboBox *, 4> comSeleccion{};
    std::array<QLineEdit *, 4> txtDesde{}, txtHasta{};
    std::array<QLabel *, 4> etiDesde{}, etiHasta{};
    std::array<QLabel *, 7> etiCampo{};
    QComboBox *comOrden = nullptr;
    QCheckBox *chkAsociados = nullptr, *chkSumas = nullptr, *chkDual = nullptr;
    QTreeView *lvListados = nullptr;   // on the run's rows, kept as their values

    void inicia_listado();
    DefinicionListado definicion() const;
    void ejecuta_listado();
    // The name shown: the document type, or the table.
    QString nombre_listado() const { return tabla2.isEmpty() ? tabla : tabla2; }
    int contextoAyuda() const override { return 7001; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void carga_listado() override;
    void llena_listado() override { ejecuta_listado(); }
    TextosListado textos_listado() const override;

private:
    void elige_campo_rango(int fila);
    void sale_de_limite(int fila, QLineEdit *caja);
    void ajusta_filtro(int fila);
    bool m_cargado = false;
    ModeloListado *m_modelo = nullptr;
};

} // namespace informes
