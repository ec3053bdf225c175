// Reading back a PDF printed by a test: its words with their boxes, the text of one line, and
// the words printed over one another.
#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pdf_prueba {

struct Palabra {
    QString texto;
    QRectF caja;
};

// The words of the PDF's pages, with their boxes, as pdftotext lays them out.
inline std::vector<Palabra> palabras(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Palabra> r;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        r.push_back({m.captured(5), QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return r;
}

// The words of the line that starts with `inicio`, left to right, as one text.
inline QString linea(const std::vector<Palabra> &ps, const QString &inicio)
{
    const QString primera = inicio.section(QLatin1Char(' '), 0, 0);
    for (const Palabra &p : ps) {
        if (p.texto != primera)
            continue;
        std::vector<const Palabra *> misma;
        for (const Palabra &q : ps)
            if (std::abs(q.caja.center().y() - p.caja.center().y()) < 2 && q.caja.left() >= p.caja.left())
                misma.push_back(&q);
        std::sort(misma.begin(), misma.end(), [](auto *a, auto *b) { return a->caja.left() < b->caja.left(); });
        QStringList t;
        for (auto *q : misma)
            t << q->texto;
        const QString s = t.join(QLatin1Char(' '));
        if (s.startsWith(inicio))
            return s;
    }
    return QString();
}

// Pairs of words whose boxes overlap: text printed over text.
inline QStringList encimadas(const std::vector<Palabra> &ps)
{
    QStringList r;
    for (size_t i = 0; i < ps.size(); ++i)
        for (size_t j = i + 1; j < ps.size(); ++j)
            if (ps[i].caja.adjusted(0.3, 0.3, -0.3, -0.3).intersects(ps[j].caja.adjusted(0.3, 0.3, -0.3, -0.3)))
                r << ps[i].texto + QStringLiteral(" / ") + ps[j].texto;
    return r;
}

} // namespace pdf_prueba
