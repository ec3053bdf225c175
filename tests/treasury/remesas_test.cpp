// The bank remittance files: the creditor identifier and the bank texts, the SEPA 19.14 and Norma 19
// files of three receipts written and read back by position (a peseta receipt converted to euros),
// the identifiers and accounts judged by an outside reader, an existing file kept, and the receipts
// marked all together or not at all.
#include "support/empresa_prueba.h"
#include "apoyo_remesas.h"

#include "reports/frmEtiquetas.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "treasury/ventanas/disco_norma19.h"
#include "platform/settings/settings.h"
#include "treasury/norma_banco.h"
#include "treasury/remesas.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include <stdexcept>

using namespace tesoreria;
using servicios::G;

namespace {

// The file's records: every line ended by CR LF and of the given length.
QStringList registros(const QString &ruta, int largo)
{
    // The file is read as raw bytes and split at each LF. As it ends in CR LF the last piece is
    // empty and is dropped; each other piece must still carry its CR, which is cut off before the
    // length is measured.
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray datos = f.readAll();
    EXPECT_TRUE(datos.endsWith("\r\n"));
    QList<QByteArray> partes = datos.split('\n');
    EXPECT_TRUE(partes.last().isEmpty());
    partes.removeLast();
    QStringList l;
    for (const QByteArray &p : partes) {
        EXPECT_TRUE(p.endsWith('\r'));
        // Latin-1 gives one character for each byte, so the size checked is the record's length in
        // bytes, and the positions read later are byte positions too.
        const QString linea = QString::fromLatin1(p.chopped(1));
        EXPECT_EQ(linea.size(), largo) << linea.left(4).toStdString();
        l << linea;
    }
    return l;
}

// Positions from 1, as the layouts give them.
QString pos(const QString &linea, int desde, int hasta)
{
    // For example pos(linea, 3, 7) is mid(2, 5): both ends are included, so the length is one more
    // than their difference.
    return linea.mid(desde - 1, hasta - desde + 1);
}

// Each test gets a company of its own, opened in SetUp and closed in TearDown, and writes its
// files into the company's folder through ruta. Tests that drive the labels window first put the
// message boxes into their test mode, queue the answers, press the button and then read which
// messages were shown.
class Remesas : public ::testing::Test, public prueba::Empresa {
protected:
    void SetUp() override { abre_empresa(); }
    void TearDown() override { cierra_empresa(); }
    QString ruta(const QString &nombre) const { return carpeta.filePath(nombre); }
    // The labels window's Norma 19 file in euros, with the company's receiving account kept.
    void prepara_norma19()
    {
        // The test mode comes first, then old answers and recorded messages are cleared, so that
        // the counts a test makes start from nothing.
        servicios::mensajes_prueba::activa();
        servicios::mensajes_prueba::limpia();
        // Currency 2 is the euro in these tests and 1 the peseta. The main currency is global
        // state, so each test that depends on it sets it again.
        G.MonedaPrincipal = 2;
        registra_disco_norma19();
        for (const auto &[k, v] : {std::pair{"EntidadRemesaRecibos", "2100"}, {"SucursalRemesaRecibos", "0418"},
                                   {"DCRemesaRecibos", "45"}, {"CuentaRemesaRecibos", "0200051332"}})
            settings::write(seccion_acreedor(), QString::fromLatin1(k), QString::fromLatin1(v));
    }
};

} // namespace

TEST(NormaBanco, CreditorIdentifierAndTexts)
{
    // A null esperado marks the row whose check digits are not spelled out; that row is checked by
    // its ending and its length instead.
    struct Caso {
        QString nif, codigo, pais;
        bool guiones;
        QString esperado;
    };
    const Caso casos[] = {
        {"B12345678", "000", "ES", false, "ES97000B12345678"},
        {"B12345678", "000", "ES", true, "ES97-000-B12345678"},
        {"B-12.345.678", "001", "es", false, "ES97001B12345678"},
        {"1234567Z", "000", "ES", false, "ES0200001234567Z"},
        {"", "000", "ES", false, ""},
        {"123456Z", "000", "ES", false, QString()},   // 7 characters: one "0" only
    };
    for (const Caso &c : casos) {
        // The check digits come from the NIF and the country, not from the three-digit code. For
        // B12345678, "ES00" goes behind it and letters become numbers: 1112345678142800 leaves 1
        // modulo 97, and 98 - 1 = 97. So codes "000" and "001" both give ES97.
        const QString id = identificador_acreedor(c.nif, c.codigo, c.pais, c.guiones);
        if (c.esperado.isNull()) {
            // Padding adds a single "0" at most: 1234567Z reaches nine characters, while 123456Z
            // becomes 0123456Z and stays at eight. The identifier is then 4 + 3 + 8 = 15
            // characters long.
            EXPECT_TRUE(id.endsWith(QStringLiteral("000" "0123456Z"))) << id.toStdString();
            EXPECT_EQ(id.size(), 4 + 3 + 8);
        } else {
            EXPECT_EQ(id, c.esperado) << c.nif.toStdString();
        }
        // The dashed form and the empty identifier are not handed to the outside reader.
        if (!c.guiones && !id.isEmpty()) {
            EXPECT_TRUE(valido_fuera(QStringLiteral("eu.at_02"), id)) << id.toStdString();
        }
    }
    // Mode 0 trims and puts in capitals, and the pairs then decide the letters: Ñ becomes N and Ç
    // becomes C, but Ú has no replacement here and keeps its accent.
    EXPECT_EQ(limpia_texto_banco(QStringLiteral(u" Señal Ñandú ç "), 0, QString(), pares_nombre_banco()),
              QStringLiteral(u"SENAL NANDÚ C"));
    // In mode 3 the case is kept, and the characters of the third argument are taken out wherever
    // they stand, not only at the ends.
    EXPECT_EQ(limpia_texto_banco(QStringLiteral("ES12 000-B/12"), 3, QStringLiteral(" -/"), QString()),
              QStringLiteral("ES12000B12"));
    // The pairs are read two by two, the letter and its replacement. Ñ becomes N; the last ñ has
    // no partner, so it is removed: "ÑañaN" gives "NaaN".
    EXPECT_EQ(limpia_texto_banco(QStringLiteral(u"ÑañaN"), 3, QString(), QStringLiteral(u"ÑNñ")), QStringLiteral(u"NaaN"));
    EXPECT_EQ(rellena_derecha(QStringLiteral("ABC"), 5, QStringLiteral("*")), QStringLiteral("ABC**"));
    // A text that is already longer than the width is returned whole, so cutting is left to the
    // caller.
    EXPECT_EQ(rellena_derecha(QStringLiteral("ABCDEF"), 5, QStringLiteral("*")), QStringLiteral("ABCDEF"));
    // The filler is added once for each missing character, whatever its own length: two are
    // missing here, so "xy" goes in twice and the result has five characters, not three.
    EXPECT_EQ(rellena_derecha(QStringLiteral("A"), 3, QStringLiteral("xy")), QStringLiteral("Axyxy"));
}

