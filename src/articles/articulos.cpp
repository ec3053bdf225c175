// Reading, writing and looking up one article of "Articulos".
#include "articles/articulos.h"

#include "articles/precios_articulo.h"
#include "platform/db/amount_value.h"
#include "platform/db/cursor.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <algorithm>
#include <array>
#include <climits>

using namespace servicios;

namespace articulos {

using db::FieldType;

namespace {

QString q(const QString &nombre) { return db::quoted(nombre); }

// The one field that guarda_articulo leaves out of its check for changes by others, and that it
// saves as a difference when the article already exists.
const QString Stock = QStringLiteral("Stock");

// One row per card field: column, storage type, box number, control name, caption, a size and the
// way it is shown. Lists and check boxes have box -1 and are found by control name. A row shown in
// any other way needs a box number of 0 or more, not used by another row, because vista_de stores
// its text under that number. A row's position is also the index used by nombres_campos() and
// LecturaArticulo::columna_de_campo, both of which are built from this list.
std::vector<CampoArticulo> construye_campos()
{
    using M = Muestra;
    std::vector<CampoArticulo> c = {
        {"Referencia", FieldType::Text, 0, "", "Referencia:", 13, M::Texto},
        {"Descripcion", FieldType::Text, 1, "", "Descripción:", 250, M::Texto},
        {"Familia", FieldType::Long, 2, "", "Familia:", 4, M::Digitos},
        {"Tipo Impuesto", FieldType::Long, 3, "", "Tipo Impuesto:", 2, M::Digitos},
        {"Proveedor 1", FieldType::Long, 4, "", "Proveedor 1:", 6, M::Digitos},
        {"Proveedor 2", FieldType::Long, 5, "", "Proveedor 2:", 6, M::Digitos},
        {"Proveedor 3", FieldType::Long, 6, "", "Proveedor 3:", 6, M::Digitos},
        {"Referencia Proveedor 1", FieldType::Text, 14, "", "Ref. Proveedor 1:", 13, M::Texto},
        {"Referencia Proveedor 2", FieldType::Text, 50, "", "Ref. Proveedor 2:", 13, M::Texto},
        {"Referencia Proveedor 3", FieldType::Text, 51, "", "Ref. Proveedor 3:", 13, M::Texto},
        {"Precio Compra Proveedor 1", FieldType::Double, 52, "", "P. Compra Prov.1:", 14, M::Importe},
        {"Precio Compra Proveedor 2", FieldType::Double, 53, "", "P. Compra Prov.2:", 14, M::Importe},
        {"Precio Compra Proveedor 3", FieldType::Double, 54, "", "P. Compra Prov.3:", 14, M::Importe},
        {"Tipo Articulo", FieldType::Text, -1, "comTipoArticulo", "Tipo Articulo:", 0, M::Lista},
        {"No Actualizar Stock", FieldType::Boolean, -1, "chkNoActualizar", "No actualizar stock", 0, M::Casilla},
        {"Ubicacion", FieldType::Text, 7, "", "Ubicación:", 40, M::Texto},
        {"Stock", FieldType::Double, 8, "", "Stock:", 14, M::Cantidad},
        {"Stock Inicial", FieldType::Double, 31, "", "Stock Inicial:", 14, M::Cantidad},
        {"Stock Minimo", FieldType::Single, 9, "", "Stock Mínimo:", 10, M::Cantidad},
        {"No Avisar Stock", FieldType::Boolean, -1, "chkNoAvisar", "No avisar stock bajo mínimo", 0, M::Casilla},
        {"Stock Maximo", FieldType::Double, 10, "", "Stock Máximo:", 14, M::Cantidad},
        {"Stock Optimo", FieldType::Single, 11, "", "Stock Optimo:", 10, M::Cantidad},
        {"Minimo Vender", FieldType::Single, 12, "", "Mínimo a Vender:", 10, M::Cantidad},
        {"Minimo Comprar", FieldType::Single, 13, "", "Mínimo a Comprar:", 10, M::Cantidad},
        {"Descripcion Corta", FieldType::Text, 47, "", "Descripción Corta:", 25, M::Texto},
        {"Preguntar Precio", FieldType::Boolean, -1, "chkPreguntarPrecio", "Preguntar Precio en Tickets", 0, M::Casilla},
        {"Modificar Descripcion", FieldType::Boolean, -1, "chkModificarDescripcion",
         "Permitir Modificar Descripción en Tickets", 0, M::Casilla},
        {"PVP 1", FieldType::Double, 15, "", "Precio Venta 1:", 14, M::Importe},
        {"PVP 2", FieldType::Double, 16, "", "Precio Venta 2:", 14, M::Importe},
        {"PVP 3", FieldType::Double, 17, "", "Precio Venta 3:", 14, M::Importe},
        {"PVP 4", FieldType::Double, 18, "", "Precio Venta 4:", 14, M::Importe},
        {"PVP 5", FieldType::Double, 19, "", "Precio Venta 5:", 14, M::Importe},
        {"PVP 6", FieldType::Double, 20, "", "Precio Venta 6:", 14, M::Importe},
        {"PVP 7", FieldType::Double, 21, "", "Precio Venta 7:", 14, M::Importe},
        {"PVP 8", FieldType::Double, 22, "", "Precio Venta 8:", 14, M::Importe},
        {"PVP 9", FieldType::Double, 23, "", "Precio Venta 9:", 14, M::Importe},
        {"Precio Medio Compra", FieldType::Double, 37, "", "Pr. Medio Compra:", 14, M::Importe},
        {"Ultimo Precio Compra", FieldType::Double, 30, "", "Ultimo Pr. Compra:", 14, M::Importe},
        {"Notas", FieldType::Text, 48, "", "Notas:", 40, M::Texto},
        {"Incluir Observaciones", FieldType::Boolean, -1, "chkObservaciones", "Incluir Observaciones en Ventas", 0, M::Casilla},
        {"Observaciones", FieldType::Memo, 24, "", "Observaciones:", 0, M::Texto},
        {"Archivo Imagen", FieldType::Text, 25, "", "Archivo Imagen:", 100, M::Texto},
        {"Oferta", FieldType::Long, 26, "", "Oferta:", 2, M::DigitosOferta},
        {"Beneficio PVP 1", FieldType::Single, 38, "", "% Beneficio PVP 1:", 7, M::Libre},
        {"Beneficio PVP 2", FieldType::Single, 39, "", "% Beneficio PVP 2:", 7, M::Libre},
        {"Beneficio PVP 3", FieldType::Single, 40, "", "% Beneficio PVP 3:", 7, M::Libre},
        {"Beneficio PVP 4", FieldType::Single, 41, "", "% Beneficio PVP 4:", 7, M::Libre},
        {"Beneficio PVP 5", FieldType::Single, 42, "", "% Beneficio PVP 5:", 7, M::Libre},
        {"Beneficio PVP 6", FieldType::Single, 43, "", "% Beneficio PVP 6:", 7, M::Libre},
        {"Beneficio PVP 7", FieldType::Single, 44, "", "% Beneficio PVP 7:", 7, M::Libre},
        {"Beneficio PVP 8", FieldType::Single, 45, "", "% Beneficio PVP 8:", 7, M::Libre},
        {"Beneficio PVP 9", FieldType::Single, 46, "", "% Beneficio PVP 9:", 7, M::Libre},
        {"Medida", FieldType::Single, 27, "", "Medida:", 10, M::Libre},
        {"Unidad Medida", FieldType::Text, 28, "", "U. Medida:", 15, M::Texto},
        {"Peso", FieldType::Single, 29, "", "Peso:", 10, M::Libre},
        {"Tabla Descuento", FieldType::Integer, 32, "", "Tabla Dto. (0-9):", 1, M::Digitos},
        {"Fecha Alta", FieldType::DateTime, 33, "", "Fec. Alta:", 10, M::Fecha},
        {"Fecha Caducidad", FieldType::DateTime, 34, "", "Fec. Caducidad:", 10, M::Fecha},
        {"Dias Garantia", FieldType::Long, 35, "", "Dias Garantía:", 9, M::Digitos},
        {"Unidades Bulto", FieldType::Long, 36, "", "Uds. por Bulto:", 9, M::Digitos},
        {"Compuesto", FieldType::Boolean, -1, "chkCompuesto", "Comp&uesto", 0, M::Casilla},
    };
    return c;
}

// The empty value has the field's own type, so a new record holds a float for a Single and a date
// for a DateTime, never a null. Long and Integer share the plain 0 at the end.
QVariant vacio_de(const CampoArticulo &c)
{
    switch (c.tipo) {
    case FieldType::Text:
    case FieldType::Memo:
        return QString();
    case FieldType::Boolean:
        return false;
    case FieldType::DateTime:
        return QVariant(fecha_cero());
    case FieldType::Single:
        return 0.0f;
    case FieldType::Double:
        return 0.0;
    default:
        return 0;
    }
}

// Values compared as the layer reads them back: dates by day, numbers by value.
bool mismo_valor(const CampoArticulo &c, const QVariant &a, const QVariant &b)
{
    switch (c.tipo) {
    case FieldType::Text:
    case FieldType::Memo:
        return a.toString() == b.toString();
    case FieldType::Boolean:
        return a.toBool() == b.toBool();
    case FieldType::DateTime: {
        // A null or invalid date counts as fecha_cero(), so a field without a date equals one that
        // holds the zero date, and guarda_articulo does not take the pair for a change.
        const auto dia = [](const QVariant &v) { return v.toDate().isValid() ? v.toDate() : fecha_cero(); };
        return dia(a) == dia(b);
    }
    case FieldType::Single:
        // Both sides are narrowed to float first. Compared as doubles, a 0.1 held as double and a
        // 0.1 held as float would differ, and an untouched field would look modified.
        return a.toFloat() == b.toFloat();
    case FieldType::Double:
        return a.toDouble() == b.toDouble();
    default:
        return a.toLongLong() == b.toLongLong();
    }
}


// The statement that reads the name beside a code, and the name it reads.
QString sql_nombre(const QString &tabla, const QString &campo_nombre)
{
    // Table and column names cannot be bound as parameters, so they are quoted into the text; the
    // code is left as the one parameter.
    return QStringLiteral("SELECT ") + q(campo_nombre) + QStringLiteral(" FROM ") + q(tabla) + QStringLiteral(" WHERE \"Codigo\" = ? LIMIT 1");
}

// Gives the row's name, NoExiste when a code other than 0 has no row, or an empty text when code 0
// has none. The query runs first, so a row stored under code 0 would still show its name.
QString nombre_de(db::Database &bd, const QString &sql, qint32 codigo)
{
    db::Cursor c(bd, sql, {codigo});
    if (!c.next())
        return codigo == 0 ? QString() : NoExiste;   // code 0 is no code
    return c.text(0);
}

} // namespace

const std::vector<CampoArticulo> &campos_articulo()
{
    // Built at the first call and never changed afterwards, so the pointers that campo_articulo
    // and campo_de_caja return stay valid until the program ends.
    static const std::vector<CampoArticulo> c = construye_campos();
    return c;
}

// The name must match the column exactly, capitals included; an unknown one gives nullptr, which
// the caller has to check.
const CampoArticulo *campo_articulo(const QString &campo)
{
    for (const CampoArticulo &c : campos_articulo())
        if (campo == QString::fromUtf8(c.campo))
            return &c;
    return nullptr;
}

const CampoArticulo *campo_de_caja(int caja)
{
    // The test for 0 or more matters: several rows have box -1, and without it a search for -1
    // would return the first of them, "Tipo Articulo".
    for (const CampoArticulo &c : campos_articulo())
        if (c.caja == caja && caja >= 0)
            return &c;
    return nullptr;
}

// Turns a stored value into the text of the card. The way of showing decides, not the storage
// type: two Long fields may differ, as "Familia" formats its 0 while "Oferta" leaves the box
// empty.
QString texto_campo(const CampoArticulo &c, const QVariant &valor)
{
    switch (c.muestra) {
    case Muestra::Texto:
    case Muestra::Lista:
        return valor.toString();
    case Muestra::Digitos:
        return formatea(valor.toLongLong());
    case Muestra::DigitosOferta: {
        const qint64 v = valor.toLongLong();
        return v == 0 ? QString() : formatea(v);
    }
    case Muestra::Importe:
        // The amount is made from the double and then formatted for the main currency, so the text
        // may have fewer decimals than the stored value. Calculations therefore start from the
        // stored value, as vista_de does for PVP 1.
        return formatea(como_importe(valor.toDouble()), int(G.MonedaPrincipal));
    case Muestra::Cantidad:
        // A Single is formatted from its float. Widened to double, 0.1 would become 0.10000000149
        // and might show digits nobody typed.
        return c.tipo == FieldType::Double ? formatea(QVariant(valor.toDouble()), int(FormatoCantidades))
                                           : formatea(QVariant(valor.toFloat()), int(FormatoCantidades));
    case Muestra::Libre:
        return formatea(QVariant(valor.toFloat()));
    case Muestra::Fecha: {
        const QDate f = valor.toDate();
        return f.isValid() ? formatea(QVariant(f)) : QString();
    }
    case Muestra::Casilla:
        return valor.toBool() ? QStringLiteral("Si") : QStringLiteral("No");
    }
    return {};
}

// The way back from texto_campo: takes what a control holds and gives a value of the field's type.
// The result is empty in one case, a text in a date field that is not a date, so the caller can
// refuse it before saving.
std::optional<QVariant> valor_de_control(const CampoArticulo &c, const QVariant &control)
{
    const QString t = control.toString();
    switch (c.tipo) {
    case FieldType::Boolean:
        // A check box may arrive as a real boolean or as the text texto_campo writes. "Si" must
        // match exactly; any other text counts as false.
        return QVariant(control.typeId() == QMetaType::Bool ? control.toBool() : t == QLatin1String("Si"));
    case FieldType::Long:
        return QVariant(a_largo(t));
    case FieldType::Integer:
        return QVariant(a_entero(t));
    case FieldType::Single:
        return QVariant(a_simple(t));
    case FieldType::Double:
        return QVariant(a_doble(t));
    case FieldType::DateTime:
        // A blank date is valid input and means no date, stored as fecha_cero(). It is tested
        // before es_fecha so that clearing the box is not refused.
        if (t.trimmed().isEmpty())
            return QVariant(fecha_cero());
        if (!es_fecha(t.trimmed()))
            return std::nullopt;
        return QVariant(a_fecha(t.trimmed()));
    default:
        return QVariant(t);
    }
}

// Every card field first gets its empty value, so the record has no missing keys and
// guarda_articulo writes all of them. The inserts after the loop replace some of those values with
// the defaults of a new article.
RegistroArticulo articulo_nuevo(const QDate &hoy)
{
    RegistroArticulo r;
    for (const CampoArticulo &c : campos_articulo())
        r.insert(QString::fromUtf8(c.campo), vacio_de(c));
    r.insert(QStringLiteral("Tipo Impuesto"), 1);
    r.insert(QStringLiteral("Tipo Articulo"), QStringLiteral("Material"));
    r.insert(QStringLiteral("Tabla Descuento"), 0);
    r.insert(QStringLiteral("Fecha Alta"), hoy);
    return r;
}

// How an article is read: every field of the table named in the statement, the columns in name
// order, so the record's map is filled from its end, and the column of each card field (-1 for
// one the table lacks).
struct LecturaArticulo {
    // Takes the reference as its one parameter. Result column i is campos[i], as both follow the
    // same order.
    QString sql;
    std::vector<db::FieldDef> campos;
    // Positions in campos, sorted by field name: for a table with the fields Stock, Familia, Peso
    // it holds 1, 2, 0.
    std::vector<int> por_nombre;
    // Indexed by position in campos_articulo(), giving the column of the result.
    std::vector<int> columna_de_campo;
};

namespace {

// The plan depends on the table's fields and not on the article, so it is kept through schemaMemo
// and shared by the rows read with it. It is const because several FilaArticulo may hold it at
// once.
std::shared_ptr<const LecturaArticulo> lectura_articulo(db::Database &bd)
{
    return db::schemaMemo<LecturaArticulo>(bd, QStringLiteral("articulos::lectura"), [&bd] {
        LecturaArticulo l;
        l.campos = bd.fields(QStringLiteral("Articulos"));
        QStringList columnas;
        for (const db::FieldDef &f : l.campos) {
            l.por_nombre.push_back(int(columnas.size()));
            columnas << q(f.name);
        }
        // Uses the same QString order as the keys of the record's map; registro() relies on it to
        // append at the end.
        std::sort(l.por_nombre.begin(), l.por_nombre.end(),
                  [&l](int a, int b) { return l.campos[size_t(a)].name < l.campos[size_t(b)].name; });
        // Both sides are quoted the same way, so the search compares like with like. indexOf gives
        // -1 for a card field the table lacks, and valor() turns that into a null value.
        for (const CampoArticulo &c : campos_articulo())
            l.columna_de_campo.push_back(int(columnas.indexOf(q(QString::fromUtf8(c.campo)))));
        l.sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", "))
                + QStringLiteral(" FROM \"Articulos\" WHERE \"Referencia\" = ?");
        return l;
    });
}

} // namespace

