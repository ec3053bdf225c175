// The figures of a party (a customer, a supplier, a tax type...): the party described once, and
// the grouped queries that give its documents, counts, sums, balance, first and last documents and
// monthly totals to the activity tabs and to the calculated columns alike.
#pragma once

#include "calculations/campos_internos.h"
#include "calculations/otra_empresa.h"
#include "schema/tipos_documento.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace calculos {

// ---- parties that own documents and treasury rows ----

// One document type (or treasury table) in which the party appears.
struct TipoParte {
    QString tipo;                 // "Facturas de Venta", "Recibos de Clientes", ...
    const schema::TipoDocumento *documento = nullptr;   // a document type's entry; null for a treasury table
    QString tabla;                // the table read
    QString campo_numero = QStringLiteral("Numero");
    QString campo_fecha = QStringLiteral("Fecha");
    bool coleccion = false;       // amount: the row's "Importe" in its "Moneda"; else the document's total
    bool estado = false;          // treasury rows with a state: only the paid ones are counted
    int clase = 0;                // the sign the type adds to the balance: +1, -1 or 0
    bool entrega = false;         // tickets: the amount handed over lowers the balance
    // Tickets: the amount is what was collected, the amount handed over but at most the total
    // (an on-account ticket counts what was handed over), in the main currency.
    bool cobrado = false;
    bool comision = false;        // amount: the document's commission rather than its total
    bool serie_b = false;         // offered by the tabs only while series B is active
    bool cuenta = false;          // counted by the statistics, the monthly totals and the columns
    bool primer_mes = false;      // its earliest document starts the monthly totals
    QString palabra;              // "Facturas": rows "Nº Total Facturas" and "Importe Total Facturas"
    QString entrada_mensual;      // the monthly totals' entry ("Recibos de Cliente")
    QString titulo_cantidad, titulo_importe;   // the monthly totals' columns
    // The party's code sits on the document's lines, not on its header ("Lineas Facturas de Compra"):
    // the amount is the lines' sum as stored (quantity, price, discount, VAT, surcharge and the
    // header's prompt-payment discount), added up by the database; no count.
    QString tabla_lineas;
    // The code on the header, the count and a quantity by line ("Lineas Partes de Asistencia": one
    // per line, its "Cantidad" as hours); the amount is each document's total once.
    QString lineas_cantidad;
    // With lineas_cantidad: the party's code sits on those lines ("Empleado" of the report lines),
    // each document is listed once, and only the party's lines are counted.
    bool parte_en_lineas = false;
    // With lineas_cantidad: the monthly totals count its lines and add their quantities (hours)
    // rather than its documents and their amounts.
    bool horas_mensuales = false;
    int clase_tesoreria = 0;      // treasury rows: the sign the type adds to the second balance, the table's
    // The documents tab: the row's party, the header's field looked up by "Codigo" in the open
    // company's table and shown as "code - name"; without a table the field is shown as stored.
    QString campo_tercero, tabla_tercero, nombre_tercero;
    // The rows are the lines of "Lineas " + tipo whose party field holds the key, each with its
    // header's date and party, its quantity and its price (without VAT for tickets); no amount.
    bool por_lineas = false;
};

// A party: where its code is, the types it appears in, its first and last documents.
struct Parte {
    QString tabla;                // "Clientes"
    QString campo_parte;          // the documents' field holding its code ("Cliente")
    // Reached through another table (zones: the documents of the customers of the zone).
    QString via_tabla, via_enlace, via_campo;   // "Clientes", "Cliente", "Zona"
    bool via_en_tabla = false;                  // and only where the file's own table holds the party
    std::vector<TipoParte> tipos;               // in the documents tab's order
    QString tipo_extremos;                      // the type of the first and last rows ("Facturas de Venta")
    QString ultimo, primero;                    // "Ultima Factura", "Primera Factura" (empty: none)
    QString palabra_cobrado;                    // "Importe Cobrado en Tickets"
    bool clave_texto = false;                   // the code is a text ("Maquinas")
    QString titulo_fecha = QStringLiteral("Fecha");   // the documents tab's date column
    bool con_maquina = false;                   // the rows carry their "Maquina"
    // The company: every row of each table counts, under the one key given (campo_parte unused).
    bool todas = false;
};

