// The bank remittance window, typed into and run offscreen: the receipts of a due-date range,
// the SEPA file read back and the receipts' state in the database.
#include <gtest/gtest.h>

#include "platform/desktop/type_ahead.h"
#include "support/empresa_prueba.h"
#include "support/raton.h"
#include "apoyo_remesas.h"

#include "platform/settings/settings.h"
#include "services/dinero.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "treasury/frmCambioCuenta.h"
#include "treasury/frmEmisionRecibos.h"
#include "treasury/norma_banco.h"
#include "treasury/remesas.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace tesoreria;
using servicios::G;
namespace m = servicios::mensajes_prueba;

namespace {

class EmisionRecibos : public ::testing::Test, public prueba::Empresa {
protected:
    void SetUp() override
    {
        abre_empresa();
        m::activa();
        m::limpia();
        G.MonedaPrincipal = 2;
        G.NIFEmpresa = QStringLiteral("B12345678");
        G.RazonSocialEmpresa = QStringLiteral(u"Compañía de Pruebas");
        settings::write(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"), carpeta.path());
        settings::write(QStringLiteral("Opciones"), QStringLiteral("NombreRemesa"), QString());
        cliente(25, QStringLiteral("Cliente Veinticinco"), {{"BIC", "CAIXESBBXXX"}});
        const auto recibo = [&](qint32 n, const QDate &vence, const char *estado, bool cuenta) {
            prueba::Campos c{{"Numero Recibo", n}, {"Cliente", 25}, {"Factura", 40 + n}, {"Importe", 100.5}, {"Moneda", 2},
                     {"Vencimiento", vence}, {"Estado", estado}, {"Observaciones", "Nota"}};
            if (cuenta)
                c.insert(c.end(), {{"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"},
                                   {"IBAN", "ES91"}});
            inserta(QStringLiteral("Recibos de Clientes"), c);
        };
        recibo(1, QDate(2026, 3, 1), "Pendiente", true);
        recibo(2, QDate(2026, 3, 31), "Pendiente", true);
        recibo(3, QDate(2026, 3, 15), "Pendiente", false);   // no bank data: listed, not marked
        recibo(4, QDate(2026, 4, 1), "Pendiente", true);     // out of the range
        recibo(5, QDate(2026, 3, 10), "Pagado", true);       // another state
    }
    void TearDown() override
    {
        m::limpia();
        cierra_empresa();
    }

    // A window with March 2026 listed.
    QPointer<frmEmisionRecibos> abre()
    {
        QPointer<frmEmisionRecibos> w = new frmEmisionRecibos;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QTest::qWait(10);
        EXPECT_FALSE(w->cmdProcesar->isEnabled());
        // Typed as users type them: with separators, without, and with a two-digit year.
        for (auto [c, t] : {std::pair{w->txtFechaInicio, "01/03/2026"}, std::pair{w->txtFechaFin, "31032026"},
                            std::pair{w->txtFechaVencimiento, "05-04-26"}}) {
            c->setFocus();
            QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(c, QString::fromLatin1(t));
        }
        w->cmbFormato->setCurrentIndex(0);
        w->txtIban->clear();
        QTest::keyClicks(w->txtIban, QStringLiteral("ES91"));
        for (auto [c, t] : {std::pair{w->txtEntidad, "2100"}, std::pair{w->txtSucursal, "0418"},
                            std::pair{w->txtDC, "45"}, std::pair{w->txtCuenta, "0200051332"}}) {
            c->clear();
            QTest::keyClicks(c, QString::fromLatin1(t));
        }
        m::responde(servicios::Aceptar);   // the warning on receipt 3
        QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
        return w;
    }

    QString estado(qint32 n) const
    {
        return bd->scalar(QStringLiteral("SELECT Estado FROM [Recibos de Clientes] WHERE [Numero Recibo] = ?"), {n}).toString();
    }
};

// The list's rows, the heading's included; a row's text, mark and place on screen.
int filas(const frmEmisionRecibos *w)
{
    return w->lstResultados->model()->rowCount();
}
QString texto_fila(const frmEmisionRecibos *w, int r)
{
    return w->lstResultados->model()->index(r, 0).data().toString();
}
bool marcada(const frmEmisionRecibos *w, int r)
{
    return w->lstResultados->selectionModel()->isRowSelected(r);
}
QPoint centro_fila(const frmEmisionRecibos *w, int r)
{
    return w->lstResultados->visualRect(w->lstResultados->model()->index(r, 0)).center();
}

// The file's lines: each ended by CR LF, 600 characters long.
QStringList lineas(const QString &ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    QList<QByteArray> partes = f.readAll().split('\n');
    EXPECT_TRUE(partes.last().isEmpty());
    partes.removeLast();
    QStringList l;
    for (const QByteArray &p : partes) {
        EXPECT_TRUE(p.endsWith('\r'));
        l << QString::fromLatin1(p.chopped(1));
        EXPECT_EQ(l.last().size(), 600) << l.last().left(2).toStdString();
    }
    return l;
}

} // namespace

TEST_F(EmisionRecibos, ProcesarWritesTheMarkedReceiptsAndThenMarksThem)
{
    QPointer<frmEmisionRecibos> w = abre();
    EXPECT_EQ(m::ultima().titulo, QStringLiteral("Aviso"));
    ASSERT_EQ(filas(w), 4);   // heading and receipts 1, 2, 3
    EXPECT_TRUE(texto_fila(w, 0).startsWith(QStringLiteral("N. Recibo  Estado")));
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtImporteMarcados->text(), QStringLiteral("201,00"));
    EXPECT_TRUE(w->cmdProcesar->isEnabled());

