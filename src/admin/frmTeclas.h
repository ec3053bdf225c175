// Keyboard of the administration windows: Enter and Esc move between controls, Ctrl+S closes;
// in a window with nothing to go back to (sale_con_esc), Esc closes it too.
#pragma once

#include <QObject>
#include <QWidget>

namespace admin {

class frmTeclas : public QObject {
public:
    explicit frmTeclas(QWidget *ventana, bool sale_con_esc = false);
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *m_ventana;
    bool m_sale_con_esc;
};

} // namespace admin
