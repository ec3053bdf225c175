// Application-modal windows under a modality of our own, and the keys typed ahead of them.
//
// Qt drops a key that the window system hands to a window blocked by a modal one, and until the
// window manager gives the new window the focus every key goes to the window that had it. So a
// modal window is shown without Qt's modality: what it blocks is blocked here, and a key that
// reaches a blocked window waits until the modal window has the focus, then is typed into it.
#include "platform/desktop/type_ahead.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

// QtGui's entry for a key given by the window system (the one QtTest types through): the key
// goes through the window's shortcuts and then to its focus widget, as a typed key does.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);

namespace desktop {

namespace {

// Without a window manager nothing may ever give the focus: the keys go in after this long.
constexpr int kFocusWaitMs = 500;
// A box opened unasked takes a key only from a typist who stopped to read it: typed this long after
// the box was first painted and this long after the key before. A typist who does not look goes on
// at a rhythm of their own, up to 400 ms a key; one who reads a box and answers it takes longer than
// this for both. Half-way between the two, so that neither a slow rhythm nor a quick reader is
// taken for the other when a key comes a little late or a little early.
constexpr int kReadStopMs = 550;
// A key whose time says it waited longer than this was timed by a clock that has turned over.
constexpr qint64 kClockTurnMs = 10 * 60 * 1000;
// A key stamped by this computer's monotonic clock comes at most this late (a long stall).
constexpr qint64 kMonotonicLateMs = 60 * 1000;

struct Key {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat;
    ushort count;
    bool unread = false;   // typed before a box opened unasked could be read
    qint64 at = -1;        // when it was typed, on our clock
    bool claimed = false;  // the answer to a box the user answered himself, unless a question takes it
};

// Where a key typed while a box opened unasked stands goes: into the box, to the window under it,
// or, a button's letter typed after a stop, to wait for the next key to tell which of the two.
// or, an Enter that confirms such a letter, nowhere.
enum class Destino { Caja, Ventana, Pendiente, Ninguno };

// A modal window, or, once it closed, the window it hands the keyboard back to.
struct Run {
    quint64 id = 0;
    QPointer<QWidget> target;                // the window the keys go into
    bool modal = true;
    QPointer<QWidget> previous;              // active when the modal window opened
    std::vector<QPointer<QWidget>> blocked;  // the windows on screen when it opened
    std::deque<Key> keys;                    // typed before the target had the focus
    bool focused = false;
    int holds = 0;                           // KeyHold objects keeping its keys back
    int keeps = 0;                           // of those, the ones whose keys no modal window takes
    bool unasked = false;                    // opened over such a hold: takes only keys it is given
    qint64 seen = -1;                        // when it was first painted, on our clock
    qint64 active = -1;                      // when it first had the keyboard
    bool answering = false;                  // unasked, it has taken a key typed at it
    bool fromShow = false;                   // unasked, it takes what is typed once it showed
    std::deque<Key> pending;                 // unasked, a button's letter that may begin a code
    QPointer<QWidget> owner;                 // a hold's: the widget whose work made it
    bool owned = false;
};

class TypeAhead : public QObject {
public:
    TypeAhead()
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
        m_clock.start();
    }

    QWidget *innermostModal() const
    {
        for (auto r = m_runs.rbegin(); r != m_runs.rend(); ++r)
            if (r->modal && r->target)
                return r->target;
        return nullptr;
    }
    // The window runs under this modality.
    bool running(const QWidget *window) const
    {
        return std::any_of(m_runs.begin(), m_runs.end(), [window](const Run &r) { return r.modal && r.target == window; });
    }

    void hold(QWidget *window, bool keep, QWidget *owner);
    void release(QWidget *window, bool keep);
    void readTyped(QWidget *window, bool fromShow);
    void dropUnread(QWidget *window);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Run *innermost() { return m_runs.empty() ? nullptr : &m_runs.back(); }
    Run *find(quint64 id)
    {
        auto r = std::find_if(m_runs.begin(), m_runs.end(), [id](const Run &x) { return x.id == id; });
        return r == m_runs.end() ? nullptr : &*r;
    }
    // A modal window blocks the others; a hand-back run holds every key for its window, so that
    // none overtakes those it still has to type.
    static bool blocks(const Run &r, const QWidget *window)
    {
        if (!r.target || (r.modal && (window == r.target || r.target->isAncestorOf(window))))
            return false;
        if (!r.modal && window == r.target)
            return true;
        return std::any_of(r.blocked.begin(), r.blocked.end(), [window](const QPointer<QWidget> &b) { return b == window; });
    }
    void opens(QWidget *window);
    void closes(QWidget *window);
    void focusMoved(QWidget *now);
    void waitForFocus(quint64 id);
    void replay(quint64 id);
    void prune();
    qint64 typedAt(const QKeyEvent *k);
    void noteTyped(QEvent::Type t, const QKeyEvent *k);
    Destino destino(Run &r, QEvent::Type t, const QKeyEvent *k, bool atBox);
    void settle(quint64 id, qint64 at);
    bool readStop(qint64 since) const;
    void answered(const Run &box, Run &hold);
    void dropForeign(Run &r, QWidget *now);
    bool guarded(QWidget *window, const QKeyEvent *k);

