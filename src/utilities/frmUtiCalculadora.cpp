// The calculator window.
#include "utilities/frmUtiCalculadora.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace servicios;

namespace utilidades {

// Puts a display, a keypad and a keyboard handler in front of the calculator object calculo, which
// does the arithmetic. Buttons and keys lead to the same steps, run through paso so that the label
// is refreshed from calculo.Readout after each one. The exception is C, which goes to apertura and
// returns the window to its opening state. Key presses are caught by an event filter on the window
// and its push buttons, put into a common form, and given to tecla, which tells whether it used
// them.
frmUtiCalculadora::frmUtiCalculadora(QWidget *parent) : VentanaUtilidad(parent)
{
    setObjectName(QStringLiteral("frmUtiCalculadora"));
    setWindowTitle(QStringLiteral("Calculadora"));
    QFont sistema = font();
    sistema.setBold(true);
    sistema.setPointSizeF(9.75);
    setFont(sistema);
    // This runs from inside operador, so the message comes before paso refreshes the label.
    calculo.aviso_division_cero = [] {
        mensaje(QStringLiteral("Imposible dividir entre cero"), Icono::Exclamacion, Botones::Aceptar,
                QStringLiteral("Calculadora"));
    };

    auto *v = new QVBoxLayout(this);
    toolFichero = barra_textos();
    botonPesetas = toolFichero->addAction(QStringLiteral("Pts"));
    botonPesetas->setObjectName(QStringLiteral("pesetas"));
    botonPesetas->setToolTip(QStringLiteral("Pesetas"));
    botonEuros = toolFichero->addAction(QStringLiteral("€"));
    botonEuros->setObjectName(QStringLiteral("euros"));
    botonEuros->setToolTip(QStringLiteral("Euros"));
    toolFichero->addSeparator();
    QAction *salida = toolFichero->addAction(QStringLiteral("Salir"));
    salida->setObjectName(QStringLiteral("salir"));
    salida->setToolTip(QStringLiteral("Salir (Ctrl+S)"));
    connect(botonPesetas, &QAction::triggered, this, [this] { convierte_pesetas(); });
    connect(botonEuros, &QAction::triggered, this, [this] { convierte_euros(); });
    connect(salida, &QAction::triggered, this, [this] { salir(); });
    pistas_barra(toolFichero, [this](int posicion) {
        // With the currency buttons hidden the close button is the only one.
        const bool dual = botonPesetas->isVisible();
        if (dual && posicion == 2)
            return QStringLiteral("Cambia a Pesetas.");
        if (dual && posicion == 3)
            return QStringLiteral("Cambia a Euros.");
        // The separator takes up a position too, which is why the close button is 5 and not 4 when
        // the currency buttons show.
        if (posicion == 5 || (!dual && posicion > 0))
            return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
        return QString();
    });
    v->addWidget(toolFichero);

    Readout = new QLabel(this);
    Readout->setObjectName(QStringLiteral("Readout"));
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFrameShape(QFrame::Box);
    Readout->setAutoFillBackground(true);
    Readout->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; }"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(12);
    f.setBold(true);
    Readout->setFont(f);
    Readout->setMinimumHeight(30);
    v->addWidget(Readout);

