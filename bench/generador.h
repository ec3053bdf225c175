// A synthetic company of realistic size, for the demo and for the benchmarks: masters, articles,
// machines, a year (or more) of documents of every type with their lines, the collections,
// payments, income and expenses that go with them, and a print format for each document type
// (page formats, a ticket format, and a receipt or voucher for each treasury record). The same
// seed always gives the same data.
#pragma once

#include "platform/db/database.h"

#include <QString>

namespace generador {

struct Tamano {
    int clientes = 0;         // besides the code 0 counter customer
    int articulos = 0;        // labour articles included
    qint64 lineas = 0;        // document lines of every type together
    int proveedores = 0;
    int representantes = 0;
    int empleados = 0;
    int maquinas = 0;
    int cajas = 0;

    static Tamano demo();         // a few dozen customers, a few hundred articles, a year of documents
    static Tamano grande();       // 100,000 customers, 200,000 articles, 1,000,000 lines: escala(100)
    static Tamano escala(int n);  // 1,000 n customers, 2,000 n articles, 10,000 n lines
};

// Fills the company in d in one transaction. The structure is created first when d has none;
// a company that already has customers or articles is refused.
void genera_empresa(db::Database &d, const Tamano &tamano, unsigned seed);

// Writes a new company file: fichero must not exist. The data goes to fichero + ".tmp", which is
// renamed to fichero once complete, so fichero never names a half-written file.
void escribe_empresa(const QString &fichero, const Tamano &tamano, unsigned seed);

// What genera_empresa wrote last in this process (rows per table), for reports.
struct Recuento {
    qint64 filas = 0;
    qint64 lineas = 0;
    qint64 documentos = 0;
};
Recuento ultimo_recuento();

} // namespace generador
