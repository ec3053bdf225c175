// The document frame: the window shared by the document windows (sales documents, and after them
// reports, invoices, tickets and purchases). Built from a document description: the toolbar and
// keys from one command table, the header boxes with their lookups and checks, the tab pages, the
// line grid with its floating editor and in-grid lookups, the totals panel; the record commands
// (save, cancel, new, delete, browse, refresh, search, duplicate, close) on the document model.
// A window of the family adds its description and its own checks through the virtual hooks.
#pragma once

#include "documents/doc_descripcion.h"
#include "document_windows/frmEdicionLineas.h"
#include "document_windows/frmLineasDocumento.h"
#include "document_windows/frmTotalesDocumento.h"
#include "documents/generacion.h"
#include "services/comandos.h"
#include "services/ventanas/validacion.h"
#include "services/ventanas/ventanas.h"

#include <QKeySequence>
#include <QMap>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QTreeWidget;

namespace documentos {
struct Tercero;
}

namespace ventanas_documento {

struct EleccionTarifa;
class frmDocumento;

// A list of the document windows' pages (collections, tickets): columns and their widths in twips.
QTreeWidget *lista_documento(const QString &nombre, const QStringList &columnas, const std::vector<int> &twips);
// A button beside such a list, out of the focus chain.
QPushButton *boton_lista(const QString &nombre, const QString &texto, const QString &consejo);

// A command of the window: its toolbar button, its key, its hint and the member it runs.
using ComandoDocumento = servicios::Comando<frmDocumento>;
// The toolbar of a document window: with the search by machine (sales, reports) and the labels of
// the document's articles (purchases) when asked.
std::vector<ComandoDocumento> comandos_documento(bool busqueda_maquina, bool etiquetas);

// A party's notice and, when the company asks, its credit risk against its balance, in boxes
// titled by the party's code and name.
void avisa_tercero(db::Database &bd, const documentos::TipoDocumento &tipo, const documentos::Tercero &d, const QString &codigo, const QString &nombre);

class frmDocumento : public servicios::Ventana, public servicios::AltaPendiente {
    Q_OBJECT
    documentos::Documento m_doc;                   // first: the state below refers to it
public:
    explicit frmDocumento(documentos::DescripcionDocumento descripcion, QWidget *parent = nullptr);
    ~frmDocumento() override;
    bool preparada() const { return m_preparada; }

    // ---- state ----
    // The model holds the states; these name its members as the windows know them.
    bool &Añadiendo;
    bool &Modificado;
    bool HayRegistros = false, CargaCorrecta = false;
    qint32 MarcaActual = 0;
    bool VolverARejilla = false;       // an article quick add is open: back in the grid on return
    documentos::TerminosCliente Terminos;          // TarifaCliente, TablaDescuentoCliente, ImpuestosCliente
    QStringList Textos;
    QString PreguntaModificado, PreguntaGuardar;
    documentos::Documento &documento() { return m_doc; }
    const documentos::DescripcionDocumento &descripcion() const { return m_desc; }

    // ---- controls ----
    QToolBar *toolFichero = nullptr;
    QTabWidget *tabFichero = nullptr;
    RejillaLineas *gridArticulos = nullptr;
    PanelTotales *panelTotales = nullptr;
    QPushButton *btnArtNuevo = nullptr, *btnArtEliminar = nullptr;
    QWidget *bdCampo(int indice) const { return m_cajas.value(indice); }
    QLineEdit *caja(int indice) const;
    QLabel *etiNombre(int indice) const { return m_nombres.value(indice); }
    QLabel *etiCampo(int indice) const { return m_titulos.value(indice); }
    QWidget *pagina(int i) const;
    QAction *boton(const QString &clave) const;

