// A fresh company file in a temporary folder for the tests, opened as the shared database, with
// writers of master records, documents with their lines, and collections and payments.
#pragma once

#include "platform/db/database.h"
#include "platform/db/statement_counter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>


namespace prueba {

using Campos = std::vector<std::pair<QString, QVariant>>;

// One line of a document: article, quantity, price, discount and VAT per cent.
struct Linea {
    QString articulo;
    double cantidad = 1, precio = 0, descuento = 0, iva = 0;
};

class Empresa {
public:
    QTemporaryDir carpeta;
    std::shared_ptr<db::Database> bd;

    // Makes "01.MDB" in the folder from the schema and opens it as the shared database; the
    // program's globals start afresh, in euros, with the folder as the program folder.
    void abre_empresa();
    void cierra_empresa();
    // Another company file of the folder, from the schema; its path.
    QString crea_empresa(const QString &nombre);

    static void inserta(db::Database &d, const QString &tabla, const Campos &campos);
    void inserta(const QString &tabla, const Campos &campos) { inserta(*bd, tabla, campos); }

    // Master records by their code.
    void cliente(qint32 codigo, const QString &nombre, Campos extra = {});
    void maestro(const QString &tabla, qint32 codigo, const QString &nombre, Campos extra = {});
    void articulo(const QString &referencia, const QString &descripcion, Campos extra = {});

    // A header of any document type, in the given currency; extra fields as given.
    void cabecera(const QString &tipo, qint32 numero, int moneda = 2, Campos extra = {});
    void linea(const QString &tipo, qint32 numero, qint32 n, const QString &articulo, double cantidad, double precio,
               double descuento = 0, double iva = 0, double re = 0, double coste = 0, Campos extra = {});
    // A document dated fecha, tied to a party (campo_parte = parte), with its lines numbered from 1.
    void documento(const QString &tipo, qint32 numero, const QDate &fecha, const QString &campo_parte, qint32 parte,
                   const std::vector<Linea> &lineas, Campos extra = {}, int moneda = 2);
    // A point-of-sale ticket of a register ("Efectivo" or "Tarjeta", what was handed over) with its
    // lines, prices VAT included, numbered from 1.
    void ticket(qint32 numero, const QDate &fecha, qint32 caja, const QString &forma_pago, double entrega,
                const std::vector<Linea> &lineas, Campos extra = {});
    // An assistance report noticed on aviso for a machine, with one labour line per (employee,
    // hours, price), numbered from 1; "Responsable" as given (0 none).
    void parte_asistencia(qint32 numero, const QDate &aviso, const QString &maquina,
                          const std::vector<std::tuple<qint32, double, double>> &trabajos, int moneda = 2,
                          qint32 responsable = 0);
    // A collection or payment row: number field, party field and party, amount, state, document.
    void tesoreria(const QString &tabla, const QString &campo_numero, qint32 numero, const QString &campo_parte,
                   qint32 parte, double importe, const QString &estado, Campos extra = {});
    // A payment method with its instalments: days from the document and share of the total.
    struct Plazo {
        int dias = 0;
        double porcentaje = 100;
    };
    void forma_pago(qint32 codigo, const QString &nombre, const std::vector<Plazo> &plazos);

    // Every row of every table of the company, as text: two dumps are equal when nothing changed.
    QStringList volcado() const;

    // Another workstation: a child process that opens the company file, runs cambio on it and
    // ends; true when it ran whole. The shared database is closed across the fork and reopened.
    bool en_otro_puesto(const std::function<void(db::Database &)> &cambio);
};

// Counts the statements run on a connection while it lives.
using CuentaSentencias = db::StatementCounter;

} // namespace prueba

// The company as a test fixture.
class EmpresaPrueba : public ::testing::Test, public prueba::Empresa {
protected:
    void SetUp() override { abre_empresa(); }
    void TearDown() override { cierra_empresa(); }
};