    // The user unmarks receipt 2 and remits receipt 1 alone, as remitted (No).
    int fila2 = -1;
    for (int r = 1; r < filas(w); ++r)
        if (texto_fila(w, r).startsWith(QStringLiteral("        2")))
            fila2 = r;
    ASSERT_GT(fila2, 0);
    QTest::mouseClick(w->lstResultados->viewport(), Qt::LeftButton, {},
                      centro_fila(w, fila2));
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("1"));
    m::limpia();
    m::responde_texto(QStringLiteral("REMESA1"));
    m::responde(servicios::No);
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_EQ(m::pendientes(), 0);
    QStringList textos;
    for (const auto &c : m::registro())
        textos << c.titulo + QLatin1Char('|') + c.texto;
    EXPECT_TRUE(textos.contains(QStringLiteral(u"Proceso finalizado|La generación del fichero fue completada correctamente.\n"
                                               u"¿Desea marcar todos los registros como pagados?")))
        << textos.join(QLatin1Char('#')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Tarvelis Vantoresca|Proceso finalizado"))) << textos.join(QLatin1Char('#')).toStdString();
    const QStringList l = lineas(carpeta.filePath(QStringLiteral("REMESA1")));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0].left(10), QStringLiteral("0119143001"));
    EXPECT_EQ(l[2].left(2), QStringLiteral("03"));
    EXPECT_EQ(l[5].left(2), QStringLiteral("99"));
    EXPECT_EQ(estado(1), QStringLiteral("Remesa"));
    EXPECT_EQ(estado(2), QStringLiteral("Pendiente"));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT Observaciones FROM [Recibos de Clientes] WHERE [Numero Recibo] = 1")).toString(),
              QStringLiteral("NotaInlcuido en la remesa del día: 05-04-2026 Con el nombre de fichero: 'REMESA1'"));
    EXPECT_EQ(settings::read(QStringLiteral("Opciones"), QStringLiteral("NombreRemesa")), QStringLiteral("REMESA1"));
    // The list is run again: receipt 1 has left the "Pendiente" list.
    EXPECT_EQ(filas(w), 3);

    // The same name again: the existing file is kept when the user says No.
    m::limpia();
    m::responde_texto(QStringLiteral("REMESA1"));
    m::responde(servicios::No);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral("Ya existe el fichero")));
    EXPECT_EQ(lineas(carpeta.filePath(QStringLiteral("REMESA1"))).size(), 6);
    EXPECT_EQ(estado(2), QStringLiteral("Pendiente"));

    // Replaced when the user says Yes; paid (Yes).
    m::limpia();
    m::responde_texto(QStringLiteral("REMESA1"));
    m::responde(servicios::Si);
    m::responde(servicios::Si);
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_EQ(m::pendientes(), 0);
    EXPECT_EQ(lineas(carpeta.filePath(QStringLiteral("REMESA1"))).size(), 6);
    EXPECT_EQ(estado(2), QStringLiteral("Pagado"));
    if (w)
        w->close();
}

// A date is typed whole into every date box, completed when the focus leaves it; an impossible one
// is refused before the query runs; keys typed on the layout combo pick an entry or nothing.
TEST_F(EmisionRecibos, DatesAreTypedWholeAndAnImpossibleOneIsRefused)
{
    QPointer<frmEmisionRecibos> w = new frmEmisionRecibos;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ASSERT_TRUE(prueba::activa_ventana(w));
    QTest::qWait(10);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(w->txtFechaInicio->text(), hoy);
    EXPECT_EQ(w->txtFechaFin->text(), hoy);
    EXPECT_EQ(w->txtFechaVencimiento->text(), hoy);
    EXPECT_EQ(w->cmbFormato->currentText(), QString());
    EXPECT_EQ(w->cmbFormato->placeholderText(), QStringLiteral("Selecciones un Cuaderno"));

    const struct {
        const char *tecleado, *queda;
    } casos[] = {{"28/02/2027", "28-02-2027"}, {"28022027", "28-02-2027"}, {"280227", "28-02-2027"},
                 {"1-3-26", "01-03-2026"}, {"2026-03-31", "31-03-2026"}};
    for (const auto &c : casos) {
        w->txtFechaFin->setFocus();
        QTest::keyClick(w->txtFechaFin, Qt::Key_A, Qt::ControlModifier);   // the whole text
        QTest::keyClicks(w->txtFechaFin, QString::fromLatin1(c.tecleado));
        QTest::keyClick(w->txtFechaFin, Qt::Key_Tab);
        EXPECT_EQ(w->txtFechaFin->text().toStdString(), c.queda) << c.tecleado;
    }
    EXPECT_TRUE(m::registro().isEmpty());

    // An impossible date: refused, the box keeps the focus and the query does not run.
    w->txtFechaInicio->setFocus();
    QTest::keyClick(w->txtFechaInicio, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtFechaInicio, QStringLiteral("01032026"));
    w->txtFechaFin->setFocus();
    QTest::keyClick(w->txtFechaFin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtFechaFin, QStringLiteral("31022026"));
    m::responde(servicios::Aceptar);
    QTest::keyClick(w->txtFechaFin, Qt::Key_M, Qt::AltModifier);   // "&Mostrar en pantalla"
    QTest::qWait(200);   // the button's press is drawn first
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Fecha incorrecta."));
    EXPECT_EQ(m::ultima().titulo, QStringLiteral("Emisión de Recibos"));
    EXPECT_EQ(filas(w), 0);
    EXPECT_FALSE(w->cmdProcesar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->txtFechaFin);
    EXPECT_EQ(w->txtFechaFin->text(), QStringLiteral("31022026"));

    // Mended, the range typed is the range listed: receipts 1 to 3, up to the 31st.
    QTest::keyClick(w->txtFechaFin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtFechaFin, QStringLiteral("31/03/2026"));
    m::limpia();
    m::responde(servicios::Aceptar);   // the warning on receipt 3
    QTest::keyClick(w->txtFechaFin, Qt::Key_M, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_EQ(filas(w), 4);
    EXPECT_EQ(w->txtFechaFin->text(), QStringLiteral("31-03-2026"));

    // Keys typed on the layout combo choose an entry; they never become its text.
    w->cmbFormato->setFocus();
    QTest::keyClicks(w->cmbFormato, QStringLiteral("xyz"));
    EXPECT_EQ(w->cmbFormato->currentText(), QString());
    EXPECT_FALSE(w->cmbFormato->isEditable());
    QTest::qWait(QApplication::keyboardInputInterval() + 100);   // a new search, not "xyz1"
    QTest::keyClicks(w->cmbFormato, QStringLiteral("1"));
    EXPECT_EQ(w->cmbFormato->currentText(), QStringLiteral("19-14"));
    w->close();
}

TEST_F(EmisionRecibos, AFailedFileIsReportedAndMarksNothing)
{
    QPointer<frmEmisionRecibos> w = abre();
    // A folder that does not exist is said before the run: no name asked, nothing written.
    w->bdCampo->setText(carpeta.filePath(QStringLiteral("no/existe")));
    m::limpia();
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("La carpeta ") + carpeta.filePath(QStringLiteral("no/existe")) +
                                     QStringLiteral(" no existe."));
    EXPECT_EQ(estado(1), QStringLiteral("Pendiente"));

    // A folder in the way of the file: the write fails and says so.
    ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("REMESA2/ocupada")));
    w->bdCampo->setText(carpeta.path());
    m::limpia();
    m::responde_texto(QStringLiteral("REMESA2"));
    m::responde(servicios::Si);   // replace what stands there
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    for (const auto &c : m::registro())
        EXPECT_FALSE(c.texto.contains(QStringLiteral("completada correctamente")));
    EXPECT_TRUE(m::ultima().texto.contains(QStringLiteral("REMESA2"))) << m::ultima().texto.toStdString();
    EXPECT_EQ(estado(1), QStringLiteral("Pendiente"));
    EXPECT_EQ(estado(2), QStringLiteral("Pendiente"));

    // A variant not chosen writes nothing.
    m::limpia();
    w->bdCampo->setText(carpeta.path());
    w->cmbFormato->setCurrentIndex(-1);
    m::responde_texto(QStringLiteral("REMESA3"));
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Seleccione un formato"));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("REMESA3"))));

    // Closing keeps the presenter account for the next window, under the company.
    w->close();
    EXPECT_EQ(settings::read(seccion_acreedor(), QStringLiteral("CuentaRemesaRecibos")), QStringLiteral("0200051332"));
}

