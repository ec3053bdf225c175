// The document model of the document windows, without widgets: its type's catalogue entry, the
// header and the lines in memory with the changed flag, their totals through the totals core, and
// the load, save and delete of a document with its lines, stock moves and numbering in one
// transaction, refusing to overwrite what another workstation changed since it was read.
#pragma once

#include "documents/doc_precios.h"
#include "documents/doc_tipos.h"
#include "calculations/totales_nucleo.h"
#include "platform/db/records.h"
#include "schema/tipos_documento.h"
#include "services/numeracion.h"
#include "services/rechazo.h"
#include "services/recibos.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace documentos {

struct AlbaranIncluido;
using servicios::Recibo;   // a collection or payment of the schedule
struct Tercero;

// What an invoicing run has read itself and hands to the save instead of the save reading it
// again: the chosen notes, read inside the save's transaction; the party, as the proposal read it
// (its payment days and bank lay out the collections); the notes' "Documento", when not the
// writer's own, as this text followed by the seven digits of the number the document takes.
// transaccion_del_llamante: the save runs in the run's open transaction, which the run rolls back
// whole when the save refuses or fails.
struct LeidoFacturacion {
    std::shared_ptr<const std::map<qint32, AlbaranIncluido>> albaranes;
    std::shared_ptr<const Tercero> tercero;
    QString marca;
    bool transaccion_del_llamante = false;
};

// Why a save or delete did not write. Shown by the window after the transaction is over.
using servicios::Rechazo;

// A header or line discount over 100 % would turn the document's amounts negative, one under -100 %
// (a surcharge) more than double them: either is refused, as typed in a window and when a document
// is saved.
inline bool descuento_excesivo(double porcentaje) { return std::fabs(porcentaje) > 100.0; }
inline const QString TextoDescuentoExcesivo = QStringLiteral("El descuento no puede ser mayor del 100 %.");
inline const QString TextoDescuentoNegativo = QStringLiteral("El descuento no puede ser menor del -100 %.");
// The words of the refusal of a discount descuento_excesivo refuses.
inline const QString &texto_descuento(double porcentaje)
{
    return porcentaje < 0 ? TextoDescuentoNegativo : TextoDescuentoExcesivo;
}

// The series and counter of a number, and the next counter of a series: the one numbering.
using servicios::contador_de;
using servicios::NumerosPorSerie;
using servicios::numero_de_serie;
using servicios::serie_de;
using servicios::siguiente_contador;
// The number the series text followed by the counter text reads as (the texts joined).
qint32 numero_de_textos(const QString &serie, const QString &contador);

// A till's invoice pays what was handed over: one paid receipt of it and, when the total is more,
// a pending one of the rest with the party's bank, on the till's register.
struct CobroCaja {
    double entregado = 0;          // main currency
    bool hasta_total = true;       // what was handed over beyond the total is change, not collected
    qint32 caja = 0;
    QString descripcion;           // empty: the schedule writer's own ("Cobro Factura nº ...")
};

