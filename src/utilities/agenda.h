// The agenda file "AGENDA.MDB": the day planner's half-hour slots and the phone book's letter tabs,
// each read and written as a whole day or a whole tab.
#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace utilidades {

inline constexpr int FranjasDia = 35;       // 7:00 to 24:00, one every half hour
inline constexpr int LineasLetra = 50;      // lines of one phone-book tab
inline constexpr int LetrasTelefonos = 12;  // tabs of the phone book
inline constexpr int LargoTextoAgenda = 255;   // width of "Agenda"."Texto"

// "AGENDA.MDB" of the program folder (the current folder), opened for this window alone.
// A missing file is an error: nothing here creates it.
std::shared_ptr<db::Database> abre_agenda();

// Label of slot n (1 to 35): "7:00", "7:30" ... "24:00".
QString etiqueta_franja(int n);

struct LineaAgenda {
    int linea = 0;     // 1 to 35
    QString hora;
    QString texto;
};

// The stored rows of a day, in slot order.
std::vector<LineaAgenda> lee_dia(db::Database &d, const QDate &dia);
// Replaces the day's rows by the lines given whose text is not empty, in one transaction.
void guarda_dia(db::Database &d, const QDate &dia, const std::vector<LineaAgenda> &lineas);

struct LineaTelefono {
    int linea = 0;     // 1 to 50
    QString nombre;
    QString telefono;
    QString correo;
};

// The stored lines of tab indice (0 to 11).
std::vector<LineaTelefono> lee_letra(db::Database &d, int indice);
// Replaces the tab's rows by the lines given whose phone is not empty, in one transaction.
void guarda_letra(db::Database &d, int indice, const std::vector<LineaTelefono> &lineas);

} // namespace utilidades