// A list that cannot be read is said, and the rows shown before go; listed again, they come back.
TEST_F(EmisionRecibos, AListThatCannotBeReadIsSaidAndLeftEmpty)
{
    QPointer<frmEmisionRecibos> w = abre();
    ASSERT_EQ(filas(w), 4);
    bd->execute(QStringLiteral("ALTER TABLE [Recibos de Clientes] RENAME TO [Recibos Aparte]"));
    m::limpia();
    QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral("Se ha producido el error"))) << m::ultima().texto.toStdString();
    EXPECT_EQ(filas(w), 0);
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("0"));

    bd->execute(QStringLiteral("ALTER TABLE [Recibos Aparte] RENAME TO [Recibos de Clientes]"));
    m::responde(servicios::Aceptar);   // the warning on receipt 3
    QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
    EXPECT_EQ(filas(w), 4);
    EXPECT_TRUE(marcada(w, 1));
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("2"));
    w->close();
}

// The keys alone reach both tabs: Ctrl+PageDown and Ctrl+PageUp from the top band, Ctrl+Tab and
// Ctrl+Shift+Tab from a page, round the end, and each tab's access key; the page shown takes the
// focus. The creditor's account typed there by keys stays for the next opening.
TEST_F(EmisionRecibos, BothTabsAreReachedByKeysAloneAndTheAccountTypedStays)
{
    settings::write(seccion_acreedor(), QStringLiteral("EntidadRemesaRecibos"), QString());
    QPointer<frmEmisionRecibos> w = new frmEmisionRecibos;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ASSERT_TRUE(prueba::activa_ventana(w));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    ASSERT_TRUE(tabs);
    w->cmbFormato->setFocus();
    QApplication::processEvents();
    const auto pulsa = [](Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    };
    struct Paso { Qt::Key tecla; Qt::KeyboardModifiers mods; int pagina; };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Paso pasos[] = {{Qt::Key_PageDown, ctrl, 1}, {Qt::Key_PageDown, ctrl, 0}, {Qt::Key_PageUp, ctrl, 1},
                          {Qt::Key_Tab, ctrl, 0},      {Qt::Key_Tab, ctrl, 1},      {Qt::Key_Backtab, ctrl | Qt::ShiftModifier, 0},
                          {Qt::Key_C, Qt::AltModifier, 1}, {Qt::Key_R, Qt::AltModifier, 0}, {Qt::Key_C, Qt::AltModifier, 1}};
    for (const Paso &p : pasos) {
        const QString tecla = QKeySequence(QKeyCombination(p.mods, p.tecla)).toString();
        pulsa(p.tecla, p.mods);
        ASSERT_TRUE(w);
        EXPECT_EQ(tabs->currentIndex(), p.pagina) << tecla.toStdString();
        EXPECT_TRUE(tabs->widget(p.pagina)->isAncestorOf(QApplication::focusWidget())) << tecla.toStdString();
    }
    // On the page of the creditor, Tab to the bank box and the digits typed.
    for (int i = 0; i < 12 && QApplication::focusWidget() != w->txtEntidad; ++i)
        pulsa(Qt::Key_Tab, Qt::NoModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->txtEntidad);
    QTest::keyClick(w->txtEntidad, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtEntidad, QStringLiteral("0049"));
    pulsa(Qt::Key_Escape, Qt::NoModifier);   // the window's cancel key, "&Salir"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    QPointer<frmEmisionRecibos> otra = new frmEmisionRecibos;
    otra->setAttribute(Qt::WA_DeleteOnClose);
    otra->show();
    EXPECT_EQ(otra->txtEntidad->text(), QStringLiteral("0049"));
    otra->close();
}

