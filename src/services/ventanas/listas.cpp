// Printed lists and their text export, read from any list view through its model.
#include "services/ventanas/listas.h"

#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/files/windows1252.h"
#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/impresora_aplicacion.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>
#include <QTreeView>

#include <cmath>
#include <memory>


namespace servicios {

namespace {

// Turns a list or grid on screen into printed pages, or a list into a text file. For printing,
// lee_lista or lee_rejilla copies the control into a Contenido; imprime then fits the column
// widths to the printer's fonts and paints row by row through Hoja, which converts centimetres to
// device pixels. The open painter, vertical position and page total live in one static Documento,
// so successive calls add to the same document until one asks to end it. exporta_lista takes a
// separate path, reading the model directly and measuring columns in characters. Both paths catch
// exceptions and hand them to error_general.
constexpr double TwipsPorCm = 567.0;
// Links screen sizes to paper: a column of 100 pixels counts as 1500 twips, and 1500 / 567 makes
// it 2.65 cm wide.
constexpr int TwipsPorPixel = 15;

// The document being printed: it stays open between calls until one ends it.
struct Documento {
    // Non-null while a document is open; abre_documento tests it to decide between continuing and
    // starting afresh.
    std::unique_ptr<QPainter> pintor;
    double y = 0;          // current vertical position, cm from the top of the printable area
    // Counts the pages of the whole document across calls, unlike the page number in the heading,
    // which restarts at 1 with each call to imprime.
    int paginas = 1;
};
Documento &documento()
{
    static Documento d;
    return d;
}

// What is printed of one list or grid, read from the control.
struct Columna {
    QString titulo;
    double ancho_cm = 0;
    bool derecha = false;
};
struct Fila {
    QStringList textos;
    double alto_cm = 0;
};
struct Contenido {
    QFont fuente;
    std::vector<Columna> columnas;
    std::vector<Fila> filas;
    bool rejilla = false;   // right-aligned texts end on the boundary
    bool ultima_estirada = false;   // the last column fills the rest of the control on screen
};

double alto_fila_cm(const QFont &f, int pixeles)
{
    // A row is at least as high as its font plus 2 pixels, whatever height the control reports.
    // With a font 16 pixels high, a reported 0 becomes 18 pixels, or 18 * 15 / 567 = 0.48 cm.
    const int px = std::max(pixeles, int(QFontMetrics(f).height()) + 2);
    return px * TwipsPorPixel / TwipsPorCm;
}

// The height of a row as the list shows it, across its first and last visible columns.
int alto_fila(const QTreeView *lista, const QModelIndex &fila)
{
    const QHeaderView *h = lista->header();
    const int primera = h->logicalIndexAt(-h->offset()), ultima = h->logicalIndexAt(h->length() - h->offset() - 1);
    return (lista->visualRect(fila.sibling(fila.row(), h->logicalIndex(primera))) |
            lista->visualRect(fila.sibling(fila.row(), h->logicalIndex(ultima))))
        .height();
}

Contenido lee_lista(QTreeView *lista, bool solo_seleccion)
{
    Contenido c;
    c.fuente = lista->font();
    const QAbstractItemModel *m = lista->model();
    const int columnas = m->columnCount();
    for (int i = 0; i < columnas; ++i) {
        Columna col;
        col.titulo = m->headerData(i, Qt::Horizontal).toString();
        col.ancho_cm = lista->header()->sectionSize(i) * TwipsPorPixel / TwipsPorCm;
        // The header's alignment decides the side for the whole column; the alignment of single
        // cells is not asked.
        col.derecha = (m->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight) != 0;
        c.columnas.push_back(col);
    }
    c.ultima_estirada = lista->header()->stretchLastSection();
    // Rows are those at the model's top level, in model order.
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex fila = m->index(r, 0);
        if (solo_seleccion && !fila_seleccionada(lista, fila))
            continue;
        Fila f;
        for (int i = 0; i < columnas; ++i)
            f.textos << m->index(r, i).data().toString();
        f.alto_cm = alto_fila_cm(c.fuente, alto_fila(lista, fila));
        c.filas.push_back(f);
    }
    return c;
}

Contenido lee_rejilla(QTableWidget *rejilla)
{
    Contenido c;
    c.fuente = rejilla->font();
    c.rejilla = true;
    for (int i = 0; i < rejilla->columnCount(); ++i) {
        Columna col;
        QTableWidgetItem *h = rejilla->horizontalHeaderItem(i);
        // A grid column may have no header item; it then gets an empty title and counts as
        // left-aligned.
        col.titulo = h ? h->text() : QString();
        col.ancho_cm = rejilla->columnWidth(i) * TwipsPorPixel / TwipsPorCm;
        col.derecha = h && (h->textAlignment() & Qt::AlignRight);
        c.columnas.push_back(col);
    }
    c.ultima_estirada = rejilla->horizontalHeader()->stretchLastSection();
    for (int r = 0; r < rejilla->rowCount(); ++r) {
        Fila f;
        for (int i = 0; i < rejilla->columnCount(); ++i) {
            QTableWidgetItem *it = rejilla->item(r, i);
            // A cell without an item still adds an empty text, otherwise the texts after it would
            // shift one column to the left.
            f.textos << (it ? it->text() : QString());
        }
        f.alto_cm = alto_fila_cm(c.fuente, rejilla->rowHeight(r));
        c.filas.push_back(f);
    }
    return c;
}

// Writes text at positions given in centimetres, with W and H as the size of the printable area.
// The painter must already be active on a QPrinter, because its device is cast without a check,
// and it must outlive this object, which only keeps a reference. Measurements use the font set at
// that moment, so call fuente before ancho, alto_linea or escribe.
class Hoja {
public:
    explicit Hoja(QPainter &p) : m_p(p)
    {
        const QPrinter *impresora = static_cast<QPrinter *>(p.device());
        // Resolution is in dots per inch: at 1200 dpi a centimetre takes 1200 / 2.54 = 472.4
        // pixels. W and H below depend on this being set first.
        m_ppcm = impresora->resolution() / 2.54;
        const QRectF area = impresora->pageLayout().paintRectPixels(impresora->resolution());
        W = area.width() / m_ppcm;
        H = area.height() / m_ppcm;
    }
    double W = 0, H = 0;

