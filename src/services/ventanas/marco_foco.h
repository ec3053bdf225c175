// The frame that shows where the focus is in a data window: lists, buttons and boxes alike, in
// any style, since some styles draw no focus on a list without a current row or on a button.
#pragma once

class QWidget;

namespace servicios {

// Draws a frame round the control of ventana that has the focus; once per window (a second call
// does nothing). The frame takes no mouse and no focus.
void marca_foco(QWidget *ventana);
// The frame of ventana, or null when it has none (for the tests).
QWidget *marco_foco(QWidget *ventana);

} // namespace servicios
