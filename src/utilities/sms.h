// The SMS window's rules without widgets: counters of characters and parts, the recipient list,
// the message templates of table "SMS" and the numbers of the customers who accept advertising.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace utilidades {

inline constexpr int LargoMensajeSMS = 1000;

struct ContadoresSMS {
    int partes = 1;
    int en_parte = 0;          // characters in the current part
    int restantes_parte = 160;
    int total = 0;
    int restantes_total = LargoMensajeSMS;
};

// Characters of a message as the gateway counts them: a line break is two.
int largo_sms(const QString &mensaje);
// The first part holds 160 characters, every further one 153.
ContadoresSMS cuenta_sms(const QString &mensaje);

// The digits of the text, in their order.
QString solo_digitos(const QString &texto);
// The grid's rows as the request's numbers: empty rows before the first number are dropped,
// later ones stay as empty items.
QStringList lista_destinatarios(const QStringList &filas);

// Templates: every "Texto" of table "SMS" in the order stored.
QStringList lee_plantillas(db::Database &d);
void guarda_plantilla(db::Database &d, const QString &texto);
// Deletes the first template whose text is exactly texto; false when there is none.
bool elimina_plantilla(db::Database &d, const QString &texto);
// The second phone of each customer who accepts advertising, digits only, empty ones left out.
QStringList telefonos_suscritos(db::Database &d);

} // namespace utilidades
