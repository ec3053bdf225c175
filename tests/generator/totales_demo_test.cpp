// Every document of the demo company and of a generated one adds up as shown: its TOTAL is its
// base rows, their VAT and surcharge rows, expenses and carriage (a ticket: its prices), and the
// invoice book's columns add across to it; every party's balance is one figure whichever way it is
// worked out.
#include "generador.h"

#include "calculations/campos_calculados.h"
#include "calculations/figuras.h"
#include "calculations/totales.h"
#include "documents/doc_terceros.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace servicios;

namespace {

struct Empresa {
    const char *nombre;
    generador::Tamano tamano;
    unsigned semilla;
};

class TotalesEmpresa : public ::testing::TestWithParam<Empresa> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        generador::escribe_empresa(carpeta.filePath(QStringLiteral("01.MDB")), GetParam().tamano, GetParam().semilla);
        restablece_globales();
        G.CarpetaPrograma = carpeta.path();
        G.FicheroEmpresa = QStringLiteral("01.MDB");
        G.MonedaPrincipal = 2;
        db::setSharedFile(carpeta.filePath(G.FicheroEmpresa));
        bd = db::shared();
    }
    void TearDown() override
    {
        bd.reset();
        db::closeShared();
        restablece_globales();
    }
    QTemporaryDir carpeta;
    std::shared_ptr<db::Database> bd;
};

// A shown figure in whole units of its currency's decimals, rounded at its own precision.
template <class T>
qint64 unidades(T v, int decimales)
{
    return centimos(v, decimales);
}

} // namespace

TEST_P(TotalesEmpresa, EveryDocumentsTotalIsTheSumOfItsShownRows)
{
    int documentos = 0, mal = 0, libro_mal = 0;
    for (const schema::TipoDocumento &tipo : schema::tipos_documento()) {
        std::vector<qint32> numeros;
        db::Query n(bd, QStringLiteral("SELECT \"Numero\" FROM %1 ORDER BY 1").arg(db::quoted(tipo.tabla_cabecera())));
        while (n.next())
            numeros.push_back(qint32(n.value(0).toLongLong()));
        const std::vector<calculos::TotalesDocumento> totales = calculos::totales_documentos(tipo, numeros);
        for (size_t i = 0; i < numeros.size(); ++i) {
            const calculos::TotalesDocumento &t = totales[i];
            ASSERT_TRUE(t.existe) << tipo.nombre.toStdString() << " " << numeros[i];
            const int dec = decimales_tipo(t.moneda == 1 ? 1 : 2);
            qint64 filas = unidades(t.gastos, dec) + unidades(t.portes, dec);
            if (tipo.precios_con_iva) {
                // A ticket: its lines' prices as shown, less its prompt-payment discount.
                db::Query q(bd,
                            QStringLiteral("SELECT \"Cantidad\", \"Precio\", \"Descuento\" FROM %1 WHERE \"Numero\" = ?")
                                .arg(db::quoted(tipo.tabla_lineas())),
                            {numeros[i]});
                while (q.next()) {
                    const double importe = redondea(q.value(1).toDouble(), dec) *
                                           redondea(double(q.value(0).toFloat()), 2);
                    filas += unidades(importe - importe * redondea(double(q.value(2).toFloat()), 2) / 100.0, dec);
                }
                filas -= unidades(t.importe_dto_pp, dec);
            } else {
                const calculos::RanurasImpuestos &r = t.ranuras;
                for (size_t k = 0; k < r.filas_iva(); ++k)
                    filas += unidades(r.BasesImponibles[k], dec) + unidades(r.ImportesIVA[k], dec);
                for (size_t k = 0; k < r.TiposRE.size() && r.TiposRE[k] != 0; ++k)
                    filas += unidades(r.ImportesRE[k], dec);
                // The invoice book: base, VAT and surcharge across to the total (with expenses and carriage).
                const auto libro = [&](const char *c) {
                    return unidades(calculos::importe_componente(t, QString::fromLatin1(c)), 2);
                };
                if (libro("Base Imponible") + libro("Importe IVA") + libro("Importe RE") + libro("Gastos") +
                        libro("Portes") != libro("Total") && ++libro_mal < 5)
                    ADD_FAILURE() << "book " << tipo.nombre.toStdString() << " " << numeros[i];
            }
mal += filas != unidades(t.total, dec);
            ++documentos;
        }
    }
    EXPECT_GT(documentos, 500);
    EXPECT_EQ(mal, 0) << documentos;
    EXPECT_EQ(libro_mal, 0) << documentos;
}

