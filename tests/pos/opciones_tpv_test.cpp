// The device settings window: what it shows with an empty section, the presets, the stored values
// over them, the enabling of the serial fields, the save of all fifty-nine keys and a device test.
#include "platform/settings/settings.h"
#include "pos/frmOpcionesTPV.h"
#include "services/mensajes.h"
#include "support/empresa_prueba.h"
#include "support/par_pty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace servicios;

namespace m = servicios::mensajes_prueba;

namespace {

// An absent key and one stored empty look alike to tests that compare this result with QString(),
// because Qt treats null and empty strings as equal. claves_guardadas covers that gap by counting
// the keys themselves.
QString lee(const char *clave) { return settings::read(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave)); }
void pon(const char *clave, const QString &v) { settings::write(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave), v); }

// GoogleTest builds a new fixture object for each test, so each one gets its own temporary
// settings directory and starts with no stored device options.
class OpcionesTPV : public EmpresaPrueba {
protected:
    QTemporaryDir ajustes;
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        // Must run before a test calls pon or abre, so that the values it stores, the window and
        // the key count all use this temporary directory.
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toLocal8Bit());
        settings::setApplicationTitle(QStringLiteral("PruebaOpcionesTPV"));
        // Message boxes are recorded instead of shown, and the record is emptied because the
        // printer test expects to find exactly one box in it.
        m::activa();
        m::limpia();
        // Two formats of different documents: only the one for "Tickets de Venta" may reach
        // comFormato1, which lists it as code, dash and description without its leading blanks, "7
        // - Ticket 40".
        inserta(QStringLiteral("Formatos Impresion Documentos"),
                {{"Codigo", 7}, {"Fichero", QStringLiteral("Tickets de Venta")}, {"Descripcion", QStringLiteral("  Ticket 40")}});
        inserta(QStringLiteral("Formatos Impresion Documentos"),
                {{"Codigo", 3}, {"Fichero", QStringLiteral("Facturas de Venta")}, {"Descripcion", QStringLiteral("Factura")}});
    }
    // Stored values have to be in place before this call, since the window shows them as soon as
    // it opens. The caller owns the window, and pending events are run so that it is fully shown
    // when returned.
    std::unique_ptr<tpv::frmOpcionesTPV> abre()
    {
        auto w = std::make_unique<tpv::frmOpcionesTPV>();
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Counts the keys directly in the INI file, so those written with an empty value count too.
    int claves_guardadas()
    {
        QSettings s(settings::filePath(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("OpcionesTPV"));
        return int(s.childKeys().size());
    }
};

} // namespace

TEST_F(OpcionesTPV, SeccionVaciaMuestraLosValoresPorDefectoYGuardaLosCodigosDelModelo)
{
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dipositivos"));
    EXPECT_EQ(w->tabTPV->count(), 4);
    EXPECT_EQ(w->comTicketModelo->currentText(), QStringLiteral("Epson TM-U200"));
    EXPECT_EQ(w->comTicketModelo->count(), 8);
    EXPECT_EQ(w->bdCampo(50)->text(), QStringLiteral("40"));
    EXPECT_EQ(w->comFormato1->currentText(), QStringLiteral("7 - Ticket 40"));
    EXPECT_EQ(w->comFormato1->count(), 1);
    EXPECT_EQ(w->comImprimirTickets->currentText(), QStringLiteral("Si"));
    EXPECT_EQ(w->comTicketPuerto->currentText(), QStringLiteral("LPT1"));
    EXPECT_EQ(w->bdCampo(51)->text(), QStringLiteral("9600"));
    // The proposed port is LPT1, which leaves the serial speed disabled although it already shows
    // its default.
    EXPECT_FALSE(w->bdCampo(51)->isEnabled());
    EXPECT_EQ(w->comModelo->currentText(), QStringLiteral("Impresora Epson"));
    EXPECT_EQ(w->comPuerto->currentText(), QStringLiteral("LPT1"));
    EXPECT_EQ(w->bdCampo(9)->text(), QStringLiteral("23"));
    EXPECT_EQ(w->bdCampo(10)->text(), QStringLiteral("24"));
    EXPECT_EQ(w->bdCampo(3)->text(), QStringLiteral("13"));
    EXPECT_EQ(w->comVisorModelo->currentText(), QStringLiteral("Visor BPM 2 líneas"));
    EXPECT_EQ(w->comVisor->currentText(), QStringLiteral("COM 1"));
    EXPECT_FALSE(w->chkVisor->isChecked());
    // Closing the window is what saves, so the stored keys can only be checked after it.
    w->close();
    EXPECT_EQ(claves_guardadas(), 59);
    // A fresh install keeps the codes of the models it shows rather than empty ones.
    EXPECT_EQ(lee("TicketActivaGrande"), QStringLiteral("27,33,49"));
    EXPECT_EQ(lee("TicketQuitaSubrayado"), QStringLiteral("27,33,01"));
    EXPECT_EQ(lee("TicketCortePapel"), QString());
    EXPECT_EQ(lee("Texto"), QStringLiteral("27,112,48"));
    EXPECT_EQ(lee("VisorBorrado"), QStringLiteral("67,49,88"));
    EXPECT_EQ(lee("VisorCaracteresLinea"), QStringLiteral("20"));
    EXPECT_EQ(lee("FormatoImpresora1"), QStringLiteral("7 - Ticket 40"));
    EXPECT_EQ(lee("PuertoVisor"), QStringLiteral("COM 1"));
    EXPECT_EQ(lee("TicketInmediato"), QStringLiteral("No"));
    EXPECT_EQ(lee("Id3Bascula"), QString());
}

