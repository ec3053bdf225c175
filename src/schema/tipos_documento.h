// The document types of the company file as data: one entry per type with its tables, party,
// stock, lock, collections or payments, included documents, conversion targets and wording. A
// type's name is written here once; the model, the generation and the figures read the entry.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace schema {

enum class Tipo;

struct TipoDocumento {
    QString nombre;                 // "Albaranes de Venta": the plural, the key everywhere
    QString singular;               // "Albaran de Venta", for the model's messages
    QString singular_pregunta;      // "Albarán de Venta", for the prompts of the series and number
    QString singular_texto;         // "Pedido de Cliente", for the sentences built with its article
    bool femenino = false;
    bool compra = false;            // a purchase type: the supplier is its party
    bool parte = false;             // an assistance report
    int signo_stock = 0;            // -1 a save takes stock (sales delivery notes), +1 adds, 0 none
    int signo_generacion = 0;       // the stock a generated document of the type moves
    // An invoiced (registered) document cannot be changed or deleted: the whole refusals.
    bool bloqueo_facturado = false;
    QString bloqueo_modificar, bloqueo_eliminar;   // "Imposible modificar un albarán ya facturado."
    // The party: its field in the header and in the collections, and its table.
    QString campo_tercero = QStringLiteral("Cliente");
    QString tabla_tercero = QStringLiteral("Clientes");
    bool con_comision = true;       // the header holds "Comision" and "Aplicar Comision"
    // Purchases: the header field of the supplier's own number ("Su Albaran") and its caption.
    QString campo_referencia, titulo_referencia;
    // Lines of several kinds in one table, told apart by its field "Tipo" and each kind numbered
    // from 1: the kind the main grid holds, and the other kinds, stored and totalled before it.
    // Empty: one kind of line and no "Tipo".
    QString tipo_lineas;
    QStringList otros_tipos_lineas;
    // Invoices and notes: the collection table and its key (empty: the type has no collections),
    // the word of their description ("Cobro Factura nº ..."), the included delivery notes and tickets.
    QString tabla_cobros, clave_cobros, palabra_cobro;
    bool pagos = false;             // payments to the party ("Pago ...", the payments register) rather than collections
    QString nombre_cobro, nombre_cobros;   // one of them and the page of them, as captions name them ("Ver Recibo", "Recibos")
    QString pregunta_eliminar_cobros;      // "¿Desea eliminar también los recibos de la factura?"
    bool cobros_con_maquina = true; // the collections carry the header's "Maquina"
    bool con_albaranes = false;     // "ALBARA" lines stand for whole delivery notes
    std::optional<Tipo> incluido;   // the type of those notes
    QString rechazo_incluido;       // a note of that type invoiced elsewhere: "Imposible facturar un albarán ya facturado."
    bool con_tickets = false;       // a closing invoice lists its tickets,
    QString tabla_tickets;          // in this table ("Numero Factura", "Numero Ticket")
    bool precios_con_iva = false;   // line prices include VAT (sales tickets): bases come out of the amounts
    bool efectos_compra = false;    // a save writes each line's price as its article's last purchase price
    bool lineas_con_maquina = false;// the lines hold a "Maquina"
    bool generacion_copia_maquina = false; // a generated document's lines copy the source's machine
    bool marca_facturado = false;   // its source is marked as invoiced when generated (invoices and notes)
    bool generacion_plana = false;  // a generated document is its header and lines alone (no prices, no payments)
    // The types the Convert command offers, in order, and whether the type belongs to the second
    // series (offered only while it is on).
    std::vector<Tipo> destinos;
    bool serie_b = false;
    QString orden_convertir = QStringLiteral("Convertir");   // the caption of that command
    QString orden_servir;           // "Servir Pedido": the command that opens the order in the serving window; empty none
    // The window that shows documents of the type: its registration declares the types from here,
    // and the program finds it through the window registry.
    QString ventana;
    int ayuda = 0;                  // the help context of that window for the type; 0 none of its own
    bool ayuda_menu = false;        // the menu item that opens the window gives it that context too

    QString tabla_cabecera() const { return QStringLiteral("Cabecera ") + nombre; }
    QString tabla_lineas() const { return QStringLiteral("Lineas ") + nombre; }
    // The entry of the included notes' type; null when the type includes none.
    const TipoDocumento *tipo_incluido() const;
};

// Every document type, in the menus' order.
const std::vector<TipoDocumento> &tipos_documento();

// The types as code names them, in the catalogue's order.
enum class Tipo {
    Presupuestos, ProForma, PedidosClientes, AlbaranesVenta, FacturasVenta, NotasVenta,
    Partes, Tickets, PedidosProveedores, AlbaranesCompra, FacturasCompra, NotasCompra
};
inline const TipoDocumento &tipo_documento(Tipo t) { return tipos_documento()[size_t(t)]; }
// The type's name, its header table and its line table.
inline const QString &nombre_tipo(Tipo t) { return tipo_documento(t).nombre; }
inline QString cabecera_de(Tipo t) { return tipo_documento(t).tabla_cabecera(); }
inline QString lineas_de(Tipo t) { return tipo_documento(t).tabla_lineas(); }
// The entry of a type; null for a name that is no type.
const TipoDocumento *tipo_documento_de(const QString &nombre);
// The entry of a type named in a file or a record (a print format's "Fichero", a listing's table):
// a name that is no type is refused with db::Error "Tipo de documento desconocido: «name».".
// Code that knows its type takes tipo_documento(Tipo).
const TipoDocumento &tipo_documento(const QString &nombre);

// The types a window shows, in the catalogue's order.
QStringList tipos_de_ventana(const QString &ventana);

// The type's first word made singular: its last letter dropped, then a final "e" of either case.
QString singular_frase(const QString &tipo);

} // namespace schema
