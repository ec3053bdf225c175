// The line grid's floating editor typed into as a plain line edit is: each key's text, cursor,
// selection, undo, signals, the shortcuts it keeps from the window and the pixels right after the
// press, side by side with a QLineEdit laid over the same cell.
#include "document_windows/frmLineasDocumento.h"
#include "documents/doc_modelo.h"
#include "support/ventana_documento.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

using namespace documentos;
using namespace ventanas_documento;

namespace {

// The text travels apart from the key because a key event carries both and they need not agree:
// Ctrl+Z goes in as Key_Z with the text "\x1a".
struct Tecla {
    Qt::Key tecla;
    QString texto;
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
};

struct Caso {
    const char *nombre;
    QString inicial;
    // A negative largo selects backwards from desde: 4 and -3 in "abcdef" select "bcd" and leave
    // the cursor at 1.
    int desde, largo;   // the selection (largo 0: the cursor at desde)
    int maximo;         // the editor's maximum length
    QString valido;     // a validator's pattern, if any
    std::vector<Tecla> teclas;
};

// What a line edit showed and did while the keys went in.
struct Traza {
    QStringList estados;        // after each key: text, cursor, selection, undo and redo
    QStringList senales;        // textEdited, textChanged, cursorPositionChanged, selectionChanged
    QList<bool> atajos;         // the ShortcutOverride of each key taken by the editor
    QList<QImage> imagenes;     // the editor right after each press
};

Tecla t(Qt::Key k, const QString &texto, Qt::KeyboardModifiers m = Qt::NoModifier) { return {k, texto, m}; }
Tecla ctrl(Qt::Key k, const QString &texto) { return {k, texto, Qt::ControlModifier}; }
// A plain character as the keyboard sends it: the key of its letter, Shift for capitals.
Tecla c(QChar ch)
{
    // The upper case serves only to find the key: 'a' and 'A' both give Key_A, each with its own
    // text, and only 'A' carries Shift.
    const QChar base = ch.toUpper();
    if (base >= QLatin1Char('A') && base <= QLatin1Char('Z'))
        return {Qt::Key(base.unicode()), QString(ch), ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier};
    // Digits and the space have key codes equal to their character codes. A small accented letter
    // does not ('é' is 0xE9, Key_Eacute 0xC9), so the cases spell those keys out with t().
    return {Qt::Key(ch.unicode()), QString(ch)};
}
std::vector<Tecla> texto(const QString &s)
{
    std::vector<Tecla> v;
    for (QChar ch : s)
        v.push_back(c(ch));
    return v;
}
// Joins two runs of keys; a is a copy, so the caller's run is left as it was.
std::vector<Tecla> y(std::vector<Tecla> a, const std::vector<Tecla> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One line of text per state, so that a mismatch can be read in the failure message. With "a"
// typed into an empty edit it gives "a|1|-1+0|u-": no selection starts at -1, and there is
// something to undo but nothing to redo.
QString estado(const QLineEdit *e)
{
    return QStringLiteral("%1|%2|%3+%4|%5%6").arg(e->text()).arg(e->cursorPosition()).arg(e->selectionStart()).arg(e->selectionLength())
        .arg(e->isUndoAvailable() ? QLatin1Char('u') : QLatin1Char('-')).arg(e->isRedoAvailable() ? QLatin1Char('r') : QLatin1Char('-'));
}

// The case typed into e, which has the keyboard.
Traza escribe(QLineEdit *e, const Caso &caso)
{
    // The edit does not take ownership of its validator and this one is local, so it has to be
    // detached before returning.
    QRegularExpressionValidator validador{QRegularExpression(caso.valido)};
    e->setValidator(caso.valido.isEmpty() ? nullptr : &validador);
    e->setMaxLength(caso.maximo);
    // The text, then the selection or cursor, are set before any signal is connected, so the trace
    // holds only what the keys cause. setText also drops the undo history left by the previous
    // case.
    e->setText(caso.inicial);
    if (caso.largo)
        e->setSelection(caso.desde, caso.largo);
    else
        e->setCursorPosition(caso.desde);
    Traza r;
    // The handlers write into the local r by reference and the same edit may serve several cases,
    // so the connections are kept to be cut at the end.
    const QList<QMetaObject::Connection> conexiones = {
        QObject::connect(e, &QLineEdit::textEdited, [&](const QString &s) { r.senales << QStringLiteral("edited ") + s; }),
        QObject::connect(e, &QLineEdit::textChanged, [&](const QString &s) { r.senales << QStringLiteral("changed ") + s; }),
        QObject::connect(e, &QLineEdit::cursorPositionChanged,
                         [&](int a, int b) { r.senales << QStringLiteral("cursor %1 %2").arg(a).arg(b); }),
        QObject::connect(e, &QLineEdit::selectionChanged, [&] { r.senales << QStringLiteral("selection ") + e->selectedText(); }),
    };
    for (const Tecla &k : caso.teclas) {
        // The caret blinks off meanwhile: the press shows it again.
        QTest::qWait(7);
        QApplication::processEvents();
        QKeyEvent atajo(QEvent::ShortcutOverride, k.tecla, k.modificadores, k.texto);
        // A new event starts out accepted; clearing that first means it reads as accepted only if
        // the edit claims the key.
        atajo.ignore();
        QCoreApplication::sendEvent(e, &atajo);
        r.atajos << atajo.isAccepted();
        QTest::sendKeyEvent(QTest::Press, e, k.tecla, k.texto, k.modificadores);
        r.imagenes << e->grab().toImage();
        QTest::sendKeyEvent(QTest::Release, e, k.tecla, k.texto, k.modificadores);
        // Taken after the release, whereas the image is taken between press and release.
        r.estados << estado(e);
    }
    for (const QMetaObject::Connection &x : conexiones)
        QObject::disconnect(x);
    e->setValidator(nullptr);
    return r;
}

TEST(EditorRejilla, TypesAsAPlainLineEdit)
{
    // Expected results are not written down: the plain edit supplies them. In the maximum length
    // case "abc" takes "d" and "e" and refuses the rest; with "ab" selected in "abcde", "x"
    // replaces it, "y" fills the free place and "z" is refused. The validator case lets 2 and 3 in
    // after the 1 and refuses the "a".
    const Caso casos[] = {
        {"letters and digits", "", 0, 0, 40, "", texto("a1b2 z9")},
        {"a scanned code after its first digit", "8", 1, 0, 40, "", texto("480000012345")},
        {"capitals and shifted signs", "x", 1, 0, 40, "",
         {c('A'), t(Qt::Key_Exclam, "!", Qt::ShiftModifier), t(Qt::Key_Question, "?", Qt::ShiftModifier),
          t(Qt::Key_Percent, "%", Qt::ShiftModifier)}},
        {"accented letters", "", 0, 0, 40, "",
         {t(Qt::Key_Eacute, QStringLiteral("é")), t(Qt::Key_Ntilde, QStringLiteral("Ñ"), Qt::ShiftModifier),
          t(Qt::Key_unknown, QStringLiteral("ç")), t(Qt::Key_unknown, QStringLiteral("¡")), t(Qt::Key_Adiaeresis, QStringLiteral("ä"))}},
        {"keypad digits and the decimal point", "", 0, 0, 40, "",
         {t(Qt::Key_7, "7", Qt::KeypadModifier), t(Qt::Key_Period, ".", Qt::KeypadModifier), t(Qt::Key_5, "5", Qt::KeypadModifier)}},
        {"a selection typed over", "abcdef", 1, 3, 40, "", texto("XY")},
        {"a selection made backwards typed over", "abcdef", 4, -3, 40, "", texto("Z")},
        {"the maximum length", "abc", 3, 0, 5, "", texto("defgh")},
        {"the maximum length with a selection", "abcde", 0, 2, 5, "", texto("xyz")},
        {"a validator", "1", 1, 0, 40, "[0-9]*", texto("2a3")},
        {"Backspace, Delete and the arrows", "abcdef", 3, 0, 40, "",
         y({t(Qt::Key_Backspace, "\b"), t(Qt::Key_Delete, "\x7f"), t(Qt::Key_Left, ""), t(Qt::Key_Home, ""),
            t(Qt::Key_End, ""), t(Qt::Key_Left, "", Qt::ShiftModifier), t(Qt::Key_Left, "", Qt::ShiftModifier)},
           texto("q"))},
        {"Ctrl: all, undo, redo, copy and paste", "uno", 3, 0, 40, "",
         y(y(texto(" dos"), {ctrl(Qt::Key_Z, "\x1a"), ctrl(Qt::Key_Y, "\x19"), ctrl(Qt::Key_A, "\x01"), ctrl(Qt::Key_C, "\x03"),
                             t(Qt::Key_End, ""), ctrl(Qt::Key_V, "\x16"), ctrl(Qt::Key_Z, "\x1a")}),
           {ctrl(Qt::Key_Z, "\x1a"), ctrl(Qt::Key_Z, "\x1a"), t(Qt::Key_Z, "\x1a", Qt::ControlModifier | Qt::ShiftModifier)})},
        {"Ctrl with a printable text, Alt and AltGr letters", "", 0, 0, 40, "",
         {t(Qt::Key_K, "k", Qt::ControlModifier), t(Qt::Key_B, "b", Qt::AltModifier), t(Qt::Key_E, QStringLiteral("€"), Qt::GroupSwitchModifier),
          t(Qt::Key_At, "@", Qt::AltModifier | Qt::ControlModifier), t(Qt::Key_M, "m", Qt::MetaModifier), c('n')}},
        {"keys with no text", "ab", 1, 0, 40, "", y({t(Qt::Key_Shift, "", Qt::ShiftModifier), t(Qt::Key_F5, ""), t(Qt::Key_Insert, "")}, texto("c"))},
    };

    Documento d(tipo_documento(QStringLiteral("Albaranes de Venta")));
    d.pon_lineas({LineaDocumento()});
    RejillaLineas g(new ModeloLineas(d, {{QStringLiteral("Descripción"), CampoLinea::Descripcion, 4000, 40, false, {}}}));
    prueba::muestra_activa(&g, {500, 200});
    g.situa(0, 0);
    // A child of the viewport, so its geometry is in the same coordinates as the cell's rectangle.
    // It lives on the stack and must stay declared after g: it is then destroyed first, before its
    // parent would try to delete it.
    QLineEdit sencilla(g.viewport());
    sencilla.setFrame(false);
    sencilla.setGeometry(g.visualRect(g.currentIndex()));
    sencilla.show();
    const int parpadeo = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time is a whole on and off cycle, so at 10 ms the caret changes every 5, within
    // the 7 ms wait before each key.
    QGuiApplication::styleHints()->setCursorFlashTime(10);

    // Each case runs on the plain edit first and then on the grid's editor, which is opened and
    // closed again every time. Both need the keyboard while typed into, as an edit without focus
    // paints no caret.
    for (const Caso &caso : casos) {
        sencilla.setFocus();
        const Traza a = escribe(&sencilla, caso);
        g.situa_editor(0);
        ASSERT_TRUE(g.txtEdit->hasFocus()) << caso.nombre;
        // Images of different sizes never compare equal, so a misplaced editor stops the test here
        // with a clearer message.
        ASSERT_EQ(g.txtEdit->geometry(), sencilla.geometry());
        const Traza b = escribe(g.txtEdit, caso);
        g.cierra_editor();
        EXPECT_EQ(b.estados, a.estados) << caso.nombre;
        EXPECT_EQ(b.senales, a.senales) << caso.nombre;
        EXPECT_EQ(b.atajos, a.atajos) << caso.nombre;
        // Must hold before the loop, which indexes both lists by the length of one.
        ASSERT_EQ(b.imagenes.size(), a.imagenes.size());
        for (qsizetype i = 0; i < a.imagenes.size(); ++i)
            EXPECT_TRUE(b.imagenes[i] == a.imagenes[i]) << caso.nombre << ", key " << i;
    }
    // Style hints belong to the whole application, so the earlier flash time is put back once the
    // cases are done.
    QGuiApplication::styleHints()->setCursorFlashTime(parpadeo);
}

} // namespace