    // ---- commands ----
    bool valida_guardar();             // false: refused or failed (the edits stay)
    void guardar() { valida_guardar(); }
    void cancelar();
    void nuevo_registro();
    void elimina_registro();
    void primero();
    void anterior();
    void siguiente();
    void ultimo();
    void actualizar();
    void buscar();
    void buscar_maquina();
    void imprimir();
    void duplica_registro();
    // The labels of the document's articles, for a window whose toolbar has them.
    virtual void etiquetas_documento() {}
    // The types the stored document converts into, and the button that converts it (pon_conversion).
    QComboBox *comConvertir = nullptr;
    QPushButton *btnConvertir = nullptr;
    // Converts the stored document into the type chosen in comConvertir.
    virtual void convertir() {}
    void salir();
    void ayuda();
    void nada() {}
    bool pregunta_guardar();           // true: the user cancelled
    void imprime_formato(qint32 codigo);   // 0: the type's first format
    // Printing and labels need the shown document stored: while adding it says so, otherwise it
    // asks about unsaved changes; false when the command must not go on.
    bool documento_guardado();

    void muestra_registro();
    void calcula_totales();
    void nuevo_articulo();
    void eliminar_articulo(int fila = -1);
    // Every line of a known article takes the article's price of the tariff; false when none changed.
    bool reprecia(int tarifa);
    // Fills the current line from the article code, as Enter on the article cell does.
    virtual bool pon_articulo(const QString &codigo);
    void marca_modificado(bool bloquea_numero = true);

    // ---- the collections or payments page of invoices and notes (prepara_cobros) ----
    QTreeWidget *lvRecibos = nullptr;
    QLabel *etiSumaRecibos = nullptr, *etiPendienteCobro = nullptr;
    QPushButton *btnBuscar9 = nullptr, *btnBuscar10 = nullptr;
    // The list laid out again (a new document's schedule) and summed.
    void calcula_recibos();
    void suma_recibos();
    void imprimir_recibo();
    void abre_recibo();

    int contextoAyuda() const override { return m_desc.ayuda; }
    // The status-bar sentence of a toolbar button.
    QString pista_boton(const QString &clave) const;
    // The function-key hint of the focused box or of the grid's current column: written into the
    // status bar at once and again on every tick of timerBuscar (250 ms) while it is on, so that a
    // hint the mouse cleared comes back. Empty: none is on.
    QTimer *timerBuscar = nullptr;
    const QString &pista_encendida() const { return m_pista; }
    void enciende_pista(const QString &texto);
    void apaga_pista();

protected:
    // Converts the shown, stored document into destino through the generation: asks the target's
    // series and number, shows the document again as stored (with the marks the conversion left on
    // it), tells a refusal, and offers to open the new document.
    void convierte_a(const QString &destino, bool sin_comentarios);
    // The description of a type for a window of the family.
    using DescribeTipo = documentos::DescripcionDocumento (*)(const documentos::TipoDocumento &tipo);
    // A window named clase whose type is known only once its opener has set NombreDocumento: it is
    // built on its first showing from describe(NombreDocumento), or earlier by prepara_tipo() or
    // prepara().
    frmDocumento(const QString &clase, DescribeTipo describe, QWidget *parent);
    // Builds the window for tipo now (nothing while tipo is empty).
    void prepara_tipo(const QString &tipo);
    void prepara(documentos::DescripcionDocumento descripcion);

    // ---- hooks of a window of the family ----
    // The window's own step when a header box is left (after the frame's format and lookup).
    virtual void sale_caja_propia(int /*indice*/) {}
    // Leaving the party box caja: the party's record read (none while the box names no stored
    // party), its notice and credit risk told, its terms, prompt-payment discount (box dto_pp) and
    // payment method (box forma_pago) taken, the window's own boxes filled by pon_tercero, and the
    // totals worked again. The header's terms come from the card only for a code other than the
    // one they were last taken for: passing through the box leaves a document's terms as they are.
    void sale_tercero(int caja, int dto_pp, int forma_pago);
    // The window's own boxes from the party's record (null: the box names none).
    virtual void pon_tercero(const documentos::Tercero *d) { Q_UNUSED(d); }
    // Called once the boxes and pages exist, to add the window's own controls.
    virtual void prepara_propios() {}
    // After a document is shown or the window is cleared.
    virtual void al_mostrar() {}
    // Before a save, to commit what the window's own controls hold (a second grid's editor)
    // through their own checks; false when one refused it, and nothing is saved.
    virtual bool antes_de_guardar() { return true; }
    // After every recomputation of the totals (the window's own figures that follow them).
    virtual void al_calcular_totales() {}
    // Deleting a document of a type with collections: whether they go too (the type's question).
    bool elimina_cobros_tambien();
    // At the end of each activation of the window (its first showing, a return from another window).
    virtual void al_activar() {}
    // The control that takes the focus when the user turns to a page of the tab strip (none: it stays).
    virtual QWidget *foco_de_pagina(int pagina) { Q_UNUSED(pagina); return nullptr; }
    // F4 on the price or discount column: the picker of the line's article. The frame opens the
    // article's sale tariffs, or its discounts for the customer of box 4; a window whose prices or
    // party differ (tickets, purchases) opens its own.
    virtual EleccionTarifa elige_tarifa_linea(documentos::CampoLinea campo, const QString &referencia);