    std::vector<Run> m_runs;
    QElapsedTimer m_clock;
    qint64 m_offset = 0;         // our clock less the window system's, at its least
    bool m_offsetKnown = false;
    qint64 m_lastPress = -1;     // when the last key was typed, on our clock
    qint64 m_pressBefore = -1;   // when the one before it was
    quint64 m_lastStamp = 0;
    int m_lastKey = 0;
    const QKeyEvent *m_lastEvent = nullptr;   // compared, never read
    QEvent::Type m_lastType = QEvent::None;
    quint64 m_next = 1;
    // The keystroke the last verdict of destino() was given for, and the verdict: its shortcut
    // override and its press go the same way.
    quint64 m_verdictStamp = 0;
    int m_verdictKey = 0;
    qint64 m_verdictAt = -1;
    Destino m_verdict = Destino::Ventana;
    // Keys typed for a window before another window of it showed, which has the focus now: they
    // are dropped when they come, until one typed after it showed.
    QPointer<QWidget> m_guardWindow;
    QPointer<QWidget> m_guardOwner;
    qint64 m_guardUntil = -1;
    // The key replay() types in again, known by its time once it comes (its press and its
    // shortcut override share it), so that keys typed meanwhile, in a box it opens, are not taken for it.
    struct Replayed {
        bool coming = false;
        bool known = false;
        quint64 stamp = 0;
        int key = 0;
    } m_replayed;
    bool replayed(const QKeyEvent *k);
    quint64 m_delivering = 0;   // a hand-back run typing its keys into the window it blocked
    quint64 m_typing = 0;       // any run typing its keys in
    QPointer<QWidget> m_reading;   // a window whose typed keys are being read into its hold
    // A keystroke that goes nowhere: its press still to come after its shortcut override, then its release.
    struct Drop {
        int key = 0;
        bool press = false;
    } m_drop;
};

TypeAhead *g_typeAhead = nullptr;
// The time a window or an MDI child was first painted, on the layer's clock.
const char *const kShownAt = "typeAheadShownAt";
// The windows under an UnaskedWork, innermost last.
std::vector<QPointer<QWidget>> g_unasked;

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ToolTip:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// The window a widget types into as the user sees it: its MDI child, else its window.
QWidget *unitOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w))
            return w;
    return nullptr;
}

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// What a key typed at a box is to it: a message box has a use for Enter, Esc, Space, its buttons'
// access keys (a letter alone may also begin a code typed for the window) and, with more than one
// button, Tab, Shift+Tab and the arrows that move between them; any other window for every key.
enum class Uso { Ninguno, Tecla, Letra };

bool isAnswerKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space;
}

// The keys of a message box's enabled buttons' access keys.
std::vector<int> buttonLetters(const QWidget *box)
{
    std::vector<int> letters;
    if (const auto *caja = qobject_cast<const QMessageBox *>(box))
        for (const QAbstractButton *b : caja->buttons())
            if (!b->shortcut().isEmpty() && b->isEnabled())
                letters.push_back(b->shortcut()[0].key());
    return letters;
}

Uso useOf(const QWidget *box, const QKeyEvent *k)
{
    if (!qobject_cast<const QMessageBox *>(box))
        return Uso::Tecla;
    if (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return Uso::Ninguno;
    const std::vector<int> letters = buttonLetters(box);
    const bool alt = k->modifiers() & Qt::AltModifier;
    if (std::find(letters.begin(), letters.end(), k->key()) != letters.end())
        return alt ? Uso::Tecla : Uso::Letra;
    if (alt)
        return Uso::Ninguno;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        return Uso::Tecla;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return letters.size() > 1 ? Uso::Tecla : Uso::Ninguno;
    default:
        return Uso::Ninguno;
    }
}

