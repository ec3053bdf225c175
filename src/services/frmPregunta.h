// The frame of the prompts that ask one question: the question above the answer boxes, Aceptar and
// Cancelar on the right, centred and filled at its first showing, run modal over the main window.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace servicios {

class frmPregunta : public QDialog {
public:
    explicit frmPregunta(QWidget *parent = nullptr);

    QString pregunta;
    QString titulo;
    QString Resultado1;
    bool Eleccion = false;

    QLabel *etiPregunta;
    QPushButton *btnAceptar;
    QPushButton *btnCancelar;

    // What an accepted prompt answers.
    virtual QString respuesta() const { return Resultado1; }
    // Cancel, Esc and the close box: no answer.
    void reject() override;

protected:
    // The answer box, or the row of them, between the question and the buttons.
    void coloca_respuesta(QWidget *caja);
    void coloca_respuesta(QLayout *cajas);
    // At the first showing, once the question and the title are shown: the boxes get their
    // proposals and the focus.
    virtual void llena() = 0;
    void showEvent(QShowEvent *e) override;

private:
    void coloca(const std::function<void(QVBoxLayout *)> &respuesta);
    bool m_cargada = false;
};

// The prompt made by crea, shown modal: its answer once accepted, else "" (also when it fails).
QString pregunta_modal(const std::function<std::unique_ptr<frmPregunta>()> &crea);

} // namespace servicios