// The keys arrive in ascending order, so the end is the right hint for each insert and the map is
// filled without searching. The record holds all fields of the table, including those the card
// does not show.
RegistroArticulo FilaArticulo::registro() const
{
    RegistroArticulo r;
    for (const int i : m_lectura->por_nombre)
        r.insert(r.cend(), m_lectura->campos[size_t(i)].name, m_valores.at(i));
    return r;
}

// The argument is a position in campos_articulo(), not a column of the table. It is not checked
// against the range.
QVariant FilaArticulo::valor(size_t campo) const
{
    const int columna = m_lectura->columna_de_campo[campo];
    return columna < 0 ? QVariant() : m_valores.at(columna);
}

// Reads the row into memory, converting each value by its declared type, so the result no longer
// needs the cursor. Empty when no article has that reference. valor() then serves single fields
// without building the whole map, which registro() does on demand.
std::optional<FilaArticulo> lee_fila_articulo(const std::shared_ptr<db::Database> &bd, const QString &referencia)
{
    FilaArticulo f;
    f.m_lectura = lectura_articulo(*bd);
    db::Cursor c(*bd, f.m_lectura->sql, {referencia});
    if (!c.next())
        return std::nullopt;
    f.m_valores.reserve(qsizetype(f.m_lectura->campos.size()));
    for (size_t i = 0; i < f.m_lectura->campos.size(); ++i)
        f.m_valores.append(db::fromStorage(f.m_lectura->campos[i].type, c.value(int(i))));
    return f;
}

