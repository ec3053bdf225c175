// On a real display of 1024 × 768 under a window manager (tests/app/pantalla_1024.sh runs it so):
// every window with a document's totals, opened as its menu opens it in the maximised main window,
// at its own size and maximised, shows each amount whole inside its box, and no two of its
// captions and boxes lie over each other, both at everyday figures and with 9.999.999.999,99 in
// every amount box.
#include "programa_prueba.h"

#include "schema/tipos_documento.h"
#include "services/globales.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>

#include <string>

namespace {

using prueba::Linea;

const QString Mayor = QStringLiteral("9.999.999.999,99");

// What a person reads as one control: nothing inside another such control counts on its own.
bool es_control(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

std::vector<QWidget *> controles(QWidget *ventana)
{
    std::vector<QWidget *> r;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!w->isVisible() || !es_control(w) || w->width() <= 0 || w->height() <= 0)
            continue;
        bool dentro = false;
        for (QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
            dentro = dentro || es_control(p);
        if (!dentro)
            r.push_back(w);
    }
    return r;
}

// Whether a person sees the whole of w, clipped by every parent on its way up to the main window's
// MDI area, or
// scrolls to it where a scroll bar of a parent reaches the rest: the vertical one always, the
// horizontal one with de_lado.
bool se_ve_entera(QWidget *w, bool de_lado, std::string &por_que)
{
    QRect r = w->rect();
    for (QWidget *p = w; p->parentWidget() && !qobject_cast<QMdiArea *>(p); p = p->parentWidget()) {
        QWidget *padre = p->parentWidget();
        r.translate(p->pos());
        if (r.isEmpty() || padre->rect().contains(r))
            continue;
        auto *area = padre->parentWidget() ? qobject_cast<QAbstractScrollArea *>(padre->parentWidget()) : nullptr;
        if (area && area->viewport() == padre) {
            const bool ancho = r.left() >= padre->rect().left() && r.right() <= padre->rect().right();
            const bool alto = r.top() >= padre->rect().top() && r.bottom() <= padre->rect().bottom();
            if ((ancho || (de_lado && area->horizontalScrollBar()->isVisible())) && (alto || area->verticalScrollBar()->isVisible())) {
                r = r.intersected(padre->rect());
                continue;
            }
        }
        por_que = "cut by " + padre->objectName().toStdString() + " (" + padre->metaObject()->className() + "): " +
                  QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(padre->width()).arg(padre->height()).toStdString();
        return false;
    }
    return true;
}

// The part of w in sight, in ventana's coordinates: clipped by every parent up to ventana.
QRect en_vista(QWidget *w, QWidget *ventana)
{
    QRect r = w->rect();
    for (QWidget *p = w; p != ventana && p->parentWidget(); p = p->parentWidget())
        r = r.translated(p->pos()).intersected(p->parentWidget()->rect());
    return r;
}

// The text of an amount box and the width it has for it.
struct Caja {
    QString nombre, texto;
    int ancho_texto, ancho_caja;
};

std::vector<Caja> cajas_importe(QWidget *ventana)
{
    static const QRegularExpression importe(QStringLiteral("^(etiImportes|etiEuro)\\d+$"));
    std::vector<Caja> r;
    for (QLabel *l : ventana->findChildren<QLabel *>(importe))
        if (l->isVisible())
            r.push_back({l->objectName(), l->text(), l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width() - 2 * l->margin()});
    for (QLineEdit *c : ventana->findChildren<QLineEdit *>()) {
        if (!c->isVisible() || !(c->alignment() & Qt::AlignRight) || qobject_cast<QAbstractItemView *>(c->parentWidget()))
            continue;
        const QMargins m = c->textMargins();
        const int marco = c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c);
        r.push_back({c->objectName(), c->text(), c->fontMetrics().horizontalAdvance(c->text()), c->width() - 2 * marco - 4 - m.left() - m.right()});
    }
    for (QTableWidget *g : ventana->findChildren<QTableWidget *>(QStringLiteral("gridBases"))) {
        const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        for (int f = 0; f < g->rowCount(); ++f)
            for (int c = 0; c < g->columnCount(); ++c)
                if (const QTableWidgetItem *i = g->item(f, c)) {
                    const int visto = std::min(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width()) -
                                      std::max(0, g->columnViewportPosition(c));
                    r.push_back({QStringLiteral("gridBases %1,%2").arg(f).arg(c), i->text(), g->fontMetrics().horizontalAdvance(i->text()),
                                 visto - 2 * margen});
                }
    }
    return r;
}

