// The series-and-number prompt of conversions and duplications: proposes the next free number of
// the chosen series in the target type's header table and refuses a number that already exists.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace servicios {

class frmPreguntaSerieNumero : public QDialog {
    Q_OBJECT
public:
    explicit frmPreguntaSerieNumero(QWidget *parent = nullptr);

    QString pregunta;
    QString titulo;       // the document type: the window works on "Cabecera " + titulo
    QString defecto1;     // series proposed
    QString defecto2;     // number proposed
    QString Resultado1;
    QString Resultado2;
    bool Eleccion = false;

    QLabel *etiPregunta;
    QLineEdit *texRespuesta1;   // series, two digits
    QLineEdit *texRespuesta2;   // number, five digits
    QPushButton *btnAceptar;
    QPushButton *btnCancelar;

    void aceptar();
    void cancelar();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString tabla() const;
    void sale_serie();
    void sale_numero();
    bool m_cargada = false;
};

// Answers the accepted series followed by the number, or the empty text when cancelled.
QString pide_serie_numero(const QString &pregunta, const QString &titulo, const QString &defecto1,
                          const QString &defecto2);

} // namespace servicios
