// What the windows that invoice delivery notes share, on the sales and the purchase side: their
// record commands, the header's checks and emptying, the write step, the schedule list, the hints
// of the lookup boxes, the panel of the two note lists with their move buttons and the totals, the
// currency pictures, and the announcement and printing of an invoice once it is committed.
#pragma once

#include "documents/doc_facturacion.h"

#include <QMap>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace ventanas_documento {

// A record command: toolbar key (null: a separator of the toolbar), caption, tooltip, Ctrl key
// (Qt::Key_unknown: none), action, run through the error handler, and the status-bar hint of its
// button. With no toolbar the command is the window's key alone.
struct OrdenFacturacion {
    const char *clave, *texto, *consejo;
    Qt::Key tecla;
    std::function<void()> accion;
    QString pista = {};
};
void pon_ordenes(QWidget *ventana, QToolBar *barra, std::initializer_list<OrdenFacturacion> ordenes);

// The commands of an invoicing window.
struct AccionesFacturacion {
    std::function<void()> guardar, cancelar, nuevo, salir;
};
// The toolbar of an invoicing window ("toolFichero"), its Ctrl keys and the hints of its buttons in
// the words of the document's singular: separator, "guardar", "cancelar", separator, "añadir",
// separator, "ayuda", "salir"; a run that works alone keeps "ayuda" and "salir" on the bar (the
// keys of the other three stay). Over a separator or past the last button the hint is
// "F12  Terminar Factura", and F12 finishes the invoice as Ctrl+G does (teclado_facturacion).
QToolBar *barra_facturacion(QWidget *ventana, const QString &singular, bool registro_en_barra, const AccionesFacturacion &acciones);

// The hints of the record commands of ventana in the words of the document's singular.
void pistas_facturacion(QWidget *ventana, const QString &singular);

// The click on a tab of pestañas takes the focus to the first enabled control of its page's list.
void primeros_de_pagina(QTabWidget *pestañas, std::vector<std::vector<QWidget *>> primeros);

// The closing question of an invoicing window with work in hand (cambios): Cancel, or Yes with
// the invoice refused by guarda, keep the window (false); No, or Yes with it written, close it.
bool pregunta_al_cerrar(bool cambios, const QString &pregunta, const QString &titulo, const std::function<bool()> &guarda);

// The keyboard of an invoicing window on the shared filter: Enter walks orden (the window's focus
// order) forward and Esc back, a control on a tab page not shown bringing its page to the front,
// disabled or hidden ones passed over, also from a list, a button or the observations. Esc in the
// series box (24), or in the date box (1) while no invoice is new, cancels instead. F4 on a lookup
// box (one of busquedas) runs busca on it, F12 runs termina. Built once the window holds all its
// controls.
struct TecladoFacturacion {
    std::vector<QWidget *> orden;
    QMap<int, QLineEdit *> cajas;
    QList<int> busquedas;
    const bool *nuevo = nullptr;
    std::function<void()> cancelar, termina;
    std::function<void(int)> busca;
};
void teclado_facturacion(QWidget *ventana, TecladoFacturacion t);

// The search button of lookup box indice ("btnBuscar" + indice), in the focus order, running busca.
QPushButton *boton_buscar(int indice, const QString &consejo, const std::function<void()> &busca);

// Writes the invoice through escribe: a failure reported, a refusal shown (a number taken
// meanwhile proposing the next free one of the series); true when written.
bool escribe_factura(const std::function<documentos::Rechazo()> &escribe, QLineEdit *serie, QLineEdit *numero, const QString &cabecera,
                     const QString &titulo);

// The header an invoice of notes needs before it is written: when new, its number boxes (numeros,
// in order) filled; the date and the party (tercero, its caption) filled; a stored invoice never
// changed; the date a date. False: refused and told, the date box focused when it is not a date.
bool cabecera_factura_valida(const QMap<int, QLineEdit *> &cajas, std::initializer_list<int> numeros, bool nuevo,
                             bool modificado, const QString &tercero, const QString &titulo);

// The header emptied: its boxes, their name labels and the observations.
void limpia_cabecera(const QMap<int, QLineEdit *> &cajas, const QMap<int, QLabel *> &nombres, QPlainTextEdit *observaciones);

// The list of the invoice's schedule.
QTreeWidget *lista_plazos(const QString &nombre);
// The schedule's rows added to its list, their sum in suma and what the total leaves beyond it in
// resto, in the main currency.
void muestra_plazos(QTreeWidget *lista, const std::vector<documentos::Recibo> &plazos, double total, QLabel *suma, QLabel *resto);

