// Print formats and their items as stored, and the field catalogue the designer offers.
#include "printing/catalogo.h"
#include "printing/formato.h"
#include "support/empresa_prueba.h"

#include <limits>


using namespace impresion;

using FormatosImpresion = EmpresaPrueba;

// Covers the whole life of a format: save, read, save again, list by document type, delete. Texts
// longer than their column come back shortened rather than making the save fail.
TEST_F(FormatosImpresion, a_saved_format_reads_back_with_its_items_in_order_and_cut_to_their_columns)
{
    FormatoImpresion f;
    f.codigo = 3;
    f.descripcion = "Factura";
    f.fichero = "Facturas de Venta";
    f.ancho = 21;
    f.alto = 29.7f;
    f.alto_cabecera = 8;
    f.alto_pie = 6;
    f.detalle = true;
    ElementoFormato a;
    a.linea = 1;
    // 26 characters, one more than is kept: it reads back without its final "a".
    a.campo = "Registro Mercantil Empresa";
    ElementoFormato vacio;
    // An item with no field name does not come back, so three items go in and two are read.
    vacio.linea = 2;
    ElementoFormato b;
    b.linea = 3;
    b.campo = TextoFijo;
    b.texto = QString(45, 'x');
    b.horizontal = 2.5f;
    b.negrita = true;
    f.cabecera = {a, vacio, b};
    guarda_formato(*bd, f);

    auto leido = lee_formato(*bd, 3);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->fichero, "Facturas de Venta");
    EXPECT_FLOAT_EQ(leido->alto, 29.7f);
    EXPECT_TRUE(leido->detalle);
    ASSERT_EQ(leido->cabecera.size(), 2u);
    EXPECT_EQ(leido->cabecera[0].campo, "Registro Mercantil Empres");
    // The dropped item leaves a gap: the second item read keeps its line number 3 and is not
    // renumbered to 2.
    EXPECT_EQ(leido->cabecera[1].linea, 3);
    EXPECT_EQ(leido->cabecera[1].texto, QString(40, 'x'));
    EXPECT_TRUE(leido->cabecera[1].negrita);

    // Saving again replaces the band's items.
    f.cabecera = {b};
    guarda_formato(*bd, f);
    EXPECT_EQ(lee_formato(*bd, 3)->cabecera.size(), 1u);
    EXPECT_EQ(formatos_de_tipo(*bd, "Facturas de Venta").front().texto(), "3 - Factura");
    borra_formato(*bd, 3);
    EXPECT_FALSE(lee_formato(*bd, 3));
    // Deleting the format must take its items along. The count has no filter, so an item left by
    // any format would fail it.
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Campos Impresion Documentos\"").toInt(), 0);
}

// The catalogue lists the table's fields first, then the band's own names, then the four drawing
// items. Field counts are read from the database, so only the numbers of own names (33, 60, 45)
// are fixed here.
TEST_F(FormatosImpresion, each_band_offers_the_tables_fields_its_own_names_and_the_four_drawing_items)
{
    const int campos_ingresos = int(bd->fields("Ingresos").size());
    const QStringList ingresos = campos_catalogo(*bd, "Ingresos", 0);
    EXPECT_EQ(ingresos.size(), campos_ingresos + 33 + 4);
    // Own names start at index campos_ingresos, so the last of the 33 is at campos_ingresos + 32.
    EXPECT_EQ(ingresos.at(campos_ingresos + 32), "Nombre Caja");
    EXPECT_EQ(ingresos.mid(ingresos.size() - 4), (QStringList{"Texto Fijo", "Cuadro", "Cuadro Sombreado", "Línea"}));

    const int campos_factura = int(bd->fields("Cabecera Facturas de Venta").size());
    EXPECT_EQ(campos_catalogo(*bd, "Facturas de Venta", 0).size(), campos_factura + 60 + 4);

    // The last argument picks the band: 0 header, 1 detail, 2 footer.
    const QStringList pie_ticket = campos_catalogo(*bd, "Tickets de Venta", 2);
    EXPECT_FALSE(pie_ticket.contains("Razon Social Cliente"));
    EXPECT_EQ(pie_ticket.size(), int(bd->fields("Cabecera Tickets de Venta").size()) + 45 + 4);

    const QStringList detalle_parte = campos_catalogo(*bd, "Partes de Asistencia", 1);
    // The detail band also begins with the fields of the header table, so this count is the index
    // of its first own name.
    const int campos_parte = int(bd->fields("Cabecera Partes de Asistencia").size());
    EXPECT_EQ(detalle_parte.mid(campos_parte, 5), (QStringList{"Empleado", "Nombre", "Hora Inicio", "Hora Fin", "Articulo"}));
    EXPECT_TRUE(campos_catalogo(*bd, "Tickets de Venta", 1).contains("Precio Base"));
    EXPECT_FALSE(campos_catalogo(*bd, "Tickets de Venta", 1).contains("Precio con IVA"));
}

