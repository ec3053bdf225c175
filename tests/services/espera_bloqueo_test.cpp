// The wait for another workstation's write on screen: the busy pointer and the status line while
// it lasts, both gone when the program is back at its event loop.
#include "platform/db/database.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/espera_bloqueo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>

using namespace servicios;

TEST(EsperaPuesto, ThePointerAndTheStatusLineLastAsLongAsTheWait)
{
    QLabel panel;
    establece_panel_mensaje(&panel);
    escribe_mensaje(QStringLiteral("Pista anterior"));
    instala_aviso_espera_bloqueo();
    muestra_espera_puesto();
    EXPECT_EQ(texto_mensaje(), TextoEsperaPuesto);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(texto_mensaje().toStdString(), "Pista anterior");
    db::setBusyWaitHandler(nullptr);
    establece_panel_mensaje(nullptr);
}
