// A logic source that includes a widget header by its module folder.
#include <QtWidgets/QLineEdit>
int logica() { return 0; }