    void fuente(const QFont &f) { m_p.setFont(f); }
    // Measuring against the printer instead of the screen makes the widths agree with what is
    // actually painted.
    double ancho(const QString &t) const { return QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(t) / m_ppcm; }
    double alto_linea() const { return QFontMetricsF(m_p.font(), m_p.device()).height() / m_ppcm; }
    void escribe(double x, double y, const QString &t)
    {
        // drawText places the baseline at the point given, so the ascent is added to let y mean
        // the top of the line.
        const double ascenso = QFontMetricsF(m_p.font(), m_p.device()).ascent();
        m_p.drawText(QPointF(x * m_ppcm, y * m_ppcm + ascenso), t);
    }
    // Prints a line at the current position and moves to the next one.
    void linea(double &y, double x, const QString &t)
    {
        if (!t.isEmpty())
            escribe(x, y, t);
        // An empty text still moves down a line; cabecera relies on this for its blank lines.
        y += alto_linea();
    }

private:
    QPainter &m_p;
    double m_ppcm = 1;
};

QFont fuente_de(const QFont &base, double escala, bool negrita, bool subrayado)
{
    QFont f = base;
    // Scaling cuts to whole points, so 9 at 1.5 gives 13. At scale 1 the size is not touched,
    // which keeps fractional sizes and fonts sized in pixels as they were.
    if (escala != 1.0)
        f.setPointSize(int(base.pointSizeF() * escala));
    f.setBold(negrita);
    f.setUnderline(subrayado);
    return f;
}

// One line of cells by the column rule; columns past the printable width are left out.
void imprime_celdas(Hoja &h, const Contenido &c, const QStringList &textos, double y)
{
    double x = 0;
    for (size_t i = 0; i < c.columnas.size(); ++i) {
        const double izquierda = x;
        x += c.columnas[i].ancho_cm;
        // x is already the right edge of this column, and the loop stops at the first one that
        // passes the limit. With W = 19 and columns of 8, 7 and 5 cm the edges are 8, 15 and 20;
        // 20 exceeds 18, so the third column and everything after it are left out.
        if (x > h.W - 1)
            break;
        const QString t = i < size_t(textos.size()) ? textos[int(i)] : QString();
        // Right-aligned text is placed back from the column's right edge by its own width, in the
        // font the caller has set. Lists keep 0.2 cm free at that edge, and ajusta_anchos allows
        // for the same amount.
        if (c.columnas[i].derecha)
            h.escribe(x - h.ancho(t) - (c.rejilla ? 0.0 : 0.2), y, t);
        else
            h.escribe(izquierda, y, t);
    }
}

// On paper a column is as wide as on screen, and wider when its texts need it, so that no text
// runs over the next column. A last column stretched on screen to fill the control takes only
// what its texts need; a column hidden on screen stays hidden.
void ajusta_anchos(Hoja &h, Contenido &c)
{
    constexpr double Separacion = 0.2;
    // Titles and rows are measured in the same fonts they are printed in. This needs the printer's
    // metrics, so it runs after the document is open and before anything is painted.
    const QFont titulos = fuente_de(c.fuente, 1.0, false, true), cuerpo = fuente_de(c.fuente, 1.0, false, false);
    for (size_t i = 0; i < c.columnas.size(); ++i) {
        Columna &col = c.columnas[i];
        if (col.ancho_cm <= 0)
            continue;
        h.fuente(titulos);
        double necesita = h.ancho(col.titulo);
        h.fuente(cuerpo);
        for (const Fila &f : c.filas)
            if (int(i) < f.textos.size())
                necesita = std::max(necesita, h.ancho(f.textos[int(i)]));
        // A right-aligned list column also needs the 0.2 cm that imprime_celdas leaves at its
        // edge: a text of 3 cm asks for 3.4 cm there, and for 3.2 cm in a grid or a left-aligned
        // column.
        necesita += Separacion + (col.derecha && !c.rejilla ? 0.2 : 0.0);
        const bool estirada = c.ultima_estirada && i + 1 == c.columnas.size();
        // A last column stretched to 12 cm on screen whose longest text takes 3 cm shrinks to what
        // it needs; other columns can only grow.
        col.ancho_cm = estirada ? necesita : std::max(col.ancho_cm, necesita);
    }
}

QStringList bloque_empresa()
{
    QStringList lineas;
    auto t = G.BaseDatos()->openTable(QStringLiteral("Datos Empresa"));
    // Only the first record is used. An empty table gives an empty block, and the heading then
    // goes straight on to the subtitles.
    t->moveFirst();
    if (t->eof())
        return lineas;
    // A line appears only when its setting reads exactly "Si"; a missing or different value leaves
    // it out.
    auto si = [](const char *clave) { return settings::read(QStringLiteral("Opciones"), QLatin1String(clave)) == QLatin1String("Si"); };
    auto v = [&](const char *campo, std::optional<int> tipo = std::nullopt) { return formatea(t->value(QLatin1String(campo)), tipo); };
    if (si("RazonSocialCabeceraEmpresa"))
        lineas << v("Razon Social");
    if (si("DomicilioCabeceraEmpresa"))
        lineas << v("Domicilio");
    if (si("PoblacionCabeceraEmpresa"))
        lineas << v("Codigo Postal", FormatoCodigoPostal) + QStringLiteral("  ") + v("Poblacion") + QStringLiteral("  ")
                      + v("Provincia");
    if (si("TelefonoCabeceraEmpresa"))
        lineas << QStringLiteral("Tlf: ") + v("Telefono 1") + QStringLiteral("  Fax: ") + v("Fax");
    if (si("NIFCabeceraEmpresa"))
        lineas << QStringLiteral("NIF/CIF: ") + v("NIF");
    return lineas;
}

// The page heading: title, company block, the two subtitles with the date and the page, column titles.
void cabecera(Hoja &h, const Contenido &c, double &y, const QString &titulo, int pagina, const QString &sub1,
              const QString &sub2, bool empresa)
{
    const double s = c.fuente.pointSizeF();
    // The blank lines above and below the title are as high as this larger font, because linea
    // advances by the font in force.
    h.fuente(fuente_de(c.fuente, 1.5, true, true));
    h.linea(y, 0, QString());
    // Centred; a title wider than the page starts at its left edge, so its first letters stay.
    h.linea(y, std::max(0.0, std::floor((h.W - h.ancho(titulo)) / 2)), titulo);
    h.linea(y, 0, QString());
    h.fuente(fuente_de(c.fuente, 1.0, true, false));
    if (empresa)
        for (const QString &l : bloque_empresa())
            h.linea(y, 1, l);
    const double y1 = y;
    h.escribe(1, y1, sub1);
    const QString fecha = QStringLiteral("Fecha: ") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    h.escribe(h.W - h.ancho(fecha) - 1, y1, fecha);
    // The gap grows with the font: at 9 points it is 9 * 30 / 567 = 0.48 cm, and the one before
    // the column titles is 9 * 35 / 567 = 0.56 cm.
    const double y2 = y1 + s * 30 / TwipsPorCm;
    h.escribe(1, y2, sub2);
    const QString pag = QStringLiteral("Página: ") + formatea(pagina);
    h.escribe(h.W - h.ancho(pag) - 1, y2, pag);
    const double y3 = y2 + s * 35 / TwipsPorCm;
    h.fuente(fuente_de(c.fuente, 1.0, false, true));
    QStringList titulos;
    for (const Columna &col : c.columnas)
        titulos << col.titulo;
    imprime_celdas(h, c, titulos, y3);
    h.fuente(fuente_de(c.fuente, 1.0, false, false));
    // Leaves y just below the column titles, where the caller starts its rows, with the plain body
    // font already set for them.
    y = y3 + h.alto_linea();
}

QPainter *abre_documento()
{
    Documento &d = documento();
    // A document left open by an earlier call is continued, with its position and page total
    // untouched.
    if (d.pintor)
        return d.pintor.get();
    QPrinter &impresora = impresora_aplicacion();
    const QString pdf = impresion_prueba::ruta_pdf();
    if (!pdf.isEmpty()) {
        // Format and file name have to be set before the painter begins, as that is when the
        // printer starts its output.
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
    }
    empieza_pdf(impresora);
    d.pintor = std::make_unique<QPainter>();
    if (!d.pintor->begin(&impresora)) {
        // Dropping the painter matters: if it stayed, the next call would take it for an open
        // document and paint on an inactive one. termina_pdf pairs with the empieza_pdf call
        // above.
        d.pintor.reset();
        termina_pdf(impresora);
        throw db::Error(482, QStringLiteral("Error de impresora"));
    }
    d.y = 0;
    d.paginas = 1;
    return d.pintor.get();
}

// Takes the content by value because ajusta_anchos rewrites its column widths. Painting starts at
// the position the document has reached, so a second call continues below the first.
void imprime(Contenido c, const QString &titulo, const QString &sub1, const QString &sub2,
             const QString &pie1, const QString &pie2, bool terminar, bool con_cabecera, bool empresa)
{
    if (!comprueba_salida_impresion())
        return;
    servicios::PunteroEspera espera;
    try {
        QPainter *p = abre_documento();
        Documento &d = documento();
        Hoja h(*p);
        ajusta_anchos(h, c);
        QPrinter *impresora = static_cast<QPrinter *>(p->device());
        int pagina = 1;
        // This flag governs only the opening of the call: pages started further down get the
        // heading in any case.
        if (con_cabecera)
            cabecera(h, c, d.y, titulo, 1, sub1, sub2, empresa);
        else
            h.fuente(fuente_de(c.fuente, 1.0, false, false));
        double y = d.y;
        for (const Fila &f : c.filas) {
            // y is the bottom of the row about to be printed, which is why the text goes at y -
            // alto_cm. With H = 27.7 a row must end by 25.7; one that would pass it starts a new
            // page below a fresh heading. The test is made once per row, so a row too tall for a
            // page is still printed and cannot loop.
            y += f.alto_cm;
            if (y > h.H - 2) {
                impresora->newPage();
                ++d.paginas;
                ++pagina;
                d.y = 0;
                cabecera(h, c, d.y, titulo, pagina, sub1, sub2, empresa);
                y = d.y + f.alto_cm;
            }
            imprime_celdas(h, c, f.textos, y - f.alto_cm);
        }
        d.y = y;
        // The closing lines go into the space kept free at the foot of the page; they do not start
        // a new page themselves.
        for (const QString &pie : {pie1, pie2})
            if (!pie.isEmpty())
                h.linea(d.y, 0, pie);
        if (terminar) {
            // Ending the painter completes the print job, so it comes before termina_pdf. After
            // the reset p points to a destroyed painter and must not be used.
            p->end();
            impresion_prueba::anota_paginas(d.paginas);
            d.pintor.reset();
            termina_pdf(impresora_aplicacion());
        }
        quita_punteros_espera();
    } catch (const std::exception &e) {
        quita_punteros_espera();
        error_general(e);
    }
}

} // namespace

