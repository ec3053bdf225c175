// The label sheet options: page and label sizes and margins, distances and the label font, kept
// in the settings section "Etiquetas"; and the buttons of the label windows that open it.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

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

// The buttons both label windows carry: "Imprimir" runs `imprime`, "Salir" closes `ventana`,
// "Opciones" opens the options over it; and the printer list with its set-up button.
void conecta_botones_etiquetas(QWidget *ventana, QPushButton *imprimir, QPushButton *salir, QPushButton *opciones,
                               QComboBox *impresoras, QPushButton *propiedades, std::function<void()> imprime);

} // namespace informes
