// A planted fault beside the reads that pass.
void lee(db::Database &bd, const QVariantMap &l)
{
    db::Cursor c(bd, QStringLiteral("SELECT \"Cantidad\", \"Precio\", "
                                    "\"PVP 2\" FROM \"Lineas\""));
    while (c.next()) {
        const float cantidad = c.single(0);          // a quantity: passes
        const float precio = c.single(1);            // at fault
        const double pvp = c.real(2);                // a double: passes
        const auto dos = p(c.single(2), c.real(2));  // both ways, as the core: passes
    }
    const float importe = l.value("Importe").toFloat();   // at fault
    const double bien = l.value("Importe").toDouble();    // passes
}
