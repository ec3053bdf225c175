// Small helpers that give every window the same behaviour: centring, keyboard-first entry,
// key filters for number fields, required fields, the status-bar hint, toolbar groups,
// sortable lists and the Spanish grammar of table and document names.
#pragma once

#include "services/puntero_espera.h"

#include <QSize>
#include <QString>
#include <QTreeWidgetItem>

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
class QLineEdit;
class QObject;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace servicios {

// Key codes as the key handlers see them (the character's code; control keys below 32).
inline constexpr int TeclaRetroceso = 8;
inline constexpr int TeclaEnter = 13;
inline constexpr int TeclaEsc = 27;

// Moves the window to the centre of the main window's client area (of the MDI area for a child
// window); its size does not change. A window larger than that area gets a negative left or top.
void centra_formulario(QWidget *ventana, bool centrar = true);
// A child window at its design size, grown to the main window's height less 1700 twips when that
// adds more than 200 (its frame counted), never past the MDI area it lives in; outside an MDI area
// it only takes its design size. Once, at load: later changes of the main window are not followed.
void ajusta_ventana(QWidget *ventana, QSize diseno);
// The widest amount a window shows whole: 9.999.999.999 with the main currency's decimals (at
// least two), as formatea writes it.
QString importe_mas_ancho();
// Property left on a window centred before it had a place in the MDI area.
inline constexpr const char *kCentrarAlMostrar = "centrarAlMostrar";

// The characters an amount box holds, so that it shows whole the widest amount it may hold
// ("-9.999.999.999,999"), however few characters its caption gives it.
inline constexpr int LargoImporte = 18;

// Key filters: the key code to keep, 0 to refuse it.
// filtra_decimal: digits, control keys, "," "-" "." (a "." becomes "," unless "OpcionesTPV" /
// "NoConfiguracionRegional" is "Si"); a second "," typed at the end of the focused field turns the
// first into the thousands point when it groups the three digits after it ("1,000" then "," gives
// "1.000,"), and is refused otherwise.
int filtra_decimal(int tecla, bool negativos);
// Said when a box refuses a typed separator (rechaza_al_salir), so that no part of a figure is kept
// unseen.
inline const QString TextoSeparadorRechazado =
    QStringLiteral("Escriba la cifra con una sola coma decimal y, si quiere, con los puntos de los miles cada tres "
                   "cifras: 1.234.567,89 o 1234567,89.");
// A key typed into a decimal box that filtra_decimal refused: a separator is said, the rest not.
void separador_rechazado(QLineEdit *campo, int tecla);
int filtra_entero(int tecla);

// The words of an amount box's refusals: a figure past the limit of money of a currency of
// decimales decimals, a figure longer than the box's largo characters.
QString texto_limite_importe(int decimales);
QString texto_cifra_larga(int largo);
// A key typed into an amount box of a currency of decimales decimals: a digit, "-", "," or "." goes
// in as teclea_en_importe puts it, or is refused in words (the figure's separators, the limit of
// money, the box's length) and the box given back with antes, its text before the typing. False for
// any other key, and for every key where the till keeps its own separators: the caller deals with it.
bool tecla_importe(QLineEdit *campo, QChar tecla, int decimales, const QString &antes);
// Text pasted into such a box: typed in as its keys would be, and taken only when the box then
// reads it whole; else refused as a key is. False as tecla_importe.
bool pega_importe(QLineEdit *campo, const QString &texto, int decimales, const QString &antes);
// After an edit of the box's own (a deletion): the separator typed as a point as con_punto_tecleado
// shows it.
void sigue_punto_tecleado(QLineEdit *campo, int decimales);

// Enter moves the focus to the next control in tab order, Esc to the previous one; other keys nothing.
void tecla_tabulador(int tecla);

// Selects the whole text of the focused control (a text box or an editable combo).
void selecciona_texto();

// Empty control (blanks count as content): tells "<label>. Campo a rellenar obligatorio.",
// puts the focus on it and answers true.
bool campo_obligatorio(QWidget *control, QLabel *etiqueta, const QString &titulo);
bool campo_obligatorio(QWidget *control, const QString &etiqueta, const QString &titulo);

// Sortable lists: a column header shows image 1 when sorted ascending, 2 descending, 0 none.
// A click sorts ascending, the next one on the same column descending.
void ordena_lista(QTreeWidget *lista, int columna);
int imagen_columna(const QTreeWidget *lista, int columna);
// A list row that compares its column texts without regard to case, as the sorted lists do.
class FilaLista : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &otra) const override;
};

// Panel 1 of the main window's status bar, where hints are written. The main window registers
// its panel; without one the status bar's own message is used.
void establece_panel_mensaje(QLabel *panel);
void escribe_mensaje(const QString &texto);
void limpia_mensaje();
QString texto_mensaje();

// Record toolbar groups, buttons found by their action's object name:
// 1 "añadir", "ayuda", "salir"; 2 "guardar", "cancelar". Any other group changes nothing.
void activa_botones(QToolBar *barra, int grupo, bool activo);
// Index from 1 of the button (separators count) with left < x <= left + width; 0 for none.
int boton_en_posicion(QToolBar *barra, double x);
// A toolbar's hint follows the mouse onto its buttons: a button takes the mouse's moves itself, so
// the mouse coming onto one (Enter, HoverEnter) or moving on it reaches the bar as the bar's own
// move at that point, where the window writes its hint. Buttons added later are followed too.
void pistas_en_botones(QToolBar *barra);

// Grammar of plural names: "Familias" is feminine, "Clientes" and "Formas de Pago" masculine.
bool es_masculino(const QString &plural);
QString singular(const QString &plural);          // drops the last letter, then an "e"
QString singular_frase(const QString &frase);     // first word singular; "" without a blank

// Text of a label, text box, combo or button, and setting it.
QString texto_control(const QWidget *control);
void pon_texto_control(QWidget *control, const QString &texto);

// Keyboard helpers for fields, installed once per control.
void solo_enteros(QLineEdit *campo);                        // filtra_entero on every key
void solo_decimales(QLineEdit *campo, bool negativos = true);  // filtra_decimal on every key
// An amount box of a currency of decimales() decimals: typed and pasted as tecla_importe and
// pega_importe take them, given back as it was when entered or last filled by the window.
void solo_importes(QLineEdit *campo, std::function<int()> decimales);
void selecciona_al_entrar(QLineEdit *campo);                // selecciona_texto on focus in
// A code box of a dialog (bdCampo<n>, digits only) with its "..." search button (btnBuscar<n>,
// never focused) and the framed label of the code's name (etiNombre<n>), on row fila of g after
// its caption: largo digits in ancho pixels, the label at least ancho_nombre wide over columnas.
struct CajaCodigo {
    QLineEdit *caja;
    QPushButton *buscar;
    QLabel *nombre;
};
CajaCodigo caja_codigo(QWidget *padre, QGridLayout *g, int fila, int n, const QString &etiqueta, int largo, int ancho,
                       const QString &consejo, int ancho_nombre, int columnas = 1);
// "&Aceptar" and "&Cancelar" (btnAceptar, btnCancelar, neither a default button) at the right of
// row fila of g over columnas columns.
struct AceptarCancelar {
    QPushButton *aceptar, *cancelar;
};
AceptarCancelar aceptar_cancelar(QWidget *padre, QGridLayout *g, int fila, int columnas);

// Keys seen by the window before its controls: the filter goes on the window and on every
// control it holds now.
void instala_filtro_teclas(QWidget *ventana, QObject *filtro);

} // namespace servicios