    // The page of the type's collections or payments on pagina: the list, its sum and what is
    // pending, the buttons that show and print the selected one, and their keys F6 and F8.
    struct TextosCobros {
        QString lista, ver, consejo_ver, consejo_imprimir, suma, pendiente;
    };
    void prepara_cobros(QWidget *pagina, const TextosCobros &textos);
    // A key of the window's own (F6, F7, F8, Ctrl+T) that runs f, its failures told by error_general.
    void tecla(const QKeySequence &k, std::function<void()> f);
    // A click of b runs f, its failures told by error_general.
    void pulsa(QPushButton *b, std::function<void()> f);
    // A button beside a line grid that adds a line (anade) or removes one: its picture, name and
    // tooltip, a click running f.
    QPushButton *boton_linea(bool anade, const QString &nombre, const QString &consejo, std::function<void()> f);
    // comConvertir listing destinos and btnConvertir, captioned texto, running convertir.
    void pon_conversion(const QStringList &destinos, const QString &texto);
    void muestra_recibos();

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

    std::shared_ptr<db::Database> bd() const;
    // The layout of everything below the toolbar: the main boxes' grid first, then the pages, the
    // line grid and the totals.
    QVBoxLayout *raiz_cajas() const { return m_raiz; }
    // The header boxes into the model and back.
    void lee_cabecera();
    void muestra_cabecera();
    void limpia_documento();
    void habilita_todo(bool si);
    void sale_caja(int indice);
    void cambia_caja();
    QString texto_caja(int indice) const;
    void pon_texto_caja(int indice, const QString &texto);
    bool llenando() const { return m_llenando; }
    int moneda_documento() const;

private:
    void construye();
    QToolBar *construye_barra();
    void construye_cajas(QVBoxLayout *raiz, QLineEdit *dto, QLineEdit *gastos, QLineEdit *portes);
    QWidget *crea_caja(const documentos::CajaDocumento &c, QLineEdit *dto, QLineEdit *gastos, QLineEdit *portes);
    QHBoxLayout *construye_lineas();
    void prepara_teclado();
    void carga();
    void activa();
    void va_a(qint32 numero);
    qint32 numero_vecino(documentos::Documento::Lado lado, qint32 desde) const;
    bool f4_celda(int fila, int columna);
    void busca_documento(const QString &campo_busqueda);
    bool alta_articulo(const QString &codigo);
    void guarda_anchos();
    QString numero_texto() const;

    documentos::DescripcionDocumento m_desc;
    QString m_clase = QStringLiteral("frmDocumento");
    DescribeTipo m_describe = nullptr;
    calculos::ReglasTotales m_reglas;
    QMap<int, QWidget *> m_cajas;
    QVBoxLayout *m_raiz = nullptr;
    QMap<int, QLabel *> m_nombres, m_titulos;
    std::vector<QWidget *> m_paginas;
    ModeloLineas *m_modelo = nullptr;
    std::unique_ptr<EdicionLineas> m_edicion;
    bool m_preparada = false;
    bool m_llenando = false, m_cargado = false, m_activado = false, m_cerrando = false;
    qint32 m_propuesto = 0;            // the number proposed to a new document
    QString m_numero_entrada;          // the number box's text when it took the focus
    // The party code the header's terms stand for (the stored document's, or one whose card they
    // were taken from); none while they stand for no card.
    std::optional<QString> m_tercero_terminos;
    QString m_pista;
};

} // namespace ventanas_documento