std::optional<RegistroArticulo> lee_articulo(const std::shared_ptr<db::Database> &bd, const QString &referencia)
{
    const std::optional<FilaArticulo> f = lee_fila_articulo(bd, referencia);
    return f ? std::optional(f->registro()) : std::nullopt;
}

// Saves in one transaction. Without leido the article is new and its reference must be free. With
// leido, the row is compared with what the user was shown, and the save is refused if another
// workstation changed or deleted it meanwhile. Any error undoes everything and is thrown on to the
// caller.
void guarda_articulo(const std::shared_ptr<db::Database> &bd, const RegistroArticulo &valores,
                     const std::optional<RegistroArticulo> &leido)
{
    // A stored article is looked up by the reference it was read with, a new one by the reference
    // typed.
    const QString referencia = leido ? leido->value(QStringLiteral("Referencia")).toString()
                                     : valores.value(QStringLiteral("Referencia")).toString();
    bd->begin();
    try {
        auto t = bd->openTable(QStringLiteral("Articulos"));
        t->setIndex(0);
        const bool existe = t->seek(db::SeekOp::Equal, {referencia});
        if (!leido) {
            if (existe)
                throw db::Error(db::ErrDuplicateKey, QStringLiteral("Este código ya existe."));
            t->addNew();
        } else {
            if (!existe)
                throw db::Error(ErrArticuloCambiado, QStringLiteral("El artículo ") + referencia
                                                         + QStringLiteral(" ha sido eliminado en otro puesto. No se han guardado los cambios."));
            // Just the card's fields are compared, those the user saw. For example, if PVP 1 was
            // read as 10 and the table now holds 12, the save stops here, before anything is
            // written.
            for (const CampoArticulo &c : campos_articulo()) {
                const QString campo = QString::fromUtf8(c.campo);
                // Sales and purchases move the stock all the time; comparing it would refuse saves
                // in which nobody else touched the card.
                if (campo == Stock)
                    continue;
                if (!mismo_valor(c, t->value(campo), leido->value(campo)))
                    throw db::Error(ErrArticuloCambiado, QStringLiteral("El artículo ") + referencia
                                                             + QStringLiteral(" ha sido modificado en otro puesto desde que se mostró. No se han guardado los cambios."));
            }
            t->edit();
        }
        // The stock of a stored article moves by what the user changed, so that the units another
        // workstation sold or bought meanwhile are kept.
        const bool por_diferencia = leido && valores.contains(Stock);
        for (const CampoArticulo &c : campos_articulo()) {
            const QString campo = QString::fromUtf8(c.campo);
            // A field missing from valores keeps its stored value, so a caller may pass just part
            // of a record. A new article has no earlier stock to differ from, so its stock is
            // written directly.
            if (valores.contains(campo) && !(por_diferencia && campo == Stock))
                t->setValue(campo, valores.value(campo));
        }
        t->update();
        if (por_diferencia) {
            // Read as 10 and typed as 15 gives +5. If another workstation sold 2 in the meantime,
            // the table holds 8 and ends at 13, not 15. The addition is done inside the statement,
            // on the value stored at that moment.
            const double diferencia = valores.value(Stock).toDouble() - leido->value(Stock).toDouble();
            if (diferencia != 0.0)
                bd->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + ? WHERE \"Referencia\" = ?"),
                            {diferencia, referencia});
        }
        bd->commit();
    } catch (...) {
        // Undone before the error is thrown on, so the caller never finds a transaction left open
        // or a half-saved article.
        bd->rollback();
        throw;
    }
}

