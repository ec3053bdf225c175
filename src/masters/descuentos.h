// The discount machinery without widgets: the cell of the discount table each box shows, and the
// chain of successive discounts with its equivalent percentage.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace maestros {

// Box k of the table window shows the field of party class k mod 10 and article class k div 10.
QString campo_tabla_descuentos(int caja);

// The 100 texts of the table's first row as the boxes show them (by box), and the write back.
// The write refuses a row changed elsewhere since it was read (db::Error 3197).
struct TablaDescuentos {
    std::array<QString, 100> textos;
    std::array<float, 100> leidos{};   // as read, to spot a change made elsewhere
};
TablaDescuentos lee_tabla_descuentos();
void escribe_tabla_descuentos(const TablaDescuentos &leida, const std::array<QString, 100> &textos);

// Successive discounts: the "Suma:" amount and the amount after each of the five percentages, each
// step from the shown (rounded) amount before it, as texts of the main currency.
struct CadenaDescuentos {
    QString suma;
    std::array<QString, 5> importes;
};
CadenaDescuentos calcula_descuentos(const QString &bruto, const QString &lineales, const std::array<QString, 5> &porcentajes);
// The one percentage with the same effect, with the discount decimals; 0 when the net amount is 0.
QString descuento_equivalente(const CadenaDescuentos &c);

} // namespace maestros