// How a save writes beyond the header and lines: one named form per path that writes documents,
// each built in one place; the windows keep the first.
class FormaGuardado {
public:
    // The document windows' save: the type's stock and purchase effects, a new document's schedule
    // from its payment method, in the main currency; the model read again.
    static FormaGuardado ventana() { return {}; }
    // Generating a document from another: the stock the target type moves when generated, the
    // source's currency, the schedule as generation lays it out for a party that does not exist,
    // collections numbered in plain digits, a kind left without lines stored without rows, the
    // last purchase price taken before the line discount; a type generated plain is its header and
    // lines alone.
    static FormaGuardado generacion(const TipoDocumento &destino);
    // Serving a customer order or receiving a supplier order: the type's own stock and purchase
    // effects (as its window saves it), the order's currency, the schedule as generation lays it
    // out, collections numbered in plain digits under the run's word ("F.Compra").
    static FormaGuardado pedido(const QString &palabra_cobro);
    // Invoicing or registering delivery notes: the window's save, not read again; the collections
    // or payments under the run's word when it gives one ("Factura Compra"); what the run read
    // itself for the save is not read again.
    static FormaGuardado facturacion(const QString &palabra_cobro = {}, LeidoFacturacion leido = {});
    // Invoicing by article: the notes moved the stock; collections numbered in plain digits.
    static FormaGuardado por_articulo();
    // A till's invoice (the closing's, a single ticket's): the tickets moved the stock when sold,
    // the schedule is what was handed over (cobro), numbered in plain digits; a ticket without lines
    // gives a header alone.
    static FormaGuardado factura_caja(const CobroCaja &cobro);
    // A reversing ticket: in its ticket's currency, its lines take the sale back out of the
    // closing, not out of stock; a ticket without lines gives a header alone.
    static FormaGuardado anulacion_ticket();

private:
    friend class Documento;
    std::optional<int> signo_stock;     // the stock a save moves, when not the type's own
    bool moneda_propia = false;         // a new document keeps the header's "Moneda"
    bool numero_sin_ceros = false;      // collections describe the number in plain digits
    bool cobros_de_generacion = false;  // a party that does not exist: collections as generation lays them out
    bool sin_releer = false;            // after the save the model is not read again
    bool sin_filas_vacias = false;      // a kind left without lines is stored without rows
    bool solo_documento = false;        // header, lines and stock alone: no purchase prices, no collections
    QString palabra_cobro;              // the collections' word when not the type's
    std::optional<CobroCaja> cobro_caja;// the schedule is what the till was handed
    LeidoFacturacion leido;             // what the invoicing run read for the save
};

// The company's options a save follows, read from the settings before the save and never inside
// its transaction; a run reads them once and gives them to each document it saves.
struct AjustesGuardado {
    bool modificar_facturas_albaranes = false;  // "ModificarFacturasAlbaranes": an invoice made from notes may change
    bool conversion_peso = false;               // "ConversionPeso": purchases move a line's quantity times its article's weight
    bool actualiza_precios_compra = true;       // not "NoActualizarPreciosCompra"
};
AjustesGuardado lee_ajustes_guardado();

class Documento {
public:
    // A model of no type yet (a window whose opener gives its type later).
    Documento();
    // The model refers to its type's entry, which outlives it: the catalogue's, or the caller's.
    explicit Documento(const TipoDocumento &tipo);
    Documento(TipoDocumento &&) = delete;

    const TipoDocumento &tipo() const { return *m_tipo; }

    // ---- state ----
    // A new document being added, and a shown one its editor has changed (the header and line
    // setters leave that mark alone). The windows' Añadiendo and Modificado refer to these.
    bool nuevo() const { return m_nuevo; }
    bool modificado() const { return m_modificado; }
    void pon_modificado(bool m) { m_modificado = m; }
    bool &estado_nuevo() { return m_nuevo; }
    bool &estado_modificado() { return m_modificado; }
    qint32 numero() const { return m_numero; }
    // A new document's number. automatico: the number proposed by the window, which the save may
    // move to the next free one when another workstation took it meanwhile.
    void pon_numero(qint32 numero, bool automatico);
    bool numero_automatico() const { return m_automatico; }

    // Empties everything and starts a new document in the series, numbered with its next counter.
    void nuevo_documento(db::Database &bd, qint32 serie);
    // Empties everything and starts a new document under a number already known to be free.
    void nuevo_documento(qint32 numero);

    // ---- the type's stored numbers, read from its header table on this connection ----
    bool existe(db::Database &bd, qint32 numero) const;
    // The stored number nearest to desde on one side: below it, above it, from it up, or up to it.
    enum class Lado { Anterior, Siguiente, DesdeAqui, HastaAqui };
    std::optional<qint32> numero_vecino(db::Database &bd, Lado lado, qint32 desde) const;
    // The highest stored number; none while no document is stored.
    std::optional<qint32> ultimo_numero(db::Database &bd) const;
    // The next free counter of the series (siguiente_contador on the type's header table).
    qint32 proximo_contador(db::Database &bd, qint32 serie) const;