// The article and its notes go together or not at all. The result tells whether the article
// existed; notes stored under the reference are deleted even when it did not.
bool elimina_articulo(const std::shared_ptr<db::Database> &bd, const QString &referencia)
{
    bd->begin();
    try {
        const qint64 n = bd->execute(QStringLiteral("DELETE FROM \"Articulos\" WHERE \"Referencia\" = ?"), {referencia});
        bd->execute(QStringLiteral("DELETE FROM \"Anotaciones\" WHERE \"Fichero\" = 'Articulos' AND \"Codigo\" = ?"), {referencia});
        bd->commit();
        return n > 0;
    } catch (...) {
        bd->rollback();
        throw;
    }
}

QString nombre_relacionado(const std::shared_ptr<db::Database> &bd, const QString &tabla, const QString &campo_nombre,
                           qint32 codigo)
{
    return nombre_de(*bd, sql_nombre(tabla, campo_nombre), codigo);
}

float iva_tipo_impuesto(const std::shared_ptr<db::Database> &bd, qint32 codigo)
{
    db::Cursor c(*bd, QStringLiteral("SELECT \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = ? LIMIT 1"), {codigo});
    // A code without a tax type counts as 0 % VAT, so the price with VAT can still be worked out.
    return c.next() ? c.single(0) : 0.0f;
}

