/*
 * Filters what goes into number boxes and gives windows their shared helpers for placing,
 * messages, sorted lists, toolbars and code boxes. An event filter on each number box takes keys
 * and pastes: plain boxes accept, replace or refuse characters, while amount boxes have their
 * whole text worked out again and put back by pon_importe. Between keys, the place of a typed
 * point is kept in properties of the box, valid while its text is the user's. Code that rewrites
 * an amount box raises g_poniendo_importe first, so that the textChanged handlers do not take the
 * text for one put by the window.
 */
#include "services/ventanas/ayudas_ventana.h"

#include <QGuiApplication>

#include "platform/settings/settings.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/comprobaciones_cajas.h"

#include <QAbstractButton>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace servicios {

namespace {

// Becomes null by itself when the label is destroyed, and messages then go to the main window's
// status bar.
QPointer<QLabel> g_panel;
// While an amount box's text is being put by its own key rules, not by the window.
int g_poniendo_importe = 0;

// While this is true a typed point stays a point, and tecla_importe and pega_importe decline, so
// amount boxes fall back to the plain decimal filter.
bool coma_decimal_propia()
{
    return settings::read(QStringLiteral("OpcionesTPV"), QStringLiteral("NoConfiguracionRegional"))
           == QLatin1String("Si");
}

QString texto_foco()
{
    QWidget *w = QApplication::focusWidget();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return {};
}

// The key of a decimal box as it goes in, before the box's separators are looked at.
int tecla_decimal(int tecla, bool negativos)
{
    if (tecla == '-' && !negativos)
        return 0;
    // What is left are the digits, comma (44), minus (45), point (46) and the codes under 32, so
    // Backspace (8) still reaches the box.
    if ((tecla >= 32 && tecla <= 43) || tecla == 47 || tecla > 57)
        return 0;
    if (tecla == '.' && !coma_decimal_propia())
        tecla = ',';
    return tecla;
}

// A comma typed into the focused box: it goes in when what the box keeps (its selection is typed
// over) holds none; else, typed at the end, the comma there becomes the thousands point it was when
// it groups three digits (con_coma_tecleada).
int coma_en_foco()
{
    const QLatin1Char coma(',');
    auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // When the focus is not on a line edit, as with a combo box, there is no cursor or selection
    // to look at: one comma in the text is enough to refuse another.
    if (!e)
        return texto_foco().contains(coma) ? 0 : ',';
    QString queda = e->text();
    if (e->hasSelectedText())
        queda.remove(e->selectionStart(), e->selectedText().size());
    if (!queda.contains(coma))
        return ',';
    if (e->isReadOnly() || e->hasSelectedText() || e->cursorPosition() != e->text().size())
        return 0;
    const std::optional<QString> r = con_coma_tecleada(e->text());
    if (!r)
        return 0;
    // The result ends in the new comma, which the caller will type itself, so it is cut here. With
    // "1,234" in the box, a comma typed at the end leaves "1.234" and then goes in after it.
    // setText puts the cursor at the end, where that comma belongs.
    e->setText(r->chopped(1));
    return ',';
}

// The key filters of number fields, run on the character each key types, and on text pasted,
// dropped or composed, which passes the same filter or does not get in at all.
class FiltroNumero : public QObject {
public:
    FiltroNumero(QLineEdit *campo, bool decimal, bool negativos, std::function<int()> decimales = {})
        : QObject(campo), m_decimal(decimal), m_negativos(negativos), m_decimales(std::move(decimales))
    {
        // A drop would put its text in without a key event, past the filter.
        campo->setAcceptDrops(false);
        // The function that tells the decimals is what marks an amount box; the other number boxes
        // need no memory of earlier text.
        if (!m_decimales)
            return;
        // What the box held before the typing: its text when it was entered or last set by the window.
        connect(campo, &QLineEdit::textChanged, this, [this, campo] {
            // setText clears the modified flag and typing sets it, so an unmodified text came from
            // the window. The counter is needed as well because pon_importe also uses setText, and
            // the flag is still clear while that signal runs; without it a half-typed figure would
            // become the text to go back to.
            if (!campo->isModified() && g_poniendo_importe == 0)
                m_antes = campo->text();
        });
        // Edits the box makes on its own, such as Backspace, do not go through pon_importe; this
        // regroups their thousands afterwards.
        connect(campo, &QLineEdit::textEdited, this, [this, campo] { sigue_punto_tecleado(campo, m_decimales()); });
    }

