// General options, listing-header options and the folder chooser, through their windows.
#include "empresas_prueba.h"

#include "shell/frmCabeceras.h"
#include "shell/frmCarpetas.h"
#include "shell/frmModoB.h"
#include "shell/frmOpcionesGenerales.h"
#include "support/teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace servicios;
using namespace shell;

using namespace empresas_prueba;

namespace {

class Opciones : public Carpeta {};

const char *const clavesSiNo[][2] = {
    {"Opciones", "ComprobarNIF"},           {"Opciones", "ComprobarDC"},
    {"Opciones", "ComprobarProvincia"},     {"Opciones", "CabeceraEmpresa"},
    {"OpcionesTPV", "MostrarIVA"},          {"OpcionesTPV", "PedirEntregaTickets"},
    {"OpcionesTPV", "UsarRefProveedor"},    {"OpcionesTPV", "NoAcumularCantidades"},
    {"OpcionesTPV", "MostrarAgendaInicio"}, {"OpcionesTPV", "MostrarRecibosPagosInicio"},
    {"Opciones", "ModificarFacturasAlbaranes"}, {"OpcionesTPV", "AbrirTicketsInicio"},
    {"OpcionesTPV", "NoConfiguracionRegional"},
};

TEST_F(Opciones, EmptyStoreShowsDefaultsAndClosingWritesThem)
{
    {
        frmOpcionesGenerales w;
        w.show();
        EXPECT_EQ(w.windowTitle(), "Opciones Generales");
        EXPECT_FALSE(w.chkNIF->isChecked());
        EXPECT_FALSE(w.chkRegional->isChecked());
        EXPECT_EQ(w.bdCampo[1]->text(), "70");
        EXPECT_EQ(w.bdCampo[7]->text(), "IVA");
        EXPECT_EQ(w.bdCampo[8]->text(), "RE");
        EXPECT_EQ(w.bdCampo[9]->text(), "Euros");
        EXPECT_EQ(w.bdCampo[10]->text(), "Pesetas");
        EXPECT_EQ(w.bdCampo[11]->text(), "166,386");
        EXPECT_EQ(w.imagenSecundaria->currentData().toInt(), 2);
        EXPECT_EQ(w.imagenSecundaria->count(), 9);
        w.close();
    }
    for (const auto &k : clavesSiNo)
        EXPECT_EQ(settings::read(k[0], k[1]), "No") << k[1];
    EXPECT_FALSE(settings::contains("Opciones", "NoConfiguracionRegional"));
    EXPECT_EQ(settings::read("Opciones", "ImprimirCaracteresLinea"), "70");
    EXPECT_EQ(settings::read("Opciones", "TextoImpuesto1"), "IVA");
    EXPECT_EQ(settings::read("Opciones", "TextoImpuesto2"), "RE");
    EXPECT_EQ(settings::read("Opciones", "TextoMonedaPrincipal"), "Euros");
    EXPECT_EQ(settings::read("Opciones", "TextoMonedaSecundaria"), "Pesetas");
    EXPECT_EQ(settings::read("Opciones", "RelacionPrincipalSecundaria"), "166,386");
    EXPECT_EQ(settings::read("Opciones", "ImagenMonedaSecundaria"), "2");
    // The SMS account is written by "Aceptar" alone.
    EXPECT_FALSE(settings::contains("Opciones", "UsuarioSMS"));
}

TEST_F(Opciones, ChangesAreWrittenAndReadBack)
{
    {
        frmOpcionesGenerales w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.chkDC->setChecked(true);
        w.chkMostrarAgenda->setChecked(true);
        w.chkRegional->setChecked(true);
        w.bdCampo[7]->clear();
        w.bdCampo[9]->setText("Dólares");
        w.bdCampo[11]->setFocus();
        w.bdCampo[11]->selectAll();
        QTest::keyClicks(w.bdCampo[11], "200");
        w.bdCampo[1]->setFocus();   // leaving the ratio box formats it
        EXPECT_EQ(w.bdCampo[11]->text(), "200,00");
        w.imagenSecundaria->setCurrentIndex(8);
        w.bdCampo[12]->setText("usuario");
        w.bdCampo[0]->setText("secreto");
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        EXPECT_FLOAT_EQ(G.RelacionMonedas, 200.0f);
    }
    EXPECT_EQ(settings::read("Opciones", "ComprobarDC"), "Si");
    EXPECT_EQ(settings::read("OpcionesTPV", "MostrarAgendaInicio"), "Si");
    EXPECT_EQ(settings::read("OpcionesTPV", "NoConfiguracionRegional"), "Si");
    EXPECT_EQ(settings::read("Opciones", "TextoImpuesto1"), "IVA");
    EXPECT_EQ(settings::read("Opciones", "TextoMonedaPrincipal"), "Dólares");
    EXPECT_EQ(settings::read("Opciones", "RelacionPrincipalSecundaria"), "200,00");
    EXPECT_EQ(settings::read("Opciones", "ImagenMonedaSecundaria"), "9");
    EXPECT_EQ(settings::read("Opciones", "UsuarioSMS"), "usuario");
    EXPECT_EQ(settings::read("Opciones", "ContraseñaSMS"), "secreto");

    frmOpcionesGenerales w;
    EXPECT_TRUE(w.chkDC->isChecked());
    EXPECT_TRUE(w.chkMostrarAgenda->isChecked());
    EXPECT_FALSE(w.chkNIF->isChecked());
    EXPECT_EQ(w.bdCampo[9]->text(), "Dólares");
    EXPECT_EQ(w.bdCampo[11]->text(), "200,00");
    EXPECT_EQ(w.imagenSecundaria->currentData().toInt(), 9);
    EXPECT_EQ(w.bdCampo[12]->text(), "usuario");
    // The stored SMS password is not shown back, and an empty box keeps it.
    EXPECT_TRUE(w.bdCampo[0]->text().isEmpty());
    w.acepta();
    EXPECT_EQ(settings::read("Opciones", "ContraseñaSMS"), "secreto");
}

TEST_F(Opciones, ClosedByItsBoxTheSmsAccountStays)
{
    settings::write("Opciones", "UsuarioSMS", "antes");
    {
        frmOpcionesGenerales w;
        w.show();
        w.bdCampo[12]->setText("despues");
        w.close();
    }
    EXPECT_EQ(settings::read("Opciones", "UsuarioSMS"), "antes");
}

TEST_F(Opciones, EmptyRatioKeepsTheCurrentOne)
{
    G.RelacionMonedas = 150.5f;
    {
        frmOpcionesGenerales w;
        w.bdCampo[11]->clear();
        w.close();
    }
    EXPECT_FLOAT_EQ(G.RelacionMonedas, 150.5f);
    EXPECT_EQ(settings::read("Opciones", "RelacionPrincipalSecundaria"), "150,50");
}

TEST_F(Opciones, PasswordsButtonAsksPasswordThree)
{
    establece_contraseña_acceso(3, "Ven3");
    frmOpcionesGenerales w;
    w.show();
    claves->responde("mal");
    QTest::mouseClick(w.btnContrasenas, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Contraseña incorrecta. Acceso denegado.");
    EXPECT_EQ(mensajes_prueba::ultima().titulo, "Opciones Generales");
}

TEST_F(Opciones, SecondSeriesByButtonAndByKey)
{
    frmOpcionesGenerales w;
    w.show();
    int vistas = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (auto *m = qobject_cast<frmModoB *>(desktop::activeModal())) {
            ++vistas;
            m->close();
        }
    });
    t.start(10);
    QTest::mouseClick(w.btnModoB, Qt::LeftButton);
    EXPECT_EQ(vistas, 1);
    ASSERT_TRUE(prueba::espera_teclado(&w));
    QTest::keyClick(w.bdCampo[1], Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(vistas, 2);
}

TEST_F(Opciones, ListingHeaderChoices)
{
    {
        frmCabeceras w;
        w.show();
        EXPECT_EQ(w.windowTitle(), "Datos de Cabecera de Listados");
        for (auto *c : w.chkCabecera)
            EXPECT_FALSE(c->isChecked());
        w.chkCabecera[4]->setChecked(true);
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    }
    EXPECT_EQ(settings::read("Opciones", "NIFCabeceraEmpresa"), "Si");
    for (const char *k : {"RazonSocialCabeceraEmpresa", "DomicilioCabeceraEmpresa", "PoblacionCabeceraEmpresa",
                          "TelefonoCabeceraEmpresa"}) {
        EXPECT_TRUE(settings::contains("Opciones", k)) << k;
        EXPECT_EQ(settings::read("Opciones", k), "") << k;
    }
    // Any text ticks the box; closing turns it into "Si".
    settings::write("Opciones", "DomicilioCabeceraEmpresa", "x");
    {
        frmCabeceras w;
        EXPECT_TRUE(w.chkCabecera[1]->isChecked());
        w.close();
    }
    EXPECT_EQ(settings::read("Opciones", "DomicilioCabeceraEmpresa"), "Si");
}

TEST_F(Opciones, FolderChooserReturnsTheOpenedFolder)
{
    QDir(carpeta.path()).mkpath("uno/dos");
    {
        frmCarpetas w;
        w.carpeta = carpeta.path();
        w.show();
        EXPECT_EQ(QFileInfo(w.ruta()), QFileInfo(carpeta.path()));
        const auto filas = w.dirCarpetas->findItems("uno", Qt::MatchExactly);
        ASSERT_EQ(filas.size(), 1);
        // Highlighting alone does not choose: the answer is the folder opened.
        w.dirCarpetas->setCurrentItem(filas.first());
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        EXPECT_TRUE(w.Eleccion);
        EXPECT_EQ(QFileInfo(w.Resultado), QFileInfo(carpeta.path()));
    }
    {
        frmCarpetas w;
        w.carpeta = carpeta.filePath("uno");
        w.show();
        EXPECT_TRUE(w.abre_ruta(carpeta.filePath("uno/dos")));
        QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
        EXPECT_FALSE(w.Eleccion);
        EXPECT_TRUE(w.Resultado.isEmpty());
    }
    {
        frmCarpetas w;
        w.carpeta = carpeta.filePath("no existe");
        w.show();
        EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith("Se ha producido el error nº 76."));
        EXPECT_TRUE(w.isVisible());
    }
}

} // namespace
