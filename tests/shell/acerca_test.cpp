// The About window, its hosts, and the small platform routines.
#include "ventana_principal_prueba.h"

#include "platform/desktop/open.h"
#include "services/errores.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmAcerca.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/plataforma.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace servicios;
using namespace shell;

using namespace principal_prueba;

TEST(Acerca, ShowsTheProgramsData)
{
    EXPECT_EQ(texto_version(5, 2, 12).toStdString(), "Versión 5.2.12");
    Entorno e;
    // The version is global to the process: it is set before the window is built, which shows it,
    // and emptied at the end so that no later test sees 1.4.7.
    QCoreApplication::setApplicationVersion("1.4.7");
    frmAcerca w;
    EXPECT_EQ(w.windowTitle().toStdString(), "Acerca de Tarvelis Vantoresca");
    EXPECT_EQ(w.lblVersion->text().toStdString(), "Versión 1.4.7");
    // The title is the running executable's file name, so the test works it out rather than fixing
    // a text.
    EXPECT_EQ(w.lblTitle->text(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(w.lblDisclaimer->text().split('\n').size(), 5);
    EXPECT_FALSE(w.lblDescription->text().isEmpty());
    EXPECT_EQ(w.cmdOK->text().toStdString(), "Aceptar");
    EXPECT_TRUE(w.cmdOK->isDefault());
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    QCoreApplication::setApplicationVersion(QString());
}

TEST(Acerca, MeasuringLabelWidthsInCentimetres)
{
    const AnfitrionesAcerca &a = anfitriones_acerca();
    QFont f("Sans", 10);
    const double vacio = a.ancho_texto("", f);
    const double corto = a.ancho_texto("Factura", f);
    const double largo = a.ancho_texto("Factura de venta número 1500001", f);
    EXPECT_NEAR(vacio, 0.0, 1e-9);
    // Fonts vary between machines, so the limits are wide, but they still catch a wrong unit:
    // seven letters at 10 points take somewhat over 1 cm, which would be about 35 if measured in
    // points.
    EXPECT_GT(corto, 0.5);
    EXPECT_LT(corto, 5.0);
    EXPECT_GT(largo, corto);
    QFont grande("Sans", 20);
    EXPECT_GT(a.ancho_texto("Factura", grande), corto);
    QFont negrita("Sans", 10);
    negrita.setBold(true);
    // Equal widths are accepted, since a machine may have no wider bold face for this font.
    EXPECT_GE(a.ancho_texto("Factura", negrita), corto);
    descarga_anfitriones();
}

// The hosts are not windows: they block nothing, except while a device routine holds a port open.
TEST(Acerca, HostsBlockOnlyWhileAPortIsOpen)
{
    Entorno e;
    frmVantoresca v;
    anfitriones_acerca().picCaptura = QPixmap(10, 10);
    EXPECT_TRUE(anfitriones_cargados());
    EXPECT_EQ(ventanas_cargadas(), 1);
    QBuffer puerto;
    puerto.open(QIODevice::WriteOnly);
    anfitriones_acerca().comImpresora = &puerto;
    // The main window counts as one and the open port as another; the hosts themselves add
    // nothing.
    EXPECT_EQ(ventanas_cargadas(), 2);
    puerto.close();
    EXPECT_EQ(ventanas_cargadas(), 1);
    // The host still points to the local buffer, so it is unloaded before the buffer goes out of
    // scope.
    descarga_anfitriones();
    EXPECT_FALSE(anfitriones_cargados());
}

TEST(Plataforma, FileTestsAndWhatGoesToTheDesktop)
{
    Entorno e;
    QFile f(e.ruta("02.MDB"));
    f.open(QIODevice::WriteOnly);
    f.close();
    EXPECT_EQ(existe_fichero(e.ruta("02.MDB")).toStdString(), "02.MDB");
    EXPECT_EQ(existe_fichero("02.MDB").toStdString(), "02.MDB");   // the current folder
    EXPECT_EQ(existe_fichero(e.ruta("*.MDB")).toStdString(), "02.MDB");
    EXPECT_TRUE(existe_fichero(e.ruta("03.MDB")).isEmpty());

    QList<QUrl> abiertas;
    // The handler takes the place of the desktop and fills a local list by reference, so it has to
    // be removed before the test returns.
    desktop::setUrlHandler([&](const QUrl &u) { abiertas << u; return true; });
    EXPECT_TRUE(abre_archivo("mailto:taller@example.com", "open"));
    EXPECT_TRUE(abre_archivo("https://www.example.com"));
    EXPECT_FALSE(abre_archivo("/bin/sh", "open"));
    EXPECT_FALSE(abre_archivo(e.ruta("02.MDB"), "open"));
    EXPECT_FALSE(abre_archivo("https://www.example.com", "print"));
    // Two addresses arrived, so the three refused calls never reached the handler.
    EXPECT_EQ(abiertas.size(), 2);
    desktop::setUrlHandler({});

    QElapsedTimer reloj;
    reloj.start();
    espera(100);
    // Five milliseconds of slack allow for a timer that fires slightly early.
    EXPECT_GE(reloj.elapsed(), 95);
}

TEST(Plataforma, ScreenPrint)
{
    Entorno e;
    frmVantoresca v;
    v.resize(640, 480);
    v.show();
    QPdfWriter pdf(e.ruta("pantalla.pdf"));
    EXPECT_TRUE(imprime_ventana(&v, pdf));
    EXPECT_GT(QFileInfo(e.ruta("pantalla.pdf")).size(), 0);
    // With a printer installed this would print a real page, so the message is checked only where
    // there is none.
    if (!hay_impresora()) {
        imprime_pantalla();
        EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), "No existe ninguna impresora instalada en este equipo.");
    }
    // Nothing stays loaded after a screen print.
    EXPECT_EQ(ventanas_cargadas(), 1);
}