    // Returning true consumes the event, so the box never sees it; false lets the box handle it as
    // usual.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *campo = qobject_cast<QLineEdit *>(o);
        if (!campo)
            return false;   // on its way out
        switch (e->type()) {
        case QEvent::KeyPress:
            break;
        case QEvent::FocusIn:
            // A later refusal gives back the text as it stood on entering the box, not one from an
            // earlier visit.
            if (m_decimales)
                m_antes = campo->text();
            return false;
        case QEvent::ContextMenu: {
            // The menu's "Pegar" goes through the filter as well.
            QMenu *menu = campo->createStandardContextMenu();
            for (QAction *a : menu->actions())
                if (a->objectName() == QLatin1String("edit-paste")) {
                    // The action comes wired to the box's own paste, which would skip the filter;
                    // that link is cut before the new one is made.
                    a->disconnect();
                    connect(a, &QAction::triggered, campo, [this, campo] { pega(campo, QClipboard::Clipboard); });
                }
            menu->exec(static_cast<QContextMenuEvent *>(e)->globalPos());
            delete menu;
            return true;
        }
        case QEvent::MouseButtonRelease:
            // On platforms with a selection clipboard the middle button pastes it, so that paste
            // is taken over too.
            if (static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                pega(campo, QClipboard::Selection);
                return true;
            }
            return false;
        case QEvent::InputMethod: {
            auto *im = static_cast<QInputMethodEvent *>(e);
            QString sale;
            // Text still being composed has no commit string and goes on to the box; once
            // committed, one refused character stops the whole event.
            return !im->commitString().isEmpty() && !pasa(im->commitString(), sale);
        }
        default:
            return false;
        }
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->matches(QKeySequence::Paste)) {
            pega(campo, QClipboard::Clipboard);
            return true;
        }
        const QString t = k->text();
        // Arrows and the like type no text, and Ctrl or Alt combinations are shortcuts: the box
        // handles both. Paste has to be caught before this test.
        if (t.isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (importe()) {
            if (t.size() > 1) {
                pega_importe(campo, t, m_decimales(), m_antes);
                return true;
            }
            // A false from tecla_importe means the key is none of its own, such as Backspace, and
            // the plain filter below decides. A minus the box does not allow skips it too, and is
            // refused there.
            if (t.at(0) != QLatin1Char('-') || m_negativos)
                if (tecla_importe(campo, t.at(0), m_decimales(), m_antes))
                    return true;
        }
        if (t.size() > 1) {
            // Several characters in one event: all of them pass, or none.
            QString sale;
            if (!pasa(t, sale))
                return true;
            if (sale != t) {
                // The box would type the event's own characters, so the converted ones are
                // inserted in their place and the event ends here.
                campo->insert(sale);
                return true;
            }
            return false;
        }
        const int codigo = t.at(0).unicode();
        // Three outcomes follow: 0 refuses the key, the same code leaves the typing to the box,
        // and another code is inserted instead. A point (46) that comes back as a comma (44) takes
        // the last way.
        const int queda = m_decimal ? filtra_decimal(codigo, m_negativos) : filtra_entero(codigo);
        if (queda == 0) {
            // A refused separator is told to the user, since the figure may then read differently
            // from what was meant; other refused keys just do nothing.
            if (m_decimal)
                separador_rechazado(campo, codigo);
            return true;
        }
        if (queda != codigo) {
            campo->insert(QString(QChar(queda)));
            return true;
        }
        return false;
    }

private:
    // The text as the keys would type it, character by character; false when any is refused.
    bool pasa(const QString &t, QString &sale) const
    {
        sale.clear();
        for (const QChar c : t) {
            const int cc = c.unicode();
            // Control characters type nothing: pasted, they are refused.
            const int queda = cc < 32 ? 0 : m_decimal ? tecla_decimal(cc, m_negativos) : filtra_entero(cc);
            if (queda == 0)
                return false;
            if (queda == ',') {
                // Only the new text is looked at, not what the box holds. For "1.234,5" the point
                // first becomes a comma, giving "1,234"; the real comma then turns that into
                // "1.234," and the 5 follows.
                const std::optional<QString> r = con_coma_tecleada(sale);
                if (!r)
                    return false;
                sale = *r;
            } else {
                sale += QChar(queda);
            }
        }
        return true;
    }

    void pega(QLineEdit *campo, QClipboard::Mode modo) const
    {
        // insert and setText work on a read-only box too, so the check has to be made here.
        if (campo->isReadOnly())
            return;
        if (importe()) {
            pega_importe(campo, QGuiApplication::clipboard()->text(modo), m_decimales(), m_antes);
            return;
        }
        QString sale;
        // Inserting an empty text would still delete the selection, so an empty clipboard is left
        // out.
        if (pasa(QGuiApplication::clipboard()->text(modo), sale) && !sale.isEmpty())
            campo->insert(sale);
    }

