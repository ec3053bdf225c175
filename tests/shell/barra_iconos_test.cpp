// The main toolbar's pictures: theme icons or the program's own drawings, each button its own,
// disabled buttons visibly disabled, and the hint of a disabled button under the mouse.
#include "ventana_principal_prueba.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/iconos.h"
#include "shell/ventanas/barra_herramientas.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/menus.h"

#include <QAction>
#include <QImage>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace servicios;
using namespace shell;

namespace {
using principal_prueba::Entorno;

// Renders toolbar icons to 24 by 24 images and compares their pixels, so two icons count as
// different only when they look different at that size. One test walks the toolbar of a real main
// window, one calls the icon functions directly, and the last sends mouse moves to the bar and
// reads the message text back. The two picture tests call prepara_iconos() before they ask for an
// icon. Where a window is needed, Entorno is declared first, so it is destroyed after the window.
QImage imagen(const QIcon &i, QIcon::Mode modo = QIcon::Normal) { return i.pixmap(24, 24, modo).toImage(); }

TEST(IconosBarra, EveryButtonHasAPictureOfItsOwn)
{
    Entorno entorno;
    frmVantoresca v;
    prepara_iconos();
    // Without a theme that has this icon, the counts below would fail for a reason that has
    // nothing to do with the toolbar, so the test stops here and names the theme in use.
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("document-save"))) << "icon theme " << tema_iconos().toStdString();
    QList<QImage> vistas;
    int del_tema = 0;
    for (QAction *a : v.toolLumbreta->actions()) {
        if (a->isSeparator())
            continue;
        ASSERT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        const QImage i = imagen(a->icon());
        // Comparing with the earlier pictures only is enough to cover every pair once: 23 buttons
        // give 253 comparisons.
        for (const QImage &otra : vistas)
            EXPECT_NE(i, otra) << a->objectName().toStdString();
        vistas << i;
        // An icon found in the theme keeps its theme name, while a drawn one has an empty name;
        // that is how the two kinds are told apart here.
        if (!a->icon().name().isEmpty())
            ++del_tema;
        // Disabled, the picture changes.
        EXPECT_NE(imagen(a->icon(), QIcon::Disabled), i) << a->objectName().toStdString();
    }
    EXPECT_EQ(vistas.size(), 23);
    EXPECT_GE(del_tema, 15);   // most come from the theme, the rest are drawn
    EXPECT_EQ(v.toolLumbreta->findChild<QAction *>(QStringLiteral("salir"))->icon().name(), QStringLiteral("application-exit"));
    EXPECT_TRUE(v.toolLumbreta->findChild<QAction *>(QStringLiteral("ticketsventa"))->icon().name().isEmpty());
}

TEST(IconosBarra, OwnPicturesAndTheThemesOrderOfNames)
{
    prepara_iconos();
    // The names are tried from left to right: the first is not in the theme, the second is, so the
    // drawing "guardar" is not used.
    EXPECT_EQ(icono_comando(QStringLiteral("no-such-icon,document-save"), QStringLiteral("guardar")).name(),
              QStringLiteral("document-save"));
    // With no name found in the theme, the second argument picks the drawing, and the result must
    // match icono_propio() pixel for pixel.
    const QIcon propio = icono_comando(QStringLiteral("no-such-icon"), QStringLiteral("cajas"));
    EXPECT_TRUE(propio.name().isEmpty());
    EXPECT_EQ(imagen(propio), imagen(icono_propio(QStringLiteral("cajas"))));
    EXPECT_NE(imagen(icono_propio(QStringLiteral("facturasventa"))), imagen(icono_propio(QStringLiteral("facturascompra"))));
    EXPECT_NE(imagen(icono_propio(QStringLiteral("Cl"))), imagen(icono_propio(QStringLiteral("Ca"))));
}

TEST(IconosBarra, TheMouseOverADisabledButtonWritesItsHint)
{
    Entorno entorno;
    frmVantoresca v;
    G.PrimeraActivacion = false;
    v.show();
    muestra_menus();
    QApplication::processEvents();
    QAction *articulos = v.toolLumbreta->findChild<QAction *>(QStringLiteral("articulos"));
    articulos->setEnabled(false);
    QWidget *boton = v.toolLumbreta->widgetForAction(articulos);
    ASSERT_FALSE(boton->isEnabled());
    // Puts another text in place first, so that finding the hint afterwards proves that the move
    // wrote it.
    escribe_mensaje(QStringLiteral("otro"));
    // What reaches the bar from a disabled button: the move, at the button's place in the bar.
    const QPoint en = boton->geometry().center();
    // The position is in the bar's own coordinates, which is how the bar can tell which button
    // lies under the mouse.
    QMouseEvent mueve(QEvent::MouseMove, QPointF(en), v.toolLumbreta->mapToGlobal(QPointF(en)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(v.toolLumbreta, &mueve);
    EXPECT_EQ(texto_mensaje().toStdString(), "Fichero de Artículos.");
    // The hint is already written by now, so this only checks that a move aimed at the button
    // itself leaves it there.
    QTest::mouseMove(boton, boton->rect().center());
    EXPECT_EQ(texto_mensaje().toStdString(), "Fichero de Artículos.");
}

} // namespace