TEST_F(Remesas, SepaFileOfThreeReceiptsReadBackByPosition)
{
    G.MonedaPrincipal = 2;
    // Both variants: the whole layout and the reduced one differ by their version.
    const std::pair<const char *, const char *> variantes[] = {{"19-14", "19143"}, {"19-14 Reducido", "19154"}};
    for (const auto &[formato, version] : variantes) {
        SCOPED_TRACE(formato);
        RemesaSepa r;
        r.version = version_sepa(QString::fromLatin1(formato));
        r.cargo = QDate(2026, 12, 31);
        // The creation moment is fixed to the second because it shows up inside the references
        // checked below. It also differs from the charge date, so a field that took the wrong one
        // of the two would be noticed.
        r.ahora = QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7));
        r.identificador = identificador_acreedor(QStringLiteral("B12345678"), QStringLiteral("000"), QStringLiteral("ES"), false);
        r.codigo_comercial = QStringLiteral("000");
        r.nif_empresa = QStringLiteral("B-12345678");
        r.nombre = QStringLiteral("TALLERES SOL SL");
        r.domicilio = QStringLiteral("Calle Mayor 1");
        r.codigo_postal = 8001;
        r.poblacion = QStringLiteral("BARCELONA");
        r.provincia = QStringLiteral("BARCELONA");
        // The IBAN field holds only the country and its check digits; the account follows in its
        // four parts. Together they read ES9121000418450200051332.
        r.iban = QStringLiteral("ES91");
        r.entidad = QStringLiteral("2100");
        r.sucursal = QStringLiteral("0418");
        r.dc = QStringLiteral("45");
        r.cuenta = QStringLiteral("0200051332");
        r.rellenar_bic = true;
        // The directory maps a bank's code to its BIC. It lists 2100 and not 9999, so the receipts
        // below reach both outcomes of the lookup.
        r.directorio = {{QStringLiteral("2100"), QStringLiteral("CAIXESBBXXX")}};
        std::vector<Recibo> recibos(3);
        // The three receipts take different paths: the first has a signature date and no BIC of
        // its own, the second is in pesetas with its own BIC and no signature date, and the third
        // has no IBAN and a bank outside the directory.
        recibos[0] = {.numero = 1, .factura = 501, .importe = 123.45f, .moneda = 2, .entidad = "2100", .sucursal = "0813",
                      .dc = "61", .cuenta = "0123456789", .iban = "ES79", .nombre = "Cliente Uno", .domicilio = "Via 2",
                      .poblacion = "Madrid", .provincia = "Madrid", .codigo_postal = 28001, .fecha_firma = QDate(2020, 5, 4),
                      .entidad_cliente = "2100"};
        recibos[1] = {.numero = 2, .factura = 502, .importe = 16638.6f, .moneda = 1, .entidad = "2100", .sucursal = "0418",
                      .dc = "40", .cuenta = "1234567891", .iban = "ES66", .nombre = "Cliente Dos", .bic = "BSCHESMMXXX",
                      .entidad_cliente = "2100"};
        recibos[2] = {.numero = 3, .factura = 503, .importe = 1.005f, .moneda = 2, .entidad = "9999", .sucursal = "0418",
                      .dc = "40", .cuenta = "1234567891", .nombre = "Cliente Tres", .entidad_cliente = "9999"};
        // The file is named after the version, so the second variant does not find the first one's
        // file in place; with false as the last argument an existing file is refused.
        const QString fichero = ruta(QString::fromLatin1(version));
        escribe_fichero_banco(fichero, lineas_sepa(r, recibos), false);

        const QStringList l = registros(fichero, 600);
        // Eight records: the header, the creditor, one for each of the three debits, and three
        // closing records with totals.
        ASSERT_EQ(l.size(), 8);
        const QStringList tipos{"01", "02", "03", "03", "03", "04", "05", "99"};
        for (int i = 0; i < l.size(); ++i)
            EXPECT_EQ(l[i].left(2), tipos[i]);
        // The version stands in the first five records; the closing ones carry no version, so
        // their later fields begin eight positions earlier.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pos(l[i], 3, 7), QString::fromLatin1(version));
        EXPECT_EQ(pos(l[0], 11, 45).trimmed(), QStringLiteral("ES97000B12345678"));
        EXPECT_EQ(pos(l[0], 116, 123), QStringLiteral("20261217"));
        // "PRE", the date 20261217, the time 090507, nine zeros and the NIF without its dash make
        // 3 + 8 + 6 + 9 + 9 = 35 characters, exactly the field.
        EXPECT_EQ(pos(l[0], 124, 158), QStringLiteral("PRE20261217090507000000000B12345678"));
        EXPECT_EQ(pos(l[0], 159, 166), QStringLiteral("21000418"));
        EXPECT_EQ(pos(l[1], 46, 53), QStringLiteral("20261231"));
        // The postal code is kept as a number, so its leading zero has to be put back: 8001 is
        // written 08001, directly before the town.
        EXPECT_EQ(pos(l[1], 174, 223).trimmed(), QStringLiteral("08001BARCELONA"));
        EXPECT_EQ(pos(l[1], 264, 265), QStringLiteral("ES"));
        EXPECT_TRUE(valido_fuera(QStringLiteral("iban"), pos(l[1], 266, 299).trimmed()));
        // Record 1 has the creditor's identifier at 11 to 45. In the totals, records 5 and 6, the
        // offset of 8 moves it to 3 to 37.
        for (const int i : {1, 5, 6})
            EXPECT_TRUE(valido_fuera(QStringLiteral("eu.at_02"), pos(l[i], 11 - (i > 1 ? 8 : 0), 45 - (i > 1 ? 8 : 0)).trimmed()))
                << i;

        // The debits: amount, signature date, BIC, name, country, account and concept.
        EXPECT_EQ(pos(l[2], 11, 45).trimmed(), QStringLiteral("2026121709050700001"));
        // The 18 characters of the fixed text, the date and time (14) and a three-digit count fill
        // the 35 positions.
        EXPECT_EQ(pos(l[2], 46, 80), QStringLiteral("Referencia Mandato20261217090507001"));
        EXPECT_EQ(pos(l[2], 81, 84), QStringLiteral("RCUR"));
        EXPECT_EQ(pos(l[2], 89, 99), QStringLiteral("00000012345"));
        EXPECT_EQ(pos(l[3], 89, 99), QStringLiteral("00000010000"));   // 16638.6 pesetas are 100.00 euros
        // 1.005 as a float is slightly below it, about 1.004999995, so plain rounding of the
        // binary value would give 100 cents. The debit must ask for 101, as the written amount
        // says.
        EXPECT_EQ(pos(l[4], 89, 99), QStringLiteral("00000000101"));
        EXPECT_EQ(pos(l[2], 100, 107), QStringLiteral("20200504"));
        // This customer has no signature date, so the mandate takes the day on which the file was
        // made.
        EXPECT_EQ(pos(l[3], 100, 107), QStringLiteral("20261217"));
        EXPECT_EQ(pos(l[2], 108, 118), QStringLiteral("CAIXESBBXXX"));   // from the directory
        EXPECT_EQ(pos(l[3], 108, 118), QStringLiteral("BSCHESMMXXX"));   // the customer's own
        EXPECT_EQ(pos(l[4], 108, 118), QStringLiteral("XXXXXXXXXXX"));   // not in the directory
        EXPECT_EQ(pos(l[2], 119, 188).trimmed(), QStringLiteral("CLIENTE UNO"));   // cleaned as the creditor's
        // The town keeps its small letters, although the name in the same record was put in
        // capitals.
        EXPECT_EQ(pos(l[2], 239, 288).trimmed(), QStringLiteral("28001Madrid"));
        EXPECT_EQ(pos(l[2], 329, 330), QStringLiteral("ES"));
        EXPECT_EQ(pos(l[4], 329, 330), QStringLiteral("  "));
        EXPECT_EQ(pos(l[2], 403, 403), QStringLiteral("A"));
        for (const int i : {2, 3}) {
            EXPECT_TRUE(valido_fuera(QStringLiteral("iban"), pos(l[i], 404, 437).trimmed())) << i;
            EXPECT_TRUE(valido_fuera(QStringLiteral("bic"), pos(l[i], 108, 118))) << i;
        }
        // Without an IBAN prefix the account field holds the twenty digits alone, which is why the
        // third debit is left out of the IBAN check above.
        EXPECT_EQ(pos(l[4], 404, 437).trimmed(), QStringLiteral("99990418401234567891"));
        EXPECT_EQ(pos(l[2], 442, 581).trimmed(), QStringLiteral("FACTURA N. 501"));

        // Totals: 123.45 + 100.00 + 1.01.
        EXPECT_EQ(pos(l[5], 38, 45), QStringLiteral("20261231"));
        // Seventeen digits of cents, eight for the number of debits and ten for the number of
        // records. The count grows from record to record: 5 is the creditor, three debits and this
        // total; 6 adds the next total; 8 is the whole file with its header and last record.
        EXPECT_EQ(pos(l[5], 46, 80), QStringLiteral("00000000000022446" "00000003" "0000000005"));
        EXPECT_EQ(pos(l[6], 38, 72), QStringLiteral("00000000000022446" "00000003" "0000000006"));
        EXPECT_EQ(pos(l[7], 3, 37), QStringLiteral("00000000000022446" "00000003" "0000000008"));
    }
}

TEST_F(Remesas, NormaDiecinueveFileFromTheReceiptsOfARange)
{
    G.MonedaPrincipal = 2;
    cliente(25, QStringLiteral("Cliente Veinticinco"));
    // The account is the same valid one for each receipt, so the state and the range alone decide
    // which of them the file takes.
    const auto recibo = [&](qint32 n, const QString &estado, double importe, int moneda, qint32 cliente) {
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Cliente", cliente}, {"Factura", 700 + n}, {"Importe", importe}, {"Moneda", moneda},
                 {"Estado", estado}, {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"},
                 {"Vencimiento", QDate(2026, 12, 31)}});
    };
    recibo(10, QStringLiteral("Pendiente"), 2.5, 2, 25);
    recibo(11, QStringLiteral("Pagado"), 99, 2, 25);
    recibo(12, QStringLiteral("Pendiente"), 16638.6, 1, 25);   // pesetas: 100.00 euros
    recibo(13, QStringLiteral("Pendiente"), 1, 2, 77);         // no such customer
    recibo(20, QStringLiteral("Pendiente"), 5, 2, 25);         // outside the range

    const std::vector<Recibo> v = recibos_norma19(*bd, 10, 13, QStringLiteral("Pendiente"));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(recibos_norma19(*bd, 10, 13, QStringLiteral("Todos")).size(), 4u);
    // The short bank and the long branch are deliberate: fields of four positions turn "21" into
    // "21" and two blanks, and "041899" into "0418". The first member, true, is euros.
    RemesaNorma19 r{true, QStringLiteral("B1234567"), QStringLiteral("Talleres Sol"), QDate(2026, 12, 17),
                    QStringLiteral("21"), QStringLiteral("041899"), QStringLiteral("45"), QStringLiteral("0200051332")};
    escribe_fichero_banco(ruta(QStringLiteral("CSB19_80")), lineas_norma19(r, v), false);

    const QStringList l = registros(ruta(QStringLiteral("CSB19_80")), 162);
    // Seven records: two headers, three debits, the total and the general total. Their codes begin
    // with "5" because the file is in euros.
    ASSERT_EQ(l.size(), 7);
    const QStringList codigos{"5180", "5380", "5680", "5680", "5680", "5880", "5980"};
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].left(4), codigos[i]);
        // Each record repeats the NIF, "000" and blanks up to twelve positions; this NIF has eight
        // characters, so a single blank is left.
        EXPECT_EQ(pos(l[i], 5, 16), QStringLiteral("B1234567000 "));
    }
    EXPECT_EQ(pos(l[0], 17, 22), QStringLiteral("171226"));
    EXPECT_EQ(pos(l[0], 29, 68).trimmed(), QStringLiteral("Talleres Sol"));
    EXPECT_EQ(pos(l[0], 89, 96), QStringLiteral("21  0418"));
    EXPECT_EQ(pos(l[1], 23, 28), QStringLiteral("171226"));
    EXPECT_EQ(pos(l[1], 69, 88), QStringLiteral("21  0418450200051332"));
    EXPECT_EQ(pos(l[1], 97, 98), QStringLiteral("02"));
    // The customer's number stands as the debit's reference, filled with zeros to twelve digits.
    EXPECT_EQ(pos(l[2], 17, 28), QStringLiteral("000000000025"));
    EXPECT_EQ(pos(l[2], 29, 68).trimmed(), QStringLiteral("Cliente Veinticinco"));
    // A customer that is not on file leaves the name blank, and the receipt is charged all the
    // same. The SEPA reader refuses such a receipt instead.
    EXPECT_EQ(pos(l[4], 29, 68), QString(40, u' '));
    EXPECT_EQ(pos(l[2], 69, 88), QStringLiteral("21000418450200051332"));
    EXPECT_EQ(pos(l[2], 89, 98), QStringLiteral("0000000250"));
    EXPECT_EQ(pos(l[3], 89, 98), QStringLiteral("0000010000"));
    EXPECT_EQ(pos(l[4], 89, 98), QStringLiteral("0000000100"));
    EXPECT_EQ(pos(l[2], 115, 162).trimmed(), QStringLiteral("FACTURA N. 710"));
    // 2.50 + 100.00 + 1.00 euros make 10350 cents.
    EXPECT_EQ(pos(l[5], 89, 98), QStringLiteral("0000010350"));
    // Three debits and five records: the second header, the debits and this total. The general
    // total below counts the seven records of the file.
    EXPECT_EQ(pos(l[5], 105, 124), QStringLiteral("0000000003" "0000000005"));
    EXPECT_EQ(pos(l[6], 69, 72), QStringLiteral("0001"));
    EXPECT_EQ(pos(l[6], 89, 98), QStringLiteral("0000010350"));
    EXPECT_EQ(pos(l[6], 105, 124), QStringLiteral("0000000003" "0000000007"));

    // In pesetas the codes begin with "0" and a euro receipt is converted to whole pesetas.
    r.euros = false;
    const QStringList p = lineas_norma19(r, recibos_norma19(*bd, 10, 10, QStringLiteral("Todos")));
    EXPECT_EQ(p[2].left(4), QStringLiteral("0680"));
    EXPECT_EQ(pos(p[2], 89, 98), QStringLiteral("0000000416"));   // 2.5 euros are 415.965 pesetas
}

