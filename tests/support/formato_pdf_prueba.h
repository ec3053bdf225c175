// Print formats of the tests and what pdftotext reads of the PDF they give.
#pragma once

#include "printing/formato.h"

#include <QProcess>
#include <QString>
#include <QStringList>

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

// The PDF's rows that hold something, each with its blanks run together.
inline QStringList filas_pdf(const QString &pdf)
{
    QStringList filas;
    for (const QString &fila : texto_pdf(pdf).value_or(QString()).split(QLatin1Char('\n')))
        if (!fila.simplified().isEmpty())
            filas << fila.simplified();
    return filas;
}

// A page format on A4 of the documents of fichero, its bands alto_cabecera and alto_pie high.
inline impresion::FormatoImpresion formato_hoja(qint32 codigo, const QString &fichero, float alto_cabecera, float alto_pie)
{
    impresion::FormatoImpresion f;
    f.codigo = codigo;
    f.descripcion = fichero;
    f.fichero = fichero;
    f.ancho = 21;
    f.alto = 29.7f;
    f.alto_cabecera = alto_cabecera;
    f.alto_pie = alto_pie;
    return f;
}

} // namespace prueba