// The press at `at` and its release leave the keys.
void erasePress(std::deque<Key> &keys, std::deque<Key>::iterator at)
{
    const int key = at->key;
    const auto release = std::find_if(std::next(at), keys.end(), [key](const Key &k) { return k.type == QEvent::KeyRelease && k.key == key; });
    // Erasing from a deque moves the others: the release, behind the press, goes first by its place.
    const auto en = at - keys.begin();
    if (release != keys.end())
        keys.erase(release);
    keys.erase(keys.begin() + en);
}

// The next press after `from` that is not a modifier's.
std::deque<Key>::iterator nextPress(std::deque<Key> &keys, std::deque<Key>::iterator from)
{
    return std::find_if(from, keys.end(), [](const Key &k) { return k.type == QEvent::KeyPress && !isModifier(k.key); });
}

void TypeAhead::prune()
{
    // The keys of a window gone are dropped with it.
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(), [](const Run &r) { return !r.target || (r.owned && !r.owner); }),
                 m_runs.end());
}

void TypeAhead::opens(QWidget *window)
{
    Run r;
    r.id = m_next++;
    r.target = window;
    r.previous = QApplication::activeWindow();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && !window->isAncestorOf(w))
            r.blocked.emplace_back(w);
    // Before the window is on screen, so Qt never blocks (and drops) what it types.
    window->setWindowModality(Qt::NonModal);
    // Keys still waiting for an outer window were typed for this one, unless its hold keeps them.
    if (Run *outer = innermost(); outer && outer->holds && outer->keeps) {
        r.unasked = true;
        r.fromShow = std::exchange(outer->fromShow, false);
    } else if (outer) {
        // A question asked now takes the answer typed ahead for it.
        for (Key &k : outer->keys)
            k.claimed = false;
        r.keys = std::move(outer->keys);
        outer->keys.clear();
        outer->focused = false;
        if (!outer->modal && !outer->holds)
            m_runs.pop_back();
    }
    const quint64 id = r.id;
    m_runs.push_back(std::move(r));
    waitForFocus(id);
}

void TypeAhead::closes(QWidget *window)
{
    auto it = std::find_if(m_runs.begin(), m_runs.end(), [window](const Run &r) { return r.modal && r.target == window; });
    if (it == m_runs.end())
        return;
    Run gone = std::move(*it);
    const bool wasInnermost = std::next(it) == m_runs.end();
    m_runs.erase(it);
    // A letter still waiting to tell whether it answered was typed for the window after all.
    if (!gone.pending.empty() && !m_runs.empty() && !m_runs.back().modal && m_runs.back().holds)
        m_runs.back().keys.insert(m_runs.back().keys.end(), gone.pending.begin(), gone.pending.end());
    window->setWindowModality(Qt::ApplicationModal);
    if (!wasInnermost) {
        // Its keys belong to what is above it now.
        if (Run *top = innermost())
            top->keys.insert(top->keys.begin(), gone.keys.begin(), gone.keys.end());
        return;
    }
    if (Run *outer = innermost(); outer && outer->modal) {
        outer->keys.insert(outer->keys.begin(), gone.keys.begin(), gone.keys.end());
        outer->focused = false;
        waitForFocus(outer->id);
        return;
    }
    if (Run *outer = innermost(); outer && outer->holds) {
        if (gone.unasked && !gone.fromShow)
            answered(gone, *outer);
        // The hold under it keeps the rest until it ends, with what still reaches the closed window
        // while the window gets the keyboard back. Keys the hold kept from the window are older.
        outer->keys.insert(outer->keeps ? outer->keys.end() : outer->keys.begin(), gone.keys.begin(), gone.keys.end());
        outer->blocked.emplace_back(window);
        if (QWidget *back = gone.previous; back && back->isVisible() && !back->isActiveWindow())
            back->activateWindow();
        return;
    }
    // Back to the window that had the keyboard: what was typed for it, or for the closed window
    // while the focus comes back, goes into it once it has the focus again.
    QWidget *back = gone.previous;
    if (!back || !back->isVisible())
        back = gone.blocked.empty() ? nullptr : gone.blocked.front().data();
    if (!back)
        return;
    Run r;
    r.id = m_next++;
    r.target = back;
    r.modal = false;
    r.blocked = std::move(gone.blocked);
    r.blocked.emplace_back(window);
    r.keys = std::move(gone.keys);
    const quint64 id = r.id;
    m_runs.push_back(std::move(r));
    waitForFocus(id);
}

