// F1 in the master windows, the notes window and the search dialog opens each one's help page.
#include "maestros_fixture.h"
#include "masters/frmAnotaciones.h"
#include "masters/frmClientes.h"
#include "masters/frmEmpleados.h"
#include "masters/frmOfertas.h"
#include "masters/frmProveedores.h"
#include "masters/frmRepresentantes.h"
#include "masters/frmTiposImpuestos.h"
#include "platform/desktop/help.h"
#include "services/frmBuscar.h"
#include "shell/ventanas/ayuda_ventanas.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

using namespace maestros;
using namespace servicios;
using namespace shell;

namespace {

// Tests press F1 through f1() or trigger the "ayuda" action, then ask pagina() which page came up.
class Ayuda : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        instala_tecla_ayuda();
        cliente(1, QStringLiteral("Alfa"));
    }
    // Reading also closes the viewer, so call it once per opening and check anything else about
    // the viewer first. With no viewer it gives "", which matches none of the expected pages.
    static std::string pagina()
    {
        if (!desktop::HelpViewer::exists())
            return "";
        // Copied out before the close, so the result does not depend on the viewer afterwards.
        const std::string p = desktop::HelpViewer::instance()->currentPage().toStdString();
        desktop::HelpViewer::instance()->close();
        QApplication::processEvents();
        return p;
    }
    static void f1(QWidget *w)
    {
        // The window's own focus child is used, not the application's, so the window need not be
        // active; with no such child the key goes to the window itself.
        QWidget *foco = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(foco, Qt::Key_F1);
    }
};

TEST_F(Ayuda, F1InTheMasterWindowsAndTheirToolbarButton)
{
    f1(abre<frmClientes>());
    EXPECT_EQ(pagina(), "1001.html");
    f1(abre<frmTiposImpuestos>());
    EXPECT_EQ(pagina(), "1002.html");
    auto *familias = abre<frmFamilias>();
    familias->findChild<QAction *>(QStringLiteral("ayuda"))->trigger();
    EXPECT_EQ(pagina(), "1003.html");
}

TEST_F(Ayuda, F1InTheNotesWindowAndTheSearchDialog)
{
    {
        frmAnotaciones w;
        w.fichero = QStringLiteral("Clientes");
        w.codigo = QStringLiteral("1");
        w.show();
        QApplication::processEvents();
        f1(&w);
        EXPECT_EQ(pagina(), "1005.html");
        // pagina() has just closed the viewer, so the button has to open the page again by itself.
        w.toolFichero->findChild<QAction *>(QStringLiteral("ayuda"))->trigger();
        EXPECT_EQ(pagina(), "1005.html");
        w.close();
    }
    auto *v = abre<frmClientes>();
    std::string en_busqueda;
    bool sobre_el_dialogo = false;
    // Set before the search opens: trigger() does not return while the modal dialog runs, so this
    // fires inside the dialog's event loop, and reject() lets the test go on.
    QTimer::singleShot(50, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<frmBuscar *>(w); d && d->isVisible()) {
                f1(d);
                // Over a modal dialog the help is that dialog's own window, shown above it.
                sobre_el_dialogo = desktop::HelpViewer::exists() && desktop::HelpViewer::instance()->parentWidget() == d
                                   && desktop::HelpViewer::instance()->isVisible();
                en_busqueda = pagina();
                d->reject();
            }
    });
    v->findChild<QAction *>(QStringLiteral("buscar"))->trigger();
    EXPECT_EQ(en_busqueda, "1020.html");
    EXPECT_TRUE(sobre_el_dialogo);
}

// Each window's page comes from its description; a party's picture preview bears its own name.
TEST_F(Ayuda, PageAndPictureOfEachWindow)
{
    // abre returns the common base so that one loop can serve different window types; a null
    // imagen skips the picture checks.
    struct Case { std::function<frmFichero *()> abre; const char *pagina; const char *imagen; };
    const Case cases[] = {
        {[this]() -> frmFichero * { return abre<frmClientes>(); }, "1001.html", "ImagenCliente"},
        {[this]() -> frmFichero * { return abre<frmProveedores>(); }, "2003.html", "ImagenProveedor"},
        {[this]() -> frmFichero * { return abre<frmRepresentantes>(); }, "2004.html", "ImagenRepresentante"},
        {[this]() -> frmFichero * { return abre<frmEmpleados>(); }, "3002.html", "ImagenEmpleado"},
        {[this]() -> frmFichero * { return abre<frmOfertas>(); }, "18101.html", nullptr},
    };
    for (const auto &c : cases) {
        // Becomes null if closing destroys the window, and the delete below then does nothing.
        QPointer<frmFichero> v = c.abre();
        f1(v);
        EXPECT_EQ(pagina(), c.pagina);
        if (c.imagen) {
            EXPECT_EQ(v->findChild<QLabel *>(QString::fromUtf8(c.imagen)), v->vista_imagen(18)) << c.imagen;
            // Needed beside the comparison above, which would also hold if both pointers were
            // null.
            EXPECT_NE(v->vista_imagen(18), nullptr) << c.imagen;
        }
        v->close();
        QApplication::processEvents();
        delete v.data();
    }
}

} // namespace
