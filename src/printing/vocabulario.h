// The field vocabularies of the print formats: what the text of a header, detail or footer item is
// for one stored document or treasury record, shared by the printed page, the ticket and the HTML
// page, which differ in a few names.
#pragma once

#include "calculations/totales.h"
#include "platform/db/database.h"
#include "printing/formato.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace impresion {

// A record read whole: a document header, a treasury record, a delivery note's header.
struct Registro {
    bool encontrado = false;
    QString tabla;
    std::vector<db::FieldDef> campos;
    QVariantMap valores;
    bool tiene(const QString &c) const { return def(c) != nullptr; }
    const db::FieldDef *def(const QString &c) const
    {
        for (const db::FieldDef &f : campos)
            if (f.name == c)
                return &f;
        return nullptr;
    }
    QVariant v(const QString &c) const { return valores.value(c); }
};

using Lineas = std::vector<QVariantMap>;

QVariantMap fila_de(const db::Snapshot &s);
// The row of the table whose first-index key is numero; not found when it fails.
Registro lee_registro(db::Database &base, const QString &tabla, qint32 numero);
// A document's lines in "Linea" order; tipo not empty: only the lines of that "Tipo".
Lineas lee_lineas(db::Database &base, const QString &tabla, qint32 numero, const QString &tipo = {});
QColor color_de(const QString &nombre);
// A quantity, discount or rate (never an amount) rounded through its displayed text of kind k.
float R(const QVariant &x, std::optional<int> k = std::nullopt);
// A document number as series and counter: "24/00015".
QString siete_cifras(qint32 n);
// The amount in the currency that is not the main one; si_falla when the rate is 0.
QString otra_moneda(double t, const QString &si_falla);
// An amount in its own currency (1 pesetas, 2 euros, anything else the main one) in the other.
QString otra_moneda_de(double t, int moneda, const QString &si_falla);
QTime hora_de(const QVariant &v);

// A memo cut into lines of at most ancho characters, at the last space that fits; a word longer
// than the line is broken; a width below 1 counts as 1. Every character is printed once, in order.
QStringList parte_memo(const QString &texto, int ancho);

// The delivery note a document line stands for ("ALBARA" and its number).
struct NotaIncluida {
    qint32 numero = 0;
    const schema::TipoDocumento *tipo = nullptr;   // "Albaranes de Venta" or "Albaranes de Compra", by the document's side
    Registro cabecera;
    QString titulo;        // "Albarán nº 24/00015 del 05-03-2024"
};

// What a format is written for.
enum class Salida { Pagina, Ticket, Html };

// The records of one document and its format, and the texts of their items.
class Vocabulario {
public:
    Vocabulario(db::Database &base, FormatoImpresion f, qint32 numero);

    db::Database &base;
    FormatoImpresion f;
    qint32 numero;
    Registro cab;
    QVariantMap empresa;
    int ancho_memo = 70;

    // Reads the wrap width, the company record and the header record.
    void prepara();
    qint16 moneda() const { return qint16(cab.v(QStringLiteral("Moneda")).toInt()); }

    // A header item's text; a memo field of a page comes back cut into lines in *memo.
    QString valor_cabecera(const ElementoFormato &e, Salida salida, QStringList *memo);
    // A detail item's text on line l of a header in currency m; nota: a line of an embedded note.
    QString valor_detalle(const ElementoFormato &e, const QVariantMap &l, int m, Salida salida, bool nota) const;
    // The note of a delivery-note line; nullopt when its header does not exist.
    std::optional<NotaIncluida> nota_incluida(const QVariantMap &l) const;
    // A detail item's text on the one summary row of an embedded note: its title and its total.
    QString valor_resumen(const ElementoFormato &e, const NotaIncluida &n) const;
    // A footer item's text; on the HTML page a memo field comes back cut into lines in *memo.
    QString valor_pie(const ElementoFormato &e, Salida salida, QStringList *memo = nullptr);
    // The next footer works out the document's totals afresh.
    void nuevos_totales() { totales_hechos = false; }

private:
    QString enlace(const QString &campo_cab, const QString &tabla, const QString &campo) const;
    std::optional<QString> cliente(const QString &c, const QStringList &permitidos) const;
    QString forma_pago() const;
    // The header record's own field c; a memo comes back cut into lines in *memo when memo is given.
    QString campo_registro(const QString &c, QStringList *memo) const;
    // A line's amount at the price given (rounded to kind m), written with kind m; empty when 0.
    QString importe(const QVariantMap &l, double precio, int m) const;
    const calculos::TotalesDocumento &tot();
    QString ranura(const std::vector<float> &v, int n, std::optional<int> k);
    QString ranura(const std::vector<double> &v, int n, std::optional<int> k);
    QString recibo(const QString &c) const;

    bool totales_hechos = false;
    calculos::TotalesDocumento totales;
};

} // namespace impresion
