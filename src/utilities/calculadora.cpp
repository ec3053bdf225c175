// The calculator's button steps.
#include "utilities/calculadora.h"

#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

using namespace servicios;

namespace utilidades {

namespace {
// Works the calculator as a small state machine over the display text. UltimaEntrada tells whether
// the next digit continues a number or starts one, NumOperandos counts the operands gathered, and
// Operacion holds the operator waiting for its second operand. Digits and the separator edit
// Readout; operador turns it into an operand and works out the waiting operation, strictly from
// left to right. Percent, clearing and currency conversion act on the same state.
const QString kNums = QStringLiteral("NUMS");
const QString kNeg = QStringLiteral("NEG");
} // namespace

Calculadora::Calculadora()
{
    cancela();
}

QString Calculadora::cero() const { return QStringLiteral("0") + separador_decimal(); }

double Calculadora::valor(const QString &texto) const
{
    // The resting display ends with the separator ("12,"); a lone sign reads as 0.
    QString t = texto;
    if (t.endsWith(separador_decimal()))
        t.chop(1);
    return a_doble(t);
}

QString Calculadora::texto_resultado(double valor)
{
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 shows as 0,3 with a comma separator.
    // QString::number writes a point whatever the locale, hence the replacement.
    QString s = QString::number(valor, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    s.replace(QLatin1Char('.'), separador_decimal());
    return s;
}

void Calculadora::digito(int d)
{
    const QChar sep = separador_decimal();
    // After anything but a digit or separator a new number starts from the bare separator, and
    // whole digits go in before it: 1 and 2 give "1," and then "12,".
    if (UltimaEntrada != kNums) {
        Readout = sep;
        ConDecimales = false;
    }
    if (ConDecimales) {
        Readout += QString::number(d);
    } else {
        const int p = Readout.indexOf(sep);
        Readout = (p < 0 ? Readout : Readout.left(p)) + QString::number(d) + sep;
    }
    // UltimaEntrada is still kNeg here for the first digit alone, so the sign is added once; it
    // must be updated after this test.
    if (UltimaEntrada == kNeg)
        Readout.prepend(QLatin1Char('-'));
    UltimaEntrada = kNums;
}

void Calculadora::decimal()
{
    if (UltimaEntrada == kNeg)
        Readout = QStringLiteral("-") + cero();
    else if (UltimaEntrada != kNums)
        Readout = cero();
    ConDecimales = true;
    UltimaEntrada = kNums;
}

void Calculadora::operador(QChar o)
{
    // For 12 + 3 =, the "+" stores "12," as Operando1 and waits; the "=" finds two operands, shows
    // 15 and keeps it as the first operand of what follows.
    LecturaPrevia = Readout;
    if (UltimaEntrada == kNums)
        ++NumOperandos;
    if (NumOperandos == 0) {
        if (o == QLatin1Char('-') && UltimaEntrada != kNeg) {
            Readout.prepend(QLatin1Char('-'));
            UltimaEntrada = kNeg;
        }
    } else if (NumOperandos == 1) {
        Operando1 = Readout;
        // A minus right after another operator is the sign of the second operand, and the waiting
        // operation stays: 5 X - 3 = gives -15.
        if (o == QLatin1Char('-') && UltimaEntrada != kNums && Operacion != QLatin1Char('=')) {
            Readout = QStringLiteral("-");
            UltimaEntrada = kNeg;
        }
    } else if (NumOperandos == 2) {
        Operando2 = LecturaPrevia;
        const double a = valor(Operando1);
        const double b = valor(Operando2);
        double r = a;
        bool calculado = true;
        switch (Operacion.unicode()) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case 'X': r = a * b; break;
        case '/':
            if (b == 0) {
                calculado = false;
                // Calling an empty std::function would throw, so the warning is optional.
                // Operando1 is kept, and the display returns to the dividend.
                if (aviso_division_cero)
                    aviso_division_cero();
            } else {
                r = a / b;
            }
            break;
        // A number typed after "=" replaces the old result.
        case '=': r = b; break;
        case '%': r = a * b; break;
        default: calculado = false; break;
        }
        if (calculado)
            Operando1 = texto_resultado(r);
        Readout = Operando1.isEmpty() ? QStringLiteral("0") : Operando1;
        NumOperandos = 1;
    }
    if (UltimaEntrada != kNeg) {
        UltimaEntrada = QStringLiteral("OPS");
        Operacion = o;
    }
}

void Calculadora::porcentaje()
{
    // The percentage takes the place of the waiting operation: 200 X 10 % turns the display into
    // 0,1 and "=" then gives 200 * 0,1 = 20. The operand is counted here because operador counts
    // one only after kNums.
    Readout = texto_resultado(valor(Readout) / 100);
    UltimaEntrada = QStringLiteral("OPS");
    Operacion = QLatin1Char('%');
    ++NumOperandos;
    ConDecimales = true;
}

void Calculadora::cancela()
{
    Readout = cero();
    Operando1 = QStringLiteral("0");
    Operando2 = QStringLiteral("0");
    ConDecimales = false;
    NumOperandos = 0;
    UltimaEntrada = QStringLiteral("NONE");
    Operacion = QLatin1Char(' ');
    EnEuros = false;
}

void Calculadora::cancela_entrada()
{
    // Operands and waiting operation are untouched, so 8 + 5 CE 3 = gives 11.
    Readout = cero();
    ConDecimales = false;
    UltimaEntrada = QStringLiteral("CE");
}

void Calculadora::borrar()
{
    const QChar sep = separador_decimal();
    QString s = Readout;
    // A whole number ends in the separator, so two characters go: "12," becomes "1" and gets its
    // separator back. Removing one would change nothing.
    if (s.endsWith(sep))
        s.chop(2);
    else
        s.chop(1);
    if (s.isEmpty())
        Readout = cero();
    else
        Readout = s.contains(sep) ? s : s + sep;
}

void Calculadora::convierte_pesetas()
{
    // The flag keeps a second press from converting the amount again.
    if (!EnEuros)
        return;
    EnEuros = false;
    Readout = formatea(convierte_moneda(valor(Readout), 2, 1), FormatoPesetas) + separador_decimal();
}

void Calculadora::convierte_euros()
{
    if (EnEuros)
        return;
    EnEuros = true;
    Readout = formatea(convierte_moneda(valor(Readout), 1, 2), FormatoEuros);
}

} // namespace utilidades
