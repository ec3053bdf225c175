// The device settings window "Dipositivos": the ticket printer, cash drawer, scale barcodes and
// customer display of section "OpcionesTPV" on four tabs, the model presets, the device tests, and
// every setting written back whenever the window closes.
#pragma once

#include "services/ventanas/ventanas.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
namespace servicios { class TecladoVentana; }

namespace tpv {

class frmOpcionesTPV : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmOpcionesTPV(QWidget *parent = nullptr);

    void guarda_opciones_tpv();
    void activa_campos_ticket(bool activo);

    QLineEdit *bdCampo(int i) const { return m_campos.value(i); }
    QLabel *etiCampo(int i) const { return m_etiquetas.value(i); }

    QTabWidget *tabTPV;
    QPushButton *btnAceptar, *btnProbarImpresora, *btnProbar, *btnVisor;
    QComboBox *comTicketModelo, *comFormato1, *comImprimirTickets, *comTicketPuerto;
    QComboBox *comModelo, *comPuerto, *comVisorModelo, *comVisor;
    QCheckBox *chkTicketInmediato, *chkAbrirTickets, *chkBasculas, *chkVisor;
    QGroupBox *frameTicket, *frameComTicket, *frameCajon, *frameComCajon, *Frame1, *frameVisor, *Frame2, *frameComVisor;
    QLabel *etiPuertoTicket;

    // Selecting an entry as the window's own code does: its handler runs; a text that is no entry
    // changes nothing.
    void selecciona(QComboBox *lista, const QString &texto);

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    QVBoxLayout *pagina(const QString &titulo);
    void pon_impresora(QVBoxLayout *lt);
    void pon_cajon(QVBoxLayout *lc);
    void pon_basculas(QVBoxLayout *lb);
    void pon_visor(QVBoxLayout *lv);
    void conecta();
    void ordena_teclado();
    QLineEdit *campo(int indice, const QString &etiqueta, int largo, bool digitos);
    void fila(QFormLayout *f, int indice, const QString &etiqueta, int largo, bool digitos);
    void comunicacion(QGroupBox *g, QLabel *etiqueta, QComboBox *puerto, int primero, QPushButton *prueba);
    void modelo_ticket();
    void modelo_cajon();
    void modelo_visor();
    void puerto_ticket();
    void puerto_cajon();
    void prueba(void (*rutina)());
    void al_cambiar(QComboBox *lista);
    QMap<int, QLineEdit *> m_campos;
    QMap<int, QLabel *> m_etiquetas;
    servicios::TecladoVentana *m_teclado = nullptr;
    int m_limite_ids = 13;   // characters an identifier takes when typed; 0 no limit
};

} // namespace tpv
