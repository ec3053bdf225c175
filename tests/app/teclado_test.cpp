// The keyboard of every window of the program inside the main window: Ctrl+S closes the window
// in use, never the program; no key is claimed by two commands, and none reaches another window.
#include "programa_prueba.h"

#include "app/programa.h"
#include "document_windows/frmDocumento.h"
#include "printing/frmFormatosImpresion.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/teclado_ventana.h"
#include "services/ventanas/ventanas.h"
#include "platform/desktop/help.h"
#include "shell/ventanas/ayuda_ventanas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmVantoresca.h"
#include "support/empresa_prueba.h"
#include "support/teclado.h"
#include "utilities/pasarela_sms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace servicios;
using namespace shell;
namespace m = servicios::mensajes_prueba;

namespace {

struct Tecla {
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    QString nombre() const { return QKeySequence(QKeyCombination(mods, tecla)).toString(); }
};

// The window keys a user presses: Ctrl with a letter or an arrow, Ctrl+Shift with an arrow, the
// function keys alone and with Ctrl.
std::vector<Tecla> teclas_de_ventana()
{
    std::vector<Tecla> t;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        t.push_back({Qt::Key(k), Qt::ControlModifier});
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right}) {
        t.push_back({k, Qt::ControlModifier});
        t.push_back({k, Qt::ControlModifier | Qt::ShiftModifier});
    }
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k) {
        t.push_back({Qt::Key(k), Qt::NoModifier});
        t.push_back({Qt::Key(k), Qt::ControlModifier});
    }
    return t;
}

// o is the window marco or lies inside it (popup menus and dialogs it owns included).
bool dentro(const QObject *o, const QObject *marco)
{
    if (auto *a = qobject_cast<const QAction *>(o)) {
        for (const QObject *x : a->associatedObjects())
            if (dentro(x, marco))
                return true;
        o = a->parent();
    }
    for (; o; o = o->parent())
        if (o == marco)
            return true;
    return false;
}

QString nombre_de(const QObject *o)
{
    if (!o)
        return QStringLiteral("(nada)");
    const QString n = o->objectName();
    return QString::fromLatin1(o->metaObject()->className()) + (n.isEmpty() ? QString() : QStringLiteral(" ") + n);
}

// Where a key goes, without letting it act: the commands its shortcut reached (and whether Qt found
// it ambiguous) or the control that got it as a key press.
class Destino : public QObject {
public:
    QList<QObject *> atajos;
    bool ambiguo = false;
    QWidget *control = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Shortcut:
            atajos.append(o);
            ambiguo |= static_cast<QShortcutEvent *>(e)->isAmbiguous();
            return true;
        case QEvent::KeyPress:
            if (!control && o->isWidgetType())
                control = static_cast<QWidget *>(o);
            return true;
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }
};

class Teclado : public RegistroPrueba {
protected:
    int atajos = 0;   // keys of the sweeps that ran a shortcut

    // Every key of teclas_de_ventana() pressed in the window v; the faults found, one line each.
    QStringList barre(QWidget *v, const QString &titulo)
    {
        QStringList fallos;
        QWidget *ventana = marco(v);
        v->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(v->window()))
            return {titulo + QStringLiteral(": its window does not become active")};
        for (const Tecla &t : teclas_de_ventana()) {
            QWidget *foco = QApplication::focusWidget();
            if (!foco || !dentro(foco, ventana)) {
                v->setFocus();
                foco = QApplication::focusWidget() ? QApplication::focusWidget() : v;
            }
            Destino destino;
            qApp->installEventFilter(&destino);
            QTest::keyClick(foco, t.tecla, t.mods);
            qApp->removeEventFilter(&destino);
            const QString donde = titulo + QStringLiteral(" ") + t.nombre() + QStringLiteral(": ");
            if (destino.ambiguo) {
                QStringList quienes;
                for (QObject *a : destino.atajos)
                    quienes << nombre_de(a);
                fallos << donde + QStringLiteral("ambiguous between ") + quienes.join(QStringLiteral(", "));
            }
            atajos += int(destino.atajos.size());
            for (QObject *a : destino.atajos)
                if (!dentro(a, ventana))
                    fallos << donde + QStringLiteral("runs ") + nombre_de(a) + QStringLiteral(" of another window");
            if (destino.control && !dentro(destino.control, ventana))
                fallos << donde + QStringLiteral("reaches ") + nombre_de(destino.control) + QStringLiteral(" of another window");
        }
        return fallos;
    }
};

// The access key of a caption: the letter after its single "&", or none.
QChar letra_de(const QString &texto)
{
    for (int i = texto.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < texto.size(); i = texto.indexOf(QLatin1Char('&'), i + 2))
        if (texto.at(i + 1) != QLatin1Char('&'))
            return texto.at(i + 1).toLower();
    return {};
}

// The tab pages that hold w inside v, outermost first; nullopt when w is hidden otherwise.
std::optional<QList<const QWidget *>> paginas_de(const QWidget *v, const QWidget *w)
{
    QList<const QWidget *> paginas;
    for (const QWidget *p = w; p && p != v; p = p->parentWidget()) {
        const QWidget *pila = p->parentWidget();
        const auto *pestanas = pila ? qobject_cast<const QTabWidget *>(pila->parentWidget()) : nullptr;
        if (pestanas && pestanas->indexOf(const_cast<QWidget *>(p)) >= 0)
            paginas.prepend(p);
        else if (p->isHidden())
            return std::nullopt;
    }
    return paginas;
}

// The access keys of window v taken twice at once: two controls that can answer together (neither
// is on a tab page the other's pages hide) with one letter; and two entries of one menu.
QStringList repetidas(QWidget *v, const QString &titulo)
{
    struct Clave {
        QChar letra;
        QString quien;
        QList<const QWidget *> paginas;
    };
    QList<Clave> claves;
    auto anota = [&](const QWidget *w, const QString &texto) {
        const QChar l = letra_de(texto);
        if (l.isNull() || !w->isEnabled())
            return;
        if (const auto p = paginas_de(v, w))
            claves.append({l, nombre_de(w) + QStringLiteral(" \"") + texto + QLatin1Char('"'), *p});
    };
    for (QTabWidget *t : v->findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabEnabled(i) && t->isTabVisible(i))
                anota(t, t->tabText(i));
    for (QAbstractButton *b : v->findChildren<QAbstractButton *>())
        if (!qobject_cast<QToolButton *>(b))
            anota(b, b->text());
    for (QLabel *l : v->findChildren<QLabel *>())
        if (l->buddy())
            anota(l, l->text());
    for (QGroupBox *g : v->findChildren<QGroupBox *>())
        anota(g, g->title());
    auto prefijo = [](const QList<const QWidget *> &a, const QList<const QWidget *> &b) {
        return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
    };
    QStringList r;
    for (qsizetype i = 0; i < claves.size(); ++i)
        for (qsizetype j = i + 1; j < claves.size(); ++j)
            if (claves[i].letra == claves[j].letra &&
                (prefijo(claves[i].paginas, claves[j].paginas) || prefijo(claves[j].paginas, claves[i].paginas)))
                r << titulo + QStringLiteral(": Alt+") + claves[i].letra.toUpper() + QStringLiteral(" is ") + claves[i].quien +
                         QStringLiteral(" and ") + claves[j].quien;
    for (QMenu *m : v->findChildren<QMenu *>()) {
        QMap<QChar, QString> usadas;
        for (QAction *a : m->actions()) {
            const QChar l = letra_de(a->text());
            if (l.isNull() || !a->isVisible())
                continue;
            if (usadas.contains(l))
                r << titulo + QStringLiteral(": menu ") + m->title() + QStringLiteral(" Alt+") + l.toUpper() + QStringLiteral(" is \"") +
                         usadas.value(l) + QStringLiteral("\" and \"") + a->text() + QLatin1Char('"');
            usadas.insert(l, a->text());
        }
    }
    return r;
}

