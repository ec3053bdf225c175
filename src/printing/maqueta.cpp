#include "printing/maqueta.h"

#include "platform/files/whole_file.h"
#include "services/globales.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>


namespace impresion {

namespace {

// The surface text is measured on: 1200 dots per inch, as fine as a printer.
constexpr int PuntosPulgada = 1200;

QPaintDevice &superficie_medida()
{
    static QImage imagen = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(qRound(PuntosPulgada / 0.0254));
        i.setDotsPerMeterY(qRound(PuntosPulgada / 0.0254));
        return i;
    }();
    return imagen;
}

} // namespace

QFont fuente_elemento(const QString &familia, double tamano, bool negrita, bool cursiva, bool subrayado)
{
    QFont f(familia.isEmpty() ? QStringLiteral("Arial") : familia);
    f.setPointSizeF(tamano > 0 ? tamano : 8);
    f.setBold(negrita);
    f.setItalic(cursiva);
    f.setUnderline(subrayado);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QFontMetricsF metricas_medida(const QFont &fuente) { return QFontMetricsF(fuente, &superficie_medida()); }

double ancho_texto_cm(const QString &texto, const QFontMetricsF &metricas)
{
    return metricas.horizontalAdvance(texto) / PuntosPulgada * 2.54;
}

double ancho_texto_cm(const QString &texto, const QFont &fuente)
{
    return ancho_texto_cm(texto, metricas_medida(fuente));
}

double alto_linea_cm(const QFont &fuente)
{
    QFontMetricsF fm(fuente, &superficie_medida());
    return fm.lineSpacing() / PuntosPulgada * 2.54;
}

void pinta_maqueta(const Maqueta &m, QPagedPaintDevice &dispositivo, QPainter &p)
{
    const double puntos_cm = dispositivo.logicalDpiX() / 2.54;
    const double puntos_cm_y = dispositivo.logicalDpiY() / 2.54;
    auto punto = [&](double x, double y) { return QPointF(x * puntos_cm, y * puntos_cm_y); };
    bool primera = true;
    for (const PaginaMaqueta &pagina : m.paginas) {
        if (!primera)
            dispositivo.newPage();
        primera = false;
        for (const ElementoMaqueta &e : pagina.elementos) {
            switch (e.clase) {
            case ElementoMaqueta::Texto: {
                const QFont f = fuente_elemento(e.fuente, e.tamano, e.negrita, e.cursiva, e.subrayado);
                p.setFont(f);
                p.setPen(e.color);
                QFontMetricsF fm(f, &dispositivo);
                p.drawText(punto(e.x, e.y) + QPointF(0, fm.ascent()), e.texto);
                break;
            }
            case ElementoMaqueta::Linea:
                p.setPen(QPen(e.color, 0));
                p.drawLine(punto(e.x, e.y), punto(e.x2, e.y2));
                break;
            case ElementoMaqueta::Cuadro:
                p.setPen(QPen(e.color, 0));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(punto(e.x, e.y), punto(e.x2, e.y2)).normalized());
                break;
            case ElementoMaqueta::CuadroSombreado:
                p.fillRect(QRectF(punto(e.x, e.y), punto(e.x2, e.y2)).normalized(), e.color);
                break;
            case ElementoMaqueta::Imagen: {
                QImageReader lector(e.texto);
                const QImage imagen = lector.read();
                if (!imagen.isNull())
                    p.drawImage(QRectF(punto(e.x, e.y), punto(e.x2, e.y2)), imagen);
                break;
            }
            }
        }
    }
}

namespace {

void pon_papel(const Maqueta &m, QPagedPaintDevice &dispositivo)
{
    if (m.pagina_predeterminada || m.ancho <= 0 || m.alto <= 0)
        return;
    dispositivo.setPageSize(QPageSize(QSizeF(m.ancho * 10, m.alto * 10), QPageSize::Millimeter, QString(),
                                      QPageSize::ExactMatch));
}

} // namespace

bool pinta_maqueta(const Maqueta &m, QPagedPaintDevice &dispositivo)
{
    pon_papel(m, dispositivo);
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    pinta_maqueta(m, dispositivo, p);
    return p.end();
}

bool escribe_pdf(const Maqueta &m, const QString &ruta)
{
    try {
        files::WholeFile fichero(ruta);
        {
            QPdfWriter pdf(fichero.temporaryPath());
            pdf.setResolution(PuntosPulgada);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            pdf.setCreator(servicios::TituloAplicacion);
            pdf.setTitle(QFileInfo(ruta).completeBaseName());
            if (!pinta_maqueta(m, pdf))
                return false;
        }
        fichero.commit();
    } catch (const files::Error &) {
        return false;
    }
    return true;
}

} // namespace impresion
