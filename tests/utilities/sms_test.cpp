// SMS: the gateway requests against a local gateway, the window's send, error and balance, the
// counters and the recipients.
#include "utilidades_fixture.h"

#include "support/ventana_prueba.h"

#include "utilities/frmUtiSMS.h"
#include "utilities/ventanas/rejilla_editable.h"
#include "utilities/sms.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace servicios;
using namespace utilidades;

namespace {

// Gives each test a local gateway and settings that point to it, so requests can be read back from
// peticiones and the answer chosen through estado, cuerpo and the other fields. Tests that need
// other settings change them before they open the window.
class SMS : public Utilidades {
protected:
    // Being a member, it is constructed before SetUp runs, so its root address can be written to
    // the settings there.
    PasarelaPrueba pasarela;

    void SetUp() override
    {
        // The base prepares first; the settings written afterwards cannot be overwritten by it.
        Utilidades::SetUp();
        settings::write(SeccionSMS, ClaveServidorSMS, pasarela.raiz());
        settings::write(SeccionSMS, ClaveUsuarioSMS, QStringLiteral("tienda"));
        // The value contains "&", "=" and a space, which would break up the query string if they
        // were sent without encoding.
        settings::write(SeccionSMS, ClaveContrasenaSMS, QStringLiteral("s&cr=t 1"));
        settings::write(SeccionSMS, ClaveRemitenteSMS, QStringLiteral("Tienda SL"));
    }

    // telefono2 is stored exactly as given, separators included, so tests can check how the window
    // tidies it.
    void cliente(int codigo, const QString &telefono2, bool publicidad)
    {
        bd->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Telefono 2\", \"Publicidad\") "
                                   "VALUES (?, ?, ?, ?)"),
                    {codigo, QStringLiteral("Cliente %1").arg(codigo), telefono2, publicidad});
    }

    QPointer<frmUtiSMS> abre() { return prueba::abre_ventana<frmUtiSMS>(); }
};

} // namespace

TEST_F(SMS, MessageToTwoSubscribedCustomersGoesAsOneEncodedRequest)
{
    cliente(1, QStringLiteral("600 11 22 33"), true);
    cliente(2, QString(), true);
    cliente(3, QStringLiteral("+34-611-22-33-44"), true);
    cliente(4, QStringLiteral("699999999"), false);
    auto w = abre();
    // Of the four customers, 2 has no phone and 4 does not take advertising, which leaves 1 and 3.
    // Spaces, dashes and the plus sign are removed: "+34-611-22-33-44" becomes 34611223344.
    w->cSMS->click();
    ASSERT_EQ(w->gridDestinatarios->rowCount(), 2);
    EXPECT_EQ(w->gridDestinatarios->item(0, 0)->text(), QStringLiteral("600112233"));
    EXPECT_EQ(w->gridDestinatarios->item(1, 0)->text(), QStringLiteral("34611223344"));
    // The text holds characters that are special in a URL, an accent and a line break. In the
    // request "&" becomes %26, "á" its two UTF-8 bytes %C3%A1, and the line break the pair %0D%0A.
    w->bdCampo1->setPlainText(QStringLiteral("Ofertas & más\n50% = #1"));
    w->btnSMS->click();
    // The click does not wait for the gateway, so the test waits for the recorded message, which
    // comes after the answer.
    ASSERT_TRUE(espera([&] { return !m::registro().isEmpty(); }));
    ASSERT_EQ(pasarela.peticiones.size(), 1);
    EXPECT_EQ(pasarela.peticiones[0].toStdString(),
              "/APIv2/sendsms.php?username=tienda&password=s%26cr%3Dt%201&remitente=Tienda%20SL"
              "&mensaje=Ofertas%20%26%20m%C3%A1s%0D%0A50%25%20%3D%20%231&destino=600112233,34611223344");
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Mensaje Enviado"));
    EXPECT_EQ(m::ultima().icono, Icono::Informacion);
}

