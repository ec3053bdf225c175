// The print formats the program ships (a ticket, a page format for each document type, a receipt or
// voucher for each treasury record), as the designer stores them, and their upgrade: a shipped
// format the user never changed is brought to this version's, one he changed stays as he made it.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QVariantMap>

#include <vector>

namespace schema {

// One format: its record and its items in (Ubicacion, Linea) order, each as the values of its
// table's fields by name, "Codigo" left out.
struct FormatoGuardado {
    QVariantMap formato;
    std::vector<QVariantMap> items;
};

// This version's formats, in code order from 1.
std::vector<FormatoGuardado> formatos_programa();
// Writes them into a company that has none, with codes from 1.
void escribe_formatos_programa(db::Database &d);

// The stored format of that code (throws db::Error; no record: an empty formato).
FormatoGuardado lee_formato(db::Database &d, qint32 codigo);
// The content's fingerprint: every field but the code, as its type stores it, so that a format is
// known by what it holds whatever its code.
QString huella_formato(const FormatoGuardado &f);
// Whether a format with that fingerprint is one the program shipped in this or an earlier version.
bool huella_de_programa(const QString &huella);

// Every stored format that is a shipped one of an earlier version, unchanged, takes this version's
// content for its type (its code kept), each in one transaction; returns how many. Throws db::Error.
int actualiza_formatos_programa(db::Database &d);

} // namespace schema
