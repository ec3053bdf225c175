/*
 * Shows the HTML pages under kRoot in a window with a contents tab and a search tab. The public
 * show methods load a page or run a search, choose the tab and end in present, which places the
 * window and notes who had the keyboard; hideEvent gives it back. The one viewer is held in
 * g_viewer, a QPointer that turns null when the window deletes itself on close, so the next
 * instance() builds a fresh one. The caption is kept apart in g_title and outlives each viewer.
 */
#include "platform/desktop/help.h"
#include "platform/desktop/type_ahead.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace desktop {
namespace {
const QString kRoot = QStringLiteral(":/ayuda");
const QString kContents = QStringLiteral("index.html");
QPointer<HelpViewer> g_viewer;
QString g_title = QStringLiteral("Ayuda");

// Lower case without accents, so "Artículos" is found by "articulos".
QString folded(const QString &text)
{
    // Form D splits an accented letter into its base and a combining mark: "ú" becomes "u" plus a
    // mark, which the loop drops. In the same way "ñ" is found as "n".
    const QString d = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c.toLower());
    return out;
}

struct Page {
    QString file;
    QString title;
    QString text;   // folded plain text, title included
};

// Reads and parses the pages anew on each call, so each search pays for it. A page that cannot be
// opened is left out.
QList<Page> pages()
{
    QList<Page> list;
    const QStringList files = QDir(kRoot).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QFile f(kRoot + QLatin1Char('/') + file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        QString title = doc.metaInformation(QTextDocument::DocumentTitle);
        if (title.isEmpty())
            title = file;
        // The space keeps the title's last word from joining the text's first one.
        list.append({file, title, folded(title + QLatin1Char(' ') + doc.toPlainText())});
    }
    return list;
}
} // namespace

HelpViewer *HelpViewer::instance()
{
    if (!g_viewer)
        g_viewer = new HelpViewer;
    return g_viewer;
}

bool HelpViewer::exists() { return !g_viewer.isNull(); }