    // Forgets the document (no document shown).
    void limpia();
    void pon_forma_guardado(const FormaGuardado &f) { m_forma = f; }
    // The options its saves follow; until given, each save reads them first (lee_ajustes_guardado).
    void pon_ajustes(const AjustesGuardado &a) { m_ajustes = a; }

    // ---- header ----
    QVariant valor(const QString &campo) const;
    void pon_valor(const QString &campo, const QVariant &v);   // marks the document changed
    const QVariantMap &cabecera() const { return m_cabecera; }
    // The header as read (stored "Facturado" and the like).
    const db::FieldValues &cabecera_leida() const { return m_cabecera_leida; }

    // ---- lines ----
    const std::vector<LineaDocumento> &lineas() const { return m_lineas; }
    int cuenta_lineas() const { return int(m_lineas.size()); }
    const LineaDocumento &linea(int i) const { return m_lineas.at(size_t(i)); }
    void pon_linea(int i, const LineaDocumento &l);
    void inserta_linea(int i, const LineaDocumento &l = {});   // before i (i == count appends)
    void elimina_linea(int i);                                  // the only line is emptied instead
    void pon_lineas(std::vector<LineaDocumento> l);
    // The lines of one kind (the main kind's for an empty kind or one the type does not know).
    const std::vector<LineaDocumento> &lineas(const QString &tipo) const;
    void pon_linea(const QString &tipo, int i, const LineaDocumento &l);
    void inserta_linea(const QString &tipo, int i, const LineaDocumento &l = {});
    void elimina_linea(const QString &tipo, int i);
    void pon_lineas(const QString &tipo, std::vector<LineaDocumento> l);

    // ---- totals: the totals core on the document as it stands ----
    calculos::DocumentoTotales para_totales() const;
    calculos::TotalesDocumento totales(const calculos::ReglasTotales &reglas) const;

    // ---- database ----
    // Reads the document; false when the number is not stored (the model is then empty).
    bool carga(db::Database &bd, qint32 numero);
    // Whether a save may write: the invoiced lock. No box is shown: the caller shows the refusal.
    Rechazo comprueba_guardar() const { return comprueba_guardar(ajustes()); }
    Rechazo comprueba_guardar(const AjustesGuardado &ajustes) const;
    // Saves header, lines and stock in one transaction, as its form says (with, for invoices and
    // notes, the notes and tickets they include marked and released, a new one's collections
    // written and a stored one's pending collections following its total; stock moved by each
    // line's quantity as stored): a new document takes its number there
    // (an automatic number moves to the next free one; a typed number already stored is refused
    // with "Este número ya existe." and the next free one proposed); a stored document is written
    // only while it and its lines are as they were read (db::Error ErrRecordChanged otherwise).
    // Currency: a new document gets the main currency; a stored one keeps its own. After the
    // commit the model holds the document as stored. A failure throws, the database untouched.
    Rechazo guarda(db::Database &bd);
    // Deletes the stored document with its lines, giving its stock back, in one transaction,
    // refused when invoiced; changed elsewhere since read: db::Error ErrRecordChanged.
    Rechazo comprueba_eliminar() const;
    void elimina(db::Database &bd);
    // As elimina; con_cobros false keeps the document's collections.
    void elimina(db::Database &bd, bool con_cobros);