bool preguntado_abandonar()
{
    for (const m::Caja &c : m::registro())
        if (c.texto.contains(QStringLiteral("abandonar la aplicación")))
            return true;
    return false;
}

} // namespace

// No access key is taken twice in one window (by two controls that answer at once) or one menu,
// the main window's menus included.
TEST_F(Teclado, NoAccessKeyIsTakenTwiceInAWindowOrAMenu)
{
    QStringList fallos;
    for (const Apertura &a : aperturas()) {
        m::limpia();
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (!v)
            continue;
        fallos << repetidas(v, a.titulo());
        cierra(v);
    }
    QMenuBar *barra = principal->menuBar();
    QMap<QChar, QString> arriba;
    for (QAction *a : barra->actions()) {
        const QChar l = letra_de(a->text());
        if (!l.isNull() && a->isVisible() && arriba.contains(l))
            fallos << QStringLiteral("menu bar: Alt+") + l.toUpper() + QStringLiteral(" is ") + arriba.value(l) + QStringLiteral(" and ") + a->text();
        arriba.insert(l, a->text());
    }
    fallos << repetidas(principal, QStringLiteral("main window"));
    fallos.removeDuplicates();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
}

// Ctrl+S in the ticket window, the agenda, the calculator and the designer runs the window's exit;
// in the main window alone it asks to leave the program.
TEST_F(Teclado, CtrlSClosesTheWindowInUseNotTheProgram)
{
    struct Caso {
        const char *ventana;
        QList<Miembro> miembros;
    };
    const Caso casos[] = {
        {"frmTicketVentas", {{QStringLiteral("CajaActual"), 1}}},
        {"frmUtiAgenda", {}},
        {"frmUtiCalculadora", {}},
        {"frmFormatosImpresion", {}},
    };
    for (const Caso &c : casos) {
        m::limpia();
        // Every question is answered No: a wrong Ctrl+S leaves the main window up.
        m::responde_con([](m::Caja &) { return int(No); });
        QPointer<Ventana> v = abre(QString::fromLatin1(c.ventana), c.miembros);
        ASSERT_TRUE(v) << c.ventana;
        QWidget *foco = QApplication::focusWidget();
        if (!foco || !dentro(foco, marco(v)))
            v->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, 2000)) << c.ventana;
        if (v)
            marco(v)->close();
        EXPECT_FALSE(preguntado_abandonar()) << c.ventana;
        EXPECT_TRUE(principal->isVisible()) << c.ventana;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(principal->mdiArea()->activeSubWindow(), nullptr);
    m::limpia();
    m::responde_con([](m::Caja &) { return int(No); });
    QTest::keyClick(principal, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(preguntado_abandonar());
    EXPECT_TRUE(principal->isVisible());
}

// Every window of the registry, opened with the members each menu item gives it: it opens with the
// focus in it, no key is ambiguous and every key stays inside the window.
TEST_F(Teclado, EveryWindowOpensWithTheFocusAndKeepsItsKeys)
{
    QStringList fallos, sin_abrir;
    int abiertas = 0;
    for (const Apertura &a : aperturas()) {
        const QString titulo = a.titulo();
        m::limpia();
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (!v || !v->isVisible()) {
            sin_abrir << titulo;
            continue;
        }
        ++abiertas;
        // The window has the keyboard as it opens: its keys act at once.
        if (QWidget *foco = QApplication::focusWidget(); !foco || (foco != v && !v->isAncestorOf(foco)))
            fallos << titulo + QStringLiteral(" opens with the focus on ") + nombre_de(foco) + QStringLiteral(" in ")
                          + nombre_de(QApplication::activeWindow());
        fallos << barre(v, titulo);
        cierra(v);
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sin_abrir.isEmpty()) << sin_abrir.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(abiertas, 40);
    EXPECT_GT(atajos, 0);
}

// Quotes opened from the menu take Ctrl+D at once; the designer keeps the keyboard after a save.
TEST_F(Teclado, KeysActAtOnceInANewWindowAndAfterASave)
{
    auto activa = [this]() -> QWidget * {
        QMdiSubWindow *sub = principal->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    };
    auto pulsa = [](Qt::Key k) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, k, Qt::ControlModifier);
    };
    ejecuta_item(QStringLiteral("mnuVenPresupuestos"));
    QTest::qWait(60);
    auto *presupuestos = qobject_cast<ventanas_documento::frmDocumento *>(activa());
    ASSERT_NE(presupuestos, nullptr);
    pulsa(Qt::Key_D);
    EXPECT_TRUE(presupuestos->Añadiendo);
    m::responde_con([](m::Caja &) { return int(No); });
    presupuestos->cancelar();
    m::responde_con({});

    ejecuta_item(QStringLiteral("mnuUtiFormatosImpresion"));
    QTest::qWait(60);
    QPointer<impresion::frmFormatosImpresion> disenador = qobject_cast<impresion::frmFormatosImpresion *>(activa());
    ASSERT_TRUE(disenador);
    pulsa(Qt::Key_D);
    ASSERT_TRUE(disenador->Añadiendo);
    disenador->bdCampo[1]->setText(QStringLiteral("Factura"));
    pulsa(Qt::Key_G);
    QTest::qWait(20);
    ASSERT_FALSE(disenador->Añadiendo);
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Formatos Impresion Documentos\"")).toInt(), 1);
    QWidget *foco = QApplication::focusWidget();
    ASSERT_TRUE(foco && (foco == disenador || disenador->isAncestorOf(foco))) << nombre_de(foco).toStdString();
    pulsa(Qt::Key_D);
    EXPECT_TRUE(disenador->Añadiendo);
}

