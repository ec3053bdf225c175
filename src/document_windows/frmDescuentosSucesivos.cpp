// The successive-discounts dialog: the chain is worked out on leaving each percentage box.
#include "document_windows/frmDescuentosSucesivos.h"

#include "masters/descuentos.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/formatos.h"
#include "services/ventanas/teclado_ventana.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace servicios;
using namespace maestros;

namespace ventanas_documento {

frmDescuentosSucesivos::frmDescuentosSucesivos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDescuentosSucesivos"));
    setWindowTitle(QStringLiteral("Descuentos Sucesivos"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    auto importe = [] {
        auto *l = new QLabel;
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    m_bruto = importe();
    m_lineales = importe();
    m_suma = importe();
    g->addWidget(new QLabel(QStringLiteral("Bruto:")), 0, 1);
    g->addWidget(m_bruto, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Dtos. Lineales:")), 1, 1);
    g->addWidget(m_lineales, 1, 2);
    auto *raya = new QFrame;
    raya->setFrameShape(QFrame::HLine);
    g->addWidget(raya, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Suma:")), 3, 1);
    g->addWidget(m_suma, 3, 2);
    for (int n = 0; n < 5; ++n) {
        auto *caja = new QLineEdit;
        caja->setObjectName(QStringLiteral("bdCampo%1").arg(n + 1));
        caja->setAlignment(Qt::AlignRight);
        caja->setMaxLength(6);
        caja->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        // Wide enough for the six characters the box accepts, plus 12 pixels for its frame.
        solo_decimales(caja, true);
        selecciona_al_entrar(caja);
        // An emptied box stays empty instead of turning into a formatted zero, but the chain is
        // worked out again in both cases.
        connect(caja, &QLineEdit::editingFinished, this, [this, caja] {
            if (!caja->text().isEmpty())
                caja->setText(formatea(QVariant(a_simple(caja->text())), FormatoDescuento));
            calcula_descuentos();
        });
        m_porcentajes[size_t(n)] = caja;
        m_importes[size_t(n)] = importe();
        g->addWidget(caja, 4 + n, 0);
        g->addWidget(new QLabel(QStringLiteral("% Descuento %1:").arg(n + 1)), 4 + n, 1);
        g->addWidget(m_importes[size_t(n)], 4 + n, 2);
    }
    v->addLayout(g);
    auto *b = new QHBoxLayout;
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    // Enter in a box moves on; it never presses a button by default.
    btnAceptar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    b->addStretch();
    b->addWidget(btnAceptar);
    b->addWidget(btnCancelar);
    v->addLayout(b);
    for (int n = 0; n + 1 < 5; ++n)
        setTabOrder(m_porcentajes[size_t(n)], m_porcentajes[size_t(n + 1)]);
    setTabOrder(m_porcentajes[4], btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);
    // The equivalent percentage is taken from the texts of the labels, so the chain is worked out
    // once more before they are read.
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        calcula_descuentos();
        CadenaDescuentos c;
        c.suma = m_suma->text();
        for (size_t n = 0; n < 5; ++n)
            c.importes[n] = m_importes[n]->text();
        Resultado1 = descuento_equivalente(c);
        Eleccion = true;
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Resultado1.clear();
        Eleccion = false;
        reject();
    });
    m_teclado = new TecladoVentana(this);
}

// Numbers 1 to 5 lead to positions 0 to 4 of the array, 10 to 12 to the labels above them. Other
// numbers give null.
QLabel *frmDescuentosSucesivos::etiImportes(int n) const
{
    switch (n) {
    case 10: return m_bruto;
    case 11: return m_lineales;
    case 12: return m_suma;
    default: return n >= 1 && n <= 5 ? m_importes[size_t(n - 1)] : nullptr;
    }
}

// The caller sets Bruto and Lineales after the constructor has run, so they can be read no earlier
// than the first show. Showing the dialog again keeps the percentages typed.
void frmDescuentosSucesivos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_iniciado) {
        m_iniciado = true;
        inicia_calculo();
        m_porcentajes[0]->setFocus();
    }
}

// Clearing a box from code does not fire editingFinished, so the chain is worked out once, at the
// end, with the new figures in place.
void frmDescuentosSucesivos::inicia_calculo()
{
    for (QLineEdit *c : m_porcentajes)
        c->clear();
    m_bruto->setText(Bruto);
    m_lineales->setText(Lineales);
    calcula_descuentos();
}

// Works from what the window shows: the two upper labels and the five boxes go in as text, and the
// sum and the amount after each discount come back as text. The inner call needs its namespace,
// because this method's name hides the free function.
void frmDescuentosSucesivos::calcula_descuentos()
{
    std::array<QString, 5> p;
    for (size_t n = 0; n < 5; ++n)
        p[n] = m_porcentajes[n]->text();
    const CadenaDescuentos c = maestros::calcula_descuentos(m_bruto->text(), m_lineales->text(), p);
    m_suma->setText(c.suma);
    for (size_t n = 0; n < 5; ++n)
        m_importes[n]->setText(c.importes[n]);
}

} // namespace ventanas_documento
