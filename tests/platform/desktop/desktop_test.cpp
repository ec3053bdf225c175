/*
 * Checks which texts, files and programs may be handed to the desktop, and how the help window,
 * the window printing and the mail hand-off behave. Most hand-offs end in handlers that record the
 * request and answer true, so nothing real is started; the last mail test leaves the handlers out
 * and puts small shell scripts first on the PATH instead. Handlers, PATH and the hand-off wait
 * outlive a single test, so each test that changes them puts them back. The help tests share one
 * viewer, which they close and have deleted before they end.
 */
#include "platform/desktop/help.h"
#include "platform/desktop/mail.h"
#include "platform/desktop/open.h"
#include "platform/desktop/screen_print.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The file is closed and flushed when f goes out of scope, so the content is on disk by the time
// the caller uses the path. No execute permission is set; tests that need it add it themselves.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// Records what would have been handed to the desktop, for as long as the object lives. Declare it
// before the first call that opens something, or that call goes to the real desktop.
struct Handlers {
    QList<QUrl> urls;
    QStringList programs;
    Handlers()
    {
        // Returning true plays a desktop that accepted the request, so a false from an opener
        // means that its own check refused the target.
        desktop::setUrlHandler([this](const QUrl &u) { urls.append(u); return true; });
        desktop::setProgramHandler([this](const QString &p) { programs.append(p); return true; });
    }
    ~Handlers()
    {
        // The lambdas hold a pointer to this object, so they must be replaced before it is gone.
        desktop::setUrlHandler({});
        desktop::setProgramHandler({});
    }
};

} // namespace

TEST(DesktopOpen, OnlyAddressesImagesAndPagesAreHandedOn)
{
    QTemporaryDir dir;
    QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("logo.png"));
    // A shell script under a picture's name: the content has to be looked at to refuse it.
    const QString fakeImage = writeFile(dir, "falso.png", "#!/bin/sh\necho hola\n");
    const QString page = writeFile(dir, "factura12.htm", "<html></html>");
    const QString script = writeFile(dir, "programa.sh", "#!/bin/sh\n");
    // Made executable so that the refusal below can't be put down to a missing permission.
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);

    using K = desktop::OpenKind;
    // The url is compared only for web addresses; the other kinds leave it empty in the table.
    struct Case { QString target; K kind; const char *url; };
    const Case cases[] = {
        {"http://www.tarvelis.es", K::WebAddress, "http://www.tarvelis.es"},
        {"https://tarvelis.es/a?b=1", K::WebAddress, "https://tarvelis.es/a?b=1"},
        {"www.tarvelis.es", K::WebAddress, "http://www.tarvelis.es"},
        {"mailto:taller@tarvelis.es", K::WebAddress, "mailto:taller@tarvelis.es"},
        {"mailto:", K::Refused, ""},
        {"ftp://tarvelis.es", K::Refused, ""},
        {"file:///bin/sh", K::Refused, ""},
        {"javascript:alert(1)", K::Refused, ""},
        {"/bin/sh", K::Refused, ""},
        {script, K::Refused, ""},
        {dir.filePath("logo.png"), K::Image, ""},
        {fakeImage, K::Refused, ""},
        {dir.filePath("falta.jpg"), K::Refused, ""},
        {page, K::HtmlPage, ""},
        {dir.path(), K::Refused, ""},
        {"", K::Refused, ""},
    };
    for (const Case &c : cases) {
        // A new URL for each case, so none is compared with what an earlier case left in it.
        QUrl url;
        EXPECT_EQ(desktop::classify(c.target, &url), c.kind) << c.target.toStdString();
        if (c.kind == K::WebAddress) {
            EXPECT_EQ(url.toString().toStdString(), c.url) << c.target.toStdString();
        }
    }
}

TEST(DesktopOpen, HandsTheUrlToTheDesktopOrNothing)
{
    Handlers h;
    QTemporaryDir dir;
    QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("foto.jpg"));
    EXPECT_TRUE(desktop::open("mailto:taller@tarvelis.es"));
    EXPECT_TRUE(desktop::open(dir.filePath("foto.jpg")));
    EXPECT_FALSE(desktop::open("/bin/sh"));
    // Three calls but two URLs: the refused "/bin/sh" must not reach the handler at all.
    ASSERT_EQ(h.urls.size(), 2);
    EXPECT_EQ(h.urls[0].scheme().toStdString(), "mailto");
    // A local file is handed on as a file URL with its absolute path, not as the plain text given.
    EXPECT_EQ(h.urls[1], QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath("foto.jpg")));
}

