// The point-of-sale ticket without widgets: the ticket type on the document model, the reading of a
// scanned code (weighing-scale barcode, article reference, barcode table), the pricing of a ticket
// line with VAT included, the quantity check, the totals panel with its VAT bases, the guard
// against deleting an invoiced ticket, and the immediate printing of the header and of each line.
#pragma once

#include "documents/doc_modelo.h"
#include "platform/db/database.h"
#include "printing/ticket.h"
#include "schema/tipos_documento.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tpv {

inline const QString TicketsDeVenta = schema::nombre_tipo(schema::Tipo::Tickets);
inline const QString CabeceraTickets = schema::cabecera_de(schema::Tipo::Tickets);

// "Tickets de Venta" on the document model: prices with VAT, stock taken at each save.
const documentos::TipoDocumento &tipo_ticket();

// ---- scanned codes ----

// The scale settings of section "OpcionesTPV", read as stored (empty numbers read 0).
struct AjustesBascula {
    bool activa = false;
    int longitud = 0;            // "Longitud1Bascula": length of a scale barcode
    int inicio_referencia = 0;   // "Digito2Bascula", from 1
    int longitud_referencia = 0; // "Longitud2Bascula"
    int inicio_precio = 0;       // "Digito3Bascula"
    int longitud_precio = 0;     // "Longitud3Bascula"
    int decimales = 0;           // "DecimalesBascula"
    QStringList identificadores; // "Id1Bascula" to "Id10Bascula", the empty ones left out
    static AjustesBascula lee();
};

// A scale barcode cut into its article reference and its price (VAT included).
struct CodigoBascula {
    QString referencia;
    float precio = 0;
};
// The code as a scale barcode: of the scale length, and the reference cut out of it at its
// position is an article flagged "Articulo Bascula" (articulo_bascula, when given) or one of the
// scale identifiers. nullopt: not a scale barcode.
std::optional<CodigoBascula> lee_codigo_bascula(const QString &codigo, const AjustesBascula &a,
                                                const std::function<bool(const QString &)> &articulo_bascula = {});

// The article of a barcode of "Articulos por Codigos de Barras" (the lowest reference when the
// barcode is listed for several); empty when none.
QString articulo_de_codigo_barras(db::Database &bd, const QString &codigo);

// What a scanned or typed code stands for: the article reference (empty when no article has it)
// and the scale price when it was a scale barcode.
struct CodigoLeido {
    QString referencia;            // as the line's article column shows it
    bool existe = false;           // an article has that reference
    std::optional<float> precio_bascula;
};
CodigoLeido lee_codigo(db::Database &bd, const QString &codigo, const AjustesBascula &bascula);

// ---- pricing ----

// The customer's pricing terms for new lines.
struct ContextoTicket {
    int tarifa = 1;                 // 1 to 9; anything else prices from "PVP 1"
    qint32 tabla_descuento = 0;     // the customer's row of the discount table
    QString impuestos = QStringLiteral("I");   // "E" exempt: no VAT
};

// What the article state of the window keeps of the article last looked up.
struct EstadoArticulo {
    float minimo_vender = 0;
    bool avisar_stock = false;
    bool preguntar_precio = false;
    bool modificar_descripcion = false;
    double stock = 0;
    float stock_minimo = 0;
};

// A ticket line filled from its article.
struct LineaTicket {
    bool existe = false;
    documentos::LineaDocumento linea;   // article, short description, cost, quantity, price with VAT, discount, VAT
    QString descripcion;                // the article's full description (message line, warning title)
    QString mensaje_oferta;             // the offer's message line, empty when none
    EstadoArticulo estado;
    bool aviso_stock = false;
    QString titulo_aviso;               // "Artículo " + code + " - " + description
};
// Prices the article for quantity cantidad (0: the article's minimum sale quantity, else 1).
// A scale price replaces tariff, offer and VAT. The VAT rate is the tax type's, 16 when the type
// is missing, and 0 for an exempt customer.
LineaTicket precia_linea_ticket(db::Database &bd, const QString &referencia, float cantidad, const ContextoTicket &ctx,
                                const QDate &fecha, std::optional<float> precio_bascula = std::nullopt);