// The hint of a lookup box in the status bar: written when the box takes the focus and every
// 250 ms while it keeps it, emptied when it leaves.
void pon_pista(QLineEdit *caja, const QString &pista);

// The header boxes' half of an invoicing window's event filter: leaving box i runs sale(i) through
// the error handler; a key that types into an enabled box marks the record changed, unless it is
// new or changed already. The box's index, or -1 when o is none of cajas.
int evento_caja(const QMap<int, QLineEdit *> &cajas, QObject *o, QEvent *e, bool nuevo, bool &modificado,
                const std::function<void(int)> &sale);

// The other currency's picture, as the options choose it, beside a converted amount: picEuro
// shows when the main currency is pesetas, picPts when it is euros, neither with one currency.
struct DibujosMoneda {
    QLabel *picEuro = nullptr, *picPts = nullptr;
};
DibujosMoneda dibujos_moneda(int indice, QWidget *padre);
// The label of a converted amount ("etiEuro" + indice), right aligned, shown with two currencies;
// parented at once, so that it never shows as a window of its own.
QLabel *etiqueta_euro(int indice, QWidget *padre);
// Both on one row of their own: the converted amount, then the pictures.
struct FilaOtraMoneda {
    QLabel *etiEuro = nullptr;
    DibujosMoneda dibujos;
    QHBoxLayout *fila = nullptr;
};
FilaOtraMoneda fila_otra_moneda(int indice, QWidget *padre);

// The notes of a party not invoiced yet beside those the invoice takes, each list under its caption
// (titulos: the notes left, the chosen ones), the four buttons that move them (agregar and quitar,
// with todos for the double ones) and the invoice totals below:
// etiImportes[1] the notes left, [2] to [8] the chosen notes' sums. The window adds its own rows
// to the totals grid.
class PanelAlbaranes : public QWidget {
    Q_OBJECT
public:
    PanelAlbaranes(const QStringList &columnas, const std::vector<int> &twips, const QStringList &titulos, QWidget *parent = nullptr);

    QTreeWidget *gridAlbaranesDisponibles = nullptr, *gridAlbaranesSeleccionados = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    QLabel *etiImportes[9] = {};
    FilaOtraMoneda otra_moneda;   // the TOTAL in the other currency, under it
    QLabel *etiDisponibles = nullptr, *etiSeleccionados = nullptr;
    QGridLayout *totales = nullptr;

    // The chosen list alone, for a run that takes every note: no list to choose from, no buttons.
    void sin_disponibles();
    // The buttons as the lists allow, etiImportes[1] the sum of the notes left (their amounts in
    // column columna), empty when the party has no note.
    void refresca(int columna);
    // The chosen notes' sums in [2] to [8] and the TOTAL in the other currency, or empty when none
    // is chosen.
    void muestra(const documentos::SumaAlbaranes *s);
    void limpia();

    // Points the window's members of the same names at the panel's lists, buttons and totals,
    // and runs its agregar and quitar from the buttons.
    template <class W>
    void enlaza(W *w)
    {
        w->gridAlbaranesDisponibles = gridAlbaranesDisponibles;
        w->gridAlbaranesSeleccionados = gridAlbaranesSeleccionados;
        w->btnAgregar = btnAgregar;
        w->btnAgregarTodos = btnAgregarTodos;
        w->btnQuitar = btnQuitar;
        w->btnQuitarTodos = btnQuitarTodos;
        for (int i = 1; i <= 8; ++i)
            w->etiImportes[i] = etiImportes[i];
        connect(this, &PanelAlbaranes::agregar, w, &W::agregar);
        connect(this, &PanelAlbaranes::quitar, w, &W::quitar);
    }

signals:
    void agregar(bool todos);
    void quitar(bool todos);
};

// The print formats of a document type, as "code - description" in code order, the first chosen.
void llena_formatos(QComboBox *combo, const QString &tipo);

// Once the document numero is committed: the message mensaje, and the print as the option says
// ("Si" prints, "Preguntar" asks, "No" only tells, any other text does neither), once per copy
// with the format before " - " of formato; no format, no print.
void anuncia_e_imprime(const QString &mensaje, const QString &titulo, const QString &opcion, const QString &formato, qint32 numero,
                       int copias);

} // namespace ventanas_documento