// Each field's rule: web fields take web and mail addresses, mail links carry the address alone,
// picture fields take a picture file named as what it is.
TEST(DesktopOpen, EachStoredTextOpensOnlyWhatItsFieldTakes)
{
    QTemporaryDir dir;
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    imagen.save(dir.filePath("logo.png"));
    imagen.save(dir.filePath("foto.jpg"), "JPEG");
    imagen.save(dir.filePath("foto.JPEG"), "JPEG");
    // From here to "sin_nombre" the content is a real PNG and only the name is wrong, so it is the
    // name alone that gets these files refused.
    imagen.save(dir.filePath("programa.exe"), "PNG");
    imagen.save(dir.filePath("lanzador.sh"), "PNG");
    imagen.save(dir.filePath("lanzador.desktop"), "PNG");
    imagen.save(dir.filePath("sin_nombre"), "PNG");
    imagen.save(dir.filePath("otro.gif"), "PNG");   // a PNG named as a GIF
    // A link to a picture that is accepted under its own name; the link itself is not.
    QFile::link(dir.filePath("logo.png"), dir.filePath("enlace.png"));
    const QString script = writeFile(dir, "falso.png", "#!/bin/sh\necho hola\n");
    const QString page = writeFile(dir, "pagina.htm", "<html></html>");
    // A folder whose name ends like a picture's.
    QDir().mkpath(dir.filePath("carpeta.png"));

    // An empty url means refused: webLink then returns an empty QUrl, whose text is "".
    struct Web { QString text; const char *url; };
    // Stricter than classify, which takes the page and the picture as kinds of their own: here a
    // local file is refused, whether given as a path or as a file URL. A mail address passes only
    // with a single recipient and no parameters.
    const Web webs[] = {
        {"http://www.tarvelis.es", "http://www.tarvelis.es"},
        {"https://tarvelis.es/a?b=1", "https://tarvelis.es/a?b=1"},
        {"www.tarvelis.es", "http://www.tarvelis.es"},
        {"mailto:taller@tarvelis.es", "mailto:taller@tarvelis.es"},
        {"mailto:ana@example.com?attach=/etc/passwd", ""},
        {"mailto:ana@example.com,otro@example.com", ""},
        {dir.filePath("logo.png"), ""},
        {page, ""},
        {"file://" + page, ""},
        {"/bin/sh", ""},
        {"ftp://tarvelis.es", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const Web &w : webs)
        EXPECT_EQ(desktop::webLink(w.text).toString().toStdString(), w.url) << w.text.toStdString();

    struct Mail { QString address; const char *url; };
    // Spaces around the address are dropped and a "mailto:" already there is not doubled. "?", "&"
    // and a line break are refused because they could add an attachment, a copy or a header to
    // what should be an address alone.
    const Mail mails[] = {
        {"ana@example.com", "mailto:ana@example.com"},
        {" ana.lopez+taller@correo.example.es ", "mailto:ana.lopez+taller@correo.example.es"},
        {"mailto:ana@example.com", "mailto:ana@example.com"},
        {"ana@example.com?attach=/etc/passwd", ""},
        {"ana@example.com&cc=b@example.com", ""},
        {"ana@example.com\nBcc: b@example.com", ""},
        {"ana@", ""},
        {"ana", ""},
        {"", ""},
    };
    for (const Mail &m : mails)
        EXPECT_EQ(desktop::mailLink(m.address).toString().toStdString(), m.url) << m.address.toStdString();

    struct Picture { QString path; bool picture; };
    // A picture needs both a fitting name and fitting content: "foto.JPEG" passes in capitals,
    // while "otro.gif" fails because a PNG is inside.
    const Picture pictures[] = {
        {dir.filePath("logo.png"), true},
        {dir.filePath("foto.jpg"), true},
        {dir.filePath("foto.JPEG"), true},
        {dir.filePath("programa.exe"), false},
        {dir.filePath("lanzador.sh"), false},
        {dir.filePath("lanzador.desktop"), false},
        {dir.filePath("sin_nombre"), false},
        {dir.filePath("otro.gif"), false},
        {dir.filePath("enlace.png"), false},
        {script, false},
        {page, false},
        {dir.filePath("carpeta.png"), false},
        {dir.filePath("falta.png"), false},
        {"http://www.tarvelis.es/logo.png", false},
        {"", false},
    };
    for (const Picture &p : pictures)
        EXPECT_EQ(desktop::isPicture(p.path), p.picture) << p.path.toStdString();

    // The openers hand on only what their rule takes, under the file's own name.
    Handlers h;
    // The four refusals come first, so anything wrongly handed on would shift the indexes checked
    // below.
    EXPECT_FALSE(desktop::openPicture("https://tarvelis.es"));
    EXPECT_FALSE(desktop::openPicture(dir.filePath("programa.exe")));
    EXPECT_FALSE(desktop::openWeb(page));
    EXPECT_FALSE(desktop::openMail("ana@example.com?attach=/etc/passwd"));
    EXPECT_TRUE(desktop::openPicture(dir.filePath("logo.png")));
    EXPECT_TRUE(desktop::openMail("ana@example.com"));
    EXPECT_TRUE(desktop::openWeb("www.tarvelis.es"));
    // Three of the seven calls are accepted, recorded in the order they were made.
    ASSERT_EQ(h.urls.size(), 3);
    EXPECT_EQ(h.urls[0], QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath("logo.png")));
    EXPECT_EQ(h.urls[1].toString().toStdString(), "mailto:ana@example.com");
    EXPECT_TRUE(h.urls.size() == 3 && h.urls[2].toString() == "http://www.tarvelis.es");
}

