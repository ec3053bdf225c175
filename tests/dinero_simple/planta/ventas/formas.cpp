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