HelpViewer::HelpViewer(QWidget *parent)
    : QWidget(parent, Qt::Window), m_tabs(new QTabWidget(this)), m_browser(new QTextBrowser),
      m_searchBox(new QLineEdit), m_results(new QListWidget)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(g_title);
    setObjectName(QStringLiteral("VisorAyuda"));
    // Esc closes the help, wherever its focus stands.
    auto *salir = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(salir, &QShortcut::activated, this, &QWidget::close);

    auto *contents = new QWidget;
    auto *cl = new QVBoxLayout(contents);
    auto *buttons = new QHBoxLayout;
    auto *home = new QPushButton(QStringLiteral("&Contenido"));
    auto *back = new QPushButton(QStringLiteral("&Atrás"));
    auto *forward = new QPushButton(QStringLiteral("A&delante"));
    buttons->addWidget(home);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    cl->addLayout(buttons);
    cl->addWidget(m_browser);
    m_browser->setSearchPaths({kRoot});
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    connect(home, &QPushButton::clicked, this, [this] { openPage(kContents); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // There is no history yet; from here on the browser's two signals switch these buttons.
    back->setEnabled(false);
    forward->setEnabled(false);

    auto *find = new QWidget;
    auto *fl = new QVBoxLayout(find);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Palabras a buscar:")));
    row->addWidget(m_searchBox, 1);
    auto *go = new QPushButton(QStringLiteral("&Buscar"));
    row->addWidget(go);
    fl->addLayout(row);
    fl->addWidget(m_results);
    connect(go, &QPushButton::clicked, this, [this] { search(m_searchBox->text()); });
    connect(m_searchBox, &QLineEdit::returnPressed, this, [this] { search(m_searchBox->text()); });
    // The file name travels in the item's UserRole data, where search puts it.
    connect(m_results, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        openPage(item->data(Qt::UserRole).toString());
        m_tabs->setCurrentIndex(0);
    });

    m_tabs->addTab(contents, QStringLiteral("Contenido"));
    m_tabs->addTab(find, QStringLiteral("Buscar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_tabs);
    resize(720, 560);
    openPage(kContents);
}

// "qrc" before ":/ayuda" gives the URL form of a resource path: "index.html" becomes
// "qrc:/ayuda/index.html".
void HelpViewer::openPage(const QString &page)
{
    m_browser->setSource(QUrl(QStringLiteral("qrc") + kRoot + QLatin1Char('/') + page));
}

void HelpViewer::present()
{
    // Over a modal window the viewer is that window's own, so it is shown above it and not blocked.
    QWidget *modal = activeModal();
    // A widget cannot be its own parent, so a modal window that is the viewer itself counts as
    // none.
    if (modal == this || (modal && modal->window() == this))
        modal = nullptr;
    if (parentWidget() != modal) {
        // setParent hides the window and may lose its geometry, so the size is carried across.
        // With a modal parent the viewer is also destroyed along with it, and g_viewer turns null.
        const QSize tam = size();
        setParent(modal, Qt::Window);
        resize(tam);
        if (modal)
            move(modal->frameGeometry().topLeft() + QPoint(40, 40));
    }
    // Must stay after the reparenting, which hides a visible viewer and so runs hideEvent on the
    // old pointers, and before activateWindow, which would make the viewer the active window. If
    // the viewer is already active, the earlier target stays.
    if (QWidget *active = QApplication::activeWindow(); active && active != this && !isAncestorOf(active)) {
        m_returnWindow = active;
        m_returnFocus = QApplication::focusWidget();
    }
    show();
    raise();
    activateWindow();
}

// A spontaneous hide comes from the window system, as when the window is minimised; the noted
// window is then kept for the real close.
void HelpViewer::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Closed, the help hands the keyboard back where it was, so the window's keys act at once.
    if (e->spontaneous() || !m_returnWindow || !m_returnWindow->isVisible())
        return;
    m_returnWindow->activateWindow();
    // The control may have been hidden, moved to another window or destroyed meanwhile (the
    // QPointer is then null); activating the window is enough in that case.
    if (m_returnFocus && m_returnFocus->window() == m_returnWindow && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::ActiveWindowFocusReason);
    // Cleared so that a later hide does not pull the keyboard to a window noted for an earlier
    // visit.
    m_returnWindow.clear();
    m_returnFocus.clear();
}

void HelpViewer::showContents()
{
    openPage(kContents);
    m_tabs->setCurrentIndex(0);
    present();
}

void HelpViewer::showSearch(const QString &keyword)
{
    m_searchBox->setText(keyword);
    search(keyword);
    m_tabs->setCurrentIndex(1);
    present();
    m_searchBox->setFocus();
}

void HelpViewer::showContext(int context)
{
    if (hasHelpPage(context))
        openPage(QString::number(context) + QStringLiteral(".html"));
    else
        openPage(kContents);
    m_tabs->setCurrentIndex(0);
    present();
}

// Both sides are folded, and contains matches parts of words, so "art" finds "Artículos". With no
// words all_of is true for each page, which lists them all.
void HelpViewer::search(const QString &text)
{
    const QStringList words = folded(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<Page> found;
    for (const Page &p : pages())
        if (std::all_of(words.begin(), words.end(), [&](const QString &w) { return p.text.contains(w); }))
            found.append(p);
    // pages() comes in file name order; the list is shown by title in the user's locale order.
    std::sort(found.begin(), found.end(),
              [](const Page &a, const Page &b) { return a.title.localeAwareCompare(b.title) < 0; });
    m_results->clear();
    for (const Page &p : found) {
        auto *item = new QListWidgetItem(p.title, m_results);
        item->setData(Qt::UserRole, p.file);
    }
    if (m_results->count() > 0)
        m_results->setCurrentRow(0);
}

QString HelpViewer::currentPage() const
{
    return m_browser->source().fileName();
}

// Zero and negative numbers have no page; 25 has one when ":/ayuda/25.html" exists.
bool hasHelpPage(int context)
{
    return context > 0 && QFile::exists(kRoot + QLatin1Char('/') + QString::number(context) + QStringLiteral(".html"));
}

// Kept for viewers built later, and applied at once to an open one.
void setHelpTitle(const QString &title)
{
    g_title = title;
    if (g_viewer)
        g_viewer->setWindowTitle(title);
}

} // namespace desktop
