/*
 * Lays out the columns of a search list: from a table and two of its fields, disposicion_busqueda
 * gives the fields a row must carry and the columns to show. A column's texto makes the cell from
 * the row, while orden holds a matching SQL expression over the table alias t, so a change to one
 * usually needs the same change in the other. Document totals come through lote instead, many rows
 * at a time, from a function installed with establece_totales_busqueda.
 */
#include "services/columnas_busqueda.h"

#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/formatos.h"
#include "services/globales.h"

namespace servicios {

namespace {

using db::FieldDef;
using db::FieldType;
using db::quoted;

// The statement that uses these expressions must give the searched table the alias t; the
// subqueries in this code use x for theirs.
QString columna_t(const QString &campo)
{
    return QStringLiteral("t.") + quoted(campo);
}

// Returns a pointer into campos, valid only as long as that list. Null means no such field, and
// the caller decides what to do then.
const FieldDef *definicion(const std::vector<FieldDef> &campos, const QString &nombre)
{
    for (const FieldDef &f : campos)
        if (f.name.compare(nombre, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// A lookup cell that fails shows what could be made of it: the lookup reports nothing inside a list.
QString busca_sin_aviso(db::Database &base, const QString &tabla, const QVariant &clave, const QString &campo,
                        bool con_codigo, bool marca)
{
    try {
        return clave_tabla::busca_campo(base, tabla, clave, campo, con_codigo, marca);
    } catch (const std::exception &) {
        return QString();
    }
}

// "code - name" of a party, or "code -  ¡¡ NO EXISTE !! ", as SQL over the row's party field.
QString orden_busqueda(db::Database &base, const QString &tabla, const QString &campo, const QString &campo_fila)
{
    // Stays in use when the table's index cannot be read, so the layout is still built.
    QString clave = QStringLiteral("Codigo");
    try {
        clave = clave_tabla::campos(base, tabla).first();
    } catch (const std::exception &) {
    }
    // Code 7 with the name "Sol" gives "7 - Sol"; a missing record or a null name gives the mark
    // instead. The arguments are replaced in one pass, so a % inside a name is not taken for a
    // placeholder.
    return QStringLiteral("CAST(%1 AS TEXT) || ' - ' || COALESCE((SELECT x.%2 FROM %3 x WHERE x.%4 = %1), '%5')")
        .arg(columna_t(campo_fila), quoted(campo), quoted(tabla), quoted(clave), MarcaNoExiste);
}

// The lambda copies campo and tipo because it is called later, when the arguments are gone. tipo
// goes to formatea as the kind of format.
ColumnaBusqueda columna_campo(const std::vector<FieldDef> &campos, const QString &titulo, int ancho,
                              const QString &campo, bool derecha = false, std::optional<int> tipo = std::nullopt)
{
    ColumnaBusqueda c;
    c.titulo = titulo;
    c.ancho = ancho;
    c.derecha = derecha;
    c.texto = [campo, tipo](db::Database &, const FilaBusqueda &f) { return formatea(f.valor(campo), tipo); };
    const FieldDef *d = definicion(campos, campo);
    // A field the table does not have becomes the constant NULL, which keeps the SQL valid.
    c.orden = d ? texto_sql(*d, columna_t(d->name)) : QStringLiteral("NULL");
    return c;
}

ColumnaBusqueda columna_parte(db::Database &base, const QString &titulo, int ancho, const QString &campo_fila,
                              const QString &tabla, const QString &campo)
{
    ColumnaBusqueda c;
    c.titulo = titulo;
    c.ancho = ancho;
    c.texto = [campo_fila, tabla, campo](db::Database &b, const FilaBusqueda &f) {
        // The two flags ask for the code in front and for the mark when there is no record, the
        // same form that orden_busqueda builds.
        return busca_sin_aviso(b, tabla, formatea(f.valor(campo_fila)), campo, true, true);
    };
    c.orden = orden_busqueda(base, tabla, campo, campo_fila);
    return c;
}

namespace {

// The catalogue type whose header table t is; null for any other table.
const schema::TipoDocumento *tipo_de_cabecera(const QString &t)
{
    // The pointer leads to the catalogue's own entry. columna_total keeps a reference to it inside
    // its lambda, so the catalogue must outlive the columns.
    for (const schema::TipoDocumento &e : schema::tipos_documento())
        if (e.tabla_cabecera() == t)
            return &e;
    return nullptr;
}

} // namespace

TotalesBusqueda &totales_busqueda()
{
    // One function shared by all the lists, built on first use and empty until
    // establece_totales_busqueda fills it.
    static TotalesBusqueda f;
    return f;
}

// Column 4 of the document headers: each row's "Total", a page of rows in one batch.
ColumnaBusqueda columna_total(const schema::TipoDocumento &tipo)
{
    ColumnaBusqueda c;
    c.titulo = QStringLiteral("Total");
    c.ancho = 1400;
    c.derecha = true;
    // The single-cell text is only a blank, since lote supplies the cells. orden is left unset:
    // the total is not worked out in SQL here.
    c.texto = [](db::Database &, const FilaBusqueda &) { return QString(); };
    c.lote = [&tipo](db::Database &, const std::vector<FilaBusqueda> &filas) {
        std::vector<qint32> numeros;
        numeros.reserve(filas.size());
        // One number per row, in row order, and the texts must come back in that order. A row
        // without "Numero" gives 0.
        for (const FilaBusqueda &f : filas)
            numeros.push_back(qint32(f.valor(QStringLiteral("Numero")).toLongLong()));
        QStringList textos;
        const TotalesBusqueda &totales = totales_busqueda();
        if (totales) {
            // A total that cannot be worked out leaves its cell empty; the list goes on.
            try {
                textos = totales(tipo, numeros, QStringLiteral("Total"));
            } catch (const std::exception &) {
                textos.clear();
            }
        }
        // Fills up to one text per row even when there is no function or it failed: 50 rows with
        // 48 texts gain two empty ones at the end.
        while (textos.size() < int(filas.size()))
            textos << QString();
        return textos;
    };
    return c;
}

} // namespace

// Must run before disposicion_busqueda, which adds the total column only if a function is
// installed by then. Columns already built use a later replacement, because lote reads the
// function on each call.
void establece_totales_busqueda(TotalesBusqueda f) { totales_busqueda() = std::move(f); }

QVariant FilaBusqueda::valor(const QString &campo) const
{
    // A row without its list of names answers an invalid value, the same as for a name not in the
    // list.
    if (!campos)
        return {};
    // Stops at the end of the shorter list. A name listed twice gives its first value, which
    // matters because a layout may add a field that is already a search field.
    for (int i = 0; i < campos->size() && i < valores.size(); ++i)
        if (campos->at(i).compare(campo, Qt::CaseInsensitive) == 0)
            return valores.at(i);
    return {};
}

// The expression e is repeated several times in some results, so it should be a plain column
// reference.
QString texto_sql(const FieldDef &campo, const QString &e)
{
    switch (campo.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return e;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
        return QStringLiteral("CAST(%1 AS TEXT)").arg(e);
    case FieldType::Boolean:
        // Any value other than zero is true, so 1 and -1 both give 'Si'.
        return QStringLiteral("CASE WHEN %1 IS NULL THEN '' WHEN %1 <> 0 THEN 'Si' ELSE 'No' END").arg(e);
    case FieldType::DateTime:
        // Positions in substr count from 1: '2024-03-05 10:30:00' gives '05' from 9, '03' from 6
        // and '2024' from 1, so '05-03-2024'. The time is dropped, and the day 1899-12-30 counts
        // as no date.
        return QStringLiteral("CASE WHEN %1 IS NULL OR substr(%1, 1, 10) = '1899-12-30' THEN '' "
                              "ELSE substr(%1, 9, 2) || '-' || substr(%1, 6, 2) || '-' || substr(%1, 1, 4) END")
            .arg(e);
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        // This format drops trailing zeros, so 12.50 gives '12.5', and rounds to 15 digits, so 0.1
        // + 0.2 gives '0.3'.
        return QStringLiteral("CASE WHEN %1 IS NULL THEN '' ELSE printf('%.15g', %1) END").arg(e);
    }
    // The switch has no default, so a type without a case would end here and be used unconverted.
    return e;
}

// A branch must put in d.campos the fields its columns read, because FilaBusqueda::valor gives an
// invalid value for a field the row does not carry. A table that fits no branch keeps just the
// first two columns.
DisposicionBusqueda disposicion_busqueda(db::Database &base, const QString &tabla, const QString &campo1,
                                         const QString &campo2)
{
    const std::vector<FieldDef> &campos = base.fields(tabla);
    DisposicionBusqueda d;
    // The two search fields stay first in campos. The branches resize or replace their two columns
    // and append the others behind them.
    d.campos << campo1 << campo2;
    d.columnas.push_back(columna_campo(campos, campo1, 1000, campo1));
    d.columnas.push_back(columna_campo(campos, campo2, 3700, campo2));
    auto anchos = [&d](int a1, int a2) {
        d.columnas[0].ancho = a1;
        d.columnas[1].ancho = a2;
    };
    auto lee = [&d](const QStringList &extra) { d.campos << extra; };

    if (tabla == QLatin1String("Articulos")) {
        d.ensanche = 900;
        anchos(1300, 3000);
        lee({QStringLiteral("Ubicacion"), QStringLiteral("Stock"), QStringLiteral("PVP 1"),
             QStringLiteral("Tipo Impuesto")});
        ColumnaBusqueda pvp;
        pvp.titulo = QStringLiteral("PVP1 con IVA");
        pvp.ancho = 1200;
        pvp.derecha = true;
        pvp.texto = [](db::Database &b, const FilaBusqueda &f) {
            // With a PVP 1 of 50 and an IVA of 10, the cell is 50 + 50 * 10 / 100 = 55, formatted
            // for the main currency.
            const float r = a_simple(busca_sin_aviso(b, QStringLiteral("Tipos de Impuestos"),
                                                     f.valor(QStringLiteral("Tipo Impuesto")), QStringLiteral("IVA"),
                                                     false, false));
            const double p = f.valor(QStringLiteral("PVP 1")).toDouble();
            return formatea(QVariant(p + p * double(r) / 100.0), int(G.MonedaPrincipal));
        };
        // The same sum in SQL, where a tax type without a record counts as a rate of 0.
        pvp.orden = QStringLiteral("printf('%.15g', t.\"PVP 1\" + t.\"PVP 1\" * COALESCE((SELECT x.\"IVA\" FROM "
                                   "\"Tipos de Impuestos\" x WHERE x.\"Codigo\" = t.\"Tipo Impuesto\"), 0) / 100)");
        d.columnas.push_back(pvp);
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Stock"), 600, QStringLiteral("Stock"), true,
                                           FormatoCantidades));
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Ubicacion"), 1050, QStringLiteral("Ubicacion")));
    } else if (tabla == QLatin1String("Maquinas")) {
        anchos(1100, 1500);
        lee({QStringLiteral("Marca"), QStringLiteral("Modelo"), QStringLiteral("Color")});
        // Column 2 is the machine type: the row must carry "Tipo Maquina".
        if (!d.campos.contains(QStringLiteral("Tipo Maquina"), Qt::CaseInsensitive))
            lee({QStringLiteral("Tipo Maquina")});
        ColumnaBusqueda tipo = columna_parte(base, campo2, 1500, QStringLiteral("Tipo Maquina"),
                                             QStringLiteral("Tipos de Maquinas"), QStringLiteral("Nombre"));
        // Replaces the plain column built above for campo2: the title stays, but the cell shows
        // the type's code and name.
        d.columnas[1] = tipo;
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Marca"), 1300, QStringLiteral("Marca")));
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Modelo"), 1300, QStringLiteral("Modelo")));
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Color"), 1100, QStringLiteral("Color")));
    } else if (tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores")) {
        anchos(700, 2300);
        lee({QStringLiteral("Domicilio"), QStringLiteral("Telefono 1"), QStringLiteral("Poblacion")});
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Domicilio"), 1400, QStringLiteral("Domicilio")));
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Telefono 1"), 1050, QStringLiteral("Telefono 1")));
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Poblacion"), 1050, QStringLiteral("Poblacion")));
    } else if (tabla == QLatin1String("Representantes")) {
        anchos(900, 2700);
        lee({QStringLiteral("Comision"), QStringLiteral("Aplicar Comision")});
        d.columnas.push_back(columna_campo(campos, QStringLiteral("% Comisión"), 1000, QStringLiteral("Comision"), true));
        d.columnas.push_back(
            columna_campo(campos, QStringLiteral("Aplicar Comisión"), 1400, QStringLiteral("Aplicar Comision")));
    } else if (tabla == QLatin1String("Formas de Pago")) {
        anchos(1000, 1300);
        lee({QStringLiteral("Nombre")});
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Nombre"), 3300, QStringLiteral("Nombre")));
    } else if (const schema::TipoDocumento *tipo = tipo_de_cabecera(tabla)) {
        // The side of the document decides both the row's party field and the table where its name
        // is looked up.
        const bool venta = !tipo->compra;
        const QString parte = venta ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
        anchos(1000, 1100);
        lee({parte});
        d.columnas.push_back(columna_parte(base, parte, 2700, parte,
                                           venta ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"),
                                           QStringLiteral("Razon Social")));
        // Tested while the layout is built: with no function installed, the list has no total
        // column at all.
        if (totales_busqueda()) {
            // The total is the document of the row's "Numero".
            if (!d.campos.contains(QStringLiteral("Numero"), Qt::CaseInsensitive))
                lee({QStringLiteral("Numero")});
            d.columnas.push_back(columna_total(*tipo));
        }
    } else if (const schema::TablaTesoreria *t = schema::tabla_tesoreria_de(tabla); t && t->causante()) {
        anchos(1000, 1100);
        lee({QStringLiteral("Importe"), QStringLiteral("Causante"), QStringLiteral("Moneda")});
        ColumnaBusqueda importe = columna_campo(campos, QStringLiteral("Importe"), 1400, QStringLiteral("Importe"), true);
        // The amount takes the decimals of its own currency.
        importe.texto = [](db::Database &, const FilaBusqueda &f) {
            return formatea(f.valor(QStringLiteral("Importe")), f.valor(QStringLiteral("Moneda")).toInt());
        };
        d.columnas.push_back(importe);
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Causante"), 2700, QStringLiteral("Causante")));
    } else if (tabla == QLatin1String("Telefonos")) {
        anchos(2000, 1200);
        lee({QStringLiteral("Correo"), QStringLiteral("Letra")});
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Correo"), 1500, QStringLiteral("Correo")));
        d.columnas.push_back(columna_campo(campos, QStringLiteral("Letra"), 300, QStringLiteral("Letra")));
        d.columna_resultado2 = 3;
    } else if (t) {
        // t was declared in the condition of an earlier branch and stays in scope down the chain.
        // Here it is a treasury table whose causante() is false, so the party's field, table and
        // name field all come from its description.
        anchos(1000, 1400);
        lee({t->campo_tercero, t->campo_fecha});
        d.columnas.push_back(columna_parte(base, t->campo_tercero, 2700, t->campo_tercero, t->tabla_tercero, t->nombre_tercero));
        d.columnas.push_back(columna_campo(campos, t->campo_fecha, 1100, t->campo_fecha));
    }
    return d;
}

} // namespace servicios
