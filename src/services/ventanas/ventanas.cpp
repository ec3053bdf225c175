#include "services/ventanas/ventanas.h"

#include "schema/tipos_documento.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/marco_foco.h"
#include "services/ventanas/teclado_ventana.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <algorithm>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>

namespace servicios {

namespace {
QHash<QString, FabricaVentana> &registro()
{
    static QHash<QString, FabricaVentana> r;
    return r;
}
// Table or document type to window name, in registration order (a later registration takes over).
QHash<QString, QString> &por_tabla()
{
    static QHash<QString, QString> r;
    return r;
}
QHash<QString, QString> &por_documento()
{
    static QHash<QString, QString> r;
    return r;
}
QPointer<QMdiArea> g_area;

// A minimised frame as wide as its title needs, so that the title reads whole (the style's fixed
// width cuts "Ticket de Venta" to "Ticke…enta"), up to half the area.
class MarcoMinimizado : public QProxyStyle {
public:
    MarcoMinimizado() : QProxyStyle(QApplication::style()->name()) {}
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        const int fijo = QProxyStyle::pixelMetric(m, o, w);
        if (m != PM_MdiSubWindowMinimizedWidth || !w || w->windowTitle().isEmpty())
            return fijo;
        QStyleOptionTitleBar barra;
        barra.initFrom(w);
        barra.text = w->windowTitle();
        barra.icon = w->windowIcon();
        barra.titleBarFlags = w->windowFlags();
        barra.titleBarState = Qt::WindowMinimized;
        barra.subControls = SC_All;
        barra.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
        barra.rect = QRect(0, 0, fijo, QProxyStyle::pixelMetric(PM_TitleBarHeight, &barra, w));
        const int hueco = subControlRect(CC_TitleBar, &barra, SC_TitleBarLabel, w).width();
        // The title is drawn with a margin on each side of its label.
        const int falta = barra.fontMetrics.horizontalAdvance(barra.text) + 2 * kMargenTitulo - hueco;
        const int tope = g_area ? g_area->viewport()->width() / 2 : fijo;
        return std::max(fijo, std::min(fijo + falta, tope));
    }

private:
    static constexpr int kMargenTitulo = 10;
};

QStyle *estilo_marcos()
{
    static QPointer<MarcoMinimizado> estilo;
    if (!estilo) {
        estilo = new MarcoMinimizado;
        estilo->setParent(qApp);
    }
    return estilo;
}

// A window that leaves by its own exit (its "Salir", Ctrl+S, Esc: close() on itself) takes its
// MDI frame with it, so no empty frame stays in the area and in the window menu.
class SalidaConMarco : public QObject {
public:
    SalidaConMarco(QWidget *ventana, QMdiSubWindow *marco) : QObject(marco), m_marco(marco)
    {
        ventana->installEventFilter(this);
        // Deleted without a close, or closed while its frame had hidden it (minimised).
        connect(ventana, &QObject::destroyed, this, [this] { cierra_marco_pronto(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Close) {
            // A close the window refuses hides nothing: the mark lasts only this turn of the loop.
            m_cerrando = true;
            QTimer::singleShot(0, this, [this] { m_cerrando = false; });
        } else if (e->type() == QEvent::Hide && m_cerrando) {
            m_cerrando = false;
            if (m_marco && m_marco->isVisible())
                m_marco->close();
        }
        return false;
    }

private:
    void cierra_marco_pronto()
    {
        // Also met while the frame itself is being deleted: only a plain QWidget by then.
        QPointer<QWidget> marco = m_marco;
        QTimer::singleShot(0, marco, [marco] {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(marco.data()); sub && !sub->widget())
                sub->close();
        });
    }
    QPointer<QWidget> m_marco;
    bool m_cerrando = false;
};
} // namespace

Ventana::Ventana(QWidget *parent, const QString &nombre, const QString &titulo) : QWidget(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
}

bool Ventana::event(QEvent *e)
{
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::Show) {
        for (QToolBar *b : findChildren<QToolBar *>())
            pistas_en_botones(b);
        filtra_letras_de_acceso();
        pasa_pestanas_por_teclado();
    }
    return r;
}

QString Ventana::nombre_documento() const
{
    return NombreDocumento ? NombreDocumento->nombre : QString();
}

void registra_ventana(const QString &nombre, FabricaVentana fabrica, AperturasVentana abre)
{
    registro().insert(nombre, std::move(fabrica));
    for (const QString &t : abre.tablas)
        por_tabla().insert(t, nombre);
    for (const QString &d : abre.documentos)
        por_documento().insert(d, nombre);
}

QString ventana_de_tabla(const QString &tabla)
{
    const QString v = por_tabla().value(tabla);
    return ventana_registrada(v) ? v : QString();
}

QString ventana_de_documento(const QString &tipo)
{
    const QString v = por_documento().value(tipo);
    return ventana_registrada(v) ? v : QString();
}

bool ventana_registrada(const QString &nombre)
{
    return registro().contains(nombre);
}

QStringList ventanas_registradas()
{
    QStringList nombres = registro().keys();
    nombres.sort();
    return nombres;
}

Ventana *crea_ventana(const QString &nombre)
{
    const auto it = registro().constFind(nombre);
    return it == registro().constEnd() ? nullptr : (*it)();
}

void establece_area_mdi(QMdiArea *area) { g_area = area; }

QMdiArea *area_mdi() { return g_area; }

void cierra_ventana(QWidget *ventana)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
        sub->close();
    else
        ventana->close();
}

QMdiSubWindow *muestra_ventana(QWidget *ventana)
{
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    marca_foco(ventana);
    if (!g_area) {
        ventana->show();
        return nullptr;
    }
    QMdiSubWindow *sub = g_area->addSubWindow(ventana);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setStyle(estilo_marcos());
    new SalidaConMarco(ventana, sub);
    // A window taller or wider than the area would open with its top out of reach.
    const QSize espacio = g_area->viewport()->size();
    QSize tam = sub->sizeHint().boundedTo(espacio);
    tam = tam.expandedTo(sub->minimumSizeHint().boundedTo(espacio));
    sub->resize(tam);
    sub->show();
    if (ventana->property(kCentrarAlMostrar).toBool())
        sub->move(std::max(0, (espacio.width() - sub->width()) / 2), std::max(0, (espacio.height() - sub->height()) / 2));
    else if (sub->y() + sub->height() > espacio.height() || sub->x() + sub->width() > espacio.width())
        sub->move(0, 0);
    return sub;
}

} // namespace servicios