// Positions and sizes must lie on the format's paper (or ticket); the first that does not is named.
TEST(LimitesFormato, the_first_position_outside_the_paper_or_ticket_is_named)
{
    // A format that passes every check. Each case below changes a copy of it, so the value it
    // spoils is the one that must be named.
    auto pagina = [] {
        FormatoImpresion f;
        f.ancho = 21;
        f.alto = 29.7f;
        ElementoFormato e;
        e.linea = 3;
        e.campo = "Numero";
        e.horizontal = 2;
        e.vertical = 1;
        f.cabecera = {e};
        f.pie = {e};
        return f;
    };
    auto ticket = [&] {
        FormatoImpresion f = pagina();
        f.ticket = true;
        // A ticket has no paper size; zero here must not shrink its limits, which are 255 for both
        // line and column.
        f.ancho = f.alto = 0;
        return f;
    };
    struct Caso {
        FormatoImpresion f;
        const char *texto;   // nullptr: inside
    };
    std::vector<Caso> casos;
    casos.push_back({pagina(), nullptr});
    casos.push_back({ticket(), nullptr});
    {
        FormatoImpresion f = pagina();
        f.cabecera[0].vertical = 30;
        casos.push_back({f, "Cabecera, línea 3 (Numero): Vertical fuera del papel (de 0 a 29,7)."});
    }
    {
        FormatoImpresion f = pagina();
        // The end position is checked even on an item that is not a box, and the lower limit
        // counts as well as the upper.
        f.pie[0].fin_horizontal = -1;
        casos.push_back({f, "Pie, línea 3 (Numero): Fin Horizontal fuera del papel (de 0 a 21)."});
    }
    {
        FormatoImpresion f = pagina();
        f.pagina_predeterminada = true;   // the printer's paper: any size up to 500 cm
        f.cabecera[0].horizontal = 400;
        casos.push_back({f, nullptr});
        // Every ordered comparison with NaN is false, so a check that only asks "below 0 or above
        // 500" would let it through.
        f.cabecera[0].horizontal = std::numeric_limits<float>::quiet_NaN();
        casos.push_back({f, "Cabecera, línea 3 (Numero): Horizontal fuera del papel (de 0 a 500)."});
    }
    {
        FormatoImpresion f = pagina();
        // The paper's own size is checked too, against 500, and is reported under "Formato"
        // instead of a band and line.
        f.alto = 1e9f;
        casos.push_back({f, "Formato: Alto fuera del papel (de 0 a 500)."});
    }
    {
        FormatoImpresion f = ticket();
        f.cabecera[0].vertical = 1e9f;
        casos.push_back({f, "Cabecera, línea 3 (Numero): Linea fuera del ticket (de 0 a 255)."});
        // Puts the header back inside the limits; otherwise two positions would be wrong and the
        // footer might not be the one named.
        f.cabecera[0].vertical = 1;
        f.pie[0].horizontal = 1e9f;
        casos.push_back({f, "Pie, línea 3 (Numero): Columna fuera del ticket (de 0 a 255)."});
    }
    for (const Caso &c : casos) {
        const auto fuera = fuera_de_limites(c.f);
        // No result and a null expected text both become an empty string, so one comparison serves
        // the inside and outside cases.
        EXPECT_EQ((fuera ? fuera->texto : QString()).toStdString(), c.texto ? c.texto : "");
    }
}

TEST_F(FormatosImpresion, a_new_format_is_offered_the_code_past_the_highest_stored)
{
    // Starts from an empty table, where the first code offered is 1.
    bd->execute("DELETE FROM \"Formatos Impresion Documentos\"");
    EXPECT_EQ(siguiente_codigo_formato(*bd), 1);
    FormatoImpresion f;
    f.codigo = 41;
    f.descripcion = "Albarán";
    f.fichero = "Albaranes de Venta";
    guarda_formato(*bd, f);
    // The highest code plus one, 41 + 1, although 1 to 40 are free: gaps are not filled.
    EXPECT_EQ(siguiente_codigo_formato(*bd), 42);
}
