// The password prompt and the series-and-number prompt, typed into as the user does.
#include "empresa_servicios.h"

#include "platform/desktop/type_ahead.h"
#include "services/contrasenas.h"
#include "services/frmContrasena.h"
#include "services/frmSerieNumero.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace servicios;

namespace {

// Runs `accion` on the modal dialog of type T as soon as it is up.
template <typename T>
void al_abrirse(std::function<void(T &)> accion)
{
    // The modal call blocks its caller, so the action has to be queued first: the zero timer fires
    // inside the dialog's own event loop. The lambda holds a copy of accion because al_abrirse
    // returns before it runs. Whatever accion captures by reference must live until the modal call
    // returns.
    QTimer::singleShot(0, [accion] {
        T *d = nullptr;
        // qWaitFor keeps processing events while it polls. A modal window of another type casts to
        // null and the wait goes on, so d points to a visible T only when abierto is true.
        const bool abierto = QTest::qWaitFor([&d] {
            d = dynamic_cast<T *>(desktop::activeModal());
            return d && d->isVisible();
        });
        // A failed assertion leaves only this lambda, and so accion never receives a null dialog.
        ASSERT_TRUE(abierto);
        // Focus checks such as hasFocus() hold only in an active window.
        EXPECT_TRUE(prueba::activa_ventana(d));
        accion(*d);
    });
}

// One key per character, as typed.
void escribe(QWidget *w, const QString &texto)
{
    // The character travels as the event's text with Key_unknown, so letters such as ñ need no key
    // code. The event goes straight to w, whether or not it has the focus.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

TEST(PreguntaContrasena, TypedAnswerIsMaskedAndReturned)
{
    // Filled by the action while pide_contraseña is still blocked, and compared after it returns,
    // when the dialog can no longer be read.
    QString mostrado, titulo;
    al_abrirse<frmPreguntaContraseña>([&](frmPreguntaContraseña &d) {
        titulo = d.windowTitle();
        EXPECT_EQ(d.etiPregunta->text(), "Introduzca la contraseña para esta opción.");
        escribe(d.texRespuesta, QStringLiteral("añ1"));
        // displayText() gives what is painted, whereas text() would give the plain answer. It has
        // to be read before Return ends the dialog.
        mostrado = d.texRespuesta->displayText();
        QTest::keyClick(d.texRespuesta, Qt::Key_Return);
    });
    EXPECT_EQ(pide_contraseña(QStringLiteral("Introduzca la contraseña para esta opción."), QStringLiteral("Clientes"), {}),
              "añ1");
    // One asterisk for each of the three characters typed, ñ included.
    EXPECT_EQ(mostrado, "***");
    EXPECT_EQ(titulo, "Clientes");   // the title given, not "Pregunta Contraseña"
}

TEST(PreguntaContrasena, CancelEscCloseAndEmptyAnswerGiveNothing)
{
    // Three of the exits type "abc" first, so the empty result shows that typed text is dropped on
    // Esc, Cancel and close. The last one accepts without typing, which gives the same empty
    // string: the caller cannot tell the two cases apart.
    const std::function<void(frmPreguntaContraseña &)> salidas[] = {
        [](frmPreguntaContraseña &d) {
            escribe(d.texRespuesta, QStringLiteral("abc"));
            QTest::keyClick(d.texRespuesta, Qt::Key_Escape);
        },
        [](frmPreguntaContraseña &d) {
            escribe(d.texRespuesta, QStringLiteral("abc"));
            d.btnCancelar->click();
        },
        [](frmPreguntaContraseña &d) {
            escribe(d.texRespuesta, QStringLiteral("abc"));
            d.close();
        },
        [](frmPreguntaContraseña &d) {
            EXPECT_EQ(d.texRespuesta->text(), "");   // every call starts empty
            d.btnAceptar->click();
        },
    };
    for (const auto &salida : salidas) {
        al_abrirse<frmPreguntaContraseña>(salida);
        EXPECT_EQ(pide_contraseña(QStringLiteral("¿?"), QStringLiteral("T")), "");
    }
}

TEST(PreguntaContrasena, ComparedWithTheStoredHash)
{
    // Only the hash is handed to the check; the typed text is compared with it, first the right
    // word and then a wrong one.
    const QString guardada = hash_contrasena(QStringLiteral("secreta"));
    al_abrirse<frmPreguntaContraseña>([](frmPreguntaContraseña &d) {
        escribe(d.texRespuesta, QStringLiteral("secreta"));
        QTest::keyClick(d.texRespuesta, Qt::Key_Return);
    });
    EXPECT_TRUE(contraseña_correcta(QStringLiteral("?"), QStringLiteral("T"), guardada));
    al_abrirse<frmPreguntaContraseña>([](frmPreguntaContraseña &d) {
        escribe(d.texRespuesta, QStringLiteral("otra"));
        QTest::keyClick(d.texRespuesta, Qt::Key_Return);
    });
    EXPECT_FALSE(contraseña_correcta(QStringLiteral("?"), QStringLiteral("T"), guardada));
    // An empty answer is a wrong answer, even against an empty stored value.
    al_abrirse<frmPreguntaContraseña>([](frmPreguntaContraseña &d) { d.btnAceptar->click(); });
    EXPECT_FALSE(contraseña_correcta(QStringLiteral("?"), QStringLiteral("T"), QString()));
}

namespace {

// Seeds delivery notes in two series: the highest of series 15 is 1500023 and of series 5 is
// 500003, so the next counters are 24 and 4.
class SerieNumero : public EmpresaServicios {
protected:
    void SetUp() override
    {
        EmpresaServicios::SetUp();
        for (qint64 n : {1500022, 1500023, 500003})
            inserta(QStringLiteral("Cabecera Albaranes de Venta"), {{QStringLiteral("Numero"), n}});
    }
    // Queues the action, then blocks in the prompt and returns its result. The default proposal
    // "00024" is passed in by hand to match the seeded rows, so changing those rows means changing
    // it too.
    QString pide(const std::function<void(frmPreguntaSerieNumero &)> &accion, const QString &serie = "15",
                 const QString &numero = "00024")
    {
        al_abrirse<frmPreguntaSerieNumero>(accion);
        return pide_serie_numero(QStringLiteral("Introduzca la serie y el número de Albaran de Venta"),
                                 QStringLiteral("Albaranes de Venta"), serie, numero);
    }
};

} // namespace

TEST_F(SerieNumero, AcceptingTheProposal)
{
    // The result joins the two boxes as text: "15" and "00024" give "1500024".
    EXPECT_EQ(pide([](frmPreguntaSerieNumero &d) {
                  EXPECT_EQ(d.windowTitle(), "Albaranes de Venta");
                  EXPECT_EQ(d.texRespuesta1->text(), "15");
                  EXPECT_EQ(d.texRespuesta2->text(), "00024");
                  EXPECT_TRUE(d.texRespuesta1->hasFocus());
                  QTest::keyClick(d.texRespuesta1, Qt::Key_Return);   // Enter moves on
                  EXPECT_TRUE(d.texRespuesta2->hasFocus());
                  QTest::keyClick(d.texRespuesta2, Qt::Key_Return);
                  EXPECT_TRUE(d.btnAceptar->hasFocus());
                  // The third Return, now on the focused button, accepts the dialog.
                  QTest::keyClick(d.btnAceptar, Qt::Key_Return);
              }),
              "1500024");
}

TEST_F(SerieNumero, LeavingTheSeriesProposesItsNextNumber)
{
    // Leaving the series box pads "5" to "05" and looks up the series again: 500003 is its
    // highest, so the counter becomes 3 + 1, shown as "00004". The joined result keeps the leading
    // zero of the series.
    EXPECT_EQ(pide([](frmPreguntaSerieNumero &d) {
                  d.texRespuesta1->selectAll();
                  escribe(d.texRespuesta1, QStringLiteral("5"));
                  QTest::keyClick(d.texRespuesta1, Qt::Key_Return);
                  EXPECT_EQ(d.texRespuesta1->text(), "05");
                  EXPECT_EQ(d.texRespuesta2->text(), "00004");
                  d.btnAceptar->click();
              }),
              "0500004");
    // Series 99: the number of the whole table.
    EXPECT_EQ(pide([](frmPreguntaSerieNumero &d) {
                  d.texRespuesta1->selectAll();
                  escribe(d.texRespuesta1, QStringLiteral("99"));
                  QTest::keyClick(d.texRespuesta1, Qt::Key_Return);
                  // The highest number of the table is 1500023, so the proposal is that plus one,
                  // all seven digits and not a five-digit counter.
                  EXPECT_EQ(d.texRespuesta2->text(), "1500024");
                  d.btnCancelar->click();
              }),
              "");
}

// Series 15 with "23" means 1500023, which is seeded. The check runs when Return leaves the number
// box: it warns and puts the free number 00024 back, so accepting afterwards gives that one.
TEST_F(SerieNumero, ANumberThatExistsIsReplaced)
{
    EXPECT_EQ(pide([](frmPreguntaSerieNumero &d) {
                  d.texRespuesta2->setFocus();
                  d.texRespuesta2->selectAll();
                  escribe(d.texRespuesta2, QStringLiteral("23"));
                  QTest::keyClick(d.texRespuesta2, Qt::Key_Return);
                  EXPECT_EQ(mensajes_prueba::ultima().texto, "Este número ya existe.");
                  EXPECT_EQ(mensajes_prueba::ultima().titulo, "Albaranes de Venta");
                  EXPECT_EQ(d.texRespuesta2->text(), "00024");
                  d.btnAceptar->click();
              }),
              "1500024");
}

TEST_F(SerieNumero, OnlyDigitsUpToTheBoxSize)
{
    EXPECT_EQ(pide([](frmPreguntaSerieNumero &d) {
                  d.texRespuesta2->setFocus();
                  d.texRespuesta2->selectAll();
                  // Letters and signs are dropped one by one, leaving "9". Of the next five digits
                  // only four fit in a box of five, which gives "91234".
                  escribe(d.texRespuesta2, QStringLiteral("a-,9"));
                  EXPECT_EQ(d.texRespuesta2->text(), "9");
                  escribe(d.texRespuesta2, QStringLiteral("12345"));
                  EXPECT_EQ(d.texRespuesta2->text(), "91234");
                  d.texRespuesta1->setFocus();
                  d.texRespuesta1->selectAll();
                  // The series box takes two digits: "x" is dropped, "12" fits and "3" does not.
                  escribe(d.texRespuesta1, QStringLiteral("x123"));
                  EXPECT_EQ(d.texRespuesta1->text(), "12");
                  d.close();   // the close box counts as cancelling
              }),
              "");
}

TEST_F(SerieNumero, AFullSeriesOffersNoNumber)
{
    // 1699999 carries the last counter of series 16, since 1700000 would already belong to series
    // 17.
    inserta(QStringLiteral("Cabecera Albaranes de Venta"), {{QStringLiteral("Numero"), 1699999}});
    EXPECT_EQ(pide(
                  [](frmPreguntaSerieNumero &d) {
                      // Leaving the series box replaces the proposal "99999" passed in below with
                      // an empty number, and the warning is logged.
                      QTest::keyClick(d.texRespuesta1, Qt::Key_Return);
                      EXPECT_EQ(d.texRespuesta2->text(), "");
                      EXPECT_TRUE(mensajes_prueba::ultima().texto.contains(QStringLiteral("La serie 16 está completa")));
                      d.btnAceptar->click();   // refused: no number
                      // Accepting without a number leaves the dialog open, so the action must
                      // cancel it for pide to return.
                      EXPECT_EQ(mensajes_prueba::ultima().texto, "Introduzca el número del documento.");
                      EXPECT_TRUE(d.isVisible());
                      d.btnCancelar->click();
                  },
                  "16", "99999"),
              "");
}