void TypeAhead::waitForFocus(quint64 id)
{
    Run *r = find(id);
    if (!r)
        return;
    QWidget *target = r->target;
    if (!r->modal && target->isActiveWindow()) {
        // Already active: after the close that made this run is over.
        QTimer::singleShot(0, this, [this, id] {
            if (Run *x = find(id); x && !x->holds) {
                x->focused = true;
                replay(id);
            }
        });
        return;
    }
    // The window a dialog closed over is the one to have the keyboard again.
    if (!r->modal)
        target->activateWindow();
    QTimer::singleShot(kFocusWaitMs, this, [this, id] {
        Run *x = find(id);
        if (!x || x->focused || x->holds || !x->target)
            return;
        x->target->activateWindow();
        if ((x = find(id))) {
            x->focused = true;
            if (x->active < 0)
                x->active = m_clock.elapsed();
            replay(id);
        }
    });
}

void TypeAhead::focusMoved(QWidget *now)
{
    prune();
    // Back in the window the keys were typed for: what is typed now is its own.
    if (m_guardWindow && now && unitOf(now) == unitOf(m_guardOwner))
        m_guardWindow = nullptr;
    Run *r = innermost();
    if (!r || r->focused || r->holds || !now || !r->target)
        return;
    if (now->window() != r->target && !r->target->isAncestorOf(now->window()))
        return;
    if (!r->target->isActiveWindow())
        return;
    const bool pressed = std::any_of(r->keys.begin(), r->keys.end(), [](const Key &k) { return k.type == QEvent::KeyPress; });
    if (!r->modal && pressed) {
        // Handed back as a dialog closes: the code that opened it goes on first, as it would
        // before the next key typed, and the keys go in after, where it leaves the focus. With
        // none pressed meanwhile the hand-back ends now, so a key the code sends next goes in.
        const quint64 id = r->id;
        QTimer::singleShot(0, this, [this, id] {
            Run *x = find(id);
            if (!x || x->focused || x->holds || !x->target || !x->target->isActiveWindow())
                return;
            x->focused = true;
            replay(id);
        });
        return;
    }
    r->focused = true;
    if (r->active < 0)
        r->active = m_clock.elapsed();
    replay(r->id);
}

void TypeAhead::replay(quint64 id)
{
    const auto next = [this, id]() -> Run * {
        prune();
        Run *r = innermost();
        return r && r->id == id && r->focused && !r->keys.empty() ? r : nullptr;
    };
    while (next()) {
        // What the focus set off runs first, as between two typed keys: a box selects its text on
        // entry, and the key replaces that selection instead of being selected for the next to replace.
        if (QWidget *focus = QApplication::focusWidget())
            QCoreApplication::sendPostedEvents(focus, QEvent::MetaCall);
        Run *r = next();
        if (!r)
            break;
        // Typed for a window whose work then opened another one, which has the focus now: the keys
        // typed before it showed are not that window's, and where they were typed for the work has
        // moved on; those typed once it showed are its own.
        if (QWidget *focus = r->target->focusWidget(); r->owned && focus && unitOf(focus) != unitOf(r->owner)) {
            dropForeign(*r, focus);
            if (!(r = next()))
                break;
        }
        const Key k = r->keys.front();
        r->keys.pop_front();
        QWindow *into = r->target->windowHandle();
        if (!into)
            continue;
        const quint64 before = m_delivering, typing = m_typing;
        if (!r->modal)
            m_delivering = id;
        m_typing = id;
        m_replayed = {true, false, 0, k.key};
        qt_handleKeyEvent(into, k.type, k.key, k.modifiers, k.text, k.autoRepeat, k.count);
        m_replayed.coming = false;
        m_delivering = before;
        m_typing = typing;
    }
    // A hand-back run has done its work once its keys are in.
    if (Run *r = find(id); r && !r->modal && r->focused && r->keys.empty())
        m_runs.erase(m_runs.begin() + (r - m_runs.data()));
}