// Adds up price and cost of the components of a composed article. Both sums are 0 when it has no
// lines. The left join keeps a line whose component is no longer in "Articulos", so its price
// still counts.
TotalesComposicion totales_composicion(const std::shared_ptr<db::Database> &bd, const QString &referencia)
{
    TotalesComposicion t;
    db::Query c(bd,
                QStringLiteral("SELECT c.\"Cantidad\", c.\"Precio\", a.\"Ultimo Precio Compra\" FROM \"Articulos Compuestos\" c"
                               " LEFT JOIN \"Articulos\" a ON a.\"Referencia\" = c.\"Referencia\""
                               " WHERE c.\"Articulo\" = ? ORDER BY c.\"Linea\""),
                {referencia});
    struct Fila {
        float cantidad, precio_simple;
        double precio;
        float coste_simple;
        double coste;
    };
    std::vector<Fila> filas;
    while (c.next()) {
        const db::Importe precio = db::amountOf(c.value(1)), coste = db::amountOf(c.value(2));
        // Each amount is kept in single and in double form, because the precision of the sum is
        // chosen later, in suma. The quantity is rounded to 2 decimals here, before it multiplies
        // anything.
        filas.push_back({redondea(c.value(0).toFloat(), 2), precio.simple(), precio.doble(), coste.simple(), coste.doble()});
    }
    // In single precision below the limit, exact from it on.
    const int k = int(G.MonedaPrincipal);
    // Runs the same loop in whichever precision en_su_precision selects: p carries the number type
    // and turns each stored pair into it. The term gives the amount per unit, and the quantity
    // multiplies it here.
    const auto suma = [&](auto &&termino) {
        return en_su_precision(decimales_tipo(k), [&](const auto &p) {
            typename std::decay_t<decltype(p)>::Tipo s = 0;
            for (const Fila &f : filas)
                s += termino(p, f) * p(f.cantidad);
            return s;
        });
    };
    // The unit price is rounded before it is multiplied, the cost below is not. With two decimals,
    // 3 units at 1.234 add 3 x 1.23 = 3.69 to the price, but 3.702 to the cost.
    t.pvp = suma([k](const auto &p, const Fila &f) { return redondea_tipo(p(f.precio_simple, f.precio), k); });
    t.coste = suma([](const auto &p, const Fila &f) { return p(f.coste_simple, f.coste); });
    return t;
}