    // An amount box, whose keys go by teclea_en_importe (not where the till's own separators are kept).
    bool importe() const { return bool(m_decimales) && !coma_decimal_propia(); }

    bool m_decimal;
    bool m_negativos;
    // Asked again at each key or paste rather than kept as a number, so the decimals may change
    // while the box is open. Empty in boxes that are not for amounts.
    std::function<int()> m_decimales;
    // The text a refused figure is replaced with.
    QString m_antes;
};

// Index in the box's text of the point the user typed. The property is absent when there is none.
const char *const kPuntoTecleado = "puntoTecleado";
// The box's text when its point typed was last placed, to follow the point through the box's own edits.
const char *const kTextoPunto = "textoPuntoTecleado";
// Marks that the textChanged handler is already connected, so that each box gets it once however
// often its point is placed.
const char *const kPuntoVigilado = "puntoTecleadoVigilado";

// Kept while the text is the user's: a text the window puts in the box has no point typed.
qsizetype punto_tecleado(const QLineEdit *campo)
{
    const QVariant v = campo->property(kPuntoTecleado);
    // -1 stands for no typed point. The modified flag is tested here too, so an index left from
    // before a setText by the window is not used.
    return v.isValid() && campo->isModified() ? v.toLongLong() : -1;
}

void pon_punto_tecleado(QLineEdit *campo, qsizetype punto)
{
    if (!campo->property(kPuntoVigilado).toBool()) {
        campo->setProperty(kPuntoVigilado, true);
        // A text the window puts in the box forgets the point typed into the one before.
        QObject::connect(campo, &QLineEdit::textChanged, campo, [campo] {
            // During the filter's own setText the flag is clear for a moment; the counter keeps
            // that from wiping a point still in use.
            if (g_poniendo_importe == 0 && !campo->isModified()) {
                campo->setProperty(kPuntoTecleado, QVariant());
                campo->setProperty(kTextoPunto, QVariant());
            }
        });
    }
    // An invalid QVariant removes the property. Index and text are written together, because
    // punto_tras_edicion can follow the index only from the text it was measured in.
    campo->setProperty(kPuntoTecleado, punto < 0 ? QVariant() : QVariant(qlonglong(punto)));
    campo->setProperty(kTextoPunto, punto < 0 ? QVariant() : QVariant(campo->text()));
}

// Where the point at punto of antes stands in ahora, after an edit of one stretch; -1 when the edit took it.
qsizetype punto_tras_edicion(const QString &antes, const QString &ahora, qsizetype punto)
{
    if (punto < 0 || punto >= antes.size())
        return -1;
    // The edit is found by stripping what both texts share at the start and at the end; what
    // remains between is the changed stretch. From "12.5" with the point at 2 to "123.5", two
    // characters match at each end, and the point moves to 2 + 5 - 4 = 3. From "12.5" to "125" the
    // point lies in the changed stretch, so the result is -1.
    qsizetype inicio = 0;
    const qsizetype corto = std::min(antes.size(), ahora.size());
    while (inicio < corto && antes.at(inicio) == ahora.at(inicio))
        ++inicio;
    qsizetype fin = 0;
    // The limit keeps the end from counting characters already matched at the start, as in "11"
    // becoming "111".
    while (fin < corto - inicio && antes.at(antes.size() - 1 - fin) == ahora.at(ahora.size() - 1 - fin))
        ++fin;
    if (punto < inicio)
        return punto;
    if (punto >= antes.size() - fin)
        return punto + ahora.size() - antes.size();
    return -1;
}

// The characters after desde that are not points: what a regrouping of the thousands keeps.
qsizetype sin_puntos_tras(const QString &texto, qsizetype desde)
{
    // A place before the start or past the end is brought inside the text, so the iterator stays
    // valid.
    return std::count_if(texto.cbegin() + std::clamp<qsizetype>(desde, 0, texto.size()), texto.cend(),
                         [](QChar c) { return c != QLatin1Char('.'); });
}

// The last place of texto with n characters that are not points after it.
qsizetype cursor_con(const QString &texto, qsizetype n)
{
    qsizetype p = texto.size(), cuenta = 0;
    // For "1.234" and 3 it stops at 2, just after the point. When the text has fewer such
    // characters than n, the result is 0, the start.
    while (p > 0 && cuenta < n)
        if (texto.at(--p) != QLatin1Char('.'))
            ++cuenta;
    return p;
}