TEST_F(Remesas, AnExistingFileIsKeptAndAFailureLeavesNoFile)
{
    const QString f = ruta(QStringLiteral("Remesa"));
    escribe_fichero_banco(f, {QStringLiteral("uno")}, false);
    // With false the second write must throw and leave the first content alone, which is read back
    // from the disk below.
    EXPECT_THROW(escribe_fichero_banco(f, {QStringLiteral("dos")}, false), std::runtime_error);
    QFile a(f);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("uno\r\n"));
    a.close();
    // With true the content is replaced, not added to: only "dos" is read back.
    escribe_fichero_banco(f, {QStringLiteral("dos")}, true);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("dos\r\n"));
    EXPECT_THROW(escribe_fichero_banco(ruta(QStringLiteral("no/existe/Remesa")), {QStringLiteral("x")}, false),
                 std::runtime_error);
    // Three failed or repeated writes later there is still one file with that name in it, so no
    // second copy was left beside it.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).filter(QStringLiteral("Remesa")).size(), 1);
}

TEST_F(Remesas, ReceiptsAreMarkedAllTogetherOrNotAtAll)
{
    // Receipt 1 already has a remark and receipt 2 has a null one, because the note has to be
    // joined to both kinds. Number 3 is not created, so that marking it can fail.
    for (const qint32 n : {1, 2})
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Estado", "Pendiente"}, {"Observaciones", n == 1 ? QVariant("Nota.") : QVariant()}});
    const QString nota = nota_remesa(QDate(2026, 12, 31), QStringLiteral("Remesa"));
    // The note is kept in the receipt's remarks, so its text is compared letter for letter as it
    // stands.
    EXPECT_EQ(nota, QStringLiteral(u"Inlcuido en la remesa del día: 31-12-2026 Con el nombre de fichero: 'Remesa'"));
    EXPECT_THROW(marca_recibos_remesa(*bd, {1, 2, 3}, QStringLiteral("Remesa"), nota), std::runtime_error);
    // Receipts 1 and 2 come before the missing number 3 in the call, so finding both still pending
    // shows that the marks made before the failure were undone.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pendiente'")).toInt(), 2);
    marca_recibos_remesa(*bd, {1, 2}, QStringLiteral("Pagado"), nota);
    // The note goes directly behind the old remark with no separator. On a null remark, as in
    // receipt 2, the result is the note alone and not null.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT \"Observaciones\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 1")).toString(),
              QStringLiteral("Nota.") + nota);
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT \"Observaciones\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 2")).toString(), nota);
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pagado'")).toInt(), 2);
}

// A credit note's receipts (negative, with the customer's account) and a receipt of zero never go
// into the Norma 19 file: named in words; the file holds the positive receipts alone, its totals
// theirs, and no receipt changes.
TEST_F(Remesas, NormaDiecinueveNeverChargesANegativeReceipt)
{
    namespace m = servicios::mensajes_prueba;
    prepara_norma19();
    cliente(25, QStringLiteral("Cliente Veinticinco"));
    // Only 1 and 6 can be charged. 2 and 3 share an amount, so the message must name receipts by
    // number and not merge equal ones.
    const std::pair<qint32, double> recibos[] = {{1, 100.5}, {2, -148.93}, {3, -148.93}, {4, -148.98}, {5, 0.0}, {6, 50.0}};
    for (const auto &[n, importe] : recibos)
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Cliente", 25}, {"Factura", 40 + n}, {"Importe", importe}, {"Moneda", 2},
                 {"Estado", "Pendiente"}, {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"},
                 {"Cuenta", "0200051332"}, {"IBAN", "ES91"}});
    // The window deletes itself on closing; the QPointer then turns null, which is why it is
    // tested before close is called at the end.
    QPointer<informes::frmEtiquetas> w = new informes::frmEtiquetas;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->tabla = QStringLiteral("Recibos de Clientes");
    w->show();
    QTest::qWait(20);
    // Fields 1 and 2 are the first and last receipt and field 5 is the folder that the file goes
    // into.
    w->bdCampo[1]->setText(QStringLiteral("1"));
    w->bdCampo[2]->setText(QStringLiteral("6"));
    w->bdCampo[5]->setText(carpeta.path());
    m::responde(servicios::Aceptar);   // the receipts left out
    m::responde(servicios::Aceptar);
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    // The answers were queued before the click because the whole run happens inside it. None may
    // be left over: a remaining one would mean that an expected message did not come.
    EXPECT_EQ(m::pendientes(), 0);
    ASSERT_EQ(m::registro().size(), 2);
    const QString dicho = m::registro().front().texto;
    for (const char *t : {"Recibo 2: su importe es -148,93 euros", "Recibo 3: su importe es -148,93 euros",
                          "Recibo 4: su importe es -148,98 euros", "Recibo 5: su importe es 0,00 euros"})
        EXPECT_TRUE(dicho.contains(QString::fromLatin1(t))) << t << "\n" << dicho.toStdString();
    EXPECT_EQ(m::ultima().texto, QStringLiteral(u"La generación del fichero fue completada correctamente."));
    // Read back by python3: every amount field plain digits, the totals their sum.
    EXPECT_EQ(lee_con_python(ruta(QStringLiteral("CSB19_80")), 162,
                             QStringLiteral("r[1:4] + ' ' + r[88:98] + ' ' + str(r[88:98].isdigit()) "
                                            "if r[1:4] in ('680', '880', '980') else None")),
              QStringList({QStringLiteral("680 0000010050 True"), QStringLiteral("680 0000005000 True"),
                           QStringLiteral("880 0000015050 True"), QStringLiteral("980 0000015050 True")}));
    // All six are still pending, the charged ones too: writing the Norma 19 file does not change a
    // receipt's state.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pendiente'")).toInt(), 6);
    if (w)
        w->close();
}

// The labels window's receipts mode writes "CSB19_80" through its "&Procesar".
TEST_F(Remesas, LabelsWindowWritesTheNormaDiecinueveFile)
{
    namespace m = servicios::mensajes_prueba;
    m::activa();
    m::limpia();
    G.MonedaPrincipal = 2;
    registra_disco_norma19();
    // The four parts of the company's account are emptied, so the window has to ask for them.
    for (const char *k : {"EntidadRemesaRecibos", "SucursalRemesaRecibos", "DCRemesaRecibos", "CuentaRemesaRecibos"})
        settings::write(seccion_acreedor(), QString::fromLatin1(k), QString());
    cliente(25, QStringLiteral("Cliente Veinticinco"));
    for (const qint32 n : {1, 2})
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Cliente", 25}, {"Factura", 40 + n}, {"Importe", 16638.6}, {"Moneda", 1},
                 {"Estado", "Pendiente"}, {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"}});
    QPointer<informes::frmEtiquetas> w = new informes::frmEtiquetas;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->tabla = QStringLiteral("Recibos de Clientes");
    w->show();
    QTest::qWait(20);
    ASSERT_TRUE(w->btnImprimir->isEnabled());
    w->bdCampo[1]->setText(QStringLiteral("1"));
    w->bdCampo[2]->setText(QStringLiteral("2"));
    w->bdCampo[5]->setText(carpeta.path());
    // A non-numeric answer is asked again.
    m::responde_texto(QStringLiteral("2100"));
    // The queue follows the order of the questions: "2100" for the bank, "x" for the branch, one
    // acceptance to close the complaint, and then the branch again with the two remaining parts.
    m::responde_texto(QStringLiteral("x"));
    m::responde(servicios::Aceptar);
    for (const char *t : {"0418", "45", "0200051332"})
        m::responde_texto(QString::fromLatin1(t));
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(m::pendientes(), 0);
    // The first two messages are the questions for the bank and the branch, so the complaint about
    // "x" is the third, at index 2.
    EXPECT_TRUE(m::registro().size() > 2 && m::registro()[2].texto == QStringLiteral(u"Introduzca solo valores numéricos."));
    EXPECT_EQ(m::ultima().texto, QStringLiteral(u"La generación del fichero fue completada correctamente."));
    const QStringList l = registros(ruta(QStringLiteral("CSB19_80")), 162);
    // Two headers, two debits and two totals. Each receipt is 16638.6 pesetas, 100.00 euros, so
    // the totals hold 20000 cents.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2].left(4), QStringLiteral("5680"));
    EXPECT_EQ(pos(l[1], 69, 88), QStringLiteral("21000418450200051332"));
    EXPECT_EQ(pos(l[2], 89, 98), QStringLiteral("0000010000"));   // pesetas converted to euro cents
    EXPECT_EQ(pos(l[4], 89, 98), QStringLiteral("0000020000"));
    // The account typed is the company's from now on, as the remittance window shows it.
    const QString acreedor = seccion_acreedor();
    EXPECT_EQ(settings::read(acreedor, QStringLiteral("CuentaRemesaRecibos")), QStringLiteral("0200051332"));
    EXPECT_EQ(settings::read(acreedor, QStringLiteral("EntidadRemesaRecibos")), QStringLiteral("2100"));

    // An existing file is replaced only when the user says so; the account is not asked again.
    m::limpia();
    // A single answer is queued: the four parts were kept by the first run, and the question about
    // the existing file is the one left.
    m::responde(servicios::No);
    inserta(QStringLiteral("Recibos de Clientes"), {{"Numero Recibo", 3}, {"Cliente", 25}, {"Estado", "Pendiente"}});
    w->bdCampo[2]->setText(QStringLiteral("3"));
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral("Ya existe el fichero")));
    // The range now reaches receipt 3, but after the No the file still has the six records of the
    // first run.
    EXPECT_EQ(registros(ruta(QStringLiteral("CSB19_80")), 162).size(), 6);

    // A folder that does not exist is said before the run: no account asked, nothing written.
    m::limpia();
    w->bdCampo[5]->setText(carpeta.filePath(QStringLiteral("no/existe")));
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("La carpeta ") + carpeta.filePath(QStringLiteral("no/existe")) +
                                     QStringLiteral(" no existe."));

    // A file that cannot be written (a folder stands in its place) is reported, never as done.
    m::limpia();
    // The folder that takes the file's name has another folder inside, so it is not empty and
    // cannot simply give way to a file of that name.
    ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("ocupada/CSB19_80/dentro")));
    m::responde(servicios::Si);   // replace what stands there
    w->bdCampo[5]->setText(carpeta.filePath(QStringLiteral("ocupada")));
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    // The whole record is searched, not the last message alone, because a wrong announcement of
    // success could come before the error.
    for (const auto &c : m::registro())
        EXPECT_NE(c.texto, QStringLiteral(u"La generación del fichero fue completada correctamente."));
    EXPECT_TRUE(m::ultima().texto.contains(QStringLiteral("CSB19_80"))) << m::ultima().texto.toStdString();

    // Another window of the same company asks nothing and writes the account kept.
    m::limpia();
    // The earlier file is removed first; otherwise the run would ask whether to replace it, and
    // this part expects no question.
    QFile::remove(ruta(QStringLiteral("CSB19_80")));
    QPointer<informes::frmEtiquetas> otra = new informes::frmEtiquetas;
    otra->setAttribute(Qt::WA_DeleteOnClose);
    otra->tabla = QStringLiteral("Recibos de Clientes");
    otra->show();
    QTest::qWait(20);
    otra->bdCampo[1]->setText(QStringLiteral("1"));
    otra->bdCampo[2]->setText(QStringLiteral("2"));
    otra->bdCampo[5]->setText(carpeta.path());
    QTest::mouseClick(otra->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(m::ultima().texto, QStringLiteral(u"La generación del fichero fue completada correctamente."));
    // The questions for the account's parts begin with "Introduzca", so none of the messages may
    // start that way.
    for (const auto &c : m::registro())
        EXPECT_FALSE(c.texto.startsWith(QStringLiteral("Introduzca"))) << c.texto.toStdString();
    EXPECT_EQ(pos(registros(ruta(QStringLiteral("CSB19_80")), 162)[1], 69, 88), QStringLiteral("21000418450200051332"));
    if (otra)
        otra->close();

    // A company without a whole account is asked, the parts it has proposed; an empty answer ends
    // the run without a file.
    settings::write(acreedor, QStringLiteral("CuentaRemesaRecibos"), QString());
    m::limpia();
    m::responde_texto(QString());
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    // One missing part makes the whole account be asked again from its first part. The stored
    // bank, 2100, is offered as the default, and the empty answer stops the run after that single
    // message.
    EXPECT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().defecto, QStringLiteral("2100"));
    if (w)
        w->close();
    m::limpia();
}