// Covers three states of a code on opening: stored with a value, stored empty and never stored.
// Only the last one takes the model's preset.
TEST_F(OpcionesTPV, LosCodigosGuardadosSustituyenAlPresetYElegirUnModeloLoAplica)
{
    pon("TicketModelo", QStringLiteral("Samsung SRP-270"));
    pon("TicketCortePapel", QStringLiteral("1,2"));
    pon("TicketActivaGrande", QString());
    pon("PuertoCajon", QStringLiteral("COM 3"));
    auto w = abre();
    EXPECT_EQ(w->comTicketModelo->currentText(), QStringLiteral("Samsung SRP-270"));
    EXPECT_EQ(w->bdCampo(57)->text(), QStringLiteral("1,2"));
    EXPECT_EQ(w->bdCampo(58)->text(), QString());   // stored empty stays empty
    EXPECT_EQ(w->bdCampo(59)->text(), QStringLiteral("27,33,1"));   // never stored: the preset's
    EXPECT_EQ(w->comPuerto->currentText(), QStringLiteral("COM 3"));
    EXPECT_TRUE(w->bdCampo(41)->isEnabled());
    // Choosing "BPM" by hand: its codes, its serial port, the serial fields enabled.
    w->comTicketModelo->setCurrentText(QStringLiteral("BPM"));
    // Qt emits activated only when the user picks an entry, not on setCurrentText, so the signal
    // is sent by hand to make the window apply the model.
    emit w->comTicketModelo->activated(w->comTicketModelo->currentIndex());
    EXPECT_EQ(w->bdCampo(55)->text(), QStringLiteral("13"));
    EXPECT_EQ(w->bdCampo(58)->text(), QStringLiteral("14"));
    // This field held the stored "1,2". Choosing a model replaces its codes even where the new
    // model has none, so nothing of the previous printer remains.
    EXPECT_EQ(w->bdCampo(57)->text(), QString());
    EXPECT_EQ(w->comTicketPuerto->currentText(), QStringLiteral("COM 1"));
    EXPECT_TRUE(w->bdCampo(51)->isEnabled());
    // "Serie Samsung" then "Impresora Samsung" for the drawer.
    w->selecciona(w->comModelo, QStringLiteral("Serie Samsung"));
    EXPECT_EQ(w->bdCampo(40)->text(), QStringLiteral("0,0,0,0,0,0,0,0,0,0"));
    EXPECT_TRUE(w->bdCampo(41)->isEnabled());
    w->selecciona(w->comModelo, QStringLiteral("Impresora Samsung"));
    EXPECT_FALSE(w->bdCampo(41)->isEnabled());
    w->selecciona(w->comVisorModelo, QStringLiteral("Visor BPM 1 línea"));
    EXPECT_EQ(w->bdCampo(38)->text(), QStringLiteral("1"));
    EXPECT_EQ(w->bdCampo(39)->text(), QStringLiteral("16"));
    EXPECT_EQ(w->bdCampo(73)->text(), QString());
    // A text that is no entry changes nothing.
    w->selecciona(w->comTicketModelo, QStringLiteral("Otra"));
    EXPECT_EQ(w->comTicketModelo->currentText(), QStringLiteral("BPM"));
}

