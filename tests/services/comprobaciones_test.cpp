// NIF letter, CCC control digits, IBAN prefix and province checks; the folders runs write into.
#include "platform/settings/settings.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/mensajes.h"
#include "support/carpeta_solo_lectura.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace servicios;

namespace {

// Kept as UTF-8 and compared through toStdString, so accented letters are checked byte by byte.
const char *const kMensajeNif =
    "Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF.";
const char *const kMensajeDc = "Error, el dígito de control no es correcto. Revise todos los campos bancarios.";

// The message log and the ComprobarDC setting outlive a single test, so both are cleared before
// and after each one; with the setting removed, control digits are filled in rather than checked.
class Comprobaciones : public ::testing::Test {
protected:
    void SetUp() override { limpia(); }
    void TearDown() override { limpia(); }
    static void limpia()
    {
        mensajes_prueba::limpia();
        settings::remove(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC"));
    }
    static void comprobar_dc(const char *valor)
    {
        settings::write(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC"), QString::fromUtf8(valor));
    }
};

} // namespace

// The letter depends on the number modulo 23, but the form counts too. 1234567 leaves 19, which is
// L, yet "1234567L" is refused because eight digits are required; "01234567L" passes. A text that
// starts with a letter is upper-cased and let through without a check of its digits.
TEST_F(Comprobaciones, NifLetter)
{
    // 12345678 leaves 14 when divided by 23: Z.
    struct Case { const char *escrito; const char *queda; bool pasa; };
    const Case cases[] = {
        {"12345678Z", "12345678Z", true},
        {"12345678z", "12345678Z", true},          // upper-cased, then passes
        {"12345678A", "12345678A", false},
        {"00000000T", "00000000T", true},          // remainder 0
        {"1234567L", "1234567L", false},           // seven digits: 01234567L expected
        {"01234567L", "01234567L", true},
        {"12345678", "12345678", false},           // no letter
        {"12345678-Z", "12345678-Z", false},
        {"12345678 Z", "12345678 Z", false},
        {"1234AB78Z", "1234AB78Z", false},         // not a number
        {"b12345678", "B12345678", true},          // a CIF: only upper-cased
        {"x1234567l", "X1234567L", true},
        {"", "", true},
    };
    for (const auto &c : cases) {
        QString nif = QString::fromUtf8(c.escrito);
        // The text is changed in place, even when it is refused. The result is true when there is
        // something to refuse, so !r means that the value passed.
        const Rechazo r = comprueba_nif(nif);
        EXPECT_EQ(!r, c.pasa) << c.escrito;
        EXPECT_EQ(nif.toStdString(), c.queda) << c.escrito;
        if (!c.pasa) {
            EXPECT_EQ(r.mensaje.toStdString(), kMensajeNif);
            EXPECT_EQ(r.icono, Icono::Critico);
        }
    }
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());   // the check itself shows nothing
}

// The overload for a field writes the upper-cased text back and shows the refusal itself. Its bool
// reads the other way round from a Rechazo: true means accepted.
TEST_F(Comprobaciones, NifFieldIsUpperCasedAndAWrongLetterShown)
{
    QLineEdit campo;
    campo.setText(QStringLiteral("12345678z"));
    EXPECT_TRUE(comprueba_nif(&campo));
    EXPECT_EQ(campo.text().toStdString(), "12345678Z");
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());

    campo.setText(QStringLiteral("12345678a"));
    EXPECT_FALSE(comprueba_nif(&campo));
    EXPECT_EQ(campo.text().toStdString(), "12345678A");
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    const auto caja = mensajes_prueba::ultima();
    EXPECT_EQ(caja.texto.toStdString(), kMensajeNif);
    EXPECT_EQ(caja.icono, Icono::Critico);
    EXPECT_EQ(caja.botones, Botones::Aceptar);
    EXPECT_EQ(caja.titulo.toStdString(), "Tarvelis Vantoresca");
}