// A figure refused in an amount box: said once, the box given back as it was before the typing.
void rechaza_importe(QLineEdit *campo, RechazoImporte rechazo, int decimales, const QString &antes)
{
    // setText clears the modified flag as well, so the text given back counts as the window's and
    // the next typing starts from it.
    campo->setText(antes);
    pon_punto_tecleado(campo, -1);
    // A rejection of Ninguno reaches this place when the figure was good but longer than the box,
    // which is what the last message says.
    rechaza_al_salir(campo, rechazo == RechazoImporte::Limite ? texto_limite_importe(decimales)
                          : rechazo == RechazoImporte::Separador ? TextoSeparadorRechazado
                                                                  : texto_cifra_larga(campo->maxLength()));
}

// What stays of the box's text once its selection is typed over, and where the typing goes in.
QString sin_seleccion(const QLineEdit *campo, qsizetype &posicion)
{
    // The box itself is not touched: callers work on the copy, and a refusal can still leave
    // everything as it was.
    QString queda = campo->text();
    posicion = campo->cursorPosition();
    if (campo->hasSelectedText()) {
        posicion = campo->selectionStart();
        queda.remove(posicion, campo->selectedText().size());
    }
    return queda;
}

// The box's new text, or a refusal of a text longer than the box.
void pon_importe(QLineEdit *campo, const TeclaImporte &r, int decimales, const QString &antes)
{
    // The length is checked first because setText would cut the text to maxLength in silence,
    // leaving a different figure.
    if (r.rechazo != RechazoImporte::Ninguno || r.texto.size() > campo->maxLength()) {
        rechaza_importe(campo, r.rechazo, decimales, antes);
        return;
    }
    // The cursor keeps what followed it, whatever thousands points the figure gained or lost.
    qsizetype posicion;
    const QString queda = sin_seleccion(campo, posicion);
    // Has to be worked out before setText, which loses the old cursor and selection. With "123"
    // and the cursor after the 1, typing 9 gives "1.923"; two digits followed the cursor, so it
    // goes to 3, right after the 9.
    const qsizetype cursor = cursor_con(r.texto, sin_puntos_tras(queda, posicion));
    const QScopedValueRollback<int> propio(g_poniendo_importe, g_poniendo_importe + 1);
    campo->setText(r.texto);
    // setText has just cleared the flag; without it punto_tecleado would take the text for the
    // window's and forget the point.
    campo->setModified(true);
    campo->setCursorPosition(int(cursor));
    pon_punto_tecleado(campo, r.punto);
    // setText does not emit textEdited, so whoever listens for the user's typing is told here,
    // once text, cursor and point agree. The counter is still raised while the listeners run.
    emit campo->textEdited(campo->text());
}

class FiltroSeleccion : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            auto *campo = static_cast<QLineEdit *>(o);
            // After the click that gave the focus, which would place the cursor instead.
            QTimer::singleShot(0, campo, [campo] {
                if (campo->hasFocus())
                    campo->selectAll();
            });
        }
        return false;
    }
};

// Property of the list that holds the column it was last sorted by.
const char *const kImagenColumna = "imagenColumna";

} // namespace

void centra_formulario(QWidget *ventana, bool centrar)
{
    if (!centrar || !ventana)
        return;
    // A window with no size set yet is given its natural one first, since the centre depends on
    // it.
    if (!ventana->testAttribute(Qt::WA_Resized))
        ventana->adjustSize();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget())) {
        if (QMdiArea *area = sub->mdiArea()) {
            const QSize dentro = area->viewport()->size();
            // A subwindow is placed in the coordinates of the area's viewport, so no screen
            // position is needed, unlike the free window below.
            sub->move((dentro.width() - sub->width()) / 2, (dentro.height() - sub->height()) / 2);
        }
        return;
    }
    // Not placed yet: the MDI area centres it when it is shown there.
    ventana->setProperty(kCentrarAlMostrar, true);
    QMainWindow *principal = G.VentanaPrincipal.data();
    if (!principal || principal == ventana)
        return;
    // The central widget leaves out menus, toolbars and status bar, so the window is centred on
    // the working space.
    QWidget *cliente = principal->centralWidget() ? principal->centralWidget() : principal;
    const QPoint origen = cliente->mapToGlobal(QPoint(0, 0));
    const QSize dentro = cliente->size();
    const QSize tam = ventana->frameGeometry().size();
    ventana->move(origen.x() + (dentro.width() - tam.width()) / 2, origen.y() + (dentro.height() - tam.height()) / 2);
}

QString importe_mas_ancho()
{
    // Ten nines with at least two decimals, whose zeros are then made nines as well, so each
    // figure is a 9 and the separators stay as formatted.
    return formatea_decimales(9999999999.0, std::max(2, decimales_tipo(2))).replace(QLatin1Char('0'), QLatin1Char('9'));
}

