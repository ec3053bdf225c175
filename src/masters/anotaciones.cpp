/*
 * Keeps the numbered notes of one owner, found by table name and code, as a vector whose index i
 * stands for the stored "Linea" i + 1. Saving deletes the owner's rows and adds the vector's again
 * inside one transaction, blank entries included, so a note keeps its position from one read to
 * the next. Deletion opens no transaction of its own, which lets saving, or the deletion of the
 * owner, run it within theirs.
 */
#include "masters/anotaciones.h"

#include "platform/db/database.h"
#include "services/formatos.h"
#include "services/globales.h"

using namespace servicios;

namespace maestros {

std::vector<LineaAnotacion> lee_anotaciones(const QString &fichero, const QString &codigo)
{
    std::vector<LineaAnotacion> r;
    db::Query q(G.BaseDatos(),
                QStringLiteral("SELECT \"Linea\", \"Fecha\", \"Descripcion\" FROM \"Anotaciones\" WHERE \"Fichero\" = ? AND "
                               "\"Codigo\" = ? ORDER BY \"Linea\""),
                {fichero, codigo});
    while (q.next()) {
        const int linea = q.value(0).toInt();
        // Numbers start at 1; a null or non-numeric one converts to 0 and would index before the
        // start of the vector.
        if (linea < 1)
            continue;
        if (int(r.size()) < linea)
            r.resize(linea);
        r[linea - 1] = {formatea(q.value(1)), formatea(q.value(2))};
    }
    return r;
}

void borra_anotaciones(const QString &fichero, const QString &codigo)
{
    G.BaseDatos()->execute(QStringLiteral("DELETE FROM \"Anotaciones\" WHERE \"Fichero\" = ? AND \"Codigo\" = ?"),
                           {fichero, codigo});
}

void guarda_anotaciones(const QString &fichero, const QString &codigo, const std::vector<LineaAnotacion> &lineas)
{
    auto bd = G.BaseDatos();
    db::Transaction t(*bd);
    // The old rows go first, as the new ones take the numbers from 1 again; an empty vector just
    // clears the notes.
    borra_anotaciones(fichero, codigo);
    auto tabla = bd->openTable(QStringLiteral("Anotaciones"));
    int n = 0;
    for (const LineaAnotacion &l : lineas) {
        tabla->addNew();
        tabla->setValue(QStringLiteral("Fichero"), fichero);
        tabla->setValue(QStringLiteral("Codigo"), codigo);
        tabla->setValue(QStringLiteral("Linea"), ++n);
        tabla->setValue(QStringLiteral("Fecha"), l.fecha);
        tabla->setValue(QStringLiteral("Descripcion"), l.descripcion);
        tabla->update();
    }
    t.commit();
}

std::pair<QString, QString> campos_propietario(const QString &fichero)
{
    if (fichero == QLatin1String("Clientes") || fichero == QLatin1String("Proveedores"))
        return {QStringLiteral("Codigo"), QStringLiteral("Razon Social")};
    if (fichero == QLatin1String("Articulos"))
        return {QStringLiteral("Referencia"), QStringLiteral("Descripcion")};
    if (fichero == QLatin1String("Maquinas"))
        return {QStringLiteral("Codigo"), QStringLiteral("Marca-Modelo")};
    // Any other table name, an unknown one included, gets this pair.
    return {QStringLiteral("Codigo"), QStringLiteral("Nombre")};
}

} // namespace maestros