// With quotes open behind it, Tab in the empty designer goes round the designer's own controls, and
// the next Ctrl+D starts a format there, not a quote.
TEST_F(Teclado, TabStaysInTheActiveWindow)
{
    ejecuta_item(QStringLiteral("mnuVenPresupuestos"));
    QTest::qWait(60);
    QPointer<ventanas_documento::frmDocumento> presupuestos =
        qobject_cast<ventanas_documento::frmDocumento *>(principal->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(presupuestos);
    ejecuta_item(QStringLiteral("mnuUtiFormatosImpresion"));
    QTest::qWait(60);
    QPointer<impresion::frmFormatosImpresion> disenador =
        qobject_cast<impresion::frmFormatosImpresion *>(principal->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(disenador);
    for (int i = 0; i < 80; ++i) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_TRUE(foco && (foco == disenador || disenador->isAncestorOf(foco)))
            << "Tab " << i << ": " << nombre_de(foco).toStdString();
        QTest::keyClick(foco, i % 10 == 9 ? Qt::Key_Backtab : Qt::Key_Tab, i % 10 == 9 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(disenador->Añadiendo);
    EXPECT_FALSE(presupuestos->Añadiendo);
}

// F1 in every window opens the help at the window's own page; the contents link every window's
// page, and only pages that are there, of what the program does.
TEST_F(Teclado, F1OpensEveryWindowsOwnHelpPage)
{
    QStringList fallos;
    QSet<QString> tema_de_ventana;
    for (const Apertura &a : aperturas()) {
        m::limpia();
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (!v || !v->isVisible()) {
            fallos << a.titulo() + QStringLiteral(": does not open");
            continue;
        }
        const int tema = shell::tema_ayuda(v);
        if (tema <= 0 || !desktop::hasHelpPage(tema)) {
            fallos << a.titulo() + QStringLiteral(": no page of its own (topic %1)").arg(tema);
        } else {
            tema_de_ventana.insert(QStringLiteral("%1.html").arg(tema));
            QWidget *foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : v.data(), Qt::Key_F1);
            const QString pagina = desktop::HelpViewer::exists() ? desktop::HelpViewer::instance()->currentPage() : QString();
            if (pagina != QStringLiteral("%1.html").arg(tema))
                fallos << a.titulo() + QStringLiteral(": F1 shows \"") + pagina + QStringLiteral("\"");
        }
        if (desktop::HelpViewer::exists())
            desktop::HelpViewer::instance()->close();
        cierra(v);
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();

    // The contents: every link leads to a page, every page is linked.
    QFile indice(QStringLiteral(":/ayuda/index.html"));
    ASSERT_TRUE(indice.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(indice.readAll());
    QSet<QString> enlazadas;
    static const QRegularExpression enlace(QStringLiteral("href=\"([^\"]+)\""));
    for (auto it = enlace.globalMatch(texto); it.hasNext();)
        enlazadas.insert(it.next().captured(1));
    const QStringList paginas = QDir(QStringLiteral(":/ayuda")).entryList({QStringLiteral("*.html")});
    for (const QString &e : enlazadas)
        EXPECT_TRUE(paginas.contains(e)) << e.toStdString();
    for (const QString &p : tema_de_ventana)
        EXPECT_TRUE(enlazadas.contains(p)) << p.toStdString();
    // Only what the program does: no page of a menu item whose windows are not built.
    for (const Despacho &d : tabla_despacho()) {
        if (d.ayuda > 0 && !item_disponible(d.item)) {
            EXPECT_FALSE(enlazadas.contains(QStringLiteral("%1.html").arg(d.ayuda))) << d.item.toStdString();
        }
    }
}

// The help closed, the keyboard is back in the card it was asked from: Ctrl+S there leaves the card,
// saving the customer typed before F1.
TEST_F(Teclado, AfterTheHelpCtrlSActsInTheCard)
{
    QPointer<Ventana> v = abre(QStringLiteral("frmClientes"));
    ASSERT_TRUE(v);
    ASSERT_TRUE(prueba::espera_teclado(v));
    prueba::tecla(Qt::Key_D, Qt::ControlModifier);   // a new customer, the code proposed
    prueba::intro();
    prueba::teclea("Taller Norte");
    prueba::tecla(Qt::Key_F1);
    ASSERT_TRUE(desktop::HelpViewer::exists());
    QPointer<desktop::HelpViewer> ayuda = desktop::HelpViewer::instance();
    ASSERT_TRUE(prueba::espera_teclado(ayuda));
    prueba::tecla(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ayuda || !ayuda->isVisible(); }, 2000));
    EXPECT_TRUE(prueba::espera_teclado(v));
    QWidget *foco = QApplication::focusWidget();
    ASSERT_TRUE(foco && v->isAncestorOf(foco)) << nombre_de(foco).toStdString() << " in " << nombre_de(QApplication::activeWindow()).toStdString();
    m::limpia();
    m::responde(Si);
    prueba::tecla(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_TRUE(m::ultima().texto.contains(QStringLiteral("¿Desea guardar los cambios?"))) << m::ultima().texto.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, 2000));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\" WHERE \"Razon Social\" = ?"), {QStringLiteral("Taller Norte")}).toInt(), 1);
}