// Every amount box of the window holding the largest figure.
void llena_con_el_mayor(QWidget *ventana)
{
    for (QLabel *l : ventana->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^(etiImportes|etiEuro)\\d+$"))))
        l->setText(Mayor);
    for (QLineEdit *c : ventana->findChildren<QLineEdit *>())
        if (c->isVisible() && (c->alignment() & Qt::AlignRight) && !qobject_cast<QAbstractItemView *>(c->parentWidget()) &&
            c->maxLength() >= Mayor.size())
            c->setText(Mayor);
    for (QTableWidget *g : ventana->findChildren<QTableWidget *>(QStringLiteral("gridBases")))
        for (int c : {0, 2, 4})
            g->setItem(0, c, new QTableWidgetItem(Mayor));
}

class PantallaPequena : public RegistroPrueba {
protected:
    void prepara() override
    {
        prepara_puesto();
        cliente(13, QStringLiteral("Bar La Huerta"));
        inserta("Proveedores", {{"Codigo", 1}, {"Razon Social", "Comercial Romero S.L."}});
        // The demo's last sales invoice and purchase invoice, in every type.
        const std::vector<Linea> venta = {{QString(), 4, 24.77, 0, 21}, {QString(), 3, 87.24, 0, 21}, {QString(), 1, 16.03, 0, 21}};
        const std::vector<Linea> compra = {{QString(), 3, 5.96, 0, 21}, {QString(), 15, 27.26, 0, 21}, {QString(), 40, 5.54, 0, 10},
                                           {QString(), 1, 5.96, 0, 21}};
        for (const schema::TipoDocumento &t : schema::tipos_documento())
            if (!t.parte && !t.precios_con_iva)
                documento(t.nombre, 2400592, QDate(2024, 12, 31), t.campo_tercero, t.compra ? 1 : 13, t.compra ? compra : venta,
                          {{"Portes", 15.0}});
        parte_asistencia(2400080, QDate(2024, 12, 27), QString(), {{5, 3.5, 26}, {6, 1, 25}});
        for (const Linea &l : venta)
            linea(QStringLiteral("Partes de Asistencia"), 2400080, 1 + int(&l - venta.data()), l.articulo, l.cantidad, l.precio,
                  l.descuento, l.iva);
    }

    // What the window shows wrong, one line each.
    static QStringList faltas(QWidget *ventana, bool de_lado)
    {
        QStringList r;
        for (const Caja &c : cajas_importe(ventana))
            if (c.ancho_texto > c.ancho_caja)
                r << QStringLiteral("%1 \"%2\": %3 px in %4").arg(c.nombre, c.texto).arg(c.ancho_texto).arg(c.ancho_caja);
        const std::vector<QWidget *> todos = controles(ventana);
        for (QWidget *w : todos) {
            std::string por_que;
            if (!se_ve_entera(w, de_lado, por_que) && !w->objectName().isEmpty())
                r << w->objectName() + QStringLiteral(" ") + QString::fromStdString(por_que);
        }
        for (size_t i = 0; i < todos.size(); ++i)
            for (size_t j = i + 1; j < todos.size(); ++j) {
                if (en_vista(todos[i], ventana).intersects(en_vista(todos[j], ventana)))
                    r << QStringLiteral("%1 (%2) over %3 (%4)")
                             .arg(todos[i]->objectName(), QString::fromLatin1(todos[i]->metaObject()->className()),
                                  todos[j]->objectName(), QString::fromLatin1(todos[j]->metaObject()->className()));
            }
        return r;
    }
};

TEST_F(PantallaPequena, EveryAmountOfEveryDocumentWindowShowsWholeAt1024x768)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || QGuiApplication::primaryScreen()->size() != QSize(1024, 768))
        GTEST_SKIP() << "needs a 1024 x 768 display with a window manager (tests/app/pantalla_1024.sh)";
    principal->showMaximized();
    QTest::qWait(800);
    ASSERT_LE(principal->geometry().width(), 1024);
    int vistas = 0;
    for (const Apertura &a : aperturas()) {
        for (const bool maximizada : {false, true}) {
            // The till is a window of its own, without the document windows' frame.
            if (a.modal || a.nombre == QLatin1String("frmTicketVentas"))
                break;
            QPointer<servicios::Ventana> v = abre(a.nombre, a.miembros, false, a.despacho);
            if (!v)
                break;
            QTest::qWait(200);
            auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget());
            if (!sub || v->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^etiImportes\\d+$"))).isEmpty()) {
                cierra(v);
                break;
            }
            ++vistas;
            if (maximizada) {
                sub->showMaximized();
                QTest::qWait(300);
            }
            // Where the window scrolls, an amount box that takes the focus comes into sight.
            if (auto *area = v->findChild<QAbstractScrollArea *>(QStringLiteral("areaDocumento"));
                area && (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible()))
                for (QLineEdit *c : v->findChildren<QLineEdit *>())
                    if (c->isVisible() && c->isEnabled() && (c->alignment() & Qt::AlignRight) && area->isAncestorOf(c)) {
                        c->setFocus(Qt::OtherFocusReason);
                        QTest::qWait(50);
                        EXPECT_TRUE(area->viewport()->rect().contains(QRect(c->mapTo(area->viewport(), QPoint()), c->size())))
                            << a.titulo().toStdString() << ' ' << c->objectName().toStdString();
                    }
            for (const bool mayor : {false, true}) {
                if (mayor) {
                    llena_con_el_mayor(v);
                    QTest::qWait(200);
                }
                // Everyday figures across the window in sight; the largest, where they need more room,
                // reached by the scroll bars.
                const QStringList f = faltas(v, mayor);
                EXPECT_TRUE(f.isEmpty()) << a.titulo().toStdString() << (maximizada ? ", maximised" : ", own size")
                                         << (mayor ? ", largest figures:\n" : ", everyday figures:\n") << f.join(u'\n').toStdString();
            }
            cierra(v);
        }
    }
    EXPECT_GE(vistas, 20);
}

