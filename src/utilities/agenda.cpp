// Reading and writing the days of the agenda and the tabs of the phone book.
#include "utilities/agenda.h"

#include "services/formatos.h"

#include <QDir>

using namespace servicios;

namespace utilidades {

namespace {
// Stores the agenda's days and the phone book's tabs, each as a set of numbered rows under one
// key: the date for a day, the text of the tab index for a tab. Reading runs one ordered query and
// returns the rows that exist, so gaps are left for the caller to fill. Saving deletes the key's
// rows and adds the given lines again inside one transaction. The caller opens the database once
// with abre_agenda and passes it to the other functions.
QString q(const char *nombre) { return db::quoted(QString::fromUtf8(nombre)); }
QString letra(int indice) { return formatea(indice); }
} // namespace

std::shared_ptr<db::Database> abre_agenda()
{
    // QDir matches name filters without regard to case, so a file stored as "agenda.mdb" is also
    // found on a case-sensitive disk. With no match the plain name goes to open.
    const QStringList f = QDir::current().entryList({QStringLiteral("AGENDA.MDB")}, QDir::Files);
    return db::Database::open(QDir::current().filePath(f.isEmpty() ? QStringLiteral("AGENDA.MDB") : f.first()));
}

QString etiqueta_franja(int n)
{
    // Two slots share each hour, the odd one on the hour and the even one at half past. Slot 1
    // gives 7:00, slot 2 gives 7:30, and slot 35 gives 7 + 34 / 2 = 24:00.
    const int hora = 7 + (n - 1) / 2;
    return QStringLiteral("%1:%2").arg(hora).arg(n % 2 ? QStringLiteral("00") : QStringLiteral("30"));
}

std::vector<LineaAgenda> lee_dia(db::Database &d, const QDate &dia)
{
    std::vector<LineaAgenda> filas;
    // shared_from_this needs d to be owned by a shared_ptr already, as the one from abre_agenda
    // is.
    db::Query c(d.shared_from_this(),
                QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? ORDER BY %1")
                    .arg(q("Linea"), q("Hora"), q("Texto"), q("Agenda"), q("Fecha")),
                {dia});
    while (c.next())
        filas.push_back({c.value(0).toInt(), c.value(1).toString(), c.value(2).toString()});
    return filas;
}

void guarda_dia(db::Database &d, const QDate &dia, const std::vector<LineaAgenda> &lineas)
{
    db::Transaction t(d);
    d.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q("Agenda"), q("Fecha")), {dia});
    auto tabla = d.openTable(QStringLiteral("Agenda"));
    for (const LineaAgenda &l : lineas) {
        // Skipping an empty text after the delete is what clears a slot; its hour is not stored
        // alone.
        if (l.texto.isEmpty())
            continue;
        tabla->addNew();
        tabla->setValue(QStringLiteral("Fecha"), dia);
        tabla->setValue(QStringLiteral("Linea"), l.linea);
        tabla->setValue(QStringLiteral("Hora"), l.hora);
        tabla->setValue(QStringLiteral("Texto"), l.texto);
        tabla->update();
    }
    t.commit();
}

std::vector<LineaTelefono> lee_letra(db::Database &d, int indice)
{
    std::vector<LineaTelefono> filas;
    db::Query c(d.shared_from_this(),
                QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? ORDER BY %1")
                    .arg(q("Linea"), q("Nombre"), q("Telefono"), q("Correo"), q("Telefonos"), q("Letra")),
                {letra(indice)});
    while (c.next())
        filas.push_back({c.value(0).toInt(), formatea(c.value(1)), formatea(c.value(2)), formatea(c.value(3))});
    return filas;
}

void guarda_letra(db::Database &d, int indice, const std::vector<LineaTelefono> &lineas)
{
    db::Transaction t(d);
    // The key must be built by letra here, in the insert below and in lee_letra alike, or the
    // saved rows would not be found again.
    d.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q("Telefonos"), q("Letra")), {letra(indice)});
    auto tabla = d.openTable(QStringLiteral("Telefonos"));
    for (const LineaTelefono &l : lineas) {
        if (l.telefono.isEmpty())
            continue;
        tabla->addNew();
        tabla->setValue(QStringLiteral("Letra"), letra(indice));
        tabla->setValue(QStringLiteral("Linea"), l.linea);
        tabla->setValue(QStringLiteral("Nombre"), l.nombre);
        tabla->setValue(QStringLiteral("Telefono"), l.telefono);
        tabla->setValue(QStringLiteral("Correo"), l.correo);
        tabla->update();
    }
    t.commit();
}

} // namespace utilidades