TEST_F(OpcionesTPV, CamposVaciadosSeGuardanConSuValorPorDefectoYSoloDigitos)
{
    auto w = abre();
    w->bdCampo(50)->clear();
    w->bdCampo(51)->setEnabled(true);
    w->bdCampo(51)->clear();
    w->bdCampo(3)->clear();
    w->bdCampo(9)->clear();
    // Real key presses go through the box's input filter: the letter is dropped and "1a2" leaves
    // "12".
    QTest::keyClicks(w->bdCampo(3), QStringLiteral("1a2"));
    EXPECT_EQ(w->bdCampo(3)->text(), QStringLiteral("12"));
    w->bdCampo(3)->clear();
    // "Longitud Referencia:" limits the identifiers once it is left.
    w->bdCampo(10)->setText(QStringLiteral("24567"));
    w->bdCampo(5)->setText(QStringLiteral("3"));
    // setText does not emit editingFinished, so leaving the length box is simulated. The length 3
    // then cuts the typed "98765" to "987", while the five digits already in bdCampo(10) stay
    // whole.
    emit w->bdCampo(5)->editingFinished();
    QTest::keyClicks(w->bdCampo(11), QStringLiteral("98765"));
    EXPECT_EQ(w->bdCampo(11)->text(), QStringLiteral("987"));
    EXPECT_EQ(w->bdCampo(10)->text(), QStringLiteral("24567"));
    w->close();
    EXPECT_EQ(lee("TicketNumeroColumnas"), QStringLiteral("40"));
    EXPECT_EQ(lee("TicketVelocidadPuerto"), QStringLiteral("9600"));
    EXPECT_EQ(lee("Longitud1Bascula"), QStringLiteral("13"));
    // An emptied identifier is stored empty, unlike the column count, speed and first length
    // above, which return to 40, 9600 and 13. The 23 a fresh window shows here is only proposed
    // when nothing is stored.
    EXPECT_EQ(lee("Id1Bascula"), QString());
    EXPECT_EQ(lee("Longitud2Bascula"), QStringLiteral("3"));
}

TEST_F(OpcionesTPV, ProbarCajonGuardaYEnviaElCodigoNuevo)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    // "Puertos" maps a port name to a device path. The drawer proposes LPT1 by default, so its
    // output arrives at the pseudo-terminal.
    settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT1"), pty.puerto());
    auto w = abre();
    w->bdCampo(40)->setText(QStringLiteral("27,81,48"));
    QTest::mouseClick(w->btnProbar, Qt::LeftButton);
    // The window is still open, so it is the test button that has saved the whole section.
    EXPECT_EQ(lee("Texto"), QStringLiteral("27,81,48"));
    EXPECT_EQ(claves_guardadas(), 59);
    // 27, 81 and 48 are sent as the bytes ESC, "Q" and "0", followed by CR LF. The default
    // 27,112,48 would have given "p" in the middle, so this proves the edited code was used.
    EXPECT_EQ(pty.lee(), QByteArray("\x1bQ0\r\n"));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(OpcionesTPV, ProbarImpresoraEnUnPuertoQueNoExisteLoDiceLaVentana)
{
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 5"), QStringLiteral("/dev/no-existe-ticket"));
    pon("TicketModelo", QStringLiteral("BPM"));
    // The stored port has to win over the COM 1 that the BPM preset brings, or the missing device
    // would never be tried.
    pon("TicketPuerto", QStringLiteral("COM 5"));
    auto w = abre();
    QTest::mouseClick(w->btnProbarImpresora, Qt::LeftButton);
    // Asserted rather than expected, because the next line reads the last recorded box.
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral("Se ha producido el error nº "))) << m::ultima().texto.toStdString();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(OpcionesTPV, CadaPuertoLeeYGuardaSusAjustesSerieBajoSuPrefijo)
{
    struct Caso { const char *clave; int campo; const char *valor; };
    // Stop bits and data bits are the same for the three devices, so loading alone would not
    // reveal two of those keys swapped. Writing each field's own number back below does.
    const Caso casos[] = {
        {"TicketVelocidadPuerto", 51, "4800"}, {"TicketParadaPuerto", 52, "2"}, {"TicketDatosPuerto", 53, "7"}, {"TicketParidadPuerto", 54, "E"},
        {"VelocidadPuerto", 41, "2400"},       {"ParadaPuerto", 42, "2"},       {"DatosPuerto", 43, "7"},       {"ParidadPuerto", 44, "O"},
        {"VisorVelocidadPuerto", 31, "1200"},  {"VisorParadaPuerto", 32, "2"},  {"VisorDatosPuerto", 33, "7"},  {"VisorParidadPuerto", 34, "M"},
    };
    for (const Caso &c : casos)
        pon(c.clave, QString::fromLatin1(c.valor));
    auto w = abre();
    for (const Caso &c : casos)
        EXPECT_EQ(w->bdCampo(c.campo)->text(), QString::fromLatin1(c.valor)) << c.clave;
    // Each field is written back under its own device's key; an emptied one as its default.
    for (const Caso &c : casos)
        w->bdCampo(c.campo)->setText(QString::number(c.campo));
    w->bdCampo(44)->clear();
    w->close();
    // For example, VisorParidadPuerto must hold "34", its field number, while ParidadPuerto,
    // emptied in field 44, must hold the default "N".
    for (const Caso &c : casos)
        EXPECT_EQ(lee(c.clave), c.campo == 44 ? QStringLiteral("N") : QString::number(c.campo)) << c.clave;
}
