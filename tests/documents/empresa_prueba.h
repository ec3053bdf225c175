// A fresh company file in a temporary folder, opened as the shared database, and small writers of
// documents, lines and treasury rows for the tests of the document calculations.
#pragma once

#include "documents/otra_empresa.h"
#include "platform/db/database.h"
#include "platform/db/statement_counter.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>


#include <utility>
#include <vector>

using Campos = std::vector<std::pair<QString, QVariant>>;

class EmpresaPrueba : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    std::shared_ptr<db::Database> bd;

    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        restablece_globales();
        G.CarpetaPrograma = carpeta.path();
        G.MonedaPrincipal = 2;
        const QString fichero = crea_empresa(QStringLiteral("01.MDB"));
        db::setSharedFile(fichero);
        bd = db::shared();
    }

    void TearDown() override
    {
        documentos::libera_otras_empresas();
        bd.reset();
        db::closeShared();
        restablece_globales();
    }

    QString crea_empresa(const QString &nombre)
    {
        const QString fichero = carpeta.filePath(nombre);
        auto d = db::Database::open(fichero, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->close();
        return fichero;
    }

    static void inserta(db::Database &d, const QString &tabla, const Campos &campos)
    {
        auto t = d.openTable(tabla);
        t->addNew();
        for (const auto &[campo, valor] : campos)
            t->setValue(campo, valor);
        t->update();
    }
    void inserta(const QString &tabla, const Campos &campos) { inserta(*bd, tabla, campos); }

    // A header of any document type, in the given currency; extra fields as given.
    void cabecera(const QString &tipo, qint32 numero, int moneda = 2, Campos extra = {})
    {
        Campos c{{"Numero", numero}, {"Moneda", moneda}};
        c.insert(c.end(), extra.begin(), extra.end());
        inserta(QStringLiteral("Cabecera ") + tipo, c);
    }

    void linea(const QString &tipo, qint32 numero, qint32 n, const QString &articulo, double cantidad, double precio,
               double descuento = 0, double iva = 0, double re = 0, double coste = 0, Campos extra = {})
    {
        Campos c{{"Numero", numero},          {"Linea", n},
                 {"Articulo", articulo},      {"Cantidad", float(cantidad)},
                 {"Precio", float(precio)},   {"Descuento", float(descuento)},
                 {"IVA", float(iva)},         {"RE", float(re)},
                 {"Coste", float(coste)}};
        c.insert(c.end(), extra.begin(), extra.end());
        inserta(QStringLiteral("Lineas ") + tipo, c);
    }

    // A collection or payment row: number field, party field and party, amount, state, document.
    void tesoreria(const QString &tabla, const QString &campo_numero, qint32 numero, const QString &campo_parte,
                   qint32 parte, double importe, const QString &estado, Campos extra = {})
    {
        Campos c{{campo_numero, numero}, {campo_parte, parte}, {"Importe", float(importe)},
                 {"Moneda", 2},          {"Estado", estado}};
        c.insert(c.end(), extra.begin(), extra.end());
        inserta(tabla, c);
    }
};

// Counts the statements run on a connection while it lives (the layer's own PRAGMA look-ups of
// table definitions aside).
using CuentaSentencias = db::StatementCounter;