// Free windows just take the design size. A subwindow may grow in height with the main window, and
// is then cut to the space the area has.
void ajusta_ventana(QWidget *ventana, QSize diseno)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
    if (!sub) {
        ventana->resize(diseno);
        return;
    }
    // What the subwindow adds around the content. It is taken off for the sums and put back at the
    // end, because resize on the subwindow counts it.
    const QSize marco = (sub->size() - ventana->size()).expandedTo(QSize(0, 0));
    if (QMdiArea *area = sub->mdiArea()) {
        // The divisions are whole: 113 and 13. With a main window 900 high, a design of 600 and a
        // frame of 30, 157 are to spare; that is more than 13, so the content becomes 757 high.
        const int crece = area->window()->frameGeometry().height() - (diseno.height() + marco.height()) - 1700 / 15;
        if (crece > 200 / 15)
            diseno.setHeight(diseno.height() + crece);
        const QSize espacio = area->viewport()->size() - marco;
        // Done after the growth, so that a window made taller still fits; the width keeps 10
        // pixels free.
        diseno = QSize(std::min(diseno.width(), espacio.width() - 10), std::min(diseno.height(), espacio.height()));
    }
    sub->resize(diseno + marco);
}

// Works on the box that has the focus, and a comma may change its text on the way (coma_en_foco).
// 0 means the key is refused.
int filtra_decimal(int tecla, bool negativos)
{
    tecla = tecla_decimal(tecla, negativos);
    return tecla == ',' ? coma_en_foco() : tecla;
}

void separador_rechazado(QLineEdit *campo, int tecla)
{
    if ((tecla == ',' || tecla == '.') && !campo->isReadOnly())
        rechaza_al_salir(campo, TextoSeparadorRechazado);
}

QString texto_limite_importe(int decimales)
{
    // The same decimals go to the limit and to its format, since the limit depends on them.
    const QString limite = formatea_decimales(limite_importe(decimales), decimales);
    return QStringLiteral("El importe no puede pasar de %1 ni bajar de -%1.").arg(limite);
}

QString texto_cifra_larga(int largo)
{
    return QStringLiteral("La cifra no cabe en la casilla, que admite %1 caracteres.").arg(largo);
}

// True means the key has been dealt with, even if the figure was refused; false leaves it to the
// caller. antes is the text put back on a refusal.
bool tecla_importe(QLineEdit *campo, QChar tecla, int decimales, const QString &antes)
{
    if (coma_decimal_propia())
        return false;
    const bool separador = tecla == QLatin1Char(',') || tecla == QLatin1Char('.');
    if (!separador && tecla != QLatin1Char('-') && (tecla < QLatin1Char('0') || tecla > QLatin1Char('9')))
        return false;
    // The key counts as handled, so it is swallowed and the read-only text stays.
    if (campo->isReadOnly())
        return true;
    qsizetype posicion;
    const QString queda = sin_seleccion(campo, posicion);
    pon_importe(campo, teclea_en_importe(queda, posicion, tecla, punto_tecleado(campo), decimales), decimales, antes);
    return true;
}

bool pega_importe(QLineEdit *campo, const QString &texto, int decimales, const QString &antes)
{
    if (coma_decimal_propia())
        return false;
    if (campo->isReadOnly() || texto.isEmpty())
        return true;
    qsizetype posicion;
    QString queda = sin_seleccion(campo, posicion);
    // The pasted figure goes in as its keys would type it, and the box must read it whole then.
    TeclaImporte r = teclea_importe(texto, decimales);
    if (r.rechazo == RechazoImporte::Ninguno) {
        // The index counts from the start of the pasted text, so the place where it goes in is
        // added: pasted at 2 with its point at 1, the point stands at 3.
        qsizetype punto = r.punto < 0 ? -1 : posicion + r.punto;
        const QString junto = agrupa_miles(queda.insert(posicion, r.texto), punto);
        r.texto = con_punto_tecleado(junto, punto, decimales);
        r.punto = punto;
        // Each part may be good and the joined text still not be an amount. If it reads as a
        // number beyond the limit once its points are removed, the limit is the reason given;
        // otherwise the separators are.
        if (!importe_de(r.texto, decimales)) {
            const auto n = numero_de(QString(r.texto).remove(QLatin1Char('.')));
            r.rechazo = n && std::fabs(*n) > limite_importe(decimales) ? RechazoImporte::Limite : RechazoImporte::Separador;
        }
    }
    // The box is still unchanged here, and has to be: pon_importe reads its selection and cursor
    // again to place the new cursor.
    pon_importe(campo, r, decimales, antes);
    return true;
}

