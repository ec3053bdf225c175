// The shared keyboard filter of the data windows.
#include "services/ventanas/teclado_ventana.h"

#include "services/ventanas/ventanas.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

namespace servicios {

namespace {

Qt::KeyboardModifiers modificadores(const QKeyEvent *e)
{
    return e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
}

bool subrayada(const QString &texto, QChar letra)
{
    for (int i = texto.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < texto.size(); i = texto.indexOf(QLatin1Char('&'), i + 2)) {
        if (texto.at(i + 1) == QLatin1Char('&'))
            continue;
        return texto.at(i + 1).toLower() == letra.toLower();
    }
    return false;
}

// The page of a tab widget that holds w and is not shown, if any: its controls do not answer.
bool en_pagina_oculta(QWidget *ventana, QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(p))
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(w) && t->currentIndex() != i)
                    return true;
    return false;
}

// The first control inside w that takes the focus by Tab.
QWidget *primero_de(QWidget *w)
{
    for (QWidget *x = w->nextInFocusChain(); x && x != w; x = x->nextInFocusChain())
        if (w->isAncestorOf(x) && x->isVisible() && x->isEnabled() && (x->focusPolicy() & Qt::TabFocus))
            return x;
    return nullptr;
}

bool responde(QWidget *ventana, QWidget *w)
{
    return w->isVisible() && w->isEnabled() && !en_pagina_oculta(ventana, w);
}

bool es_caja_de_texto(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QTextEdit *>(o) ||
           qobject_cast<const QAbstractSpinBox *>(o) || qobject_cast<const QComboBox *>(o);
}

// The window a control belongs to: a data window inside the main one, or a window of its own.
QWidget *ventana_de(QWidget *w)
{
    while (!w->isWindow() && !qobject_cast<Ventana *>(w))
        w = w->parentWidget();
    return w;
}

class LetrasSinDestino : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !es_caja_de_texto(o))
            return false;
        const QChar letra = letra_de_acceso(static_cast<QKeyEvent *>(e));
        if (letra.isNull())
            return false;
        return !control_de_acceso(ventana_de(static_cast<QWidget *>(o)), letra).control;
    }
};

// The tab widget Ctrl+PageUp/PageDown turn from control w: the innermost one that holds w, else the
// window's first one shown that lies on no page of another (dentro: only one that holds w).
QTabWidget *pestanas_de(QWidget *w, bool dentro)
{
    QWidget *ventana = ventana_de(w);
    for (QWidget *p = w; p && p != ventana; p = p->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(p); t && t->count() > 1)
            return t;
    if (dentro)
        return nullptr;
    for (QTabWidget *t : ventana->findChildren<QTabWidget *>()) {
        bool suelto = t->count() > 1 && responde(ventana, t);
        for (QWidget *p = t->parentWidget(); suelto && p && p != ventana; p = p->parentWidget())
            suelto = !qobject_cast<QTabWidget *>(p);
        if (suelto)
            return t;
    }
    return nullptr;
}

// Ctrl+PageDown and Ctrl+Tab show the next tab that can be shown, Ctrl+PageUp and Ctrl+Shift+Tab the
// previous one, round the end, with the focus inside its page. Ctrl+Tab turns the tabs when the
// focus is on one of their pages; elsewhere it stays the main window's key for the next window.
class PestanasPorTeclado : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers m = modificadores(k);
        int paso = 0;
        bool tab = false;
        if (m == Qt::ControlModifier && (k->key() == Qt::Key_PageDown || k->key() == Qt::Key_PageUp))
            paso = k->key() == Qt::Key_PageDown ? 1 : -1;
        else if ((m & ~Qt::ShiftModifier) == Qt::ControlModifier && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab))
            paso = (k->key() == Qt::Key_Backtab || (m & Qt::ShiftModifier)) ? -1 : 1, tab = true;
        if (!paso)
            return false;
        QTabWidget *t = pestanas_de(static_cast<QWidget *>(o), tab);
        if (!t)
            return false;
        const int n = t->count();
        for (int i = (t->currentIndex() + paso + n) % n; i != t->currentIndex(); i = (i + paso + n) % n)
            if (t->isTabEnabled(i) && t->isTabVisible(i)) {
                pulsa_acceso({t, i});
                return true;
            }
        return true;
    }
};

} // namespace

void filtra_letras_de_acceso()
{
    static QPointer<LetrasSinDestino> filtro;
    if (!filtro) {
        filtro = new LetrasSinDestino(qApp);
        qApp->installEventFilter(filtro);
    }
}

void pasa_pestanas_por_teclado()
{
    static QPointer<PestanasPorTeclado> filtro;
    if (!filtro)
        filtro = new PestanasPorTeclado(qApp);
    // Installed again, it goes before the filters installed since: the MDI area's takes Ctrl+Tab
    // for itself from every control of its windows.
    qApp->installEventFilter(filtro);
}