// The labels window writes each receipt of Norma 19 to the cent at any size its ten digits hold,
// the totals with them; a receipt or a sum that its record cannot hold is refused in words, no file
// is written and the run is not said to be complete.
TEST_F(Remesas, NormaDiecinueveWritesLargeReceiptsToTheCentAndRefusesWhatDoesNotFit)
{
    namespace m = servicios::mensajes_prueba;
    prepara_norma19();
    cliente(25, QStringLiteral("Cliente Veinticinco"));
    // The old receipt is deleted before the new one is inserted, because the test gives the same
    // numbers new amounts several times. Deleting a number that is not there does nothing.
    const auto recibo = [&](qint32 n, double importe) {
        bd->execute(QStringLiteral("DELETE FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = ?"), {n});
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Cliente", 25}, {"Factura", 40 + n}, {"Importe", importe}, {"Moneda", 2},
                 {"Estado", "Pendiente"}, {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"}});
    };
    struct Caso {
        double importe;
        const char *cargo;
    };
    // From 131072, which is 2 to the 17th, neighbouring floats lie 1/64 apart, more than a cent.
    // As a float 131072.01 would be 131072.015625 and round to 13107202 cents, so these amounts
    // fail if any step goes through a float.
    const Caso casos[] = {{131072.01, "0013107201"}, {150000.01, "0015000001"}, {573478.18, "0057347818"},
                          {1234567.89, "0123456789"}, {123456.78, "0012345678"}, {99999999.99, "9999999999"}};
    for (size_t i = 0; i < std::size(casos); ++i)
        recibo(qint32(i + 1), casos[i].importe);
    QPointer<informes::frmEtiquetas> w = new informes::frmEtiquetas;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->tabla = QStringLiteral("Recibos de Clientes");
    w->show();
    QTest::qWait(20);
    w->bdCampo[5]->setText(carpeta.path());
    // The messages and the earlier file are cleared on each run, so there is no question about
    // replacing it and a file found afterwards comes from this run.
    const auto procesa = [&](int hasta) {
        m::limpia();
        QFile::remove(ruta(QStringLiteral("CSB19_80")));
        w->bdCampo[1]->setText(QStringLiteral("1"));
        w->bdCampo[2]->setText(QString::number(hasta));
        QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
        EXPECT_EQ(m::pendientes(), 0);
    };

    // 99.999.999,99 is the most that ten digits hold: the sum of these does not fit, so the last
    // is left for a file of its own.
    procesa(int(std::size(casos)) - 1);
    EXPECT_EQ(m::ultima().texto.toStdString(), "La generación del fichero fue completada correctamente.");
    const QStringList l = registros(ruta(QStringLiteral("CSB19_80")), 162);
    // Five debits and four other records; the two headers come first, so debit i is at index i +
    // 2.
    ASSERT_EQ(l.size(), int(std::size(casos)) - 1 + 4);
    qint64 suma = 0;
    for (size_t i = 0; i + 1 < std::size(casos); ++i) {
        EXPECT_EQ(pos(l[int(i) + 2], 89, 98), QString::fromLatin1(casos[i].cargo)) << casos[i].importe;
        // The expected total is added from the texts of the debits in whole cents, without
        // floating point: 221257487 for the five, written as 0221257487 in both totals.
        suma += QByteArray(casos[i].cargo).toLongLong();
    }
    EXPECT_EQ(pos(l[l.size() - 2], 89, 98), QString::number(suma).rightJustified(10, u'0'));
    EXPECT_EQ(pos(l.last(), 89, 98), QString::number(suma).rightJustified(10, u'0'));
    // The others at nothing: left out (a debit is never zero), the largest alone in its file.
    for (qint32 n = 1; n < qint32(std::size(casos)); ++n)
        recibo(n, 0);
    // The range takes in the six receipts again, but the five at zero are left out and the file
    // keeps a single debit.
    procesa(int(std::size(casos)));
    EXPECT_EQ(m::ultima().texto.toStdString(), "La generación del fichero fue completada correctamente.");
    const QStringList maximo = registros(ruta(QStringLiteral("CSB19_80")), 162);
    ASSERT_EQ(maximo.size(), 1 + 4);
    // Third from the end is the debit itself, followed by the two totals. With a single receipt
    // the totals are also 9999999999, ten digits full.
    EXPECT_EQ(pos(maximo[maximo.size() - 3], 89, 98), QStringLiteral("9999999999"));
    EXPECT_EQ(pos(maximo.last(), 89, 98), QStringLiteral("9999999999"));

    // A receipt of 9.999.999.999,99, or a sum past the totals' ten digits: said, and no file.
    struct Rechazo {
        double uno, dos;
        const char *dicho;
    };
    // The two rows overflow in different places. 9999999999.99 euros are twelve digits of cents,
    // too many for the debit. Each 60000000 fits, with 6000000000 cents, but their sum of
    // 12000000000 has eleven digits.
    const Rechazo rechazos[] = {{9999999999.99, 1, "Recibo 1: 9.999.999.999,99 euros."},
                                {60000000, 60000000, "la suma de los recibos, 120.000.000,00 euros, pasa de 99.999.999,99 euros"}};
    for (const Rechazo &r : rechazos) {
        recibo(1, r.uno);
        recibo(2, r.dos);
        procesa(2);
        EXPECT_EQ(m::ultima().icono, servicios::Icono::Critico) << r.dicho;
        EXPECT_TRUE(m::ultima().texto.contains(QString::fromUtf8(r.dicho))) << m::ultima().texto.toStdString();
        for (const auto &c : m::registro())
            EXPECT_FALSE(c.texto.contains(QStringLiteral("completada correctamente"))) << r.dicho;
        EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("CSB19_80")))) << r.dicho;
        // Hidden files are listed too, so a temporary left under a hidden name would be found as
        // well.
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("CSB19")), QStringList())
            << r.dicho;
    }
    if (w)
        w->close();
    m::limpia();
}

// The debits of a SEPA remittance read from the receipts and their customers.
TEST_F(Remesas, SepaReceiptsReadWithTheirCustomers)
{
    cliente(5, QStringLiteral("Cliente Cinco"),
            {{"Domicilio", "Via 2"}, {"Codigo Postal", 8001}, {"Poblacion", "BARCELONA"}, {"Provincia", "BARCELONA"},
             {"BIC", "CAIXESBBXXX"}, {"FechaFirma", QDate(2020, 5, 4)}});
    // Customer 6 has a name and nothing else, to show how missing fields are read: an invalid
    // signature date and an empty BIC.
    cliente(6, QStringLiteral("Cliente Seis"));
    const auto recibo = [&](qint32 n, qint32 cliente, int moneda) {
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Cliente", cliente}, {"Factura", 80 + n}, {"Importe", 12.5}, {"Moneda", moneda},
                 {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"}, {"IBAN", "ES91"}});
    };
    recibo(1, 5, 2);
    recibo(2, 6, 1);
    recibo(3, 99, 2);
    // The numbers are given backwards on purpose: the result follows the order asked for, not the
    // order of the table.
    const std::vector<Recibo> v = recibos_sepa(*bd, {2, 1});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].numero, 2);
    EXPECT_EQ(v[0].moneda, 1);
    EXPECT_FALSE(v[0].fecha_firma.isValid());
    EXPECT_TRUE(v[0].bic.isEmpty());
    EXPECT_EQ(v[1].nombre, QStringLiteral("Cliente Cinco"));
    EXPECT_EQ(v[1].codigo_postal, 8001);
    EXPECT_EQ(v[1].bic, QStringLiteral("CAIXESBBXXX"));
    EXPECT_EQ(v[1].fecha_firma, QDate(2020, 5, 4));
    EXPECT_EQ(v[1].iban + v[1].entidad + v[1].sucursal + v[1].dc + v[1].cuenta, QStringLiteral("ES9121000418450200051332"));
    EXPECT_EQ(v[1].factura, 81);
    // One receipt without its customer refuses the whole reading, including receipt 1, which is
    // good. A number that does not exist, such as 4, is refused in the same way.
    EXPECT_THROW(recibos_sepa(*bd, {1, 3}), std::runtime_error);   // customer 99 is not on file
    EXPECT_THROW(recibos_sepa(*bd, {4}), std::runtime_error);
}

