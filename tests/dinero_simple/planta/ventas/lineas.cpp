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

QString consulta(bool ticket)
{
    return QStringLiteral("SELECT %1, \"Cantidad\" FROM \"Lineas\"")
        .arg(ticket ? QStringLiteral("\"Importe\"") : QStringLiteral("\"Precio\""));
}

// The SQL built by a function of the file, its columns read in a loop.
void otra(db::Database &bd)
{
    const QString sql = consulta(true);
    db::Cursor c(bd, sql);
    const float importe = c.single(0);    // at fault
    const float cantidad = c.single(1);   // passes
    db::Cursor t(bd, QStringLiteral("SELECT \"Cantidad\", \"PVP 1\", \"PVP 2\" FROM \"Lineas\""));
    for (int i = 1; i <= 2; ++i)
        pvp[i] = t.single(0 + i);         // at fault
}

// An amount written from a single.
void escribe(db::Database &bd, float p, double q)
{
    db::Cursor u(bd, QStringLiteral("UPDATE \"Lineas\" SET \"Cantidad\" = ?, \"Precio\" = ? WHERE rowid = ?"));
    u.reset({p, q, 1});   // passes: the quantity is a single, the amount a double
    u.reset({q, p, 1});   // at fault
}
