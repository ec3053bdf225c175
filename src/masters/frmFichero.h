// The master-record window: one frame for every master table (customers, tax types, families,
// zones, suppliers, ...). A window of the family describes its table, its fields, its tabs and its
// checks; the frame gives the toolbar, the keys, the states, browsing and the record operations.
#pragma once

#include "masters/descripcion_fichero.h"
#include "masters/registro_fichero.h"
#include "platform/db/database.h"
#include "services/comandos.h"
#include "services/ventanas/validacion.h"
#include "services/ventanas/ventanas.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace servicios {
struct FormaBarra;
}

namespace maestros {

class PestanaActividad;
class PestanaEstadisticas;
class PestanaAcumulados;
class PestanaDocumentos;

class frmFichero;

// A command of the window: its toolbar button, its keys, its hint and the member it runs.
using ComandoFichero = servicios::Comando<frmFichero>;
const std::vector<ComandoFichero> &comandos_fichero();

class frmFichero : public servicios::Ventana, public servicios::AltaPendiente {
    Q_OBJECT
public:
    explicit frmFichero(const DescripcionFichero &descripcion, QWidget *parent = nullptr);
    ~frmFichero() override;
    // Wide enough for the whole toolbar and tall enough for the largest page, which scroll when the
    // window is smaller.
    QSize sizeHint() const override;
    int contextoAyuda() const override { return m_desc.ayuda; }

    // Public members (Ventana has CodigoBusqueda and AltaRapida; AltaPendiente has CreandoAlta).
    void limpia_pestaña_general();
    void limpia_todo();

    // Record operations and browsing.
    bool guardar();
    void cancelar();
    void añadir();
    void eliminar();
    void actualizar();
    void buscar();
    void orden_codigo();
    void orden_nombre();
    void duplicar();
    void salir();
    virtual void imprimir();
    void ayuda();
    void guardar_comando() { guardar(); }
    void pulsa_orden_codigo();   // the button pressed, then orden_codigo
    void pulsa_orden_nombre();
    void primero();
    void anterior();
    void siguiente();
    void ultimo();
    bool pregunta_guardar();

    // The window's activation (first showing and every return to it).
    void activa();

    // For the windows of the family and for tests.
    const DescripcionFichero &descripcion() const { return m_desc; }
    QWidget *bdCampo(int i) const { return m_campos.value(i); }
    QString texto(int i) const;
    void pon_texto(int i, const QString &t);
    QLabel *etiNombre(int i) const { return m_nombres.value(i); }
    QLabel *etiCampo(int i) const { return m_etiquetas.value(i); }
    QToolButton *btnBuscar(int i) const { return m_buscar.value(i); }
    QTabWidget *tabFichero() const { return m_tab; }
    QToolBar *toolFichero() const { return m_tool; }
    QAction *boton(const QString &clave) const;
    // The record controller holds the states; these name its members as the windows know them.
    RegistroFichero &controlador() { return m_reg; }
    bool &HayRegistros;
    bool &Modificando;
    bool &Añadiendo;
    bool CargaCorrecta = false;
    bool FocoPestaña = true;
    QString PreguntaGuardado;
    bool orden_por_codigo() const;
    db::TableRecordset *registro() const { return m_reg.rs(); }
    // The preview and buttons of an Imagen field; the notes and IBAN buttons the description asks for.
    QLabel *vista_imagen(int i) const { return m_vistas.value(i); }
    QToolButton *btnAbrir(int i) const { return m_abrir.value(i); }
    QToolButton *btnEditar(int i) const { return m_editar.value(i); }
    QWidget *updownCampo(int i) const { return m_pasos.value(i); }
    QPushButton *btnAnotaciones = nullptr;
    QPushButton *cmdCalculoIban = nullptr;
    void anotaciones();
    void calcula_iban();
    // Loads the picture of an Imagen field into its preview; a file that is missing or no picture throws.
    void carga_imagen(int i);
    // The status-bar hint of a toolbar position (1 to 25), as the mouse shows it.
    QString pista_boton(int posicion) const;
    // The list of every record beside the boxes, and the window's own status bar; null without them.
    QTreeWidget *lvLista() const { return m_lista; }
    QStatusBar *PanelFichero() const { return m_barra; }
    QString texto_panel() const;
    void limpia_panel_fichero();

protected:
    // Builds the boxes of the description; run by the window's constructor once its own widgets
    // that the boxes sit among (combos, buttons) are known. Activity tabs are added after it.
    void construye();
    // The same boxes under another table's names (captions, fields, lookups, words), for a window
    // told its table by NombreTabla; run before the window loads (antes_de_cargar).
    void redescribe(const DescripcionFichero &d);
    virtual void antes_de_cargar() {}
    void añade_pestana(QWidget *pagina, const QString &titulo, PestanaActividad *actividad = nullptr);
    QWidget *pagina_datos(int pestana) const;
    QGridLayout *rejilla_datos(int pestana, const QString &grupo = QString());
    // The two orders' buttons named by what they sort ("Orden por referencia (Ctrl+O)" and its hint
    // "Orden por referencia."); an empty word keeps the frame's.
    void nombra_ordenes(const QString &codigo, const QString &nombre);
    void marca_cambio();     // a change of any control: the window starts editing
    void inserta_en_orden(QWidget *control, int despues_de);   // Enter order: after box despues_de
    void muestra_campo(int indice);                           // the box's tab to the front, focus on it
    bool busca_por_codigo(const QVariant &codigo);            // by the code index, order kept
    bool llenando() const { return m_llenando; }
    // Box i, being left, holds the text it had when the focus came in.
    bool sin_cambio(int i) const { return m_entrada.first == i && m_entrada.second == texto(i); }
    bool en_alta_rapida() const { return m_en_alta_rapida; }