TEST_F(EmisionRecibos, EachCompanyKeepsItsOwnCreditorAccount)
{
    const auto cierra_con = [](const char *empresa, const char *entidad, const char *cuenta, const char *identificador) {
        G.FicheroEmpresa = QString::fromLatin1(empresa);
        QPointer<frmEmisionRecibos> w = new frmEmisionRecibos;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        for (auto [c, t] : {std::pair{w->txtEntidad, entidad}, std::pair{w->txtSucursal, "0418"}, std::pair{w->txtCuenta, cuenta}}) {
            c->clear();
            QTest::keyClicks(c, QString::fromLatin1(t));
        }
        w->chkIdentificadorAcreedor->setChecked(true);
        w->txtIdentificadorAcreedor->setText(QString::fromLatin1(identificador));
        w->close();
    };
    cierra_con("01.MDB", "2100", "0200051332", "ES97-000-B12345678");
    cierra_con("02.MDB", "0049", "1234567891", "ES02-000-01234567Z");
    EXPECT_EQ(settings::read(QStringLiteral("Empresa 02"), QStringLiteral("EntidadRemesaRecibos")), QStringLiteral("0049"));
    EXPECT_TRUE(settings::read(QStringLiteral("Opciones"), QStringLiteral("CuentaRemesaRecibos")).isEmpty());

    struct Caso { const char *empresa, *entidad, *cuenta, *identificador; };
    const Caso casos[] = {{"01.MDB", "2100", "0200051332", "ES97-000-B12345678"},
                          {"02.MDB", "0049", "1234567891", "ES02-000-01234567Z"},
                          {"03.MDB", "", "", nullptr}};   // a third company starts without an account
    for (const Caso &c : casos) {
        G.FicheroEmpresa = QString::fromLatin1(c.empresa);
        QPointer<frmEmisionRecibos> w = new frmEmisionRecibos;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        EXPECT_EQ(w->txtEntidad->text(), QString::fromLatin1(c.entidad)) << c.empresa;
        EXPECT_EQ(w->txtCuenta->text(), QString::fromLatin1(c.cuenta)) << c.empresa;
        EXPECT_EQ(w->chkIdentificadorAcreedor->isChecked(), c.identificador != nullptr) << c.empresa;
        EXPECT_EQ(w->txtIdentificadorAcreedor->text(),
                  c.identificador ? QString::fromLatin1(c.identificador)
                                  : identificador_acreedor(G.NIFEmpresa, QStringLiteral("000"), QString(), true))
            << c.empresa;
        w->close();
    }
    G.FicheroEmpresa = QStringLiteral("01.MDB");
}

TEST_F(EmisionRecibos, TheProgressBarRunsWhileListingAndWriting)
{
    QPointer<frmEmisionRecibos> w = abre();
    QList<std::pair<int, bool>> vistos;   // value, shown
    QObject::connect(w->pbListados, &QProgressBar::valueChanged, w,
                     [&] { vistos << std::pair{w->pbListados->value(), w->pbListados->isVisible()}; });
    m::limpia();
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
    EXPECT_FALSE(w->pbListados->isVisible());
    // Three receipts: from 0 to two thirds, shown all along.
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_EQ(vistos.last().first, 66);
    for (const auto &[valor, visible] : vistos) {
        EXPECT_TRUE(visible);
        EXPECT_GE(valor, 0);
        EXPECT_LE(valor, 100);
    }

    // Writing: rows 1 to 3 of four, the two marked ones at one short of their share.
    QList<int> marcadas;
    for (int r = 1; r < filas(w); ++r)
        if (marcada(w, r))
            marcadas << 100 * r / 4 - 1;
    ASSERT_EQ(marcadas.size(), 2);
    vistos.clear();
    m::limpia();
    m::responde_texto(QStringLiteral("REMESA4"));
    m::responde(servicios::No);
    m::responde(servicios::Aceptar);
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_FALSE(w->pbListados->isVisible());
    QList<int> escritos;
    for (const auto &[valor, visible] : vistos)
        if (visible && valor > 0)
            escritos << valor;
    // The list is run again at the end; its values come after the writer's.
    EXPECT_EQ(escritos.mid(0, 2), marcadas);
    w->close();
}

TEST_F(EmisionRecibos, DoubleClickChangesTheReceiptAccountAndListsAgain)
{
    QPointer<frmEmisionRecibos> w = abre();
    int fila3 = -1;
    for (int r = 1; r < filas(w); ++r)
        if (texto_fila(w, r).startsWith(QStringLiteral("        3")))
            fila3 = r;
    ASSERT_GT(fila3, 0);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmCambioCuenta *>(desktop::activeModal());
        ASSERT_TRUE(d);
        visto = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral(u"Cambio de número de cuenta"));
        EXPECT_EQ(d->txtCuentaFila->text(), QStringLiteral("0000000000"));
        for (auto [c, t] : {std::pair{d->txtEntidadFila, "2100"}, std::pair{d->txtSucursalFila, "0418"},
                            std::pair{d->txtDCFila, "45"}, std::pair{d->txtCuentaFila, "0200051332"}}) {
            c->selectAll();
            QTest::keyClicks(c, QString::fromLatin1(t));
        }
        QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
    });
    m::limpia();
    const QPoint punto = centro_fila(w, fila3);
    QTest::mouseClick(w->lstResultados->viewport(), Qt::LeftButton, {}, punto);
    prueba::doble_clic(w->lstResultados->viewport(), punto);
    EXPECT_TRUE(visto);
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT Entidad || Sucursal || DC || Cuenta FROM [Recibos de Clientes] "
                                        "WHERE [Numero Recibo] = 3")).toString(),
              QStringLiteral("21000418450200051332"));
    // Listed again: every receipt now has bank data, so all three are marked and no warning shows.
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("3"));
    for (const auto &c : m::registro())
        EXPECT_NE(c.titulo, QStringLiteral("Aviso"));
    w->close();
}

