// Print formats of the tests and what pdftotext reads of the PDF they give.
#pragma once

#include "printing/formato.h"

#include <QProcess>
#include <QString>

#include <optional>

namespace prueba {

// The items of a test format, numbered in the order they are made: DejaVu Sans 10, left-aligned.
struct ElementosFormato {
    int orden = 0;
    impresion::ElementoFormato operator()(const QString &campo, float h, float v, const QString &texto = {})
    {
        impresion::ElementoFormato e;
        e.linea = ++orden;
        e.campo = campo;
        e.texto = texto;
        e.horizontal = h;
        e.vertical = v;
        e.tamano = 10;
        e.fuente = QStringLiteral("DejaVu Sans");
        e.alineacion = QStringLiteral("Izquierda");
        return e;
    }
};

// The PDF's text as pdftotext lays it out; none when pdftotext does not finish.
inline std::optional<QString> texto_pdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace prueba
