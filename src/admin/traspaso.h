// Copying master data and documents between company files: rows matched by key, fields by name.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace admin {

enum class Sobreescribir { Si, No, Preguntar };

struct OpcionesTraspaso {
    Sobreescribir sobreescribir = Sobreescribir::Si;
    bool solo_precios = false;                               // "Articulos": PVP fields, description, type
    std::function<bool(const QVariant &clave)> pregunta;     // Preguntar: true overwrites that row
    std::function<void(int hechos, int total)> progreso;     // before each source row
    std::function<void(const QString &tabla)> empieza;       // once the first source row is read
};

// Copies the rows of tabla from origen into destino inside the caller's transaction; answers the
// rows written. An article takes its composition along and a print format its items. "Tabla
// Descuentos" writes the source's single row over the target's.
int traspasa_tabla(db::Database &origen, db::Database &destino, const QString &tabla, const OpcionesTraspaso &op);

// A master table into a new company: every row written, in a transaction of its own that a
// failure rolls back before it throws.
void importa_tabla_empresa(db::Database &origen, db::Database &destino, const QString &tabla);

// The master tables the import offers, in list order.
const QStringList &tablas_importables();
// The document types the document import offers.
const QStringList &tipos_documentos_importables();

// True when the name is a company file's: two characters, ".", "MDB" (any case).
bool nombre_fichero_empresa(const QString &ruta);

// Import of master data from another company file into destino, in one transaction: the rows
// written. A source not accepted (origen_aceptado) is refused before any row is read.
int importa_datos(const QString &origen, const QString &destino, const QString &tabla, const OpcionesTraspaso &op);

// Import of the documents of one type numbered desde..hasta (both included): a number the target
// already has is skipped with its lines. One transaction; answers the headers written.
int importa_documentos(const QString &origen, const QString &destino, const QString &tipo, qint64 desde, qint64 hasta,
                       const OpcionesTraspaso &op);

// Another company's password guards its data: a source with one is read (its labels, its rows)
// only once its password has been given in this run. The acceptance is kept in memory, for that
// file while its stored password stays the same.
// The password stored in the source (a hash; empty when it has none). Throws db::Error when the
// file cannot be read as a company.
QString contraseña_origen(const QString &fichero);
// True when the source may be read now: no password, or its password accepted in this run.
bool origen_aceptado(const QString &fichero);
// Checks clave against the source's password; when right, the source stays accepted.
bool acepta_origen(const QString &fichero, const QString &clave);
// Forgets every acceptance (tests).
void olvida_origenes_aceptados();

// Code, name, legal name and year of another company file, as the import windows show them.
struct DatosOrigen {
    QString Codigo, Nombre, RazonSocial, Año;
};
DatosOrigen datos_empresa_origen(const QString &fichero);

} // namespace admin