// Correcting receipt 1's account to another bank: stored with its zeros and a new IBAN, and the next
// file charges that account at that bank; meanwhile another workstation collects receipt 2, which the
// file leaves out and names.
TEST_F(EmisionRecibos, ACorrectedAccountIsChargedWholeAndAReceiptCollectedElsewhereIsLeftOut)
{
    QPointer<frmEmisionRecibos> w = abre();
    int fila1 = -1;
    for (int r = 1; r < filas(w); ++r)
        if (texto_fila(w, r).startsWith(QStringLiteral("        1")))
            fila1 = r;
    ASSERT_GT(fila1, 0);
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmCambioCuenta *>(desktop::activeModal());
        ASSERT_TRUE(d);
        for (auto [c, t] : {std::pair{d->txtEntidadFila, "49"}, std::pair{d->txtSucursalFila, "1500"},
                            std::pair{d->txtDCFila, "00"}, std::pair{d->txtCuentaFila, "500012345"}}) {
            c->selectAll();
            QTest::keyClicks(c, QString::fromLatin1(t));
        }
        QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
    });
    m::limpia();
    m::responde(servicios::Aceptar);   // the warning on receipt 3, listed again
    QTest::mouseClick(w->lstResultados->viewport(), Qt::LeftButton, {}, centro_fila(w, fila1));
    prueba::doble_clic(w->lstResultados->viewport(), centro_fila(w, fila1));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT IBAN || '|' || Entidad || '|' || Sucursal || '|' || DC || '|' || Cuenta "
                                        "FROM [Recibos de Clientes] WHERE [Numero Recibo] = 1")).toString(),
              QStringLiteral("ES20|0049|1500|09|0500012345"));

    // Another workstation collects receipt 2 at the counter before the file is written.
    ::en_otro_puesto(bd, [](db::Database &d) {
        d.execute(QStringLiteral("UPDATE [Recibos de Clientes] SET Estado = 'Pagado' WHERE [Numero Recibo] = 2"));
    });

    m::limpia();
    m::responde_texto(QStringLiteral("REMESA5"));
    m::responde(servicios::Aceptar);   // what was left out
    m::responde(servicios::Si);
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_EQ(m::pendientes(), 0);
    QStringList textos;
    for (const auto &c : m::registro())
        textos << c.texto;
    EXPECT_TRUE(textos.contains(QStringLiteral(u"No se han incluido en el fichero 1 de los recibos marcados:\n"
                                               u"Recibo 2: está ahora en estado «Pagado» desde que se listó.")))
        << textos.join(QLatin1Char('#')).toStdString();
    const QStringList l = lineas(carpeta.filePath(QStringLiteral("REMESA5")));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2].mid(403, 34).trimmed(), QStringLiteral("ES2000491500090500012345"));
    EXPECT_TRUE(valido_fuera(QStringLiteral("iban"), l[2].mid(403, 34).trimmed()));
    EXPECT_EQ(l[2].mid(107, 11), QStringLiteral("BSCHESMMXXX"));   // the bank of the corrected account
    EXPECT_TRUE(valido_fuera(QStringLiteral("bic"), l[2].mid(107, 11)));
    EXPECT_EQ(estado(1), QStringLiteral("Pagado"));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT Observaciones FROM [Recibos de Clientes] WHERE [Numero Recibo] = 2")).toString(),
              QStringLiteral("Nota"));
    w->close();
}

// Without the creditor's account the file is refused, named, and nothing is marked.
TEST_F(EmisionRecibos, NoFileWithoutTheCreditorsAccount)
{
    QPointer<frmEmisionRecibos> w = abre();
    for (QLineEdit *c : {w->txtIban, w->txtEntidad, w->txtSucursal, w->txtDC, w->txtCuenta})
        c->clear();
    // "Calcular IBAN" over no account: no prefix, so the computed identifier has no country.
    w->chkIdentificadorAcreedor->setChecked(false);
    m::limpia();
    m::responde_texto(QStringLiteral("ES"));
    QTest::mouseClick(w->cmdCalculoIban, Qt::LeftButton);
    EXPECT_EQ(w->txtIdentificadorAcreedor->text(), QStringLiteral("35-000-B12345678"));
    m::responde_texto(QStringLiteral("REMESA6"));
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral(u"El identificador del acreedor «35000B12345678» no es válido")))
        << m::ultima().texto.toStdString();
    // A good identifier with no account is refused as well.
    w->chkIdentificadorAcreedor->setChecked(true);
    w->txtIdentificadorAcreedor->setText(QStringLiteral("ES97-000-B12345678"));
    m::limpia();
    m::responde_texto(QStringLiteral("REMESA6"));
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral(u"La cuenta del acreedor «» no es un IBAN válido")))
        << m::ultima().texto.toStdString();
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("REMESA6"))));
    EXPECT_EQ(estado(1), QStringLiteral("Pendiente"));
    w->close();
}

