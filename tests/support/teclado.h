// Typing with QTest as a keyboard types: only into the window that has the keyboard.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace prueba {

// QTest hands a key to a widget at once, a keyboard to the window the window system gave the focus.
// A dialog just shown, or the window under one that just closed, has it only once the window system
// says so, and its keys go in after what its focus set off (a box selects its text): both before
// typing there.
inline bool espera_teclado(QWidget *w)
{
    const bool activa = QTest::qWaitForWindowActive(w->window());
    QApplication::processEvents();
    return activa;
}

} // namespace prueba
