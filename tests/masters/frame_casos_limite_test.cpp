#include "support/carpeta_corta.h"
#include "support/raton.h"
#include "maestros_fixture.h"
#include "masters/codigos.h"
#include "masters/frmClientes.h"
#include "platform/db/database.h"
#include "platform/desktop/open.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/accesos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

using namespace maestros;
using namespace servicios;
using namespace shell;

namespace {

class Revision : public Maestros {
protected:
    template <typename W> W *muestra(W *w)
    {
        w->resize(w->sizeHint());
        w->show();
        QApplication::processEvents();
        return w;
    }
};

// Closing a quick-add window by its close box and saving closes it; before, it stayed open and a
// later close no longer asked about new edits.
TEST_F(Revision, QuickAddClosedByItsBoxSavesAndCloses)
{
    QPointer<frmFichero> v = new frmFichero(descripcion_zonas());
    v->AltaRapida = QStringLiteral("7");
    muestra(v.data());
    QApplication::processEvents();
    ASSERT_TRUE(v->Añadiendo);
    QTest::keyClicks(caja(v, 1), QStringLiteral("Norte"));
    m::responde(Si);
    v->close();
    QApplication::processEvents();
    EXPECT_EQ(campo("Zonas", "Nombre", 7).toString(), QStringLiteral("Norte"));
    ASSERT_FALSE(v.isNull());
    EXPECT_FALSE(v->isVisible());
}

// No to the change question drops the changes from the screen as well, so an add answered No
// cannot be saved later over the record shown before it.
TEST_F(Revision, ChangesAnsweredNoLeaveTheScreen)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = muestra(new frmClientes);
    QTest::keyClick(caja(v, 1), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(v->Añadiendo);
    QTest::keyClicks(caja(v, 1), QStringLiteral("Nuevo"));
    m::responde(No);
    v->boton(QStringLiteral("orden codigo"))->trigger();   // the order in use: nothing to reorder
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_EQ(v->texto(1), QStringLiteral("Alfa"));
    EXPECT_FALSE(v->bdCampo(0)->isEnabled());
    caja(v, 1)->end(false);
    QTest::keyClicks(caja(v, 1), QStringLiteral("X"));
    QTest::keyClick(caja(v, 1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(campo("Clientes", "Razon Social", 1).toString(), QStringLiteral("AlfaX"));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\"")).toInt(), 1);
}

// A duplicate whose write fails leaves the shown record's code alone, so a later save cannot
// move the record to the duplicate's code.
TEST_F(Revision, FailedDuplicateKeepsTheShownCode)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = muestra(new frmClientes);
    bd->execute(QStringLiteral("CREATE TRIGGER no_alta BEFORE INSERT ON \"Clientes\" BEGIN SELECT RAISE(ABORT, 'no'); END"));
    m::responde_texto(QStringLiteral("5"));
    v->duplicar();
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    bd->execute(QStringLiteral("DROP TRIGGER no_alta"));
    QTest::keyClicks(caja(v, 1), QStringLiteral("X"));
    QTest::keyClick(caja(v, 1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(campo("Clientes", "Razon Social", 1).toString(), QStringLiteral("AlfaX"));
    EXPECT_FALSE(campo("Clientes", "Codigo", 5).isValid());
}

// A picture file that is not a picture, picked with the open button, is reported, not a crash.
TEST_F(Revision, PickedFileThatIsNoPictureIsReported)
{
    cliente(1, QStringLiteral("Alfa"));
    const QString ruta = carpeta.filePath(QStringLiteral("mala.jpg"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
    }
    auto *v = muestra(new frmClientes);
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, ruta] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                // Typed as its file name, whether or not the dialog has read the folder yet.
                if (auto *nombre = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    nombre->setText(ruta);
                static_cast<QDialog *>(d)->accept();
                if (!d->isVisible()) {
                    t->stop();
                    t->deleteLater();
                }
                return;
            }
    });
    t->start();
    QTest::mouseClick(v->btnAbrir18, Qt::LeftButton);
    EXPECT_EQ(v->texto(18), ruta);
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_TRUE(m::ultima().texto.contains(QStringLiteral("Imagen no válida"))) << m::ultima().texto.toStdString();
}

// A picture path that names no file, typed and left, says which box and which file.
TEST_F(Revision, MissingPictureFileNamesItsBoxAndFile)
{
    cliente(1, QStringLiteral("Alfa"));
    // The box is as wide as its field: a short folder, whatever TMPDIR is.
    QTemporaryDir corta(QString::fromLatin1(prueba::CarpetaCorta));
    const QString ruta = corta.filePath(QStringLiteral("falta.jpg"));
    auto *v = muestra(new frmClientes);
    m::limpia();
    caja(v, 18)->setFocus();
    QTest::keyClicks(caja(v, 18), ruta);
    QTest::keyClick(caja(v, 18), Qt::Key_Return);
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_EQ(m::ultima().texto.toStdString(),
              ("Se ha producido el error nº 53.\nNo se encontró el archivo \"" + QDir::toNativeSeparators(ruta)
               + "\" de la casilla \"Archivo Imagen:\".").toStdString());
}

// A double-click on the web or mail box that no program takes says so; one a program takes says nothing.
TEST_F(Revision, WebAndMailThatNoProgramOpensAreSaid)
{
    cliente(1, QStringLiteral("Alfa"));
    bd->execute(QStringLiteral("UPDATE \"Clientes\" SET \"Web\" = 'www.alfa.es', \"E-Mail\" = 'ventas@alfa.es'"));
    bool abre = false;
    QList<QUrl> pedidas;
    desktop::setUrlHandler([&](const QUrl &u) { pedidas << u; return abre; });
    const std::shared_ptr<void> sin_manejador(nullptr, [](void *) { desktop::setUrlHandler({}); });
    auto *v = muestra(new frmClientes);
    const struct {
        int caja;
        const char *texto;
    } casos[] = {{12, "No se ha podido abrir www.alfa.es en el navegador."},
                 {11, "No se ha podido abrir ventas@alfa.es en el programa de correo."}};
    for (const auto &c : casos) {
        m::limpia();
        abre = false;
        prueba::doble_clic(caja(v, c.caja));
        ASSERT_FALSE(m::registro().isEmpty()) << c.caja;
        EXPECT_EQ(m::ultima().texto.toStdString(), c.texto);
        m::limpia();
        abre = true;
        prueba::doble_clic(caja(v, c.caja));
        EXPECT_TRUE(m::registro().isEmpty()) << c.caja;
    }
    EXPECT_EQ(pedidas.size(), 4);
}

} // namespace