TEST_F(SMS, GatewayErrorIsReportedWithoutThePassword)
{
    pasarela.estado = 500;
    // The failing answer repeats the password, as a gateway might. The report must keep the status
    // and the reason but not that part.
    pasarela.cuerpo = "ERROR usuario s&cr=t 1 sin saldo";
    auto w = abre();
    w->gridDestinatarios->item(0, 0)->setText(QStringLiteral("600112233"));
    w->bdCampo1->setPlainText(QStringLiteral("Hola"));
    w->btnSMS->click();
    ASSERT_TRUE(espera([&] { return !m::registro().isEmpty(); }));
    const QString texto = m::ultima().texto;
    EXPECT_NE(texto, QStringLiteral("Mensaje Enviado"));
    EXPECT_TRUE(texto.contains(QStringLiteral("500"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("sin saldo"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("s&cr=t 1"))) << texto.toStdString();
    EXPECT_EQ(m::ultima().icono, Icono::Exclamacion);
}

TEST_F(SMS, UnreachableGatewayIsNotReportedAsSent)
{
    // Nothing normally listens on port 1, so the connection is refused. The setting replaces the
    // one from SetUp and must be written before the window opens.
    settings::write(SeccionSMS, ClaveServidorSMS, QStringLiteral("http://127.0.0.1:1"));
    auto w = abre();
    w->btnSMS->click();
    ASSERT_TRUE(espera([&] { return !m::registro().isEmpty(); }));
    EXPECT_TRUE(m::ultima().texto.contains(QStringLiteral("No se ha podido conectar"))) << m::ultima().texto.toStdString();
}

TEST_F(SMS, BalanceIsAskedOnlyWhenTheUserAsks)
{
    auto w = abre();
    w->activateWindow();
    // Leaves time for a request that opening or activating the window might have started; without
    // the wait, one still on its way would go unnoticed.
    QTest::qWait(100);
    EXPECT_TRUE(pasarela.peticiones.isEmpty());
    w->bdCampo1->setPlainText(QStringLiteral("otro texto"));
    pasarela.cuerpo = "A|B|C|D";
    w->btnSaldo->click();
    // The button is disabled while a request runs, so its return to enabled marks the end of the
    // exchange.
    ASSERT_TRUE(espera([&] { return w->btnSaldo->isEnabled(); }));
    ASSERT_EQ(pasarela.peticiones.size(), 1);
    // The balance is obtained by asking for a quote with a fixed text and number; the message in
    // the window, "otro texto", must not be sent.
    EXPECT_EQ(pasarela.peticiones[0].toStdString(),
              "/APIv2/quotesms.php?username=tienda&password=s%26cr%3Dt%201&mensaje=prueba&destino=666666666");
    EXPECT_EQ(w->etiCampo[11]->text(), QStringLiteral("Saldo SMS: D"));
    // Three fields are no balance: the caption keeps the last one.
    pasarela.cuerpo = "1|2|3";
    w->btnSaldo->click();
    ASSERT_TRUE(espera([&] { return w->btnSaldo->isEnabled(); }));
    // The second click did reach the gateway, so the unchanged caption comes from rejecting the
    // answer and not from a skipped request.
    EXPECT_EQ(pasarela.peticiones.size(), 2);
    EXPECT_EQ(w->etiCampo[11]->text(), QStringLiteral("Saldo SMS: D"));
    EXPECT_TRUE(m::registro().isEmpty());
}

TEST_F(SMS, SlowBalanceEndsAtTheWholeRequestLimitWhileTheWindowTakesInput)
{
    // A byte a second: a limit that started again at each byte would never end it.
    pasarela.goteo_ms = 1000;
    // Padded to 30 bytes, the answer would take about 30 seconds, far longer than the limit of
    // 2500 ms set below.
    pasarela.cuerpo = QByteArray("A|B|C|D").leftJustified(30, ' ');
    QPointer<frmUtiSMS> w = abre();
    w->Pasarela->LimiteTiempoMs = 2500;
    QElapsedTimer reloj;
    reloj.start();
    w->btnSaldo->click();
    // The click must return while the answer is still trickling in; a blocking request would hold
    // it until the limit.
    EXPECT_LT(reloj.elapsed(), 1000);
    w->bdCampo1->setFocus();
    QTest::keyClicks(w->bdCampo1, "Hola");
    EXPECT_EQ(w->etiCampo[7]->text(), QStringLiteral("4 caracteres totales"));
    // Still disabled, so the keys above were taken during the request and not after it.
    EXPECT_FALSE(w->btnSaldo->isEnabled());
    ASSERT_TRUE(espera([&] { return w->btnSaldo->isEnabled(); }));
    // The bounds leave slack around 2500 ms for a slow machine, yet 6000 stays well below the 30
    // seconds of the full answer.
    EXPECT_GE(reloj.elapsed(), 2000);
    EXPECT_LT(reloj.elapsed(), 6000);
    EXPECT_EQ(w->PanelFichero->text(), QStringLiteral("El servidor de SMS no ha respondido a tiempo."));
    EXPECT_EQ(w->etiCampo[11]->text(), QStringLiteral("Saldo SMS: 0"));
}

TEST_F(SMS, SlowHugeOrRefusingAnswerIsNotSentAndNeverShowsThePassword)
{
    // enorme selects the kind of oversized answer: above zero it is the body size in bytes, below
    // zero it asks for oversized headers, and zero means neither. dice is the fragment the report
    // must contain.
    struct Caso {
        const char *nombre;
        int goteo_ms;
        qint64 enorme;
        QByteArray cuerpo;
        const char *dice;
    };
    // The gateway echoes the password as typed, percent-encoded in either case, and with a "+".
    const QByteArray eco = "ERROR: usuario tienda, clave s&cr=t 1 / s%26cr%3dt%201 / S%26CR%3DT%201 / "
                           "s%26cr%3Dt+1 incorrecta";
    // Four ways to fail: too slow, a body of 256 MiB (256 * 1048576 bytes), headers too long, and
    // a plain answer that refuses the message.
    const Caso casos[] = {
        {"goteo", 1000, 0, QByteArray("OK").leftJustified(30, ' '), "no ha respondido a tiempo"},
        {"enorme", 0, qint64(256) << 20, "OK", "demasiado grande"},
        {"cabecera enorme", 0, -1, "OK", "demasiado grande"},
        {"error", 0, 0, eco, "rechazado"},
    };
    for (const Caso &c : casos) {
        // The wait below ends as soon as a message is recorded, so one left from the previous case
        // would end it before this answer arrived.
        m::limpia();
        pasarela.goteo_ms = c.goteo_ms;
        // The gateway takes a size, so the negative marker for the header case is turned into 0.
        pasarela.enorme = qMax<qint64>(c.enorme, 0);
        // Header lines past the answer's limit: twenty of 8 KiB.
        pasarela.cabecera_extra.clear();
        // The sign test sits in the loop condition, so the lines are added in the header case
        // alone: 20 * 8192 = 163840 bytes plus names.
        for (int i = 0; c.enorme < 0 && i < 20; ++i)
            pasarela.cabecera_extra += "X-Relleno-" + QByteArray::number(i) + ": " + QByteArray(8 << 10, 'a') + "\r\n";
        pasarela.enviados = 0;
        pasarela.cuerpo = c.cuerpo;
        QPointer<frmUtiSMS> w = abre();
        w->Pasarela->LimiteTiempoMs = 2500;
        w->gridDestinatarios->item(0, 0)->setText(QStringLiteral("600112233"));
        w->bdCampo1->setPlainText(QStringLiteral("Hola"));
        w->btnSMS->click();
        ASSERT_TRUE(espera([&] { return !m::registro().isEmpty(); })) << c.nombre;
        const QString texto = m::ultima().texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("No se ha enviado el mensaje."))) << c.nombre;
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dice))) << texto.toStdString();
        EXPECT_EQ(m::ultima().icono, Icono::Exclamacion) << c.nombre;
        // Fragments are checked as well as the whole password, ignoring case, so that a
        // half-masked spelling also fails.
        for (const char *clave : {"s&cr=t 1", "s%26cr", "S%26CR", "cr%3", "t+1", "t%201"})
            EXPECT_FALSE(texto.contains(QString::fromUtf8(clave), Qt::CaseInsensitive)) << texto.toStdString();
        // The gateway must have been cut off before it delivered the full body; a client that read
        // it to the end and then complained would fail here.
        if (c.enorme > 0) {
            EXPECT_LT(pasarela.enviados, c.enorme);
        }
        // This word follows the password in the answer, so masking must not swallow the rest of
        // the text.
        if (c.cuerpo == eco) {
            EXPECT_TRUE(texto.contains(QStringLiteral("incorrecta"))) << texto.toStdString();
        }
        w->close();
        // Runs the deletions that closing has posted, so this window is gone before the next case
        // opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(Pasarela, EverySpellingOfThePasswordIsHidden)
{
    struct Caso { const char *texto, *contrasena, *queda; };
    // Percent codes match in either case, a space also as "+", and letters regardless of case:
    // %C3%91 is "Ñ" and still matches "ñ". The dot in "a.b" is literal, so "a-b" stays. An empty
    // password changes nothing in "sin clave". A value after "password=" is hidden even if it is
    // not the given password, up to the "|".
    const Caso casos[] = {
        {"clave s&cr=t 1.", "s&cr=t 1", "clave ***."},
        {"clave s%26cr%3Dt%201.", "s&cr=t 1", "clave ***."},
        {"clave s%26cr%3dt%201.", "s&cr=t 1", "clave ***."},
        {"clave S%26CR%3DT+1.", "s&cr=t 1", "clave ***."},
        {"clave %C3%B1u%c3%b1o y ñuño.", "ñuño", "clave *** y ***."},
        {"sin clave", "", "sin clave"},
        {"a.b a-b", "a.b", "*** a-b"},
        // The gateway's upper-case echo of the query, its "&" shown its own way.
        {"PASSWORD=SECRETA Ñ ; +/7", "Secreta ñ&+/7", "PASSWORD=***"},
        {"clave %C3%91U%C3%91O.", "ñuño", "clave ***."},
        {"usuario=tienda&password=otra|saldo", "s&cr=t 1", "usuario=tienda&password=***|saldo"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sin_contrasena(QString::fromUtf8(c.texto), QString::fromUtf8(c.contrasena)).toStdString(), c.queda)
            << c.texto;
}

TEST_F(SMS, StoredPasswordIsNeverShownBack)
{
    auto w = abre();
    // The box stays empty although a password is stored, while contrasena() still returns the
    // stored one; an empty box therefore does not mean that there is none.
    EXPECT_TRUE(w->bdCampo[3]->text().isEmpty());
    EXPECT_EQ(w->bdCampo[2]->text(), QStringLiteral("tienda"));
    EXPECT_EQ(w->contrasena(), QStringLiteral("s&cr=t 1"));
    // The settings file holds the password, so neither the group nor other users may have read
    // permission on it.
    EXPECT_EQ(QFile::permissions(settings::filePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(SMS, WithoutPasswordTheWindowSendsToTheOptions)
{
    settings::remove(SeccionSMS, ClaveContrasenaSMS);
    QPointer<frmUtiSMS> w = abre();
    ASSERT_TRUE(espera([&] { return w.isNull(); }, 2000));
    // value(0) gives a default entry when nothing was recorded, so a missing message fails the
    // check instead of reading past the end.
    EXPECT_TRUE(m::registro().value(0).texto.contains(QStringLiteral("Para acceder a la utilidad")));
}

TEST_F(SMS, PassedNumberBecomesTheOnlyRecipient)
{
    // Built by hand instead of through abre(), because the number has to be in place before the
    // window is shown.
    auto *w = new frmUtiSMS;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // As the customer and invoice windows pass it.
    w->setProperty("DestinatarioInicio", QStringLiteral("600 11 22 33"));
    w->show();
    // The window empties the property once it has taken the number, so an empty value tells that
    // the grid can be read.
    ASSERT_TRUE(espera([&] { return w->DestinatarioInicio.isEmpty(); }, 2000));
    ASSERT_EQ(w->gridDestinatarios->rowCount(), 1);
    // The number stays as it was passed, spaces included, unlike those collected from the
    // customers.
    EXPECT_EQ(w->gridDestinatarios->item(0, 0)->text(), QStringLiteral("600 11 22 33"));
}

TEST_F(SMS, TemplatesAreSavedChosenAndDeleted)
{
    auto w = abre();
    w->bdCampo1->setPlainText(QStringLiteral("Su máquina está lista"));
    EXPECT_TRUE(w->cmdGuardar->isEnabled());
    w->cmdGuardar->click();
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Se ha guardado una nueva plantilla"));
    // Saving clears the text, and without text there is nothing to save, so the button is disabled
    // again.
    EXPECT_TRUE(w->bdCampo1->toPlainText().isEmpty());
    EXPECT_FALSE(w->cmdGuardar->isEnabled());
    // Entry 0 is not a template; the one just saved is entry 1.
    ASSERT_EQ(w->cmbPlantilla->count(), 2);
    w->cmbPlantilla->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit w->cmbPlantilla->activated(1);
    EXPECT_EQ(w->bdCampo1->toPlainText(), QStringLiteral("Su máquina está lista"));
    w->cmdEliminar->click();
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Se ha eliminado la plantilla seleccionada"));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"SMS\"")).toInt(), 0);
}

TEST_F(SMS, RecipientRowsAreInsertedAndDeleted)
{
    auto w = abre();
    QTableWidget *g = w->gridDestinatarios;
    g->item(0, 0)->setText(QStringLiteral("A"));
    w->nueva_linea();
    g->item(1, 0)->setText(QStringLiteral("C"));
    // New lines go below the current one. With row 0 current, the next insertion takes index 1 and
    // pushes "C" down to 2.
    g->setCurrentCell(0, 0);
    w->nueva_linea();   // between A and C
    g->item(1, 0)->setText(QStringLiteral("B"));
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("C"));
    g->setCurrentCell(2, 0);
    w->borra_linea(0);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->currentRow(), 1);
    // Two rows are left. The first of these calls removes one; the second finds a single row and
    // empties it instead, so the grid keeps a line to type in.
    w->borra_linea(0);
    w->borra_linea(0);
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_TRUE(g->item(0, 0)->text().isEmpty());
}