namespace {

// What an access key reached without letting it act: the button pressed (by Space or by a shortcut
// of its own) or the other object whose shortcut it started (the menu bar's, among them).
class Pulsado : public QObject {
public:
    QObject *boton = nullptr;
    QList<QObject *> atajos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool espacio = (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
                             static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space && qobject_cast<QAbstractButton *>(o);
        if (espacio) {
            if (e->type() == QEvent::KeyPress && !boton)
                boton = o;
            return true;
        }
        if (e->type() == QEvent::Shortcut) {
            if (qobject_cast<QAbstractButton *>(o)) {
                if (!boton)
                    boton = o;
                return true;
            }
            atajos.append(o);
            return !o->isWidgetType() || qobject_cast<QMenuBar *>(o);
        }
        return false;
    }
};

// A control of page p (shown) takes the focus by Tab.
bool toma_foco(const QWidget *p)
{
    for (const QWidget *w : p->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return true;
    return false;
}

bool en(const QWidget *w, const QWidget *dentro_de)
{
    return w && dentro_de && (w == dentro_de || dentro_de->isAncestorOf(w));
}

} // namespace

// Every access key of every window, on each of its tab pages, reaches its own control: a button is
// pressed, a tab shows its page with the focus inside, a label's key focuses its box; none opens a
// menu of the main window.
TEST_F(Teclado, EveryAccessKeyOfAWindowReachesItsOwnControl)
{
    QStringList fallos;
    int pulsadas = 0;
    for (const Apertura &a : aperturas()) {
        m::limpia();
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (!v || !v->isVisible())
            continue;
        // The states to walk: as it opens, then each page of each tab widget shown.
        QList<std::pair<QTabWidget *, int>> estados{{nullptr, -1}};
        for (QTabWidget *t : v->findChildren<QTabWidget *>())
            for (int i = 0; i < t->count(); ++i)
                estados.append({t, i});
        for (const auto &[pestanas, pagina] : estados) {
            if (!v)
                break;
            if (pestanas) {
                if (!pestanas->isVisible() || !pestanas->isTabEnabled(pagina))
                    continue;
                pestanas->setCurrentIndex(pagina);
            }
            struct Clave {
                QChar letra;
                QPointer<QWidget> control;
                int pestana;
                QString texto;
            };
            QList<Clave> claves;
            // The pages this state shows, shown again before each key (a tab's key changes them).
            QList<std::pair<QPointer<QTabWidget>, int>> mostradas;
            for (QTabWidget *t : v->findChildren<QTabWidget *>())
                mostradas.append({t, t->currentIndex()});
            auto visible = [&](const QWidget *w) { return w->isVisible() && w->isEnabled() && paginas_de(v, w); };
            for (QTabWidget *t : v->findChildren<QTabWidget *>())
                if (t->isVisible())
                    for (int i = 0; i < t->count(); ++i)
                        if (t->isTabEnabled(i) && t->isTabVisible(i) && !letra_de(t->tabText(i)).isNull())
                            claves.append({letra_de(t->tabText(i)), t, i, t->tabText(i)});
            for (QAbstractButton *b : v->findChildren<QAbstractButton *>())
                if (visible(b) && !letra_de(b->text()).isNull())
                    claves.append({letra_de(b->text()), b, -1, b->text()});
            for (QLabel *l : v->findChildren<QLabel *>())
                if (l->buddy() && visible(l->buddy()) && !letra_de(l->text()).isNull())
                    claves.append({letra_de(l->text()), l, -1, l->text()});
            for (const Clave &c : claves) {
                if (!v || !c.control)
                    break;
                const bool cifra = c.letra >= QLatin1Char('0') && c.letra <= QLatin1Char('9');
                if (!cifra && (c.letra < QLatin1Char('a') || c.letra > QLatin1Char('z'))) {
                    fallos << a.titulo() + QStringLiteral(": \"") + c.texto + QStringLiteral("\" has a key no Alt+letter gives");
                    continue;
                }
                for (const auto &[t, i] : mostradas)
                    if (t)
                        t->setCurrentIndex(i);
                // Back to this window, should a key before have brought up another.
                if (auto *sub = qobject_cast<QMdiSubWindow *>(marco(v)); sub && principal->mdiArea()->activeSubWindow() != sub)
                    principal->mdiArea()->setActiveSubWindow(sub);
                QWidget *foco = QApplication::focusWidget();
                if (!en(foco, marco(v))) {
                    v->setFocus();
                    foco = QApplication::focusWidget() ? QApplication::focusWidget() : v.data();
                }
                // The focus elsewhere than the page the key shows.
                if (auto *t = qobject_cast<QTabWidget *>(c.control.data()); t && en(foco, t->widget(c.pestana)))
                    if (QWidget *fuera = t->tabBar(); fuera->focusPolicy() != Qt::NoFocus) {
                        fuera->setFocus();
                        foco = fuera;
                    }
                Pulsado pulsado;
                qApp->installEventFilter(&pulsado);
                QTest::keyClick(foco, cifra ? Qt::Key(Qt::Key_0 + (c.letra.unicode() - '0')) : Qt::Key(Qt::Key_A + (c.letra.unicode() - 'a')),
                                Qt::AltModifier);
                qApp->removeEventFilter(&pulsado);
                ++pulsadas;
                const QString donde = a.titulo() + QStringLiteral(" Alt+") + c.letra.toUpper() + QStringLiteral(" (\"") + c.texto +
                                      QStringLiteral("\"): ");
                if (QWidget *menu = QApplication::activePopupWidget()) {
                    fallos << donde + QStringLiteral("opens the menu ") + nombre_de(menu);
                    menu->close();
                    continue;
                }
                for (QObject *o : pulsado.atajos)
                    if (!dentro(o, marco(v)))
                        fallos << donde + QStringLiteral("runs ") + nombre_de(o) + QStringLiteral(" of another window");
                if (!v || !c.control)
                    break;
                QWidget *ahora = QApplication::focusWidget();
                if (qobject_cast<QAbstractButton *>(c.control.data())) {
                    if (pulsado.boton != c.control)
                        fallos << donde + QStringLiteral("presses ") + nombre_de(pulsado.boton);
                } else if (auto *t = qobject_cast<QTabWidget *>(c.control.data())) {
                    if (t->currentIndex() != c.pestana)
                        fallos << donde + QStringLiteral("leaves page %1 shown").arg(t->currentIndex());
                    else if (!en(ahora, t->widget(c.pestana)) && !en(ahora, t))
                        fallos << donde + QStringLiteral("leaves the focus on ") + nombre_de(ahora);
                    else if (!en(ahora, t->widget(c.pestana)) && toma_foco(t->widget(c.pestana)))
                        fallos << donde + QStringLiteral("leaves the focus outside its page, on ") + nombre_de(ahora);
                } else if (auto *l = qobject_cast<QLabel *>(c.control.data())) {
                    if (!en(ahora, l->buddy()) && ahora != l->buddy()->focusProxy())
                        fallos << donde + QStringLiteral("focuses ") + nombre_de(ahora);
                }
            }
        }
        cierra(v);
    }
    fallos.removeDuplicates();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(pulsadas, 150);
}

// Each entry of every menu answers its own letter: Alt and the menu's letter open the main
// window's menu, each letter on the way opens its submenu and the entry's letter chooses it.
TEST_F(Teclado, EveryMenuEntryAnswersItsAccessKey)
{
    QStringList fallos;
    QList<QList<QAction *>> caminos;
    std::function<void(QMenu *, QList<QAction *>)> junta = [&](QMenu *menu, QList<QAction *> camino) {
        for (QAction *a : menu->actions()) {
            if (letra_de(a->text()).isNull() || !a->isVisible() || !a->isEnabled() || a->isSeparator())
                continue;
            QList<QAction *> c = camino;
            c.append(a);
            if (a->menu())
                junta(a->menu(), c);
            else
                caminos.append(c);
        }
    };
    for (QAction *top : principal->menuBar()->actions())
        if (!letra_de(top->text()).isNull() && top->isVisible() && top->menu())
            junta(top->menu(), {top});
    // The entries are chosen, not run: what they open is left out.
    for (const QList<QAction *> &c : caminos)
        QObject::disconnect(c.back(), &QAction::triggered, principal, nullptr);
    auto cierra_menus = [] {
        for (QWidget *p = QApplication::activePopupWidget(); p; p = QApplication::activePopupWidget())
            p->close();
        QTest::qWait(2);
    };
    auto tecla = [](QAction *a) { return Qt::Key(Qt::Key_A + (letra_de(a->text()).unicode() - 'a')); };
    for (const QList<QAction *> &camino : caminos) {
        cierra_menus();
        // Without a window manager a closed menu may stay the active window, and only the
        // application's own switch puts the main window back (activateWindow() leaves the menu).
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(principal);
        QT_WARNING_POP
        const auto fuera = std::find_if(camino.begin(), camino.end(), [](QAction *a) {
            const QChar l = letra_de(a->text());
            return l < QLatin1Char('a') || l > QLatin1Char('z');
        });
        if (fuera != camino.end()) {
            fallos << (*fuera)->text() + QStringLiteral(": a key no letter gives");
            continue;
        }
        principal->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(principal));
        QStringList nombres;
        for (QAction *a : camino)
            nombres << a->text();
        const QString donde = nombres.join(QStringLiteral(" > ")) + QStringLiteral(": ");
        QTest::keyClick(principal, tecla(camino[0]), Qt::AltModifier);
        bool llega = true;
        for (qsizetype i = 0; i + 1 < camino.size() && llega; ++i) {
            QWidget *abierto = QApplication::activePopupWidget();
            if (abierto != camino[i]->menu()) {
                fallos << donde + camino[i]->text() + QStringLiteral(" does not open");
                llega = false;
                break;
            }
            QAction *a = camino[i + 1];
            if (a->menu()) {
                QTest::keyClick(abierto, tecla(a));
                continue;
            }
            QAction *elegida = nullptr;
            auto c = QObject::connect(camino[i]->menu(), &QMenu::triggered, principal, [&](QAction *x) { elegida = x; });
            QTest::keyClick(abierto, tecla(a));
            QObject::disconnect(c);
            if (elegida != a)
                fallos << donde + QStringLiteral("chooses ") + (elegida ? elegida->text() : QStringLiteral("nothing"));
        }
    }
    cierra_menus();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(caminos.size(), 50);
}

