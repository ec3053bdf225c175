// F1 everywhere: the help topic of each window of the program, and the key that opens it.
#pragma once

class QWidget;

namespace shell {

// The help topic of the window that holds `w`: the number the dispatch or the window gives,
// else the window's own topic in the program's help, else 0 (the contents).
int tema_ayuda(const QWidget *w);

// F1 in any window, modal ones included, opens the help at that window's topic; in the main
// window, at the topic of its active child window. Installed once, on the application.
void instala_tecla_ayuda();

} // namespace shell
