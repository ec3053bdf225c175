// The ticket window of the point of sale: one ticket at a time on the document model and the line
// grid of the document frame, with the counter's keyboard, the large customer-facing lines, the
// totals with their VAT bases, the finishing with the change, the drawer, the customer display and
// the ticket printer, deferred tickets, refunds and the browsing of stored tickets.
#pragma once

#include "documents/doc_modelo.h"
#include "document_windows/frmLineasDocumento.h"
#include "pos/tickets.h"
#include "services/comandos.h"
#include "services/ventanas/validacion.h"
#include "services/ventanas/ventanas.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace tpv {

class frmTicketVentas;
// A command of the ticket window's toolbar: its button, caption, tooltip and the member it runs.
using ComandoTicket = servicios::Comando<frmTicketVentas>;

class frmTicketVentas : public servicios::Ventana, public servicios::AltaPendiente {
    Q_OBJECT
    documentos::Documento m_doc;        // first: the state below refers to it
public:
    explicit frmTicketVentas(QWidget *parent = nullptr);
    ~frmTicketVentas() override;

    bool PrimeraVez = true;

    // ---- state ----
    // The model holds the states of a new and of a changed ticket; these name its members.
    bool &Añadiendo;
    bool &Modificando;
    bool Cargado = false, HayTickets = false;
    bool FinalizarAlSalir = false, VisorActivo = false, CabeceraImpresa = false;
    bool AltaRapidaPendiente = false, BuscandoArticulo = false;
    qint32 MarcadorTicket = 0;          // the ticket last shown
    int TarifaCliente = 1;
    qint32 TablaDescuentoCliente = 0;
    QString ImpuestosCliente = QStringLiteral("I");
    qint32 ClienteCuenta = 0;
    QString NombreMonedaPrincipal, NombreMonedaSecundaria;
    QString TextoModificado;
    EstadoArticulo Articulo;            // the article last looked up or quantity-checked
    documentos::Documento &documento() { return m_doc; }

    // ---- controls ----
    static const std::vector<ComandoTicket> &comandos();
    QToolBar *toolFichero = nullptr;
    QMenu *menuImprimir = nullptr;
    ventanas_documento::RejillaLineas *gridArticulos = nullptr;
    QTableWidget *gridBases = nullptr;
    QCheckBox *chkCuenta = nullptr;
    QComboBox *comFormaPago = nullptr;
    QPushButton *btnArtNuevo = nullptr, *btnArtEliminar = nullptr, *btnArtRepetir = nullptr, *btnArtAbonar = nullptr,
                *btnAplazarTicket = nullptr, *btnVerAplazados = nullptr;
    QPushButton *btnBuscar4 = nullptr, *btnBuscar50 = nullptr;
    QLabel *PanelTicket = nullptr;
    QLineEdit *bdCampo(int i) const { return m_cajas.value(i); }
    QLabel *etiNombre(int i) const { return m_nombres.value(i); }
    QLabel *etiImportes(int i) const { return m_importes.value(i); }
    QLabel *etiEuro(int i) const { return m_euros.value(i); }
    // The currency pictures beside the other-currency amounts (indexes 8, 22 and 9).
    QLabel *picEuro(int i) const { return m_pic_euro.value(i); }
    QLabel *picPts(int i) const { return m_pic_pts.value(i); }
    QAction *boton(const QString &clave) const;
    QStringList entradas_impresion() const { return m_formatos; }

    // ---- operations ----
    void nuevo_ticket();
    bool pregunta_guardar();            // true: the user cancelled
    bool guarda_ticket();               // false: refused or failed (nothing written, the edits stay)
    void cancelar();
    void elimina_ticket();
    void carga_ticket(qint32 numero);
    void limpia_documento();
    void limpia_bases();
    void habilita_todo(bool si);
    void inhabilita_todo() { habilita_todo(false); }
    void habilita_todo() { habilita_todo(true); }

    bool busca_articulo(const QString &codigo);
    void busca_stock(const QString &cadena);
    void calcula_totales();
    void calcula_cambio();
    void nuevo_articulo(bool ultima_linea);
    void eliminar_articulo(int fila = 0);
    void repite_articulo();
    void abona_articulo();
    void comprueba_impresion_inmediata();

    void muestra_total();
    void muestra_cambio();
    void finaliza_ticket(bool desde_barra);
    void terminar();                    // the finish button
    void imprime_copias_ticket(bool cabecera_hecha);
    bool puede_imprimir();
    void imprimir_rapido();             // the print button and Ctrl+I
    void imprimir(const QString &texto_formato);

    void aplaza_ticket();
    void ver_aplazados();
    // The cash drawer, its failure shown through error_general.
    void abre_cajon_avisando();
    void cambia_cliente();
    void abona_ticket();

    void primero();
    void anterior();
    void siguiente();
    void ultimo();
    void buscar();
    void salir();

    void entrega_otra_moneda();         // F9 in the amount tendered
    void pide_cantidad();               // F9 in the line grid

    // The ticket is in the secondary currency.
    bool en_secundaria() const;
    // An amount of the ticket in the other currency, as the panel writes it.
    QString en_otra_moneda(double importe) const;
    QString sufijo() const;             // " pts." or " eu."

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    QGridLayout *construye_cabecera();
    QFrame *construye_lineas_grandes();
    QHBoxLayout *construye_lineas(bool iva);
    QHBoxLayout *construye_pie(bool iva);
    QLineEdit *caja(int i, int ancho, int maximo, Qt::Alignment al = Qt::AlignLeft);
    QLabel *nombre(int i, bool borde = true);
    QLabel *titulo(int i, const char *texto);
    QLabel *importe(int i);
    void otra_moneda(QGridLayout *g, int fila, int i);
    void inicializa_ticket();
    void carga();
    void activa();
    void llena_menu_impresion();
    void marca_modificado();
    void sale_caja(int indice);
    void cambia_caja(int indice);
    void entra_caja(int indice);
    void pon_pista(const QString &texto);
    void pista_rejilla();
    void muestra_monedas();
    // The change and its other-currency amount, from the total and the amount tendered as read.
    void pon_cambio(double total, double entrega);
    bool tecla(QWidget *w, QKeyEvent *e);
    bool tecla_pulsada(QWidget *w, QKeyEvent *e);
    void confirma_celda(int fila, int columna, const QString &texto, bool confirmada);
    // The current line read from an article code confirmed: priced, and on to a new line unless its price is asked.
    void lee_articulo(const QString &codigo);
    void f4_rejilla(int fila, int columna);
    void busqueda_articulos();
    void visor(const QString &linea1, const QString &linea2);
    void pon_linea(int fila, const documentos::LineaDocumento &l);
    void inserta_fila(int fila);
    void va_a(documentos::Documento::Lado lado, std::optional<qint32> desde = std::nullopt);
    bool estado_cerrado() const;
    std::shared_ptr<db::Database> bd() const;
    qint32 numero_cajas() const;
    qint32 cliente_ticket() const;
    int kind() const;

    ventanas_documento::ModeloLineas *m_modelo = nullptr;
    QMap<int, QLineEdit *> m_cajas;
    QMap<int, QLabel *> m_nombres, m_importes, m_euros, m_titulos, m_pic_euro, m_pic_pts;
    QStringList m_formatos;             // the print menu's entries, first the quick-print one
    QString m_texto_entrada;          // the text of the box when it was entered
    bool m_llenando = false, m_cargado = false, m_activado = false, m_cerrando = false;
    bool m_abonando = false;
    int m_fila_cantidad = -1;           // the line whose quantity shows as typed at the prompt
    QString m_cantidad_tecleada;
};

} // namespace tpv
