// Two company files in a temporary program folder, the first open as the shared database, and
// small helpers to write rows and compare whole files.
#pragma once

#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Campos = std::vector<std::pair<QString, QVariant>>;

// Gives each test its own temporary folder with two freshly created companies, and points the
// program's globals and shared database at the first. SetUp moves the process into that folder and
// TearDown undoes the shared state in turn, before the folder is deleted with the fixture. The
// helpers take a file path and open the file themselves, so a test can write to or read either
// company, and volcado turns a whole file into text lines for comparing before and after.
class AdminPrueba : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    QString empresa;   // 01.MDB, the open company
    QString otra;      // 02.MDB
    QString anterior;

    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        // Kept so that TearDown can leave the folder before carpeta removes it.
        anterior = QDir::currentPath();
        QDir::setCurrent(carpeta.path());
        servicios::restablece_globales();
        servicios::G.CarpetaPrograma = carpeta.path();
        servicios::G.FicheroEmpresa = QStringLiteral("01.MDB");
        // The same value crea_empresa stores in "Moneda Principal", so globals and file agree.
        servicios::G.MonedaPrincipal = 2;
        empresa = crea_empresa(QStringLiteral("01.MDB"), 1, QStringLiteral("Taller Uno"));
        otra = crea_empresa(QStringLiteral("02.MDB"), 2, QStringLiteral("Taller Dos"));
        db::setSharedFile(empresa);
    }

    void TearDown() override
    {
        // The shared database is closed before its path is cleared, and before its file is
        // deleted.
        db::closeShared();
        db::setSharedFile(QString());
        servicios::restablece_globales();
        QDir::setCurrent(anterior);
    }

    QString ruta(const QString &nombre) const { return carpeta.filePath(nombre); }

    QString crea_empresa(const QString &nombre, int codigo, const QString &razon)
    {
        const QString fichero = carpeta.filePath(nombre);
        auto d = db::Database::open(fichero, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        inserta(*d, QStringLiteral("Datos Empresa"),
                {{"Codigo", codigo}, {"Nombre", razon}, {"Razon Social", razon + " S.L."}, {"Año", 2026}, {"Moneda Principal", 2}});
        // Closed here so that the file can then be opened by path, as the shared database or by
        // the helpers.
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
    void inserta(const QString &fichero, const QString &tabla, const Campos &campos)
    {
        auto d = db::Database::open(fichero);
        inserta(*d, tabla, campos);
    }

    static QVariant valor(const QString &fichero, const QString &sql, const QVariantList &p = {})
    {
        // Read-only, so looking at a value cannot change a file under comparison.
        auto d = db::Database::open(fichero, db::OpenMode::ReadOnly);
        return d->scalar(sql, p);
    }

    // Every row of every table, as text, table by table in key order.
    static QStringList volcado(const QString &fichero)
    {
        QStringList r;
        auto d = db::Database::open(fichero, db::OpenMode::ReadOnly);
        for (const QString &t : d->tables()) {
            db::Query q(d, QStringLiteral("SELECT * FROM ") + db::quoted(t) + QStringLiteral(" ORDER BY rowid"));
            while (q.next()) {
                // The table name leads each line, so equal rows of different tables stay distinct:
                // row 1, "Mostrador" of "Cajas" reads "Cajas|1|Mostrador".
                QStringList fila{t};
                for (int i = 0; i < q.columnCount(); ++i)
                    fila.append(q.value(i).toString());
                r.append(fila.join(QLatin1Char('|')));
            }
        }
        return r;
    }
};

// Another workstation: the sqlite3 shell holding the company open in WAL mode until its input ends.
inline bool abre_en_otro_proceso(QProcess &otro, const QString &empresa)
{
    otro.start("sqlite3", {empresa});
    if (!otro.waitForStarted(10000))
        return false;
    // The write channel is left open, so the shell waits for more input and keeps its connection.
    // The count makes it really read the file, and the word beside it shows that the query has
    // run.
    otro.write("PRAGMA journal_mode=WAL;\nSELECT 'abierta', count(*) FROM \"Clientes\";\n");
    QByteArray salida;
    // Output may arrive in pieces and is gathered until the word appears; each wait lasts up to 10
    // seconds, and a timeout or an early exit ends the loop.
    while (!salida.contains("abierta") && otro.waitForReadyRead(10000))
        salida += otro.readAllStandardOutput();
    return salida.contains("abierta");
}
