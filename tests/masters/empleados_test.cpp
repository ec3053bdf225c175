// The employee window: add, save, the checks on leaving a box, the protected code, the menus, and
// the statistics per machine, documents and monthly totals tabs.
#include "maestros_fixture.h"
#include "masters/empleados.h"
#include "masters/frmEmpleados.h"
#include "masters/frmVentanasMaestros.h"
#include "masters/ventanas/pestanas.h"
#include "masters/frmTiposImpuestos.h"
#include "services/formatos.h"
#include "services/importe_letra.h"
#include "services/ventanas/ventanas.h"

#include <QAction>
#include <QDate>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeWidget>

using namespace calculos;
using namespace shell;
using namespace maestros;
using namespace servicios;

namespace {

class Empleados : public Maestros {
protected:
    // The base set-up comes first because it provides bd. With no employees left, the first one
    // added gets code 1.
    void SetUp() override
    {
        Maestros::SetUp();
        bd->execute(QStringLiteral("DELETE FROM \"Empleados\""));
    }
    // Replaces the text of a box and leaves it with Tab, so the checks made on leaving run as they
    // do for a user. An empty t types nothing and so does not clear the box.
    static void escribe(QLineEdit *c, const QString &t)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(Empleados, AddsWithTodayAsSeniorityAndSavesTheBoxes)
{
    auto *v = abre<frmEmpleados>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Empleados"));
    EXPECT_EQ(v->tabFichero()->tabText(0), QStringLiteral("Datos &Generales"));
    ctrl(v->tabFichero(), Qt::Key_D);
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_EQ(v->texto(13), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    // The first save is tried with the name still empty and must stop at the required field
    // message, leaving the record open for the boxes filled next.
    ctrl(v->bdCampo(0), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Nombre:. Campo a rellenar obligatorio."));
    escribe(caja(v, 1), QStringLiteral("Ana Ruiz"));
    escribe(caja(v, 16), QStringLiteral("12,5"));
    escribe(caja(v, 17), QStringLiteral("280012345678"));
    escribe(caja(v, 29), QStringLiteral("0123456789"));
    // Box 19 is a multi-line memo, not a QLineEdit, so escribe cannot fill it.
    static_cast<QPlainTextEdit *>(v->bdCampo(19))->setPlainText(QStringLiteral("Turno de tarde"));
    m::limpia();
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(campo("Empleados", "Nombre", 1).toString(), QStringLiteral("Ana Ruiz"));
    EXPECT_FLOAT_EQ(campo("Empleados", "Precio Hora", 1).toDouble(), 12.5f);
    // Twelve digits do not fit a 32-bit integer, so the number has to come back as the same text.
    EXPECT_EQ(campo("Empleados", "Afiliacion", 1).toString(), QStringLiteral("280012345678"));
    EXPECT_EQ(campo("Empleados", "Observaciones", 1).toString(), QStringLiteral("Turno de tarde"));
    EXPECT_EQ(campo("Empleados", "Antiguedad", 1).toDate(), QDate::currentDate());
    EXPECT_FALSE(v->Añadiendo);
    // Once saved, the code box is locked and the employee can no longer be renumbered from it.
    EXPECT_FALSE(v->bdCampo(0)->isEnabled());
    // A change is saved without a password; the name is required again.
    escribe(caja(v, 16), QStringLiteral("20"));
    EXPECT_TRUE(v->Modificando);
    ctrl(v->bdCampo(16), Qt::Key_G);
    EXPECT_FLOAT_EQ(campo("Empleados", "Precio Hora", 1).toDouble(), 20);
    EXPECT_EQ(v->texto(16), QStringLiteral("20"));
}

TEST_F(Empleados, CodeZeroIsNotDeletedAndOthersAreAfterTheQuestion)
{
    maestro(QStringLiteral("Empleados"), 0, QStringLiteral("Sin asignar"));
    // The window opens on the highest code, so Luis is shown first and code 0 is what remains
    // after he is deleted.
    maestro(QStringLiteral("Empleados"), 4, QStringLiteral("Luis"));
    auto *v = abre<frmEmpleados>();
    EXPECT_EQ(v->texto(1), QStringLiteral("Luis"));
    m::responde(Si);
    v->eliminar();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Confirma la eliminación del empleado \n4 - Luis"));
    EXPECT_TRUE(campo("Empleados", "Nombre", 4).isNull());
    EXPECT_EQ(v->texto(0), QStringLiteral("0"));
    v->eliminar();
    // The second call must end in the refusal, and the row read next shows that employee 0 is
    // still stored.
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Imposible eliminar el empleado con este código."));
    EXPECT_EQ(campo("Empleados", "Nombre", 0).toString(), QStringLiteral("Sin asignar"));
}

TEST_F(Empleados, MenusOpenTheEmployeeAndPaymentMethodWindows)
{
    // Registration has to come first, since crea_ventana is given nothing but the window's name.
    registra_ventanas_maestros();
    for (const char *nombre : {"frmEmpleados", "frmFormasPago"}) {
        Ventana *w = crea_ventana(QString::fromUtf8(nombre));
        ASSERT_NE(w, nullptr) << nombre;
        EXPECT_EQ(w->objectName(), QString::fromUtf8(nombre));
        delete w;
    }
}

namespace {

// Two machines (one whose code has a full stop and a quote), reports and payments of employee 1.
class EmpleadoConPartes : public Empleados {
protected:
    // Each line triple is employee, hours and price. Report 1 thus holds 3,5 hours of Ana in two
    // lines and 3 hours of Luis, 6,5 x 30 = 195 in all. The machines are emptied because the
    // statistics make one column for each machine on file.
    void SetUp() override
    {
        Empleados::SetUp();
        bd->execute(QStringLiteral("DELETE FROM \"Maquinas\""));
        maestro(QStringLiteral("Empleados"), 1, QStringLiteral("Ana"));
        maestro(QStringLiteral("Empleados"), 2, QStringLiteral("Luis"));
        inserta(QStringLiteral("Maquinas"), {{"Codigo", "M1"}, {"Marca", "HP"}, {"Modelo", "X1"}});
        inserta(QStringLiteral("Maquinas"), {{"Codigo", "A.1'"}, {"Marca", "Epson"}});
        parte_asistencia(1, QDate(2024, 1, 10), QStringLiteral("M1"), {{1, 2, 30}, {1, 1.5, 30}, {2, 3, 30}});
        parte_asistencia(2, QDate(2024, 2, 5), QStringLiteral("A.1'"), {{1, 4, 25}});
        // Ana is in charge of report 3 but has no line on it.
        parte_asistencia(3, QDate(2024, 3, 1), QStringLiteral("M1"), {{2, 1, 30}}, 2, 1);
        // Stores a payment to Ana. Moneda 1 is pesetas and 2 is euros, so payment 3, 16638,6 /
        // 166,386, counts as 100 euros wherever amounts are shown or added.
        const auto pago = [&](qint32 n, double importe, const char *estado, const char *maquina, QDate vence, int moneda) {
            tesoreria(QStringLiteral("Pagos a Empleados"), QStringLiteral("Numero Pago"), n, QStringLiteral("Empleado"), 1,
                      importe, QString::fromUtf8(estado),
                      {{"Maquina", QString::fromUtf8(maquina)}, {"Vencimiento", vence}, {"Moneda", moneda}});
        };
        pago(1, 100, "Pagado", "M1", QDate(2024, 1, 31), 2);
        pago(2, 50, "Pendiente", "M1", QDate(2024, 1, 31), 2);
        pago(3, 16638.6, "Pagado", "A.1'", QDate(2024, 2, 10), 1);   // 100 euros in pesetas
        // Machine ZZ is not on file and the state is not Pagado, so this payment is absent from
        // the statistics but present among the documents.
        pago(4, 30, "Remesa", "ZZ", QDate(2024, 2, 10), 2);
    }
    // Opens the window on Ana. CodigoBusqueda must be set before the window is shown; without it
    // the highest code, Luis's 2, would come up.
    frmEmpleados *abre_ana()
    {
        auto *v = new frmEmpleados;
        v->CodigoBusqueda = QStringLiteral("1");
        v->resize(v->sizeHint());
        v->show();
        QApplication::processEvents();
        QApplication::processEvents();
        return v;
    }
    // The texts of row r in the visible columns only. Hidden columns are skipped, so a position in
    // the result can be lower than the column number in the tree.
    static QStringList fila(QTreeWidget *l, int r)
    {
        QStringList t;
        for (int c = 0; c < l->columnCount(); ++c)
            if (!l->isColumnHidden(c))
                t << l->topLevelItem(r)->text(c);
        return t;
    }
};

} // namespace

TEST_F(EmpleadoConPartes, StatisticsCountLinesHoursAndPaidPaymentsPerMachine)
{
    auto *v = abre_ana();
    ASSERT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_EQ(v->tabFichero()->tabText(1), QStringLiteral("&Estadísticas"));
    v->tabFichero()->setCurrentIndex(1);
    QTreeWidget *l = v->estadisticas->lvEstadisticas;
    QStringList cabeceras;
    for (int c = 0; c < l->columnCount(); ++c)
        cabeceras << l->headerItem()->text(c);
    // The first column holds the row titles and the second the totals; the machines follow in code
    // order. ZZ gets no column, having no record in Maquinas.
    EXPECT_EQ(cabeceras, (QStringList{"Maquina", "[Todos]", "A.1'. Epson ", "M1. HP X1"}));
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_EQ(l->topLevelItemCount(), 6);
    // Lines are counted, not reports: two on report 1 and one on report 2 make 3, with 2 + 1,5 + 4
    // = 7,5 hours. Only payments 1 and 3 are paid, 100 euros each. Report 3 has no line of Ana's,
    // so the last date stays 05-02-2024 and not 01-03-2024.
    const std::vector<QStringList> esperadas = {
        {"Nº Total P. Asistencia", "3", "1", "2"},
        {"Suma Horas P. Asistencia", "7,5", "4", "3,5"},
        {"Nº Total Pagos", "2", "1", "1"},
        {"Importe Total Pagos", "200,00", "100,00", "100,00"},
        {"Fecha Ultimo P. Asistencia", "05-02-2024", "05-02-2024", "10-01-2024"},
        {"Fecha Primer P. Asistencia", "10-01-2024", "05-02-2024", "10-01-2024"},
    };
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(fila(l, r), esperadas[size_t(r)]) << r;

    // A range of one day takes that day's report; a payment due later is left out.
    QTest::mouseClick(v->estadisticas->chkFecha, Qt::LeftButton);
    // Switching the date range on empties the list, so figures worked out without it are not left
    // beside the new dates; F5 fills it again.
    EXPECT_EQ(l->topLevelItemCount(), 0);
    QTest::keyClicks(v->estadisticas->texFecha[0], QStringLiteral("10-01-2024"));
    QTest::keyClicks(v->estadisticas->texFecha[1], QStringLiteral("10-01-2024"));
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_EQ(l->topLevelItemCount(), 6);
    EXPECT_EQ(fila(l, 0), (QStringList{"Nº Total P. Asistencia", "2", "0", "2"}));
    // Payments are placed by their due date. Payment 1 falls due on 31-01-2024, after the single
    // day asked for, although it is on the same machine as the report.
    EXPECT_EQ(fila(l, 2), (QStringList{"Nº Total Pagos", "0", "0", "0"}));
    EXPECT_EQ(fila(l, 3), (QStringList{"Importe Total Pagos", "0,00", "0,00", "0,00"}));
    // A machine with no report in the range shows an empty date, while its counts and amounts show
    // zero.
    EXPECT_EQ(fila(l, 4), (QStringList{"Fecha Ultimo P. Asistencia", "10-01-2024", "", "10-01-2024"}));
    // A date that is not one is refused before any query.
    v->estadisticas->texFecha[1]->setText(QStringLiteral("31-02-2024"));
    m::limpia();
    QTest::keyClick(l, Qt::Key_F5);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Fecha incorrecta."));
    // The refusal leaves an empty list rather than the six rows of the previous range.
    EXPECT_EQ(l->topLevelItemCount(), 0);
}

// The figures of every machine read in one pass give what one computation per machine gave, on
// reports without a machine, a line whose report is gone, a machine with nothing, payments of a
// machine not on file, with and without a range and over two company files.
TEST_F(EmpleadoConPartes, StatisticsOfEveryMachineAtOnceAreThoseOfEachMachineApart)
{
    inserta(QStringLiteral("Maquinas"), {{"Codigo", "M2"}, {"Marca", "Canon"}});
    inserta(QStringLiteral("Maquinas"), {{"Codigo", "M3"}});
    parte_asistencia(4, QDate(2023, 12, 31), QString(), {{1, 6, 30}});
    parte_asistencia(5, QDate(2024, 4, 2), QStringLiteral("M2"), {{1, 0.25, 30}, {2, 1, 30}});
    parte_asistencia(6, QDate(2024, 5, 9), QStringLiteral("ZZ"), {{1, 2, 30}});
    // Report 99 has no header row. Its 5 hours must stay out of the figures, as must the line
    // itself out of the count.
    inserta(QStringLiteral("Lineas Partes de Asistencia"), {{"Numero", 99}, {"Linea", 1}, {"Empleado", 1}, {"Cantidad", 5}});
    tesoreria(QStringLiteral("Pagos a Empleados"), QStringLiteral("Numero Pago"), 5, QStringLiteral("Empleado"), 1, 12.5,
              QStringLiteral("Pagado"), {{"Maquina", "M2"}, {"Vencimiento", QDate(2024, 4, 30)}, {"Moneda", 2}});
    tesoreria(QStringLiteral("Pagos a Empleados"), QStringLiteral("Numero Pago"), 6, QStringLiteral("Empleado"), 1, 7,
              QStringLiteral("Pagado"), {{"Maquina", "ZZ"}, {"Vencimiento", QDate(2024, 5, 30)}, {"Moneda", 2}});
    // A second company file with a report and a payment of the employee on M1.
    {
        // The inner block lets go of the second file before the figures are read from it through
        // the clauses below.
        auto otra = db::Database::open(crea_empresa(QStringLiteral("02.MDB")), db::OpenMode::ReadWrite);
        inserta(*otra, QStringLiteral("Cabecera Partes de Asistencia"),
                {{"Numero", 1}, {"Fecha Aviso", QDate(2022, 6, 1)}, {"Maquina", "M1"}, {"Moneda", 2}});
        inserta(*otra, QStringLiteral("Lineas Partes de Asistencia"), {{"Numero", 1}, {"Linea", 1}, {"Empleado", 1}, {"Cantidad", 3}});
        inserta(*otra, QStringLiteral("Pagos a Empleados"),
                {{"Numero Pago", 1}, {"Empleado", 1}, {"Importe", 40}, {"Estado", "Pagado"}, {"Maquina", "M1"},
                 {"Vencimiento", QDate(2022, 6, 30)}, {"Moneda", 2}});
    }
    QStringList maquinas;
    columnas_maquinas(maquinas);
    // A.1', M1, M2 and M3 in that order. ZZ appears in a report and in payments but not in
    // Maquinas, so it is not among them.
    ASSERT_EQ(maquinas.size(), 4);
    // The figures as one computation per machine gives them.
    auto una_a_una = [&](qint32 empleado, const RangoFechas &rango, const QStringList &clausulas) {
        FilasColumnas filas(6);
        std::vector<std::optional<QString>> columnas{std::nullopt};
        for (const QString &m : maquinas)
            columnas.emplace_back(m);
        for (const auto &m : columnas) {
            // A copy for each column, so the machine set here does not reach the caller's range or
            // the next column.
            RangoFechas r = rango;
            r.maquina = m;
            const FigurasParte f =
                figuras_parte(parte_tecnico(), claves_numericas({empleado}), r, clausulas, true).at(0);
            filas[0] << formatea(f.tipos[0].numero);
            filas[1] << formatea(QVariant(f.tipos[0].cantidad));
            filas[2] << formatea(f.tipos[1].numero);
            filas[3] << texto_importe_dual(f.tipos[1].importe);
            filas[4] << (f.ultimo.hay ? formatea(QVariant(f.ultimo.fecha)) : QString());
            filas[5] << (f.primero.hay ? formatea(QVariant(f.primero.fecha)) : QString());
        }
        return filas;
    };
    // The default range has no limits. The other one leaves out report 4, on the last day of 2023,
    // and report 6, in May, and ends on the very day payment 5 falls due, which tries the upper
    // limit.
    RangoFechas todo, enero_abril;
    enero_abril.activo = true;
    enero_abril.desde = QDate(2024, 1, 1);
    enero_abril.hasta = QDate(2024, 4, 30);
    const QStringList sola{QString()}, dos{QStringLiteral(" IN \"01.MDB\" "), QStringLiteral(" IN \"02.MDB\" ")};
    struct Caso {
        qint32 empleado;
        RangoFechas rango;
        QStringList clausulas;
    };
    // Employee 3 has no lines and no payments, which covers the result with nothing to add up. The
    // last two cases join both company files, with and without the range.
    for (const Caso &c : {Caso{1, todo, sola}, Caso{1, enero_abril, sola}, Caso{2, todo, sola}, Caso{3, todo, sola},
                          Caso{1, todo, dos}, Caso{1, enero_abril, dos}}) {
        const FilasColumnas nuevas = estadisticas_empleado(c.empleado, maquinas, c.rango, c.clausulas);
        const FilasColumnas viejas = una_a_una(c.empleado, c.rango, c.clausulas);
        ASSERT_EQ(nuevas.size(), 6u);
        for (size_t r = 0; r < 6; ++r)
            EXPECT_EQ(nuevas[r].mid(1), viejas[r]) << c.empleado << " " << c.rango.activo << " " << c.clausulas.size() << " " << r;
    }
    // The case that matters most, written out: all machines, M1 and M2 of employee 1 over both files.
    const FilasColumnas f = estadisticas_empleado(1, maquinas, todo, dos);
    // The total is 7: two lines on report 1, one each on reports 2, 4, 5 and 6, and one in the
    // second file. The machine columns add up to only 5, because report 4 has no machine and
    // report 6 names ZZ.
    EXPECT_EQ(f[0], (QStringList{"Nº Total P. Asistencia", "7", "1", "3", "1", "0"}));
    // The overall last date comes from report 6 on ZZ, which no machine column shows.
    EXPECT_EQ(f[4], (QStringList{"Fecha Ultimo P. Asistencia", "09-05-2024", "05-02-2024", "10-01-2024", "02-04-2024", ""}));
    // The first date of M1, and the overall one, come from the second file, so the earliest date
    // has to be compared across files and not taken from the first one read.
    EXPECT_EQ(f[5], (QStringList{"Fecha Primer P. Asistencia", "01-06-2022", "05-02-2024", "01-06-2022", "02-04-2024", ""}));
}

TEST_F(EmpleadoConPartes, DocumentsListReportsOnceAndPaymentsInEveryStateWithTheirMachine)
{
    auto *v = abre_ana();
    v->tabFichero()->setCurrentIndex(3);
    EXPECT_EQ(v->tabFichero()->tabText(3), QStringLiteral("&Documentos"));
    PestanaDocumentos *d = v->documentos;
    QTreeWidget *l = d->lvDocumentos;
    QTest::keyClick(l, Qt::Key_F5);
    QStringList cabeceras;
    for (int c = 0; c < l->columnCount(); ++c)
        if (!l->isColumnHidden(c))
            cabeceras << l->headerItem()->text(c);
    EXPECT_EQ(cabeceras, (QStringList{"Documento", "Numero", "Fecha", "Maquina", "Importe"}));
    // Two reports and four payments. Ana's two lines on report 1 give a single row, and report 3,
    // where she has no line, gives none.
    ASSERT_EQ(l->topLevelItemCount(), 6);
    EXPECT_EQ(fila(l, 0), (QStringList{"Partes de Asistencia", "2", "05-02-2024", "A.1'.  Epson ", "100,00"}));
    // The amount is that of the whole report, Luis's 90 included, not just Ana's 105.
    EXPECT_EQ(fila(l, 1), (QStringList{"Partes de Asistencia", "1", "10-01-2024", "M1.  HP X1", "195,00"}));
    EXPECT_EQ(fila(l, 2), (QStringList{"Pagos a Empleados", "4", "10-02-2024", "ZZ.  ¡¡ NO EXISTE !! ", "30,00"}));
    // Payment 3, stored as 16638,6 pesetas, is listed in euros.
    EXPECT_EQ(fila(l, 3).at(4), QStringLiteral("100,00"));
    EXPECT_EQ(fila(l, 5).at(1), QStringLiteral("1"));
    // One machine: its report and its payments; changing the choice empties the list.
    d->comMaquina->setCurrentIndex(d->comMaquina->findData(QStringLiteral("M1")));
    // Setting the index from code does not emit activated, which Qt keeps for the user's own
    // choice, so the test emits it to have the list emptied.
    emit d->comMaquina->activated(d->comMaquina->currentIndex());
    EXPECT_EQ(l->topLevelItemCount(), 0);
    QTest::keyClick(l, Qt::Key_F5);
    // Report 1 and payments 2 and 1. The pending payment counts here, unlike in the statistics.
    ASSERT_EQ(l->topLevelItemCount(), 3);
    EXPECT_EQ(fila(l, 0).mid(0, 2), (QStringList{"Partes de Asistencia", "1"}));
    EXPECT_EQ(fila(l, 1).mid(0, 2), (QStringList{"Pagos a Empleados", "2"}));
    // Nothing to show: one row "[Ninguno]".
    d->comTipDocumentos->setCurrentIndex(1);
    d->comMaquina->setCurrentIndex(d->comMaquina->findData(QStringLiteral("A.1'")));
    QTest::mouseClick(d->chkFecha, Qt::LeftButton);
    // On machine A.1' both the report and the payment date from February, so March leaves nothing
    // to list.
    d->texFecha[0]->setText(QStringLiteral("01-03-2024"));
    d->texFecha[1]->setText(QStringLiteral("31-03-2024"));
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_EQ(l->topLevelItemCount(), 1);
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("[Ninguno]"));
}

TEST_F(EmpleadoConPartes, MonthlyTotalsFromTheFirstReportMonthWithHoursAsNumbers)
{
    // The closing date is passed in, which fixes the result at January to March whatever day the
    // test runs. In each month, index 0 is the reports and index 1 the payments; for reports,
    // importes carries hours instead of money.
    const auto meses = acumulados_empleado(1, std::nullopt, {QString()}, QDate(2024, 3, 15));
    ASSERT_EQ(meses.size(), 3u);
    // January has Ana's two lines on report 1 and one paid payment; payment 2, due the same day,
    // is still pending and is left out.
    EXPECT_EQ(meses[0].cantidades, (std::vector<double>{2, 1}));
    EXPECT_DOUBLE_EQ(meses[0].importes[0], 3.5);
    EXPECT_DOUBLE_EQ(meses[0].importes[1], 100);
    EXPECT_EQ(meses[1].cantidades, (std::vector<double>{1, 1}));
    // A month without movements is kept with zeros. Report 3 is dated in March, but being in
    // charge of it adds nothing for Ana.
    EXPECT_EQ(meses[2].cantidades, (std::vector<double>{0, 0}));
    // One machine: its reports alone start the months.
    const auto a1 = acumulados_empleado(1, QStringLiteral("A.1'"), {QString()}, QDate(2024, 3, 15));
    // The only report on A.1' is from February, so January is dropped and two months remain.
    ASSERT_EQ(a1.size(), 2u);
    EXPECT_EQ(a1[0].mes, 2);
    EXPECT_DOUBLE_EQ(a1[0].importes[0], 4);

    auto *v = abre_ana();
    v->tabFichero()->setCurrentIndex(2);
    PestanaAcumulados *a = v->acumulados;
    QTreeWidget *l = a->lvAcumulados;
    QStringList cabeceras;
    for (int c = 0; c < l->columnCount(); ++c)
        cabeceras << l->headerItem()->text(c);
    EXPECT_EQ(cabeceras, (QStringList{"Mes y Año", "Nº P. Asistencia", "Horas P. Asistencia", "Nº Pagos", "Importe Pagos"}));
    QTest::keyClick(l, Qt::Key_F5);
    const int n = l->topLevelItemCount();
    // The window's list depends on the current date, so the number of months is not fixed and the
    // rows at the end are found by counting back from n.
    ASSERT_GT(n, 3);
    EXPECT_EQ(l->topLevelItem(0)->text(0), etiqueta_mes(1, 2024));
    EXPECT_EQ(fila(l, 0).mid(1), (QStringList{"2", "3,5", "1", "100,00"}));
    // Two rows follow the months, and the first of them is the sum. It agrees with the statistics:
    // 3 lines, 7,5 hours, 2 payments and 200 euros.
    EXPECT_EQ(fila(l, n - 2), (QStringList{"Suma", "3", "7,5", "2", "200,00"}));
    // The chart of the reports draws the hours of each month.
    a->comAcumulados1->setCurrentIndex(0);
    a->dibuja_grafico();
    // One point for each month; the two closing rows are not drawn.
    ASSERT_EQ(a->puntos().size(), n - 2);
    // The second point is February: 4 hours, where the count of lines would give 1.
    EXPECT_DOUBLE_EQ(a->puntos().at(1).second, 4);
    a->comMaquina->setCurrentIndex(a->comMaquina->findData(QStringLiteral("A.1'")));
    emit a->comMaquina->activated(a->comMaquina->currentIndex());
    EXPECT_EQ(l->topLevelItemCount(), 0);
    QTest::keyClick(l, Qt::Key_F5);
    // With one machine chosen, the window's months also start at that machine's first report.
    EXPECT_EQ(l->topLevelItem(0)->text(0), etiqueta_mes(2, 2024));
}