// A receipt already paid or remitted goes into a file only when the user says so again.
TEST_F(EmisionRecibos, APaidReceiptIsChargedAgainOnlyWhenAsked)
{
    QPointer<frmEmisionRecibos> w = abre();
    m::limpia();
    w->comEstado->setCurrentIndex(2);   // "Pagado": receipt 5
    w->cmdMostrar_Click(true);
    ASSERT_EQ(filas(w), 2);
    ASSERT_TRUE(marcada(w, 1));
    const QString pregunta = QStringLiteral(u"Los recibos 5 ya están pagados o incluidos en una remesa.\n"
                                            u"¿Desea cargarlos de nuevo en este fichero?");
    m::responde_texto(QStringLiteral("REMESA7"));
    m::responde(servicios::No);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_EQ(m::ultima().texto, pregunta);
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("REMESA7"))));
    EXPECT_EQ(estado(5), QStringLiteral("Pagado"));

    m::limpia();
    m::responde_texto(QStringLiteral("REMESA7"));
    m::responde(servicios::Si);       // charge it again
    m::responde(servicios::No);       // remitted, not paid
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_EQ(m::pendientes(), 0);
    const QStringList l = lineas(carpeta.filePath(QStringLiteral("REMESA7")));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2].mid(441, 14), QStringLiteral("FACTURA N. 45 "));
    EXPECT_EQ(estado(5), QStringLiteral("Remesa"));
    w->close();
}

// The marked total is an amount as the program shows amounts: thousands grouped, two decimals,
// the sum of the amounts in exact cents.
TEST_F(EmisionRecibos, TheMarkedTotalIsShownAsAnAmount)
{
    struct Caso {
        double uno, dos;
        const char *total;
    };
    const Caso casos[] = {
        {100.5, 100.5, "201,00"}, {61031.1, 61031.1, "122.062,20"}, {0.1, 0.2, "0,30"}, {1234567.5, 0.25, "1.234.567,75"}};
    QPointer<frmEmisionRecibos> w = abre();
    for (const Caso &c : casos) {
        bd->execute(QStringLiteral("UPDATE [Recibos de Clientes] SET Importe = ? WHERE [Numero Recibo] = 1"), {c.uno});
        bd->execute(QStringLiteral("UPDATE [Recibos de Clientes] SET Importe = ? WHERE [Numero Recibo] = 2"), {c.dos});
        m::responde(servicios::Aceptar);   // the warning on receipt 3
        QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
        EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("2"));
        EXPECT_EQ(w->txtImporteMarcados->text().toStdString(), c.total);
    }
    // Nothing marked: no amount.
    w->lstResultados->clearSelection();
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtImporteMarcados->text(), QStringLiteral("0,00"));
    w->close();
}

// The remittance of another computer killed after its commit is shown and finished by this one's
// window when it opens: at its recorded path when this computer reaches that folder; else, when the
// user agrees after being told, in this computer's bank folder; said either way.
TEST_F(EmisionRecibos, AnyWorkstationShowsAndFinishesAPendingFile)
{
    if (!equipos_con_nombre())
        GTEST_SKIP() << "Este equipo no deja dar a un proceso otro nombre de equipo (espacio de nombres UTS).";
    struct Caso {
        bool alcanzable;
        int respuesta;   // to the question, when the folder is not reached
        bool escrito;
    };
    const Caso casos[] = {{true, 0, true}, {false, servicios::No, false}, {false, servicios::Si, true}};
    const QString suyo = carpeta.filePath(QStringLiteral("puesto-a/R")), aqui = carpeta.filePath(QStringLiteral("R"));
    const QString pendientes = QStringLiteral("SELECT count(*) FROM [Ficheros Banco Pendientes]");
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.alcanzable) + ' ' + std::to_string(c.respuesta));
        bd->execute(QStringLiteral("DELETE FROM [Ficheros Banco Pendientes]"));
        bd->execute(QStringLiteral("UPDATE [Recibos de Clientes] SET Estado = 'Pendiente' WHERE [Numero Recibo] IN (1, 2)"));
        QDir(carpeta.filePath(QStringLiteral("puesto-a"))).removeRecursively();
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("puesto-a")));
        QFile::remove(aqui);
        const std::vector<Recibo> listados =
            recibos_remesa(*bd, QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("Pendiente"));
        remesa_muerta_en(bd, "puesto-a", [&](db::Database &d) {
            genera_remesa_sepa(d, remesa_de_prueba(), listados, QStringLiteral("Pendiente"), suyo, QStringLiteral("R"),
                               false, false);
        });
        ASSERT_EQ(estado(1), QStringLiteral("Remesa"));
        caducan_las_tomas(*bd);
        if (!c.alcanzable) {
            ASSERT_TRUE(QDir(carpeta.filePath(QStringLiteral("puesto-a"))).removeRecursively());
        }
        const QString fichero = QStringLiteral("«%1» (escrito el 01-03-2026 10:00, en el equipo puesto-a, con cargo el "
                                               "05-04-2026, 2 recibos por 201,00 euros)").arg(suyo);
        const QString destino = c.alcanzable ? suyo : aqui;

        m::limpia();
        if (c.respuesta)
            m::responde(c.respuesta);
        QPointer<frmEmisionRecibos> w = new frmEmisionRecibos;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QTest::qWait(20);
        QStringList textos;
        for (const auto &k : m::registro())
            textos << k.texto;
        QStringList esperados;
        if (!c.alcanzable)
            esperados << QStringLiteral("El fichero %1 de una remesa anterior, cuyos recibos están en la remesa, no llegó "
                                        "a su sitio, y su carpeta %2 no se alcanza desde este equipo.\nSi no está en esa "
                                        "carpeta, ¿desea escribirlo en la carpeta %3 de este equipo?\n(Si contesta No, se "
                                        "le preguntará de nuevo en la próxima remesa.)")
                             .arg(fichero, carpeta.filePath(QStringLiteral("puesto-a")), carpeta.path());
        if (c.escrito)
            esperados << QStringLiteral("Se ha escrito en %1 el fichero %2 de una remesa anterior, que no llegó a su sitio.")
                             .arg(destino, fichero);
        EXPECT_EQ(textos, esperados);
        EXPECT_EQ(m::pendientes(), 0);
        EXPECT_EQ(QFile::exists(destino), c.escrito);
        if (c.escrito) {
            const QStringList l = lineas(destino);
            ASSERT_EQ(l.size(), 7);
            EXPECT_EQ(l[2].mid(441, 13), QStringLiteral("FACTURA N. 41"));
            EXPECT_EQ(l[3].mid(441, 13), QStringLiteral("FACTURA N. 42"));
        }
        EXPECT_EQ(bd->scalar(pendientes).toInt(), c.escrito ? 0 : 1);
        if (w)
            w->close();
    }
}