    // ---- included delivery notes, collections and tickets (types that have them) ----
    // The notes the rows stand for, as read when the document was loaded.
    const AlbaranIncluido *albaran(qint32 numero) const;
    // The collections: those stored, or a schedule shown for a new document (its save lays the
    // schedule out again from the payment method and the total as they stand then).
    const std::vector<Recibo> &cobros() const;
    void pon_cobros(std::vector<Recibo> c);
    // After a save of a stored document: its pending collections no longer add up to its total
    // (paid ones are kept). The text to tell the user; empty when they add up.
    const QString &aviso_cobros() const { return m_aviso_cobros; }
    // After a save: the number another workstation took meanwhile and the one the document took
    // instead (texto_numero_usado); empty when the number stood.
    const QString &aviso_numero() const { return m_aviso_numero; }
    // The tickets a closing invoice includes (marked with it, released when it is deleted), or the
    // one a single ticket's invoice names (linked only; the closing takes it with its reversal).
    // An invoice of tickets moves no stock: the tickets moved it.
    const std::vector<qint32> &tickets() const { return m_tickets; }
    void pon_tickets(std::vector<qint32> t);
    // The lines as they are stored: an included note's rows folded back into its "ALBARA" line.
    std::vector<LineaDocumento> lineas_a_guardar() const;

private:
    void lee_lineas(db::Database &bd, qint32 numero, std::vector<LineaDocumento> &lineas, bool con_trabajo = true) const;
    void lee_lineas_tipos(db::Database &bd, qint32 numero, std::vector<LineaDocumento> &lineas,
                          std::map<QString, std::vector<LineaDocumento>> &otras) const;
    std::vector<LineaDocumento> &vector_de(const QString &tipo);
    const std::vector<LineaDocumento> *otras_de(const QString &tipo) const;
    void escribe_lineas_tipos(db::Database &bd) const;
    // The stored lines (all kinds) are those read (which then stand for the stored ones).
    bool lineas_como_leidas(db::Database &bd) const;
    void escribe_lineas(db::Database &bd, const std::vector<LineaDocumento> &lineas) const;
    // The included notes a save reads inside its transaction, with the rows they unfold to; the
    // model takes them after the commit instead of reading the notes again.
    struct IncluidosLeidos {
        bool leidos = false, hay_albaranes = false;
        std::shared_ptr<const std::map<qint32, AlbaranIncluido>> albaranes;
        std::vector<LineaDocumento> filas;
    };
    void lee_incluidos(db::Database &bd, IncluidosLeidos *leidos = nullptr);
    void guarda_incluidos(db::Database &bd, const std::vector<LineaDocumento> &lineas, IncluidosLeidos &leidos);
    calculos::DocumentoTotales para_totales(const std::vector<LineaDocumento> &lineas,
                                  const std::map<qint32, AlbaranIncluido> *albaranes) const;
    using OtrasLineas = std::map<QString, std::vector<LineaDocumento>>;
    void mueve_stock(db::Database &bd, const std::vector<LineaDocumento> &antes, const std::vector<LineaDocumento> &despues,
                     const OtrasLineas &otras_antes, const OtrasLineas &otras_despues) const;
    // Last purchase price, tariffs from margins and average cost by difference between the
    // stored lines (antes) and those saved (none when the document is deleted).
    void efectos_compra(db::Database &bd, const std::vector<LineaDocumento> &antes,
                        const std::vector<LineaDocumento> &lineas) const;
    db::FieldValues valores_cabecera(db::Database &bd) const;

    const TipoDocumento *m_tipo;
    bool m_nuevo = false, m_modificado = false, m_automatico = false;
    qint32 m_numero = 0;
    QVariantMap m_cabecera;
    db::FieldValues m_cabecera_leida;
    std::vector<LineaDocumento> m_lineas, m_lineas_leidas;
    // The lines of the other kinds, by kind.
    std::map<QString, std::vector<LineaDocumento>> m_otras, m_otras_leidas;
    // Included notes, collections and tickets; shared so that a copy of the model stays cheap.
    std::shared_ptr<const std::map<qint32, AlbaranIncluido>> m_albaranes;
    std::shared_ptr<std::vector<Recibo>> m_cobros;
    std::vector<qint32> m_tickets, m_tickets_leidos;
    QString m_aviso_cobros, m_aviso_numero;
    FormaGuardado m_forma;
    std::optional<AjustesGuardado> m_ajustes;
    AjustesGuardado m_en_curso;   // the options of the save or delete being written
    AjustesGuardado ajustes() const { return m_ajustes ? *m_ajustes : lee_ajustes_guardado(); }
};

// The stock a set of lines moves, by article (articles that exist and whose "No Actualizar Stock"
// is off): the quantities added up, each rounded to the quantity decimals when redondea.
std::vector<std::pair<QString, double>> cantidades_por_articulo(db::Database &bd, const std::vector<LineaDocumento> &l,
                                                               bool redondea);

} // namespace documentos
