// Listing-header options "Datos de Cabecera de Listados": which parts of the company record head
// printed listings.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace shell {

class frmCabeceras : public QDialog {
    Q_OBJECT
public:
    explicit frmCabeceras(QWidget *parent = nullptr);

    QCheckBox *chkCabecera[5] = {};
    QPushButton *btnAceptar = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

public:
    void done(int r) override;

private:
    void guarda();
    bool m_guardado = false;
};

} // namespace shell
