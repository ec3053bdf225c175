// Document generation: a stored document made into another type, or copied under a new number of
// its own type, with its lines, stock, purchase prices, collections or payments and the source's
// link marks, all in one transaction.
#pragma once

#include "platform/db/database.h"
#include "schema/tipos_documento.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace documentos {

// What to generate. Numbers are given as the windows show them: a series (two digits) and a
// counter (five digits); a number of 100000 or more is taken as the whole key (series x 100000 +
// counter) and its series box is then not read.
struct PeticionGeneracion {
    const schema::TipoDocumento *tipo_origen = nullptr;   // the source's type; null is refused
    QString serie_origen;
    qint32 numero_origen = 0;
    const schema::TipoDocumento *tipo_destino = nullptr;  // the same type as the source: a duplicate
    // The target's number, taken inside the transaction when not given: with a series and no
    // number, the next free counter of that series; with neither, the whole table's highest number
    // plus one (1 for an empty table). A counter without a series takes the source's series.
    QString serie_destino;
    qint32 numero_destino = 0;
    bool sin_comentarios = false; // "No convertir líneas comentario": lines without article are left out
    QDate fecha;                  // the generation date (the target's "Fecha", the due dates); null: today
};

struct ResultadoGeneracion {
    bool ok = false;
    QString serie;                // the target's series, two digits
    qint32 numero = 0;            // the target's whole number (series x 100000 + counter)
    // On success the completion question ("Proceso terminado con éxito." ... "¿Desea comprobarlo
    // ahora?"), to be asked under titulo_nuevo_documento() once this call has returned. On a refusal
    // or a failure the text to show (empty when the source does not exist or has no lines).
    QString mensaje;
};

// Makes the target from the source. db must be the program's open company (the source's total is
// worked out on it). Nothing is shown and nothing is left half written: a refusal or a failure
// leaves the database exactly as it was.
ResultadoGeneracion genera_documento(db::Database &db, const PeticionGeneracion &peticion);

// Refusals, as mensaje carries them: a delivery note already in a sales or a purchase invoice.
inline const QString &TextoAlbaranFacturado = schema::tipo_documento(schema::Tipo::FacturasVenta).rechazo_incluido;
inline const QString &TextoAlbaranRegistrado = schema::tipo_documento(schema::Tipo::FacturasCompra).rechazo_incluido;
inline const QString TextoNumeroExiste = QStringLiteral("Este número ya existe.");

// Title of the completion question.
inline const QString TituloNuevoDocumento = QStringLiteral("Nuevo Documento");

// The completion question for a target of that type and whole number.
QString texto_nuevo_documento(const QString &tipo_destino, qint32 numero);

// The window that shows documents of a type ("frmDocVentas", "frmFacVentas", "frmDocCompras",
// "frmFacCompras", "frmPartesAsistencia"); empty for a type generation does not make.
QString ventana_documento(const QString &tipo);

// The target types the Convert command offers for a source type, in order ("Notas de Venta" only
// with the second series on).
QStringList destinos_conversion(const QString &tipo_origen, bool serie_b_activa);

// The type's first word made singular: "Factura de Venta" for "Facturas de Venta".
QString tipo_en_singular(const QString &tipo);

// True for the four purchase types.
bool es_tipo_compra(const QString &tipo);

// The document's last "Linea" plus 1 (all kinds of lines together); 1 when it has none.
qint32 siguiente_linea_documento(db::Database &db, const QString &tipo, qint32 numero);

} // namespace documentos
