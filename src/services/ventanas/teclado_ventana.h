// The keyboard of a data window, one filter for all of them: Enter to the next field, Esc to the
// previous one, F4 searches on a code field, the window's Ctrl table, and its own Alt letters
// (tabs, buttons, check boxes) before the main window's menus and shortcuts.
#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace servicios {

// The control of window ventana that answers its access key letra now (a tab of a shown tab widget,
// an enabled button, check box, group box or label with a buddy, not on a page that is not shown),
// and the tab's index when it is a tab; none: nullptr.
struct ControlAcceso {
    QWidget *control = nullptr;
    int pestana = -1;
};
ControlAcceso control_de_acceso(QWidget *ventana, QChar letra);
// The letter of an Alt+letter key, or none.
QChar letra_de_acceso(const QKeyEvent *e);
// What the access key does: a tab shows its page with the focus inside it, a button, check box or
// radio button is pressed as Space presses it, a label gives the focus to its buddy and a group
// box to its first control.
void pulsa_acceso(const ControlAcceso &c);
// Once for the program (later calls do nothing): an Alt letter that no control of its window answers
// now (the control disabled or hidden, or none has it) is not typed into the text box that has the
// focus, as a box takes an Alt letter that no shortcut took for a character.
void filtra_letras_de_acceso();
// For the program, called as each window shows: Ctrl+PageDown and Ctrl+PageUp turn the tabs of the
// window that has the focus (the innermost tab widget holding the focus, else the window's own),
// Ctrl+Tab and Ctrl+Shift+Tab those holding the focus; the page shown takes the focus.
void pasa_pestanas_por_teclado();

class TecladoVentana : public QObject {
public:
    struct Atajo {
        QKeyCombination tecla;              // as Qt::CTRL | Qt::Key_G
        std::function<void()> accion;
    };

    // Filters the window and every control it holds now.
    explicit TecladoVentana(QWidget *ventana);

    void pon_atajos(std::vector<Atajo> atajos) { m_atajos = std::move(atajos); }
    // F4 on a control: true when it is a code field and its search ran.
    std::function<bool(QWidget *control)> busca;
    // Enter (adelante) or Esc on a control, before the plain move: true when the window acted itself.
    std::function<bool(QWidget *control, bool adelante)> antes_de_mover;
    // The move itself; by default the tab order.
    std::function<void(QWidget *control, bool adelante)> mueve;
    // Any other key the window takes (F7, the activity tabs' keys...): true when acted on.
    std::function<bool(QWidget *control, QKeyEvent *e)> otra;

    // The Alt letter of a tab, button or check box of the window; acts on it (true) or leaves it.
    bool mnemonico(QKeyEvent *e, bool actuar);
    bool es_propia(const QKeyEvent *e) const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool tecla(QWidget *w, QKeyEvent *e);
    QWidget *m_ventana;
    std::vector<Atajo> m_atajos;
};

} // namespace servicios
