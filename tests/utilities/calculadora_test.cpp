// The calculator: button sequences and what the display shows, the currency conversions, the keys.
#include "utilidades_fixture.h"

#include "support/ventana_prueba.h"

#include "utilities/calculadora.h"
#include "utilities/frmUtiCalculadora.h"

#include <QLabel>
#include <QToolBar>

using namespace servicios;
using namespace utilidades;

namespace {

// Presses: digits, "." decimal, "+-X/=" operators, "%" percent, "B" Borrar, "C", "c" CE,
// "E" euros, "P" pesetas.
QString pulsa(Calculadora &c, const char *teclas)
{
    // Plays the keys in order on the same calculator, so a later call goes on from the state the
    // earlier one left. A character with no branch of its own, "=" included, is passed on as an
    // operator.
    for (const char *p = teclas; *p; ++p) {
        const char k = *p;
        if (k >= '0' && k <= '9') c.digito(k - '0');
        else if (k == '.') c.decimal();
        else if (k == '%') c.porcentaje();
        else if (k == 'B') c.borrar();
        else if (k == 'C') c.cancela();
        else if (k == 'c') c.cancela_entrada();
        else if (k == 'E') c.convierte_euros();
        else if (k == 'P') c.convierte_pesetas();
        else c.operador(QLatin1Char(k));
    }
    return c.Readout;
}

} // namespace

TEST(Calculadora, ButtonSequences)
{
    restablece_globales();
    struct Caso { const char *teclas, *pantalla; int avisos; };
    // A number being typed shows a trailing comma, a computed result does not. In "5X-3=" the
    // minus after an operator is a sign, giving -15. "2+3/0=" works out 2+3 when "/" is pressed,
    // so the failed division leaves 5. "200+10%=" shows 10% of 200, 20, and "=" does not add it.
    // In "1664E", 1664 / 166.386 rounds to 10,00, and a 5 typed after it extends the whole part to
    // 105.
    const Caso casos[] = {
        {"", "0,", 0},
        {"2+3=", "5", 0},
        {"5X-3=", "-15", 0},
        {"-4+1=", "-3", 0},
        {"10/4=", "2,5", 0},
        {"6/2=", "3", 0},
        {"7/0=", "7,", 1},
        {"2+3/0=", "5", 1},
        {"2+3==", "5", 0},
        {"200+10%=", "20", 0},
        {"123B", "12,", 0},
        {"12.5B", "12,", 0},
        {"12.5B3", "12,3", 0},
        {"5B", "0,", 0},
        {"2+3=B", "0,", 0},
        {"17+0=B", "1,", 0},
        {"1664E", "10,00", 0},
        {"1664EP", "1.664,", 0},
        {"P", "0,", 0},
        {"1664E5", "105,", 0},
        {"10E", "0,06", 0},
        {"12c3", "3,", 0},
        {"5+7c3=", "8", 0},
        {"2+3=C", "0,", 0},
        {".5+.5=", "1", 0},
    };
    for (const Caso &c : casos) {
        // A new calculator per case, so no pending operator or operand passes from one sequence to
        // the next.
        Calculadora calc;
        int avisos = 0;
        // Counts the division-by-zero notices; the callback is set before the first key so that
        // none is missed.
        calc.aviso_division_cero = [&] { ++avisos; };
        EXPECT_EQ(pulsa(calc, c.teclas).toStdString(), c.pantalla) << c.teclas;
        EXPECT_EQ(avisos, c.avisos) << c.teclas;
    }
}

TEST(Calculadora, TwoPercentsStopTheChainUntilC)
{
    restablece_globales();
    Calculadora c;
    pulsa(c, "5+2%%");
    EXPECT_GT(c.NumOperandos, 2);
    // The count of operands is past two, so "+" and "=" no longer compute. The digit still reaches
    // the display, and the comma in "3," marks it as typed, not as a result.
    EXPECT_EQ(pulsa(c, "+3=").toStdString(), "3,");
    // The leading C clears the blocked chain on the same object, after which 2+3 gives 5 again.
    EXPECT_EQ(pulsa(c, "C2+3=").toStdString(), "5");
}

using CalculadoraVentana = Utilidades;

TEST_F(CalculadoraVentana, KeysWorkTheDisplay)
{
    // Set before the window is opened, so that the conversion buttons are there to be used.
    G.MonedaDual = true;
    auto w = prueba::abre_ventana<frmUtiCalculadora>();
    EXPECT_EQ(w->Readout->text(), QStringLiteral("0,"));
    QTest::keyClick(w, Qt::Key_1);
    QTest::keyClick(w, Qt::Key_6);
    QTest::keyClick(w, Qt::Key_6);
    QTest::keyClick(w, Qt::Key_4);
    // Typed digits carry no thousands point; the conversion back to pesetas further down writes
    // "1.664,".
    EXPECT_EQ(w->Readout->text(), QStringLiteral("1664,"));
    w->botonEuros->trigger();
    EXPECT_EQ(w->Readout->text(), QStringLiteral("10,00"));
    w->botonPesetas->trigger();
    EXPECT_EQ(w->Readout->text(), QStringLiteral("1.664,"));
    QTest::keyClick(w, Qt::Key_C);
    QTest::keyClick(w, Qt::Key_2);
    QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(w, Qt::Key_3);
    // "=" must also work with Shift held, as on keyboard layouts where it is a shifted key; the
    // "+" before it comes from the keypad.
    QTest::keyClick(w, Qt::Key_Equal, Qt::ShiftModifier);
    EXPECT_EQ(w->Readout->text(), QStringLiteral("5"));
    QTest::keyClick(w, Qt::Key_Backspace);
    EXPECT_EQ(w->Readout->text(), QStringLiteral("0,"));
}

TEST_F(CalculadoraVentana, WithoutDualCurrencyOnlyTheCloseButtonShows)
{
    G.MonedaDual = false;
    auto w = prueba::abre_ventana<frmUtiCalculadora>();
    EXPECT_FALSE(w->botonPesetas->isVisible());
    EXPECT_FALSE(w->botonEuros->isVisible());
}
