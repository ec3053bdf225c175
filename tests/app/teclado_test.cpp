// The keyboard of every window of the program inside the main window: Ctrl+S closes the window
// in use, never the program; no key is claimed by two commands, and none reaches another window.
#include "programa_prueba.h"

#include "app/programa.h"
#include "document_windows/frmDocumento.h"
#include "printing/frmFormatosImpresion.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "platform/desktop/help.h"
#include "shell/ventanas/ayuda_ventanas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmVantoresca.h"
#include "support/empresa_prueba.h"
#include "utilities/pasarela_sms.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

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

class Teclado : public ProgramaPrueba {
protected:
    int atajos = 0;   // keys of the sweeps that ran a shortcut

    void prepara() override { prepara_puesto(); }
    void SetUp() override
    {
        ProgramaPrueba::SetUp();
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
        QTest::qWait(20);
    }

    // A new window by its registry name with the members the menus give it, shown as the menus show
    // it (a modal one over the main window, without an event loop of its own).
    QPointer<Ventana> abre(const QString &nombre, const QList<Miembro> &miembros = {}, bool modal = false)
    {
        // Chosen from the main window's menu: the main window is the active one.
        principal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(principal));
        Ventana *v = crea_ventana(nombre);
        if (!v)
            return nullptr;
        for (const Miembro &mb : miembros)
            asigna_miembro(v, mb.nombre, mb.origen == OrigenMiembro::UltimaCaja ? QVariant(1) : mb.valor);
        QPointer<Ventana> viva(v);
        if (modal) {
            v->setParent(principal, Qt::Dialog);
            v->setAttribute(Qt::WA_DeleteOnClose);
            v->setWindowModality(Qt::ApplicationModal);
            v->show();
            v->activateWindow();
        } else {
            muestra_ventana(v);
        }
        QTest::qWait(60);
        return viva;
    }

    // Every window of the registry, once with the members of each menu item that opens it.
    struct Apertura {
        QString nombre;
        QList<Miembro> miembros;
        bool modal = false;
        QString titulo() const
        {
            QString t = nombre;
            for (const Miembro &mb : miembros)
                if (mb.nombre == QLatin1String("NombreDocumento") || mb.nombre == QLatin1String("tabla"))
                    t += QStringLiteral(" (") + mb.valor.toString() + QStringLiteral(")");
            return t;
        }
    };
    static QList<Apertura> aperturas()
    {
        QList<Apertura> r;
        for (const QString &nombre : ventanas_registradas()) {
            // "frmListados 8101" and the like only tell that a report's definition exists: the
            // report opens through its menu item, as "frmListados" with its members.
            if (nombre.contains(QLatin1Char(' ')))
                continue;
            bool alguna = false;
            for (const Despacho &d : tabla_despacho())
                if (d.ventana == nombre) {
                    alguna = true;
                    r.append({nombre, d.miembros, d.modal});
                }
            if (!alguna)
                r.append({nombre, {}, false});
        }
        return r;
    }
    // Closes a window opened by abre(), its questions answered No.
    static void cierra(QPointer<Ventana> v)
    {
        m::responde_con([](m::Caja &) { return int(No); });
        if (v)
            marco(v)->close();
        delete v.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m::responde_con({});
    }

    // The whole window: its MDI child frame, or itself.
    static QWidget *marco(QWidget *v)
    {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget()))
            return sub;
        return v;
    }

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
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal);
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
        {"frmTicketVentas", {{QStringLiteral("NombreDocumento"), QStringLiteral("Tickets de Venta")},
                             {QStringLiteral("CajaActual"), 1}}},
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
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal);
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
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal);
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
