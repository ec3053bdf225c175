// The article card's field rules without widgets: how each box is written when it is left, the
// nine tariffs and their markups, tariff 1 and its price with VAT kept in step, the labels in the
// second currency, the short description, the article type and the reference proposed for a new
// article. Values and formats follow the global state (main currency, decimals, ratio).
#pragma once

#include <QString>

#include <optional>

namespace articulos {

// Box numbers of the article card (the bdCampo indexes).
enum CajaArticulo : int {
    CajaReferencia = 0,
    CajaDescripcion = 1,
    CajaFamilia = 2,
    CajaTipoImpuesto = 3,
    CajaUnidadMedida = 28,
    CajaUltimoPrecioCompra = 30,
    CajaPrecioMedioCompra = 37,
    CajaDescripcionCorta = 47,
    CajaPVP1 = 15,             // PVP n is box 14 + n
    CajaPVP1IVA = 60,          // not stored
    CajaBeneficio1 = 38,       // Beneficio PVP n is box 37 + n
};
constexpr int caja_pvp(int n) { return 14 + n; }
constexpr int caja_beneficio(int n) { return 37 + n; }

// How a box's text is rewritten when the box is left (an empty box stays empty).
enum class FormatoCaja {
    Ninguno,      // left as typed
    Cantidad,     // formatea kind 3
    Importe,      // formatea kind MonedaPrincipal
    Libre,        // formatea without a kind: every significant digit
    Fecha,        // checked and written dd-mm-yyyy by the date check of the window
};
FormatoCaja formato_caja(int caja);
// The text a box holds once it is left: the number read with a_simple and written in the box's format.
QString texto_al_salir(int caja, const QString &texto);

// Boxes that show their amount in the other currency: the nine tariffs, 30, 37 and 60.
bool tiene_segunda_moneda(int caja);
// The box's amount in the other currency: euros when the main currency is pesetas, else pesetas.
// A ratio of 0 gives 0.
QString texto_segunda_moneda(const QString &texto_caja);

// Price of tariff 1 with VAT: pvp + pvp x iva / 100, worked in double and rounded once to single.
float pvp_con_iva(float pvp, float iva);
// Tariff 1 from its price with VAT: con_iva / (iva / 100 + 1), in single precision.
float pvp_sin_iva(float con_iva, float iva);
// The same for an amount: as above below LimiteSimple, in double precision from it on.
double pvp_con_iva(double pvp, float iva);
double pvp_sin_iva(double con_iva, float iva);
// A tariff from the cost and its markup (a percentage of the cost): t = markup x cost / 100, then
// cost + t, each step rounded to single.
float precio_por_beneficio(float coste, float beneficio);
// The same from a cost typed as an amount: as above below LimiteSimple, in double precision from it on.
double importe_por_beneficio(double coste, float beneficio);

// Both boxes of tariff 1 after one of them is left. Box 15 shows an amount like every other price,
// while the tariff keeps every digit typed or worked back from the price with VAT.
struct PreciosTarifa1 {
    QString pvp1;        // box 15
    QString pvp1_iva;    // box 60
    double valor = 0;    // tariff 1 as it is stored (the single's figure below LimiteSimple)
};
// Box 15 left: it is written as an amount (when not empty), then box 60 follows at the rate.
PreciosTarifa1 sale_pvp1(const QString &texto_pvp1, float iva);
// Box 60 left: it is written as an amount (when not empty), then tariff 1 follows with all its
// digits, so that adding VAT gives the amount back.
PreciosTarifa1 sale_pvp1_iva(const QString &texto_pvp1_iva, float iva);
// The price with VAT shown beside a stored tariff 1.
QString texto_pvp1_iva(double pvp1, float iva);

// "PVP 1" to "PVP 9" of the tariff list give 1 to 9; any other text nothing.
std::optional<int> tarifa_elegida(const QString &texto);
// "Ajustar Precio": the text for the tariff's box from the cost box and the markup box, as an
// amount of the main currency (tariff 1 included).
QString ajusta_precio(const QString &texto_coste, const QString &texto_beneficio);

// The first 25 characters of the description.
QString descripcion_corta(const QString &descripcion);

// What choosing an article type does to the stock part of the card.
struct ReglaTipoArticulo {
    QString unidad_medida;     // box 28 takes it
    bool marcas_stock = false; // "No actualizar stock" and "No avisar stock bajo mínimo" ticked
    bool stock_activo = true;  // boxes 7 to 11, 31 and the two check boxes enabled
    bool vacia_stock = false;  // boxes 7 to 11 emptied
};
// "Material" or "Mano de Obra"; any other text nothing.
std::optional<ReglaTipoArticulo> regla_tipo_articulo(const QString &tipo);

// The reference proposed for a new article from the highest all-digit reference of the table
// (nullopt when there is none): that number plus one, without leading zeros, padded with zeros to
// five digits when rellena and shorter. No reference: "1" ("00001" padded). A number that would
// pass the reference's 13 characters gives the empty text.
QString referencia_siguiente(const std::optional<QString> &mayor_numerica, bool rellena);

} // namespace articulos