    // Instance hooks.
    virtual void muestra_campos();                  // record to controls
    virtual void escribe_campos(db::TableRecordset &rs);   // controls to record
    virtual bool comprueba_campos();                // before a write: false refuses it
    virtual void limpia_extra() {}                  // the window's own controls on clearing
    virtual void valores_nuevos() {}                // defaults of a new record
    virtual void al_salir_campo(int) {}             // checks when a box is left
    virtual void al_cambiar_campo(int) {}           // after any change of a box
    virtual bool tecla_propia(int, Qt::KeyboardModifiers) { return false; }  // F7 and the like
    virtual QList<int> pestanas_alta_rapida() const;  // the activity tabs by default
    virtual void habilita_extra(bool) {}
    virtual void guardado() {}                      // after a save landed, before the record is shown again
    // A window whose adding makes no row of its table (a new company file) saves it here: the
    // save's result, or nullopt to add the row as the frame does.
    virtual std::optional<bool> guarda_alta() { return std::nullopt; }
    virtual QWidget *control_pestana(int pestana) const { return bdCampo(m_desc.foco_pestana.value(pestana, -1)); }

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // Tab and Shift+Tab go on through the data tabs that are not shown, as Enter does.
    bool focusNextPrevChild(bool next) override;

private:
    void carga();
    // Where the boxes go: the grid above the tabs and the next row and column of every grid.
    struct Rejillas {
        QGridLayout *arriba;
        int fila_arriba = 0;
        QMap<QGridLayout *, int> filas{}, columnas{};
    };
    void pon_campo(const CampoFichero &c, Rejillas &rejillas);
    QWidget *crea_caja(const CampoFichero &c);
    void pon_botones(const CampoFichero &c, QGridLayout *rejilla, int fila);
    QWidget *arriba_abajo(const CampoFichero &c);
    void habilita_todo(bool activo);
    void muestra_registro();
    void nombre_tras_alta(int caja);
    static QString nombre_de(const CampoFichero &c, const QVariant &codigo);
    void navega(const std::function<void()> &paso);
    void descarta_cambios();
    bool acceso_cambios();
    void sale_de_campo(int i);
    void propone_codigo();
    // Shows a text whole in box i, the box widened past its width when it is longer.
    void pon_texto_entero(int i, const QString &t);
    bool comprueba_banco(int i, bool saving);
    bool tecla(QWidget *w, QKeyEvent *e);
    bool enter_propio(QWidget *w);
    bool esc_propio(QWidget *w);
    void prepara_teclado();
    void mueve_foco(QWidget *desde, bool adelante);
    void foco_entra(int i);
    bool trata_resultado(RegistroFichero::Resultado r);
    void actualiza_registro();
    void abre_imagen(int i);
    void enfoca(QWidget *w);
    void selecciona_pestana(int i);
    void pestana_elegida(int i);
    void pon_orden(bool codigo);
    QString campo_codigo() const;
    QString campo_nombre() const;
    void cierra();
    servicios::FormaBarra forma_barra() const;
    int indice_de(QObject *o) const;
    QLineEdit *linea(int i) const;   // box i when it is a line box
    void pista(const QString &texto);     // into the window's own bar, or the main window's
    void carga_lista();
    void lista_tras_guardar();
    void lista_pulsada(QTreeWidgetItem *item);
    QTreeWidgetItem *item_de(const QString &codigo) const;

    db::TableRecordset *rs() const { return m_reg.rs(); }
    DescripcionFichero m_desc;
    RegistroFichero m_reg;
    QMap<int, QWidget *> m_campos;
    std::vector<QLineEdit *> m_lineas;   // the line boxes of m_campos by index, for the steps' reads and writes
    QMap<int, QLabel *> m_etiquetas;
    QMap<int, QLabel *> m_nombres;
    QMap<int, QToolButton *> m_buscar;
    QMap<int, QTimer *> m_temporizadores;
    QMap<int, QLabel *> m_vistas;
    QMap<int, QToolButton *> m_abrir;
    QMap<int, QToolButton *> m_editar;
    QMap<int, QWidget *> m_pasos;
    QList<QWidget *> m_extras;         // the frame's buttons beside the boxes
    QList<QWidget *> m_orden;          // fields in Enter order
    std::vector<QWidget *> m_paginas;
    std::vector<PestanaActividad *> m_actividades;   // per tab; null for data tabs
    QTabWidget *m_tab = nullptr;
    QToolBar *m_tool = nullptr;
    QTreeWidget *m_lista = nullptr;
    QStatusBar *m_barra = nullptr;
    QLabel *m_panel = nullptr;
    QAction *m_orden_codigo = nullptr;
    QAction *m_orden_nombre = nullptr;
    bool m_cargado = false;
    bool m_activado = false;
    bool m_cerrando = false;
    bool m_llenando = false;
    bool m_en_alta_rapida = false;
    std::pair<int, QString> m_entrada{-1, QString()};   // the box that took the focus and its text then
};

// The statistics, monthly totals and documents tabs of a party's window; those it has not are null.
struct PestanasActividad {
    PestanaEstadisticas *estadisticas = nullptr;
    PestanaAcumulados *acumulados = nullptr;
    PestanaDocumentos *documentos = nullptr;
};

// An activity tab of a master window (statistics, monthly totals, documents, related records).
class PestanaActividad : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void limpia() = 0;
    virtual QWidget *foco() = 0;
    // F2, F3, F5, F6, F8, F9 without modifiers while the tab is shown; true when acted on.
    virtual bool tecla(int clave) = 0;
    virtual void habilita(bool activo) { setEnabled(activo); }
};

} // namespace maestros
