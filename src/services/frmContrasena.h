// The password prompt: one question, a masked answer. The comparison is the caller's.
#pragma once

#include "services/frmPregunta.h"
#include "services/mensajes.h"

class QLineEdit;

namespace servicios {

class frmPreguntaContraseña : public frmPregunta {
public:
    explicit frmPreguntaContraseña(QWidget *parent = nullptr);

    QString defecto;
    QLineEdit *texRespuesta;

    void accept() override;

protected:
    void llena() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

// The prompt on screen, modal over the main window: the typed answer, or "" when cancelled or closed.
// pide_contraseña (mensajes.h) shows it through the boxes the windows library installs.
QString muestra_pregunta_contraseña(const QString &pregunta, const QString &titulo, const QString &defecto);

} // namespace servicios
