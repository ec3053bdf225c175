// The treasury windows' frame: the table by NombreTabla, the amount's currency, the stored
// state and the print formats.
#include "treasury/frmTesoreria.h"
#include "printing/ventanas/impresora.h"

#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "treasury/tesoreria.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace maestros;
using namespace servicios;

namespace tesoreria {

// descripcion is a function, called here for the first table and kept in m_descripcion so that
// antes_de_cargar can build the description of another table named afterwards.
frmTesoreria::frmTesoreria(Descripcion descripcion, const QString &tabla, const QString &orden, QWidget *parent)
    : frmFichero(descripcion(tabla), parent), m_descripcion(descripcion)
{
    NombreTabla = tabla;
    etiNombre1 = new QLabel;
    etiNombre1->setObjectName(QStringLiteral("etiNombre1"));
    etiEuro1 = new QLabel;
    etiEuro1->setObjectName(QStringLiteral("etiEuro1"));
    // The currency word and the other currency's amount travel in one widget, so the grid places
    // them as a single item.
    auto *junto = new QWidget;
    auto *fila = new QHBoxLayout(junto);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(new QLabel(QStringLiteral("Moneda:")));
    fila->addWidget(etiNombre1);
    fila->addSpacing(12);
    fila->addWidget(etiEuro1);
    fila->addStretch();
    QGridLayout *general = rejilla_datos(0);
    // Looks for the row whose column 1 holds box 1, the amount, and puts the pair to its right
    // across columns 2 and 3.
    for (int f = 0; f < general->rowCount(); ++f)
        if (QLayoutItem *it = general->itemAtPosition(f, 1); it && it->widget() == bdCampo(1))
            general->addWidget(junto, f, 2, 1, 2);
    etiEuro1->setVisible(G.MonedaDual);
    if (QAction *d = boton(QStringLiteral("duplicar")))
        d->setVisible(false);
    boton(QStringLiteral("orden codigo"))->setToolTip(QStringLiteral("Orden por número (Ctrl+O)"));
    boton(QStringLiteral("orden nombre"))->setToolTip(QStringLiteral("Orden por ") + orden + QStringLiteral(" (Ctrl+R)"));
    menuImprimir = new QMenu(this);
    // MenuButtonPopup splits the button: the arrow opens the list of formats, while a click on the
    // button itself remains the plain print action.
    if (auto *b = qobject_cast<QToolButton *>(toolFichero()->widgetForAction(boton(QStringLiteral("imprimir"))))) {
        b->setMenu(menuImprimir);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // Connected once to the menu and not to its entries, so it also serves those antes_de_cargar
    // adds on each refill.
    connect(menuImprimir, &QMenu::triggered, this, [this](QAction *a) { imprime_formato(a->text()); });
}

void frmTesoreria::antes_de_cargar()
{
    // An empty name falls back to the current description's table. The description is rebuilt only
    // when the name differs from it, as when the window is created on its default table and then
    // told another.
    if (NombreTabla.isEmpty())
        NombreTabla = descripcion().textos.value(0);
    if (NombreTabla != descripcion().textos.value(0))
        redescribe(m_descripcion(NombreTabla));
    // Emptied first, or a second load would leave the earlier table's formats beside the new ones.
    menuImprimir->clear();
    try {
        for (const QString &f : formatos_impresion(NombreTabla))
            menuImprimir->addAction(f);
    } catch (const std::exception &) {
        // A company without the print formats table prints nothing.
    }
}

void frmTesoreria::muestra_campos()
{
    db::TableRecordset &r = *registro();
    m_moneda = int(r.value(QStringLiteral("Moneda")).toInt());
    // The word goes first: the amount's change shows the other currency by it.
    etiNombre1->setText(texto_moneda(m_moneda));
    // The base fills every box first; the amount is then rewritten in the row's own currency, 1 as
    // pesetas and any other value as euros.
    frmFichero::muestra_campos();
    pon_texto(1, formatea(r.value(QStringLiteral("Importe")), m_moneda == 1 ? FormatoPesetas : FormatoEuros));
    for (const CampoFichero &c : descripcion().campos)
        if (c.campo == QLatin1String("Estado")) {
            // The stored state is kept before the list is emptied. Index -1 is the mark
            // escribe_campos looks for: a row in "Remesa", absent from the list, shows no choice
            // and is saved as "Remesa" again unless the user picks another state.
            m_estado = r.value(c.campo).toString();
            if (!c.codigos.contains(m_estado))
                static_cast<QComboBox *>(bdCampo(c.indice))->setCurrentIndex(-1);
        }
}

void frmTesoreria::escribe_campos(db::TableRecordset &rs)
{
    // The base writes first, so that the currency and an unlisted state set below are what the
    // record finally holds.
    frmFichero::escribe_campos(rs);
    rs.setValue(QStringLiteral("Moneda"), moneda_a_guardar(Añadiendo, m_moneda));
    // A state the list does not hold ("Remesa") stays as stored.
    for (const CampoFichero &c : descripcion().campos)
        if (c.campo == QLatin1String("Estado") && static_cast<QComboBox *>(bdCampo(c.indice))->currentIndex() < 0)
            rs.setValue(c.campo, Añadiendo ? G.EstadoRecibos : m_estado);
}

void frmTesoreria::valores_nuevos()
{
    // A new record starts in the company's main currency. Both members are reset so that nothing
    // of the record shown before is carried into it.
    m_moneda = G.MonedaPrincipal;
    m_estado = G.EstadoRecibos;
    etiNombre1->setText(texto_moneda(m_moneda));
}

void frmTesoreria::limpia_extra()
{
    etiNombre1->clear();
    etiEuro1->clear();
}

void frmTesoreria::al_salir_campo(int i)
{
    // On leaving the amount, what was typed is read as a number and rewritten in the currency's
    // format. A blank box is left blank and not turned into a figure.
    if (i == 1 && !texto(1).trimmed().isEmpty())
        pon_texto(1, formatea(como_importe(importe_tecleado(texto(1))), m_moneda == 1 ? FormatoPesetas : FormatoEuros));
}

void frmTesoreria::al_cambiar_campo(int i)
{
    // Follows every change of the amount, typed or set by the program, and relies on m_moneda
    // being up to date by then. A blank amount blanks the label too.
    if (i == 1 && G.MonedaDual)
        etiEuro1->setText(texto(1).trimmed().isEmpty() ? QString() : importe_otra_moneda(importe_tecleado(texto(1)), m_moneda));
}

void frmTesoreria::imprimir()
{
    // With no formats in the menu, printing does nothing.
    if (!menuImprimir->actions().isEmpty())
        imprime_formato(menuImprimir->actions().first()->text());
}

void frmTesoreria::imprime_formato(const QString &formato)
{
    if (formato.isEmpty())
        return;
    const QString &noun = descripcion().textos.at(1);
    // The print dialog is given the record by its number, so one still being created has to be
    // saved before it can be printed.
    if (Añadiendo) {
        mensaje(QStringLiteral("No existe ninguna ") + noun + QStringLiteral("activa.\nDebe de guardar la ") + noun
                    + QStringLiteral("que se está creando."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    // A true result abandons the print; otherwise it goes on with the number in box 0 and the code
    // that precedes the dash in the menu text.
    if (pregunta_guardar())
        return;
    // The print dialog prints the record by itself with the format's code.
    impresion::abre_dialogo_impresion(this, NombreTabla, texto(0).toInt(), codigo_antes_guion(formato));
}

} // namespace tesoreria
