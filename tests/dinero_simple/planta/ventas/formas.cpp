// The other ways of writing a single read of an amount, each beside a read that passes.
#include "ventas/formas.h"

void nombres(const QVariantMap &l, int n, Fila &fila)
{
    const QString campo = QStringLiteral("Precio");
    const float precio = l.value(campo).toFloat();                           // at fault: a variable
    const double bien = l.value(campo).toDouble();                           // passes
    const float pvp = l.value(QStringLiteral("PVP %1").arg(n)).toFloat();    // at fault: .arg
    const float importe = l.value(campos::Importe).toFloat();                // at fault: a constant
    const double precio_de = simple_de(l.value("Precio"));                   // at fault: simple_de
    const float cantidad = simple_de(l.value("Cantidad"));                   // a quantity: passes
    const double vuelta = double(float(l.value("Importe").toDouble()));      // at fault: cast back
    fila.importe = l.value("Importe").toDouble();                            // at fault: a float member
    fila.total = l.value("Importe").toDouble();                              // passes
}

// The same ways through a cursor whose SQL names the amount by a constant.
void columnas(db::Database &bd, Fila &fila)
{
    db::Cursor c(bd, QStringLiteral("SELECT %1, \"Cantidad\" FROM \"Lineas\"").arg(db::quoted(campos::Importe)));
    while (c.next()) {
        const float uno = c.single(0);                 // at fault: a constant's column
        const double dos = simple_de(c.value(0));      // at fault: simple_de
        const double tres = double(float(c.real(0)));  // at fault: cast back
        fila.importe = c.real(0);                      // at fault: a float member
        fila.total = c.real(0);                        // passes
        const float cantidad = c.single(1);            // passes
    }
    const float suelto = bd.scalar(QStringLiteral("SELECT \"Precio\" FROM \"Lineas\"")).toFloat();    // at fault: a query's
    const float pocas = bd.scalar(QStringLiteral("SELECT \"Cantidad\" FROM \"Lineas\"")).toFloat();    // passes
}

// The ways the compiler cannot see, wherever the single goes: a read by name, through text or a
// QVariant's conversion, a sum (no field's column), and a narrowing inside a library's template.
void ocultas(db::Database &bd, const QVariantMap &l, int tipo)
{
    db::Cursor c(bd, QStringLiteral("SELECT \"Importe\", \"Cantidad\" FROM \"Lineas\""));
    usa(c.importe(0).simple());                                       // at fault: simple()
    usa(de_las_dos(c.importe(0).simple(), c.importe(0).doble()));     // both ways, as the core: passes
    usa(db::amountOf(l.value("Precio")).simple());                    // at fault: simple()
    usa(l.value("Importe").toString().toFloat());                     // at fault: through its text
    usa(QLocale().toFloat(l.value("Precio").toString()));             // at fault: through its text
    usa(std::stof(l.value("Importe").toString().toStdString()));      // at fault: through its text
    usa(l.value("Importe").value<float>());                           // at fault: value<float>()
    usa(l.value("Importe").value<double>());                          // passes
    usa(qvariant_cast<float>(l.value("Precio")));                     // at fault: qvariant_cast<float>
    usa(qvariant_cast<float>(l.value("Cantidad")));                   // a quantity: passes
    usa(leido_como<float>(l.value("Importe")));                       // at fault: a helper template
    usa(redondea_valor(l.value("Importe"), tipo));                    // at fault: redondea_valor
    usa(redondea_valor(l.value("Cantidad"), tipo));                   // passes
    const std::tuple<float, int> t{c.real(0), 1};                     // at fault: a std::tuple
    const std::tuple<double, int> u{c.real(0), 1};                    // passes
    usa(std::pair<float, int>(l.value("Importe").toDouble(), 1));     // at fault: a std::pair
    const std::optional<float> o = c.real(0);                         // at fault: a std::optional
    std::vector<float> simples;
    std::vector<double> dobles;
    simples.emplace_back(c.real(0));                                  // at fault: a vector<float>
    dobles.emplace_back(c.real(0));                                   // passes
    simples.emplace_back(c.real(1));                                  // a quantity: passes
    usa(bd.scalar(QStringLiteral("SELECT SUM(\"Importe\") FROM \"Lineas\"")).toFloat());   // at fault: a SUM
    usa(bd.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Lineas\"")).toFloat());            // passes
    db::Cursor s(bd, QStringLiteral("SELECT SUM(\"Cantidad\"), TOTAL(\"Precio\") FROM \"Lineas\""));
    usa(s.single(0));                                                 // passes
    usa(s.single(1));                                                 // at fault: a SUM's column
}