// Runs after an edit, when the text has already changed: the point is followed from the text saved
// with it, then the thousands are grouped again. It does not call itself, since setText emits
// textChanged but not textEdited.
void sigue_punto_tecleado(QLineEdit *campo, int decimales)
{
    const QString ahora = campo->text();
    qsizetype punto = punto_tras_edicion(campo->property(kTextoPunto).toString(), ahora, punto_tecleado(campo));
    const QString t = con_punto_tecleado(agrupa_miles(ahora, punto), punto, decimales);
    const QScopedValueRollback<int> propio(g_poniendo_importe, g_poniendo_importe + 1);
    // An unchanged text is not set again, because setText would move the cursor and empty the undo
    // history.
    if (t != ahora) {
        const qsizetype cursor = cursor_con(t, sin_puntos_tras(ahora, campo->cursorPosition()));
        campo->setText(t);
        campo->setModified(true);
        campo->setCursorPosition(int(cursor));
    }
    // Saved even when nothing was regrouped, as the next edit is compared with the text as it is
    // now.
    pon_punto_tecleado(campo, punto);
}

int filtra_entero(int tecla)
{
    // Codes 32 to 47 take in minus, comma and point, so unsigned digits remain, along with the
    // control codes under 32.
    if ((tecla >= 32 && tecla <= 47) || tecla > 57)
        return 0;
    return tecla;
}

void tecla_tabulador(int tecla)
{
    if (tecla != TeclaEnter && tecla != TeclaEsc)
        return;
    // Pending events may move the focus, so it is read after they have run.
    QCoreApplication::processEvents();
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return;
    // Enter goes forward as Tab, Esc back as Shift+Tab. The event carries no text, so the number
    // filters let it through.
    QKeyEvent ev(QEvent::KeyPress, tecla == TeclaEnter ? Qt::Key_Tab : Qt::Key_Backtab,
                 tecla == TeclaEnter ? Qt::NoModifier : Qt::ShiftModifier);
    QApplication::sendEvent(foco, &ev);
}