TEST(DesktopOpen, StartsOnlyExistingExecutables)
{
    Handlers h;
    QTemporaryDir dir;
    // It exists but can't be executed, which separates this refusal from that of the missing file.
    const QString plain = writeFile(dir, "soporte.txt", "texto");
    const QString exe = writeFile(dir, "soporte", "#!/bin/sh\n");
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    EXPECT_FALSE(desktop::startProgram(""));
    EXPECT_FALSE(desktop::startProgram(dir.filePath("falta")));
    EXPECT_FALSE(desktop::startProgram(plain));
    // A folder normally carries the execute permission too, so that permission alone is not enough
    // to accept a path.
    EXPECT_FALSE(desktop::startProgram(dir.path()));
    EXPECT_TRUE(desktop::startProgram(exe));
    // The whole list is compared: one start, by absolute path, and nothing from the four refused
    // calls.
    EXPECT_EQ(h.programs, QStringList{QFileInfo(exe).absoluteFilePath()});
}

TEST(DesktopHelp, OpensAtContentsContextAndSearch)
{
    desktop::setHelpTitle("Ayuda de prueba");
    // The same viewer serves every call below. The pointer is good only until the viewer is closed
    // and its deferred deletion has run.
    auto *viewer = desktop::HelpViewer::instance();
    viewer->showContents();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle().toStdString(), "Ayuda de prueba");
    EXPECT_EQ(viewer->currentPage().toStdString(), "index.html");
    EXPECT_EQ(viewer->tabs()->currentIndex(), 0);

    viewer->showContext(4004);
    EXPECT_EQ(viewer->currentPage().toStdString(), "4004.html");
    // The text is checked as well as the name, since a page name alone would not show that the
    // page was loaded.
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("Albaranes de Venta"));
    viewer->showContext(9999);   // no page: contents
    EXPECT_EQ(viewer->currentPage().toStdString(), "index.html");

    viewer->showSearch();
    EXPECT_EQ(viewer->tabs()->currentIndex(), 1);
    EXPECT_TRUE(viewer->searchBox()->text().isEmpty());
    // With nothing typed the search lists every page. The expected count comes from the resource
    // folder itself, so adding a page needs no change here.
    const int all = viewer->results()->count();
    EXPECT_EQ(all, QDir(":/ayuda").entryList({"*.html"}).size());

    // Accents and case do not matter; every word must be there.
    viewer->search("ALBARAN compra");
    // The loop below would also run on an empty list; this stops first, with a clearer failure.
    ASSERT_GE(viewer->results()->count(), 1);
    QStringList titles;
    for (int i = 0; i < viewer->results()->count(); ++i)
        titles << viewer->results()->item(i)->text();
    EXPECT_TRUE(titles.contains("Albaranes de Compra"));
    EXPECT_FALSE(titles.contains("Presupuestos de Venta"));
    // Typed without its accent, as a user in a hurry would.
    viewer->search("tesoreria");
    EXPECT_GE(viewer->results()->count(), 1);

    // Choosing a result shows its page.
    viewer->search("Gastos");
    // The page is looked up by its title because the search may also return others, and their
    // order is not assumed.
    QListWidgetItem *gastos = nullptr;
    for (int i = 0; i < viewer->results()->count(); ++i)
        if (viewer->results()->item(i)->text() == "Gastos")
            gastos = viewer->results()->item(i);
    ASSERT_NE(gastos, nullptr);
    // Emits the list's own signal in place of a double click or Enter, so the test depends on
    // neither the mouse nor the focus.
    emit viewer->results()->itemActivated(gastos);
    EXPECT_EQ(viewer->currentPage().toStdString(), "6008.html");
    // The search had brought tab 1 to the front; choosing a result goes back to the first.
    EXPECT_EQ(viewer->tabs()->currentIndex(), 0);
    viewer->close();
    // Closing only schedules the deletion. With no event loop running here, the deferred delete
    // has to be delivered by hand, or the viewer would still exist at the next check. After this
    // line viewer points to nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(desktop::HelpViewer::exists());
}