Parte parte_clientes();
Parte parte_zonas();
Parte parte_proveedores();
Parte parte_representantes();
Parte parte_empleados();
// An employee as a technician: the assistance reports on whose lines the employee worked, with
// their hours, and the payments to the employee, each with its machine.
Parte parte_tecnicos();
Parte parte_cajas();
// A customer's machine: its documents, its purchase lines, its assistance reports with their hours,
// and its collections and payments, which make the second balance.
Parte parte_maquinas();
// The documents of every kind that name a machine, for its history; purchase documents by their lines.
Parte parte_historial_maquina();
// The company as a whole: quotes, sales and purchase invoices, paid collections and payments, income
// and expenses, and with series B the notes and their paid collections and payments; the invoices
// and notes make the balance, the treasury rows the second balance.
Parte parte_empresa();
// The documents of the machines of a machine type: invoices, paid receipts and, with series B, notes
// and paid note collections.
Parte parte_tipos_maquinas();
// The document lines that carry an article, with their party, quantity and price.
Parte parte_lineas_articulo();

// The types a tab offers: those of series B only while it is active.
std::vector<TipoParte> tipos_visibles(const Parte &p);

// A date range, both days included; inactive: no range. With a machine, only the rows whose
// "Maquina" (the document header's or the treasury row's) is that code.
struct Rango {
    bool activo = false;
    QDate desde, hasta;
    std::optional<QString> maquina;
};

// One document or treasury row of the party, its amount in the main currency.
struct FilaParte {
    int clave = 0;                // the key's position in the call
    const TipoParte *tipo = nullptr;
    qint32 numero = 0;
    QDate fecha;
    double importe = 0;           // rounded as its text shows it
    std::optional<double> entrega;   // tickets: as stored
    double entrega_principal = 0;    // tickets: in the main currency, with the decimals of totals
    // Documents read by their commission: the header's percentage and the document's total.
    std::optional<float> porcentaje_comision;
    double total = 0;
    QString tercero;              // types with a party: as the documents tab shows it
    double cantidad = 0, precio = 0;   // rows of lines: the quantity rounded to its decimals, the price
    QString maquina;              // parties with con_maquina
    qint64 fila = 0;              // rows of lines: the line's place in its table
};

// A stretch of a type's rows in their order: those after the row given (none: from the first), at
// most limite of them (0: all). solo_importes leaves the parties' names unread.
struct Tramo {
    std::optional<qint32> numero;   // the number of the last row read
    qint64 fila = 0;                // rows of lines: its place in its table
    int limite = 0;
    bool solo_importes = false;
    // The type's rows walked in number order rather than found by the party's index: for a party
    // that holds much of its table (recorre_en_orden).
    bool en_orden = false;
};

// Whether the stretches of a type are better walked in number order: the party's rows are many
// against the table's, so that a page of limite rows is met soon on the way.
bool recorre_en_orden(const Parte &p, const TipoParte &t, const Claves &k, const Origen &o, int limite);

// The rows of one type for the keys, from one company file, highest number first. solo_pagados
// keeps the treasury rows in state "Pagado"; sin_importes leaves the amounts at 0.
std::vector<FilaParte> filas_parte(const Parte &p, const TipoParte &t, const Claves &k, const Rango &r,
                                   const Origen &o, bool solo_pagados, bool sin_importes = false,
                                   const Tramo &tramo = {});

// What the statistics, the monthly totals and the calculated columns are made of, per key.
struct FigurasParte {
    struct Tipo {
        qint64 numero = 0;
        double importe = 0, entrega = 0;
        double cantidad = 0;      // types with lineas_cantidad: the lines' quantities
    };
    struct Extremo {
        bool hay = false;
        QDate fecha;
        qint32 numero = 0;
        double importe = 0;
    };
    std::vector<Tipo> tipos;      // as the party's types
    Extremo ultimo, primero;
    double saldo() const;
    double saldo_tesoreria() const;   // by the types' clase_tesoreria
    const Parte *parte = nullptr;
};

// The figures of the counted types; con_serie_b false leaves the series-B types out.
std::vector<FigurasParte> figuras_parte(const Parte &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                        bool con_serie_b);

// The figures of one key for all machines together (the first set) and for each machine of
// maquinas apart, each type read once per company file (its rows, or its lines grouped by the
// document's machine) rather than once per machine. The parties of assistance reports and
// treasury rows (the machine is on the row); the extremes carry their dates alone.
std::vector<FigurasParte> figuras_por_maquina(const Parte &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                              const QStringList &maquinas);

// The statistics rows of one figure set: caption and shown value, in display order.
using FilasTexto = std::vector<std::pair<QString, QString>>;
FilasTexto filas_estadisticas(const Parte &p, const FigurasParte &f, bool con_serie_b, bool vacias);

