// Keys typed ahead of a modal window: application-modal dialogs run with a modality of our own,
// so that keys that reach the windows they block are replayed into them once they have the focus.
#pragma once

#include <QPointer>
#include <QWidget>

namespace desktop {

// Once, at start-up: from then on no key typed while a modal dialog opens is lost.
void installTypeAhead();

// The innermost modal window: a dialog that runs under our modality, else Qt's own.
QWidget *activeModal();

// Whether the window is application-modal: under our modality it shows as non-modal to Qt.
bool isModal(const QWidget *window);

// While one lives, the keys typed for the window (its top-level window) wait instead of going in:
// a modal window opened meanwhile takes them first, and the rest go in, in order, where the
// window's focus stands once the last hold on it ends. For work that yields to the event loop
// and asks between a key and the place where the keys typed after it belong. If by then a window
// the work opened (a quick-add card) has the focus instead of the one given, or works itself, the
// keys typed before it showed are dropped, also those still to come; those typed after go into it.
class KeyHold {
public:
    explicit KeyHold(QWidget *window) : KeyHold(window, false) {}
    ~KeyHold();
    KeyHold(const KeyHold &) = delete;
    KeyHold &operator=(const KeyHold &) = delete;

protected:
    KeyHold(QWidget *window, bool keep);

private:
    QPointer<QWidget> m_window;
    bool m_keep;
};

// For a box that the window's work opens unasked (a warning or a question about what was just
// typed): made right before the box, it reads the keys already typed, and while it lives a modal
// window that opens takes only a key typed at it: by the window system's time of each key, one
// typed at least 550 ms after the box was first painted and had the keyboard, and 550 ms after the
// key before (a typist who reads a box stops first; one who does not goes on at their own rhythm),
// and one the box has a use for (at a message box Enter, Esc, Space, a button's access key with or
// without Alt, and, with more than one button, Tab, Shift+Tab and the arrows; a letter alone
// answers only when no key but an Enter follows it at a typist's rhythm, as it may begin a code).
// From that key on the box takes what is typed. The others are the window's, with the keys typed
// after them at the typist's rhythm: they wait, as under a KeyHold, and go in where its focus
// stands once the last hold on it ends. Once the user has answered the box, the answer typed ahead
// for it (the first key held, when it is one such a box takes) goes into nothing else, unless it is
// the last of those typed ahead and a question asked before the hold ends takes it.
class UnaskedModal : public KeyHold {
public:
    explicit UnaskedModal(QWidget *window) : UnaskedModal(window, false) {}

protected:
    UnaskedModal(QWidget *window, bool fromShow);
};

// For a window that the work opens on the user's answer (the quick-add card): it takes what is
// typed once it showed; what was typed before is the window's, as under an UnaskedModal.
class AnsweredModal : public UnaskedModal {
public:
    explicit AnsweredModal(QWidget *window) : UnaskedModal(window, true) {}
};

// After a box opened unasked that refuses what was typed: the keys held for the window that were
// typed before the box could be read are dropped, so that none types into the refused box again.
void dropUnread(QWidget *window);

// Around the work a window does by itself on what was typed (a line or a field confirmed, a device
// used as a ticket is finished): the keys typed meanwhile wait as under a KeyHold, and every message
// box that the work opens over the window is one opened unasked (the message boxes make their
// UnaskedModal from unaskedWork()). A box of a dialog the work opens is that dialog's own.
class UnaskedWork : public KeyHold {
public:
    explicit UnaskedWork(QWidget *window);
    ~UnaskedWork();
    UnaskedWork(const UnaskedWork &) = delete;
    UnaskedWork &operator=(const UnaskedWork &) = delete;
};

// The window whose work, under an UnaskedWork, opens a box now; nullptr when a box opened now is asked.
QWidget *unaskedWork();

} // namespace desktop
