// The style of boxes painted on every step: a box's panel drawn once and copied.
#include "services/ventanas/estilo_cajas.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace servicios {

namespace {

// Wraps the application's style and keeps line edit panels as pixmaps, so that repeated paints
// copy an image instead of drawing the frame again. drawPrimitive looks the panel up by a key of
// what affects its look, draws it on a miss and then copies it into place. Other primitives go
// straight to the base style. One shared instance serves all callers.
class PanelesGuardados : public QProxyStyle {
public:
    // Passing the name gives the proxy a base style of its own; given the pointer, it would take
    // ownership of the application's style.
    PanelesGuardados() : QProxyStyle(QApplication::style()->name()) {}
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *o, QPainter *p, const QWidget *w) const override
    {
        const auto *marco = qstyleoption_cast<const QStyleOptionFrame *>(o);
        if (pe != PE_PanelLineEdit || !marco || o->rect.isEmpty()) {
            QProxyStyle::drawPrimitive(pe, o, p, w);
            return;
        }
        const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        const Clave clave{o->rect.size(), int(o->state), int(o->direction), marco->lineWidth, int(marco->features),
                          o->palette.cacheKey(), escala};
        auto it = m_paneles.constFind(clave);
        if (it == m_paneles.constEnd()) {
            // New sizes, states or palettes keep adding entries, so at 256 the whole store is
            // dropped and refilled on demand.
            if (m_paneles.size() >= 256)
                m_paneles.clear();
            // Sized in device pixels: a 100 by 20 panel at scale 1.5 gets a 150 by 30 pixmap.
            QPixmap panel(o->rect.size() * escala);
            panel.setDevicePixelRatio(escala);
            panel.fill(Qt::transparent);
            QStyleOptionFrame en_origen(*marco);
            // Drawn at the origin because the key holds no position; equal boxes elsewhere share
            // the pixmap.
            en_origen.rect = QRect(QPoint(0, 0), o->rect.size());
            QPainter pintor(&panel);
            QProxyStyle::drawPrimitive(pe, &en_origen, &pintor, w);
            pintor.end();
            it = m_paneles.insert(clave, panel);
        }
        p->drawPixmap(o->rect.topLeft(), it.value());
    }

private:
    struct Clave {
        QSize tamano;
        int estado, direccion, linea, rasgos;
        qint64 paleta;
        qreal escala;
        bool operator==(const Clave &) const = default;
    };
    friend size_t qHash(const Clave &c, size_t semilla)
    {
        return qHashMulti(semilla, c.tamano.width(), c.tamano.height(), c.estado, c.direccion, c.linea, c.rasgos, c.paleta,
                          c.escala);
    }
    mutable QHash<Clave, QPixmap> m_paneles;
};

} // namespace

QStyle *estilo_cajas()
{
    // The pointer clears itself when qApp deletes the style.
    static QPointer<PanelesGuardados> estilo;
    if (!estilo) {
        estilo = new PanelesGuardados;
        estilo->setParent(qApp);
    }
    return estilo;
}

} // namespace servicios
