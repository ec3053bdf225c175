// The shared keyboard filter of the data windows.
#include "services/ventanas/teclado_ventana.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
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

} // namespace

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
    if (modificadores(e) != Qt::AltModifier || e->key() < Qt::Key_A || e->key() > Qt::Key_Z)
        return false;
    const QChar letra = QLatin1Char(char('a' + e->key() - Qt::Key_A));
    for (QTabWidget *t : m_ventana->findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
            if (t->isVisible() && t->isTabEnabled(i) && subrayada(t->tabText(i), letra)) {
                if (actuar)
                    t->setCurrentIndex(i);
                return true;
            }
    for (QAbstractButton *b : m_ventana->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && !en_pagina_oculta(m_ventana, b) && subrayada(b->text(), letra)) {
            if (actuar) {
                b->setFocus();
                b->click();
            }
            return true;
        }
    return false;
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