namespace {

// A remittance of the company's receipts, as the window fills it; the creditor's account is good.
class RemesaEnBase : public Remesas {
protected:
    void SetUp() override
    {
        // The base opens the company; the customer and the receipts below need it open.
        Remesas::SetUp();
        G.MonedaPrincipal = 2;
        cliente(25, QStringLiteral("Cliente Veinticinco"), {{"Entidad", "2100"}, {"BIC", "CAIXESBBXXX"}});
        // Five receipts of 101 to 105 euros, 515.00 together. The different amounts let a mix-up
        // between receipts show in the file.
        for (qint32 n = 1; n <= 5; ++n)
            recibo(n, 100 + n);
    }
    // The defaults give a pending receipt with a valid IBAN. The bank and the IBAN's prefix can be
    // changed to spoil the account; the other parts stay fixed.
    void recibo(qint32 n, double importe, const char *estado = "Pendiente", const char *entidad = "2100",
                const char *iban = "ES91")
    {
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Cliente", 25}, {"Factura", 40 + n}, {"Importe", importe}, {"Moneda", 2},
                 {"Vencimiento", QDate(2026, 3, 10)}, {"Estado", estado}, {"Entidad", entidad}, {"Sucursal", "0418"},
                 {"DC", "45"}, {"Cuenta", "0200051332"}, {"IBAN", iban}});
    }
    RemesaSepa remesa() const { return remesa_de_prueba(); }
    std::vector<Recibo> lista(const QString &estado = QStringLiteral("Pendiente"))
    {
        // The receipts are due on 10 March, inside this range, so the state alone decides what is
        // listed.
        return recibos_remesa(*bd, QDate(2026, 3, 1), QDate(2026, 3, 31), estado);
    }
    QString estado(qint32 n) const
    {
        return bd->scalar(QStringLiteral("SELECT \"Estado\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = ?"), {n}).toString();
    }
    // The leading :: calls the helper of the same name outside the class; without it the name
    // would find this member.
    void en_otro_puesto(const std::function<void(db::Database &)> &trabajo) { ::en_otro_puesto(bd, trabajo); }
    // The receipt numbers of a file's debits (from their concept).
    QList<int> facturas(const QString &ruta)
    {
        QList<int> v;
        // The concept reads "FACTURA N. 41": the number starts after eleven characters, and as
        // invoices are numbered 40 above their receipts, 41 - 40 gives receipt 1.
        for (const QString &l : registros(ruta, 600))
            if (l.startsWith(QLatin1String("03")))
                v << pos(l, 442, 581).trimmed().mid(11).toInt() - 40;
        return v;
    }
};

} // namespace

// A receipt of nothing or less handed to the run is left out and named, the others charged and
// remitted, and it is left as it was.
TEST_F(RemesaEnBase, AReceiptOfNothingOrLessIsLeftOutAndNamed)
{
    recibo(6, -148.93);
    // 0.004 euros are 0.4 cents and round to 0, so the amount is judged in the cents that the bank
    // would be asked for, not by its sign.
    recibo(7, 0.004);   // nothing, in cents
    const std::vector<Recibo> listados = lista();
    ASSERT_EQ(listados.size(), 7u);
    const QString f = ruta(QStringLiteral("R0"));
    const ResultadoRemesa res = genera_remesa_sepa(*bd, remesa(), listados, QStringLiteral("Pendiente"), f,
                                                   nota_remesa(QDate(2026, 4, 5), QStringLiteral("R0")), false, false);
    EXPECT_TRUE(res.rechazo.isEmpty());
    EXPECT_EQ(facturas(f), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(res.fuera,
              (QStringList{QStringLiteral("Recibo 6: su importe es -148,93 euros, y un adeudo no puede ser negativo ni cero."),
                           QStringLiteral("Recibo 7: su importe es 0,00 euros, y un adeudo no puede ser negativo ni cero.")}));
    EXPECT_EQ(estado(6), QStringLiteral("Pendiente"));
    EXPECT_EQ(estado(7), QStringLiteral("Pendiente"));
    // Receipt 5 is marked in the same run, so leaving out 6 and 7 does not hold back the others.
    EXPECT_EQ(estado(5), QStringLiteral("Remesa"));
    // Handed alone, nothing is written.
    std::vector<Recibo> solos = listados;
    std::erase_if(solos, [](const Recibo &e) { return e.numero < 6; });
    const ResultadoRemesa nada = genera_remesa_sepa(*bd, remesa(), solos, QStringLiteral("Pendiente"), ruta(QStringLiteral("R00")),
                                                    QString(), false, false);
    // With no debit left the run is refused as a whole, and it still names the two receipts that
    // it left out.
    EXPECT_FALSE(nada.rechazo.isEmpty());
    EXPECT_EQ(nada.fuera.size(), 2);
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("R00"))));
}

// Another workstation collects receipt 1 and raises receipt 2 after the list: the file holds neither,
// both are named, and neither is marked; the others are remitted with the file.
TEST_F(RemesaEnBase, AReceiptChangedElsewhereAfterTheListIsLeftOutAndNamed)
{
    // The list is taken before the other workstation writes, so it holds the old state and amount.
    // The run has to compare it with the database as it is now, not rely on what was listed.
    const std::vector<Recibo> listados = lista();
    ASSERT_EQ(listados.size(), 5u);
    en_otro_puesto([](db::Database &d) {
        d.execute(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE \"Numero Recibo\" = 1"));
        d.execute(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Importe\" = 999 WHERE \"Numero Recibo\" = 2"));
    });
    const QString f = ruta(QStringLiteral("R1"));
    const QString nota = nota_remesa(QDate(2026, 4, 5), QStringLiteral("R1"));
    const ResultadoRemesa res = genera_remesa_sepa(*bd, remesa(), listados, QStringLiteral("Pendiente"), f, nota, false, false);
    EXPECT_TRUE(res.rechazo.isEmpty());
    // The two changes are told apart: receipt 1 is named for its state, receipt 2 for its amount
    // although it is still pending.
    EXPECT_EQ(facturas(f), (QList<int>{3, 4, 5}));
    EXPECT_EQ(res.fuera, (QStringList{QStringLiteral("Recibo 1: está ahora en estado «Pagado» desde que se listó."),
                                      QStringLiteral("Recibo 2: su importe ha cambiado desde que se listó.")}));
    EXPECT_EQ(estado(1), QStringLiteral("Pagado"));
    EXPECT_EQ(estado(2), QStringLiteral("Pendiente"));
    for (const qint32 n : {3, 4, 5})
        EXPECT_EQ(estado(n), QStringLiteral("Remesa")) << n;
    // The note is in the three remitted receipts and not in the two left out.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT count(*) FROM \"Recibos de Clientes\" WHERE \"Observaciones\" = ?"), {nota}).toInt(), 3);

    // While the question stands another workstation collects receipt 3: answering Yes marks the others.
    en_otro_puesto([](db::Database &d) {
        d.execute(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado', \"Importe\" = 50 "
                                 "WHERE \"Numero Recibo\" = 3"));
    });
    // The marking is given the receipts as they were written, so it can see that 3 has changed
    // since. It names that one and goes on with 4 and 5, while a missing number makes
    // marca_recibos_remesa undo everything.
    EXPECT_EQ(marca_pagados_remesa(*bd, res.escritos),
              QStringList{QStringLiteral("Recibo 3: está ahora en estado «Pagado» desde que se escribió el fichero.")});
    EXPECT_EQ(estado(4), QStringLiteral("Pagado"));
    EXPECT_EQ(estado(5), QStringLiteral("Pagado"));
    // The amount set by the other workstation is still there: the marking did not write the older
    // receipt back over it.
    EXPECT_FLOAT_EQ(bd->scalar(QStringLiteral("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 3")).toDouble(), 50);
}

// Two workstations remit the same listed receipts: the second finds them remitted and writes nothing;
// a receipt listed as remitted goes into another file only when asked for again.
TEST_F(RemesaEnBase, TwoWorkstationsNeverPutAReceiptInTwoFiles)
{
    // Both runs start from this one list, taken while the five receipts were pending, as when two
    // windows are open at once.
    const std::vector<Recibo> listados = lista();
    en_otro_puesto([&](db::Database &d) {
        const ResultadoRemesa r = genera_remesa_sepa(d, remesa(), listados, QStringLiteral("Pendiente"),
                                                     ruta(QStringLiteral("OTRO")), QStringLiteral("x"), false, false);
        // The rest has no meaning unless the first run took the five receipts, so it stops hard
        // here.
        if (r.escritos.size() != 5)
            std::abort();
    });
    EXPECT_EQ(facturas(ruta(QStringLiteral("OTRO"))), (QList<int>{1, 2, 3, 4, 5}));
    // The list still says pending, but the database says remitted, so all five are left out and
    // the run is refused before it writes a file.
    const ResultadoRemesa res = genera_remesa_sepa(*bd, remesa(), listados, QStringLiteral("Pendiente"),
                                                   ruta(QStringLiteral("ESTE")), QStringLiteral("y"), false, false);
    EXPECT_FALSE(res.rechazo.isEmpty());
    EXPECT_EQ(res.fuera.size(), 5);
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("ESTE"))));

    // Listed as remitted: asked first, written only when asked for again.
    const std::vector<Recibo> remesados = lista(QStringLiteral("Remesa"));
    ASSERT_EQ(remesados.size(), 5u);
    // Here the state listed and the state stored agree, so the receipts are not left out; the last
    // argument, false, makes the run return their numbers in ya_remesados and write nothing.
    const ResultadoRemesa pregunta = genera_remesa_sepa(*bd, remesa(), remesados, QStringLiteral("Remesa"),
                                                        ruta(QStringLiteral("ESTE")), QStringLiteral("y"), false, false);
    EXPECT_EQ(pregunta.ya_remesados, (std::vector<qint32>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("ESTE"))));
    // The same call with true as its last argument is the user's consent, and the five go into a
    // second file.
    const ResultadoRemesa otra = genera_remesa_sepa(*bd, remesa(), remesados, QStringLiteral("Remesa"),
                                                    ruta(QStringLiteral("ESTE")), QStringLiteral("y"), false, true);
    EXPECT_EQ(otra.escritos.size(), 5u);
    EXPECT_EQ(facturas(ruta(QStringLiteral("ESTE"))), (QList<int>{1, 2, 3, 4, 5}));
}