// The article typed again onto its earlier line: the line's quantity raised by the article's
// minimum sale quantity (1 when none); when the new quantity is exactly the n-for-m offer's
// "Cantidad 1", the line's own price (VAT included) taken to "Cantidad 2" / "Cantidad 1" of it.
// linea is that line as it is; the answer holds it changed and the offer's message line.
LineaTicket acumula_linea_ticket(db::Database &bd, const documentos::LineaDocumento &linea, const QDate &fecha);

// The quantity check of a line whose quantity was left: the minimum sale quantity, the n-for-m
// offer price (tariff price, then the line's VAT) and the low-stock warning.
struct ComprobacionTicket {
    bool existe = false;
    float cantidad = 0;
    std::optional<double> precio;   // with VAT
    EstadoArticulo estado;
    bool aviso_stock = false;
    QString titulo_aviso;
};
ComprobacionTicket comprueba_cantidad_ticket(db::Database &bd, const QString &referencia, float cantidad, int tarifa,
                                             float iva, const QDate &fecha);

// The prompt-payment discount of a customer as the ticket's box shows it: the stored single read
// through the party reader, with the discount's decimals; 0 when the customer does not exist.
QString descuento_pp_cliente(db::Database &bd, qint32 cliente);

// ---- totals ----

// One row of the VAT bases grid.
struct BaseTicket {
    float tipo = 0;
    double base = 0, iva = 0;
};
// The totals panel of a ticket: the figures of the totals core, the one total that the stored
// ticket, the closing and the ticket's invoice take too. Each rate's row holds the base and VAT of
// its share of that total (the rounding cent of a row goes into its VAT), so "Base IVA:" plus
// "Imp. IVA:" is the TOTAL.
// Amounts below servicios::LimiteSimple are the singles they always were (as their digits).
struct TotalesTicket {
    double bruto = 0, dtos = 0, importe_dto = 0, neto = 0, base = 0, iva = 0, total = 0;
    std::vector<BaseTicket> bases;    // every rate of the lines, 0 too, in order of first appearance
};
TotalesTicket calcula_totales_ticket(const calculos::DocumentoTotales &ticket, const calculos::ReglasTotales &reglas);
// The change: "0" when the amount tendered is below the total or the ticket goes on account, else
// the difference with the decimals of totals (in single precision below servicios::LimiteSimple).
QString texto_cambio(double total, double entrega, bool cuenta);

// ---- deletion ----

// The refusal of deleting a ticket that a cash-closing invoice includes; empty when none does.
QString ticket_en_factura(db::Database &bd, qint32 numero);

// ---- opening the register ----

// The register proposed when the register entry opens: "Tickets"/"UltimaCaja", or the highest code
// of "Cajas" when that setting is empty (empty when there is no register).
QString caja_propuesta(db::Database &bd);
// Stores the code typed as the last register and the opening balance in that register (a code
// that no register has writes no balance).
void guarda_entrada_caja(db::Database &bd, const QString &codigo, double saldo);

// ---- immediate printing ----

// The header rows of a ticket format laid out for the ticket (numero printed as given).
std::vector<impresion::FilaTicket> filas_cabecera_ticket(db::Database &bd, qint32 formato, const QString &numero,
                                                         qint32 cliente, qint32 empleado);
// The detail rows of a ticket format for one line as the grid shows it (a figure with no room left
// on its row goes on the next); none when the format does not exist or has no detail items.
std::vector<impresion::FilaTicket> filas_linea_ticket(db::Database &bd, qint32 formato, const QString &articulo,
                                                      const QString &descripcion, const QString &cantidad,
                                                      const QString &precio, const QString &descuento,
                                                      const QString &importe);
// Sends them to the ticket printer of the settings; failures are passed over in silence.
void imprime_cabecera_ticket(db::Database &bd, qint32 formato, const QString &numero, qint32 cliente, qint32 empleado);
void imprime_linea_ticket(db::Database &bd, qint32 formato, const QString &articulo, const QString &descripcion,
                          const QString &cantidad, const QString &precio, const QString &descuento,
                          const QString &importe);
// On a printer of the system's list the immediate rows of a ticket gather in one print job on the
// printer the model names; this ends that job (the pages go out). Nothing when none is open.
void termina_impresion_inmediata();

} // namespace tpv
