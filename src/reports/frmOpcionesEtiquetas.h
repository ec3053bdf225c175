// The label sheet options: page and label sizes and margins, distances and the label font, kept
// in the settings section "Etiquetas".
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace informes {

class frmOpcionesEtiquetas : public QDialog {
    Q_OBJECT
public:
    explicit frmOpcionesEtiquetas(QWidget *parent = nullptr);

    std::array<QLineEdit *, 15> bdCampo{};
    QComboBox *comFuente = nullptr;
    QCheckBox *chkNegrita = nullptr, *chkCursiva = nullptr, *chkSubrayado = nullptr;
    QPushButton *btnAceptar = nullptr, *btnCancelar = nullptr;

    void carga_fuentes();
    void lee_opciones();
    void guarda_opciones();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

} // namespace informes
