// The customer invoicing window ("Facturar un cliente"): a customer's delivery notes not invoiced
// yet, moved into the list of those the new invoice (or sales note) includes, their totals, the
// commission and the collection schedule, and the invoice written from the chosen notes.
#pragma once

#include "sales/facturacion_albaranes.h"
#include "services/ventanas/ventanas.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace ventanas_documento {
class PanelAlbaranes;
struct FilaOtraMoneda;
}

namespace ventas {

class frmFacturarCliente : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmFacturarCliente(QWidget *parent = nullptr);

    bool Nuevo = false, Modificado = false;
    int CreandoAlta = 0;

    QLineEdit *bdCampo(int i) const { return m_cajas.value(i); }
    QLabel *etiNombre(int i) const { return m_nombres.value(i); }
    QPlainTextEdit *txtObservaciones = nullptr;
    QComboBox *comAplicar = nullptr, *comPortes = nullptr, *comOpcionesImpresion = nullptr, *comFormatoImpresion = nullptr;
    QCheckBox *chkGarantia = nullptr, *chkArticulo = nullptr;
    QTabWidget *tabFichero = nullptr;
    QTreeWidget *gridAlbaranesDisponibles = nullptr, *gridAlbaranesSeleccionados = nullptr, *lvRecibos = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    ventanas_documento::PanelAlbaranes *panelAlbaranes = nullptr;
    QLabel *etiImportes[11] = {};
    QLabel *etiEuro(int i) const { return m_euros.value(i); }
    QPushButton *btnBuscar(int i) const { return m_buscar.value(i); }
    QLabel *picEuro(int i) const { return m_pic_euro.value(i); }
    QLabel *picPts(int i) const { return m_pic_pts.value(i); }
    QToolBar *toolFichero = nullptr;

    void nuevo_registro();
    bool facturar();
    void cancelar();
    void salir();
    void agregar(bool todos);
    void quitar(bool todos);

protected:
    // The entry of the type the opener named (invoices when none), looked up once.
    const documentos::TipoDocumento &tipo();
    // general: the window of the general run, which takes every pending note of each customer.
    frmFacturarCliente(bool general, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // The keyboard over the focus order, with mas (the run's buttons) at its end.
    void prepara_teclado(const std::vector<QWidget *> &mas);
    void carga_cliente();
    void limpia_documento();
    // The header as a new customer's proposal starts it: only the number and the dates stay.
    void limpia_propuesta();
    QString texto(int i) const;

private:
    QLineEdit *nueva_caja(int i, int ancho);
    QLabel *nuevo_nombre(int i);
    QHBoxLayout *euro(int i, const ventanas_documento::FilaOtraMoneda &f);
    void pon_cajas(QGridLayout *const rejillas[4]);
    void pon_datos(QGridLayout *const rejillas[4]);
    void pon_totales(QGridLayout *recibos);
    void prepara_documento();
    void sale_caja(int indice);
    void busca(int indice);
    // The number box c of a new invoice: the series' next number when empty; a taken one said
    // (unless callado) and the next free one proposed.
    void numero_libre(QLineEdit *c, bool callado);
    void muestra_albaranes();
    void lee_cabecera();
    void calcula_totales();
    void habilita_todo(bool si);
    bool escribe(std::vector<qint32> &numeros);
    QString singular();

    const bool m_general;
    QMap<int, QLineEdit *> m_cajas;
    QMap<int, QLabel *> m_nombres, m_euros, m_pic_euro, m_pic_pts;
    QMap<int, QPushButton *> m_buscar;   // the search buttons of the lookup boxes
    PropuestaFactura m_propuesta;       // the customer's notes and those chosen, in order
    bool m_preparado = false;
    const documentos::TipoDocumento *m_tipo = nullptr;
};


} // namespace ventas