// A purchase invoice of the demo company above the limit: its TOTAL, its tax block and its payment
// show one figure (a single held the TOTAL as 291.430,22 against rows of 291.430,19).
TEST_P(TotalesEmpresa, ALargePurchaseInvoiceShowsOneFigureEverywhere)
{
    if (std::string(GetParam().nombre) != "demo")
        GTEST_SKIP() << "the demo company's invoice";
    const schema::TipoDocumento &tipo = schema::tipo_documento(schema::Tipo::FacturasCompra);
    const qint32 numero = 2400070;
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(numero, tipo);
    ASSERT_TRUE(t.existe);
    EXPECT_GE(t.total, LimiteSimple);
    const calculos::RanurasImpuestos &r = t.ranuras;
    qint64 filas = unidades(t.gastos, 2) + unidades(t.portes, 2);
    for (size_t k = 0; k < r.filas_iva(); ++k)
        filas += unidades(r.BasesImponibles[k], 2) + unidades(r.ImportesIVA[k], 2);
    for (size_t k = 0; k < r.TiposRE.size() && r.TiposRE[k] != 0; ++k)
        filas += unidades(r.ImportesRE[k], 2);
    EXPECT_EQ(filas, unidades(t.total, 2));
    // Each VAT row of a base above the limit is its base times its rate (21 % of 238.594,21 is
    // 50.104,78, not the single's 50.104,79).
    for (size_t k = 0; k < r.filas_iva(); ++k) {
        if (std::abs(r.BasesImponibles[k]) >= LimiteSimple) {
            EXPECT_EQ(unidades(r.ImportesIVA[k], 2),
                      std::llround(double(unidades(r.BasesImponibles[k], 2)) * doble_de_simple(r.TiposIVA[k]) / 100))
                << r.TiposIVA[k];
        }
    }
    EXPECT_EQ(calculos::componente_total_documento(numero, tipo, {}, QStringLiteral("Total")),
              formatea(QVariant(de_centimos(filas, 2)), 2));
    qint64 pagos = 0;
    db::Query q(bd, QStringLiteral("SELECT \"Importe\" FROM \"Pagos a Proveedores\" WHERE \"Factura\" = ?"), {numero});
    while (q.next())
        pagos += unidades(q.value(0).toDouble(), 2);
    EXPECT_EQ(pagos, filas);
}

// A master table's codes in order.
static QVariantList codigos(const std::shared_ptr<db::Database> &bd, const QString &tabla)
{
    QVariantList r;
    db::Query q(bd, QStringLiteral("SELECT \"Codigo\" FROM %1 ORDER BY 1").arg(db::quoted(tabla)));
    while (q.next())
        r << q.value(0);
    return r;
}

// Every customer's and supplier's "Saldo Actual" is the same figure however it is worked out: one
// party's calculated column (a customer's from its grouped query), the figures engine for that one
// party, the engine for all of them at once, and the balance the credit-risk warning compares.
TEST_P(TotalesEmpresa, EveryPartysBalanceIsOneFigureWhicheverWayItIsWorkedOut)
{
    for (const auto &[tabla, tipo] : {std::pair{QStringLiteral("Clientes"), schema::Tipo::FacturasVenta},
                                      std::pair{QStringLiteral("Proveedores"), schema::Tipo::FacturasCompra}}) {
        const QVariantList claves = codigos(bd, tabla);
        ASSERT_GT(claves.size(), 1) << tabla.toStdString();
        const calculos::Parte parte = tabla == QLatin1String("Clientes") ? calculos::parte_clientes() : calculos::parte_proveedores();
        const QStringList todos = calculos::calcula_campo_lote(tabla, claves, QStringLiteral("Saldo Actual"));
        ASSERT_EQ(todos.size(), claves.size());
        int con_saldo = 0;
        for (qsizetype i = 0; i < claves.size(); ++i) {
            const QString uno = calculos::calcula_campo(tabla, claves[i], QStringLiteral("Saldo Actual"));
            const calculos::Valores motor =
                calculos::columna_parte(parte, calculos::claves_numericas({claves[i]}), QStringLiteral("Saldo Actual"));
            ASSERT_TRUE(motor.has_value());
            const float riesgo = documentos::saldo_tercero(*bd, schema::tipo_documento(tipo), qint32(claves[i].toLongLong()));
            const std::string quien = tabla.toStdString() + " " + claves[i].toString().toStdString();
            EXPECT_EQ(uno, todos[i]) << quien;
            EXPECT_EQ(uno, motor->value(0)) << quien;
            EXPECT_EQ(formatea(QVariant(riesgo), int(G.MonedaPrincipal)), uno) << quien;
            if (uno != QLatin1String("0,00"))
                ++con_saldo;
        }
        // The figures compared are real balances, not a column of zeros.
        EXPECT_GE(con_saldo, claves.size() / 10) << tabla.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Empresas, TotalesEmpresa,
                         ::testing::Values(Empresa{"demo", generador::Tamano::demo(), 1},
                                           Empresa{"generada", generador::Tamano::escala(1), 7}),
                         [](const auto &i) { return std::string(i.param.nombre); });
