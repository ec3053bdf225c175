// F1 in the shell's windows and the shared dialogs opens each window's own help page.
#include "ventana_principal_prueba.h"

#include "platform/desktop/help.h"
#include "services/frmBuscar.h"
#include "services/frmContrasena.h"
#include "services/frmSerieNumero.h"
#include "shell/ventanas/ayuda_ventanas.h"
#include "shell/frmCabeceras.h"
#include "shell/frmCarpetas.h"
#include "shell/frmContrasenas.h"
#include "shell/frmModoB.h"
#include "shell/frmOpcionesGenerales.h"
#include "shell/frmSeleccionEmpresa.h"
#include "shell/frmVantoresca.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace servicios;
using namespace shell;

namespace {
using principal_prueba::Entorno;

// F1 pressed where the focus is in the window (or on the window itself) and the page it opened.
std::string pagina_de_f1(QWidget *w)
{
    // The window is shown and its events processed first, so that it has settled its focus before
    // the key is sent.
    w->show();
    QApplication::processEvents();
    // A window with no focused child receives the key itself. Otherwise the key starts at the
    // child and reaches the window only if the widgets between leave it unhandled.
    QWidget *foco = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(foco, Qt::Key_F1);
    // An empty page makes the caller's comparison fail with the window's name, and instance() is
    // not called when F1 opened nothing.
    if (!desktop::HelpViewer::exists())
        return "";
    // Copied before the viewer is closed, so the result does not depend on it.
    const std::string p = desktop::HelpViewer::instance()->currentPage().toStdString();
    desktop::HelpViewer::instance()->close();
    QApplication::processEvents();
    return p;
}

TEST(AyudaVentanas, F1OpensTheTopicOfEachWindow)
{
    Entorno entorno;
    frmVantoresca v;
    struct Caso {
        const char *ventana;
        // A function rather than a window, so each one is built only when its turn comes, after
        // the environment and main window exist.
        std::function<QWidget *()> crea;
        const char *pagina;
    };
    const Caso casos[] = {
        {"frmSeleccionEmpresa", [] { return new frmSeleccionEmpresa; }, "1010.html"},
        {"frmOpcionesGenerales", [] { return new frmOpcionesGenerales; }, "1011.html"},
        {"frmModoB", [] { return new frmModoB; }, "1012.html"},
        {"frmContraseñas", [] { return new frmContraseñas; }, "1013.html"},
        {"frmCabeceras", [] { return new frmCabeceras; }, "1014.html"},
        {"frmCarpetas", [] { return new frmCarpetas; }, "1015.html"},
        {"frmPreguntaContraseña", [] { return new frmPreguntaContraseña; }, "1021.html"},
        {"frmPreguntaSerieNumero", [] { return new frmPreguntaSerieNumero; }, "1022.html"},
    };
    for (const Caso &c : casos) {
        std::unique_ptr<QWidget> w(c.crea());
        EXPECT_EQ(pagina_de_f1(w.get()), c.pagina) << c.ventana;
        // The page name reported by the viewer does not prove that the page exists, so the
        // embedded resource is checked as well.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/ayuda/") + QString::fromLatin1(c.pagina))) << c.pagina;
    }
    // The main window without child windows: the contents.
    v.show();
    EXPECT_EQ(pagina_de_f1(&v), "index.html");
}

TEST(AyudaVentanas, EveryTopicHasItsPageAndTheContentsLinkIt)
{
    QFile f(QStringLiteral(":/ayuda/index.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString indice = QString::fromUtf8(f.readAll());
    // Each topic needs both a page and a link in the contents. For 1010 the text searched is
    // href="1010.html", quotes included, so a mere mention of the number is not enough.
    for (int tema : {1001, 1002, 1003, 1005, 1010, 1011, 1012, 1013, 1014, 1015, 1020, 1021, 1022}) {
        EXPECT_TRUE(desktop::hasHelpPage(tema)) << tema;
        EXPECT_TRUE(indice.contains(QStringLiteral("href=\"%1.html\"").arg(tema))) << tema;
    }
}

} // namespace