namespace {

// The names of the card's fields and of their controls, as texts.
const std::vector<std::pair<QString, QString>> &nombres_campos()
{
    // Converted once and kept, as vista_de needs these names for each article shown. Entry i
    // belongs to field i of campos_articulo().
    static const std::vector<std::pair<QString, QString>> nombres = [] {
        std::vector<std::pair<QString, QString>> n;
        for (const CampoArticulo &c : campos_articulo())
            n.emplace_back(QString::fromUtf8(c.campo), QString::fromUtf8(c.control));
        return n;
    }();
    return nombres;
}

// The view from valor(i), the stored value of field i of campos_articulo(), written over every
// entry an earlier view left in v.
template <typename V> void vista_de(const std::shared_ptr<db::Database> &bd, V &&valor_de, bool segunda_moneda, VistaArticulo &v)
{
    // The steps depend on each other: the loop fills boxes, check boxes and codes; the names, the
    // VAT price, the second currency and the composition totals are then taken from them. As v may
    // come from another article, optional parts that do not apply are cleared and not just
    // skipped.
    const auto &nombres = nombres_campos();
    // The codes of the boxes that name a row beside them (2 to 6, 26) as their digits read back:
    // the stored number, 0 beyond a Long.
    std::array<qint32, 27> codigos{};
    for (size_t i = 0; i < campos_articulo().size(); ++i) {
        const CampoArticulo &c = campos_articulo()[i];
        const QVariant valor = valor_de(i);
        if (c.muestra == Muestra::Casilla)
            v.casillas[nombres[i].second] = valor.toBool();
        else if (c.muestra == Muestra::Lista)
            v.tipo_articulo = valor.toString();
        else
            v.cajas[c.caja] = texto_campo(c, valor);
        // Kept unformatted beside the box text, since the price with VAT and the second currency
        // are worked out from it.
        if (c.caja == CajaPVP1)
            v.pvp1 = como_importe(valor.toDouble()).toDouble();
        // The array ends at box 26, so digit fields with higher boxes, such as 32, 35 and 36, are
        // left out; they name no row in another table.
        if ((c.muestra == Muestra::Digitos || c.muestra == Muestra::DigitosOferta) && c.caja >= 0 && c.caja < int(codigos.size())) {
            const qint64 n = valor.toLongLong();
            // A number that does not fit 32 bits becomes 0, and is not cut to its low bits, which
            // could name an unrelated row.
            codigos[size_t(c.caja)] = n < INT_MIN || n > INT_MAX ? 0 : qint32(n);
        }
    }
    // The statements are composed once; after that, each article just binds its codes.
    static const std::pair<int, QString> relaciones[] = {
        {2, sql_nombre(QStringLiteral("Familias"), QStringLiteral("Nombre"))},
        {3, sql_nombre(QStringLiteral("Tipos de Impuestos"), QStringLiteral("Nombre"))},
        {4, sql_nombre(QStringLiteral("Proveedores"), QStringLiteral("Razon Social"))},
        {5, sql_nombre(QStringLiteral("Proveedores"), QStringLiteral("Razon Social"))},
        {6, sql_nombre(QStringLiteral("Proveedores"), QStringLiteral("Razon Social"))},
        {26, sql_nombre(QStringLiteral("Ofertas"), QStringLiteral("Nombre"))},
    };
    for (const auto &[caja, sql] : relaciones) {
        // An empty box has no name to look up. This is how an offer of 0, shown as empty, avoids a
        // query.
        const QString &texto = v.cajas[caja];
        v.nombres[caja] = texto.isEmpty() ? QString() : nombre_de(*bd, sql, codigos[size_t(caja)]);
    }
    // The price with VAT and the other currency from the tariff as it is stored, not as rounded on screen.
    v.cajas[CajaPVP1IVA] = texto_pvp1_iva(v.pvp1, iva_tipo_impuesto(bd, codigos[CajaTipoImpuesto]));
    // PVP 1 is converted from the stored price, the other boxes from their text, so this has to
    // follow the steps that fill them.
    if (segunda_moneda)
        for (int caja : {15, 16, 17, 18, 19, 20, 21, 22, 23, 30, 37, 60})
            v.segunda_moneda[caja] = texto_segunda_moneda(caja == CajaPVP1 ? formatea(como_importe(v.pvp1)) : v.cajas[caja]);
    else
        v.segunda_moneda.clear();
    v.compuesto = v.casillas[QStringLiteral("chkCompuesto")];
    // The query over the components runs for composed articles alone; for others the totals are
    // emptied so that those of the previous article do not stay on the card.
    if (v.compuesto) {
        const TotalesComposicion t = totales_composicion(bd, v.cajas[CajaReferencia]);
        v.total_pvp_composicion = formatea(como_importe(t.pvp), int(G.MonedaPrincipal));
        v.total_coste_composicion = formatea(como_importe(t.coste), int(G.MonedaPrincipal));
    } else {
        v.total_pvp_composicion.clear();
        v.total_coste_composicion.clear();
    }
}

} // namespace

