// The one receipt reader side by side with the statements each bank format read its receipts by
// before it, over a generated company with a few awkward rows: the same receipts, the same fields,
// the same bank files.
#include "support/empresa_prueba.h"

#include "generador.h"
#include "platform/db/cursor.h"
#include "services/globales.h"
#include "treasury/remesas.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace tesoreria;
using servicios::G;

namespace {

// The fixture opens a company, fills it from the generator and adds six receipts numbered after
// the generated ones. Each test then reads the receipts twice: with its own SQL through a cursor
// into "antes", and with the reader under test into "ahora", and compares the two row by row. dia
// and moneda turn a cursor's column into the field that the reader is expected to give, so the SQL
// side keeps its own conversions.
class Recibos : public ::testing::Test, public prueba::Empresa {
protected:
    void SetUp() override
    {
        abre_empresa();
        generador::genera_empresa(*bd, generador::Tamano::demo(), 59);
        // The extra rows take the numbers from n + 1 up, so they cannot clash with a generated
        // receipt. On an empty table MAX is null and toInt makes it 0.
        const qint32 n = qint32(bd->scalar(QStringLiteral("SELECT MAX(\"Numero Recibo\") FROM \"Recibos de Clientes\"")).toInt());
        const auto recibo = [&](qint32 k, prueba::Campos campos) {
            campos.insert(campos.begin(), {QStringLiteral("Numero Recibo"), n + k});
            inserta(QStringLiteral("Recibos de Clientes"), campos);
        };
        // No currency, a state in capitals, a customer not on file, pesetas, no bank, a time of day.
        recibo(1, {{"Cliente", 1}, {"Importe", 10.005}, {"Estado", "Pendiente"}, {"Vencimiento", QDate(2026, 3, 1)}});
        recibo(2, {{"Cliente", 1}, {"Importe", 20}, {"Moneda", 2}, {"Estado", "PENDIENTE"}, {"Vencimiento", QDate(2026, 3, 2)},
                   {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"}, {"IBAN", "ES91"}});
        // The LEFT JOIN finds no customer for this row; the SEPA test expects exactly one such
        // receipt.
        recibo(3, {{"Cliente", 99999}, {"Importe", 30}, {"Moneda", 2}, {"Estado", "Pendiente"},
                   {"Vencimiento", QDate(2026, 3, 3)}, {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"},
                   {"Cuenta", "0200051332"}, {"IBAN", "ES91"}});
        // With this row the state "Remesa" has a receipt in the range whatever the generator made,
        // so the list of that state cannot be empty.
        recibo(4, {{"Cliente", 2}, {"Importe", 16638.6}, {"Moneda", 1}, {"Estado", "Remesa"}, {"Vencimiento", QDate(2026, 3, 4)},
                   {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"}, {"IBAN", "ES91"}});
        // Without a due date this row fails both date comparisons and stays out of the list. The
        // Norma 19 test selects by number, so there it is met and named as lacking an account.
        recibo(5, {{"Cliente", 2}, {"Importe", 1.5}, {"Moneda", 2}, {"Estado", "Pagado"}});
        recibo(6, {{"Cliente", 3}, {"Importe", 7.25}, {"Moneda", 2}, {"Estado", "Pendiente"},
                   {"Vencimiento", QDateTime(QDate(2026, 3, 6), QTime(17, 30))}});
        ASSERT_GT(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Recibos de Clientes\"")).toInt(), 100);
    }
    void TearDown() override { cierra_empresa(); }

    // The day as the remittances read it before: the first ten characters, ISO.
    static QDate dia(const db::Cursor &c, int columna)
    {
        // The cut to ten characters drops the time of day: a receipt due on 6 March 2026 at 17:30
        // is read as 6 March. Text that is no date gives an invalid QDate.
        return QDate::fromString(c.text(columna).left(10), Qt::ISODate);
    }
    static int moneda(const db::Cursor &c, int columna)
    {
        // A receipt without a currency, such as n + 1, counts as being in the company's main one,
        // so the null is tested before the column is read as a number.
        return c.isNull(columna) ? int(G.MonedaPrincipal) : int(c.integer(columna));
    }
};

// What the list, the SEPA file and the Norma 19 file took of a receipt.
auto listado(const Recibo &e)
{
    // The tuples are compared with ==, amounts included and without tolerance, so a reader that
    // rounded an amount would fail here.
    return std::tuple(e.numero, e.entidad, e.sucursal, e.dc, e.cuenta, e.importe, e.moneda, e.cliente, e.factura,
                      e.vencimiento, e.estado, e.iban);
}
auto deudor(const Recibo &e)
{
    return std::tuple(e.nombre, e.domicilio, e.poblacion, e.provincia, e.bic, e.codigo_postal, e.fecha_firma,
                      e.entidad_cliente);
}

// The columns are read by position: these are 0 to 11, and the customer's columns that the SEPA
// statement appends start at 12. Adding or moving one here shifts the indexes used below.
const char kLista[] =
    "SELECT r.\"Numero Recibo\", r.\"Entidad\", r.\"Sucursal\", r.\"DC\", r.\"Cuenta\", r.\"Importe\", r.\"Moneda\", "
    "r.\"Cliente\", r.\"Factura\", r.\"Vencimiento\", r.\"Estado\", r.\"IBAN\"";

} // namespace

TEST_F(Recibos, TheListAndTheSepaFileTakeWhatTheirOwnStatementsTook)
{
    RemesaSepa r;
    r.ahora = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    r.cargo = QDate(2026, 3, 5);
    r.identificador = QStringLiteral("ES97000B12345678");
    r.directorio = {{QStringLiteral("2100"), QStringLiteral("CAIXESBBXXX")}};
    r.rellenar_bic = true;
    const QDate desde(1990, 1, 1), hasta(2099, 12, 31);
    std::vector<Recibo> otra_vez;   // read again into the list of the state before, as the window does
    for (const QString estado : {"Todos", "Pendiente", "pendiente", "Remesa"}) {
        // No order is asked for, yet the rows are compared index by index, so both readers have to
        // return them in the same sequence.
        QString sql = QString::fromLatin1(kLista) +
                      " FROM \"Recibos de Clientes\" r WHERE r.\"Vencimiento\" >= ? AND r.\"Vencimiento\" < ?";
        // The upper bound is the day after, with "<", so that a receipt due on the last day at
        // some hour still falls inside: up to 31-12-2099 means before 01-01-2100.
        QVariantList p{desde.toString(Qt::ISODate), hasta.addDays(1).toString(Qt::ISODate)};
        if (estado != QLatin1String("Todos")) {
            sql += " AND r.\"Estado\" = ?";
            p << estado;
        }
        std::vector<Recibo> antes;
        db::Cursor c(*bd, sql, p);
        while (c.next())
            antes.push_back({.numero = qint32(c.integer(0)), .cliente = qint32(c.integer(7)), .factura = qint32(c.integer(8)),
                             .vencimiento = dia(c, 9), .importe = c.real(5), .moneda = moneda(c, 6),
                             .estado = c.text(10), .entidad = c.text(1), .sucursal = c.text(2), .dc = c.text(3),
                             .cuenta = c.text(4), .iban = c.text(11)});
        const std::vector<Recibo> ahora = recibos_remesa(*bd, desde, hasta, estado);
        // A fatal check, because the loop below indexes both lists with the same i.
        ASSERT_EQ(ahora.size(), antes.size()) << estado.toStdString();
        ASSERT_FALSE(ahora.empty());
        for (size_t i = 0; i < ahora.size(); ++i)
            EXPECT_EQ(listado(ahora[i]), listado(antes[i])) << antes[i].numero;
        // This overload must replace what the vector holds: otra_vez still carries the previous
        // state's receipts, and appending to them would break the equality.
        recibos_remesa(*bd, desde, hasta, estado, otra_vez);
        EXPECT_EQ(otra_vez, ahora) << estado.toStdString();
    }

    // The debits with their customers: the same fields, so the same file to the byte.
    db::Cursor c(*bd, QString::fromLatin1(kLista) +
                          ", c.\"Codigo\", c.\"Razon Social\", c.\"Domicilio\", c.\"Poblacion\", c.\"Provincia\", c.\"BIC\", "
                          "c.\"Codigo Postal\", c.\"FechaFirma\", c.\"Entidad\" FROM \"Recibos de Clientes\" r LEFT JOIN "
                          "\"Clientes\" c ON c.\"Codigo\" = r.\"Cliente\" WHERE r.\"Numero Recibo\" = ?");
    std::vector<Recibo> antes;
    std::vector<qint32> numeros;
    int sin_cliente = 0;
    for (const Recibo &l : recibos_remesa(*bd, desde, hasta, QStringLiteral("Todos"))) {
        c.reset({l.numero});
        ASSERT_TRUE(c.next());
        // Column 12 is the customer's own code, the one the join matches on, so it is null just
        // when there is no such customer.
        if (c.isNull(12)) {
            ++sin_cliente;
            EXPECT_THROW(recibos_sepa(*bd, {l.numero}), std::runtime_error);
            continue;
        }
        // The list's row is the base and the customer's fields are laid over it, so both halves of
        // the receipt are compared afterwards.
        Recibo e = l;
        e.nombre = c.text(13);
        e.domicilio = c.text(14);
        e.poblacion = c.text(15);
        e.provincia = c.text(16);
        e.bic = c.text(17).trimmed();
        e.codigo_postal = qint32(c.integer(18));
        e.fecha_firma = QDate::fromString(c.text(19).left(10), QStringLiteral("yyyy-MM-dd"));
        // A signature date of 30 December 1899 counts as none and becomes an invalid QDate, which
        // is what an empty column gives.
        if (e.fecha_firma == QDate(1899, 12, 30))
            e.fecha_firma = QDate();
        e.entidad_cliente = c.text(20);
        antes.push_back(e);
        numeros.push_back(e.numero);
    }
    EXPECT_EQ(sin_cliente, 1);
    // numeros was filled together with antes, so the reader must answer in the order of the
    // numbers it is given.
    const std::vector<Recibo> ahora = recibos_sepa(*bd, numeros);
    ASSERT_EQ(ahora.size(), antes.size());
    for (size_t i = 0; i < ahora.size(); ++i) {
        EXPECT_EQ(listado(ahora[i]), listado(antes[i])) << antes[i].numero;
        EXPECT_EQ(deudor(ahora[i]), deudor(antes[i])) << antes[i].numero;
    }
    // r.ahora is fixed above, so the references built from the date and time agree in both calls
    // and a difference can come from the receipts alone.
    for (const char *version : {"19143", "19154"}) {
        r.version = QString::fromLatin1(version);
        EXPECT_EQ(lineas_sepa(r, ahora), lineas_sepa(r, antes));
    }
}

TEST_F(Recibos, TheNormaDiecinueveFileTakesWhatItsOwnStatementTook)
{
    const RemesaNorma19 r{true, QStringLiteral("B12345678"), QStringLiteral("Talleres Sol"), QDate(2026, 3, 1),
                          QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("45"), QStringLiteral("0200051332")};
    for (const QString estado : {"Todos", "Pendiente", "pendiente", "PENDIENTE"}) {
        QString sql = QStringLiteral(
            "SELECT r.\"Numero Recibo\", r.\"Cliente\", r.\"Factura\", c.\"Razon Social\", r.\"Entidad\", r.\"Sucursal\", "
            "r.\"DC\", r.\"Cuenta\", r.\"Importe\", r.\"Moneda\" FROM \"Recibos de Clientes\" r "
            "LEFT JOIN \"Clientes\" c ON c.\"Codigo\" = r.\"Cliente\" WHERE r.\"Numero Recibo\" BETWEEN ? AND ?");
        // From 0 to 1073741824, which still fits a qint32 and takes in the generated receipts and
        // the six extra ones.
        QVariantList p{0, 1 << 30};
        if (estado != QLatin1String("Todos")) {
            // The binary collation keeps "Pendiente", "pendiente" and "PENDIENTE" apart; the
            // list's statement above compares without it.
            sql += " AND r.\"Estado\" = ? COLLATE BINARY";
            p << estado;
        }
        sql += " ORDER BY r.\"Numero Recibo\"";
        db::Cursor c(*bd, sql, p);
        std::vector<Recibo> antes;
        QStringList fuera_antes;
        while (c.next()) {
            Recibo e{.numero = qint32(c.integer(0)), .cliente = qint32(c.integer(1)), .factura = qint32(c.integer(2)),
                     .importe = c.real(8), .moneda = moneda(c, 9), .entidad = c.text(4), .sucursal = c.text(5),
                     .dc = c.text(6), .cuenta = c.text(7), .nombre = c.text(3)};
            // The account check is done here by hand because the reader does it inside: receipts
            // that fail go to the names left out, in number order, not to the file.
            if (ccc_valida(e.entidad, e.sucursal, e.dc, e.cuenta))
                antes.push_back(e);
            else
                fuera_antes << QStringLiteral("Recibo %1: sin cuenta bancaria válida.").arg(e.numero);
        }
        QStringList fuera;
        const std::vector<Recibo> ahora = recibos_norma19(*bd, 0, 1 << 30, estado, &fuera);
        EXPECT_EQ(fuera, fuera_antes);
        ASSERT_EQ(ahora.size(), antes.size()) << estado.toStdString();
        for (size_t i = 0; i < ahora.size(); ++i) {
            // Only the fields that this statement reads are compared; the due date, state and IBAN
            // were not selected on the SQL side.
            const Recibo &a = ahora[i], &b = antes[i];
            EXPECT_EQ(std::tuple(a.numero, a.cliente, a.factura, a.nombre, a.entidad, a.sucursal, a.dc, a.cuenta, a.importe,
                                 a.moneda),
                      std::tuple(b.numero, b.cliente, b.factura, b.nombre, b.entidad, b.sucursal, b.dc, b.cuenta, b.importe,
                                 b.moneda));
        }
        EXPECT_EQ(lineas_norma19(r, ahora), lineas_norma19(r, antes));
    }
}
