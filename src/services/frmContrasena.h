// The password prompt: one question, a masked answer. The comparison is the caller's.
#pragma once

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

// The typed answer, or the empty text when cancelled or closed (an empty answer is the same).
QString pide_contraseña(const QString &pregunta, const QString &titulo, const QString &defecto = QString());

// Asks and compares with the stored hash: an empty answer is always wrong.
bool contraseña_correcta(const QString &pregunta, const QString &titulo, const QString &guardada);

} // namespace servicios
