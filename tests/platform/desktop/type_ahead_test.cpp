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

// A box the window's work opens by itself, with its buttons' letters; the typist pauses once it
// shows and types on for the window at 80 ms a key, then stops and answers it. The keys it has no use
// for, and a letter of its own followed by more at that rhythm, go to the window once it is answered.
TEST_F(TypeAhead, ABoxOpenedUnaskedTakesOnlyAKeyItHasAUseForAfterAStop)
{
    struct Caso {
        const char *nombre;
        QMessageBox::StandardButtons botones;
        QString tecleado;      // typed after a pause of 0.9 s
        Qt::Key respuesta;     // typed after a stop of 0.7 s
        QMessageBox::StandardButton esperada;
        QString enLaVentana;
    };
    const Caso casos[] = {
        {"a code at a box whose only button is Aceptar", QMessageBox::Ok, QStringLiteral("C1\r"), Qt::Key_Return, QMessageBox::Ok, QStringLiteral("C1")},
        {"a quantity at that box", QMessageBox::Ok, QStringLiteral("40"), Qt::Key_Return, QMessageBox::Ok, QStringLiteral("40")},
        {"a code beginning with Aceptar's letter", QMessageBox::Ok, QStringLiteral("A7"), Qt::Key_Return, QMessageBox::Ok, QStringLiteral("A7")},
        {"a code beginning with S at a question", QMessageBox::Yes | QMessageBox::No, QStringLiteral("S1"), Qt::Key_N, QMessageBox::No, QStringLiteral("S1")},
        {"a code beginning with N at a question", QMessageBox::Yes | QMessageBox::No, QStringLiteral("N2"), Qt::Key_S, QMessageBox::Yes, QStringLiteral("N2")},
        {"the question's letter alone", QMessageBox::Yes | QMessageBox::No, QString(), Qt::Key_S, QMessageBox::Yes, QString()},
    };
    const auto tecla = [](Qt::Key k, const QString &t) {
        if (QWindow *w = QGuiApplication::focusWindow())
            encola(w, k, Qt::NoModifier, t);
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        v.caja->clear();
        v.caja->setFocus();
        int respuesta = -1;
        {
            const desktop::UnaskedWork propio(v.caja);
            const desktop::UnaskedModal aparte(desktop::unaskedWork());
            QMessageBox b(QMessageBox::Information, QStringLiteral("Caja"), QStringLiteral("Stock inferior al mínimo."), c.botones, &v);
            for (const auto &[boton, texto] : {std::pair{QMessageBox::Ok, "&Aceptar"}, {QMessageBox::Yes, "&Sí"}, {QMessageBox::No, "&No"}})
                if (QAbstractButton *x = b.button(boton))
                    x->setText(QString::fromUtf8(texto));
            int t = 900;
            for (const QChar ch : c.tecleado) {
                const bool enter = ch == QLatin1Char('\r');
                QTimer::singleShot(t, &b, [=] { tecla(enter ? Qt::Key_Return : Qt::Key(ch.unicode()), QString(ch)); });
                t += 80;
            }
            QTimer::singleShot(t + 700, &b, [=] { tecla(c.respuesta, c.respuesta == Qt::Key_Return ? QStringLiteral("\r") : QString(QChar(c.respuesta).toLower())); });
            QTimer::singleShot(t + 5000, &b, &QMessageBox::reject);
            respuesta = b.exec();
        }
        EXPECT_EQ(respuesta, c.esperada);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.caja->text() == c.enLaVentana; }, 2000)) << v.caja->text().toStdString();
    }
}

} // namespace
