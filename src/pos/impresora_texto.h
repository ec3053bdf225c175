// Text lines on the application's printer (the "[Windows]" ticket printer): a fixed-pitch font
// whose size, bold and underline can change between lines and a new page when one is full. The
// font is the document's own: the printer keeps none between documents.
#pragma once

#include <QFont>
#include <QString>

#include <memory>

class QPainter;

namespace tpv {

// True when a document can be printed: a printer is installed, or prints go to a test PDF.
bool hay_impresora_sistema();

class ImpresoraTexto {
public:
    // Begins a document on the application's printer in "Courier New" 10; throws db::Error 482.
    ImpresoraTexto();
    ~ImpresoraTexto();
    void fuente(double puntos, bool negrita, bool subrayado = false);
    void linea(const QString &texto);
    // Ends the document (the page goes to the printer) and gives the printer its font back.
    void termina();

private:
    std::unique_ptr<QPainter> m_pintor;
    QFont m_fuente;
    double m_y = 0;
};

} // namespace tpv
