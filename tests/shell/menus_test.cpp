// The menus by the state of the program and by the second-series switch; the toolbar and the
// status bar of the main window.
#include "ventana_principal_prueba.h"

#include "services/ventanas/ayudas_ventana.h"
#include "shell/ventanas/barra_herramientas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmModoB.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/menus.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace servicios;
using namespace shell;

using namespace principal_prueba;

namespace {

// The caption of the last visible entry of a menu ("-" for a separator).
QString ultima_visible(const QString &menu)
{
    QString ultima;
    for (QAction *a : menu_por_nombre(menu)->actions())
        if (a->isVisible())
            ultima = a->isSeparator() ? QStringLiteral("-") : a->text();
    return ultima;
}

} // namespace

TEST(Menus, SecondSeriesFollowsModoBAtStartUp)
{
    struct Case { const char *modoB; bool visibles; };
    const Case cases[] = {{nullptr, true}, {"", true}, {"Si", true}, {"No", false}, {"si", false}};
    for (const Case &c : cases) {
        Entorno entorno;
        if (c.modoB)
            settings::write("Opciones", "ModoB", c.modoB);
        frmVantoresca v;
        muestra_menus();
        EXPECT_EQ(G.SerieBActiva, c.visibles) << (c.modoB ? c.modoB : "(missing)");
        ASSERT_EQ(grupo_serie_b().size(), 12);
        for (const QString &n : grupo_serie_b())
            EXPECT_EQ(visible(n), c.visibles) << n.toStdString() << " with ModoB " << (c.modoB ? c.modoB : "(missing)");
    }
}

TEST(Menus, WithoutSecondSeriesTheMenusEndCleanly)
{
    Entorno entorno;
    settings::write("Opciones", "ModoB", "No");
    frmVantoresca v;
    muestra_menus();
    EXPECT_EQ(ultima_visible("mnuVentas").toStdString(), "Facturación &General");
    EXPECT_EQ(ultima_visible("mnuCompras").toStdString(), "&Registrar Albaranes de Compra");
}

