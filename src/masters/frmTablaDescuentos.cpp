// The discount table window: one box per cell, saved whole by "&Actualizar".
#include "masters/frmTablaDescuentos.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/mensajes.h"
#include "services/ventanas/teclado_ventana.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace servicios;

namespace maestros {

// Shows the 100 discounts as a grid of text boxes and writes them back together. The constructor
// builds the boxes, reads the table into m_leida and has muestra_tabla copy its texts into them.
// After that the first edit sets Modificando and enables the button through cambio, and actualizar
// passes both m_leida and the current texts to the write. The two ways out, salir and closeEvent,
// ask before dropping changes, and m_saliendo keeps the question from being asked twice.
frmTablaDescuentos::frmTablaDescuentos(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmTablaDescuentos"));
    setWindowTitle(QStringLiteral("Tabla de Descuentos"));
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("CLIENTES / PROVEEDORES"));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    auto *rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(4);
    // ARTICULOS written downwards along the left edge, beside the rows.
    auto *vertical = new QLabel(QStringLiteral("A\nR\nT\nI\nC\nU\nL\nO\nS"));
    vertical->setFont(negrita);
    vertical->setAlignment(Qt::AlignCenter);
    rejilla->addWidget(vertical, 1, 0, 10, 1);
    // Each party class takes two grid columns, one for the box and one for its percent sign: class
    // 3 has its heading and boxes in column 8 and its signs in column 9. Row 0 and column 1 hold
    // the class numbers.
    for (int c = 0; c < 10; ++c) {
        auto *n = new QLabel(QString::number(c));
        n->setAlignment(Qt::AlignCenter);
        rejilla->addWidget(n, 0, 2 + 2 * c);
        auto *f = new QLabel(QString::number(c));
        rejilla->addWidget(f, 1 + c, 1);
    }
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10;
    // Box k stands at row k / 10 and column k % 10, so box 47 is article class 4 with party class
    // 7. The same k indexes the texts and values of m_leida, so the order must not change here
    // alone.
    for (int k = 0; k < 100; ++k) {
        auto *caja = new QLineEdit;
        caja->setObjectName(QStringLiteral("bdCampo%1").arg(k));
        caja->setAlignment(Qt::AlignRight);
        caja->setMaxLength(6);
        caja->setFixedWidth(ancho);
        solo_decimales(caja, true);
        selecciona_al_entrar(caja);
        connect(caja, &QLineEdit::textChanged, this, [this] { cambio(); });
        // Puts the number in the discount format on leaving the box; an empty box stays empty. A
        // rewritten text emits textChanged and so counts as a change through cambio.
        connect(caja, &QLineEdit::editingFinished, this, [caja] {
            if (caja->text().isEmpty())
                return;
            const QString t = formatea(QVariant(a_simple(caja->text())), FormatoDescuento);
            if (t != caja->text())
                caja->setText(t);
        });
        m_cajas[size_t(k)] = caja;
        rejilla->addWidget(caja, 1 + k / 10, 2 + 2 * (k % 10));
        rejilla->addWidget(new QLabel(QStringLiteral("%")), 1 + k / 10, 3 + 2 * (k % 10));
    }
    v->addLayout(rejilla);
    auto *botones = new QHBoxLayout;
    btnAceptar = new QPushButton(QStringLiteral("&Actualizar"));
    btnAceptar->setToolTip(QStringLiteral("Actualiza los datos de empresa"));
    btnCerrar = new QPushButton(QStringLiteral("&Salir"));
    btnCerrar->setToolTip(QStringLiteral("Cierra el fichero"));
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCerrar);
    botones->addStretch();
    v->addLayout(botones);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { actualizar(); });
    connect(btnCerrar, &QPushButton::clicked, this, [this] { salir(); });
    for (int k = 0; k + 1 < 100; ++k)
        setTabOrder(m_cajas[size_t(k)], m_cajas[size_t(k + 1)]);
    setTabOrder(m_cajas[99], btnAceptar);
    setTabOrder(btnAceptar, btnCerrar);
    m_teclado = new TecladoVentana(this);

    // If the read throws, the error is shown and the boxes stay empty, as muestra_tabla is not
    // reached.
    try {
        m_leida = lee_tabla_descuentos();
        muestra_tabla();
    } catch (const std::exception &e) {
        error_general(e);
    }
    btnAceptar->setEnabled(false);
}

void frmTablaDescuentos::muestra_tabla()
{
    // setText emits textChanged, so without this flag cambio would take the filling for an edit by
    // the user.
    m_llenando = true;
    for (int k = 0; k < 100; ++k)
        m_cajas[size_t(k)]->setText(m_leida.textos[size_t(k)]);
    m_llenando = false;
    Modificando = false;
}

void frmTablaDescuentos::cambio()
{
    // Only the first change after a load or a save has work to do.
    if (m_llenando || Modificando)
        return;
    Modificando = true;
    btnAceptar->setEnabled(true);
}

void frmTablaDescuentos::actualizar()
{
    if (!Modificando)
        return;
    std::array<QString, 100> textos;
    for (int k = 0; k < 100; ++k)
        textos[size_t(k)] = m_cajas[size_t(k)]->text();
    try {
        escribe_tabla_descuentos(m_leida, textos);
        // What is now stored is what a later save compares against.
        for (int k = 0; k < 100; ++k)
            m_leida.leidos[size_t(k)] = a_simple(textos[size_t(k)]);
    } catch (const std::exception &e) {
        // Modificando stays true and the button enabled, so the typed values remain in the boxes
        // and can be saved again.
        error_general(e);
        return;
    }
    Modificando = false;
    btnAceptar->setEnabled(false);
}

void frmTablaDescuentos::salir()
{
    // Only Si goes on; No and Cancelar both keep the window open.
    if (Modificando
        && mensaje(QStringLiteral("¿Desea realmente salir y perder los cambios?"), Icono::Pregunta, Botones::SiNoCancelar,
                   windowTitle())
               != Si)
        return;
    // Must be set before close(), whose closeEvent would otherwise ask the same question again.
    m_saliendo = true;
    if (parentWidget())
        parentWidget()->close();
    else
        close();
}

void frmTablaDescuentos::closeEvent(QCloseEvent *e)
{
    // The close box asks as "&Salir" does.
    if (!m_saliendo && Modificando
        && mensaje(QStringLiteral("¿Desea realmente salir y perder los cambios?"), Icono::Pregunta, Botones::SiNoCancelar,
                   windowTitle())
               != Si) {
        // Ignoring the event cancels the close, and the edits stay in the boxes.
        e->ignore();
        return;
    }
    m_saliendo = true;
    Ventana::closeEvent(e);
}

void frmTablaDescuentos::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    // The zero timer runs once control is back in the event loop, after this show event is done.
    // Having this as context drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_cajas[0]->setFocus();
        m_cajas[0]->selectAll();
    });
}

} // namespace maestros
