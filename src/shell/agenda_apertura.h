// Reminders shown after a company is opened: the day's agenda and the collections and payments
// due today. Each builds its text; the selection window shows it.
#pragma once

#include <QDate>
#include <QString>

namespace shell {

// "AGENDA DEL DIA:" and today's lines of "AGENDA.MDB"; "" when there is none.
QString texto_agenda_dia(const QDate &hoy);

// Receipts and supplier payments of the open company due on hoy; "" when there is none.
QString texto_recibospagos_dia(const QDate &hoy);

} // namespace shell
