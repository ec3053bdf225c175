// Listings of any table: what a table offers (its fields, calculated columns and document
// components), the kinds of the column names, and the run that turns a definition into columns,
// rows, sums and a count. Calculated columns and components are worked out for all rows at once
// with grouped queries, never one query per row and column.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <vector>

namespace db { class Database; }

namespace informes {

// Names written as UTF-8 literals, as a list.
QStringList nombres(std::initializer_list<const char *> l);

// "importe", "cantidad", "fecha" or "" for a column name (exact, case-sensitive).
QString tipo_columna(const QString &nombre);
// One of the nineteen document-total components.
bool es_componente(const QString &nombre);

// The fields a table offers to a listing, in definition order ("Gastos", "Portes" and "Linea"
// are left out but in "Clientes" and "Proveedores").
QStringList campos_ofrecidos(db::Database &base, const QString &tabla);
// The calculated names of the table, then those of the document type (tabla2), in their order;
// the second-series names only while that series is in use.
QStringList calculados_ofrecidos(const QString &tabla, const QString &tabla2);

struct RangoListado {
    QString campo, desde, hasta;
};

struct DefinicionListado {
    QString tabla, tabla2;
    long modelo = 0;
    QStringList elegidos;                      // chosen entries, in the list's order
    std::vector<RangoListado> rangos;          // ticked rows 0 to 2
    std::optional<RangoListado> calculado;     // the "Calculados:" row, when ticked
    QString orden;
    bool asociados = true, dual = false, sumas = false;
};

struct ColumnaListado {
    QString titulo;
    bool derecha = false;
    bool suma = false;
};

// The cells of a listing's rows, row after row, each kept as the value it shows (a number, a
// day, a yes/no, a place among the run's repeated texts, or its text in one block of UTF-8) and
// written as text when it is asked for: 9 bytes a cell besides the bytes of its text.
class CeldasListado {
public:
    // dual: amounts are written in both currencies.
    explicit CeldasListado(int columnas = 0, bool dual = false) : m_columnas(columnas), m_dual(dual) {}

    size_t size() const { return m_columnas > 0 ? m_clases.size() / size_t(m_columnas) : 0; }
    bool empty() const { return m_clases.empty(); }
    int columnas() const { return m_columnas; }
    // The text of a cell as the list shows it; the second form writes it into texto, reusing its room.
    QString texto(size_t fila, int columna) const;
    void texto_en(size_t fila, int columna, QString &texto) const;

    // The next cell of the row being written, row after row.
    void vacia();                                  // ""
    void texto(QStringView texto);
    void repetido(const QString &texto);           // a text many rows show, kept once
    void repetido(int lugar);                      // a text given by repetido before, by its place
    int lugar_repetido(const QString &texto);      // the place of such a text, kept for later
    void entero(qint64 valor, bool codigo_postal = false);
    void importe(double valor);                    // the amount text of the listing
    // formatea of the value without a kind, the value kept by its type.
    void valor(const QVariant &valor);
    // The first n cells of a row of another run's cells, whose repeated texts these share.
    void copia_fila(const CeldasListado &otras, size_t fila, int n);
    void comparte_repetidos(const CeldasListado &otras);

    // Where the writing stands, to take back a row begun and not kept.
    struct Punto {
        size_t celdas;
        qsizetype bytes;
    };
    Punto punto() const { return {m_clases.size(), m_textos.size()}; }
    void vuelve(Punto p);
    // The room left over by the writing given back.
    void termina();

private:
    enum class Clase : quint8 { Vacia, Texto, Entero, CodigoPostal, Real, Simple, SiNo, Fecha, Importe, Repetido };
    void pon(Clase clase, quint64 valor);
    int m_columnas = 0;
    bool m_dual = false;
    std::vector<quint8> m_clases;
    std::vector<quint64> m_valores;   // by the cell's class: the number's bits, a day, a place, or where its text is
    QByteArray m_textos;              // the texts, UTF-8, one after another
    QStringList m_repetidos;
    QHash<QString, int> m_lugares;
};

struct ResultadoListado {
    std::vector<ColumnaListado> columnas;
    CeldasListado filas;
    std::vector<double> sumas;                  // per column, 0 for a column that is not summed
    int columna_orden = -1;                     // the column sorted or marked as the order
    bool descendente = false;                   // the ranking reports sort descending
    bool ordenar = false;                       // the rows are to be sorted by that column's text
    bool icono_orden = true;
    QStringList guiones, textos_sumas;          // the two rows of the sums list
};

// The run: one query on the table with the ranges as bound values, then each calculated column
// and component for all the rows in one batch. A bad range, field or order is a db::Error.
ResultadoListado ejecuta_listado(const DefinicionListado &d);

// The count label: the listed name, " listados: " and the number of rows.
QString texto_cuenta(const QString &tabla, const QString &tabla2, qint64 filas);

} // namespace informes