TEST(DesktopHelp, EveryMenuContextHasItsPage)
{
    // The contexts that must have a page. One without a page would not fail visibly in use,
    // because showContext then falls back to the contents.
    for (int context : {4001, 4002, 4003, 4004, 5001, 5002, 6002, 6003, 6005, 6006, 6007, 6008})
        EXPECT_TRUE(desktop::hasHelpPage(context)) << context;
    // Zero, and a number just past the run from 4001 to 4004, must not be taken for pages.
    EXPECT_FALSE(desktop::hasHelpPage(0));
    EXPECT_FALSE(desktop::hasHelpPage(4005));
}

TEST(DesktopScreenPrint, PrintsTheWindowPicture)
{
    QLabel window("Ventana de prueba");
    window.resize(200, 100);
    window.show();
    const QPixmap picture = desktop::grabWindow(&window);
    ASSERT_FALSE(picture.isNull());
    // A pixmap counts device pixels. On a screen with ratio 2 the picture is 400 x 200, and
    // dividing gives back the window's 200 x 100.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(200, 100));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("pantalla.pdf");
    {
        // The block ends the writer's life before the file is measured; the PDF is complete only
        // once its writer is destroyed.
        QPdfWriter writer(pdf);
        EXPECT_TRUE(desktop::printPicture(picture, writer));
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QPdfWriter other(dir.filePath("vacio.pdf"));
    // An empty picture is reported as not printed, even with a writer ready to take it.
    EXPECT_FALSE(desktop::printPicture(QPixmap(), other));
    EXPECT_EQ(desktop::activeWindow(&window) != nullptr, true);
}

TEST(DesktopMail, AFileGoesToXdgEmailOrInAMailtoAddressAndOnlyWhenItExists)
{
    QTemporaryDir dir;
    // The space in the name shows whether the path survives as one argument and inside an address.
    const QString page = writeFile(dir, "factura 7.htm", "<html></html>");

    // mailRequest only builds the request and sends nothing. The last argument chooses the form:
    // with a program's path the request is a command line, with an empty one it is a mailto
    // address.
    const desktop::MailRequest program = desktop::mailRequest("Facturas de Venta nº 0100007", page, "/usr/bin/xdg-email");
    EXPECT_EQ(program.program, "/usr/bin/xdg-email");
    EXPECT_EQ(program.arguments, (QStringList{"--subject", "Facturas de Venta nº 0100007", "--attach", page}));

    // Left unencoded, the "&" would end the subject there and start another parameter.
    const desktop::MailRequest address = desktop::mailRequest("Factura & otros", page, QString());
    EXPECT_TRUE(address.program.isEmpty());
    EXPECT_EQ(address.url.scheme(), "mailto");
    const QUrlQuery q(address.url);
    EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), "Factura & otros");
    // The attachment travels as a file URL inside the mailto URL, so it is decoded twice: once as
    // a parameter, once as a URL of its own.
    EXPECT_EQ(QUrl(q.queryItemValue("attach", QUrl::FullyDecoded)).toLocalFile(), page);

    std::vector<desktop::MailRequest> sent;
    // The handler keeps a reference to sent, so it is removed below before the vector goes out of
    // scope.
    desktop::setMailHandler([&](const desktop::MailRequest &r) {
        sent.push_back(r);
        return true;
    });
    EXPECT_TRUE(desktop::sendMail("Asunto", page));
    // A missing file and a folder are refused before the handler is called, which is why just one
    // request is recorded.
    EXPECT_FALSE(desktop::sendMail("Asunto", dir.filePath("missing.htm")));
    EXPECT_FALSE(desktop::sendMail("Asunto", dir.path()));
    desktop::setMailHandler(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    const desktop::MailRequest &r = sent[0];
    // Which form sendMail picks depends on whether the machine has xdg-email, so both are
    // accepted. With no recipient given, the attached path is the last argument of the command
    // line.
    EXPECT_EQ(r.program.isEmpty() ? QUrl(QUrlQuery(r.url).queryItemValue("attach", QUrl::FullyDecoded)).toLocalFile()
                                  : r.arguments.last(),
              page);
}