void TypeAhead::hold(QWidget *window, bool keep, QWidget *owner)
{
    prune();
    Run *top = innermost();
    if (top && !top->modal && top->target == window && top->holds) {
        ++top->holds;
        top->keeps += keep ? 1 : 0;
        return;
    }
    Run r;
    r.id = m_next++;
    r.target = window;
    r.modal = false;
    r.holds = 1;
    r.keeps = keep ? 1 : 0;
    r.owner = owner;
    r.owned = owner != nullptr;
    // Keys a hand-back run still had to type wait with those that come; a new run, so that none
    // goes in past the hold as part of the hand-back now typing. Those typed for another window's
    // work, before the one working now showed, are not its own.
    if (top && !top->modal && top->target == window) {
        if (top->owned && owner && unitOf(owner) != unitOf(top->owner))
            dropForeign(*top, owner);
        r.blocked = std::move(top->blocked);
        r.keys = std::move(top->keys);
        m_runs.pop_back();
    }
    m_runs.push_back(std::move(r));
}

void TypeAhead::release(QWidget *window, bool keep)
{
    prune();
    for (auto r = m_runs.rbegin(); r != m_runs.rend(); ++r)
        if (!r->modal && r->target == window && r->holds) {
            r->keeps -= keep && r->keeps ? 1 : 0;
            if (--r->holds)
                return;
            // An answer typed for a box the user answered himself goes into nothing else.
            for (std::size_t i = 0; i < r->keys.size();)
                if (r->keys[i].type == QEvent::KeyPress && r->keys[i].claimed)
                    erasePress(r->keys, r->keys.begin() + std::ptrdiff_t(i));
                else
                    ++i;
            // Nothing typed meanwhile: the window is left as it stands, its activation included.
            if (r->keys.empty()) {
                m_runs.erase(std::next(r).base());
                return;
            }
            r->focused = false;
            waitForFocus(r->id);
            return;
        }
}

// What the window system already holds goes in now, the keys into the window's hold; the pointer
// meanwhile reaches nothing of the window, as a modal window over it would have it.
void TypeAhead::readTyped(QWidget *window, bool fromShow)
{
    const QPointer<QWidget> before = m_reading;
    m_reading = window;
    QCoreApplication::processEvents();
    m_reading = before;
    // Typed before the box that comes now could be read.
    for (Run &r : m_runs)
        if (!r.modal && r.target == window) {
            for (Key &k : r.keys)
                k.unread = true;
            r.fromShow = fromShow;
        }
}

void TypeAhead::dropUnread(QWidget *window)
{
    for (Run &r : m_runs)
        if (!r.modal && r.target == window)
            r.keys.erase(std::remove_if(r.keys.begin(), r.keys.end(), [](const Key &k) { return k.unread; }), r.keys.end());
}

