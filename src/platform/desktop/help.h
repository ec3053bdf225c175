// The program's help viewer: its own HTML pages, compiled in under ":/ayuda", shown at the
// contents, at the search, or at the page of a help context number ("<number>.html").
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace desktop {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The one viewer of the program, created on first use.
    static HelpViewer *instance();
    static bool exists();

    void showContents();
    void showSearch(const QString &keyword = {});
    // The context's page; the contents when the help has no page for it.
    void showContext(int context);

    // Lists the pages holding every word of the text (accents and case ignored); all pages when empty.
    void search(const QString &text);

    QString currentPage() const;   // file name of the page shown, e.g. "index.html"
    QTextBrowser *browser() const { return m_browser; }
    QLineEdit *searchBox() const { return m_searchBox; }
    QListWidget *results() const { return m_results; }
    QTabWidget *tabs() const { return m_tabs; }

protected:
    void hideEvent(QHideEvent *e) override;

private:
    explicit HelpViewer(QWidget *parent = nullptr);
    void openPage(const QString &page);
    void present();

    // The window and control that had the keyboard when the help came up, which get it back.
    QPointer<QWidget> m_returnWindow;
    QPointer<QWidget> m_returnFocus;

    QTabWidget *m_tabs;
    QTextBrowser *m_browser;
    QLineEdit *m_searchBox;
    QListWidget *m_results;
};

bool hasHelpPage(int context);
// Caption of the viewer's window.
void setHelpTitle(const QString &title);

} // namespace desktop
