/*
 * Reads, writes, lists and checks print formats, each held as one header row plus the item rows of
 * three bands. lee_formato turns the stored rows into a FormatoImpresion, and both forms of
 * guarda_formato put one back through the same writer inside a transaction; the second form first
 * rereads the stored format and compares it with the one the caller had read. fuera_de_limites and
 * fichero_desconocido judge a format in memory and return a message instead of throwing. No state
 * changes between calls: the database functions work on the connection they are given.
 */
#include "printing/formato.h"

#include "platform/db/transaction.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/formatos.h"

#include <QRegularExpression>

#include <cmath>
#include <tuple>


namespace impresion {

namespace {

const QString TablaFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString TablaCampos = QStringLiteral("Campos Impresion Documentos");

// Null counts as false. A driver may hand a yes/no column over as a boolean or as a number, and
// any number other than 0 is true, so 1 and -1 both read as yes.
bool si(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toLongLong() != 0;
}

// Null becomes 0, so a caller that must tell "no value" from a real 0 has to test the variant
// itself, as elemento_de does for "Vertical".
float simple(const QVariant &v) { return v.isNull() ? 0.0f : float(v.toDouble()); }

// Takes the columns by name from the row the snapshot is on and does not move it. "Ubicacion" is
// left to lee_formato, which needs it to choose the band.
ElementoFormato elemento_de(const db::Snapshot &s)
{
    ElementoFormato e;
    e.linea = s.value(QStringLiteral("Linea")).toInt();
    e.campo = s.value(QStringLiteral("Campo")).toString();
    e.texto = s.value(QStringLiteral("Texto")).toString();
    e.horizontal = simple(s.value(QStringLiteral("Horizontal")));
    // Kept as a variant for two uses: once converted, an empty value and a stored 0 are the same
    // float, and maximo_vertical must skip the empty ones.
    const QVariant v = s.value(QStringLiteral("Vertical"));
    e.vertical = simple(v);
    e.vertical_vacio = v.isNull();
    e.alineacion = s.value(QStringLiteral("Alineacion")).toString();
    e.fuente = s.value(QStringLiteral("Fuente")).toString();
    e.tamano = simple(s.value(QStringLiteral("Tamaño")));
    e.negrita = si(s.value(QStringLiteral("Negrita")));
    e.cursiva = si(s.value(QStringLiteral("Cursiva")));
    e.subrayado = si(s.value(QStringLiteral("Subrayado")));
    e.fin_horizontal = simple(s.value(QStringLiteral("FinHorizontal")));
    e.fin_vertical = simple(s.value(QStringLiteral("FinVertical")));
    e.color = s.value(QStringLiteral("Color")).toString();
    return e;
}

} // namespace

// Any text other than "Detalle" and "Pie" falls to the header band, so a row with an unexpected
// "Ubicacion" is still loaded. The reference points into the format and lasts as long as it does.
std::vector<ElementoFormato> &FormatoImpresion::banda(const QString &ubicacion)
{
    if (ubicacion == BandaDetalle)
        return detalle_items;
    if (ubicacion == BandaPie)
        return pie;
    return cabecera;
}

const std::vector<ElementoFormato> &FormatoImpresion::banda(const QString &ubicacion) const
{
    // The other overload just picks a vector and changes nothing, so casting const away lets both
    // share a single choice of band.
    return const_cast<FormatoImpresion *>(this)->banda(ubicacion);
}

const QStringList &tipos_formato()
{
    // The document types first (tickets and assistance reports ahead of the catalogue's order),
    // then the collections, payments, income and expenses.
    static const QStringList tipos = [] {
        using schema::Tipo;
        // These two open the list, and the contains test below keeps the catalogue loop from
        // adding them a second time.
        QStringList t{schema::nombre_tipo(Tipo::Tickets), schema::nombre_tipo(Tipo::Partes)};
        for (const schema::TipoDocumento &e : schema::tipos_documento())
            if (!t.contains(e.nombre))
                t << e.nombre;
        // Two passes over the same table: entries whose causante() is false go in first, those
        // where it is true after them, each group in the table's own order.
        for (const bool causante : {false, true})
            for (const schema::TablaTesoreria &e : schema::tablas_tesoreria())
                if (e.causante() == causante)
                    t << e.nombre;
        return t;
    }();
    return tipos;

}

// Treasury names are not in the document catalogue, so they give false; the designer then closes
// the Detalle and Pie pages.
bool es_tipo_documento(const QString &fichero)
{
    return schema::tipo_documento_de(fichero) != nullptr;
}

// A name that is no document type comes back unchanged, without a check that such a table exists.
QString tabla_registro(const QString &fichero)
{
    const schema::TipoDocumento *e = schema::tipo_documento_de(fichero);
    return e ? e->tabla_cabecera() : fichero;
}

// Two queries with no transaction of their own. The checked save calls this inside its
// transaction, so that the comparison and the write belong together.
std::optional<FormatoImpresion> lee_formato(db::Database &base, qint32 codigo)
{
    auto s = base.openSnapshot(QStringLiteral("SELECT * FROM %1 WHERE \"Codigo\" = ?").arg(db::quoted(TablaFormatos)),
                               {codigo});
    if (s->eof())
        return std::nullopt;
    FormatoImpresion f;
    f.codigo = codigo;
    f.descripcion = s->value(QStringLiteral("Descripcion")).toString();
    f.fichero = s->value(QStringLiteral("Fichero")).toString();
    f.ancho = simple(s->value(QStringLiteral("Ancho")));
    f.alto = simple(s->value(QStringLiteral("Alto")));
    f.alto_cabecera = simple(s->value(QStringLiteral("Alto Cabecera")));
    f.alto_pie = simple(s->value(QStringLiteral("Alto Pie")));
    f.archivo_imagen = s->value(QStringLiteral("Archivo Imagen")).toString();
    f.horizontal_imagen = simple(s->value(QStringLiteral("Horizontal Imagen")));
    f.vertical_imagen = simple(s->value(QStringLiteral("Vertical Imagen")));
    f.pagina_predeterminada = si(s->value(QStringLiteral("Pagina Predeterminada")));
    f.ticket = si(s->value(QStringLiteral("Ticket")));
    f.detalle = si(s->value(QStringLiteral("Detalle")));
    // Read here but absent from the columns escribe_formato writes: an update of an existing row
    // leaves the stored value as it is.
    f.sin_cabecera = si(s->value(QStringLiteral("Sin Cabecera")));
    f.longitud_descripcion = s->value(QStringLiteral("Longitud Descripcion")).toInt();
    // One query brings the items of all three bands. Ordering by "Linea" is what puts each vector
    // in line order, since push_back keeps the order of arrival.
    auto items = base.openSnapshot(
        QStringLiteral("SELECT * FROM %1 WHERE \"Codigo\" = ? ORDER BY \"Linea\"").arg(db::quoted(TablaCampos)), {codigo});
    for (; !items->eof(); items->moveNext())
        f.banda(items->value(QStringLiteral("Ubicacion")).toString()).push_back(elemento_de(*items));
    return f;
}

bool existe_formato(db::Database &base, qint32 codigo)
{
    // The query yields the constant 1 for a row found, so a null result can only mean that no row
    // has the code.
    return !base.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Codigo\" = ?").arg(db::quoted(TablaFormatos)), {codigo})
                .isNull();
}