bool fila_seleccionada(const QAbstractItemView *lista, const QModelIndex &indice)
{
    // The question is put to column 0 whichever cell was passed, so all cells of a row give the
    // same answer.
    const QModelIndex primera = indice.sibling(indice.row(), 0);
    const QVariant marca = primera.data(RolSeleccionada);
    // Any valid answer from the model is final, even false. Only a model that does not know the
    // role is judged by the view's selection, and a view without a selection model counts as
    // nothing selected.
    if (marca.isValid())
        return marca.toBool();
    return lista->selectionModel() && lista->selectionModel()->isSelected(primera);
}

void imprime_lista(QTreeView *lista, const QString &titulo, bool solo_seleccion, const QString &subtitulo1,
                   const QString &subtitulo2, const QString &pie1, const QString &pie2, bool terminar,
                   bool cabecera, bool empresa)
{
    imprime(lee_lista(lista, solo_seleccion), titulo, subtitulo1, subtitulo2, pie1, pie2, terminar, cabecera, empresa);
}

void imprime_rejilla(QTableWidget *rejilla, const QString &titulo, bool, const QString &subtitulo1,
                     const QString &subtitulo2, const QString &pie1, const QString &pie2, bool terminar,
                     bool cabecera, bool)
{
    // The two unnamed flags are ignored: a grid is printed with all its rows and without the
    // company block.
    imprime(lee_rejilla(rejilla), titulo, subtitulo1, subtitulo2, pie1, pie2, terminar, cabecera, false);
}