// The entries of "Informes > Ventas", the series B one shown too, each have a letter of their own.
TEST_F(Teclado, EveryEntryOfTheSalesReportsMenuHasItsOwnLetter)
{
    auto *menu = principal->findChild<QMenu *>(QStringLiteral("mnuInfVentas"));
    ASSERT_NE(menu, nullptr);
    QMap<QChar, QString> usadas;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QChar l = letra_de(a->text());
        EXPECT_FALSE(l.isNull()) << a->text().toStdString();
        if (l.isNull())
            continue;
        EXPECT_FALSE(usadas.contains(l)) << a->text().toStdString() << " / " << usadas.value(l).toStdString();
        usadas.insert(l, a->text());
    }
    EXPECT_EQ(usadas.size(), 12);
}

// A window opened by its menu's access keys has the keyboard: the designer by Alt+U and F takes the
// Ctrl+D typed right after, and its focus stays inside it.
TEST_F(Teclado, AWindowOpenedByTheMenusKeysHasTheFocus)
{
    QTest::keyClick(principal, Qt::Key_U, Qt::AltModifier);
    QWidget *menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_F);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : principal, Qt::Key_D, Qt::ControlModifier);
    QMdiSubWindow *sub = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sub = principal->mdiArea()->activeSubWindow()) != nullptr; }, 2000));
    QPointer<impresion::frmFormatosImpresion> disenador = qobject_cast<impresion::frmFormatosImpresion *>(sub->widget());
    ASSERT_TRUE(disenador);
    QTest::qWait(50);
    // The main window's focus (without a window manager the closed menu may stay the active window).
    QWidget *foco = principal->focusWidget();
    EXPECT_TRUE(en(foco, disenador)) << nombre_de(foco).toStdString();
    EXPECT_TRUE(disenador->Añadiendo);
    m::responde_con([](m::Caja &) { return int(No); });
    disenador->close();
}

namespace {

// The keys typed go to the control that has the focus when they come, none waited for.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget *f = QApplication::focusWidget();
    QTest::keyClick(f ? f : QApplication::activeWindow(), k, m);
}
void teclea(const QString &texto)
{
    for (const QChar c : texto) {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClicks(f ? f : QApplication::activeWindow(), QString(c));
    }
}

} // namespace

// Each document window, opened from its menu, takes a whole document from the keyboard alone:
// Ctrl+D, Enter through the header (the party's code typed on the way) into the line grid, a line
// typed with its quantity (the assistance report's labour lines first, then F9 to its materials and
// F12 out of them) and Ctrl+G saves what was typed.
TEST_F(Teclado, EveryDocumentWindowTakesAWholeDocumentFromTheKeyboard)
{
    inserta("Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
    articulo("A1", "Tornillo", {{"PVP 1", 10.0f}, {"Tipo Impuesto", 1}, {"Stock", 50.0}, {"Tipo Articulo", "Material"}});
    articulo("MO1", "Hora de técnico", {{"PVP 1", 30.0f}, {"Tipo Impuesto", 1}, {"Tipo Articulo", "Mano de Obra"}});
    cliente(1, "Cliente Uno");
    maestro("Empleados", 7, "Luis");
    inserta("Proveedores", {{"Codigo", 1}, {"Razon Social", "Proveedor Uno"}});
    const char *items[] = {"mnuVenPresupuestos", "mnuVenProForma", "mnuVenPedidos", "mnuVenAlbaranes", "mnuVenFacturas",
                           "mnuComPedidos", "mnuComAlbaranes", "mnuComFacturas", "mnuFicPartesAsistencia"};
    for (const char *item : items) {
        SCOPED_TRACE(item);
        m::limpia();
        // The questions on the way (print it, warnings) answered No.
        m::responde_con([](m::Caja &c) { return c.botones == Botones::Aceptar ? 0 : int(No); });
        ejecuta_item(QString::fromLatin1(item));
        QMdiSubWindow *sub = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (sub = principal->mdiArea()->activeSubWindow()) != nullptr; }, 2000));
        QPointer<ventanas_documento::frmDocumento> w = qobject_cast<ventanas_documento::frmDocumento *>(sub->widget());
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return en(QApplication::focusWidget(), w); }, 2000));
        // From here on keys alone, none waited for.
        tecla(Qt::Key_D, Qt::ControlModifier);
        ASSERT_TRUE(w->Añadiendo);
        const bool parte = QLatin1String(item) == QLatin1String("mnuFicPartesAsistencia");
        auto *trabajos = parte ? w->findChild<ventanas_documento::RejillaLineas *>(QStringLiteral("gridTrabajos")) : nullptr;
        ventanas_documento::RejillaLineas *primera = trabajos ? trabajos : w->gridArticulos;
        QWidget *tercero = w->bdCampo(4);
        QStringList camino;
        for (int i = 0; i < 40 && QApplication::focusWidget() != primera; ++i) {
            QWidget *f = QApplication::focusWidget();
            camino << nombre_de(f);
            if (f == tercero && qobject_cast<QLineEdit *>(f)->text().isEmpty())
                teclea(QStringLiteral("1"));
            tecla(Qt::Key_Return);
        }
        ASSERT_EQ(QApplication::focusWidget(), primera) << camino.join(QLatin1Char(' ')).toStdString();
        if (trabajos) {
            // Employee, labour article, start and end, hours; F9 to the materials.
            teclea(QStringLiteral("7"));
            tecla(Qt::Key_Return);
            teclea(QStringLiteral("MO1"));
            tecla(Qt::Key_Return);
            teclea(QStringLiteral("0900"));
            tecla(Qt::Key_Return);
            teclea(QStringLiteral("1000"));
            tecla(Qt::Key_Return);
            teclea(QStringLiteral("2"));
            tecla(Qt::Key_Return);
            // Tab leaves the labour lines for the materials, as F9 does.
            tecla(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w->gridArticulos) << nombre_de(QApplication::focusWidget()).toStdString();
        }
        teclea(QStringLiteral("A1"));
        tecla(Qt::Key_Return);
        teclea(QStringLiteral("3"));
        tecla(Qt::Key_Return);
        if (trabajos) {
            // From the price column F12 leaves the materials for the prompt-payment discount.
            tecla(Qt::Key_F12);
            EXPECT_EQ(QApplication::focusWidget(), w->bdCampo(20));
        }
        tecla(Qt::Key_G, Qt::ControlModifier);
        QTest::qWait(20);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
        const auto &tipo = w->documento().tipo();
        const qint32 n = w->documento().numero();
        QStringList filas;
        for (db::Query q(bd, QStringLiteral("SELECT \"Articulo\" || ':' || \"Cantidad\" FROM \"%1\" WHERE \"Numero\" = ?").arg(tipo.tabla_lineas()), {n});
             q.next();)
            filas << q.value(0).toString();
        SCOPED_TRACE(filas.join(QLatin1Char(' ')).toStdString() + " in " + std::to_string(n) + "; " + camino.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Numero\" = ? AND \"Articulo\" = 'A1' AND \"Cantidad\" = 3")
                                 .arg(tipo.tabla_lineas()),
                             {n})
                      .toInt(),
                  1);
        if (trabajos) {
            EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Numero\" = ? AND \"Articulo\" = 'MO1' AND \"Cantidad\" = 2 "
                                                "AND \"Empleado\" = 7")
                                     .arg(tipo.tabla_lineas()),
                                 {n})
                          .toInt(),
                      1);
        }
        m::responde_con([](m::Caja &) { return int(No); });
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Facturar un Ticket" from its menu: Alt+A presses "Aceptar", which with no ticket typed says
// why it cannot invoice; no menu opens, and a click after it acts the same.
TEST_F(Teclado, AcceptInTheTicketInvoicingActsOrSaysWhyNot)
{
    ejecuta_item(QStringLiteral("mnuVenFacTicket"));
    QMdiSubWindow *sub = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sub = principal->mdiArea()->activeSubWindow()) != nullptr; }, 2000));
    QPointer<QWidget> w = sub->widget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return en(QApplication::focusWidget(), w); }, 2000));
    auto *aceptar = w->findChild<QAbstractButton *>(QStringLiteral("btnAceptar"));
    ASSERT_TRUE(aceptar);
    for (bool clic : {false, true}) {
        SCOPED_TRACE(clic ? "click" : "Alt+A");
        m::limpia();
        if (clic)
            QTest::mouseClick(aceptar, Qt::LeftButton);
        else
            tecla(Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(m::registro().size(), 1);
        EXPECT_EQ(m::ultima().texto, "Num. Ticket:. Campo a rellenar obligatorio.");
    }
    m::responde_con([](m::Caja &) { return int(No); });
    sub->close();
}

