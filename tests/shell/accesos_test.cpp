// Access passwords: the check asks once per run, the passwords window sets them as hashes and
// never shows them back.
#include "empresas_prueba.h"

#include "services/contrasenas.h"
#include "shell/frmContrasenas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace servicios;
using namespace shell;

using namespace empresas_prueba;

namespace {

class Accesos : public Carpeta {
protected:
    int preguntas() const { return int(claves->vistas().size()); }
};

TEST_F(Accesos, NoPasswordNoQuestion)
{
    // With no password set, access is granted at once.
    EXPECT_TRUE(comprueba_acceso(2, "Informes", true));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Accesos, AskedOncePerRun)
{
    // The settings must hold a hash, in which the plain word does not appear.
    establece_contraseña_acceso(2, "Inf2");
    const QString guardada = settings::read("Opciones", "Contraseña2");
    EXPECT_TRUE(es_hash_contrasena(guardada));
    EXPECT_FALSE(guardada.contains("Inf2"));

    claves->responde("Inf2");
    EXPECT_TRUE(comprueba_acceso(2, "Tarvelis Vantoresca", true));
    ASSERT_EQ(preguntas(), 1);
    EXPECT_EQ(claves->vistas().last().pregunta, "Introduzca la contraseña para esta opción.");
    EXPECT_EQ(claves->vistas().last().titulo, "Tarvelis Vantoresca");
    // No answer is queued for these two calls, and the count stays at 1. The second has another
    // title, so the memory goes by password number and not by window.
    EXPECT_TRUE(comprueba_acceso(2, "Tarvelis Vantoresca", true));
    EXPECT_TRUE(comprueba_acceso(2, "Modificación de Articulos", true));
    EXPECT_EQ(preguntas(), 1);
    // Nothing of it reaches the settings store.
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(settings::contains("Opciones", QStringLiteral("UltimaPwd%1").arg(n))) << n;

    // Without memory (deleting a ticket) it asks every time.
    claves->responde("Inf2");
    // Password 2 is still remembered here, but false as the last argument ignores that memory.
    EXPECT_TRUE(comprueba_acceso(2, "Tickets", false));
    EXPECT_EQ(preguntas(), 2);

    // Another password's memory opens nothing here.
    establece_contraseña_acceso(1, "Tes1");
    // "Inf2" is right for password 2 and wrong for password 1, whose own check still asks. That
    // makes three prompts.
    claves->responde("Inf2");
    EXPECT_FALSE(comprueba_acceso(1, "Tesorería", true));

    // A changed password asks again.
    establece_contraseña_acceso(2, "Nueva");
    // Setting password 2 again voids what was remembered under the old one: the fourth prompt.
    claves->responde("Nueva");
    EXPECT_TRUE(comprueba_acceso(2, "Tarvelis Vantoresca", true));
    EXPECT_EQ(preguntas(), 4);

    // A new run forgets it.
    olvida_contraseñas_recordadas();
    // Only the memory was cleared; the stored password remains, so the same answer is accepted at
    // the fifth prompt.
    claves->responde("Nueva");
    EXPECT_TRUE(comprueba_acceso(2, "Tarvelis Vantoresca", true));
    EXPECT_EQ(preguntas(), 5);
}

TEST_F(Accesos, WrongOrCancelledAnswersAreRefused)
{
    establece_contraseña_acceso(0, "Est0");
    // Wrong case, a trailing space and an empty answer: the comparison is exact, with no trimming.
    for (const char *respuesta : {"est0", "Est0 ", ""}) {
        mensajes_prueba::limpia();
        // The second argument is false only for the empty string, which makes that turn a
        // cancelled prompt. It ends in the same refusal as a wrong answer.
        claves->responde(respuesta, *respuesta != '\0');
        EXPECT_FALSE(comprueba_acceso(0, "Clientes", true)) << respuesta;
        const auto aviso = mensajes_prueba::ultima();
        EXPECT_EQ(aviso.texto, "Contraseña incorrecta. Acceso denegado.");
        EXPECT_EQ(aviso.titulo, "Clientes");
        EXPECT_EQ(aviso.icono, Icono::Informacion);
    }
    // Refusals leave no memory.
    claves->limpia();
    // The log was emptied just before, so the count of 1 belongs to this call alone and shows that
    // the earlier refusals were not remembered.
    claves->responde("mal");
    EXPECT_FALSE(comprueba_acceso(0, "Clientes", true));
    EXPECT_EQ(preguntas(), 1);
}

// The logic under the check asks nothing: it says whether to ask, compares and remembers.
TEST_F(Accesos, TheLogicComparesAndRemembersWithoutABox)
{
    // Without a password the state is open. Numbers outside 0 to 4, such as 5 and -1, are closed
    // whatever the second argument.
    EXPECT_EQ(estado_acceso(1, true), Acceso::Abierto);
    EXPECT_EQ(estado_acceso(5, true), Acceso::Cerrado);
    EXPECT_EQ(estado_acceso(-1, false), Acceso::Cerrado);
    establece_contraseña_acceso(1, "Tes1");
    EXPECT_EQ(estado_acceso(1, true), Acceso::Pregunta);
    EXPECT_FALSE(acepta_contraseña_acceso(1, "", true));
    EXPECT_FALSE(acepta_contraseña_acceso(1, "tes1", true));
    EXPECT_EQ(estado_acceso(1, true), Acceso::Pregunta);
    // A right answer is accepted either way, but the last argument decides whether it is
    // remembered, so the next state is still a question.
    EXPECT_TRUE(acepta_contraseña_acceso(1, "Tes1", false));
    EXPECT_EQ(estado_acceso(1, true), Acceso::Pregunta);   // not remembered
    EXPECT_TRUE(acepta_contraseña_acceso(1, "Tes1", true));
    EXPECT_EQ(estado_acceso(1, true), Acceso::Abierto);
    // Password 1 is remembered by now, yet a caller that does not use the memory must still ask.
    EXPECT_EQ(estado_acceso(1, false), Acceso::Pregunta);
    EXPECT_EQ(pregunta_acceso(3), "Introduzca la contraseña para acceder a esta ventana.");
    EXPECT_EQ(pregunta_acceso(1), "Introduzca la contraseña para esta opción.");
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_EQ(preguntas(), 0);
    // The last accepted answer left password 1 remembered, so it is forgotten before the test
    // ends.
    olvida_contraseñas_recordadas();
}

TEST_F(Accesos, PasswordThreeAlwaysAsksWithItsOwnPrompt)
{
    establece_contraseña_acceso(3, "Ven3");
    // Both calls pass false, so the first right answer does not serve for the second.
    for (int i = 0; i < 2; ++i) {
        claves->responde("Ven3");
        EXPECT_TRUE(comprueba_acceso(3, "Opciones Generales", false));
    }
    EXPECT_EQ(preguntas(), 2);
    EXPECT_EQ(claves->vistas().last().pregunta, "Introduzca la contraseña para acceder a esta ventana.");
    EXPECT_EQ(claves->vistas().last().titulo, "Opciones Generales");
}

// Password n has tick box n and two text boxes, 2n for the password and 2n + 1 for its
// confirmation: row 1 uses boxes 2 and 3. The test covers a row kept, one added, one removed and
// one never touched.
TEST_F(Accesos, PasswordsWindowSetsKeepsAndRemoves)
{
    establece_contraseña_acceso(0, "Est0");
    establece_contraseña_acceso(4, "Mod4");
    {
        frmContraseñas w;
        w.show();
        EXPECT_EQ(w.windowTitle(), "Accesos y Contraseñas");
        // Set passwords show ticked, never their text.
        EXPECT_TRUE(w.chkContrasena[0]->isChecked());
        // The boxes of a set password stay empty, so an empty pair under a tick must mean
        // "unchanged" when the window is accepted.
        EXPECT_TRUE(w.bdCampo[0]->text().isEmpty());
        EXPECT_TRUE(w.bdCampo[1]->text().isEmpty());
        EXPECT_EQ(w.bdCampo[0]->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(w.chkContrasena[1]->isChecked());
        EXPECT_FALSE(w.bdCampo[2]->isEnabled());

        // Row 1: a new password, typed twice.
        QTest::mouseClick(w.chkContrasena[1], Qt::LeftButton, {}, QPoint(5, w.chkContrasena[1]->height() / 2));
        EXPECT_TRUE(w.bdCampo[2]->isEnabled());
        QTest::keyClicks(w.bdCampo[2], "Tes1");
        QTest::keyClicks(w.bdCampo[3], "Tes1");
        // Row 4 unticked: removed. Row 0 left as it is: kept.
        w.chkContrasena[4]->setChecked(false);
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    // Row 0 was accepted ticked with both boxes empty and still has its old password.
    EXPECT_TRUE(comprueba_contrasena("Est0", settings::read("Opciones", "Contraseña0")));
    EXPECT_TRUE(comprueba_contrasena("Tes1", settings::read("Opciones", "Contraseña1")));
    EXPECT_TRUE(es_hash_contrasena(settings::read("Opciones", "Contraseña1")));
    EXPECT_FALSE(hay_contraseña_acceso(4));
    EXPECT_FALSE(hay_contraseña_acceso(2));
}

TEST_F(Accesos, PasswordsWindowRefusesAConfirmationThatDiffers)
{
    frmContraseñas w;
    w.show();
    w.activateWindow();
    w.chkContrasena[2]->setChecked(true);
    QTest::keyClicks(w.bdCampo[4], "abc");
    QTest::keyClicks(w.bdCampo[5], "abd");
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    // A refusal keeps the window open and empties both boxes, so the pair has to be typed again
    // from the start.
    EXPECT_TRUE(w.isVisible());
    const auto aviso = mensajes_prueba::ultima();
    EXPECT_EQ(aviso.texto, "La contraseña con coincide. Vuelva a introducirlas.");
    EXPECT_EQ(aviso.titulo, "Accesos y Contraseñas");
    EXPECT_TRUE(w.bdCampo[4]->text().isEmpty());
    EXPECT_TRUE(w.bdCampo[5]->text().isEmpty());

    // Left by the Tab key, a confirmation that differs is refused at once.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    mensajes_prueba::limpia();
    w.bdCampo[4]->setFocus();
    QTest::keyClicks(w.bdCampo[4], "uno");
    // Leaving the first box compares nothing yet; the focus simply moves on to the confirmation.
    QTest::keyClick(w.bdCampo[4], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.bdCampo[5]);
    QTest::keyClicks(w.bdCampo[5], "dos");
    QTest::keyClick(w.bdCampo[5], Qt::Key_Tab);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "La contraseña con coincide. Vuelva a introducirlas.");
    EXPECT_TRUE(w.bdCampo[4]->text().isEmpty());
    EXPECT_TRUE(w.bdCampo[5]->text().isEmpty());
    // The refusal sends the focus back to the first box instead of letting Tab move on.
    EXPECT_EQ(QApplication::focusWidget(), w.bdCampo[4]);

    // The close box compares as "Aceptar" does: an unconfirmed password is refused, not saved.
    mensajes_prueba::limpia();
    // Only the first box is filled, so "xyz" is compared with an empty confirmation and differs.
    QTest::keyClicks(w.bdCampo[4], "xyz");
    w.close();
    // The refused close leaves the window up and nothing stored for password 2.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(mensajes_prueba::ultima().texto, "La contraseña con coincide. Vuelva a introducirlas.");
    EXPECT_TRUE(w.bdCampo[4]->text().isEmpty());
    EXPECT_FALSE(hay_contraseña_acceso(2));

    // Typed twice, the close box saves it.
    QTest::keyClicks(w.bdCampo[4], "xyz");
    // Both boxes are typed again because the refusal had emptied them.
    QTest::keyClicks(w.bdCampo[5], "xyz");
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(comprueba_contrasena("xyz", settings::read("Opciones", "Contraseña2")));
}

} // namespace
