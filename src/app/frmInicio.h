// Splash window: the program's picture for five seconds, or until a click or a key.
#pragma once

#include <QDialog>

class QEventLoop;
class QTimer;

namespace app {

class frmInicio : public QDialog {
    Q_OBJECT
public:
    explicit frmInicio(QWidget *parent = nullptr);
    QTimer *Timer1 = nullptr;   // 5000 ms from the moment it is shown

    // Shows it modally until it has closed, whatever comes first: a key or a click while it is
    // being shown, before its loop runs, ends it as surely as its timer does.
    int exec() override;
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void termina();
    void acaba();

    bool m_terminada = false;
    QEventLoop *m_bucle = nullptr;
};

} // namespace app