namespace {

// Blocks the shortcuts a key starts, so that a key meant to do nothing does nothing else either.
class SinAtajos : public QObject {
public:
    QList<QObject *> atajos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        atajos.append(o);
        return true;
    }
};

// The first text box of window v that a user types into now; null when none.
QLineEdit *primera_caja(QWidget *v)
{
    for (QLineEdit *l : v->findChildren<QLineEdit *>())
        if (l->isVisible() && l->isEnabled() && !l->isReadOnly() && (l->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QComboBox *>(l->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(l->parentWidget()))
            return l;
    return nullptr;
}

} // namespace

// In every window, an Alt letter that no control of the window answers now (its control disabled,
// or none) types nothing into the box that has the focus.
// Every tab of every window that has more than one has its access key, and from a control on a page Ctrl+PageDown,
// Ctrl+PageUp, Ctrl+Tab and Ctrl+Shift+Tab show the next or previous tab that can be shown, round
// the end, with the focus on the page shown.
TEST_F(Teclado, EveryTabHasItsAccessKeyAndCtrlPageDownTurnsIt)
{
    QStringList fallos;
    int vueltas = 0;
    for (const Apertura &a : aperturas()) {
        m::limpia();
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (!v || !v->isVisible())
            continue;
        for (QPointer<QTabWidget> t : v->findChildren<QTabWidget *>()) {
            if (!v || !t || !t->isVisible())
                break;
            QList<int> mostrables;
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i) && t->isTabVisible(i))
                    mostrables << i;
            // A lone tab is always the one shown.
            if (mostrables.size() < 2)
                continue;
            for (int i : mostrables)
                if (letra_de(t->tabText(i)).isNull())
                    fallos << a.titulo() + QStringLiteral(": tab \"") + t->tabText(i) + QStringLiteral("\" has no access key");
            t->setCurrentIndex(mostrables[0]);
            QApplication::processEvents();
            QWidget *dentro = nullptr;
            for (QWidget *w = t->currentWidget()->nextInFocusChain(); w && w != t->currentWidget(); w = w->nextInFocusChain())
                if (t->currentWidget()->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    dentro = w;
                    break;
                }
            if (!dentro)
                continue;
            dentro->setFocus();
            QApplication::processEvents();
            struct Paso { Qt::Key tecla; Qt::KeyboardModifiers mods; int paso; };
            const Paso pasos[] = {{Qt::Key_PageDown, Qt::ControlModifier, 1}, {Qt::Key_PageUp, Qt::ControlModifier, -1},
                                  {Qt::Key_PageUp, Qt::ControlModifier, -1}, {Qt::Key_Tab, Qt::ControlModifier, 1},
                                  {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1}};
            int esperado = 0;   // within mostrables
            for (const Paso &p : pasos) {
                QPointer<QWidget> foco = QApplication::focusWidget();
                if (!v || !t || !foco)
                    break;
                esperado = (esperado + p.paso + int(mostrables.size())) % int(mostrables.size());
                QTest::keyClick(foco, p.tecla, p.mods);
                QApplication::processEvents();
                ++vueltas;
                if (!v || !t)
                    break;
                const QString tecla = QKeySequence(QKeyCombination(p.mods, p.tecla)).toString();
                if (t->currentIndex() != mostrables[esperado]) {
                    fallos << a.titulo() + QLatin1Char(' ') + tecla + QStringLiteral(" shows \"") + t->tabText(t->currentIndex()) +
                                  QStringLiteral("\", not \"") + t->tabText(mostrables[esperado]) + QStringLiteral("\" (from ") +
                                  nombre_de(foco) + u')';
                    break;
                }
                const QWidget *f = QApplication::focusWidget();
                if (!f || !(t->currentWidget()->isAncestorOf(f) || f == t || f == t->tabBar())) {
                    fallos << a.titulo() + QLatin1Char(' ') + tecla + QStringLiteral(" leaves the focus on ") + nombre_de(f);
                    break;
                }
            }
        }
        cierra(v);
    }
    fallos.removeDuplicates();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(vueltas, 40);
}