qint64 siguiente_codigo_formato(db::Database &base)
{
    // MAX over an empty table is null, hence the separate 1. Gaps are not reused: codes 1, 2 and 9
    // give 10. The sum is made in 64 bits, so one past the highest 32-bit code does not overflow.
    const QVariant ultimo = base.scalar(QStringLiteral("SELECT MAX(\"Codigo\") FROM %1").arg(db::quoted(TablaFormatos)));
    return ultimo.isNull() ? 1 : ultimo.toLongLong() + 1;
}

namespace {

// Needs a transaction around it, which both forms of guarda_formato open: the items of a band are
// deleted before the new ones go in, and a failure between the two would otherwise lose them.
void escribe_formato(db::Database &base, const FormatoImpresion &f)
{
    {
        // The order must match columnas below, value by value, because the parameters are bound by
        // position. A new column has to be added to both lists at the same place.
        const QVariantList valores{f.descripcion.left(40), f.fichero, f.ancho, f.alto, f.alto_cabecera, f.alto_pie,
                                   f.archivo_imagen.left(100), f.horizontal_imagen, f.vertical_imagen,
                                   f.pagina_predeterminada, f.ticket, f.detalle, f.longitud_descripcion};
        // One list serves both statements. The update splits it at each comma and space, so no
        // column name in it may contain that pair.
        const QString columnas = QStringLiteral(
            "\"Descripcion\", \"Fichero\", \"Ancho\", \"Alto\", \"Alto Cabecera\", \"Alto Pie\", \"Archivo Imagen\", "
            "\"Horizontal Imagen\", \"Vertical Imagen\", \"Pagina Predeterminada\", \"Ticket\", \"Detalle\", "
            "\"Longitud Descripcion\"");
        if (existe_formato(base, f.codigo)) {
            QString sets;
            for (const QString &c : columnas.split(QStringLiteral(", ")))
                sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = ?");
            // The code goes last here, since its placeholder stands in the WHERE clause after all
            // the SET ones.
            QVariantList p = valores;
            p << f.codigo;
            base.execute(QStringLiteral("UPDATE %1 SET %2 WHERE \"Codigo\" = ?").arg(db::quoted(TablaFormatos), sets), p);
        } else {
            // The code goes first here, as "Codigo" heads the column list: one "?" for it, then
            // one ", ?" for each entry of valores.
            QVariantList p{f.codigo};
            p << valores;
            base.execute(QStringLiteral("INSERT INTO %1 (\"Codigo\", %2) VALUES (?%3)")
                             .arg(db::quoted(TablaFormatos), columnas, QStringLiteral(", ?").repeated(valores.size())),
                         p);
        }
        // Each band is emptied and written again rather than compared row by row, so items the
        // user removed disappear and renumbered lines cannot clash with old ones.
        for (const QString &banda : {BandaCabecera, BandaDetalle, BandaPie}) {
            base.execute(QStringLiteral("DELETE FROM %1 WHERE \"Codigo\" = ? AND \"Ubicacion\" = ?").arg(db::quoted(TablaCampos)),
                         {f.codigo, banda});
            for (const ElementoFormato &e : f.banda(banda)) {
                if (e.campo.isEmpty())
                    continue;
                // No column list: the sixteen values follow the physical column order of the
                // table, and a column added or moved there must be matched here. The size becomes
                // a whole number from 0 to 255, so 10.5 is stored as 10 and 300 as 255.
                base.execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(db::quoted(TablaCampos)),
                             {f.codigo, banda, e.linea, e.campo.left(25), e.texto.left(40), e.horizontal, e.vertical,
                              e.alineacion.left(10), e.fuente.left(25), qBound(0, redondeo_par(e.tamano), 255), e.negrita, e.cursiva,
                              e.subrayado, e.fin_horizontal, e.fin_vertical, e.color.left(20)});
            }
        }
    }
}

} // namespace