// At 150 % and 200 % scaling on a real display (tests/app/pantalla_escalada.sh runs it so): every
// box of the till, opened as its menu opens it in the maximised main window, is brought into sight
// inside the main window's area, the boxes that take the focus by taking it, the others (TOTAL,
// Entrega's and Cambio's figures) by scrolling to them.
class PantallaEscalada : public RegistroPrueba {};

TEST_F(PantallaEscalada, EveryBoxOfTheTillIsReached)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || qEnvironmentVariable("QT_SCALE_FACTOR").isEmpty())
        GTEST_SKIP() << "needs a display with a window manager and QT_SCALE_FACTOR (tests/app/pantalla_escalada.sh)";
    principal->showMaximized();
    QTest::qWait(800);
    QPointer<servicios::Ventana> v;
    for (const Apertura &a : aperturas())
        if (a.nombre == QLatin1String("frmTicketVentas") && !v)
            v = abre(a.nombre, a.miembros, a.modal, a.despacho);
    ASSERT_TRUE(v);
    QTest::qWait(500);
    auto *mdi = principal->findChild<QMdiArea *>();
    ASSERT_TRUE(mdi);
    QWidget *vista = mdi->viewport();
    auto *area = v->findChild<QScrollArea *>(QStringLiteral("areaDocumento"));
    QStringList vistas, fuera;
    for (QWidget *w : controles(v)) {
        if (w->objectName().isEmpty() || qobject_cast<QToolBar *>(w->parentWidget()))
            continue;
        if (w->focusPolicy() & Qt::TabFocus && w->isEnabled()) {
            // Reached from another box, as Tab reaches it.
            if (w->hasFocus())
                principal->setFocus(Qt::TabFocusReason);
            w->setFocus(Qt::TabFocusReason);
        }
        else if (area && area->isAncestorOf(w))
            area->ensureWidgetVisible(w, 8, 8);
        QTest::qWait(30);
        const QRect en_area(w->mapTo(vista, QPoint()), w->size());
        QRect limite = vista->rect();
        if (area && area->isAncestorOf(w))
            limite &= QRect(area->viewport()->mapTo(vista, QPoint()), area->viewport()->size());
        // A box larger than the view fills it, but for the margin kept around a box.
        const QRect visto = en_area & limite;
        vistas << w->objectName();
        if (visto.width() < std::min(en_area.width(), limite.width() - 8) ||
            visto.height() < std::min(en_area.height(), limite.height() - 8))
            fuera << QStringLiteral("%1%2 at %3,%4 %5x%6 in %7,%8 %9x%10")
                         .arg(w->objectName(), w->hasFocus() ? QStringLiteral(" (focused)") : QString())
                         .arg(en_area.x())
                         .arg(en_area.y())
                         .arg(en_area.width())
                         .arg(en_area.height())
                         .arg(limite.x())
                         .arg(limite.y())
                         .arg(limite.width())
                         .arg(limite.height());
    }
    EXPECT_TRUE(fuera.isEmpty()) << fuera.join(u'\n').toStdString();
    // TOTAL, Entrega and Cambio among them.
    for (const char *nombre : {"etiImportes8", "bdCampo22", "etiImportes9"})
        EXPECT_TRUE(vistas.contains(QString::fromLatin1(nombre))) << nombre;
    EXPECT_GE(vistas.size(), 20);
    cierra(v);
}

} // namespace
