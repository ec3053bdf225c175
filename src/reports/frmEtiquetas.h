// The labels window: address labels of a party table over a range of codes, or copies of a
// label typed in four lines; opened on "Recibos de Clientes" it is the bank file dialog.
#pragma once

#include "services/ventanas/ventanas.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace informes {

class frmEtiquetas : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmEtiquetas(QWidget *parent = nullptr);

    // The bank file writer of the receipts mode; "&Procesar" stands disabled until one is given.
    static std::function<void(frmEtiquetas &)> &disco_norma19();

    std::array<QLineEdit *, 10> bdCampo{};
    std::array<QLabel *, 10> etiCampo{};
    std::array<QLabel *, 3> etiNombre{};
    std::array<QToolButton *, 3> btnBuscar{};
    QComboBox *comImpresora = nullptr;
    QComboBox *comEstado = nullptr;
    QPushButton *btnPropiedades = nullptr, *btnOpciones = nullptr, *btnImprimir = nullptr, *btnSalir = nullptr;
    QToolButton *btnAbrir5 = nullptr;

    void prepara_ventana();
    void limpia_campos();
    void imprimir();   // the click of "&Imprimir" / "&Procesar"

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void nombre_rango(int i);
    void busca(int i);
    // Opened on the treasury table whose receipts go to the bank.
    bool es_norma19() const;

    bool m_cargada = false, m_primera = true;
    QTimer *timerBuscar = nullptr;
    QWidget *m_arriba = nullptr;
};

} // namespace informes