// Overwrites whatever is stored under the code, without looking at what other workstations did;
// the overload below is the one that checks.
void guarda_formato(db::Database &base, const FormatoImpresion &f)
{
    db::inTransaction(base, [&] { escribe_formato(base, f); });
}

void guarda_formato(db::Database &base, const FormatoImpresion &f, const std::optional<FormatoImpresion> &leido)
{
    db::inTransaction(base, [&] {
        // Read again inside the transaction, under the code the format had when it was read, or
        // under the new code when there was none.
        const std::optional<FormatoImpresion> ahora = lee_formato(base, leido ? leido->codigo : f.codigo);
        if (!leido && ahora)
            throw db::Error(db::ErrDuplicateKey, QStringLiteral("Este código ya existe."));
        if (leido && !ahora)
            throw db::Error(db::ErrRecordChanged, QStringLiteral("Otra estación de trabajo ha eliminado este formato "
                                                                 "desde que se leyó. Los cambios no se han guardado."));
        // Compares every field and every item, sin_cabecera included. Exact equality of the floats
        // works because both sides went through the same conversions in lee_formato.
        if (leido && *ahora != *leido)
            throw db::Error(db::ErrRecordChanged, QStringLiteral("Otra estación de trabajo ha modificado este formato "
                                                                 "desde que se leyó. Los cambios no se han guardado."));
        escribe_formato(base, f);
    });
}