// Without the creditor's identifier or account no file is written; a debtor without a valid IBAN is
// left out and named; every identifier, IBAN and BIC of the file passes the outside reader.
TEST_F(RemesaEnBase, NoFileWithoutWhatTheBankNeeds)
{
    recibo(6, 60, "Pendiente", "", "");         // no account
    recibo(7, 70, "Pendiente", "2100", "ES00");  // wrong check digits
    recibo(8, 80, "Pendiente", "0049", "ES45");  // corrected to another bank: its BIC from the directory
    // The receipt now names bank 0049 while its customer is still filed under 2100 with that
    // bank's BIC. Using the customer's BIC would send the debit to the wrong bank, so it has to
    // come from the directory.
    bd->execute(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Entidad\" = '0049', \"Sucursal\" = '1500', \"DC\" = '09', "
                               "\"Cuenta\" = '0500012345', \"IBAN\" = 'ES20' WHERE \"Numero Recibo\" = 8"));
    const std::vector<Recibo> listados = lista();
    struct Caso {
        const char *que;
        std::function<void(RemesaSepa &)> cambia;
    };
    const Caso casos[] = {
        {"cuenta vacía", [](RemesaSepa &r) { r.iban.clear(), r.entidad.clear(), r.sucursal.clear(), r.dc.clear(), r.cuenta.clear(); }},
        {"sin país", [](RemesaSepa &r) { r.identificador = QStringLiteral("35000B12345678"); }},
        {"IBAN mal", [](RemesaSepa &r) { r.iban = QStringLiteral("ES92"); }},
    };
    // Each case spoils one thing in an otherwise good remittance. The three share a file name,
    // which works because none of them may write it, and receipt 1 must still be pending after
    // each refusal.
    for (const Caso &c : casos) {
        RemesaSepa r = remesa();
        c.cambia(r);
        const ResultadoRemesa res = genera_remesa_sepa(*bd, r, listados, QStringLiteral("Pendiente"), ruta(QStringLiteral("MAL")),
                                                       QStringLiteral("n"), false, false);
        EXPECT_FALSE(res.rechazo.isEmpty()) << c.que;
        EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("MAL")))) << c.que;
        EXPECT_EQ(estado(1), QStringLiteral("Pendiente")) << c.que;
    }
    const ResultadoRemesa res = genera_remesa_sepa(*bd, remesa(), listados, QStringLiteral("Pendiente"), ruta(QStringLiteral("BIEN")),
                                                   QStringLiteral("n"), false, false);
    // The message shows the IBAN as it was put together: receipt 6 has neither prefix nor bank, so
    // just the branch, check digits and account are seen.
    EXPECT_EQ(res.fuera, (QStringList{QStringLiteral("Recibo 6: sin cuenta bancaria válida (IBAN «0418450200051332»)."),
                                      QStringLiteral("Recibo 7: sin cuenta bancaria válida (IBAN «ES0021000418450200051332»).")}));
    EXPECT_EQ(estado(6), QStringLiteral("Pendiente"));
    const QStringList l = registros(ruta(QStringLiteral("BIEN")), 600);
    // Five records around six debits: receipts 1 to 5 and the corrected 8.
    ASSERT_EQ(l.size(), 5 + 6);
    // The header and the creditor carry the identifier at 11 to 45, the two totals at 3 to 37. The
    // last record, index 10, has none.
    for (const int i : {0, 1, 8, 9})
        EXPECT_TRUE(valido_fuera(QStringLiteral("eu.at_02"), pos(l[i], i < 2 ? 11 : 3, i < 2 ? 45 : 37).trimmed())) << i;
    EXPECT_TRUE(valido_fuera(QStringLiteral("iban"), pos(l[1], 266, 299).trimmed()));
    for (int i = 2; i < 8; ++i) {
        EXPECT_TRUE(valido_fuera(QStringLiteral("iban"), pos(l[i], 404, 437).trimmed())) << i;
        EXPECT_TRUE(valido_fuera(QStringLiteral("bic"), pos(l[i], 108, 118))) << i;
    }
    // Index 7 is the sixth debit, receipt 8, and index 6 is receipt 5, whose BIC is the customer's
    // own.
    EXPECT_EQ(pos(l[7], 108, 118), QStringLiteral("BSCHESMMXXX"));
    EXPECT_EQ(pos(l[6], 108, 118), QStringLiteral("CAIXESBBXXX"));
}

// The bank is asked for the receipt's amount in cents, whatever decimals the company shows; from
// the limit on to the cent, converted or not.
TEST(ImporteBanco, CentsOfTheReceiptsAmount)
{
    // Showing no decimals must not round the cents that the bank is asked for.
    G.DecimalesEuros = 0;
    struct Caso {
        double importe;
        int moneda, moneda_fichero;
        qint64 esperado;
    };
    // The result is in cents for a euro file and in whole pesetas for a peseta one. 1001 pesetas
    // divided by 166.386 are 6.016 euros, so 602; 1000000.01 euros times 166.386 are 166386001.66,
    // so 166386002. Amounts already in the file's currency are not converted, and a negative one
    // keeps its sign.
    const Caso casos[] = {
        {3120.70f, 2, 2, 312070}, {1.005f, 2, 2, 101},  {123.45f, 2, 2, 12345},
        {1001, 1, 2, 602},        {16638.6f, 1, 2, 10000}, {2.5f, 2, 1, 416}, {1234, 1, 1, 1234},
        {131072.01, 2, 2, 13107201},         {150000.01, 2, 2, 15000001},   {573478.18, 2, 2, 57347818},
        {1234567.89, 2, 2, 123456789},       {-1234567.89, 2, 2, -123456789}, {9999999999.99, 2, 2, 999999999999},
        {166386000, 1, 2, 100000000},        {1000000.01, 2, 1, 166386002}, {200001, 1, 1, 200001},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(importe_banco(c.importe, c.moneda, c.moneda_fichero), c.esperado) << c.importe;
    // The setting is global, so it is put back for the tests that run after this one.
    G.DecimalesEuros = 2;
}

// The records are never built from an amount they cannot hold: 999.999.999,99 is a SEPA debit's
// most, and more than a Norma 19 debit holds.
TEST(ImporteBanco, NoRecordIsCut)
{
    std::vector<Recibo> v(1);
    v[0].numero = 7;
    v[0].moneda = 2;
    // In cents this is 999999999999, twelve digits, one more than a SEPA debit has and two more
    // than a Norma 19 one.
    v[0].importe = 9999999999.99;
    RemesaSepa s;
    EXPECT_THROW(lineas_sepa(s, v), std::runtime_error);
    EXPECT_THROW(lineas_norma19(RemesaNorma19{}, v), std::runtime_error);
    EXPECT_TRUE(importes_fuera_sepa(v, 2).contains(QStringLiteral("Recibo 7: 9.999.999.999,99 euros.")));
    v[0].importe = 999999999.99;
    // An empty text means that every amount fits, so a caller can use the result itself as the
    // message.
    EXPECT_EQ(importes_fuera_sepa(v, 2), QString());
    // 99999999999 fills the eleven positions 89 to 99. The same receipt is still refused below,
    // because Norma 19 has ten.
    EXPECT_EQ(lineas_sepa(s, v)[2].mid(88, 11), QStringLiteral("99999999999"));
    EXPECT_THROW(lineas_norma19(RemesaNorma19{}, v), std::runtime_error);
}

// Every record is its length in bytes whatever the names hold; the texts go through the bank's set.
TEST_F(Remesas, RecordsAreWholeWhateverTheCharacters)
{
    // The name mixes what could upset a fixed length: a null character, emojis that take two
    // UTF-16 units, a letter outside Windows-1252 and the euro sign. The eighty emojis at the end
    // run past the width of the fields.
    const QString raro = QStringLiteral(u"José\u0000Muñoz 😀 Őrs € ") + QStringLiteral(u"😀").repeated(80);
    RemesaSepa r;
    r.ahora = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
    r.cargo = QDate(2026, 3, 5);
    r.nombre = raro;
    r.domicilio = raro;
    std::vector<Recibo> recibos(1);
    recibos[0].nombre = raro;
    recibos[0].poblacion = raro;
    escribe_fichero_banco(ruta(QStringLiteral("S")), lineas_sepa(r, recibos), false);
    const QStringList l = registros(ruta(QStringLiteral("S")), 600);
    // With one debit the file has six records; registros has already checked that each is 600
    // bytes long.
    ASSERT_EQ(l.size(), 6);
    // Read back one byte a character: "€" is Windows-1252's 0x80.
    EXPECT_EQ(pos(l[2], 119, 140), QString::fromLatin1("JOS\xC9 MUNOZ ? ORS \x80 ???"));
    // This field of the creditor keeps its small letters and its ñ, while the debtor's name goes
    // to capitals and N. In both the null becomes a blank, an emoji one "?" and Ő a plain O.
    EXPECT_EQ(pos(l[1], 124, 141), QString::fromLatin1("Jos\xE9 Mu\xF1oz ? Ors \x80"));
    // The file's bytes are Windows-1252.
    QFile f(ruta(QStringLiteral("S")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are searched because É as the single byte C9 and € as 80 show the encoding; in
    // UTF-8 they would take two and three.
    EXPECT_TRUE(f.readAll().contains("JOS\xC9 MUNOZ ? ORS \x80"));

    RemesaNorma19 n{true, QStringLiteral("B12345678"), raro, QDate(2026, 3, 1), "2100", "0418", "45", "0200051332"};
    std::vector<Recibo> v(1);
    v[0].nombre = raro;
    escribe_fichero_banco(ruta(QStringLiteral("N")), lineas_norma19(n, v), false);
    EXPECT_EQ(registros(ruta(QStringLiteral("N")), 162).size(), 5);
}

// The mandate references of a file of more than 999 debits are all different and 35 characters long.
TEST_F(Remesas, MandateReferencesAreUniqueInAFile)
{
    RemesaSepa r;
    r.ahora = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 1));
    // 999 is the last number that three digits can count, and 1200 lies past it.
    for (const int cuantos : {999, 1200}) {
        const QStringList l = lineas_sepa(r, std::vector<Recibo>(size_t(cuantos)));
        // A set keeps equal references once, so its size falls below the number of debits if any
        // two coincide.
        QSet<QString> vistos;
        for (const QString &linea : l)
            if (linea.startsWith(QLatin1String("03"))) {
                EXPECT_EQ(pos(linea, 46, 80).trimmed().size(), 35);
                vistos.insert(pos(linea, 46, 80));
            }
        EXPECT_EQ(vistos.size(), cuantos);
        // The second of the clock makes the two forms different: up to 999 debits the digits are
        // 100001 and 001, and beyond that the seconds give way to a longer count, 100000001. At
        // 10:00:00 both would read the same.
        EXPECT_EQ(pos(l[2], 46, 80), cuantos < 1000 ? QStringLiteral("Referencia Mandato20260301100001001")
                                                    : QStringLiteral("Referencia Mandato20260301100000001"));
    }
}

// The Norma 19 state filter takes the state exactly as written; a receipt without a valid account
// is left out and named.
TEST_F(Remesas, NormaDiecinueveStateIsExactAndAccountsChecked)
{
    const auto recibo = [&](qint32 n, const char *estado, const char *entidad) {
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", n}, {"Importe", 10.0}, {"Estado", estado}, {"Entidad", entidad}, {"Sucursal", "0418"},
                 {"DC", "45"}, {"Cuenta", "0200051332"}});
    };
    recibo(1, "Pendiente", "2100");
    recibo(2, "pendiente", "2100");
    recibo(3, "PENDIENTE", "2100");
    recibo(4, "Pendiente", "");
    recibo(5, "Pagado", "9999");
    QStringList fuera;
    // Receipts 2 and 3 are spelled differently, so they are not of this state and are not named
    // either. Receipt 4 is of the state but has no bank, so it is named.
    const auto v = recibos_norma19(*bd, 1, 5, QStringLiteral("Pendiente"), &fuera);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].numero, 1);
    EXPECT_EQ(fuera, QStringList{QStringLiteral("Recibo 4: sin cuenta bancaria válida.")});
    // The names are cleared so that the next check sees those of the second call alone.
    fuera.clear();
    EXPECT_EQ(recibos_norma19(*bd, 1, 5, QStringLiteral("Todos"), &fuera).size(), 3u);
    EXPECT_EQ(fuera, (QStringList{QStringLiteral("Recibo 4: sin cuenta bancaria válida."),
                                  QStringLiteral("Recibo 5: sin cuenta bancaria válida.")}));
}

