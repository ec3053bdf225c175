// The desk calculator without widgets: its display text and the steps of every button, with the
// conversion of the display between pesetas and euros at the company's rate.
#pragma once

#include <QString>

#include <functional>

namespace utilidades {

class Calculadora {
public:
    Calculadora();

    QString Readout;            // the display
    bool EnEuros = false;       // the display counts as euros
    int NumOperandos = 0;
    // Shows "Imposible dividir entre cero"; the window sets it to its message box.
    std::function<void()> aviso_division_cero;

    void digito(int d);
    void decimal();
    void operador(QChar o);     // '/', '+', 'X', '-', '='
    void porcentaje();
    void cancela();             // C
    void cancela_entrada();     // CE
    void borrar();
    void convierte_pesetas();
    void convierte_euros();

    // A number as a computed result is shown: up to 15 significant digits, no trailing zeros.
    static QString texto_resultado(double valor);

private:
    QString cero() const;
    double valor(const QString &texto) const;

    QString Operando1;          // as the display showed it, or a computed result
    QString Operando2;
    QString LecturaPrevia;
    bool ConDecimales = false;
    QString UltimaEntrada = QStringLiteral("NONE");
    QChar Operacion = QLatin1Char(' ');
};

} // namespace utilidades
