// Receiving supplier orders and serving customer orders: an order's pending quantities as lines,
// and the run that writes the delivery note or invoice that fulfils them (with its stock and, for
// an invoice, its payments or collections) and marks the order, in one transaction.
#pragma once

#include "documents/doc_modelo.h"
#include "documents/doc_precios.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace pedidos {

// Which run: a supplier order received, or a customer order served.
enum class Clase { Recepcion, Servicio };

// The order type and the two targets a run offers, as the list "Recibir en:" or "Servir en:" names them.
const documentos::TipoDocumento &tipo_pedido(Clase clase);
QStringList destinos(Clase clase);
// The document type of a target text ("Factura de Compra" -> "Facturas de Compra"); empty when unknown.
QString tipo_destino(Clase clase, const QString &destino);

// One order line as the window shows it: the line with the pending quantity as its "Cantidad",
// what was ordered, and what the documents made from the order already hold. What was received
// or served beyond the order leaves nothing pending: pendiente is never below 0.
struct LineaPendiente {
    documentos::LineaDocumento linea;
    float pedida = 0, servida = 0, pendiente = 0;
};

struct PedidoCargado {
    bool existe = false;
    float descuento_pp = 0;
    double gastos = 0, portes = 0;   // exact to the cent at any size
    int moneda = 0;
    std::vector<LineaPendiente> lineas;   // in "Linea" order
};

// The order with its lines and, per line, what its delivery notes and invoices of the class hold
// of the line's article (each of the two sums rounded to the quantity decimals), given to the
// article's lines in line order, each up to what it asks for, the last of them taking the rest.
PedidoCargado carga_pedido(db::Database &bd, Clase clase, qint32 numero);

// Per article code of the order, what its documents already hold (the sum of its lines' "Servido").
using Servido = std::map<QString, float>;
Servido servido(const PedidoCargado &p);

// The articles of the order of which the lines take more than is pending, in code order (the
// receiving window asks before receiving more than was ordered).
QStringList mas_de_lo_pendiente(const PedidoCargado &p, const std::vector<documentos::LineaDocumento> &lineas);

// The order's party (supplier or customer code; 0 when the order does not exist) and its pricing
// terms (the default terms when the party does not exist).
qint32 parte_pedido(db::Database &bd, Clase clase, qint32 pedido);
documentos::TerminosCliente terminos_pedido(db::Database &bd, Clase clase, qint32 pedido);

// A line added by hand to the order's proposal, priced for the order's party: a supplier order's
// with the supplier's purchase terms (the article's last purchase price), a customer order's with
// the customer's tariff, discount row and tax regime on fecha. The order's party that does not
// exist prices with the default terms.
documentos::LineaPreciada precia_linea(db::Database &bd, Clase clase, qint32 pedido, const QString &articulo,
                                       const QDate &fecha);

// The checks of a quantity typed on such a line: a supplier order's raises it to the article's
// minimum purchase; a customer order's applies the minimum sale, the quantity offer and the
// low-stock warning for the customer on fecha.
documentos::ComprobacionCantidad comprueba_cantidad(db::Database &bd, Clase clase, qint32 pedido,
                                                    const QString &articulo, float cantidad, const QDate &fecha);

// What the window hands to the run.
struct Peticion {
    qint32 pedido = 0;
    QString destino;                    // "Albaran de Compra", "Factura de Compra", ...
    float descuento_pp = 0;
    double gastos = 0, portes = 0;      // exact to the cent at any size
    std::vector<documentos::LineaDocumento> lineas;   // the grid's rows, each one a line
    QDate fecha;                        // the document's date; null: today
    // What the window showed as received or served when it loaded the order; the run refuses
    // when the order's documents hold more now. nullopt: no comparison.
    std::optional<Servido> visto;
    // The series to number in when the target table's highest plus one would leave a full series
    // (the window asks for it); nullopt: the highest plus one.
    std::optional<qint32> serie;
};

// The target table's header, whose highest number plus one the run takes ("" for an unknown target).
QString cabecera_destino(Clase clase, const QString &destino);

struct Resultado {
    bool encontrado = false;            // false: no order has the number, nothing written, nothing to say
    bool ok = false;
    qint32 numero = 0;                  // the new document
    bool cerrado = false;               // nothing of the order is pending any more
    QString tipo;                       // the new document's type
    bool otro_puesto = false;           // refused: the order was received or served meanwhile
    // On success the completion question, to be asked under "Nuevo Documento" after the call; on
    // a failure the error to show.
    QString mensaje;
};

// The run: inside its transaction the order is read again; when its documents hold more of an
// article than the window saw (another workstation received or served it meanwhile) nothing is
// written and the message names what. Otherwise the new document numbered as the whole target
// table's highest plus one, its header copied from the order with the window's discount,
// expenses and carriage, one line per row, the stock moved, an invoice's payments or collections
// split from its own total, and the order marked with the new document ("Facturado" once nothing
// is pending). A failure leaves the database exactly as it was.
Resultado ejecuta(db::Database &bd, Clase clase, const Peticion &p);

// The completion question: "Proceso terminado con éxito." ... "¿Desea comprobarlo ahora?".
QString texto_nuevo_documento(const documentos::TipoDocumento &destino, qint32 numero);

} // namespace pedidos