// Items hang from the format by its code, so both tables are cleared together. A code that is not
// there deletes no rows.
void borra_formato(db::Database &base, qint32 codigo)
{
    db::inTransaction(base, [&] {
        base.execute(QStringLiteral("DELETE FROM %1 WHERE \"Codigo\" = ?").arg(db::quoted(TablaFormatos)), {codigo});
        base.execute(QStringLiteral("DELETE FROM %1 WHERE \"Codigo\" = ?").arg(db::quoted(TablaCampos)), {codigo});
    });
}

// "Fichero" is compared in the query with the whole type name; a type without formats gives an
// empty vector.
std::vector<EntradaFormato> formatos_de_tipo(db::Database &base, const QString &fichero)
{
    std::vector<EntradaFormato> r;
    auto s = base.openSnapshot(QStringLiteral("SELECT \"Codigo\", \"Descripcion\" FROM %1 WHERE \"Fichero\" = ? ORDER BY \"Codigo\"")
                                   .arg(db::quoted(TablaFormatos)),
                               {fichero});
    for (; !s->eof(); s->moveNext())
        r.push_back({s->value(0).toInt(), s->value(1).toString()});
    return r;
}

std::optional<QString> fichero_desconocido(const FormatoImpresion &f)
{
    if (tipos_formato().contains(f.fichero))
        return std::nullopt;
    return QStringLiteral("El formato %1 no se puede imprimir. «%2» no es un tipo de documento ni una tabla de tesorería.")
        .arg(f.codigo)
        .arg(f.fichero);
}

