// A fresh company file in a temporary folder, opened as the shared database, with small writers
// of articles, documents, lines and collections for the article and zone tests.
#pragma once

#include "calculations/otra_empresa.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Campos = std::vector<std::pair<QString, QVariant>>;

// Gives each test its own folder and company file. The globals, the shared database and the
// working directory belong to the whole process, so SetUp sets them and TearDown puts them back; a
// derived fixture must call this SetUp before it uses bd.
class EmpresaArticulos : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    std::shared_ptr<db::Database> bd;
    // The working directory found at the start, put back by TearDown.
    QString anterior;

    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        servicios::restablece_globales();
        anterior = QDir::currentPath();
        QDir::setCurrent(carpeta.path());
        servicios::G.CarpetaPrograma = carpeta.path();
        servicios::G.FicheroEmpresa = QStringLiteral("01.MDB");
        // The same currency that cabecera() gives a document by default, so documents are in the
        // main currency unless a test asks for another.
        servicios::G.MonedaPrincipal = 2;
        servicios::G.MonedaDual = false;
        servicios::G.SerieBActiva = false;
        servicios::G.DecimalesCantidades = 2;
        const QString fichero = crea_empresa(QStringLiteral("01.MDB"));
        // The shared file has to be named before shared() is asked for the connection.
        db::setSharedFile(fichero);
        bd = db::shared();
    }

    void TearDown() override
    {
        // The order matters: other companies' connections go first, then this fixture's own
        // handle, then the shared database. The directory is changed back before carpeta is
        // destroyed, as some systems refuse to remove the current directory.
        calculos::libera_otras_empresas();
        bd.reset();
        db::closeShared();
        QDir::setCurrent(anterior);
        servicios::restablece_globales();
    }

    // Creates the file, closes it and returns its full path, so the caller opens it afresh.
    // Customers and tax types are emptied, so a test finds only the rows it wrote there.
    QString crea_empresa(const QString &nombre)
    {
        const QString fichero = carpeta.filePath(nombre);
        auto d = db::Database::open(fichero, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->execute(QStringLiteral("DELETE FROM \"Clientes\""));
        d->execute(QStringLiteral("DELETE FROM \"Tipos de Impuestos\""));
        d->close();
        return fichero;
    }

    // The static forms take a database so that tests can fill other companies as well; the ones
    // without it write to bd.
    static void inserta(db::Database &d, const QString &tabla, const Campos &campos)
    {
        auto t = d.openTable(tabla);
        t->addNew();
        for (const auto &[campo, valor] : campos)
            t->setValue(campo, valor);
        t->update();
    }
    void inserta(const QString &tabla, const Campos &campos) { inserta(*bd, tabla, campos); }

    static void articulo(db::Database &d, const QString &referencia, qint32 familia = 0, float ultimo_precio = 0)
    {
        inserta(d, QStringLiteral("Articulos"),
                {{"Referencia", referencia}, {"Descripcion", QStringLiteral("Articulo ") + referencia},
                 {"Familia", familia}, {"Ultimo Precio Compra", ultimo_precio}});
    }
    void articulo(const QString &referencia, qint32 familia = 0, float ultimo_precio = 0)
    {
        articulo(*bd, referencia, familia, ultimo_precio);
    }

    static void cabecera(db::Database &d, const QString &tipo, qint32 numero, const QDate &fecha, int moneda = 2,
                         qint32 cliente = 0)
    {
        // A customer of 0 means none: the field is left out and not written as 0.
        Campos c{{"Numero", numero}, {"Fecha", fecha}, {"Moneda", moneda}};
        if (cliente)
            c.emplace_back("Cliente", cliente);
        inserta(d, QStringLiteral("Cabecera ") + tipo, c);
    }
    void cabecera(const QString &tipo, qint32 numero, const QDate &fecha, int moneda = 2, qint32 cliente = 0)
    {
        cabecera(*bd, tipo, numero, fecha, moneda, cliente);
    }

    // Numero ties the line to its header and n is its position. The figures are narrowed to single
    // before storing, so a price such as 12.10 comes back only close to what was passed, and some
    // tests compare with a tolerance.
    static void linea(db::Database &d, const QString &tipo, qint32 numero, qint32 n, const QString &articulo,
                      double cantidad, double precio, double descuento = 0, double iva = 0)
    {
        inserta(d, QStringLiteral("Lineas ") + tipo,
                {{"Numero", numero}, {"Linea", n}, {"Articulo", articulo}, {"Cantidad", float(cantidad)},
                 {"Precio", float(precio)}, {"Descuento", float(descuento)}, {"IVA", float(iva)}});
    }
    void linea(const QString &tipo, qint32 numero, qint32 n, const QString &articulo, double cantidad, double precio,
               double descuento = 0, double iva = 0)
    {
        linea(*bd, tipo, numero, n, articulo, cantidad, precio, descuento, iva);
    }
};
