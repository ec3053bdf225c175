// Writing rows from a map of field to value, through the same field rules as the table recordset
// (text length, integer ranges, single precision, dates, Yes/No), and reading one record whole.
#pragma once

#include "platform/db/database.h"

#include <QVariantMap>

namespace db {

// Field name (any letter case) -> value, in the field's own type as TableRecordset gives and takes it.
using FieldValues = QVariantMap;

// Inserts one row; fields left out take their defaults. Returns the new row's rowid.
qint64 insertRecord(Database &db, const QString &table, const FieldValues &values);

// Updates every row whose fields equal where (texts without case, as a seek compares); the rows changed.
qint64 updateRecords(Database &db, const QString &table, const FieldValues &where, const FieldValues &values);

// The record whose key fields equal key, every field in its own type; empty when there is none.
FieldValues readRecord(Database &db, const QString &table, const FieldValues &key);

// Writes values into the one record key names, only while its fields still hold asRead (the record
// as read, e.g. by readRecord; texts compared with their case). A record changed or deleted since
// throws Error ErrRecordChanged and writes nothing.
void updateRecord(Database &db, const QString &table, const FieldValues &key, const FieldValues &asRead,
                  const FieldValues &values);

// Deletes the one record key names, only while its fields still hold asRead; a record changed since
// throws Error ErrRecordChanged. A record already gone is not an error.
void deleteRecord(Database &db, const QString &table, const FieldValues &key, const FieldValues &asRead);

} // namespace db
