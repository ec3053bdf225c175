// Keys typed ahead of a modal window: application-modal dialogs run with a modality of our own,
// so that keys that reach the windows they block are replayed into them once they have the focus.
#pragma once

class QWidget;

namespace desktop {

// Once, at start-up: from then on no key typed while a modal dialog opens is lost.
void installTypeAhead();
void removeTypeAhead();   // back to Qt's own modality (tests)

// The innermost modal window: a dialog that runs under our modality, else Qt's own.
QWidget *activeModal();

} // namespace desktop
