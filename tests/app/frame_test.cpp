#include "app/frmInicio.h"
#include "app/programa.h"
#include "services/globales.h"
#include "services/ventanas/ventanas.h"
#include "shell/frmVantoresca.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace app;
using namespace servicios;
using namespace shell;

TEST(MainFrame, HasTitleAndMdiArea)
{
    frmVantoresca frame;
    EXPECT_EQ(frame.windowTitle().toStdString(), "Tarvelis Vantoresca");
    ASSERT_NE(frame.mdiArea(), nullptr);
    EXPECT_EQ(frame.centralWidget(), frame.mdiArea());
    EXPECT_EQ(area_mdi(), frame.mdiArea());
    EXPECT_EQ(G.VentanaPrincipal.data(), &frame);
}

TEST(MainFrame, StandardButtonsReadSpanish)
{
    app::loadTranslations(*qApp);
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')).toStdString(), "Sí");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).toStdString(), "Cancelar");
}

TEST(MainFrame, RegistersTheShellWindows)
{
    app::registerWindows();
    EXPECT_TRUE(ventana_registrada("frmOpcionesGenerales"));
}

// The splash closes by itself after its 5 seconds, or at once on a click or a key.
TEST(Splash, ClosesOnItsTimerOrAtOnceOnInput)
{
    {
        frmInicio splash;
        EXPECT_EQ(splash.Timer1->interval(), 5000);
        EXPECT_FALSE(splash.Timer1->isActive());   // it counts from when it is shown
        EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
        splash.Timer1->setInterval(50);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(splash.exec(), QDialog::Accepted);
        EXPECT_LT(reloj.elapsed(), 3000);
    }
    struct Case { const char *nombre; std::function<void(QWidget *)> entrada; };
    const Case cases[] = {
        {"click", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }},
        {"letter", [](QWidget *w) { QTest::keyClick(w, Qt::Key_A); }},
        {"Enter", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }},
        {"Esc", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    for (const Case &c : cases) {
        frmInicio splash;
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        c.entrada(&splash);
        EXPECT_FALSE(splash.isVisible()) << c.nombre;
        EXPECT_EQ(splash.result(), QDialog::Accepted) << c.nombre;
        EXPECT_FALSE(splash.Timer1->isActive()) << c.nombre;
    }
    // A key that types nothing leaves it up.
    frmInicio splash;
    splash.show();
    QTest::keyClick(&splash, Qt::Key_Shift);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.Timer1->isActive());
}

// On a loaded machine the splash is up for its whole time: the time before its event loop runs
// and a busy event loop while it is up do not shorten it.
TEST(Splash, StaysUpItsWholeTimeOnABusyMachine)
{
    frmInicio splash;
    splash.Timer1->setInterval(300);
    QElapsedTimer desde_mostrada;
    struct Vigia : QObject {
        QElapsedTimer *reloj;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show && !reloj->isValid())
                reloj->start();
            return false;
        }
    } vigia;
    vigia.reloj = &desde_mostrada;
    splash.installEventFilter(&vigia);
    // Busy before the loop runs, longer than the splash's time...
    QElapsedTimer ocupado;
    ocupado.start();
    while (ocupado.elapsed() < 600) {
    }
    // ...and busy while it runs: every turn of the loop takes 20 ms.
    QTimer carga;
    QObject::connect(&carga, &QTimer::timeout, [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20) {
        }
    });
    carga.start(0);
    // A splash that hid itself before it was up would leave its loop running: ended from here.
    QTimer::singleShot(5000, &splash, [&splash] {
        splash.Timer1->stop();
        splash.show();
        splash.done(2);
    });
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
    carga.stop();
    ASSERT_TRUE(desde_mostrada.isValid());
    EXPECT_GE(desde_mostrada.elapsed(), 290);
}
