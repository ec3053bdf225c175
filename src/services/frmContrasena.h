// The password prompt: one question, a masked answer. The comparison is the caller's.
#pragma once

#include "services/mensajes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace servicios {

class frmPreguntaContraseña : public QDialog {
public:
    explicit frmPreguntaContraseña(QWidget *parent = nullptr);

    QString pregunta;
    QString titulo;
    QString defecto;
    QString Resultado1;
    bool Eleccion = false;

    QLabel *etiPregunta;
    QLineEdit *texRespuesta;
    QPushButton *btnAceptar;
    QPushButton *btnCancelar;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_cargada = false;
};

// The prompt on screen, modal over the main window: the typed answer, or "" when cancelled or closed.
// pide_contraseña (mensajes.h) shows it through the boxes the windows library installs.
QString muestra_pregunta_contraseña(const QString &pregunta, const QString &titulo, const QString &defecto);

} // namespace servicios
