// Label sheets, their engines and their barcodes.
#include "reports/etiquetas.h"

#include "articles/codigo_barras.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "services/impresora_aplicacion.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>

using namespace servicios;

namespace informes {

namespace {

// Prints sheets of labels and draws their barcodes: measures come from the settings, a cursor
// walks the label positions and one print job collects the pages. A run starts the cursor at the
// given row and column, asks the job's painter for each label, draws in twips, then advances and
// requests a new page when the sheet is full. Party and free-text labels share one drawing path,
// while article labels add a barcode or a price. The page change waits until another label needs
// it.
const QString Seccion = QStringLiteral("Etiquetas");

QString ajuste(const char *clave) { return settings::read(Seccion, QString::fromUtf8(clave)); }

// A length: its default when the text reads as 0 (or, with cero_es_medida, only when it is no number).
double medida(const char *clave, double defecto, bool cero_es_medida)
{
    const QString t = ajuste(clave);
    // A stored "0" shows the difference: for a top margin with default 9 it gives 0 here, but 9
    // through the branch below.
    if (cero_es_medida)
        return numero_de(t).has_value() ? double(a_simple(t)) : defecto;
    const float v = a_simple(t);
    return v == 0.0f ? defecto : double(v);
}

// A label's width or height that is no length: refused naming the option.
void comprueba_tamano(const char *clave, double valor)
{
    // A size of 0 has already become its default in medida, so it is a negative setting that is
    // refused here.
    if (valor <= 0)
        throw db::Error(5, QStringLiteral("El tamaño de la etiqueta no es válido: \"%1\" debe ser mayor que cero (es %2).")
                               .arg(QString::fromUtf8(clave).endsWith(QLatin1String("Ancho")) ? QStringLiteral("Ancho:")
                                                                                               : QStringLiteral("Alto:"),
                                    formatea(QVariant(valor))));
}

// Counts the whole labels that fit between two margins. The default width gives (210 - 0 - 0) / 70
// = 3 and the default height (297 - 9 - 8) / 35 = 8; a remainder is dropped by the floor.
qint16 cuenta(const char *total, double d_total, const char *m1, double d_m1, const char *m2, double d_m2,
              const char *celda, double d_celda)
{
    const float util = float(medida(total, d_total, false)) - float(medida(m1, d_m1, false)) -
                       float(medida(m2, d_m2, false));
    const double tamano = medida(celda, d_celda, false);
    // Must come before the division, which needs a size above zero.
    comprueba_tamano(celda, tamano);
    const double n = std::floor(double(util) / tamano);
    // Checked while still a double, because converting a value outside the range of qint16 is
    // undefined.
    if (n < -32768 || n > 32767)
        throw db::Error(6, QStringLiteral("Desbordamiento"));
    return qint16(n);
}

} // namespace

HojaEtiquetas lee_hoja_etiquetas(bool cero_es_medida)
{
    HojaEtiquetas h;
    h.margen_superior = medida("EtiMargenPagSuperior", 9, cero_es_medida);
    h.margen_izquierdo = medida("EtiMargenPagIzquierdo", 0, cero_es_medida);
    // A label's size of 0 is no size: it takes the default on every sheet.
    h.ancho = medida("EtiTamañoEtiAncho", 70, false);
    h.alto = medida("EtiTamañoEtiAlto", 35, false);
    // Checked here as well as in cuenta, since a single label can be drawn without counting the
    // sheet first.
    comprueba_tamano("EtiTamañoEtiAncho", h.ancho);
    comprueba_tamano("EtiTamañoEtiAlto", h.alto);
    h.margen_eti_superior = medida("EtiMargenEtiSuperior", 1, cero_es_medida);
    h.margen_eti_izquierdo = medida("EtiMargenEtiIzquierdo", 1, cero_es_medida);
    h.margen_eti_inferior = medida("EtiMargenEtiInferior", 1, cero_es_medida);
    const QString fuente = ajuste("EtiNombreFuente");
    h.fuente = fuente.isEmpty() ? QStringLiteral("Arial") : fuente;
    // The conversion cuts the fraction before the test, so 9.75 gives 9 and 0.5 gives 0, which
    // becomes 10.
    const int tamano = int(a_simple(ajuste("EtiTamañoFuente")));
    h.tamano = tamano == 0 ? 10 : tamano;
    // The comparison is exact: a text other than "Si", an empty one included, leaves the style
    // off.
    h.negrita = ajuste("EtiNegritaFuente") == QLatin1String("Si");
    h.cursiva = ajuste("EtiCursivaFuente") == QLatin1String("Si");
    h.subrayado = ajuste("EtiSubrayadoFuente") == QLatin1String("Si");
    return h;
}

qint16 etiquetas_por_fila()
{
    return cuenta("EtiTamañoPagAncho", 210, "EtiMargenPagIzquierdo", 0, "EtiMargenPagDerecho", 0, "EtiTamañoEtiAncho", 70);
}

qint16 etiquetas_por_columna()
{
    return cuenta("EtiTamañoPagAlto", 297, "EtiMargenPagSuperior", 9, "EtiMargenPagInferior", 8, "EtiTamañoEtiAlto", 35);
}

// Moves to the next position along the row, then to the next row; positions count from 1. On a
// sheet of 3 by 8, (1,3) leads to (2,1), and (8,3) returns to (1,1) with true. True means that the
// sheet is full and the caller must ask for a new page before drawing again.
bool CursorEtiquetas::avanza()
{
    ++columna;
    if (columna > por_fila) {
        ++fila;
        columna = 1;
    }
    if (fila > por_columna) {
        fila = 1;
        columna = 1;
        return true;
    }
    return false;
}

PliegoEtiquetas::PliegoEtiquetas() = default;

// Closes the job when an exception skipped the caller's own termina. Nothing may leave a
// destructor during unwinding, or the program would end, so errors are swallowed; callers who want
// to see them call termina themselves.
PliegoEtiquetas::~PliegoEtiquetas()
{
    try {
        termina();
    } catch (...) {
    }
}

// Opens the job at the first label, so a run that draws nothing starts no print job. Later calls
// return the same painter, after the page change if one is waiting.
QPainter &PliegoEtiquetas::pintor()
{
    QPrinter &impresora = impresora_aplicacion();
    if (!m_pintor) {
        // A path here diverts the output to a PDF file; it has to be set before the painter begins
        // on the printer.
        const QString pdf = impresion_prueba::ruta_pdf();
        if (!pdf.isEmpty()) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(pdf);
        }
        empieza_pdf(impresora);
        auto p = std::make_unique<QPainter>();
        if (!p->begin(&impresora)) {
            // Pairs with empieza_pdf above, because termina does nothing while m_pintor is empty.
            termina_pdf(impresora);
            throw db::Error(482, QStringLiteral("Error de impresora"));
        }
        // Stored only once begin has succeeded, so a set m_pintor means an open job.
        m_pintor = std::move(p);
        m_paginas = 1;
        m_pendiente = false;
    } else if (m_pendiente) {
        // Done here and not in nueva_pagina, so a last sheet that is exactly full is not followed
        // by a blank page.
        impresora.newPage();
        ++m_paginas;
        m_pendiente = false;
    }
    // Without the reset the scale below would multiply the one left by the previous label. At 1200
    // dots per inch the factor is 0.8333, so 1440 twips cover 1200 dots, one inch.
    m_pintor->resetTransform();
    const double s = impresora.resolution() / 1440.0;   // twips to the device
    m_pintor->scale(s, s);
    return *m_pintor;
}