    auto *g = new QGridLayout;
    for (int d = 0; d < 10; ++d) {
        Number[d] = new QPushButton(QString::number(d), this);
        Number[d]->setObjectName(QStringLiteral("Number%1").arg(d));
        // The digit is captured by value: the handler runs long after the loop variable is gone.
        connect(Number[d], &QPushButton::clicked, this, [this, d] { paso([this, d] { calculo.digito(d); }); });
    }
    // The order of this list fixes the indexes used in the keypad table below: 0 is "/", 1 is "+",
    // 2 is "X", 3 is "-" and 4 is "=".
    const char *ops[5] = {"/", "+", "X", "-", "="};
    for (int i = 0; i < 5; ++i) {
        Operator[i] = new QPushButton(QString::fromLatin1(ops[i]), this);
        Operator[i]->setObjectName(QStringLiteral("Operator%1").arg(i));
        // The button's own character is what operador receives, so multiplication is "X" here and
        // in its switch, not an asterisk.
        const QChar o = QLatin1Char(ops[i][0]);
        connect(Operator[i], &QPushButton::clicked, this, [this, o] { paso([this, o] { calculo.operador(o); }); });
    }
    Decimal = new QPushButton(QStringLiteral("."), this);
    Percent = new QPushButton(QStringLiteral("%"), this);
    Cancel = new QPushButton(QStringLiteral("C"), this);
    CancelEntry = new QPushButton(QStringLiteral("CE"), this);
    Borrar = new QPushButton(QStringLiteral("Borrar"), this);
    connect(Decimal, &QPushButton::clicked, this, [this] { paso([this] { calculo.decimal(); }); });
    connect(Percent, &QPushButton::clicked, this, [this] { paso([this] { calculo.porcentaje(); }); });
    // C needs no paso, as apertura sets the label itself.
    connect(Cancel, &QPushButton::clicked, this, [this] { apertura(); });
    connect(CancelEntry, &QPushButton::clicked, this, [this] { paso([this] { calculo.cancela_entrada(); }); });
    connect(Borrar, &QPushButton::clicked, this, [this] { paso([this] { calculo.borrar(); }); });
    g->addWidget(Borrar, 0, 0, 1, 2);
    g->addWidget(CancelEntry, 0, 2);
    g->addWidget(Cancel, 0, 3);
    // The keypad's rows under them, as on a desk calculator.
    QPushButton *const teclado[4][4] = {{Number[7], Number[8], Number[9], Operator[0]},
                                        {Number[4], Number[5], Number[6], Operator[2]},
                                        {Number[1], Number[2], Number[3], Operator[3]},
                                        {Number[0], Decimal, Percent, Operator[1]}};
    for (int fila = 0; fila < 4; ++fila)
        for (int columna = 0; columna < 4; ++columna)
            g->addWidget(teclado[fila][columna], fila + 1, columna);
    g->addWidget(Operator[4], 5, 0, 1, 4);
    // This finds the push buttons that exist by now, so one created after the loop would miss its
    // size, focus rule and key handling.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setMinimumHeight(32);
        // With Tab focus alone, a mouse click does not move the keyboard focus to the button.
        b->setFocusPolicy(Qt::TabFocus);
        // A key press goes first to the widget with the focus. Without the filter on each button,
        // the button would see the key before the calculator did.
        b->installEventFilter(this);
    }
    v->addLayout(g);
    // The window filters its own events as well, for keys that arrive while no button has the
    // focus.
    installEventFilter(this);
    atajo(QKeySequence(QStringLiteral("Ctrl+S")), [this] { salir(); });
    // Client area 3270 x 3765 twips.
    setFixedSize(3270 / 15, 3765 / 15 + 40);
}

void frmUtiCalculadora::carga()
{
    apertura();
    // Set last, when the display and the currency buttons are already in their opening state.
    Cargado = true;
}

void frmUtiCalculadora::apertura()
{
    // Runs at loading and again on each C, by button or key, so C also places the window again and
    // rereads whether both currencies are in use.
    centra_formulario(this, true);
    calculo.cancela();
    // cancela changes only the calculator object, so the label has to be refreshed by hand here.
    Readout->setText(calculo.Readout);
    botonPesetas->setVisible(G.MonedaDual);
    botonEuros->setVisible(G.MonedaDual);
}

void frmUtiCalculadora::paso(const std::function<void()> &accion)
{
    // The action runs at once and the label is copied afterwards. A step that changed calculo
    // without coming through here would leave the old number on screen.
    accion();
    Readout->setText(calculo.Readout);
}

void frmUtiCalculadora::convierte_pesetas() { paso([this] { calculo.convierte_pesetas(); }); }
void frmUtiCalculadora::convierte_euros() { paso([this] { calculo.convierte_euros(); }); }