VistaArticulo vista_articulo(const std::shared_ptr<db::Database> &bd, const RegistroArticulo &r, bool segunda_moneda)
{
    VistaArticulo v;
    // A record is searched by field name, and a name it lacks yields a null value, shown as that
    // type's empty or zero text.
    vista_de(bd, [&r](size_t i) { return r.value(nombres_campos()[i].first); }, segunda_moneda, v);
    return v;
}

void vista_articulo(const std::shared_ptr<db::Database> &bd, const FilaArticulo &f, bool segunda_moneda, VistaArticulo &v)
{
    // A row is read by position, without building a map, and v is reused by the caller, which
    // suits moving from article to article.
    vista_de(bd, [&f](size_t i) { return f.valor(i); }, segunda_moneda, v);
}

// Hands over the waiting prices as pairs of box and text, and empties them so they are applied
// once. With texts waiting at positions 0 and 2, it returns those for caja_pvp(1) and caja_pvp(3);
// a second call returns nothing.
std::vector<std::pair<int, QString>> aplica_precios_composicion(QString (&pendientes)[9])
{
    std::vector<std::pair<int, QString>> r;
    for (int n = 1; n <= 9; ++n) {
        QString &p = pendientes[n - 1];
        if (p.isEmpty())
            continue;
        r.emplace_back(caja_pvp(n), p);
        p.clear();
    }
    return r;
}

// Considers references made of digits alone and returns the text as stored, leading zeros
// included. Plain text order would put "9" above "10"; by length first, 2 digits beat 1. "0099"
// counts as 99 and loses to "100". No conversion to a number takes place, so long references
// cannot overflow. Empty when there is no such reference.
std::optional<QString> mayor_referencia_numerica(const std::shared_ptr<db::Database> &bd)
{
    // Compared by value: the longest number without its leading zeros, then by its digits.
    const QVariant v = bd->scalar(QStringLiteral(
        "SELECT \"Referencia\" FROM \"Articulos\" WHERE \"Referencia\" <> '' AND \"Referencia\" NOT GLOB '*[^0-9]*'"
        " ORDER BY length(ltrim(\"Referencia\", '0')) DESC, ltrim(\"Referencia\", '0') DESC LIMIT 1"));
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

// A proposal reserves nothing: two workstations may be offered the same reference, and
// guarda_articulo then refuses the second one as a duplicate.
QString propuesta_referencia(const std::shared_ptr<db::Database> &bd, bool rellena)
{
    return referencia_siguiente(mayor_referencia_numerica(bd), rellena);
}

} // namespace articulos