// The box opened unasked was answered by the user: the answer typed ahead for it before it could be
// read (the first key held for the window, when it is Enter, Esc, Space or one of its buttons' letters
// with the Enter that confirms it) is dropped. When no other such key follows it, it may have been
// typed for a question still to come, which takes it; else it goes into nothing.
void TypeAhead::answered(const Run &box, Run &hold)
{
    auto &keys = hold.keys;
    const auto first = nextPress(keys, keys.begin());
    if (first == keys.end() || !first->unread || first->claimed || first->modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return;
    const std::vector<int> letters = buttonLetters(box.target);
    auto after = nextPress(keys, std::next(first));
    const auto enter = [&keys](std::deque<Key>::iterator k) {
        return k != keys.end() && (k->key == Qt::Key_Return || k->key == Qt::Key_Enter) && !(k->modifiers & ~Qt::KeypadModifier);
    };
    bool withEnter = false;
    if (std::find(letters.begin(), letters.end(), first->key) != letters.end()) {
        // A letter alone answers only when no key follows at a typist's rhythm but its Enter.
        withEnter = enter(after);
        if (!(first->modifiers & Qt::AltModifier) && !withEnter && after != keys.end() && after->at - first->at < kReadStopMs)
            return;
        if (withEnter)
            after = nextPress(keys, std::next(after));
    } else if (!isAnswerKey(first->key) || first->modifiers & Qt::AltModifier) {
        return;
    }
    if (after != keys.end() && isAnswerKey(after->key)) {
        if (withEnter)
            erasePress(keys, nextPress(keys, std::next(first)));
        erasePress(keys, nextPress(keys, keys.begin()));
        return;
    }
    first->claimed = true;
    if (withEnter)
        nextPress(keys, std::next(first))->claimed = true;
}

// Whether the key is the one replay() types in now (its press, override or release).
bool TypeAhead::replayed(const QKeyEvent *k)
{
    if (m_replayed.coming && k->key() == m_replayed.key) {
        m_replayed = {false, true, k->timestamp(), k->key()};
        return true;
    }
    return m_replayed.known && k->timestamp() == m_replayed.stamp && k->key() == m_replayed.key;
}

// When the key was typed, on our clock: the window system's time of the key (the X server's, say)
// less the least delay seen between a key's time and its coming. A key without a time (one sent
// straight to a widget) counts as typed now.
qint64 TypeAhead::typedAt(const QKeyEvent *k)
{
    const qint64 now = m_clock.elapsed();
    if (k->timestamp() == 0)
        return now;
    const qint64 stamp = qint64(k->timestamp());
    // X and Wayland stamp a key with this computer's monotonic clock, in ms cut to 32 bits, which is
    // ours: read by it, a key that comes late after a stall keeps the time it was typed.
    static const bool monotonic = QGuiApplication::platformName() == QLatin1String("xcb")
                                  || QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (monotonic && m_clock.clockType() == QElapsedTimer::MonotonicClock) {
        const qint64 waited = ((m_clock.msecsSinceReference() + now) - stamp) & 0xffffffff;
        if (waited <= kMonotonicLateMs)
            return now - waited;
    }
    const qint64 late = now - stamp;
    if (!m_offsetKnown || late < m_offset || late - m_offset > kClockTurnMs) {
        m_offset = late;
        m_offsetKnown = true;
    }
    return stamp + m_offset;
}

// The times of the last two keys typed (each key once, however many widgets it passes through).
void TypeAhead::noteTyped(QEvent::Type t, const QKeyEvent *k)
{
    // A modifier is part of the key it goes with, not a key of its own.
    if (replayed(k) || (t != QEvent::KeyPress && t != QEvent::ShortcutOverride) || k->isAutoRepeat() || isModifier(k->key()))
        return;
    // The same event passed on to a parent, or the press after its shortcut override.
    const bool same = k->timestamp() == m_lastStamp && k->key() == m_lastKey &&
                      (k->timestamp() != 0 || (k == m_lastEvent && t == m_lastType) ||
                       (m_lastType == QEvent::ShortcutOverride && t == QEvent::KeyPress));
    m_lastEvent = k;
    m_lastType = t;
    if (same)
        return;
    m_lastStamp = k->timestamp();
    m_lastKey = k->key();
    m_pressBefore = m_lastPress;
    m_lastPress = typedAt(k);
}

// Where the key now coming goes while a box opened unasked stands: into the box only a key it has a
// use for, typed once it could be read (see readStop) or, for a window opened on the user's answer,
// once it showed. A key it has no use for shows that the typist goes on typing for the window: it
// waits there, with those typed after it at the typist's rhythm. A button's letter typed after a
// stop may begin a code: it waits for the next key, and answers only when none follows at a
// typist's rhythm. From the first key that answers, the box takes what is typed.
Destino TypeAhead::destino(Run &r, QEvent::Type t, const QKeyEvent *k, bool atBox)
{
    if (r.answering)
        return Destino::Caja;
    if (t == QEvent::KeyRelease || isModifier(k->key()))
        return r.pending.empty() ? Destino::Ventana : Destino::Pendiente;
    // The shortcut override and the press of one keystroke have one verdict.
    if (k->timestamp() == m_verdictStamp && k->key() == m_verdictKey && m_verdictAt == m_lastPress)
        return m_verdict;
    m_verdictStamp = k->timestamp();
    m_verdictKey = k->key();
    m_verdictAt = m_lastPress;
    Destino d = Destino::Ventana;
    Run &under = m_runs[m_runs.size() - 2];
    if (!r.pending.empty()) {
        // The letter waiting was the start of what is typed now, or an answer and this key its own;
        // an Enter right after it confirms it.
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
        const bool soon = m_lastPress - r.pending.front().at < kReadStopMs;
        if (soon && !enter) {
            under.keys.insert(under.keys.end(), r.pending.begin(), r.pending.end());
            r.pending.clear();
        } else {
            r.keys.insert(r.keys.end(), r.pending.begin(), r.pending.end());
            r.pending.clear();
            r.answering = true;
            d = soon ? Destino::Ninguno : Destino::Caja;
        }
    } else if (r.seen >= 0 && (r.fromShow ? m_lastPress >= r.seen : atBox && r.active >= 0 && readStop(std::max(r.seen, r.active)))) {
        switch (r.fromShow ? Uso::Tecla : useOf(r.target, k)) {
        case Uso::Tecla:
            r.answering = true;
            d = Destino::Caja;
            break;
        case Uso::Letra:
            d = Destino::Pendiente;
            QTimer::singleShot(kReadStopMs + 50, this, [this, id = r.id, at = m_lastPress] { settle(id, at); });
            break;
        case Uso::Ninguno:
            break;
        }
    }
    // The modifiers held for the keystroke that answers go with it.
    if (d == Destino::Caja && (k->modifiers() & ~Qt::KeypadModifier)) {
        auto from = under.keys.end();
        while (from != under.keys.begin() && std::prev(from)->type == QEvent::KeyPress && isModifier(std::prev(from)->key))
            --from;
        for (auto m = from; m != under.keys.end(); ++m) {
            m->unread = false;
            r.keys.push_back(*m);
        }
        under.keys.erase(from, under.keys.end());
    }
    m_verdict = d;
    return d;
}

// A button's letter typed at `at` that waited long enough with no key after it: the box's answer.
void TypeAhead::settle(quint64 id, qint64 at)
{
    // A key the window system still holds may come at the typist's rhythm.
    QCoreApplication::processEvents();
    Run *r = find(id);
    if (!r || r->pending.empty() || r->pending.front().at != at)
        return;
    r->keys.insert(r->keys.end(), r->pending.begin(), r->pending.end());
    r->pending.clear();
    r->answering = true;
    if (r->focused)
        replay(id);
}

// Whether the last key was typed after a stop to read what showed, and had the keyboard, at `since`.
bool TypeAhead::readStop(qint64 since) const
{
    return m_lastPress >= since + kReadStopMs && (m_pressBefore < 0 || m_lastPress - m_pressBefore >= kReadStopMs);
}

// The run's keys were typed for its owner, and the window of `now` took over: those typed before it
// showed are dropped, and so are those of them still to come.
void TypeAhead::dropForeign(Run &r, QWidget *now)
{
    QWidget *unit = unitOf(now);
    const QVariant shown = unit ? unit->property(kShownAt) : QVariant();
    const qint64 since = shown.isValid() ? shown.toLongLong() : m_clock.elapsed();
    r.keys.erase(std::remove_if(r.keys.begin(), r.keys.end(), [since](const Key &k) { return k.at < since; }), r.keys.end());
    m_guardWindow = r.target;
    m_guardOwner = r.owner;
    m_guardUntil = since;
}

// Whether the key now coming for the window was typed before the window that took over from its
// owner showed: it is dropped. The first key typed after ends that.
bool TypeAhead::guarded(QWidget *window, const QKeyEvent *k)
{
    if (!m_guardWindow || m_guardWindow != window || replayed(k))
        return false;
    const qint64 at = k->timestamp() == 0 ? m_clock.elapsed() : typedAt(k);
    if (at < m_guardUntil)
        return true;
    if (k->type() != QEvent::KeyRelease)
        m_guardWindow = nullptr;
    return false;
}

bool TypeAhead::eventFilter(QObject *o, QEvent *e)
{
    if (!o->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(o);
    const QEvent::Type t = e->type();
    if (m_reading && isInput(t) && w->window() == m_reading)
        return true;
    if (t == QEvent::Show && w->isWindow() && w->windowModality() == Qt::ApplicationModal
        && !w->testAttribute(Qt::WA_DontShowOnScreen) && !running(w)) {
        opens(w);
        return false;
    }
    // A window minimised is still open.
    if (t == QEvent::Hide && w->isWindow() && !e->spontaneous()) {
        closes(w);
        return false;
    }
    if (t == QEvent::Paint && (w->isWindow() || qobject_cast<QMdiSubWindow *>(w)) && !w->property(kShownAt).isValid())
        w->setProperty(kShownAt, m_clock.elapsed());
    const bool key = t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
    if (key)
        noteTyped(t, static_cast<QKeyEvent *>(e));
    if (key && m_drop.key && static_cast<QKeyEvent *>(e)->key() == m_drop.key && !static_cast<QKeyEvent *>(e)->isAutoRepeat()
        && (t == QEvent::KeyRelease || (t == QEvent::KeyPress && m_drop.press))) {
        m_drop = {t == QEvent::KeyPress ? m_drop.key : 0, false};
        e->accept();
        return true;
    }
    if (m_runs.empty())
        return false;
    prune();
    Run *r = innermost();
    if (!r)
        return false;
    QWidget *window = w->window();
    if (t == QEvent::Paint) {
        if (r->modal && r->unasked && r->seen < 0 && window == r->target)
            r->seen = m_clock.elapsed();
        return false;
    }
    if (t == QEvent::WindowActivate && r->modal && r->active < 0 && w == r->target)
        r->active = m_clock.elapsed();
    if (key) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (guarded(window, k)) {
            e->accept();
            return true;
        }
        if (r->id == m_delivering)
            return false;
        const bool unasked = r->modal && r->unasked && m_runs.size() >= 2;
        const bool blocked = blocks(*r, window);
        if (!unasked && !blocked)
            return false;
        // A box opened unasked takes only what was typed at it; the rest waits with the hold under
        // it, for the window.
        // Only a key the window system gave the box was typed at it.
        const Destino d = unasked ? destino(*r, t, k, window == r->target || r->target->isAncestorOf(window)) : Destino::Caja;
        if (d == Destino::Ninguno) {
            // Its press and release go nowhere; the letter it confirms answers now.
            m_drop = {k->key(), t == QEvent::ShortcutOverride};
            e->accept();
            if (r->focused)
                replay(r->id);
            return true;
        }
        // Behind the keys it still has to type, unless this is one of them.
        if (d == Destino::Caja && !blocked && (r->keys.empty() || r->id == m_typing))
            return false;
        if (t == QEvent::ShortcutOverride) {
            // No shortcut of a blocked window runs; the key itself comes next.
            e->accept();
            return true;
        }
        // A press's time is the one noted for it; a release's or a modifier's its own.
        const bool noted = t != QEvent::KeyRelease && !isModifier(k->key()) && !k->isAutoRepeat();
        Key held{t, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()), false,
                 noted ? m_lastPress : k->timestamp() == 0 ? m_clock.elapsed() : typedAt(k)};
        if (d == Destino::Pendiente) {
            held.unread = true;
            r->pending.push_back(held);
            return true;
        }
        Run *into = d == Destino::Caja ? r : &m_runs[m_runs.size() - 2];
        held.unread = into != r;
        into->keys.push_back(held);
        if (into == r && r->focused)
            replay(r->id);
        return true;
    }
    if (!r->modal || !blocks(*r, window))
        return false;
    if (isInput(t))
        return true;
    if (t == QEvent::Close && e->spontaneous()) {
        e->ignore();
        return true;
    }
    if (t == QEvent::WindowActivate && window == w) {
        // A blocked window brought up hands the focus on to the modal window over it.
        QPointer<QWidget> modal = r->target;
        QTimer::singleShot(0, this, [modal] {
            if (modal && modal->isVisible()) {
                modal->raise();
                modal->activateWindow();
            }
        });
    }
    return false;
}

} // namespace

