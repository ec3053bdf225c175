// Keyboard of the administration windows: Enter and Esc move between controls, Ctrl+S closes.
#pragma once

#include <QObject>
#include <QWidget>

namespace admin {

class frmTeclas : public QObject {
public:
    explicit frmTeclas(QWidget *ventana);
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *m_ventana;
};

} // namespace admin
