// The HTML copy of a document or treasury record written from its print format.
#include "printing/html.h"

#include "calculations/totales.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/settings/settings.h"
#include "printing/maqueta.h"
#include "printing/vocabulario.h"
#include "schema/tipos_documento.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QUrl>

#include <map>
#include <optional>

using namespace servicios;
using namespace calculos;

namespace impresion {

namespace {

// A browser's pixel is 1/96 inch: 15 twips, 567 twips to the centimetre.
constexpr double TwipsPorPixel = 15;
constexpr double TwipsCm = 567;

// A stored single in centimetres or points, with a decimal point and its own significant digits.
QString medida(float v)
{
    QString r = formatea(QVariant(v));
    const int coma = int(r.indexOf(QLatin1Char(',')));
    if (coma >= 0)
        r[coma] = QLatin1Char('.');
    return r;
}

QString medida(double v) { return formatea_punto(v); }

QString pixeles(double v) { return QString::number(v, 'g', 15); }

QString color_html(const QString &nombre)
{
    const qint32 c = color_por_nombre(nombre);
    return QString::asprintf("%02X%02X%02X", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

bool es_dibujo(const QString &campo)
{
    return campo == ItemLinea || campo == ItemCuadro || campo == ItemCuadroSombreado;
}

// A line or a box as a one-cell table whose borders draw it, sized in pixels from its two points.
QString dibujo(const ElementoFormato &e)
{
    const QString w = pixeles(double(e.fin_horizontal - e.horizontal) * TwipsCm / TwipsPorPixel);
    const QString h = pixeles(double(e.fin_vertical - e.vertical) * TwipsCm / TwipsPorPixel);
    const QString tabla = QStringLiteral("<table border=1 style='border-collapse:collapse;");
    const QString mso = QStringLiteral("mso-border-alt:solid windowtext .5pt'><tr>");
    if (e.campo == ItemLinea) {
        if (e.fin_vertical == e.vertical)
            return tabla + QStringLiteral("border:none;") + mso + QStringLiteral("<td width=") + w +
                   QStringLiteral(" style='border:none;border-top:solid windowtext .5pt'></td></tr></table>");
        if (e.fin_horizontal == e.horizontal)
            return tabla + QStringLiteral("border:none;") + mso + QStringLiteral("<td height=") + h +
                   QStringLiteral(" style='border:none;border-left:solid windowtext .5pt'></td></tr></table>");
        return {};   // a slanting line cannot be drawn with borders
    }
    const QString fondo = e.campo == ItemCuadroSombreado
                              ? QStringLiteral("<table border=1 style='background:#CCCCCC;border-collapse:collapse;")
                              : tabla;
    return fondo + mso + QStringLiteral("<td width=") + w + QStringLiteral(" height=") + h +
           QStringLiteral(" style='border:solid windowtext .5pt'></td></tr></table>");
}

// The page being written: the vocabularies of the document, and the lines of the file.
class PaginaHtml : public Vocabulario {
public:
    using Vocabulario::Vocabulario;

    QStringList lineas;

    // ---- one element ----

    // What an item's elements share, made at its first element: the page has one per line.
    struct Partes {
        QString abre, cierra;   // the font and its styles around the div
        QString estilo;         // the div's style after its top: the size and colour
        std::optional<QFontMetricsF> metricas;   // right-aligned items: their font's measure
    };
    mutable std::map<const ElementoFormato *, Partes> partes_;

    const Partes &partes(const ElementoFormato &e) const
    {
        auto it = partes_.find(&e);
        if (it != partes_.end())
            return it->second;
        Partes p;
        p.abre = QStringLiteral("<font face='") + escapa_html(e.fuente) + QStringLiteral("'>");
        p.cierra = QStringLiteral("</div>");
        if (e.negrita)
            p.abre += QStringLiteral("<b>");
        if (e.cursiva)
            p.abre += QStringLiteral("<i>");
        if (e.subrayado)
            p.abre += QStringLiteral("<u>");
        if (e.subrayado)
            p.cierra += QStringLiteral("</u>");
        if (e.cursiva)
            p.cierra += QStringLiteral("</i>");
        if (e.negrita)
            p.cierra += QStringLiteral("</b>");
        p.cierra += QStringLiteral("</font>");
        p.estilo = QStringLiteral("cm; font-size: ") + medida(e.tamano) + QStringLiteral("pt; color:#") + color_html(e.color) +
                   QStringLiteral("'>");
        if (e.derecha())
            p.metricas = metricas_medida(fuente_elemento(e.fuente, e.tamano, e.negrita, e.cursiva, e.subrayado));
        return partes_.emplace(&e, std::move(p)).first->second;
    }

    QString div(const ElementoFormato &e, const QString &izquierda, const QString &arriba) const
    {
        // The unit follows the number without a blank, or the browser ignores the measure.
        return QStringLiteral("<div style='LEFT: ") + izquierda + QStringLiteral("cm; POSITION: absolute; TOP: ") +
               arriba + partes(e).estilo;
    }

    // The left edge of a text that ends at "Horizontal" when the item is right-aligned, measured in
    // the item's own font as the browser will draw it.
    QString izquierda(const ElementoFormato &e, const QString &texto) const
    {
        if (!e.derecha())
            return medida(e.horizontal);
        return medida(double(e.horizontal) - ancho_texto_cm(texto, *partes(e).metricas) * 1.1);
    }

    void elemento(const ElementoFormato &e, const QString &izq, const QString &arriba, const QString &marcado)
    {
        const Partes &p = partes(e);
        lineas << p.abre + div(e, izq, arriba) << marcado + p.cierra;
    }

    // A text item at its left edge (right-aligned when the item says so) and the given top.
    void escribe(const ElementoFormato &e, const QString &texto, const QString &arriba, bool es_marcado = false)
    {
        elemento(e, izquierda(e, texto), arriba, es_marcado ? texto : escapa_html(texto));
    }

    // A memo's pieces one row apart from y0, the first where an unwrapped text would stand.
    void escribe_memo(const ElementoFormato &e, const QStringList &piezas, float y0)
    {
        for (int n = 0; n < piezas.size(); ++n)
            escribe(e, piezas.at(n), n == 0 ? medida(y0) : medida(double(y0) + n * double(e.tamano) * 28 / TwipsCm));
    }

    // ---- header band ----

    void logo()
    {
        const QString ruta = f.archivo_imagen;
        // Only an existing picture: a stored path never points the page at anything else.
        if (ruta.isEmpty() || !QFileInfo(ruta).isFile() || !QImageReader(ruta).canRead())
            return;
        // The page carries the picture itself: it stands alone wherever it is sent, and tells
        // nothing of this computer's folders.
        QFile imagen(ruta);
        if (!imagen.open(QIODevice::ReadOnly))
            return;
        QImageReader lector(ruta);
        const QByteArray formato = lector.format().isEmpty() ? QByteArray("png") : lector.format().toLower();
        const QString src = QStringLiteral("data:image/") + QString::fromLatin1(formato == "jpg" ? "jpeg" : formato) +
                            QStringLiteral(";base64,") + QString::fromLatin1(imagen.readAll().toBase64());
        lineas << QStringLiteral("<div style='LEFT: ") + medida(f.horizontal_imagen) +
                      QStringLiteral("cm; POSITION: absolute; TOP: ") + medida(f.vertical_imagen) +
                      QStringLiteral("cm'><img src='") + src + QStringLiteral("' alt='") +
                      escapa_html(QFileInfo(ruta).completeBaseName()) + QStringLiteral("'></div>");
    }

    void cabecera()
    {
        logo();
        for (const ElementoFormato &e : f.cabecera) {
            try {
                if (es_dibujo(e.campo)) {
                    escribe(e, dibujo(e), medida(e.vertical), true);
                    continue;
                }
                QStringList memo;
                const QString texto = valor_cabecera(e, Salida::Html, &memo);
                if (!memo.isEmpty())
                    escribe_memo(e, memo, e.vertical);
                else
                    escribe(e, texto, medida(e.vertical));
            } catch (const std::exception &) {
            }
        }
    }

    // ---- detail band ----

    int fila = 0;   // the row of the next line; 0 until the first pass with lines

    QString arriba_fila(const ElementoFormato &e) const
    {
        return medida(double(f.alto_cabecera) + (fila - 1) * (double(e.tamano) * 28) / TwipsCm);
    }

    void fila_de_items(const QVariantMap &l, int m, bool nota)
    {
        for (const ElementoFormato &e : f.detalle_items) {
            try {
                escribe(e, quita_saltos_linea(valor_detalle(e, l, m, Salida::Html, nota)), arriba_fila(e));
            } catch (const std::exception &) {
            }
        }
        ++fila;
    }

    void linea_ordinaria(const QVariantMap &l, const QString &encabezado)
    {
        if (f.detalle_items.empty()) {
            ++fila;
            return;
        }
        if (!encabezado.isEmpty()) {
            const ElementoFormato &p = f.detalle_items.front();
            const bool sin = settings::read(QStringLiteral("Opciones"), QStringLiteral("NoEncabezadosPartesAsistencia")) ==
                             QLatin1String("Si");
            elemento(p, medida(double(f.ancho) / 3), arriba_fila(p), sin ? QString() : encabezado);
            ++fila;
        }
        fila_de_items(l, moneda(), false);
    }

    void linea_albaran(const QVariantMap &l)
    {
        const std::optional<NotaIncluida> n = nota_incluida(l);
        if (!n)
            return;
        if (!f.detalle) {
            for (const ElementoFormato &e : f.detalle_items)
                escribe(e, valor_resumen(e, *n), arriba_fila(e));
            ++fila;
            return;
        }
        const Lineas lineas_nota = lee_lineas(base, n->tipo->tabla_lineas(), n->numero);
        if (lineas_nota.empty())
            return;
        if (!n->titulo.isEmpty() && !f.sin_cabecera)
            for (const ElementoFormato &e : f.detalle_items)
                if (e.campo == QLatin1String("Descripcion")) {
                    // The note's title: always bold, never italic, underlined or right-aligned.
                    lineas << QStringLiteral("<font face='") + escapa_html(e.fuente) + QStringLiteral("'><b>") +
                                  div(e, medida(e.horizontal), arriba_fila(e))
                           << escapa_html(n->titulo) << QStringLiteral("</div></b></font>");
                    ++fila;
                    break;
                }
        const int m = n->cabecera.v("Moneda").toInt();
        for (const QVariantMap &ln : lineas_nota)
            fila_de_items(ln, m, true);
    }

    void detalle()
    {
        if (!cab.encontrado)
            return;
        const QString tabla = QStringLiteral("Lineas ") + f.fichero;
        std::vector<std::pair<QString, Lineas>> pasadas;
        if (f.fichero == schema::nombre_tipo(schema::Tipo::Partes)) {
            pasadas.push_back({QStringLiteral("TRABAJOS"), lee_lineas(base, tabla, numero, QStringLiteral("Trabajo"))});
            pasadas.push_back({QStringLiteral("MATERIALES"), lee_lineas(base, tabla, numero, QStringLiteral("Material"))});
        } else {
            pasadas.push_back({QString(), lee_lineas(base, tabla, numero)});
        }
        for (const auto &[titulo, ls] : pasadas) {
            if (ls.empty())
                continue;
            if (fila == 0)
                fila = 1;
            for (size_t i = 0; i < ls.size(); ++i) {
                if (es_linea_albaran(ls[i].value("Articulo")))
                    linea_albaran(ls[i]);
                else
                    linea_ordinaria(ls[i], i == 0 ? titulo : QString());
            }
        }
    }

    // ---- footer band ----

    void pie()
    {
        nuevos_totales();
        const float y0 = f.alto - f.alto_pie;
        for (const ElementoFormato &e : f.pie) {
            try {
                const float arriba = y0 + e.vertical;
                if (es_dibujo(e.campo)) {
                    escribe(e, dibujo(e), medida(arriba), true);
                    continue;
                }
                QStringList memo;
                QString texto = valor_pie(e, Salida::Html, &memo);
                if (!memo.isEmpty()) {
                    escribe_memo(e, memo, arriba);
                    continue;
                }
                // A figure of zero is left out of the footer.
                if (es_numerico(texto) && a_doble(texto) == 0)
                    texto.clear();
                escribe(e, texto, medida(arriba));
            } catch (const std::exception &) {
            }
        }
    }
};

} // namespace

QString escapa_html(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const char32_t c : texto.toUcs4()) {
        switch (c) {
        case U'&':
            r += QStringLiteral("&amp;");
            break;
        case U'<':
            r += QStringLiteral("&lt;");
            break;
        case U'>':
            r += QStringLiteral("&gt;");
            break;
        case U'\'':
            r += QStringLiteral("&#39;");
            break;
        case U'"':
            r += QStringLiteral("&quot;");
            break;
        default:
            if (c < 128)
                r += QChar(char16_t(c));
            else
                r += QStringLiteral("&#") + QString::number(quint32(c)) + QLatin1Char(';');
        }
    }
    return r;
}

bool documento_html(qint32 CodigoFormato, qint32 numero, const QString &carpeta, QString *fichero)
{
    G.PaginaActual = 1;
    if (fichero)
        fichero->clear();
    std::optional<FormatoImpresion> formato;
    try {
        formato = lee_formato(*db::shared(), CodigoFormato);
    } catch (const std::exception &) {
    }
    if (!formato || fichero_desconocido(*formato))
        return false;
    const QString nombre = nombre_fichero_htm(formato->fichero, numero);
    const QString ruta = QDir(carpeta).filePath(nombre);
    if (fichero)
        *fichero = ruta;

    PaginaHtml p(*db::shared(), *formato, numero);
    p.prepara();
    p.lineas << QStringLiteral("<html>") << QStringLiteral("<head>")
             << QStringLiteral("<title>") + escapa_html(nombre) + QStringLiteral("</title>") << QStringLiteral("</head>")
             << QStringLiteral("<body>");
    p.cabecera();
    // A treasury record is its header band alone.
    if (es_tipo_documento(formato->fichero)) {
        p.detalle();
        p.pie();
    }
    p.lineas << QStringLiteral("</body>") << QStringLiteral("</html>");

    // Every text was escaped to ASCII; the page replaces an older one only once it is whole.
    try {
        files::writeWhole(ruta, (p.lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    } catch (const files::Error &) {
        return false;
    }
    return true;
}

QString correo_tercero(const QString &documento, qint32 numero)
{
    const schema::TipoDocumento *t = schema::tipo_documento_de(documento);
    if (!t)
        return {};
    const QVariant v = servicios::G.BaseDatos()->scalar(
        QStringLiteral("SELECT p.\"E-Mail\" FROM %1 c JOIN %2 p ON p.\"Codigo\" = c.%3 WHERE c.\"Numero\" = ?")
            .arg(db::quoted(t->tabla_cabecera()), db::quoted(t->tabla_tercero), db::quoted(t->campo_tercero)),
        {numero});
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace impresion