TEST_F(SMS, RecipientTypedInPlaceWithEnter)
{
    auto w = abre();
    QTableWidget *g = w->gridDestinatarios;
    g->setFocus();
    // The "6" reaches the grid, opens the box and is its first character; the other eight digits
    // go to the box itself.
    QTest::keyClick(g, Qt::Key_6);
    QTest::keyClicks(w->txtDestinatarios->caja(), "00112233");
    QTest::keyClick(w->txtDestinatarios->caja(), Qt::Key_Return);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("600112233"));
    EXPECT_FALSE(w->txtDestinatarios->abierto());
}

TEST(ContadoresSMS, PartsOf160Then153)
{
    struct Caso { int largo, partes, en_parte, restantes; };
    // The first part counts 160 characters and each later one 153. So 313 = 160 + 153 fills two
    // parts, and 314 starts a third. For 1000, 840 remain after the first part: five full parts
    // take 765 and the seventh holds 75, with 78 free. An empty text already counts as one part.
    const Caso casos[] = {{0, 1, 0, 160}, {160, 1, 160, 0}, {161, 2, 1, 152}, {313, 2, 153, 0},
                          {314, 3, 1, 152}, {1000, 7, 75, 78}};
    for (const Caso &c : casos) {
        const ContadoresSMS r = cuenta_sms(QString(c.largo, QLatin1Char('a')));
        EXPECT_EQ(r.partes, c.partes) << c.largo;
        EXPECT_EQ(r.en_parte, c.en_parte) << c.largo;
        EXPECT_EQ(r.restantes_parte, c.restantes) << c.largo;
        EXPECT_EQ(r.restantes_total, 1000 - c.largo) << c.largo;
    }
    // A line break counts as two characters, 1 + 2 + 1 = 4, matching the pair %0D%0A that is sent
    // for it.
    EXPECT_EQ(largo_sms(QStringLiteral("a\nb")), 4);
}

