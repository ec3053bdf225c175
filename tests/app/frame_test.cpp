#include "app/frmInicio.h"
#include "app/programa.h"
#include "services/globales.h"
#include "services/ventanas.h"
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
        EXPECT_TRUE(splash.Timer1->isActive());
        EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
        splash.Timer1->setInterval(50);
        splash.Timer1->start();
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