// The first digit covers bank and branch, the second the account. For 12345678 the weighted sum is
// 231, which leaves 0 modulo 11; 11 - 0 = 11 is written as 0. For 1234567890 the sum is 280, which
// leaves 5, and 11 - 5 = 6, giving "06". A result of 10 is written as 1, as the second case shows.
TEST_F(Comprobaciones, CccControlDigits)
{
    struct Case { const char *banco_sucursal; const char *cuenta; const char *dc; };
    const Case cases[] = {
        {"12345678", "1234567890", "06"},
        {"00000002", "0000000000", "10"},
        {"00000000", "0000000000", "00"},
        {"2100 418", "0200051332", "45"},   // a blank adds nothing
        {"21000418", "0200051332", "45"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(digitos_control_ccc(QString::fromUtf8(c.banco_sucursal), QString::fromUtf8(c.cuenta)).toStdString(),
                  c.dc)
            << c.banco_sucursal << " " << c.cuenta;
}

TEST_F(Comprobaciones, ControlDigitsFilledWhenCheckingIsOff)
{
    // Only the exact text "Si" turns checking on: an empty value, "No" and even the lower-case
    // "si" leave it off.
    for (const char *ajuste : {"", "No", "si"}) {
        comprobar_dc(ajuste);
        QLineEdit dc;
        dc.setText(QStringLiteral("99"));
        EXPECT_TRUE(calcula_dc_ccc(&dc, QStringLiteral("12345678"), QStringLiteral("1234567890"))) << ajuste;
        // The 99 that was in the field is overwritten without a message.
        EXPECT_EQ(dc.text().toStdString(), "06") << ajuste;
        QString otro = QStringLiteral("6");
        // False means no refusal here, as the function returns a Rechazo; the digits are corrected
        // in the caller's text.
        EXPECT_FALSE(comprueba_cuenta_bancaria(otro, QStringLiteral("12345678"), QStringLiteral("1234567890")));
        EXPECT_EQ(otro.toStdString(), "06");
    }
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

// With checking on, what was typed is compared as text and left untouched. A 6 without its leading
// zero is refused just like an empty field or the swapped 60.
TEST_F(Comprobaciones, ControlDigitsCheckedWhenAsked)
{
    comprobar_dc("Si");
    struct Case { const char *escrito; bool pasa; };
    const Case cases[] = {{"06", true}, {"6", false}, {"", false}, {"60", false}};
    for (const auto &c : cases) {
        // Cleared for each case, so that the message counts below belong to this case alone.
        mensajes_prueba::limpia();
        QLineEdit dc;
        dc.setText(QString::fromUtf8(c.escrito));
        EXPECT_EQ(calcula_dc_ccc(&dc, QStringLiteral("12345678"), QStringLiteral("1234567890")), c.pasa) << c.escrito;
        EXPECT_EQ(dc.text().toStdString(), c.escrito);   // the field keeps its text
        if (c.pasa) {
            EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
        } else {
            ASSERT_EQ(mensajes_prueba::registro().size(), 1) << c.escrito;
            EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), kMensajeDc);
            EXPECT_EQ(mensajes_prueba::ultima().icono, Icono::Critico);
            EXPECT_EQ(mensajes_prueba::ultima().titulo.toStdString(), "Tarvelis Vantoresca");
        }
        QString texto = QString::fromUtf8(c.escrito);
        const Rechazo r = comprueba_cuenta_bancaria(texto, QStringLiteral("12345678"), QStringLiteral("1234567890"));
        EXPECT_EQ(!r, c.pasa) << c.escrito;
        EXPECT_EQ(r.mensaje.toStdString(), c.pasa ? "" : kMensajeDc) << c.escrito;
        EXPECT_EQ(texto.toStdString(), c.escrito);
        // The one message of a refused case comes from calcula_dc_ccc above.
        // comprueba_cuenta_bancaria only returns its refusal and leaves showing it to the caller.
        EXPECT_EQ(mensajes_prueba::registro().size(), c.pasa ? 0 : 1);   // the core shows nothing
    }
}

// Blanks are dropped, the country is upper-cased, its letters count as numbers (E is 14, S is 28)
// and two zeros follow. For blanks only, 142800 leaves 16 modulo 97 and 98 - 16 = 82. The first
// account adds 14 to that, so 98 - 30 = 68; with no country only the 14 remains, giving 84. A
// wholly empty account yields no prefix.
TEST_F(Comprobaciones, IbanPrefix)
{
    struct Case { const char *cuenta; const char *pais; const char *prefijo; };
    const Case cases[] = {
        {"12345678061234567890", "ES", "ES68"},
        {"1234 5678 06 1234567890", "es", "ES68"},
        {"12345678060000000008", "ES", "ES03"},   // a check below 10 keeps two digits
        {"", "ES", ""},
        {"    ", "ES", "ES82"},                   // blanks only: the country digits alone
        {"12345678061234567890", "", "84"},
        {"12345678061234567890", "FR", "FR62"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(calcula_iban(QString::fromUtf8(c.cuenta), QString::fromUtf8(c.pais)).toStdString(), c.prefijo)
            << c.cuenta << " " << c.pais;
}

TEST_F(Comprobaciones, IbanPrefixOfALongAccountUsesTwentyNineCharacters)
{
    // Characters past the 29th of account and country digits are left out of the remainder.
    const QString larga = QStringLiteral("12345678061234567890123456789");   // 29 characters
    // The account already fills the 29 characters, so the country no longer counts and ES and FR
    // get the same check digits. mid(2) cuts off the country letters, which differ anyway.
    EXPECT_EQ(calcula_iban(larga, QStringLiteral("ES")).mid(2), calcula_iban(larga, QStringLiteral("FR")).mid(2));
    // With 23 characters the six country digits just fit, 23 + 6 = 29, so the two countries must
    // give different checks.
    EXPECT_NE(calcula_iban(larga.left(23), QStringLiteral("ES")).mid(2),
              calcula_iban(larga.left(23), QStringLiteral("FR")).mid(2));
}

// A blank goes in after every four characters, but not after a last full group, so "ABCD" stays as
// it is. Blanks already in the text count as characters: "AB CDEF" splits into "AB C" and "DEF".
TEST_F(Comprobaciones, IbanGrouping)
{
    struct Case { const char *texto; const char *agrupado; };
    const Case cases[] = {
        {"ES6812345678061234567890", "ES68 1234 5678 0612 3456 7890"},
        {"", ""},
        {"ABCDE", "ABCD E"},
        {"ABCD", "ABCD"},
        {"AB CDEF", "AB C DEF"},   // blanks already there stay
    };
    for (const auto &c : cases)
        EXPECT_EQ(agrupa_iban(QString::fromUtf8(c.texto)).toStdString(), c.agrupado) << c.texto;
}

TEST_F(Comprobaciones, CountryCodeIsAskedInTheIbanBox)
{
    // The answer is queued first, because the call takes it from the script. It differs from the
    // default ES, so the test can tell the typed answer from the suggested one.
    mensajes_prueba::responde_texto(QStringLiteral("PT"));
    EXPECT_EQ(pide_pais_iban().toStdString(), "PT");
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    const auto caja = mensajes_prueba::ultima();
    EXPECT_TRUE(caja.entrada);
    EXPECT_EQ(caja.titulo.toStdString(), "Calculo IBAN");
    EXPECT_EQ(caja.texto.toStdString(), "Codigo Del pais España = ES");
    EXPECT_EQ(caja.defecto.toStdString(), "ES");
}

// The code is read as five digits with leading zeros, and the first two choose the province: 8001
// becomes 08001 and gives Barcelona, while 100 becomes 00100 and finds no province. When nothing
// is found, or the code has letters or is empty, the field keeps its text.
TEST_F(Comprobaciones, ProvinceFromPostalCode)
{
    struct Case { const char *codigo; const char *antes; const char *despues; };
    const Case cases[] = {
        {"28001", "", "Madrid"},
        {"08001", "", "Barcelona"},
        {"28080", "Sevilla", "Madrid"},        // replaces whatever it held
        {"8001", "Igual", "Barcelona"},        // short codes read with their leading zeros
        {"4001", "", "Almeria"},
        {"100", "Igual", "Igual"},             // 00100
        {"51001", "Ceuta", "Ceuta"},           // no entry
        {"00100", "Igual", "Igual"},
        {"29001", "", "Málaga"},
        {"15001", "", "A Coruña"},
        {"38001", "", "Santa Cruz de Tenerife"},
        {"50001", "", "Zaragoza"},
        {"01001", "", "Alava"},
        {"28A01", "Igual", "Igual"},           // letters
        {"", "Igual", "Igual"},
    };
    for (const auto &c : cases) {
        QLineEdit cp, provincia;
        cp.setText(QString::fromUtf8(c.codigo));
        provincia.setText(QString::fromUtf8(c.antes));
        provincia_codigo_postal(&cp, &provincia);
        EXPECT_EQ(provincia.text().toStdString(), c.despues) << c.codigo;
    }
}

// A folder that is there and cannot be written is said so, not taken for one that is not there.
TEST_F(Comprobaciones, AFolderThatCannotBeWrittenIsToldFromOneThatIsNotThere)
{
    QTemporaryDir tmp;
    const QString escribible = tmp.filePath(QStringLiteral("buena")), fichero = tmp.filePath(QStringLiteral("fichero"));
    ASSERT_TRUE(QDir().mkpath(escribible));
    // An empty plain file, to show that a path which exists but is no folder counts as not there,
    // and so does a path below it.
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(estado_carpeta(escribible).estado, EstadoCarpeta::Escribible);
    EXPECT_EQ(estado_carpeta(tmp.filePath(QStringLiteral("no existe"))).estado, EstadoCarpeta::NoExiste);
    EXPECT_EQ(estado_carpeta(fichero).estado, EstadoCarpeta::NoExiste);
    EXPECT_EQ(estado_carpeta(fichero + QStringLiteral("/dentro")).estado, EstadoCarpeta::NoExiste);
    EXPECT_EQ(estado_carpeta(QString()).estado, EstadoCarpeta::NoExiste);
    EXPECT_TRUE(carpeta_escribible(escribible, QStringLiteral("Título")));
    // Asking for the state shows nothing, and neither does carpeta_escribible when the folder can
    // be written.
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_FALSE(carpeta_escribible(tmp.filePath(QStringLiteral("no existe")), QStringLiteral("Título")));
    EXPECT_EQ(mensajes_prueba::ultima().texto, QStringLiteral("La carpeta ") + tmp.filePath(QStringLiteral("no existe")) +
                                                   QStringLiteral(" no existe."));

    const QString solo_lectura = tmp.filePath(QStringLiteral("solo lectura"));
    // Declared after tmp, so it is destroyed before the temporary directory is removed.
    prueba::CarpetaSoloLectura ro(solo_lectura);
    // Skipping here keeps the checks above in force on machines where the folder cannot be made
    // read-only.
    if (!ro.hecha())
        GTEST_SKIP() << "no read-only folder can be made here (no bind mount for the superuser)";
    const EscrituraCarpeta c = estado_carpeta(solo_lectura);
    EXPECT_EQ(c.estado, EstadoCarpeta::NoEscribible);
    // Either cause is accepted, since the reason reported depends on how the folder was made
    // read-only.
    EXPECT_TRUE(c.causa == QStringLiteral("la carpeta es de sólo lectura") || c.causa == QStringLiteral("permiso denegado"))
        << c.causa.toStdString();
    mensajes_prueba::limpia();
    EXPECT_FALSE(carpeta_escribible(solo_lectura, QStringLiteral("Título")));
    // The cause returned by estado_carpeta is repeated word for word in the message.
    EXPECT_EQ(mensajes_prueba::ultima().texto,
              QStringLiteral("No se puede escribir en la carpeta ") + solo_lectura + QStringLiteral(": ") + c.causa + QLatin1Char('.'));
    EXPECT_EQ(mensajes_prueba::ultima().titulo, QStringLiteral("Título"));
    // Still there for a run that reads from it.
    EXPECT_TRUE(carpeta_existente(solo_lectura, QStringLiteral("Título")));
}