TEST(Destinatarios, EmptyRowsBeforeTheFirstNumberAreDropped)
{
    // A gap after the first number is kept as an empty item; just the empty rows ahead of it are
    // dropped.
    EXPECT_EQ(lista_destinatarios({QStringLiteral("A"), QString(), QStringLiteral("B")}).join(QLatin1Char(',')),
              QStringLiteral("A,,B"));
    EXPECT_EQ(lista_destinatarios({QString(), QStringLiteral("A")}).join(QLatin1Char(',')), QStringLiteral("A"));
}

TEST(Pasarela, HostSettingChoosesTheScheme)
{
    struct Caso { const char *servidor, *raiz; };
    // A bare host gets https, a given http or https is kept along with its port, and a path is cut
    // off. An empty setting or another scheme such as ftp gives an empty address.
    const Caso casos[] = {{"sms.example.net", "https://sms.example.net"},
                          {"https://sms.example.net/algo", "https://sms.example.net"},
                          {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
                          {"", ""},
                          {"ftp://sms.example.net", ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(raiz_servidor(QString::fromUtf8(c.servidor)).toString().toStdString(), c.raiz) << c.servidor;
}

TEST(Pasarela, BalanceIsTheFourthField)
{
    // The "?" stands in when no field is found, so a missing balance fails the comparison instead
    // of reading an empty optional.
    EXPECT_EQ(campo_saldo(QStringLiteral("A|B|C|D")).value_or(QStringLiteral("?")), QStringLiteral("D"));
    // Fields after the fourth are ignored and the spaces around the value are kept. With three
    // fields there is no value, which is why the window leaves its caption alone.
    EXPECT_EQ(campo_saldo(QStringLiteral("1|2|3| 40 |5")).value_or(QStringLiteral("?")), QStringLiteral(" 40 "));
    EXPECT_FALSE(campo_saldo(QStringLiteral("A|B|C")).has_value());
}