TEST(Menus, CompanyGroupShownAndHiddenApartFromTheSecondSeries)
{
    Entorno entorno;
    settings::write("Opciones", "ModoB", "No");
    frmVantoresca v;
    ASSERT_EQ(grupo_empresa().size(), 15);
    muestra_menus();
    for (const QString &n : grupo_empresa())
        EXPECT_TRUE(visible(n)) << n.toStdString();
    for (const QString &n : grupo_serie_b())
        EXPECT_FALSE(visible(n)) << n.toStdString();
    oculta_menus();
    for (const QString &n : grupo_empresa())
        EXPECT_FALSE(visible(n)) << n.toStdString();
    for (const char *n : {"mnuEmpresa", "mnuEmpSeleccion", "mnuEmpCrearNueva", "mnuEmpEliminar", "mnuFicSalir"})
        EXPECT_TRUE(visible(n)) << n;
    EXPECT_EQ(elemento_menu("mnuFicSalir")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST(Menus, SeriesBWindowStoresTheChoiceWhicheverWayItCloses)
{
    Entorno entorno;
    frmVantoresca v;
    muestra_menus();
    {
        frmModoB w(&v);   // "ModoB" missing: the start-up counts it on, the box shows unticked
        EXPECT_EQ(w.windowTitle().toStdString(), "Documentos serie B");
        EXPECT_EQ(w.chkModoB->text().toStdString(), "Activar Documentos serie &B");
        EXPECT_EQ(w.btnAceptar->text().toStdString(), "&Aceptar");
        EXPECT_EQ(w.btnAceptar->toolTip().toStdString(), "Aceptar los valores marcados y abandona esta ventana");
        EXPECT_FALSE(w.chkModoB->isChecked());
        w.show();
        w.btnAceptar->click();
        EXPECT_EQ(settings::read("Opciones", "ModoB").toStdString(), "No");
        EXPECT_FALSE(G.SerieBActiva);
        for (const QString &n : grupo_serie_b())
            EXPECT_FALSE(visible(n)) << n.toStdString();
    }
    {
        frmModoB w(&v);
        EXPECT_FALSE(w.chkModoB->isChecked());
        w.show();
        w.chkModoB->setChecked(true);
        w.close();   // the close box stores too
        EXPECT_EQ(settings::read("Opciones", "ModoB").toStdString(), "Si");
        EXPECT_TRUE(G.SerieBActiva);
        for (const QString &n : grupo_serie_b())
            EXPECT_TRUE(visible(n)) << n.toStdString();
    }
    {
        frmModoB w(&v);
        EXPECT_TRUE(w.chkModoB->isChecked());
        w.show();
        w.chkModoB->setChecked(false);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(settings::read("Opciones", "ModoB").toStdString(), "No");
        EXPECT_FALSE(visible("mnuVenNotas"));
    }
}

TEST(BarraHerramientas, ButtonsHintsAndTheirItems)
{
    Entorno entorno;
    frmVantoresca v;
    ASSERT_EQ(tabla_botones().size(), 32);
    struct Case { int indice; const char *clave; const char *consejo; const char *item; const char *pista; };
    const Case cases[] = {
        {1, "", "", "", ""},
        {2, "empresas", "Datos de Empresa", "mnuFicEmpresas", "Datos de Empresa."},
        {3, "", "", "", ""},
        {4, "articulos", "Artículos", "mnuFicArticulos", "Fichero de Artículos."},
        {5, "clientes", "Clientes", "mnuFicClientes", "Fichero de Clientes."},
        {6, "proveedores", "Proveedores", "mnuFicProveedores", "Fichero de Proveedores."},
        {7, "representantes", "Representantes", "mnuFicRepresentantes", "Fichero de Representantes."},
        {8, "", "", "", ""},
        {9, "maquinas", "Máquinas", "mnuFicMaquinas", "Fichero de Máquinas."},
        {10, "empleados", "Empleados", "mnuFicEmpleados", "Fichero de Empleados."},
        {11, "partesasistencia", "Partes de Asistencia", "mnuFicPartesAsistencia", "Partes de Asistencia."},
        {12, "", "", "", ""},
        {13, "ticketsventa", "Tickets de Venta", "mnuVenTickets", "Tickets de Venta."},
        {14, "presupuestosventa", "Presupuestos de Venta", "mnuVenPresupuestos", "Presupuestos de Venta."},
        {15, "albaranesventa", "Albaranes de Venta", "mnuVenAlbaranes", "Albaranes de Venta."},
        {16, "facturasventa", "Facturas de Venta", "mnuVenFacturas", "Facturas de Venta."},
        {17, "", "", "", ""},
        {18, "albaranescompra", "Albaranes de Compra", "mnuComAlbaranes", "Albaranes de Compra."},
        {19, "facturascompra", "Facturas de Compra", "mnuComFacturas", "Facturas de Compra."},
        {20, "", "", "", ""},
        {21, "cajas", "Cajas", "mnuFicCajas", "Cajas."},
        {22, "recibosclientes", "Recibos de Clientes", "mnuFicRecibos", "Recibos de Clientes."},
        {23, "pagosproveedores", "Pagos a Proveedores", "mnuFicPagosProveedores", "Pagos a Proveedores."},
        {24, "", "", "", ""},
        {25, "telefonos", "Telefonos", "mnuUtiTelefonos", "Teléfonos."},
        {26, "agenda", "Agenda", "mnuUtiAgenda", "Agenda."},
        {27, "calculadora", "Calculadora", "mnuUtiCalculadora", "Calculadora."},
        {28, "", "", "", ""},
        {29, "ayuda", "Ayuda (F1)", "", "Ayuda."},
        {30, "salir", "Salir (Ctrl+S)", "", "Termina la ejecución del programa."},
        {31, "", "", "", ""},
        {32, "Conexion", "", "", "Establece un Soporte Remoto."},
    };
    const QList<QAction *> acciones = v.toolLumbreta->actions();
    ASSERT_EQ(acciones.size(), 32);
    for (const Case &c : cases) {
        const BotonBarra &b = tabla_botones()[c.indice - 1];
        EXPECT_EQ(b.clave.toStdString(), c.clave) << c.indice;
        EXPECT_EQ(b.consejo.toStdString(), c.consejo) << c.indice;
        EXPECT_EQ(b.item.toStdString(), c.item) << c.indice;
        EXPECT_EQ(pista_boton(c.indice).toStdString(), c.pista) << c.indice;
        QAction *a = acciones[c.indice - 1];
        EXPECT_EQ(a->isSeparator(), *c.clave == 0) << c.indice;
        if (*c.clave) {
            EXPECT_EQ(a->objectName().toStdString(), c.clave);
            EXPECT_EQ(a->toolTip().toStdString(), *c.consejo ? c.consejo : "");
        }
        // The mouse over the position writes its hint into panel 1.
        escribe_mensaje("otro");
        QEvent entra(QEvent::Enter);
        QCoreApplication::sendEvent(v.toolLumbreta->widgetForAction(a), &entra);
        EXPECT_EQ(texto_mensaje().toStdString(), c.pista) << c.indice;
    }
    EXPECT_TRUE(pista_boton(0).isEmpty());
    EXPECT_TRUE(pista_boton(33).isEmpty());
}

TEST(BarraHerramientas, HiddenWithoutCompanyAndSalirAsks)
{
    Entorno entorno;
    frmVantoresca v;
    v.show();
    G.PrimeraActivacion = false;
    EXPECT_TRUE(v.toolLumbreta->isHidden());
    muestra_menus();
    EXPECT_FALSE(v.toolLumbreta->isHidden());

    mensajes_prueba::responde(No);
    v.toolLumbreta->findChild<QAction *>("salir")->trigger();
    EXPECT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(v.isVisible());
    pulsa_boton("SALIR");   // keys are exact: nothing happens
    pulsa_boton("");
    EXPECT_EQ(mensajes_prueba::registro().size(), 1);
}

TEST(BarraEstado, SevenPanels)
{
    Entorno entorno;
    frmVantoresca v;
    ASSERT_NE(v.PanelMensaje, nullptr);
    EXPECT_EQ(v.PanelMensaje->objectName().toStdString(), "PanelMensaje");
    for (int n = 1; n <= 7; ++n)
        EXPECT_NE(panel_estado(n), nullptr) << n;
    EXPECT_EQ(panel_estado(8), nullptr);
    EXPECT_EQ(panel_estado(6)->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_EQ(panel_estado(7)->text().size(), 5);

    // The hint panel is the one every window writes into; the mouse over the empty area clears it.
    escribe_mensaje("Una pista.");
    EXPECT_EQ(panel_estado(1)->text().toStdString(), "Una pista.");
    QMouseEvent mueve(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v.mdiArea()->viewport(), &mueve);
    EXPECT_TRUE(panel_estado(1)->text().isEmpty());

    // The keyboard states follow their keys.
    const bool antes = panel_estado(5)->isEnabled();
    QTest::keyClick(&v, Qt::Key_Insert);
    EXPECT_NE(panel_estado(5)->isEnabled(), antes);
}