// Checks the header boxes, then the bands in order, and stops at the first value outside its
// range. Both ends of a range are allowed: on paper 29.7 high, a "Vertical" of 29.7 passes and 30
// does not.
std::optional<FueraDeLimites> fuera_de_limites(const FormatoImpresion &f)
{
    // With the printer's own paper, or with no positive size given, the real size is unknown, so
    // the general maximum stands in. A negative size still fails, as the box itself must be at
    // least 0.
    const bool propio = f.pagina_predeterminada || f.ancho <= 0 || f.alto <= 0;
    const double ancho = f.ticket ? MaximoColumnasTicket : propio ? MaximoPapelCm : f.ancho;
    const double alto = f.ticket ? MaximoFilasTicket : propio ? MaximoPapelCm : f.alto;
    const QString donde = f.ticket ? QStringLiteral("del ticket") : QStringLiteral("del papel");
    auto fuera = [&](double v, double maximo) { return !(v >= 0 && v <= maximo); };   // NaN too
    auto texto = [&](const QString &quien, const QString &que, double maximo) {
        // The limit was widened from a float. Narrowing it again gives back the stored number,
        // where the double made from 29.7 holds 29.700000762939453.
        return quien + QStringLiteral(": ") + que + QStringLiteral(" fuera ") + donde + QStringLiteral(" (de 0 a ")
               + servicios::formatea(QVariant(float(maximo))) + QStringLiteral(").");
    };
    // The header boxes first, in the window's order.
    const std::tuple<float, double, int, const char *> cajas[] = {
        {f.ancho, MaximoPapelCm, 2, "Ancho"},
        {f.alto, MaximoPapelCm, 3, "Alto"},
        {f.alto_cabecera, alto, 4, "Alto Cabecera"},
        {f.alto_pie, alto, 5, "Alto Pie"},
        {f.horizontal_imagen, f.ticket ? MaximoPapelCm : ancho, 7, "Horizontal"},
        {f.vertical_imagen, f.ticket ? MaximoPapelCm : alto, 8, "Vertical"},
    };
    // A ticket skips boxes 2 to 5, its paper and band heights, which the designer disables for
    // tickets. The image position is checked in both cases.
    for (const auto &[v, maximo, caja, nombre] : cajas)
        if (!(f.ticket && caja <= 5) && fuera(v, maximo)) {
            FueraDeLimites r;
            r.texto = texto(QStringLiteral("Formato"), QString::fromUtf8(nombre), maximo);
            r.columna = caja;
            return r;
        }
    const QStringList bandas{BandaCabecera, BandaDetalle, BandaPie};
    for (int b = 0; b < 3; ++b)
        for (const ElementoFormato &e : f.banda(bandas.at(b))) {
            // On a ticket the start position is counted in columns and rows, up to 255, while the
            // end position is held to the centimetre maximum. The numbers 2, 3, 10 and 11 are the
            // designer's grid columns.
            const std::tuple<float, double, int, QString> posiciones[] = {
                {e.horizontal, ancho, 2, f.ticket ? QStringLiteral("Columna") : QStringLiteral("Horizontal")},
                {e.vertical, alto, 3, f.ticket ? QStringLiteral("Linea") : QStringLiteral("Vertical")},
                {e.fin_horizontal, f.ticket ? MaximoPapelCm : ancho, 10, QStringLiteral("Fin Horizontal")},
                {e.fin_vertical, f.ticket ? MaximoPapelCm : alto, 11, QStringLiteral("Fin Vertical")},
            };
            for (const auto &[v, maximo, columna, nombre] : posiciones)
                if (fuera(v, maximo)) {
                    FueraDeLimites r;
                    r.texto = texto(bandas.at(b) + QStringLiteral(", línea ") + QString::number(e.linea)
                                        + QStringLiteral(" (") + e.campo + QLatin1Char(')'),
                                    nombre, maximo);
                    r.banda = b;
                    // The stored line number, not the index in the vector: the two differ when
                    // empty rows were skipped. The designer finds its grid row as this number less
                    // one.
                    r.linea = e.linea;
                    r.columna = columna;
                    return r;
                }
        }
    return std::nullopt;
}

int redondeo_par(double v)
{
    // 2.5 gives 2 and 3.5 gives 4, where rounding halves upwards would give 3 and 4.
    return int(std::nearbyint(v));   // the default rounding mode sends halves to the even number
}

bool es_cifra(const QString &texto)
{
    // Accepts "-1.234,50" and "12". Refuses an empty text, "12," and ",5", as digits are required
    // on both sides of the comma. The places of the dots are not checked.
    static const QRegularExpression cifra(QStringLiteral("^-?[0-9][0-9.]*(,[0-9]+)?$"));
    return cifra.match(texto).hasMatch();
}

int maximo_vertical(const std::vector<ElementoFormato> &items)
{
    // A row beyond the ticket's is never printed, so it makes no room either.
    int r = 1;
    // Items at 2, 7.6 and 300 give 8: the last is beyond 255 and is passed over. The result cannot
    // go down, because a value above the whole number r rounds to r or more.
    for (const ElementoFormato &e : items)
        if (!e.vertical_vacio && e.vertical > r && e.vertical <= MaximoFilasTicket)
            r = redondeo_par(e.vertical);
    return r;
}

} // namespace impresion