TEST_F(Teclado, AnAltLetterNothingAnswersTypesNothing)
{
    QSet<QChar> del_menu;
    for (QAction *a : principal->menuBar()->actions())
        if (const QChar l = letra_de(a->text()); !l.isNull())
            del_menu.insert(l);
    QStringList fallos;
    int probadas = 0;
    for (const Apertura &a : aperturas()) {
        m::limpia();
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (!v || !v->isVisible())
            continue;
        QPointer<QLineEdit> caja = primera_caja(v);
        if (!caja) {
            cierra(v);
            continue;
        }
        for (char c = 'a'; c <= 'z' && v && caja; ++c) {
            const QChar letra = QLatin1Char(c);
            if (del_menu.contains(letra) || control_de_acceso(v, letra).control)
                continue;
            caja->setFocus();
            QApplication::processEvents();
            if (QApplication::focusWidget() != caja)
                break;
            const QString antes = caja->text();
            SinAtajos sin;
            qApp->installEventFilter(&sin);
            QTest::keyClick(caja, Qt::Key(Qt::Key_A + (c - 'a')), Qt::AltModifier);
            qApp->removeEventFilter(&sin);
            ++probadas;
            if (v && caja && caja->text() != antes) {
                fallos << a.titulo() + QStringLiteral(" Alt+") + letra.toUpper() + QStringLiteral(" types into ") + nombre_de(caja);
                caja->setText(antes);
            }
        }
        cierra(v);
    }
    fallos.removeDuplicates();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(probadas, 300);
}

namespace {

// The control that stands for w when the focus is on it: the box whose inner editor w is (a
// combo's line edit, a spin box's), the grid whose cell editor or viewport it is, the radio group
// whose member it is; null when w is none of the controls a user reaches by the keyboard.
struct Alcanzables {
    QHash<QWidget *, QWidget *> representa;   // control (or radio button) to what it stands for
    QList<QWidget *> controles;              // one per control, in the window's child order

    QWidget *de(QWidget *w) const
    {
        for (; w; w = w->parentWidget())
            if (auto it = representa.find(w); it != representa.end())
                return it.value();
        return nullptr;
    }
};

// A control a user types into or presses from the keyboard: a box, list, check box, a button that
// takes Tab, a grid, a written text; read-only and display-only ones left out.
bool toma_teclado(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLineEdit *>(w))
        return !l->isReadOnly();
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return true;
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return !s->isReadOnly();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractItemView *>(w))
        return w->focusPolicy() & Qt::TabFocus;
    return false;
}

// The controls of window v that Tab is expected to reach now: visible (so not on a page that is not
// shown), enabled, taking the keyboard; of an exclusive radio group, the group once.
Alcanzables alcanzables(QWidget *v)
{
    Alcanzables r;
    QHash<QObject *, QWidget *> grupos;
    for (QWidget *w : v->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !toma_teclado(w))
            continue;
        // The inner parts of a box or a grid are the box or the grid.
        bool interior = false;
        for (QWidget *p = w->parentWidget(); p && p != v && !interior; p = p->parentWidget())
            interior = qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QAbstractItemView *>(p);
        if (interior)
            continue;
        QWidget *representa = w;
        if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            QObject *grupo = radio->group() && radio->group()->exclusive() ? static_cast<QObject *>(radio->group())
                             : radio->autoExclusive()                        ? static_cast<QObject *>(radio->parentWidget())
                                                                             : static_cast<QObject *>(radio);
            if (QWidget *primero = grupos.value(grupo))
                representa = primero;
            else
                grupos.insert(grupo, radio);
        }
        r.representa.insert(w, representa);
        if (representa == w)
            r.controles.append(w);
    }
    return r;
}

// A grid that keeps Tab inside itself, from cell to cell.
QAbstractItemView *rejilla_con_tab(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *g = qobject_cast<QAbstractItemView *>(w))
            return g->tabKeyNavigation() && g->model() && g->model()->rowCount() > 0 ? g : nullptr;
    return nullptr;
}

// A control by its name, or by its caption and its parent's name when it has none.
QString nombre_control(const QWidget *w)
{
    if (!w || !w->objectName().isEmpty())
        return nombre_de(w);
    QString texto;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        texto = b->text().isEmpty() ? b->toolTip() : b->text();
    return nombre_de(w) + (texto.isEmpty() ? QString() : QStringLiteral(" \"") + texto + QLatin1Char('"')) + QStringLiteral(" in ") +
           nombre_de(w->parentWidget());
}

// A box a user types into or ticks, which Enter leaves for the next one.
bool es_caja(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QCheckBox *>(w) || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// The tab pages that hold w brought to the front.
void muestra(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(p))
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(w))
                    t->setCurrentIndex(i);
}

struct Paseo {
    QList<QPointer<QWidget>> camino;   // the controls the focus passed through, in order
    QString fuera;             // where the focus went out of the window, if it did
    QStringList presa;         // the grids Tab did not leave
};

// Tab (adelante) or Shift+Tab pressed from the control that has the focus until the focus comes
// back to it, at most pasos times. A grid that keeps Tab is left as a user leaves it: from its last
// cell (its first, going back), else with Ctrl+Tab.
Paseo pasea(QWidget *marco_ventana, bool adelante, int pasos)
{
    Paseo p;
    QPointer<QWidget> ventana = marco_ventana;
    QWidget *inicio = QApplication::focusWidget();
    const Qt::Key tab = adelante ? Qt::Key_Tab : Qt::Key_Backtab;
    const Qt::KeyboardModifiers mods = adelante ? Qt::NoModifier : Qt::ShiftModifier;
    for (int i = 0; i < pasos && ventana; ++i) {
        QWidget *f = QApplication::focusWidget();
        if (!f || !en(f, ventana)) {
            p.fuera = nombre_de(f) + QStringLiteral(" after ") + (p.camino.isEmpty() ? QStringLiteral("(start)") : nombre_control(p.camino.back()));
            break;
        }
        if (i > 0 && f == inicio)
            break;
        p.camino.append(f);
        if (QAbstractItemView *g = rejilla_con_tab(f)) {
            QAbstractItemModel *m = g->model();
            g->setCurrentIndex(adelante ? m->index(m->rowCount() - 1, m->columnCount() - 1) : m->index(0, 0));
            QTest::keyClick(g, tab, mods);
            if (ventana && g == rejilla_con_tab(QApplication::focusWidget()))
                QTest::keyClick(QApplication::focusWidget(), tab, mods | Qt::ControlModifier);
            if (ventana && g == rejilla_con_tab(QApplication::focusWidget())) {
                p.presa << nombre_control(g);
                break;
            }
            continue;
        }
        QTest::keyClick(f, tab, mods);
    }
    return p;
}

// Enter from each box of a forward Tab walk goes where Tab went from it, or on to the next box
// Tab reached (Enter passes over the buttons and lists between them); the faults, one line each.
// An Enter that acts (a question, a list loaded, a new line in a written memo, the last box's save)
// is the window's own.
QStringList enter_como_tab(QWidget *v, const Paseo &p, const QString &donde, QSet<QWidget *> &probados, int &enteres)
{
    QStringList fallos;
    const qsizetype n = p.camino.size();
    for (qsizetype i = 0; i < n && v; ++i) {
        QPointer<QWidget> caja = p.camino[i];
        if (!caja || !es_caja(caja) || probados.contains(caja) || caja->property("tag").toString() == QLatin1String("ULTIMO"))
            continue;
        if (auto *memo = qobject_cast<QPlainTextEdit *>(caja.data()); memo && !memo->toPlainText().isEmpty())
            continue;
        probados.insert(caja);
        QWidget *tab = p.camino[(i + 1) % n];
        QWidget *siguiente = nullptr;
        for (qsizetype j = 1; j <= n && !siguiente; ++j)
            if (QWidget *w = p.camino[(i + j) % n]; w && es_caja(w))
                siguiente = w;
        muestra(caja);
        caja->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != caja)
            continue;
        const qsizetype cajas = m::registro().size();
        QTest::keyClick(caja, Qt::Key_Return);
        QWidget *ahora = QApplication::focusWidget();
        if (!caja || m::registro().size() != cajas || ahora == caja || QApplication::activeModalWidget())
            continue;
        ++enteres;
        if (ahora != tab && ahora != siguiente)
            fallos << donde + QStringLiteral(" Enter from ") + nombre_control(caja) + QStringLiteral(" goes to ") + nombre_control(ahora) +
                          QStringLiteral(", Tab to ") + nombre_control(tab);
    }
    return fallos;
}

} // namespace

