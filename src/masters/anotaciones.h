// Dated notes of a master record (customers, suppliers, representatives, employees, articles,
// machines): the rows of "Anotaciones" with the owner's table and code, in line order.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace maestros {

struct LineaAnotacion {
    QString fecha;
    QString descripcion;
};

std::vector<LineaAnotacion> lee_anotaciones(const QString &fichero, const QString &codigo);
// Replaces the owner's notes by the lines given, numbered 1 to n, in one transaction. Throws db::Error.
void guarda_anotaciones(const QString &fichero, const QString &codigo, const std::vector<LineaAnotacion> &lineas);
// Deletes the owner's notes (run with the owner's deletion, inside its transaction). Throws db::Error.
void borra_anotaciones(const QString &fichero, const QString &codigo);
// Code and name field of an owner table, and the caption of the notes window for one owner.
std::pair<QString, QString> campos_propietario(const QString &fichero);

} // namespace maestros
