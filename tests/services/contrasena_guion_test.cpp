// Scripted answers of the password prompt: taken in order, logged, and only while queued.
#include "platform/desktop/type_ahead.h"
#include "services/contrasenas.h"
#include "services/frmContrasena.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace servicios;

namespace {

// The script of answers and the log are shared by the whole program, so both ends of a test clear
// them; an answer left over would be taken by the next prompt.
class ContrasenaGuion : public ::testing::Test {
protected:
    void SetUp() override { mensajes_prueba::limpia(); }
    void TearDown() override { mensajes_prueba::limpia(); }
};

TEST_F(ContrasenaGuion, AnswersAreTakenInOrderAndLogged)
{
    mensajes_prueba::responde_contraseña(QStringLiteral("añ1"));
    // The false stands for a cancelled prompt: the text is dropped, the caller gets an empty
    // password, and the log holds Cancelar with an empty reply.
    mensajes_prueba::responde_contraseña(QStringLiteral("ignorada"), false);
    mensajes_prueba::responde(Si);   // a message box's answer stays for the message box
    EXPECT_EQ(mensajes_prueba::contraseñas_pendientes(), 2);

    EXPECT_EQ(pide_contraseña(QStringLiteral("Introduzca la contraseña."), QStringLiteral("Clientes")), "añ1");
    EXPECT_EQ(pide_contraseña(QStringLiteral("Otra vez."), QStringLiteral("Clientes"), QStringLiteral("x")), "");
    EXPECT_EQ(mensajes_prueba::contraseñas_pendientes(), 0);
    // Passwords and message box answers wait in separate queues, so the two prompts have not used
    // up the Si.
    EXPECT_EQ(mensajes_prueba::pendientes(), 1);

    ASSERT_EQ(mensajes_prueba::registro().size(), 2);
    const mensajes_prueba::Caja primera = mensajes_prueba::registro().at(0);
    EXPECT_TRUE(primera.contraseña);
    EXPECT_EQ(primera.titulo, "Clientes");
    EXPECT_EQ(primera.texto, "Introduzca la contraseña.");
    EXPECT_EQ(primera.respuesta, Aceptar);
    const mensajes_prueba::Caja segunda = mensajes_prueba::ultima();
    EXPECT_EQ(segunda.respuesta, Cancelar);
    EXPECT_EQ(segunda.defecto, "x");
    EXPECT_TRUE(segunda.textoRespuesta.isEmpty());
}

// Each call takes one queued answer and compares it with the hash made from "clave".
TEST_F(ContrasenaGuion, ChecksAgainstTheStoredHash)
{
    const QString guardada = hash_contrasena(QStringLiteral("clave"));
    mensajes_prueba::responde_contraseña(QStringLiteral("clave"));
    mensajes_prueba::responde_contraseña(QStringLiteral("otra"));
    mensajes_prueba::responde_contraseña(QString());
    EXPECT_TRUE(contraseña_correcta(QStringLiteral("?"), QStringLiteral("T"), guardada));
    EXPECT_FALSE(contraseña_correcta(QStringLiteral("?"), QStringLiteral("T"), guardada));
    EXPECT_FALSE(contraseña_correcta(QStringLiteral("?"), QStringLiteral("T"), guardada));   // empty is always wrong
}

TEST_F(ContrasenaGuion, WithNothingQueuedTheRealPromptIsShown)
{
    mensajes_prueba::responde_contraseña(QStringLiteral("a"));
    mensajes_prueba::limpia();   // clears the passwords' script too
    bool mostrado = false;
    // Set up before the prompt is opened, because pide_contraseña does not return until it is
    // closed; the timer then fires inside the prompt's own event loop.
    QTimer::singleShot(0, [&mostrado] {
        QWidget *d = nullptr;
        // Waits for the prompt to become the active modal window, with at most 200 rounds of event
        // handling, so a prompt that does not appear fails the test instead of hanging this loop.
        for (int i = 0; i < 200 && !d; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            d = dynamic_cast<frmPreguntaContraseña *>(desktop::activeModal());
        }
        mostrado = d != nullptr;
        // Closing the prompt is what lets the blocked call return, and a rejected prompt gives an
        // empty password.
        if (auto *p = dynamic_cast<frmPreguntaContraseña *>(d))
            p->reject();
    });
    EXPECT_EQ(pide_contraseña(QStringLiteral("?"), QStringLiteral("T")), "");
    EXPECT_TRUE(mostrado);
    // Only scripted answers are logged; a prompt that was really shown leaves no entry.
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

} // namespace
