// Keys typed ahead of a modal window: application-modal dialogs run with a modality of our own,
// so that keys that reach the windows they block are replayed into them once they have the focus.
#pragma once

class QWidget;

namespace desktop {

// Once, at start-up: from then on no key typed while a modal dialog opens is lost.
void installTypeAhead();

// The innermost modal window: a dialog that runs under our modality, else Qt's own.
QWidget *activeModal();

// Whether the window is application-modal: under our modality it shows as non-modal to Qt.
bool isModal(const QWidget *window);

} // namespace desktop