// Only notes the request, which pintor carries out with the next label. Before the first label
// there is no page to leave, so the call has no effect.
void PliegoEtiquetas::nueva_pagina()
{
    if (m_pintor)
        m_pendiente = true;
}

// Can be called more than once: the painter is gone after the first call and the rest is skipped.
// The painter must end before the printer's output is closed.
void PliegoEtiquetas::termina()
{
    if (!m_pintor)
        return;
    m_pintor->end();
    m_pintor.reset();
    impresion_prueba::anota_paginas(m_paginas);
    termina_pdf(impresora_aplicacion());
}

double pon_fuente_etiqueta(QPainter &p, const HojaEtiquetas &hoja)
{
    QFont f(hoja.fuente);
    // A size in points would be converted with the device's resolution and then scaled again by
    // the painter, hence the pixel size. Size 10 becomes 200 units, which is also the line height
    // returned.
    f.setPixelSize(hoja.tamano * 20);   // the painter draws in twips: a point is 20 of them
    f.setBold(hoja.negrita);
    f.setItalic(hoja.cursiva);
    f.setUnderline(hoja.subrayado);
    p.setFont(f);
    p.setPen(Qt::black);
    return hoja.tamano * 20.0;
}

// Draws lines downwards until one would reach ylim and returns how many were drawn. With H = 200
// the gap is 40, so lines start 0, 240, 480 and 720 below y; with ylim at 900 the fourth would end
// at 920, and the result is 3.
int imprime_lineas(QPainter &p, double x, double y, double ylim, double H, const QList<LineaEtiqueta> &lineas,
                   bool probar_primera)
{
    const double G = std::floor(H / 5);
    int impresas = 0;
    for (int i = 0; i < lineas.size(); ++i) {
        if (i > 0)
            y += H + G;
        // Unless probar_primera is set, the first line is drawn even when the label is too low for
        // it.
        if ((i > 0 || probar_primera) && y + H >= ylim)
            break;
        // The very wide rectangle and the single-line flag keep a long text unwrapped. Each piece
        // has its own offset from x, so one line can hold columns.
        for (const auto &[desplazamiento, texto] : lineas[i].textos)
            p.drawText(QRectF(x + desplazamiento, y, 1e6, H * 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                       texto);
        ++impresas;
    }
    return impresas;
}

QList<LineaEtiqueta> lineas_etiqueta_parte(const QString &tabla, const QString &texto, double H)
{
    const qint32 clave = a_largo(texto);
    // These two tables keep the name under "Razon Social"; other tables are read by "Nombre".
    const bool razon = tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores");
    auto campo = [&](const char *nombre) { return busca_campo(tabla, clave, QString::fromUtf8(nombre)); };
    const QString nombre = campo(razon ? "Razon Social" : "Nombre");
    const QString domicilio = campo("Domicilio");
    const QString cp = formatea_entero(a_largo(campo("Codigo Postal")), 99);
    const QString poblacion = campo("Poblacion");
    const QString provincia = campo("Provincia");
    // Postal code and town share the third line, the town starting 3.5 line heights in: 700 twips
    // for H = 200.
    return {{{{0, nombre}}}, {{{0, domicilio}}}, {{{0, cp}, {std::floor(H * 3.5), poblacion}}}, {{{0, provincia}}}};
}

void imprime_etiqueta(QPainter &p, const QString &tabla, const QString &texto, int fila, int columna,
                      const QStringList &lineas_libres)
{
    // With false, a stored margin of 0 takes its default, unlike on article labels.
    const HojaEtiquetas h = lee_hoja_etiquetas(false);
    const double H = pon_fuente_etiqueta(p, h);
    // Top edge of the label's row: with the defaults, row 2 starts at 35 + 9 = 44 mm. The inner
    // margins are added to this edge, and ylim is measured from it.
    const double base = ((fila - 1) * h.alto + h.margen_superior) * TwipsPorMm;
    const double top = base + h.margen_eti_superior * TwipsPorMm;
    const double ylim = base + (h.alto - h.margen_eti_inferior) * TwipsPorMm;
    // With the defaults, column 3 starts its text at 2 * 70 + 0 + 1 = 141 mm.
    const double left = ((columna - 1) * h.ancho + h.margen_izquierdo + h.margen_eti_izquierdo) * TwipsPorMm;
    QList<LineaEtiqueta> lineas;
    // "Solo" stands in place of a table name: the lines come from the caller and texto is not
    // used.
    if (tabla == QLatin1String("Solo")) {
        for (const QString &l : lineas_libres)
            lineas.append({{{0, l}}});
    } else {
        lineas = lineas_etiqueta_parte(tabla, texto, H);
    }
    imprime_lineas(p, left, top, ylim, H, lineas, false);
}

// Needs at least twelve ASCII digits, which the callers check first. For 840000000001 the weighted
// sum is 8 + 4 * 3 + 1 * 3 = 23, so the digit is 7. The outer remainder turns 10 into 0 when the
// sum is a multiple of ten.
int digito_control_ean13(const QString &doce)
{
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += (doce.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    return (10 - suma % 10) % 10;
}

// Completes a code to thirteen digits, or returns an empty text when it is empty, too long or not
// all digits. 12345 is padded to 000000012345 and gets check digit 7. A thirteen-digit code has
// its last digit computed again, not verified; es_ean13 is the one that verifies.
QString digitos_ean13(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c.size() > 13)
        return {};
    for (QChar ch : c)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {};
    QString doce = c.size() == 13 ? c.left(12) : c.rightJustified(12, QLatin1Char('0'));
    return doce + QChar('0' + digito_control_ean13(doce));
}

// Does not trim, so callers pass the text already trimmed. The digit test must precede the sum,
// which subtracts '0' from each character.
bool es_ean13(const QString &codigo)
{
    if (codigo.size() != 13)
        return false;
    for (QChar ch : codigo)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return codigo.at(12).unicode() - '0' == digito_control_ean13(codigo.left(12));
}

// The label's own code wins if it is a valid EAN-13, then the first valid one in the list's order.
// An empty result makes the label fall back to Code 39.
QString ean13_etiqueta(const QString &codigo, const QStringList &barras_listadas)
{
    // A code completed or corrected here would scan as another code, or as another article.
    if (es_ean13(codigo.trimmed()))
        return codigo.trimmed();
    for (const QString &b : barras_listadas)
        if (es_ean13(b.trimmed()))
            return b.trimmed();
    return {};
}

// Returns one character per module, '1' for a bar: 3 + 42 + 5 + 42 + 3 = 95 in all, or an empty
// text when digitos_ean13 refuses the code.
QString modulos_ean13(const QString &codigo)
{
    static const char *const L[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                    "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char *const G[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                    "0111001", "0000101", "0010001", "0001001", "0010111"};
    static const char *const R[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                    "1001110", "1010000", "1000100", "1001000", "1110100"};
    // The first digit chooses, for the six left digits, the L or G set.
    static const char *const Paridad[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                          "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    const QString d = digitos_ean13(codigo);
    if (d.isEmpty())
        return {};
    auto n = [&](int i) { return d.at(i).unicode() - '0'; };
    QString r = QStringLiteral("101");
    // The first digit has no modules of its own and shows only in the choice of sets. In
    // 8400000000017 the 8 selects LGLGGL, so the 4 is taken from L and the 0 after it from G.
    for (int i = 1; i <= 6; ++i)
        r += QLatin1String(Paridad[n(0)][i - 1] == 'L' ? L[n(i)] : G[n(i)]);
    r += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        r += QLatin1String(R[n(i)]);
    r += QStringLiteral("101");
    return r;
}

double dibuja_code39(QPainter &p, double x, double y, double alto, const QString &codigo)
{
    // The symbol's ground in one piece, then each bar over it.
    const std::vector<articulos::ElementoBarras> simbolo = articulos::simbolo_code39(codigo);
    // Starts one 20-twip module above the sum of the elements, so elements of 3, 1 and 1 modules
    // give 120. The ground must be painted before the bars, or it would cover them.
    double ancho = 20;
    for (const articulos::ElementoBarras &e : simbolo)
        ancho += 20.0 * e.modulos;
    p.fillRect(QRectF(x, y, ancho, alto), Qt::white);
    double xb = x;
    for (const articulos::ElementoBarras &e : simbolo) {
        if (e.barra)
            p.fillRect(QRectF(xb, y, 20.0 * e.modulos, alto), Qt::black);
        xb += 20.0 * e.modulos;
    }
    return ancho;
}

// Draws the symbol and returns its width in twips, or draws nothing and returns 0 when the code
// has no symbol.
double dibuja_ean13(QPainter &p, double x, double y, double alto, const QString &codigo)
{
    const QString m = modulos_ean13(codigo);
    if (m.isEmpty())
        return 0;
    constexpr double Modulo = 20;
    // The 22 extra modules are a blank zone of 11 on each side, which a scanner needs to find the
    // symbol: (95 + 22) * 20 = 2340 twips.
    p.fillRect(QRectF(x, y, (m.size() + 22) * Modulo, alto), Qt::white);
    // Modules side by side make one bar.
    const double x0 = x + 11 * Modulo;
    for (qsizetype i = 0; i < m.size();) {
        if (m.at(i) != QLatin1Char('1')) {
            ++i;
            continue;
        }
        // For modules 0110, i = 1 and fin stops at 3: one bar of 40 twips, 20 from x0, and the
        // scan resumes at 3.
        qsizetype fin = i;
        while (fin < m.size() && m.at(fin) == QLatin1Char('1'))
            ++fin;
        p.fillRect(QRectF(x0 + i * Modulo, y, (fin - i) * Modulo, alto), Qt::black);
        i = fin;
    }
    return (m.size() + 22) * Modulo;
}

namespace {

// The price of a tariff choice ("PVP 1" .. "PVP 9", or "PVP1 con IVA") from the article's fields.
struct Precio {
    QString texto;
    // The number behind texto, from which the price in the other currency is worked out.
    double valor = 0;
};

// Takes the fields through campo, so the same rules serve values read in advance and an open
// record.
Precio precio_de(const QString &tarifa, const std::function<QString(const QString &)> &campo)
{
    const int kind = G.MonedaPrincipal;
    if (tarifa == QLatin1String("PVP1 con IVA")) {
        const QString texto_pvp = campo(QStringLiteral("PVP 1"));
        const float iva = a_simple(busca_campo(QStringLiteral("Tipos de Impuestos"),
                                               a_largo(campo(QStringLiteral("Tipo Impuesto"))), QStringLiteral("IVA")));
        // In single precision below the limit, exact from it on.
        const double total = en_su_precision(decimales_tipo(kind), FormaSimple::Valor, [&](const auto &p) {
            // A price of 100 with 21 per cent tax gives 100 + 100 * 21 / 100 = 121, in whichever
            // precision p applies.
            const auto pvp = p(a_simple(texto_pvp), importe_tecleado(texto_pvp));
            return double(pvp + pvp * p(iva) / 100);
        });
        Precio r;
        r.texto = formatea(QVariant(total), kind);
        // Read back from the formatted text, so the other currency is converted from the price as
        // printed. With two decimals, 12.0879 counts as 12.09.
        r.valor = importe_tecleado(r.texto);
        return r;
    }
    Precio r;
    r.valor = a_doble(campo(tarifa));
    r.texto = formatea(QVariant(r.valor), kind);
    return r;
}

} // namespace

DatosEtiquetaArticulo datos_etiqueta_articulo(const OpcionesEtiquetaArticulo &o, const QString &codigo)
{
    DatosEtiquetaArticulo d;
    const QString tarifa = o.modelo == 2 ? o.pvp2 : o.pvp3;
    // Models 2 and 3 print a price; for the others no price field is read.
    const bool con_precio = o.modelo == 2 || o.modelo == 3;
    Precio precio;
    QString referencia;
    if (!o.por_proveedor) {
        referencia = codigo;
        // The article's fields in one read: the description and those of the price.
        QStringList leidos{QStringLiteral("Descripcion")};
        // These names must cover what precio_de asks for: in the lookup below, a field missing
        // from leidos has index -1 and reads as an empty text.
        if (con_precio)
            leidos << (tarifa == QLatin1String("PVP1 con IVA") ? QStringList{QStringLiteral("PVP 1"), QStringLiteral("Tipo Impuesto")}
                                                                : QStringList{tarifa});
        const QStringList valores = busca_campos(QStringLiteral("Articulos"), codigo, leidos);
        d.descripcion = valores.at(0);
        if (con_precio)
            precio = precio_de(tarifa, [&](const QString &c) { return valores.value(leidos.indexOf(c)); });
    } else {
        // Here codigo is matched through the ART_ZRPRO index, and the article's own reference is
        // taken from the record found, since the barcodes are listed under it.
        auto rs = G.BaseDatos()->openTable(QStringLiteral("Articulos"));
        rs->setIndex(QStringLiteral("ART_ZRPRO"));
        if (rs->seek(QStringLiteral("="), {codigo})) {
            referencia = formatea(rs->value(QStringLiteral("Referencia")));
            d.descripcion = formatea(rs->value(QStringLiteral("Descripcion")));
            if (con_precio)
                precio = precio_de(tarifa, [&](const QString &c) { return formatea(rs->value(c)); });
        } else {
            // No article found: the description and reference stay empty, the barcode query is
            // skipped and the price prints as 0.
            precio.texto = QStringLiteral("0");
        }
    }
    if (o.ean13 && !referencia.isEmpty()) {
        // The order matters, because ean13_etiqueta takes the first valid code of this list.
        db::Cursor c(*G.BaseDatos(),
                     QStringLiteral("SELECT \"Codigo Barras\" FROM \"Articulos por Codigos de Barras\" WHERE \"Articulo\" = ? "
                                    "ORDER BY \"Codigo Barras\""),
                     {referencia});
        while (c.next())
            d.barras.append(c.text(0));
    }
    if (con_precio) {
        d.precio = precio.texto;
        if (o.dual) {
            d.precio += QStringLiteral(".  (") + servicios::importe_otra_moneda(precio.valor, G.MonedaPrincipal)
                        + (G.MonedaPrincipal == 1 ? QStringLiteral(" euros)") : QStringLiteral(" pts.)"));
        }
    }
    return d;
}

void imprime_etiqueta_articulo(QPainter &p, const OpcionesEtiquetaArticulo &o, const QString &codigo, int fila,
                               int columna)
{
    // With true, a stored margin of 0 is kept as 0.
    const HojaEtiquetas h = lee_hoja_etiquetas(true);
    pon_fuente_etiqueta(p, h);
    const double S = h.tamano;
    // The height follows the option, not the symbol drawn, so a Code 39 used for lack of a valid
    // EAN-13 is also 645 twips high.
    const double alto_barras = o.ean13 ? 645.0 : o.tamano * 16.7;
    const double x0 = ((columna - 1) * h.ancho + h.margen_izquierdo + h.margen_eti_izquierdo) * TwipsPorMm;
    const double y0 = ((fila - 1) * h.alto + h.margen_superior + h.margen_eti_superior) * TwipsPorMm;
    const double ylim = ((fila - 1) * h.alto + h.margen_superior + h.alto - h.margen_eti_inferior) * TwipsPorMm;
    // Read before anything is drawn, so a database error leaves no half-printed label.
    const DatosEtiquetaArticulo d = datos_etiqueta_articulo(o, codigo);
    QList<LineaEtiqueta> lineas{{{{0, QStringLiteral("Ref: ") + codigo}}}, {{{0, d.descripcion}}}};
    if (o.modelo == 2 || o.modelo == 3)
        lineas.append({{{0, QStringLiteral("PVP: ") + d.precio}}});
    // Models 1 and 2 carry a barcode, while 2 and 3 carry the price; model 2 has both.
    const bool barras = o.modelo == 1 || o.modelo == 2;
    double y = y0;
    if (barras) {
        const QString ean = o.ean13 ? ean13_etiqueta(codigo, d.barras) : QString();
        if (ean.isEmpty())
            dibuja_code39(p, x0, y0, alto_barras, codigo);
        else
            dibuja_ean13(p, x0, y0, alto_barras, ean);
        // Text starts a fifth of a line below the barcode: 40 twips at size 10.
        y = y0 + alto_barras + std::floor(S * 20 / 5);
    }
    // Below a barcode even the first line is tested against the limit, since the symbol may have
    // used up the height.
    imprime_lineas(p, x0, y, ylim, S * 20, lineas, barras);
}

int imprime_rango_etiquetas(const QString &tabla, double desde, double hasta, int copias, int fila, int columna)
{
    auto base = G.BaseDatos();
    // The table's first column serves as its key, and the numeric bounds are compared with it.
    const QString clave = base->fields(tabla).at(0).name;
    auto rs = base->openSnapshot(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%1\" BETWEEN ? AND ? ORDER BY \"%1\"")
                                     .arg(clave, tabla),
                                 {desde, hasta});
    if (copias <= 0 || rs->recordCount() == 0)
        return 0;
    // One cursor serves the whole range, so each record continues where the last one stopped.
    // Starting at another row or column makes use of a partly used sheet.
    CursorEtiquetas c{qint16(fila), qint16(columna), etiquetas_por_fila(), etiquetas_por_columna()};
    PliegoEtiquetas pliego;
    int n = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString texto = formatea(rs->value(0));
        n += imprime_etiquetas(pliego, c, copias, [&](QPainter &p, int f, int col) {
            imprime_etiqueta(p, tabla, texto, f, col, {});
        });
    }
    // Called explicitly so that an error on closing reaches the caller; the destructor would hide
    // it.
    pliego.termina();
    return n;
}

// Draws the same label veces times and returns how many succeeded. The cursor and the job belong
// to the caller, so successive calls fill the same sheets.
int imprime_etiquetas(PliegoEtiquetas &pliego, CursorEtiquetas &c, int veces,
                      const std::function<void(QPainter &, int fila, int columna)> &dibuja)
{
    int n = 0;
    for (int i = 0; i < veces; ++i) {
        try {
            dibuja(pliego.pintor(), c.fila, c.columna);
            ++n;
        } catch (const db::Error &) {
            // A label that cannot print is passed over; the run goes on.
        }
        // Outside the try, so a label that failed still uses up its position.
        if (c.avanza())
            pliego.nueva_pagina();
    }
    return n;
}

int imprime_etiquetas_texto(const QStringList &lineas, int copias, int fila, int columna)
{
    if (copias <= 0)
        return 0;
    CursorEtiquetas c{qint16(fila), qint16(columna), etiquetas_por_fila(), etiquetas_por_columna()};
    PliegoEtiquetas pliego;
    for (int i = 0; i < copias; ++i) {
        // Errors are not caught here: the first one ends the run, and the destructor of pliego
        // closes the job.
        imprime_etiqueta(pliego.pintor(), QStringLiteral("Solo"), QString(), c.fila, c.columna, lineas);
        if (c.avanza())
            pliego.nueva_pagina();
    }
    pliego.termina();
    return copias;
}

} // namespace informes
