// Keys typed faster than a modal dialog opens: queued before it has the focus, they go into it in
// order, ahead of those typed once it has it; the window under it stays blocked; keys typed past its
// closing go back to that window.
#include "platform/desktop/type_ahead.h"
#include "support/teclas_encoladas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using prueba::encola;

// A box that selects its text on entry, once the click that gave the focus is over.
struct SeleccionAlEntrar : QObject {
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            auto *caja = static_cast<QLineEdit *>(o);
            QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
        }
        return false;
    }
};

// A window whose F2 opens a modal dialog with one box; Enter accepts the dialog.
struct Ventana : QWidget {
    QLineEdit *caja = new QLineEdit(this);
    QString recibido;     // what the dialog's box held when it closed
    bool pulsado = false;
    QPushButton *boton = new QPushButton(QStringLiteral("Botón"), this);
    Ventana()
    {
        auto *l = new QVBoxLayout(this);
        l->addWidget(caja);
        l->addWidget(boton);
        connect(boton, &QPushButton::clicked, this, [this] { pulsado = true; });
        caja->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_F2)
            return QWidget::eventFilter(o, e);
        QDialog d(this);
        auto *texto = new QLineEdit(&d);
        SeleccionAlEntrar seleccion;
        texto->installEventFilter(&seleccion);
        (new QVBoxLayout(&d))->addWidget(texto);
        texto->setFocus();
        QObject::connect(texto, &QLineEdit::returnPressed, &d, &QDialog::accept);
        ultimo = &d;
        d.exec();
        recibido = texto->text();
        return true;
    }
    QPointer<QDialog> ultimo;
    QLineEdit *otra = new QLineEdit(this);
};

class TypeAhead : public ::testing::Test {
protected:
    void SetUp() override
    {
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        v.caja->setFocus();
    }
    Ventana v;
};

