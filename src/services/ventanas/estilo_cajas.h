// The style of boxes painted on every step: the application's, with a box's panel drawn once.
#pragma once

class QStyle;

namespace servicios {

// The application's style, with a box's panel drawn once for each size, state and palette and
// copied from then on: its antialiased frame costs far more than the text it surrounds. One for
// the program, owned by the application.
QStyle *estilo_cajas();

} // namespace servicios
