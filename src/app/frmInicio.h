// Splash window: the program's picture for five seconds, or until a click or a key.
#pragma once

#include <QDialog>

class QTimer;

namespace app {

class frmInicio : public QDialog {
    Q_OBJECT
public:
    explicit frmInicio(QWidget *parent = nullptr);
    QTimer *Timer1 = nullptr;   // 5000 ms from the moment it is shown

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void termina();
};

} // namespace app