TEST_F(TypeAhead, KeysQueuedBeforeTheDialogOpensGoIntoItAndThoseAfterItsCloseBack)
{
    // A dialog that never got its keys is closed, so the test ends.
    QTimer::singleShot(2500, &v, [&] {
        if (v.ultimo)
            v.ultimo->reject();
    });
    encola(v.caja, Qt::Key_F2);
    encola(v.caja, QStringLiteral("12-05 llamar"));
    encola(v.caja, Qt::Key_Return);
    encola(v.caja, QStringLiteral("sigue"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.ultimo && !v.recibido.isEmpty(); }, 3000));
    EXPECT_EQ(v.recibido, QStringLiteral("12-05 llamar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.caja->text() == QLatin1String("sigue"); }, 3000)) << v.caja->text().toStdString();
}

// Keys typed ahead go in after the box selected its text on entry, so the next key typed does not
// replace them.
TEST_F(TypeAhead, KeysTypedOnceTheDialogHasTheFocusFollowThoseTypedAhead)
{
    QTimer::singleShot(300, [] {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTimer::singleShot(2500, &v, [&] {
        if (v.ultimo)
            v.ultimo->reject();
    });
    encola(v.caja, Qt::Key_F2);
    encola(v.caja, QStringLiteral("12-0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.ultimo && !v.recibido.isEmpty(); }, 3000));
    EXPECT_EQ(v.recibido, QStringLiteral("12-05"));
}

TEST_F(TypeAhead, TheWindowUnderTheDialogTakesNoKeyNorClick)
{
    // Run from inside the dialog's own loop.
    bool visto = false;
    QTimer::singleShot(300, [&] {
        ASSERT_TRUE(v.ultimo && v.ultimo->isActiveWindow());
        EXPECT_EQ(desktop::activeModal(), v.ultimo.data());
        QTest::mouseClick(v.boton, Qt::LeftButton);
        EXPECT_FALSE(v.pulsado);
        // A key sent to the covered window goes into the dialog.
        QTest::keyClicks(v.caja, QStringLiteral("ab"));
        EXPECT_EQ(v.caja->text(), QString());
        visto = true;
        QTest::keyClick(v.caja, Qt::Key_Return);
    });
    encola(v.caja, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.recibido.isEmpty() || (visto && !v.ultimo); }, 3000));
    EXPECT_TRUE(visto);
    EXPECT_EQ(v.recibido, QStringLiteral("ab"));
    EXPECT_EQ(desktop::activeModal(), nullptr);
    QTest::mouseClick(v.boton, Qt::LeftButton);
    EXPECT_TRUE(v.pulsado);
}

// Keys typed while a hold stands wait, and go in, in order, where the focus is once it ends; the
// keys typed after go in behind them.
TEST_F(TypeAhead, KeysHeldGoInWhereTheFocusIsWhenTheHoldEnds)
{
    v.layout()->addWidget(v.otra);
    {
        desktop::KeyHold retiene(v.caja);
        encola(v.caja, QStringLiteral("ab"));
        QTest::qWait(50);
        EXPECT_EQ(v.caja->text(), QString());
        v.otra->setFocus();
        QTest::qWait(20);
        EXPECT_EQ(v.otra->text(), QString());
    }
    encola(v.otra, QStringLiteral("c"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.otra->text() == QLatin1String("abc"); }, 2000)) << v.otra->text().toStdString();
    EXPECT_EQ(v.caja->text(), QString());
}

// A dialog opened during a hold takes the keys held so far; what follows its answer, also what still
// reaches the closed dialog, waits with the hold and goes into the window when the hold ends.
TEST_F(TypeAhead, ADialogDuringAHoldTakesItsKeysAndGivesTheRestBack)
{
    QString respuesta;
    {
        desktop::KeyHold retiene(v.caja);
        encola(v.caja, QStringLiteral("ab"));
        encola(v.caja, Qt::Key_Return);
        QDialog d(&v);
        auto *texto = new QLineEdit(&d);
        (new QVBoxLayout(&d))->addWidget(texto);
        texto->setFocus();
        QObject::connect(texto, &QLineEdit::returnPressed, &d, [&] {
            encola(texto, QStringLiteral("cd"));   // as the window system still hands it keys
            d.accept();
        });
        QTimer::singleShot(2500, &d, &QDialog::reject);
        QApplication::processEvents();
        d.exec();
        respuesta = texto->text();
        QTest::qWait(50);
        EXPECT_EQ(texto->text(), respuesta);
        EXPECT_EQ(v.caja->text(), QString());
    }
    EXPECT_EQ(respuesta, QStringLiteral("ab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.caja->text() == QLatin1String("cd"); }, 2000)) << v.caja->text().toStdString();
}

// Counts the keys pressed in a widget.
struct Pulsaciones : QObject {
    int cuantas = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        cuantas += e->type() == QEvent::KeyPress;
        return false;
    }
};

// A key typed by the window system into the window that has the keyboard, its modifiers pressed
// before it and released after it as a typist does.
void pulsa(Qt::Key k, Qt::KeyboardModifiers m, const QString &t)
{
    QWindow *w = QGuiApplication::focusWindow();
    if (!w)
        return;
    if (m & Qt::AltModifier)
        qt_handleKeyEvent(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString());
    qt_handleKeyEvent(w, QEvent::KeyPress, k, m, t);
    qt_handleKeyEvent(w, QEvent::KeyRelease, k, m, t);
    if (m & Qt::AltModifier)
        qt_handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString());
}

// A box the window's work opens by itself, with its buttons' letters (Sí the default of a question);
// the typist pauses once it shows and types on for the window at 80 ms a key, then stops and answers
// it, by keys at their own times. The keys it has no use for, and a letter of its own followed by
// more at that rhythm, go to the window once it is answered; no key of the answer does.
TEST_F(TypeAhead, ABoxOpenedUnaskedTakesOnlyAKeyItHasAUseForAfterAStop)
{
    struct Tecla {
        int ms;   // after the key before
        Qt::Key key;
        Qt::KeyboardModifiers modificadores = Qt::NoModifier;
    };
    struct Caso {
        const char *nombre;
        QMessageBox::StandardButtons botones;
        QString tecleado;             // typed after a pause of 0.9 s
        std::vector<Tecla> respuesta; // the first typed after a stop of 0.7 s
        QMessageBox::StandardButton esperada;
        QString enLaVentana;
    };
    const auto si_no = QMessageBox::Yes | QMessageBox::No;
    const Caso casos[] = {
        {"a code at a box whose only button is Aceptar", QMessageBox::Ok, QStringLiteral("C1\r"), {{700, Qt::Key_Return}}, QMessageBox::Ok, QStringLiteral("C1")},
        {"a quantity at that box", QMessageBox::Ok, QStringLiteral("40"), {{700, Qt::Key_Return}}, QMessageBox::Ok, QStringLiteral("40")},
        {"a code beginning with Aceptar's letter", QMessageBox::Ok, QStringLiteral("A7"), {{700, Qt::Key_Return}}, QMessageBox::Ok, QStringLiteral("A7")},
        {"a code beginning with S at a question", si_no, QStringLiteral("S1"), {{700, Qt::Key_N}}, QMessageBox::No, QStringLiteral("S1")},
        {"a code beginning with N at a question", si_no, QStringLiteral("N2"), {{700, Qt::Key_S}}, QMessageBox::Yes, QStringLiteral("N2")},
        {"the question's letter alone", si_no, QString(), {{700, Qt::Key_S}}, QMessageBox::Yes, QString()},
        {"Tab to No and Enter", si_no, QString(), {{700, Qt::Key_Tab}, {900, Qt::Key_Return}}, QMessageBox::No, QString()},
        {"Shift+Tab to No and Enter", si_no, QString(), {{700, Qt::Key_Backtab, Qt::ShiftModifier}, {900, Qt::Key_Return}}, QMessageBox::No, QString()},
        {"the right arrow to No and Enter", si_no, QString(), {{700, Qt::Key_Right}, {300, Qt::Key_Return}}, QMessageBox::No, QString()},
        {"Alt+N", si_no, QString(), {{700, Qt::Key_N, Qt::AltModifier}}, QMessageBox::No, QString()},
        {"Alt+S", si_no, QString(), {{700, Qt::Key_S, Qt::AltModifier}}, QMessageBox::Yes, QString()},
        {"Alt+A at a box whose only button is Aceptar", QMessageBox::Ok, QString(), {{700, Qt::Key_A, Qt::AltModifier}}, QMessageBox::Ok, QString()},
        {"the question's letter and Enter", si_no, QString(), {{700, Qt::Key_N}, {250, Qt::Key_Return}}, QMessageBox::No, QString()},
    };
    Pulsaciones enLaCaja;
    v.caja->installEventFilter(&enLaCaja);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        v.caja->clear();
        v.caja->setFocus();
        enLaCaja.cuantas = 0;
        int respuesta = -1;
        {
            const desktop::UnaskedWork propio(v.caja);
            const desktop::UnaskedModal aparte(desktop::unaskedWork());
            QMessageBox b(QMessageBox::Information, QStringLiteral("Caja"), QStringLiteral("Stock inferior al mínimo."), c.botones, &v);
            for (const auto &[boton, texto] : {std::pair{QMessageBox::Ok, "&Aceptar"}, {QMessageBox::Yes, "&Sí"}, {QMessageBox::No, "&No"}})
                if (QAbstractButton *x = b.button(boton))
                    x->setText(QString::fromUtf8(texto));
            if (c.botones & QMessageBox::Yes)
                b.setDefaultButton(QMessageBox::Yes);
            int t = 900;
            for (const QChar ch : c.tecleado) {
                const bool enter = ch == QLatin1Char('\r');
                QTimer::singleShot(t, &b, [=] { pulsa(enter ? Qt::Key_Return : Qt::Key(ch.unicode()), Qt::NoModifier, QString(ch)); });
                t += 80;
            }
            for (const Tecla &k : c.respuesta) {
                t += k.ms;
                const QString texto = k.key == Qt::Key_Return ? QStringLiteral("\r")
                                      : k.key < 0x80 && QChar(k.key).isLetter() ? QString(QChar(k.key).toLower())
                                                                                : QString();
                QTimer::singleShot(t, &b, [=] { pulsa(k.key, k.modificadores, texto); });
            }
            QTimer::singleShot(t + 5000, &b, &QMessageBox::reject);
            respuesta = b.exec();
        }
        EXPECT_EQ(respuesta, c.esperada);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.caja->text() == c.enLaVentana; }, 2000)) << v.caja->text().toStdString();
        // Nothing more, such as a modifier of the answer, once what was typed for the window is in.
        QTest::qWait(300);
        EXPECT_EQ(enLaCaja.cuantas, c.tecleado.size());
    }
}