bool frmUtiCalculadora::tecla(int k, Qt::KeyboardModifiers mods)
{
    // The keypad flag and others are masked out so that the exact comparisons below hold; with
    // Shift and Ctrl together, neither ninguno nor shift is true.
    mods &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const bool ninguno = mods == Qt::NoModifier;
    const bool shift = mods == Qt::ShiftModifier;
    // The keys in this switch act whatever the modifiers. For the digits below, the modifiers
    // decide the meaning.
    switch (k) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: paso([this] { calculo.borrar(); }); return true;
    case Qt::Key_C: apertura(); return true;
    case Qt::Key_E: paso([this] { calculo.cancela_entrada(); }); return true;
    case Qt::Key_Asterisk: paso([this] { calculo.operador(QLatin1Char('X')); }); return true;
    case Qt::Key_Plus: paso([this] { calculo.operador(QLatin1Char('+')); }); return true;
    case Qt::Key_Minus: paso([this] { calculo.operador(QLatin1Char('-')); }); return true;
    case Qt::Key_Slash: paso([this] { calculo.operador(QLatin1Char('/')); }); return true;
    default: break;
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // Qt numbers the digit keys consecutively, so Key_7 - Key_0 is 7.
        const int d = k - Qt::Key_0;
        if (ninguno) {
            paso([this, d] { calculo.digito(d); });
            return true;
        }
        // Shift+0 stands for "=" and Shift+5 for "%". Other digits with a modifier fall through
        // and are reported as not used.
        if (shift && d == 0) {
            paso([this] { calculo.operador(QLatin1Char('=')); });
            return true;
        }
        if (shift && d == 5) {
            paso([this] { calculo.porcentaje(); });
            return true;
        }
    }
    // False tells eventFilter to let the key go on its usual way.
    return false;
}

bool frmUtiCalculadora::eventFilter(QObject *o, QEvent *e)
{
    // Other kinds of event, and objects other than the window and push buttons, go straight to the
    // base class.
    if (e->type() == QEvent::KeyPress && (o == this || qobject_cast<QPushButton *>(o))) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Kept apart because the flag is removed before tecla is called, and the operator test
        // below still needs it.
        const bool keypad = k->modifiers() & Qt::KeypadModifier;
        // Qt may report the character instead of the digit: Shift+0 can arrive as Key_Equal. It is
        // turned back into Key_0 with Shift still set, which tecla reads as "=".
        int codigo = k->key();
        Qt::KeyboardModifiers mods = k->modifiers();
        // On a Spanish keyboard Shift+0 gives "=" and Shift+5 "%": the key is still 0 or 5.
        if (codigo == Qt::Key_Equal && (mods & Qt::ShiftModifier))
            codigo = Qt::Key_0;
        else if (codigo == Qt::Key_Percent && (mods & Qt::ShiftModifier))
            codigo = Qt::Key_5;
        // Operators count from the keypad; on the main keyboard only the digits do.
        const bool operador = codigo == Qt::Key_Asterisk || codigo == Qt::Key_Plus || codigo == Qt::Key_Minus
                              || codigo == Qt::Key_Slash;
        // An asterisk from the main keyboard goes to the base class, while the one on the keypad
        // reaches tecla and becomes "X".
        if (operador && !keypad)
            return VentanaUtilidad::eventFilter(o, e);
        // Ctrl+S is the shortcut that closes the window, so it is not offered to tecla.
        if ((mods & Qt::ControlModifier) && codigo == Qt::Key_S)
            return VentanaUtilidad::eventFilter(o, e);
        // Without the keypad flag, a 5 from either part of the keyboard is the same key. Returning
        // true ends the event here; if it went on, a key ignored by a button would pass up to the
        // window and be counted a second time.
        if (tecla(codigo, mods & ~Qt::KeypadModifier))
            return true;
    }
    // Keys the calculator does not use, such as Tab, keep their normal effect through the base
    // class.
    return VentanaUtilidad::eventFilter(o, e);
}

} // namespace utilidades