void selecciona_texto()
{
    QWidget *w = QApplication::focusWidget();
    // A combo box that cannot be edited has no line edit, and nothing is selected.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

// True means the field is missing and the user has been told, so the caller should stop. A null
// control counts as empty and gets the message without the focus; a text of blanks counts as
// filled.
bool campo_obligatorio(QWidget *control, const QString &etiqueta, const QString &titulo)
{
    if (!texto_control(control).isEmpty())
        return false;
    mensaje(etiqueta + QStringLiteral(". Campo a rellenar obligatorio."), Icono::Exclamacion, Botones::Aceptar, titulo);
    if (control)
        control->setFocus();
    return true;
}

bool campo_obligatorio(QWidget *control, QLabel *etiqueta, const QString &titulo)
{
    return campo_obligatorio(control, etiqueta ? etiqueta->text() : QString(), titulo);
}

// 0 for a column not sorted by, 1 for ascending and 2 for descending, as ordena_lista leaves it in
// the header.
int imagen_columna(const QTreeWidget *lista, int columna)
{
    return lista->headerItem()->data(columna, Qt::UserRole).toInt();
}

void ordena_lista(QTreeWidget *lista, int columna)
{
    QTreeWidgetItem *cabecera = lista->headerItem();
    const int anterior = imagen_columna(lista, columna);
    // The other columns go back to 0, so a return to one of them starts ascending again.
    for (int c = 0; c < lista->columnCount(); ++c) {
        if (c == columna)
            continue;
        cabecera->setData(c, Qt::UserRole, 0);
        cabecera->setIcon(c, QIcon());
    }
    // Asking for the same column again swaps the order: 0 gives 1, 1 gives 2, and 2 gives 1.
    const bool descendente = anterior == 1;
    cabecera->setData(columna, Qt::UserRole, descendente ? 2 : 1);
    cabecera->setIcon(columna, lista->style()->standardIcon(descendente ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
    lista->header()->setSortIndicatorShown(false);
    lista->setSortingEnabled(true);
    lista->sortByColumn(columna, descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    lista->setProperty(kImagenColumna, columna);
}

bool FilaLista::operator<(const QTreeWidgetItem &otra) const
{
    // A row outside any tree compares by its first column. The order is that of text, without
    // regard to case, so "10" comes before "9".
    const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
    return QString::compare(text(c), otra.text(c), Qt::CaseInsensitive) < 0;
}

void establece_panel_mensaje(QLabel *panel)
{
    g_panel = panel;
}

// The panel comes first, then the status bar; with neither, the message is dropped. texto_mensaje
// looks in the same order, so it reads back what was written here.
void escribe_mensaje(const QString &texto)
{
    if (g_panel) {
        g_panel->setText(texto);
        return;
    }
    if (QMainWindow *principal = G.VentanaPrincipal.data()) {
        if (texto.isEmpty())
            principal->statusBar()->clearMessage();
        else
            principal->statusBar()->showMessage(texto);
    }
}

void limpia_mensaje()
{
    escribe_mensaje(QString());
}

QString texto_mensaje()
{
    if (g_panel)
        return g_panel->text();
    if (QMainWindow *principal = G.VentanaPrincipal.data())
        return principal->statusBar()->currentMessage();
    return {};
}

void activa_botones(QToolBar *barra, int grupo, bool activo)
{
    // Buttons are matched by the object name of their action, which has to be exactly one of
    // these. Any other group changes nothing.
    QStringList claves;
    if (grupo == 1)
        claves = {QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")};
    else if (grupo == 2)
        claves = {QStringLiteral("guardar"), QStringLiteral("cancelar")};
    else
        return;
    for (QAction *a : barra->actions())
        if (claves.contains(a->objectName()))
            a->setEnabled(activo);
}

namespace {

// Repeats pointer movement over the bar's buttons as movement over the bar, in the bar's
// coordinates, because a button receives those events in its place. The object belongs to the bar
// and goes with it.
class MovimientosBarra : public QObject {
    Q_OBJECT
public:
    explicit MovimientosBarra(QToolBar *barra) : QObject(barra), m_barra(barra)
    {
        setObjectName(QStringLiteral("pistasEnBotones"));
        barra->installEventFilter(this);
        for (QToolButton *b : barra->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            b->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_barra) {
            // A button added later is caught when polished: at ChildAdded it may not be fully
            // built, and the cast to QToolButton would fail.
            if (e->type() == QEvent::ChildPolished)
                if (auto *b = qobject_cast<QToolButton *>(static_cast<QChildEvent *>(e)->child()))
                    b->installEventFilter(this);
            return false;
        }
        auto *b = qobject_cast<QWidget *>(o);
        QPointF p;
        switch (e->type()) {
        case QEvent::Enter: p = static_cast<QEnterEvent *>(e)->position(); break;
        case QEvent::HoverEnter:
        case QEvent::HoverMove: p = static_cast<QHoverEvent *>(e)->position(); break;
        case QEvent::MouseMove:
            // With a button held down it is a press or a drag, which is not repeated.
            if (static_cast<QMouseEvent *>(e)->buttons() != Qt::NoButton)
                return false;
            p = static_cast<QMouseEvent *>(e)->position();
            break;
        default: return false;
        }
        if (!b || b->parentWidget() != m_barra)
            return false;
        // A button at (40, 2) with the pointer at (5, 6) inside it gives (45, 8) on the bar.
        const QPointF en_barra = p + QPointF(b->pos());
        QMouseEvent movimiento(QEvent::MouseMove, en_barra, m_barra->mapToGlobal(en_barra), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
        QCoreApplication::sendEvent(m_barra, &movimiento);
        // The button still gets its own event, so its highlight and clicks work as before.
        return false;
    }

private:
    QToolBar *m_barra;
};

} // namespace

void pistas_en_botones(QToolBar *barra)
{
    // The name set in the constructor is looked for first, so a second call adds no second filter
    // and no doubled movements.
    if (!barra->findChild<MovimientosBarra *>(QStringLiteral("pistasEnBotones"), Qt::FindDirectChildrenOnly))
        new MovimientosBarra(barra);
}

// Counts from 1, including separators and actions without a widget, so the number matches the
// action's place in the bar; 0 means no button there.
int boton_en_posicion(QToolBar *barra, double x)
{
    int indice = 0;
    for (QAction *a : barra->actions()) {
        ++indice;
        const QWidget *w = barra->widgetForAction(a);
        if (!w)
            continue;
        const QRect r = w->geometry();
        // The left edge is left out and the right one taken in: a button at 40, 24 wide, answers
        // from just over 40 up to 64, and a neighbour starting at 64 does not claim the same
        // place.
        if (r.left() < x && x <= r.left() + r.width())
            return indice;
    }
    return 0;
}

QString singular(const QString &plural)
{
    // "Facturas" loses its last letter and gives "Factura"; "Albaranes" also loses the e and gives
    // "Albaran". An empty text stays empty.
    QString s = plural.left(plural.size() - 1);
    if (!s.isEmpty() && (s.back() == u'e' || s.back() == u'E'))
        s.chop(1);
    return s;
}

bool es_masculino(const QString &plural)
{
    const QString s = singular(plural);
    // Judged by the last letter of the singular alone: "Facturas" is feminine, "Albaranes"
    // masculine, and an empty text counts as masculine.
    return s.isEmpty() || s.back().toLower() != u'a';
}

QString singular_frase(const QString &frase)
{
    const qsizetype blanco = frase.indexOf(QLatin1Char(' '));
    // Only the first word is changed: "Albaranes de Venta" gives "Albaran de Venta". A text
    // without a blank gives an empty one.
    if (blanco < 0)
        return {};
    return singular(frase.left(blanco)) + frase.mid(blanco);
}

QString texto_control(const QWidget *control)
{
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *b = qobject_cast<const QAbstractButton *>(control))
        return b->text();
    // A null control or one of another kind gives an empty text too.
    return {};
}

void pon_texto_control(QWidget *control, const QString &texto)
{
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setText(texto);
    else if (auto *l = qobject_cast<QLabel *>(control))
        l->setText(texto);
    else if (auto *c = qobject_cast<QComboBox *>(control)) {
        if (c->isEditable())
            c->setEditText(texto);
        else
            c->setCurrentIndex(c->findText(texto));
    } else if (auto *b = qobject_cast<QAbstractButton *>(control))
        b->setText(texto);
}

void solo_enteros(QLineEdit *campo)
{
    // The box is the filter's parent, so both are destroyed together; the same holds for the
    // filters installed below.
    campo->installEventFilter(new FiltroNumero(campo, false, false));
}

void solo_decimales(QLineEdit *campo, bool negativos)
{
    campo->installEventFilter(new FiltroNumero(campo, true, negativos));
}

void solo_importes(QLineEdit *campo, std::function<int()> decimales)
{
    campo->installEventFilter(new FiltroNumero(campo, true, true, std::move(decimales)));
}

void selecciona_al_entrar(QLineEdit *campo)
{
    campo->installEventFilter(new FiltroSeleccion(campo));
}

void instala_filtro_teclas(QWidget *ventana, QObject *filtro)
{
    ventana->installEventFilter(filtro);
    // Reaches the controls at every depth, but only those that exist now: call it once the window
    // is built.
    for (QWidget *w : ventana->findChildren<QWidget *>())
        w->installEventFilter(filtro);
}

// Lays out one row: label, code box, search button and name. n goes into the object names, so it
// has to differ between rows of a dialog for them to be found by name.
CajaCodigo caja_codigo(QWidget *padre, QGridLayout *g, int fila, int n, const QString &etiqueta, int largo, int ancho,
                       const QString &consejo, int ancho_nombre, int columnas)
{
    g->addWidget(new QLabel(etiqueta), fila, 0);
    CajaCodigo c;
    c.caja = new QLineEdit(padre);
    c.caja->setObjectName(QStringLiteral("bdCampo%1").arg(n));
    c.caja->setMaxLength(largo);
    c.caja->setMaximumWidth(ancho);
    solo_enteros(c.caja);
    g->addWidget(c.caja, fila, 1);
    c.buscar = new QPushButton(QStringLiteral("..."), padre);
    c.buscar->setObjectName(QStringLiteral("btnBuscar%1").arg(n));
    c.buscar->setToolTip(consejo);
    // A click on the button leaves the focus in the code box.
    c.buscar->setFocusPolicy(Qt::NoFocus);
    c.buscar->setMaximumWidth(28);
    g->addWidget(c.buscar, fila, 2);
    c.nombre = new QLabel(padre);
    c.nombre->setObjectName(QStringLiteral("etiNombre%1").arg(n));
    c.nombre->setFrameShape(QFrame::Panel);
    c.nombre->setFrameShadow(QFrame::Sunken);
    c.nombre->setMinimumWidth(ancho_nombre);
    g->addWidget(c.nombre, fila, 3, 1, columnas);
    // The dialog's first code box has its focus from the start, so that it opens there whichever way
    // and whenever its window is activated.
    if (!padre->window()->focusWidget())
        c.caja->setFocus();
    return c;
}

AceptarCancelar aceptar_cancelar(QWidget *padre, QGridLayout *g, int fila, int columnas)
{
    auto *b = new QHBoxLayout;
    AceptarCancelar r;
    r.aceptar = new QPushButton(QStringLiteral("&Aceptar"), padre);
    r.aceptar->setObjectName(QStringLiteral("btnAceptar"));
    r.cancelar = new QPushButton(QStringLiteral("&Cancelar"), padre);
    r.cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Dialog buttons are auto-default otherwise, and Enter in a box could press one of them.
    r.aceptar->setAutoDefault(false);
    r.cancelar->setAutoDefault(false);
    b->addStretch(1);
    b->addWidget(r.aceptar);
    b->addWidget(r.cancelar);
    g->addLayout(b, fila, 0, 1, columnas);
    return r;
}

} // namespace servicios

#include "ayudas_ventana.moc"