// Enters typed ahead for the boxes a window's work opens by itself and for the question asked
// after them, when the user answers those boxes himself (by the mouse, once read): the Enter typed
// for each of them goes into nothing, and the question takes the one typed for it; none reaches
// the window.
TEST_F(TypeAhead, AnAnswerTypedAheadForABoxTheUserAnsweredGoesIntoNothingElse)
{
    struct Caso {
        const char *nombre;
        int enters;     // typed ahead
        int cajas;      // the boxes opened by themselves, answered by the user
        bool pregunta;  // a question asked after them
    };
    const Caso casos[] = {
        {"an Enter for each box and one for the question", 3, 2, true},
        {"an Enter for the question alone", 1, 2, true},
        {"an Enter for the box, no question after", 1, 1, false},
    };
    Pulsaciones enLaCaja;
    v.caja->installEventFilter(&enLaCaja);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        v.caja->setFocus();
        QTest::qWait(100);
        enLaCaja.cuantas = 0;
        int respuesta = -1;
        {
            const desktop::KeyHold retiene(v.caja);
            for (int i = 0; i < c.enters; ++i)
                encola(v.window()->windowHandle(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            {
                const desktop::UnaskedWork propio(v.caja);
                for (int i = 0; i < c.cajas; ++i) {
                    const desktop::UnaskedModal aparte(desktop::unaskedWork());
                    QMessageBox b(QMessageBox::Information, QStringLiteral("Caja"), QStringLiteral("Impresora de tickets no conectada."), QMessageBox::Ok, &v);
                    QTimer::singleShot(700, &b, [&b] { QTest::mouseClick(b.button(QMessageBox::Ok), Qt::LeftButton); });
                    QTimer::singleShot(5000, &b, &QMessageBox::reject);
                    b.exec();
                }
            }
            if (c.pregunta) {
                QMessageBox q(QMessageBox::Question, QStringLiteral("Caja"), QStringLiteral("¿Seguir?"), QMessageBox::Yes | QMessageBox::No, &v);
                q.setDefaultButton(QMessageBox::Yes);
                q.setEscapeButton(QMessageBox::No);
                QTimer::singleShot(3000, &q, &QMessageBox::reject);
                respuesta = q.exec();
            }
        }
        if (c.pregunta) {
            EXPECT_EQ(respuesta, QMessageBox::Yes);
        }
        QTest::qWait(800);
        EXPECT_EQ(enLaCaja.cuantas, 0);
    }
}

} // namespace
