// Bulk modification of one numeric field over a selection of master records, in one transaction.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace admin {

// Modes of the window: free, article tariffs, compound articles from their components, by margin.
inline constexpr long ModoLibre = 0;
inline constexpr long ModoTarifas = 9001;
inline constexpr long ModoCompuestos = 9002;
inline constexpr long ModoBeneficio = 9005;

enum class NuevoValor { AumentaPorcentaje, AumentaFijo, DisminuyePorcentaje, DisminuyeFijo, EstableceFijo, Funcion };
enum class Seleccion { Todos, Rangos, Busqueda };
enum class ModoBusqueda { Empieza, Contiene, Termina };

struct Rango {
    QString campo, desde, hasta;
};

struct Modificacion {
    QString tabla;
    long modelo = ModoLibre;
    QString campo;                 // the field to modify
    NuevoValor opcion = NuevoValor::EstableceFijo;
    QString valor;                 // text of the chosen option's box
    QString campo_funcion;         // "Función:" operand field
    QString operador = QStringLiteral("+");
    bool redondear = true;
    Seleccion seleccion = Seleccion::Todos;
    std::vector<Rango> rangos;     // the ticked range rows
    QString campo_busqueda, texto_busqueda;
    ModoBusqueda busqueda = ModoBusqueda::Contiene;
};

// One changed record as the list shows it.
struct FilaModificada {
    QString primero, segundo, antes, despues;
};

// The changed records, kept compact for runs over millions of rows: each row's four cells (the two
// listed fields, the value before and after) hold the value as stored, texts in one UTF-8 buffer,
// and become the text shown only when asked for.
class ListaModificada {
public:
    // A new list: the field types of its four columns, the currency the rounded values are shown
    // in and the text of a fixed new value.
    void empieza(db::FieldType primero, db::FieldType segundo, db::FieldType campo, int moneda, const QString &fijo);
    void reserva(size_t filas);
    void clear();
    size_t size() const { return m_clases.size() / 4; }
    bool empty() const { return m_clases.empty(); }
    // The memory the list holds.
    size_t bytes() const { return m_clases.capacity() + m_valores.capacity() * sizeof(qint64) + size_t(m_textos.capacity()); }

    // A row's cells, added in column order: a column of the current row as stored, a stored value,
    // or the new value as shown (rounded in the list's currency, or the fixed text).
    void anade(const db::Cursor &fila, int columna);
    void anade(const QVariant &guardado);
    void anade_nulo() { pon(Nulo, 0); }
    void anade_entero(qint64 v) { pon(Entero, v); }
    void anade_real(double v);
    void anade_texto(QUtf8StringView v);
    void anade_moneda(double v);
    void anade_fijo() { pon(Fijo, 0); }

    QString texto(size_t fila, int columna) const;
    FilaModificada operator[](size_t fila) const;
    FilaModificada back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        const_iterator(const ListaModificada *lista, size_t fila) : m_lista(lista), m_fila(fila) {}
        FilaModificada operator*() const { return (*m_lista)[m_fila]; }
        const_iterator &operator++()
        {
            ++m_fila;
            return *this;
        }
        bool operator!=(const const_iterator &o) const { return m_fila != o.m_fila; }

    private:
        const ListaModificada *m_lista;
        size_t m_fila;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    enum Clase : quint8 { Nulo, Entero, Real, Texto, Bytes, Moneda, Fijo };
    void pon(Clase c, qint64 v)
    {
        m_clases.push_back(c);
        m_valores.push_back(v);
    }
    void pon_bytes(Clase c, const char *p, qsizetype n);

    std::vector<quint8> m_clases;   // four a row
    std::vector<qint64> m_valores;  // the integer, the real's bits or the text's place in m_textos
    QByteArray m_textos;            // each text its length (4 bytes) and its bytes
    db::FieldType m_tipos[3] = {db::FieldType::Text, db::FieldType::Text, db::FieldType::Double};
    int m_moneda = 2;
    QString m_fijo;
};

// The tables the window works on.
const QStringList &tablas_modificables();
// Fields offered for modification (and as "Función:" operand): Integer, Long, Single and Double,
// the key excepted; in the tariff modes only those named "PVP...".
QStringList campos_modificables(db::Database &d, const QString &tabla, long modelo);
// Every field of the table, the key first (range and search rows).
QStringList campos_tabla(db::Database &d, const QString &tabla);

// One run. Each selected record gets its new value, checked against the field's type before it is
// written; all in one transaction that any failure rolls back (the failure is then thrown, and
// filas keeps the rows listed before it). Field and table names come only from the schema.
void procesa_modificacion(db::Database &d, const Modificacion &m, ListaModificada &filas,
                          const std::function<void(int hechos, int total)> &progreso = {});

} // namespace admin
