// The article record: the fields of "Articulos" as the article card shows and writes them, reading
// and writing one article, the names shown beside its codes, the price with VAT of its tariff 1,
// its composition totals and the reference proposed for a new article.
#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace articulos {

// How a field is shown on the card.
enum class Muestra {
    Texto,        // as stored
    Digitos,      // a whole number in plain digits
    DigitosOferta,// plain digits, 0 shown empty
    Importe,      // formatea kind MonedaPrincipal
    Cantidad,     // formatea kind 3
    Libre,        // formatea without a kind
    Fecha,        // dd-mm-yyyy, empty for the empty date
    Casilla,      // a check box
    Lista,        // the item of a drop-down list
};

// One field of the card, in the order in which the record is written.
struct CampoArticulo {
    const char *campo;          // field of "Articulos"
    db::FieldType tipo;
    int caja;                   // bdCampo index; -1 for a check box or a list
    const char *control;        // the check box or list ("chkCompuesto"); empty for a box
    const char *etiqueta;       // caption beside the control
    int ancho;                  // input limit in characters; 0 none
    Muestra muestra;
};

// The 61 fields the card writes, in writing order.
const std::vector<CampoArticulo> &campos_articulo();
const CampoArticulo *campo_articulo(const QString &campo);
const CampoArticulo *campo_de_caja(int caja);

// The text the card shows for a stored value of the field.
QString texto_campo(const CampoArticulo &c, const QVariant &valor);
// The value written for what the control holds: a box's text (numbers tolerant, empty or bad text
// 0, an empty date the empty date), a check box's state (true only when ticked), a list's text.
// A date box whose text is no date gives nothing: the field keeps what it held.
std::optional<QVariant> valor_de_control(const CampoArticulo &c, const QVariant &control);

// A record as field name to value.
using RegistroArticulo = QVariantMap;

// The values of a new article: tax type 1, "Material", discount table 0, today as the date of
// entry, every other field empty (0, the empty text, the empty date, unticked).
RegistroArticulo articulo_nuevo(const QDate &hoy);

// The stored article with that reference (every field of the table), or nothing.
std::optional<RegistroArticulo> lee_articulo(const std::shared_ptr<db::Database> &bd, const QString &referencia);

struct LecturaArticulo;

// A stored article as read, column by column: the card's fields taken by position, and the record
// made from them only when asked for (a save's check).
class FilaArticulo {
public:
    RegistroArticulo registro() const;
    // The value of field i of campos_articulo(); null for one the table lacks.
    QVariant valor(size_t i) const;

private:
    friend std::optional<FilaArticulo> lee_fila_articulo(const std::shared_ptr<db::Database> &bd, const QString &referencia);
    std::shared_ptr<const LecturaArticulo> m_lectura;
    QVariantList m_valores;
};
// lee_articulo read by column.
std::optional<FilaArticulo> lee_fila_articulo(const std::shared_ptr<db::Database> &bd, const QString &referencia);

// Number of the error given when the stored article changed since it was read.
constexpr int ErrArticuloCambiado = 3197;

// Writes the 61 fields of the card in one transaction. leido empty: a new article, refused with
// "Este código ya existe." (duplicate key) when the reference is taken. leido given: the article
// as it was read; it is updated only while the stored row still holds those values, else nothing
// is written and ErrArticuloCambiado is thrown; "Stock" is left out of that check and moves by the
// difference between valores and leido. Fields absent from valores keep their value.
void guarda_articulo(const std::shared_ptr<db::Database> &bd, const RegistroArticulo &valores,
                     const std::optional<RegistroArticulo> &leido);

// Deletes the article and its notes in one transaction; false when it does not exist.
bool elimina_articulo(const std::shared_ptr<db::Database> &bd, const QString &referencia);

// Text shown beside a code: the named field of the row with that code, " ¡¡ NO EXISTE !! " when
// there is none, and nothing for code 0 without a row.
inline const QString NoExiste = QStringLiteral(" ¡¡ NO EXISTE !! ");
QString nombre_relacionado(const std::shared_ptr<db::Database> &bd, const QString &tabla, const QString &campo_nombre,
                           qint32 codigo);
// "IVA" of a tax type; 0 when it does not exist.
float iva_tipo_impuesto(const std::shared_ptr<db::Database> &bd, qint32 codigo);

// Totals of a compound article's composition, in the main currency.
struct TotalesComposicion {
    double pvp = 0;     // each row's price (to the currency's decimals) x its quantity (to two decimals)
    double coste = 0;   // the component's last purchase price x that quantity; 0 for a missing article
};
TotalesComposicion totales_composicion(const std::shared_ptr<db::Database> &bd, const QString &referencia);

// What the card shows for a stored article: the text of every box (the price with VAT in box 60
// included), the check boxes, the article type, the names beside the codes, the labels in the
// second currency and, for a compound article, its composition totals.
struct VistaArticulo {
    std::map<int, QString> cajas;          // bdCampo index -> text
    std::map<QString, bool> casillas;      // "chkCompuesto" -> ticked, ...
    QString tipo_articulo;
    std::map<int, QString> nombres;        // etiNombre index (2 to 6, 26) -> name; empty for an empty box
    std::map<int, QString> segunda_moneda; // etiEuro index (15 to 23, 30, 37, 60) -> amount
    double pvp1 = 0;                       // "PVP 1" with every digit; its box shows two decimals
    bool compuesto = false;                // the composition button and its totals are shown
    QString total_pvp_composicion, total_coste_composicion;   // amounts; empty when not compound
};
// segunda_moneda false: the labels in the second currency are left out, for a card that hides them.
VistaArticulo vista_articulo(const std::shared_ptr<db::Database> &bd, const RegistroArticulo &r, bool segunda_moneda = true);
// The view of a row read by column, written into v over what an earlier view of the same kind left
// there (or into an empty one): the maps keep their entries from one article to the next.
void vista_articulo(const std::shared_ptr<db::Database> &bd, const FilaArticulo &f, bool segunda_moneda, VistaArticulo &v);

// Prices handed back by the composition window for tariffs 1 to 9 ("" when none): the boxes they go
// to (PVP n, box 14 + n) with the text unchanged, in tariff order. The pending prices are emptied.
std::vector<std::pair<int, QString>> aplica_precios_composicion(QString (&pendientes)[9]);

// The highest all-digit reference of the table by its value; nothing when there is none.
std::optional<QString> mayor_referencia_numerica(const std::shared_ptr<db::Database> &bd);
// The reference proposed for a new article (see referencia_siguiente); never one that exists.
QString propuesta_referencia(const std::shared_ptr<db::Database> &bd, bool rellena);

} // namespace articulos
