// The document model of the document windows, without widgets: a document type as data, the
// header and the lines in memory with the changed flag, their totals through the totals core, and
// the load, save and delete of a document with its lines, stock moves and numbering in one
// transaction, refusing to overwrite what another workstation changed since it was read.
#pragma once

#include "documents/doc_precios.h"
#include "documents/totales_nucleo.h"
#include "platform/db/records.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace documentos {

// What the model needs to know of a document type.
struct TipoDocumento {
    QString nombre;                 // "Albaranes de Venta": the key everywhere
    QString singular;               // "Albaran de Venta", for messages
    int signo_stock = 0;            // -1 a save takes stock (sales delivery notes), +1 adds, 0 none
    bool bloqueo_facturado = false; // an invoiced document cannot be changed or deleted
    QString texto_bloqueo;          // the noun in "Imposible modificar un albarán ya facturado."
    QString campo_tercero = QStringLiteral("Cliente");
    bool con_comision = true;       // the header holds "Comision" and "Aplicar Comision"
    bool precios_con_iva = false;   // line prices include VAT (sales tickets): bases come out of the amounts

    QString tabla_cabecera() const { return QStringLiteral("Cabecera ") + nombre; }
    QString tabla_lineas() const { return QStringLiteral("Lineas ") + nombre; }
};

// The type's first word made singular: its last letter dropped, then a final "e" of either case.
QString singular_frase(const QString &tipo);
// The four sales types of the sales window, and the others known by name; an unknown name gives
// a type that moves no stock.
TipoDocumento tipo_documento(const QString &nombre);

// One line in memory: the stored fields, and whether its article counts as labour.
struct LineaDocumento {
    QString articulo, descripcion;
    float coste = 0, cantidad = 0, precio = 0, descuento = 0, iva = 0, re = 0;
    bool trabajo = true;
    bool operator==(const LineaDocumento &o) const;
    // Gross, discount and amount of the line as the totals core works them.
    float importe() const;
};

// Why a save or delete did not write. Shown by the window after the transaction is over.
struct Rechazo {
    bool rechazado = false;
    QString mensaje;
    explicit operator bool() const { return rechazado; }
};

// The series and counter of a number, and back.
inline qint32 serie_de(qint32 numero) { return numero / 100000; }
inline qint32 contador_de(qint32 numero) { return numero % 100000; }
// The number the series text followed by the counter text reads as (the texts joined).
qint32 numero_de_textos(const QString &serie, const QString &contador);
// The next free counter of the series in the header table, read on this connection; 1 when the
// series is empty. A full series throws db::Error.
qint32 siguiente_contador(db::Database &bd, const QString &tabla, qint32 serie);

class Documento {
public:
    explicit Documento(TipoDocumento tipo);

    const TipoDocumento &tipo() const { return m_tipo; }

    // ---- state ----
    bool nuevo() const { return m_nuevo; }
    bool modificado() const { return m_modificado; }
    void pon_modificado(bool m) { m_modificado = m; }
    qint32 numero() const { return m_numero; }
    // A new document's number. automatico: the number proposed by the window, which the save may
    // move to the next free one when another workstation took it meanwhile.
    void pon_numero(qint32 numero, bool automatico);
    bool numero_automatico() const { return m_automatico; }

    // Empties everything and starts a new document in the series, numbered with its next counter.
    void nuevo_documento(db::Database &bd, qint32 serie);
    // Forgets the document (no document shown).
    void limpia();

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

    // ---- totals: the totals core on the document as it stands ----
    DocumentoTotales para_totales() const;
    TotalesDocumento totales(const ReglasTotales &reglas) const;

    // ---- database ----
    // Reads the document; false when the number is not stored (the model is then empty).
    bool carga(db::Database &bd, qint32 numero);
    // Whether a save may write: the invoiced lock. No box is shown: the caller shows the refusal.
    Rechazo comprueba_guardar() const;
    // Saves header, lines and stock in one transaction: a new document takes its number there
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

private:
    void lee_lineas(db::Database &bd, qint32 numero, std::vector<LineaDocumento> &lineas) const;
    void escribe_lineas(db::Database &bd) const;
    void mueve_stock(db::Database &bd, const std::vector<LineaDocumento> &antes,
                     const std::vector<LineaDocumento> &despues) const;
    db::FieldValues valores_cabecera(db::Database &bd) const;

    TipoDocumento m_tipo;
    bool m_nuevo = false, m_modificado = false, m_automatico = false;
    qint32 m_numero = 0;
    QVariantMap m_cabecera;
    db::FieldValues m_cabecera_leida;
    std::vector<LineaDocumento> m_lineas, m_lineas_leidas;
};

// The stock a set of lines moves, by article (articles that exist and whose "No Actualizar Stock"
// is off): the quantities added up, each rounded to the quantity decimals when redondea.
std::vector<std::pair<QString, double>> cantidades_por_articulo(db::Database &bd, const std::vector<LineaDocumento> &l,
                                                               bool redondea);

} // namespace documentos