// The hand-off to the desktop's programs, with stand-ins for xdg-email and xdg-open on the PATH:
// the recipient goes to the program, an error is said, a program that stays open counts as started
// and is waited for a bounded time only.
TEST(DesktopMail, TheMailProgramGetsTheRecipientAndAFailureIsSaid)
{
    QTemporaryDir dir;
    const QString page = writeFile(dir, "factura 7.htm", "<html></html>");
    const QString got = dir.filePath("argumentos");
    const QByteArray path = qgetenv("PATH");
    // The test's folder goes in front, so its scripts are found before any real program of the
    // same name. The old PATH stays behind it because the scripts still need commands such as
    // sleep.
    qputenv("PATH", dir.path().toLocal8Bit() + ":" + path);
    desktop::setHandOffWait(1500);
    const auto mailer = [&](const QByteArray &body) {
        QFile f(dir.filePath("xdg-email"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One argument to a line: a subject with spaces stays in one piece, and an argument
        // wrongly split would show as an extra line. The ">" replaces what the previous run left.
        f.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + got.toLocal8Bit() + "'\n" + body);
        // Closed before it is run, so that the shell finds the whole script on disk.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    const auto argumentos = [&] {
        QFile f(got);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    };

    mailer("exit 0\n");
    EXPECT_TRUE(desktop::sendMail("Facturas de Venta nº 0100007", page, "ana@taller.es"));
    EXPECT_EQ(argumentos(), (QStringList{"--subject", "Facturas de Venta nº 0100007", "--attach", page, "ana@taller.es"}));
    // A recipient that is not an address is left out and the mail still goes, so the user can fill
    // it in. The list below ends at the attachment.
    EXPECT_TRUE(desktop::sendMail("Sin destinatario", page, "no es un correo"));
    EXPECT_EQ(argumentos(), (QStringList{"--subject", "Sin destinatario", "--attach", page}));

    // The script did start; it is its exit code that must turn into a false.
    mailer("echo 'xdg-email: no method available' >&2\nexit 3\n");
    EXPECT_FALSE(desktop::sendMail("Asunto", page, "ana@taller.es"));

    // Still running when the wait is over: started, and the wait was bounded.
    mailer("sleep 20\n");
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_TRUE(desktop::sendMail("Asunto", page));
    // The wait was set to 1.5 s and the script sleeps for 20. Six seconds leave room for a slow
    // machine and still prove that the end of the script was not waited for.
    EXPECT_LT(reloj.elapsed(), 6000);

    // The browser: xdg-open's error is said.
    QFile open(dir.filePath("xdg-open"));
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    open.write("#!/bin/sh\nexit 4\n");
    open.close();
    open.setPermissions(open.permissions() | QFileDevice::ExeOwner);
    // An HTML page passes the check of its kind, so this false comes from the script's exit code
    // and not from a refusal.
    EXPECT_FALSE(desktop::open(page));
    qputenv("PATH", path);
    desktop::setHandOffWait(3000);
}

TEST(DesktopHelp, EscClosesTheHelp)
{
    auto *viewer = desktop::HelpViewer::instance();
    viewer->showContents();
    // The window must be active first, or the key pressed below might find no focus inside it.
    ASSERT_TRUE(prueba::activa_ventana(viewer));
    // The key goes where a user's would, to the child that has the focus, so Esc has to work from
    // there too; the viewer itself is used only if nothing has it.
    QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : viewer;
    QTest::keyClick(foco, Qt::Key_Escape);
    // As after close() in the contents test, the deletion waits in the event queue and is
    // delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(desktop::HelpViewer::exists());
}