QChar letra_de_acceso(const QKeyEvent *e)
{
    if (modificadores(e) != Qt::AltModifier)
        return {};
    if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9)
        return QLatin1Char(char('0' + e->key() - Qt::Key_0));
    if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return QLatin1Char(char('a' + e->key() - Qt::Key_A));
    return {};
}

ControlAcceso control_de_acceso(QWidget *ventana, QChar letra)
{
    if (letra.isNull())
        return {};
    for (QTabWidget *t : ventana->findChildren<QTabWidget *>())
        if (responde(ventana, t))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i) && t->isTabVisible(i) && subrayada(t->tabText(i), letra))
                    return {t, i};
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>())
        if (responde(ventana, b) && subrayada(b->text(), letra))
            return {b};
    for (QLabel *l : ventana->findChildren<QLabel *>())
        if (l->buddy() && responde(ventana, l->buddy()) && subrayada(l->text(), letra))
            return {l};
    for (QGroupBox *g : ventana->findChildren<QGroupBox *>())
        if (responde(ventana, g) && subrayada(g->title(), letra) && primero_de(g))
            return {g};
    return {};
}

void pulsa_acceso(const ControlAcceso &c)
{
    if (auto *t = qobject_cast<QTabWidget *>(c.control)) {
        t->setCurrentIndex(c.pestana);
        // The page already shown takes the focus as well.
        QWidget *pagina = t->widget(c.pestana);
        QWidget *foco = QApplication::focusWidget();
        if (!foco || !pagina->isAncestorOf(foco)) {
            if (QWidget *w = primero_de(pagina))
                w->setFocus(Qt::ShortcutFocusReason);
            else
                t->setFocus(Qt::ShortcutFocusReason);
        }
    } else if (auto *b = qobject_cast<QAbstractButton *>(c.control)) {
        if (b->focusPolicy() != Qt::NoFocus)
            b->setFocus(Qt::ShortcutFocusReason);
        // Pressed as Space presses the focused button, through its own key handling.
        QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent arriba(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QPointer<QAbstractButton> vivo(b);
        QCoreApplication::sendEvent(b, &abajo);
        if (vivo)
            QCoreApplication::sendEvent(b, &arriba);
    } else if (auto *l = qobject_cast<QLabel *>(c.control)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto *g = qobject_cast<QGroupBox *>(c.control)) {
        if (QWidget *w = primero_de(g))
            w->setFocus(Qt::ShortcutFocusReason);
    }
}

TecladoVentana::TecladoVentana(QWidget *ventana) : QObject(ventana), m_ventana(ventana)
{
    mueve = [](QWidget *w, bool adelante) {
        QKeyEvent tab(QEvent::KeyPress, adelante ? Qt::Key_Tab : Qt::Key_Backtab, adelante ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(w, &tab);
    };
    ventana->installEventFilter(this);
    for (QWidget *w : ventana->findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool TecladoVentana::mnemonico(QKeyEvent *e, bool actuar)
{
    const ControlAcceso c = control_de_acceso(m_ventana, letra_de_acceso(e));
    if (!c.control)
        return false;
    if (actuar)
        pulsa_acceso(c);
    return true;
}

bool TecladoVentana::es_propia(const QKeyEvent *e) const
{
    const QKeyCombination k(modificadores(e), Qt::Key(e->key()));
    for (const Atajo &a : m_atajos)
        if (a.tecla == k)
            return true;
    return const_cast<TecladoVentana *>(this)->mnemonico(const_cast<QKeyEvent *>(e), false);
}

bool TecladoVentana::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || (w != m_ventana && !m_ventana->isAncestorOf(w)))
        return false;
    if (e->type() == QEvent::ShortcutOverride && es_propia(static_cast<QKeyEvent *>(e))) {
        // The key comes to this window as a key press instead of starting the main window's shortcut.
        e->accept();
        return true;
    }
    if (e->type() == QEvent::KeyPress)
        return tecla(w, static_cast<QKeyEvent *>(e));
    return false;
}

bool TecladoVentana::tecla(QWidget *w, QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = modificadores(e);
    const QKeyCombination k(m, Qt::Key(e->key()));
    for (const Atajo &a : m_atajos)
        if (a.tecla == k) {
            a.accion();
            return true;
        }
    if (mnemonico(e, true))
        return true;
    if (e->key() == Qt::Key_F4)
        return busca && busca(w);
    if (otra && otra(w, e))
        return true;
    // An Alt letter that nothing of the window answers now (its control disabled or hidden) is not
    // typed into the box that has the focus.
    if (!letra_de_acceso(e).isNull())
        return true;
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m == Qt::NoModifier;
    const bool esc = e->key() == Qt::Key_Escape && m == Qt::NoModifier;
    if (!enter && !esc)
        return false;
    if (antes_de_mover && antes_de_mover(w, enter))
        return true;
    // A button takes Enter itself; a tool button or a check box passes it on.
    if (enter && qobject_cast<QAbstractButton *>(w) && !qobject_cast<QToolButton *>(w) && !qobject_cast<QCheckBox *>(w))
        return false;
    mueve(w, enter);
    return true;
}

} // namespace servicios