void exporta_lista(QTreeView *lista, const QString &ruta, const QString &titulo, bool solo_seleccion,
                   const QString &subtitulo1, const QString &subtitulo2, const QString &pie1, const QString &pie2)
{
    servicios::PunteroEspera espera;
    try {
        // Written whole, in Windows-1252 (what it lacks replaced by its rule).
        std::unique_ptr<files::WholeFile> f;
        try {
            f = std::make_unique<files::WholeFile>(ruta);
        } catch (const files::Error &) {
            throw db::Error(75, QStringLiteral("Error de acceso a la ruta o el archivo ") + ruta);
        }
        const QString sangria(4, QLatin1Char(' '));
        // A font sized in pixels reports -1 points; the floor of 1 keeps the width division below
        // positive.
        const double s = std::max(1.0, lista->font().pointSizeF());
        QByteArray salida;
        auto vacia = [&] {
            try {
                f->write(salida);
            } catch (const files::Error &) {
                throw db::Error(61, QStringLiteral("Disco lleno"));
            }
            salida.clear();
        };
        auto fin_linea = [&] {
            salida += "\r\n";
            // Output gathers in memory and goes to the file once it passes 64 KiB, always after a
            // complete line.
            if (salida.size() > 65536)
                vacia();
        };
        auto escribe = [&](const QString &t) {
            files::appendWindows1252(salida, t);
            fin_linea();
        };
        // Each column's width in characters and its side, read once for every line.
        const QAbstractItemModel *m = lista->model();
        // Null when the model does not offer TextosCeldas; celda then asks for the display text
        // through data().
        const auto *directos = dynamic_cast<const TextosCeldas *>(m);
        std::vector<std::pair<int, bool>> columnas;
        // Screen width becomes a number of characters by way of the font size: 100 pixels at 9
        // points give 1500 / 9 / 12 = 13.9, cut to 13.
        for (int i = 0; i < m->columnCount(); ++i)
            columnas.emplace_back(int(std::floor(lista->header()->sectionSize(i) * TwipsPorPixel / s / 12)),
                                  (m->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight) != 0);
        // The rows written, and the text of a row's cell.
        auto escrita = [&](int r) { return !solo_seleccion || fila_seleccionada(lista, m->index(r, 0)); };
        auto celda = [&](int r, int i, QString &texto) {
            if (directos)
                directos->texto_celda(r, i, texto);
            else
                texto = m->data(m->index(r, i), Qt::DisplayRole).toString();
        };
        // One string shared by the measuring and writing passes. escribe_linea has it filled by
        // its callback and then reads its length, so the callback must replace the text and not
        // add to it.
        QString t;
        // Every field stands apart from the next, so that a spreadsheet reads each figure: a column
        // is as wide as its longest text when that passes its width on screen, and a blank parts
        // one column from the next.
        for (int i = 0; i < int(columnas.size()); ++i) {
            t = m->headerData(i, Qt::Horizontal).toString();
            columnas[size_t(i)].first = std::max(columnas[size_t(i)].first, int(t.size()));
        }
        // A first pass over the rows, since the final widths must be known before the heading line
        // is written. It applies the same row filter as the writing pass, so rows left out do not
        // widen a column.
        for (int r = 0; r < m->rowCount(); ++r) {
            if (!escrita(r))
                continue;
            for (int i = 0; i < int(columnas.size()); ++i) {
                celda(r, i, t);
                columnas[size_t(i)].first = std::max(columnas[size_t(i)].first, int(t.size()));
            }
        }
        // A line's cells encoded straight into the file's bytes, each padded to its column by its
        // length as text, as a line built whole and encoded would be.
        auto escribe_linea = [&](auto pon_texto) {
            for (int i = 0; i < int(columnas.size()); ++i) {
                pon_texto(i, t);
                if (i > 0)
                    salida += ' ';
                const auto [ancho, derecha] = columnas[size_t(i)];
                // In a column 8 wide, "12,50" leaves 3 to fill: the blanks go before it when
                // right-aligned and after it otherwise. The measuring pass covered all texts
                // written, so the difference does not fall below zero.
                const qsizetype falta = ancho - t.size();
                if (derecha && falta > 0)
                    salida.append(falta, ' ');
                files::appendWindows1252(salida, t);
                if (!derecha && falta > 0)
                    salida.append(falta, ' ');
            }
            fin_linea();
        };
        escribe(QString());
        escribe(sangria + titulo);
        escribe(QString());
        escribe(sangria + subtitulo1);
        escribe(sangria + subtitulo2);
        escribe(QString());
        escribe(sangria + QStringLiteral("Fecha: ") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        escribe(QString());
        escribe_linea([&](int i, QString &texto) { texto = m->headerData(i, Qt::Horizontal).toString(); });
        escribe(QString());
        // Looks at the model's row count and not at the rows written, so an export with nothing
        // selected still gets the blank line.
        if (m->rowCount() > 0) {
            for (int r = 0; r < m->rowCount(); ++r)
                if (escrita(r))
                    escribe_linea([&](int i, QString &texto) { celda(r, i, texto); });
            escribe(QString());
        }
        if (!pie1.isEmpty())
            escribe(pie1);
        if (!pie2.isEmpty())
            escribe(pie2);
        // Writes out what is left below the 64 KiB mark; without it a short list would commit an
        // empty file.
        vacia();
        try {
            // Comes last, so an exception in any earlier step leaves this function without
            // committing.
            f->commit();
        } catch (const files::Error &e) {
            throw db::Error(75, e.text());
        }
        quita_punteros_espera();
    } catch (const std::exception &e) {
        quita_punteros_espera();
        error_general(e);
    }
}

} // namespace servicios
