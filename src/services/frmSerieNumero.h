// The series-and-number prompt of conversions and duplications: proposes the next free number of
// the chosen series in the target type's header table and refuses a number that already exists.
#pragma once

#include "services/frmPregunta.h"

class QLineEdit;

namespace servicios {

// Its title is the document type: the window works on "Cabecera " + titulo.
class frmPreguntaSerieNumero : public frmPregunta {
    Q_OBJECT
public:
    explicit frmPreguntaSerieNumero(QWidget *parent = nullptr);

    QString defecto1;     // series proposed
    QString defecto2;     // number proposed
    QString Resultado2;

    QLineEdit *texRespuesta1;   // series, two digits
    QLineEdit *texRespuesta2;   // number, five digits

    void aceptar();
    void cancelar();
    QString respuesta() const override;   // the series followed by the number

protected:
    void llena() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString tabla() const;
    void sale_serie();
    void sale_numero();
};

// Answers the accepted series followed by the number, or the empty text when cancelled.
QString pide_serie_numero(const QString &pregunta, const QString &titulo, const QString &defecto1,
                          const QString &defecto2);

} // namespace servicios