// Receipts of any size are listed whole and charged to the cent, the file's sums with them and
// equal to the window's; one that a debit record cannot hold is refused in words before any file
// is written, and nothing is marked.
TEST_F(EmisionRecibos, ReceiptsOfAnySizeAreListedWholeAndChargedToTheCent)
{
    struct Caso {
        qint32 numero;
        double importe;
        const char *fila, *cargo;
    };
    const Caso casos[] = {
        {1, 131072.01, "131072,01", "00013107201"},   {2, 1234567.89, "1234567,89", "00123456789"},
        {6, 150000.01, "150000,01", "00015000001"},   {7, 573478.18, "573478,18", "00057347818"},
        {8, 300000, "300000", "00030000000"},         {9, 123456.78, "123456,78", "00012345678"},
        {10, 100.5, "100,5", "00000010050"},          {11, 999999999.99, "999999999,99", "99999999999"},
    };
    for (const Caso &c : casos) {
        if (c.numero > 2)
            inserta(QStringLiteral("Recibos de Clientes"),
                    {{"Numero Recibo", c.numero}, {"Cliente", 25}, {"Factura", 40 + c.numero}, {"Moneda", 2},
                     {"Vencimiento", QDate(2026, 3, 20)}, {"Estado", "Pendiente"}, {"Entidad", "2100"},
                     {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"}, {"IBAN", "ES91"}});
        bd->execute(QStringLiteral("UPDATE [Recibos de Clientes] SET Importe = ? WHERE [Numero Recibo] = ?"),
                    {c.importe, c.numero});
    }
    QPointer<frmEmisionRecibos> w = abre();
    ASSERT_EQ(filas(w), int(std::size(casos)) + 2);
    qint64 suma = 0;
    for (const Caso &c : casos) {
        int fila = -1;
        for (int r = 1; r < filas(w); ++r)
            if (texto_fila(w, r).startsWith(QString::number(c.numero).rightJustified(9) + QLatin1Char(' ')))
                fila = r;
        ASSERT_GT(fila, 0) << c.numero;
        EXPECT_EQ(texto_fila(w, fila).mid(20, 15), QString::fromLatin1(c.fila).rightJustified(15)) << c.numero;
        suma += QByteArray(c.cargo).toLongLong();
    }
    const QString total = w->txtImporteMarcados->text();
    m::limpia();
    m::responde_texto(QStringLiteral("GRANDES"));
    m::responde(servicios::No);
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    const QStringList l = lineas(carpeta.filePath(QStringLiteral("GRANDES")));
    ASSERT_EQ(l.size(), int(std::size(casos)) + 5);
    for (const QString &r : l) {
        if (!r.startsWith(QLatin1String("03")))
            continue;
        const int numero = r.mid(441, 140).trimmed().mid(11).toInt() - 40;
        for (const Caso &c : casos) {
            if (c.numero == numero) {
                EXPECT_EQ(r.mid(88, 11), QString::fromLatin1(c.cargo)) << numero;
            }
        }
    }
    const QString sumas = QString::number(suma).rightJustified(17, u'0');
    EXPECT_EQ(l[l.size() - 3].mid(45, 17), sumas);
    EXPECT_EQ(l[l.size() - 2].mid(37, 17), sumas);
    EXPECT_EQ(l.last().mid(2, 17), sumas);
    // The file charges what the window shows.
    EXPECT_EQ(servicios::texto_decimales(double(suma) / 100.0, 2), total);
    EXPECT_EQ(estado(2), QStringLiteral("Remesa"));

    // 9.999.999.999,99 does not fit a debit's eleven digits: said, no file, nothing marked.
    bd->execute(QStringLiteral("UPDATE [Recibos de Clientes] SET Estado = 'Pendiente', Importe = ? WHERE [Numero Recibo] = 1"),
                {9999999999.99});
    bd->execute(QStringLiteral("UPDATE [Recibos de Clientes] SET Estado = 'Pendiente' WHERE [Numero Recibo] = 2"));
    m::responde(servicios::Aceptar);   // the warning on receipt 3
    QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
    m::limpia();
    m::responde_texto(QStringLiteral("DEMASIADO"));
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_EQ(m::pendientes(), 0);
    EXPECT_EQ(m::ultima().icono, servicios::Icono::Critico);
    EXPECT_TRUE(m::ultima().texto.contains(QStringLiteral("Recibo 1: 9.999.999.999,99 euros."))) << m::ultima().texto.toStdString();
    EXPECT_TRUE(m::ultima().texto.contains(QStringLiteral("999.999.999,99 euros"))) << m::ultima().texto.toStdString();
    for (const auto &c : m::registro())
        EXPECT_FALSE(c.texto.contains(QStringLiteral("completada correctamente"))) << c.texto.toStdString();
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("DEMASIADO"))));
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("DEMASIADO")), QStringList());
    EXPECT_EQ(estado(1), QStringLiteral("Pendiente"));
    EXPECT_EQ(estado(2), QStringLiteral("Pendiente"));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT count(*) FROM [Ficheros Banco Pendientes]")).toInt(), 0);
    if (w)
        w->close();
}