// Tab and Shift+Tab from the control with the focus go round every control of the window a user
// types into or presses, and never out of the window: as it opens, on each page of its tabs, with a
// new record added (Ctrl+D) and in the states that enable more controls (a compound article, a
// ticket on account).
TEST_F(Teclado, TabReachesEveryEnabledInputOfEveryWindow)
{
    // The boxes that, ticked in a new record one after the other, show or enable more controls.
    const QHash<QString, QStringList> casillas{
        {QStringLiteral("frmArticulos"), {QStringLiteral("chkCompuesto")}},
        {QStringLiteral("frmTicketVentas"), {QStringLiteral("chkCuenta")}},
        {QStringLiteral("frmListados"),
         {QStringLiteral("chkSeleccion0"), QStringLiteral("chkSeleccion1"), QStringLiteral("chkSeleccion2"), QStringLiteral("chkSeleccion3")}},
    };
    QStringList fallos;
    int estados = 0, enteres = 0;
    QSet<QString> con_casillas;
    for (const Apertura &a : aperturas()) {
        m::limpia();
        m::responde_con([](m::Caja &c) { return c.botones == Botones::Aceptar ? 0 : int(No); });
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (!v || !v->isVisible()) {
            cierra(v);
            continue;
        }
        QSet<QString> vistos;   // the states already walked, by what they show
        QSet<QWidget *> probados;   // the boxes whose Enter was tried
        auto recorre = [&](const QString &estado) {
            if (!v)
                return;
            QWidget *foco = QApplication::focusWidget();
            if (!en(foco, marco(v)) || !foco->isVisible())
                v->setFocus();
            const Alcanzables esperados = alcanzables(v);
            QStringList firma;
            for (QWidget *w : esperados.controles)
                firma << nombre_de(w) + QString::number(quintptr(w));
            if (vistos.contains(firma.join(QLatin1Char(','))))
                return;
            vistos.insert(firma.join(QLatin1Char(',')));
            ++estados;
            const QString donde = a.titulo() + QStringLiteral(" [") + estado + QStringLiteral("]");
            QList<std::pair<QPointer<QTabWidget>, int>> paginas;
            for (QTabWidget *t : v->findChildren<QTabWidget *>())
                paginas.append({t, t->currentIndex()});
            QPointer<QWidget> desde = QApplication::focusWidget();
            Paseo ida;
            // Enough presses to go round every control of the window that takes Tab, on any page.
            int pasos = 20;
            for (QWidget *w : v->findChildren<QWidget *>())
                pasos += w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) ? 1 : 0;
            QList<QPointer<QWidget>> vigilados;
            for (QWidget *w : esperados.controles)
                vigilados.append(w);
            for (bool adelante : {true, false}) {
                if (!v)
                    break;
                // Each direction from the same place, on the pages the state shows.
                for (const auto &[t, i] : paginas)
                    if (t)
                        t->setCurrentIndex(i);
                if (desde && en(desde, marco(v)) && desde->isVisible())
                    desde->setFocus();
                const Paseo p = pasea(marco(v), adelante, pasos);
                const QString tecla = adelante ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
                if (!p.fuera.isEmpty())
                    fallos << donde + QStringLiteral(" ") + tecla + QStringLiteral(" leaves the window to ") + p.fuera;
                QSet<QWidget *> alcanzados;
                for (const QPointer<QWidget> &w : p.camino)
                    if (QWidget *c = w ? esperados.de(w) : nullptr)
                        alcanzados.insert(c);
                if (adelante)
                    ida = p;
                if (!p.presa.isEmpty())
                    fallos << donde + QStringLiteral(" ") + tecla + QStringLiteral(" does not leave ") + p.presa.join(QStringLiteral(", "));
                // A control the walk itself disabled or took away on its way (a field's exit) is not missed.
                QStringList faltan;
                for (const QPointer<QWidget> &w : vigilados)
                    if (w && w->isEnabled() && !alcanzados.contains(w))
                        faltan << nombre_control(w);
                if (!faltan.isEmpty()) {
                    QStringList camino;
                    for (const QPointer<QWidget> &w : p.camino)
                        camino << nombre_control(w);
                    fallos << donde + QStringLiteral(" ") + tecla + QStringLiteral(" from ") + nombre_de(desde) + QStringLiteral(" misses ") +
                                  faltan.join(QStringLiteral(", ")) + QStringLiteral("; it goes ") + camino.join(QStringLiteral(" > "));
                }
            }
            // Enter last, since it may change what the window holds.
            fallos << enter_como_tab(v, ida, donde, probados, enteres);
        };
        auto recorre_paginas = [&](const QString &estado) {
            recorre(estado);
            for (QTabWidget *t : v ? v->findChildren<QTabWidget *>() : QList<QTabWidget *>())
                for (int i = 0; v && i < t->count(); ++i)
                    if (t->isVisible() && t->isTabEnabled(i) && t->isTabVisible(i)) {
                        t->setCurrentIndex(i);
                        recorre(estado + QStringLiteral(", page ") + t->tabText(i).remove(QLatin1Char('&')));
                    }
        };
        recorre_paginas(QStringLiteral("opened"));
        if (v) {
            for (QTabWidget *t : v->findChildren<QTabWidget *>())
                t->setCurrentIndex(0);
            v->setFocus();
            QWidget *foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : v.data(), Qt::Key_D, Qt::ControlModifier);
            recorre_paginas(QStringLiteral("new record"));
        }
        // Those states once per window, not again for each menu item that opens it.
        const QStringList marcar = con_casillas.contains(a.nombre) ? QStringList() : casillas.value(a.nombre);
        con_casillas.insert(a.nombre);
        for (const QString &casilla : marcar)
            if (auto *c = v ? v->findChild<QCheckBox *>(casilla) : nullptr; c && c->isEnabled() && !c->isChecked()) {
                muestra(c);
                c->setFocus();
                QTest::keyClick(c, Qt::Key_Space);
                recorre_paginas(casilla + QStringLiteral(" ticked"));
            }
        cierra(v);
    }
    fallos.removeDuplicates();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " gaps:\n" << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(estados, 100);
    EXPECT_GT(enteres, 500);
}
