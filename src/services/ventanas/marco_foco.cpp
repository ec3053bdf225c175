// The focus frame of the data windows: a child drawn over the window, round the focused control.
#include "services/ventanas/marco_foco.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace servicios {

namespace {

const char *const Nombre = "marcoFoco";

class MarcoFoco : public QWidget {
public:
    explicit MarcoFoco(QWidget *ventana) : QWidget(ventana), m_ventana(ventana)
    {
        setObjectName(QString::fromLatin1(Nombre));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) { sigue(ahora); });
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The control moved or was resized with its window, or it was hidden or shown.
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
        case QEvent::EnabledChange:
            coloca();
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QPen pluma(palette().color(QPalette::Active, QPalette::Highlight), 2);
        p.setPen(pluma);
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }

private:
    void sigue(QWidget *ahora)
    {
        if (m_control)
            m_control->removeEventFilter(this);
        m_control = ahora && m_ventana && m_ventana->isAncestorOf(ahora) ? ahora : nullptr;
        if (m_control)
            m_control->installEventFilter(this);
        coloca();
    }
    void coloca()
    {
        if (!m_ventana || !m_control || !m_control->isVisible()) {
            hide();
            return;
        }
        // The control's place in the window, and what its containers show of it (a part scrolled
        // away gets no frame); a control no longer inside the window gets none.
        QPoint origen;
        QRect visto(QPoint(0, 0), m_control->size());
        QWidget *w = m_control;
        for (; w && w != m_ventana; w = w->isWindow() ? nullptr : w->parentWidget()) {
            visto &= QRect(QPoint(0, 0), w->size()).translated(-origen);
            origen += w->pos();
        }
        if (!w) {
            hide();
            return;
        }
        const QRect r(origen, m_control->size());
        setGeometry(r);
        const QRegion borde = QRegion(rect()) - QRegion(rect().adjusted(2, 2, -2, -2));
        setMask(borde & QRegion(visto));
        show();
        raise();
        update();
    }

    QPointer<QWidget> m_ventana;
    QPointer<QWidget> m_control;
};
} // namespace

void marca_foco(QWidget *ventana)
{
    if (!marco_foco(ventana))
        new MarcoFoco(ventana);
}

QWidget *marco_foco(QWidget *ventana)
{
    return ventana->findChild<QWidget *>(QString::fromLatin1(Nombre), Qt::FindDirectChildrenOnly);
}

} // namespace servicios
