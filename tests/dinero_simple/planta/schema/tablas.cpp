// The amounts of a tiny schema.
namespace schema {
namespace campos {
inline const QString Importe = QStringLiteral("Importe");
}
void tablas(Tablas &t)
{
    t.push_back({"Lineas", {single("Cantidad"), dinero("Precio"), dinero(campos::Importe)}});
    for (int n = 1; n <= 2; ++n)
        t.back().fields.push_back(dinero(QStringLiteral("PVP %1").arg(n)));
}
} // namespace schema