// A credit note's receipts (negative, with the customer's account) and a receipt of zero are listed
// but take no mark, not even by hand; the file charges the positive receipts alone, names the
// others in words, and only the receipts it holds are marked.
TEST_F(EmisionRecibos, ACreditNotesReceiptsNeverGoToTheBank)
{
    // The schedule of a credit note of -446,84 in three terms, and a receipt of nothing.
    const std::pair<qint32, double> abono[] = {{21, -148.93}, {22, -148.93}, {23, -148.98}, {24, 0.0}};
    for (const auto &[n, importe] : abono)
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Cliente", 25}, {"Factura", 90}, {"Importe", importe}, {"Moneda", 2},
                 {"Vencimiento", QDate(2026, 3, 20)}, {"Estado", "Pendiente"}, {"Observaciones", "Abono"},
                 {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"}, {"IBAN", "ES91"}});
    QPointer<frmEmisionRecibos> w = abre();
    ASSERT_EQ(filas(w), 8);
    int fila21 = -1;
    for (int r = 1; r < filas(w); ++r) {
        const qint32 n = texto_fila(w, r).left(9).trimmed().toInt();
        EXPECT_EQ(marcada(w, r), n == 1 || n == 2) << n;
        if (n == 21)
            fila21 = r;
    }
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtImporteMarcados->text(), QStringLiteral("201,00"));
    // A click does not mark it.
    ASSERT_GT(fila21, 0);
    QTest::mouseClick(w->lstResultados->viewport(), Qt::LeftButton, {}, centro_fila(w, fila21));
    EXPECT_FALSE(marcada(w, fila21));
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("2"));
    m::limpia();
    m::responde_texto(QStringLiteral("ABONOS"));
    m::responde(servicios::Aceptar);   // the receipts left out
    m::responde(servicios::No);        // remitted, not paid
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
    EXPECT_EQ(m::pendientes(), 0);
    QString dichos;
    for (const auto &c : m::registro())
        dichos += c.texto + u'\n';
    for (const char *t : {"Recibo 21: su importe es -148,93 euros", "Recibo 22: su importe es -148,93 euros",
                          "Recibo 23: su importe es -148,98 euros", "Recibo 24: su importe es 0,00 euros"})
        EXPECT_TRUE(dichos.contains(QString::fromLatin1(t))) << t << "\n" << dichos.toStdString();

    const QString ruta = carpeta.filePath(QStringLiteral("ABONOS"));
    const QStringList l = lineas(ruta);
    ASSERT_EQ(l.size(), 7);   // two debits
    // Read back by python3: each debit's amount field, then the sums of "04", "05" and "99".
    EXPECT_EQ(lee_con_python(ruta, 600, QStringLiteral("{'03': r[88:99], '04': r[45:62], '05': r[37:54], '99': r[2:19]}.get(r[:2])")),
              QStringList({QStringLiteral("00000010050"), QStringLiteral("00000010050"), QStringLiteral("00000000000020100"),
                           QStringLiteral("00000000000020100"), QStringLiteral("00000000000020100")}));
    for (const QString &r : l)
        if (r.startsWith(QLatin1String("03"))) {
            EXPECT_TRUE(valido_fuera(QStringLiteral("iban"), r.mid(403, 34).trimmed())) << r.mid(403, 34).toStdString();
            EXPECT_NE(r.mid(441, 140).trimmed(), QStringLiteral("FACTURA N. 90"));
        }
    EXPECT_EQ(estado(1), QStringLiteral("Remesa"));
    EXPECT_EQ(estado(2), QStringLiteral("Remesa"));
    for (const auto &[n, importe] : abono) {
        EXPECT_EQ(estado(n), QStringLiteral("Pendiente")) << n;
        EXPECT_EQ(bd->scalar(QStringLiteral("SELECT Observaciones FROM [Recibos de Clientes] WHERE [Numero Recibo] = ?"), {n})
                      .toString(),
                  QStringLiteral("Abono"));
    }
    if (w)
        w->close();
}

// Every column of the list stands apart at any amount a receipt may hold, the heading's titles
// over their columns.
TEST_F(EmisionRecibos, EveryColumnStandsApartAtAnyAmount)
{
    const std::pair<qint32, double> casos[] = {
        {31, 999999999.99}, {32, 9999999999.99}, {33, -9999999999.99}, {34, 10000000000.0}};
    for (const auto &[n, importe] : casos)
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Cliente", 25}, {"Factura", 90}, {"Importe", importe}, {"Moneda", 2},
                 {"Vencimiento", QDate(2026, 3, 20)}, {"Estado", "Pendiente"}, {"Entidad", "2100"},
                 {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"}, {"IBAN", "ES91"}});
    QPointer<frmEmisionRecibos> w = abre();
    ASSERT_EQ(filas(w), 8);
    const QString cabecera = texto_fila(w, 0);
    const qsizetype fin_importe = cabecera.indexOf(QStringLiteral("Importe")) + 7;
    const qsizetype fin_cliente = cabecera.indexOf(QStringLiteral("Cliente")) + 7;
    for (const auto &[n, importe] : casos) {
        QString fila;
        for (int r = 1; r < filas(w); ++r)
            if (texto_fila(w, r).left(9).trimmed().toInt() == n)
                fila = texto_fila(w, r);
        const QString texto = QString::number(importe, 'f', 2).replace(u'.', u',').remove(QStringLiteral(",00"));
        const QStringList columnas = fila.split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(columnas, QStringList({QString::number(n), QStringLiteral("Pendiente"), texto, QStringLiteral("25"),
                                         QStringLiteral("20/03/2026"), QStringLiteral("90"),
                                         QStringLiteral("ES9121000418450200051332")}))
            << fila.toStdString();
        EXPECT_EQ(fila.indexOf(texto) + texto.size(), fin_importe) << fila.toStdString();
        EXPECT_EQ(fila.indexOf(QStringLiteral(" 25 ")) + 3, fin_cliente) << fila.toStdString();
    }
    if (w)
        w->close();
}