// A file goes only into the folder chosen, under a plain name; what cannot be is said in Spanish.
TEST_F(Remesas, TheFileGoesOnlyWhereTheUserChose)
{
    // A real folder with the name of a remittance is needed for the case where the chosen name is
    // already taken by a folder.
    QDir(carpeta.path()).mkdir(QStringLiteral("Carpeta"));
    struct Caso {
        QString carpeta, nombre, mensaje;
    };
    const QString c = carpeta.path();
    const QString nombre_invalido = QStringLiteral("El nombre de la remesa «%1» no es un nombre de fichero válido.");
    const QString separador = QStringLiteral("El nombre de la remesa no puede llevar «/», «\\» ni caracteres de control: "
                                             "el fichero se escribe en la carpeta elegida.");
    // An empty expected message means that the destination is accepted, as for the last row, whose
    // name has a space and a dot. The others cover a path inside the name, a control character,
    // the two dot names, a missing folder, a folder in the file's place and a folder without write
    // access.
    const Caso casos[] = {
        {c, QStringLiteral("../fuera_de_carpeta"), separador},
        {c, QStringLiteral("a\\b"), separador},
        {c, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), separador},
        {c, QStringLiteral("."), nombre_invalido.arg(QStringLiteral("."))},
        {c, QStringLiteral(".."), nombre_invalido.arg(QStringLiteral(".."))},
        {c + QStringLiteral("/falta"), QStringLiteral("R"), QStringLiteral("No existe la carpeta %1/falta.").arg(c)},
        {c, QStringLiteral("Carpeta"), QStringLiteral("%1/Carpeta es una carpeta: elija otro nombre para la remesa.").arg(c)},
        {QStringLiteral("/proc"), QStringLiteral("R"), QStringLiteral("No se puede escribir en la carpeta /proc.")},
        {c, QStringLiteral("Remesa marzo.txt"), QString()},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(comprueba_destino_banco(k.carpeta, k.nombre), k.mensaje) << k.nombre.toStdString();
}

// A remittance killed at each of its steps leaves its file and its marks, or neither, or a record
// that the next remittance of the workstation finishes; no temporary stays after it.
TEST_F(RemesaEnBase, AKillAtAnyStepLeavesTheFileAndItsMarksOrNeitherOrWhatTheNextRunFinishes)
{
    // The three flags are what must be found after the kill: the receipts marked, the file under
    // its final name, and a record of a pending file. The commit is the dividing line: before it
    // none is true, after it the marks and the record both are.
    struct Caso { const char *paso; bool marcados, fichero, pendiente; };
    const Caso casos[] = {
        {"marcas", false, false, false},      // marks set, not committed
        {"escrito", false, false, false},     // the temporary whole, not committed
        {"confirmado", true, false, true},    // committed with its record, not renamed
        {"renombrado", true, true, true},     // renamed, its record not dropped
    };
    const QString k = ruta(QStringLiteral("K"));
    const QString pendientes = QStringLiteral("SELECT count(*) FROM \"Ficheros Banco Pendientes\"");
    const auto remesados = [this] {
        return bd->scalar(QStringLiteral("SELECT count(*) FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Remesa'")).toInt();
    };
    const auto temporales = [this] { return QDir(carpeta.path()).entryList({QStringLiteral("*.tmp*")}, QDir::Files); };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paso);
        // Each round starts from pending receipts and without the files of the round before.
        bd->execute(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pendiente', \"Observaciones\" = ''"));
        QFile::remove(k);
        QFile::remove(ruta(QStringLiteral("L")));
        const std::vector<Recibo> listados = lista();
        ASSERT_EQ(listados.size(), 5u);
        // The path is kept before the connection is given up, because the other process opens the
        // database by it.
        const QString fichero = bd->path();
        bd.reset();
        db::closeShared();
        {
            OtroProceso otro([&](const std::function<void(const QByteArray &)> &) {
                // This sets the step at which the process is killed, so it has to come before the
                // remittance starts.
                para_remesa_en(c.paso);
                auto d = db::Database::open(fichero);
                genera_remesa_sepa(*d, remesa(), listados, QStringLiteral("Pendiente"), k, QStringLiteral("K"), false, false);
                return 0;
            });
            // A run that ended by itself would give its return value, 0; -1 shows that it was
            // killed at the step.
            EXPECT_EQ(otro.espera(), -1);
        }
        db::setSharedFile(fichero);
        bd = db::shared();
        EXPECT_EQ(remesados(), c.marcados ? 5 : 0);
        EXPECT_EQ(QFile::exists(k), c.fichero);
        EXPECT_EQ(bd->scalar(pendientes).toInt(), c.pendiente ? 1 : 0);

        // The next remittance finishes it, and takes away what the dead run left.
        recibo(6, 50);
        // The run is given receipt 6 alone. In the two later cases 1 to 5 are already marked, so
        // the list has nothing else in it.
        const ResultadoRemesa siguiente = genera_remesa_sepa(*bd, remesa(), {lista().back()}, QStringLiteral("Pendiente"),
                                                             ruta(QStringLiteral("L")), QStringLiteral("L"), false, false);
        EXPECT_EQ(siguiente.escritos.size(), 1u);
        // A notice is due only after "confirmado", when the file had to be put in place. After
        // "renombrado" it already stands there, and dropping its record needs no word to the user.
        EXPECT_EQ(siguiente.avisos.size(), c.pendiente && !c.fichero ? 1 : 0);
        // Whatever the step, the file exists exactly when its receipts are marked: a commit made
        // is finished and an unfinished one leaves nothing.
        EXPECT_EQ(QFile::exists(k), c.marcados);
        if (c.marcados) {
            EXPECT_EQ(facturas(k), (QList<int>{1, 2, 3, 4, 5}));
        }
        EXPECT_EQ(facturas(ruta(QStringLiteral("L"))), QList<int>{6});
        EXPECT_EQ(bd->scalar(pendientes).toInt(), 0);
        EXPECT_EQ(temporales(), QStringList());
        // Receipt 6 is removed because the next round inserts it again under the same number.
        bd->execute(QStringLiteral("DELETE FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 6"));
    }
}

// Remittances killed at random points, each of one receipt into a file of its own: after the next
// remittance's completion a file stands exactly for each receipt marked as remitted.
TEST_F(RemesaEnBase, RemittancesKilledAtRandomLeaveNoFileWithoutItsMarks)
{
    constexpr int kRecibos = 400;
    // A single transaction around the inserts spares a commit for each of the 395 receipts.
    bd->execute(QStringLiteral("BEGIN"));
    for (qint32 n = 6; n <= kRecibos; ++n)
        recibo(n, 10 + n);
    bd->execute(QStringLiteral("COMMIT"));
    const std::vector<Recibo> listados = lista();
    const QString fichero = bd->path();
    const RemesaSepa r = remesa();
    const auto nombre = [](qint32 n) { return QStringLiteral("R%1").arg(n); };
    // The index of the first receipt not yet found remitted, where the next process starts. It
    // lives outside the loop, so the rounds go on from each other.
    size_t siguiente = 0;
    for (int ronda = 0; ronda < 40 && siguiente < listados.size(); ++ronda) {
        bd.reset();
        db::closeShared();
        {
            OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
                auto d = db::Database::open(fichero);
                // The word is sent once the database is open, so the random wait below runs while
                // remittances are being made and not while the process starts.
                envia("listo");
                for (size_t i = siguiente; i < listados.size(); ++i)
                    genera_remesa_sepa(*d, r, {listados[i]}, QStringLiteral("Pendiente"), ruta(nombre(listados[i].numero)),
                                       nombre(listados[i].numero), false, false);
                return 0;
            });
            ASSERT_EQ(otro.linea(), "listo");
            // Between 30 and 179 milliseconds, so that the kills land on different steps of a
            // remittance.
            QThread::msleep(30 + QRandomGenerator::global()->bounded(150));
            otro.mata();
        }
        db::setSharedFile(fichero);
        bd = db::shared();
        // What the kill left: a file under its name only with its receipt marked.
        for (const Recibo &l : listados) {
            // Before the completion only this direction can be asked: a file implies a mark, but a
            // mark may still lack its file, because its record is pending.
            if (QFile::exists(ruta(nombre(l.numero)))) {
                EXPECT_EQ(estado(l.numero), QStringLiteral("Remesa")) << ronda << ' ' << l.numero;
            }
        }
        // Here the same computer finishes its own pending files straight away, without waiting for
        // a hold to lapse.
        completa_ficheros_banco(*bd);
        // More than one receipt can have been remitted before the kill, so the index moves on to
        // the first one that is not.
        while (siguiente < listados.size() && estado(listados[siguiente].numero) == QStringLiteral("Remesa"))
            ++siguiente;
        // After the completion both directions hold, for the receipts already done and for those
        // not yet tried.
        for (const Recibo &l : listados)
            EXPECT_EQ(QFile::exists(ruta(nombre(l.numero))), estado(l.numero) == QStringLiteral("Remesa")) << ronda << ' ' << l.numero;
    }
    RecordProperty("remesados", int(siguiente));
    // Without this the test would pass even if each process had been killed before it finished a
    // single remittance.
    EXPECT_GT(siguiente, 0u);
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT count(*) FROM \"Ficheros Banco Pendientes\"")).toInt(), 0);
}

