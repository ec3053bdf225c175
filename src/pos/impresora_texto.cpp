// Text lines on the application's printer.
#include "pos/impresora_texto.h"

#include "platform/db/database.h"
#include "services/impresora_aplicacion.h"
#include "services/errores.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

using namespace servicios;

namespace tpv {

// Prints text line by line through one QPainter kept open on the application's shared printer. The
// constructor begins the document, fuente sets the font for the lines that follow, linea draws at
// m_y and moves it down, and termina ends the painter. The destructor calls termina too, so a
// document left by an exception is still ended.
bool hay_impresora_sistema() { return hay_salida_impresion(); }

ImpresoraTexto::ImpresoraTexto()
{
    QPrinter &impresora = impresora_aplicacion();
    const QString pdf = impresion_prueba::ruta_pdf();
    if (!pdf.isEmpty()) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
    }
    empieza_pdf(impresora);
    m_pintor = std::make_unique<QPainter>();
    // A constructor that throws gets no destructor call, so what empieza_pdf began has to be
    // undone here.
    if (!m_pintor->begin(&impresora)) {
        m_pintor.reset();
        termina_pdf(impresora);
        throw db::Error(482, QStringLiteral("Error de impresora"));
    }
    m_fuente = QFont(QStringLiteral("Courier New"));
    m_fuente.setStyleHint(QFont::TypeWriter);
    m_fuente.setPointSizeF(10);
    m_pintor->setFont(m_fuente);
}

ImpresoraTexto::~ImpresoraTexto()
{
    try {
        termina();
    } catch (const std::exception &) {
    }
}

void ImpresoraTexto::fuente(double puntos, bool negrita, bool subrayado)
{
    m_fuente.setPointSizeF(puntos);
    m_fuente.setBold(negrita);
    m_fuente.setUnderline(subrayado);
    m_fuente.setItalic(false);
    m_pintor->setFont(m_fuente);
}

void ImpresoraTexto::linea(const QString &texto)
{
    const QFontMetricsF m(m_fuente, m_pintor->device());
    const double alto = m.lineSpacing();
    const double pagina = m_pintor->device()->height();
    // On a page 1000 units high, a 40-unit line at m_y 970 would end at 1010 and starts a new
    // page.
    if (m_y + alto > pagina) {
        static_cast<QPrinter *>(m_pintor->device())->newPage();
        m_y = 0;
    }
    // drawText takes the baseline, so the ascent is added to the line's top.
    m_pintor->drawText(QPointF(0, m_y + m.ascent()), texto);
    m_y += alto;
}

void ImpresoraTexto::termina()
{
    if (m_pintor && m_pintor->isActive())
        m_pintor->end();
    termina_pdf(impresora_aplicacion());
}

} // namespace tpv
