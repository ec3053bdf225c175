// The accounting link window: the kind of data and the range of numbers to export, the link
// folder and the accounts of the entries; its "&Procesar" runs the export.
#pragma once

#include "services/ventanas/ventanas.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace servicios { class TecladoVentana; }

namespace enlaces {

struct ConfiguracionContaplus;

class frmEnlaceContaplus : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmEnlaceContaplus(QWidget *parent = nullptr);

    QComboBox *comFichero;
    std::array<QLineEdit *, 13> bdCampo{};
    std::array<QLabel *, 12> etiCampo{};          // [10] "Desde Número:", [11] "Hasta Número:"
    std::array<QLabel *, 12> etiNombre{};         // [10], [11]: the summary of the record
    std::array<QToolButton *, 12> btnBuscar{};    // [10], [11]
    QToolButton *btnAbrir;
    QPushButton *btnProcesar, *btnSalir;
    QTimer *timerBuscar;

    void prepara_enlace();
    void guarda_configuracion();
    void exporta_contaplus();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    ConfiguracionContaplus configuracion() const;
    void busca_numero(int indice);
    void sale_numero(int indice);
    void sale_nivel();
    servicios::TecladoVentana *m_teclado = nullptr;
};

} // namespace enlaces