// A remittance of another computer killed after its commit is shown here with its name, date,
// debits and total, and finished here once the dead run's hold lapses: at its recorded path when
// this computer reaches that folder, else only when asked, in a folder of this computer; once.
TEST_F(RemesaEnBase, AnotherComputersPendingFileIsShownAndFinishedHere)
{
    if (!equipos_con_nombre())
        GTEST_SKIP() << "Este equipo no deja dar a un proceso otro nombre de equipo (espacio de nombres UTS).";
    const QString pendientes = QStringLiteral("SELECT count(*) FROM \"Ficheros Banco Pendientes\"");
    const QList<int> cinco{1, 2, 3, 4, 5};
    // The first round leaves the dead computer's folder in place, and the second removes it, as
    // when this computer cannot reach it.
    for (const bool alcanzable : {true, false}) {
        SCOPED_TRACE(alcanzable);
        bd->execute(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pendiente', \"Observaciones\" = ''"));
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("puesto-a")));
        const QString suyo = ruta(QStringLiteral("puesto-a/K")), aqui = ruta(QStringLiteral("K"));
        QFile::remove(suyo);
        QFile::remove(aqui);
        const std::vector<Recibo> listados = lista();
        remesa_muerta_en(bd, "puesto-a", [&](db::Database &d) {
            genera_remesa_sepa(d, remesa(), listados, QStringLiteral("Pendiente"), suyo, QStringLiteral("K"), false, false);
        });
        // The marks show that the run died after its commit, so a pending record must exist.
        ASSERT_EQ(estado(1), QStringLiteral("Remesa"));

        std::vector<FicheroPendiente> p = ficheros_pendientes(*bd);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].puesto, QStringLiteral("puesto-a"));
        EXPECT_EQ(p[0].fichero, suyo);
        // The description is built from the record: its path, when and where it was written, the
        // charge date and the debits. The total is 101 + 102 + 103 + 104 + 105 = 515.
        EXPECT_EQ(describe_pendiente(p[0]), QStringLiteral("«%1» (escrito el 01-03-2026 10:00, en el equipo puesto-a, con "
                                                           "cargo el 05-04-2026, 5 recibos por 515,00 euros)").arg(suyo));
        // The dead run's hold stands until it lapses: nothing is written meanwhile.
        EXPECT_EQ(p[0].tomado_por, QStringLiteral("puesto-a"));
        // The general completion passes over a held file without a word, while the request for
        // this one file below says which computer holds it.
        EXPECT_EQ(completa_ficheros_banco(*bd), QStringList());
        EXPECT_TRUE(completa_fichero_banco(*bd, p[0], suyo).contains(QStringLiteral("lo está escribiendo el equipo puesto-a")));
        EXPECT_FALSE(QFile::exists(suyo));

        // This makes the hold lapse without waiting for the time to pass.
        caducan_las_tomas(*bd);
        if (!alcanzable) {
            ASSERT_TRUE(QDir(ruta(QStringLiteral("puesto-a"))).removeRecursively());
        }
        // The earlier entry still names the holder, so the pending files are read again.
        p = ficheros_pendientes(*bd);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].tomado_por, QString());
        EXPECT_EQ(carpeta_pendiente_alcanzable(p[0]), alcanzable);
        const QStringList avisos = completa_ficheros_banco(*bd);
        if (alcanzable) {
            EXPECT_EQ(avisos, QStringList{QStringLiteral("Se ha escrito en %1 el fichero %2 de una remesa anterior, que no "
                                                         "llegó a su sitio.").arg(suyo, describe_pendiente(p[0]))});
            EXPECT_EQ(facturas(suyo), cinco);
        } else {
            // Left for the window, which asks before it writes elsewhere.
            EXPECT_EQ(avisos, QStringList());
            // The record stays until the file has been written somewhere, so nothing is lost by
            // not writing it now.
            EXPECT_EQ(bd->scalar(pendientes).toInt(), 1);
            EXPECT_TRUE(completa_fichero_banco(*bd, p[0], aqui).startsWith(QStringLiteral("Se ha escrito en ")));
            EXPECT_EQ(facturas(aqui), cinco);
        }
        EXPECT_EQ(bd->scalar(pendientes).toInt(), 0);
        // p[0] is now out of date, as it would be in a window left open. The completion has to
        // look at the database and say so, instead of writing a second file.
        EXPECT_EQ(completa_fichero_banco(*bd, p[0], aqui),
                  QStringLiteral("El fichero %1 de una remesa anterior ya lo ha escrito otro puesto.").arg(describe_pendiente(p[0])));
        // The last request named this path in both rounds; the file is here only where it was
        // written before, in the round without the folder.
        EXPECT_EQ(QFile::exists(aqui), !alcanzable);
        EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*.tmp*")}, QDir::Files), QStringList());
    }
}

// Two computers finishing one pending file, each into a folder of its own, at the same moment or
// one after the other's death: the file stands once. One that dies holding it keeps it from the
// other until its hold lapses; one that dies after the rename leaves a record that names where the
// file stands, so it is found there and not written again.
TEST_F(RemesaEnBase, TwoComputersFinishingOnePendingFileWriteItOnce)
{
    if (!equipos_con_nombre())
        GTEST_SKIP() << "Este equipo no deja dar a un proceso otro nombre de equipo (espacio de nombres UTS).";
    const QByteArray equipos[2] = {"puesto-b", "puesto-c"};
    const auto suyo = [this](const QByteArray &equipo) { return ruta(QString::fromLatin1(equipo) + QStringLiteral("/K")); };
    // An empty file used as the starting signal: both processes wait until it exists, so they
    // begin as close together as possible.
    const QString ya = ruta(QStringLiteral("ya"));
    const QString fichero = bd->path();
    // The other computer finishes the pending file once ya exists, in its own folder when it does not
    // reach the recorded one; the text it got.
    const auto termina = [&](const QByteArray &equipo, const char *paso) {
        // equipo and paso are copied into the function because they end with this call, while the
        // object returned lives on; the rest is taken by reference from the test.
        return std::make_unique<OtroProceso>([&, equipo, paso](const std::function<void(const QByteArray &)> &envia) {
            if (!nombra_equipo(equipo))
                return 3;
            para_remesa_en(paso);
            auto d = db::Database::open(fichero);
            // The pending file is read before "listo" is sent, so each process starts from its own
            // view of it, taken while nobody had finished it yet.
            const std::vector<FicheroPendiente> p = ficheros_pendientes(*d);
            if (p.size() != 1)
                return 4;
            envia("listo");
            while (!QFile::exists(ya))
                ::usleep(200);
            envia(completa_fichero_banco(*d, p[0], destino_pendiente(p[0], ruta(QString::fromLatin1(equipo)))).toUtf8());
            d->close();
            return 0;
        });
    };
    const QString pendientes = QStringLiteral("SELECT count(*) FROM \"Ficheros Banco Pendientes\"");
    struct Caso { const char *paso_b; int rondas; };
    // The first case kills nobody and is repeated six times because its outcome depends on timing.
    // In the others the first computer dies at a fixed step, so one round is enough.
    const Caso casos[] = {{"", 6}, {"pendiente tomado", 1}, {"pendiente renombrado", 1}};
    for (const Caso &c : casos)
        for (int ronda = 0; ronda < c.rondas; ++ronda) {
            SCOPED_TRACE(std::string(c.paso_b) + ' ' + std::to_string(ronda));
            bd->execute(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pendiente', \"Observaciones\" = ''"));
            for (const char *d : {"puesto-a", "puesto-b", "puesto-c"}) {
                QDir(ruta(QString::fromLatin1(d))).removeRecursively();
                ASSERT_TRUE(QDir(carpeta.path()).mkpath(QString::fromLatin1(d)));
            }
            QFile::remove(ya);
            const std::vector<Recibo> listados = lista();
            remesa_muerta_en(bd, "puesto-a", [&](db::Database &d) {
                genera_remesa_sepa(d, remesa(), listados, QStringLiteral("Pendiente"), ruta(QStringLiteral("puesto-a/K")),
                                   QStringLiteral("K"), false, false);
            });
            caducan_las_tomas(*bd);
            // With the recorded folder gone, neither computer can write there and each chooses its
            // own, which is how two copies could arise.
            ASSERT_TRUE(QDir(ruta(QStringLiteral("puesto-a"))).removeRecursively());
            bd.reset();
            db::closeShared();
            QByteArray dichos[2];
            {
                const bool a_la_vez = *c.paso_b == 0;
                std::unique_ptr<OtroProceso> b = termina(equipos[0], c.paso_b);
                ASSERT_EQ(b->linea(), "listo");
                std::unique_ptr<OtroProceso> o;
                // In the race the second process must also be ready before the signal; in the
                // other cases it is started later, once the first is dead.
                if (a_la_vez) {
                    o = termina(equipos[1], "");
                    ASSERT_EQ(o->linea(), "listo");
                }
                QFile f(ya);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.close();
                // A process that was killed sent no second word, so its text is empty.
                dichos[0] = b->linea();
                EXPECT_EQ(b->espera(), a_la_vez ? 0 : -1);
                if (!a_la_vez) {
                    o = termina(equipos[1], "");
                    ASSERT_EQ(o->linea(), "listo");
                }
                // For the one started late the signal file already exists, so it goes ahead
                // without waiting.
                dichos[1] = o->linea();
                EXPECT_EQ(o->espera(), 0);
            }
            db::setSharedFile(fichero);
            bd = db::shared();
            if (c.paso_b == std::string("pendiente tomado")) {
                // The dead run's hold stands: the other computer writes nothing until it lapses.
                EXPECT_TRUE(dichos[1].contains("lo está escribiendo el equipo puesto-b")) << dichos[1].toStdString();
                EXPECT_FALSE(QFile::exists(suyo(equipos[0])));
                EXPECT_FALSE(QFile::exists(suyo(equipos[1])));
                // Once the hold lapses the same file can be finished from here, into the folder of
                // the second computer.
                caducan_las_tomas(*bd);
                const std::vector<FicheroPendiente> p = ficheros_pendientes(*bd);
                ASSERT_EQ(p.size(), 1u);
                EXPECT_TRUE(completa_fichero_banco(*bd, p[0], suyo(equipos[1])).startsWith(QStringLiteral("Se ha escrito en ")));
            } else if (c.paso_b == std::string("pendiente renombrado")) {
                // In place on the computer that died: found there, not written again.
                EXPECT_EQ(dichos[1].toStdString(), "");
                EXPECT_TRUE(QFile::exists(suyo(equipos[0])));
            }
            int escritos = 0;
            for (const QByteArray &e : equipos)
                escritos += QFile::exists(suyo(e));
            // The sum counts the file over both folders: 0 would be a remittance lost and 2 one
            // that could be charged twice.
            EXPECT_EQ(escritos, 1) << dichos[0].toStdString() << " | " << dichos[1].toStdString();
            for (int i = 0; i < 2 && *c.paso_b == 0; ++i) {
                const bool escrito = QFile::exists(suyo(equipos[i]));
                // What each computer said must agree with what it did: the text of success goes
                // with a file in its own folder.
                EXPECT_EQ(escrito, dichos[i].startsWith("Se ha escrito en ")) << dichos[i].toStdString();
                if (!escrito) {
                    // The loser of the race may come at two moments: after the other has finished,
                    // or while the other still holds the file. Either answer is right.
                    EXPECT_TRUE(dichos[i].contains("ya lo ha escrito otro puesto") ||
                                dichos[i].contains(QByteArray("lo está escribiendo el equipo ") + equipos[1 - i]))
                        << dichos[i].toStdString();
                }
            }
            // Whichever computer wrote it, the pending record is gone, so a later completion has
            // nothing left to write.
            EXPECT_EQ(bd->scalar(pendientes).toInt(), 0);
        }
}