// One calculated column for the keys; nullopt when the party has no such column.
Valores columna_parte(const Parte &p, const Claves &k, const QString &columna);

// ---- monthly totals ----

struct Mes {
    int mes = 1, anio = 2000;
    std::vector<double> cantidades, importes;   // one per series
    std::vector<double> comisiones;             // one per series when some series has commissions
};
// Month rows from inicio's month to hoy's month, all zero.
std::vector<Mes> meses_entre(const QDate &inicio, const QDate &hoy, size_t series);
int posicion_mes(const std::vector<Mes> &r, const QDate &f);

struct SerieMensualParte {
    QString entrada, titulo_cantidad, titulo_importe;
    int ancho_cantidad = 1100, ancho_importe = 2300;
    bool importe_numero = false;  // the second column is a quantity (hours), not an amount
    // Documents read by their commission: a column of commissions after the amounts ("" none).
    QString titulo_comision;
    int ancho_comision = 2300;
};
std::vector<SerieMensualParte> series_parte(const Parte &p);
// One key of any kind; filtro: its machine alone (no dates). Types with the same monthly entry add
// into one series; the types read by their lines add their lines' sum and no count; types with
// horas_mensuales give their lines' count and the sum of their quantities; a first-month type that
// is no series still moves the first month.
std::vector<Mes> acumulados_parte(const Parte &p, qint32 codigo, const QStringList &clausulas, const QDate &hoy,
                                  const Rango &filtro = {});
std::vector<Mes> acumulados_parte(const Parte &p, const Claves &k, const QStringList &clausulas, const QDate &hoy,
                                  const Rango &filtro = {});

// ---- parties reached through the articles of their document lines ----

// A group of line types whose quantities and net amounts are added together.
struct GrupoLineas {
    QString palabra;              // "Vendido": rows "Stock Vendido", "Importe Vendido"
    QString columna_cantidad, columna_importe;   // the calculated columns' names
    QStringList tipos;            // the document types of the lines, in order
    int signo = 1;                // in the balance
    bool serie_b = false;
    // Monthly totals.
    QString entrada, titulo_cantidad, titulo_importe;
    int ancho_cantidad = 1200;
    bool primer_mes_primero = false;   // its first type's earliest line starts the months
    QStringList tipos_primer_mes;      // the types whose earliest line does, when not only the first
};

struct ParteLineas {
    QString tabla;                // "Tipos de Impuestos", "Familias", "Articulos"
    QString campo_articulo;       // the article's field holding the key ("Tipo Impuesto", "Familia", "Referencia")
    bool clave_texto = false;
    bool unidades = false;        // quantities as whole units (calculated columns of families and articles)
    std::vector<GrupoLineas> grupos;
    QStringList tipos_venta, tipos_compra;   // "Fecha Ultima Venta" / "Fecha Ultima Compra"
    // The unit price of that latest line after each date ("Ultimo Precio Venta"): as stored, a
    // ticket's without its VAT, in the main currency; on equal dates the first type's, then the
    // line first by number and line.
    bool precios = false;
    QString saldo = QStringLiteral("Saldo Actual");
};

// As the calculated columns read them.
ParteLineas parte_tipos_impuestos();
ParteLineas parte_familias();
ParteLineas parte_articulos();
// As the statistics and monthly-totals tabs of their windows read them: tickets among the sales
// and the last sales, and the quantities with their decimals; the article with its last prices.
ParteLineas parte_familias_ventana();
ParteLineas parte_articulos_ventana();

struct FigurasLineas {
    struct Ultima {
        QDate fecha;
        double precio = 0;        // with ParteLineas::precios
    };
    std::vector<double> cantidades, importes;   // per group
    std::optional<Ultima> ultima_venta, ultima_compra;
    double saldo(const ParteLineas &p) const;
};
std::vector<FigurasLineas> figuras_lineas(const ParteLineas &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                          bool con_serie_b, bool con_fechas = true);
// vacias: the captions alone (no company file was read).
FilasTexto filas_estadisticas(const ParteLineas &p, const FigurasLineas &f, bool con_serie_b, bool vacias = false);
Valores columna_lineas(const ParteLineas &p, const Claves &k, const QString &columna);

std::vector<SerieMensualParte> series_lineas(const ParteLineas &p);
std::vector<Mes> acumulados_lineas(const ParteLineas &p, qint32 codigo, const QStringList &clausulas, const QDate &hoy);
std::vector<Mes> acumulados_lineas(const ParteLineas &p, const Claves &k, const QStringList &clausulas, const QDate &hoy);

} // namespace calculos