void installTypeAhead()
{
    if (g_typeAhead)
        return;
    g_typeAhead = new TypeAhead;
    g_typeAhead->setParent(qApp);
    qApp->installEventFilter(g_typeAhead);
}

QWidget *activeModal()
{
    if (g_typeAhead)
        if (QWidget *w = g_typeAhead->innermostModal())
            return w;
    return QApplication::activeModalWidget();
}

KeyHold::KeyHold(QWidget *window, bool keep) : m_window(window ? window->window() : nullptr), m_keep(keep)
{
    if (g_typeAhead && m_window)
        g_typeAhead->hold(m_window, keep, window);
}

KeyHold::~KeyHold()
{
    if (g_typeAhead && m_window)
        g_typeAhead->release(m_window, m_keep);
}

UnaskedModal::UnaskedModal(QWidget *window, bool fromShow) : KeyHold(window, true)
{
    if (g_typeAhead && window)
        g_typeAhead->readTyped(window->window(), fromShow);
}

void dropUnread(QWidget *window)
{
    if (g_typeAhead && window)
        g_typeAhead->dropUnread(window->window());
}

UnaskedWork::UnaskedWork(QWidget *window) : KeyHold(window)
{
    g_unasked.emplace_back(window ? window->window() : nullptr);
}

UnaskedWork::~UnaskedWork()
{
    g_unasked.pop_back();
}

QWidget *unaskedWork()
{
    if (g_unasked.empty() || !g_unasked.back())
        return nullptr;
    QWidget *window = g_unasked.back();
    const QWidget *modal = activeModal();
    return !modal || modal == window ? window : nullptr;
}

bool isModal(const QWidget *window)
{
    return window && ((g_typeAhead && g_typeAhead->running(window)) || window->windowModality() == Qt::ApplicationModal);
}

} // namespace desktop
