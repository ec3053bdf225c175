// The sales documents window on the document frame.
#include "sales/frmDocVentas.h"

#include "services/ventanas/abrir.h"

#include "documents/doc_terceros.h"

#include "calculations/campos_calculados.h"
#include "sales/ventas.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

// Conversion goes through document generation.
#include "documents/generacion.h"
#include "services/frmSerieNumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace servicios;

namespace ventas {

using namespace documentos;
using namespace calculos;
using namespace ventanas_documento;

// Adds to the common document window what sales documents need: conversion, re-pricing, the link
// to order serving, and the filling of customer, machine and representative data. The base window
// does the general work, and the methods here react when a document is shown, a box is left, a
// page needs focus or a key is pressed. Boxes are addressed by number throughout, so the numbers
// must agree with the window's description. m_comision_de links several of these steps: it
// remembers which representative the commission on screen belongs to, so that leaving the box
// unchanged does not overwrite it.
frmDocVentas::frmDocVentas(const QString &tipo, QWidget *parent) : frmDocumento(QStringLiteral("frmDocVentas"), descripcion_venta, parent)
{
    prepara_tipo(tipo);
}

void frmDocVentas::prepara_propios()
{
    // The tools page: conversion and re-pricing.
    QWidget *utiles = pagina(3);
    auto *g = qobject_cast<QGridLayout *>(utiles->layout());
    pon_conversion(destinos_conversion(documento().tipo().nombre, G.SerieBActiva), documento().tipo().orden_convertir);
    chkComentario = new QCheckBox(QStringLiteral("No convertir líneas comentario"));
    chkComentario->setObjectName(QStringLiteral("chkComentario"));
    g->addWidget(comConvertir, 0, 0);
    g->addWidget(btnConvertir, 0, 1);
    g->addWidget(chkComentario, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Esta opción convierte el documento actual en el seleccionado de la lista.")), 2, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nueva Tarifa:")), 3, 0);
    texTarifa = new QLineEdit(QStringLiteral("1"));
    texTarifa->setObjectName(QStringLiteral("texTarifa"));
    texTarifa->setMaxLength(2);
    texTarifa->setMaximumWidth(40);
    // Digits only and at most two of them, so a value such as 10 can still be typed;
    // procesa_tarifa checks the range.
    solo_enteros(texTarifa);
    btnTarifa = new QPushButton(QStringLiteral("Procesar"));
    btnTarifa->setObjectName(QStringLiteral("btnTarifa"));
    pulsa(btnTarifa, [this] { procesa_tarifa(); });
    g->addWidget(texTarifa, 3, 1);
    g->addWidget(btnTarifa, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Esta opción modifica el precio de todos los artículos según la tarifa indicada.")), 4, 0, 1, 3);
    // The page opens on "Nueva Tarifa:"; Enter walks on to its button and then to the conversion.
    QWidget::setTabOrder(texTarifa, btnTarifa);
    // Each call places its second widget right after its first, so the calls must stay in chain
    // order.
    QWidget::setTabOrder(btnTarifa, comConvertir);
    QWidget::setTabOrder(comConvertir, btnConvertir);
    QWidget::setTabOrder(btnConvertir, chkComentario);

    // The commission amount on the commercial page.
    if (auto *c = qobject_cast<QGridLayout *>(pagina(1)->layout())) {
        // The row count is the index of the first free row, so the amount lands below the boxes
        // already there.
        const int f = c->rowCount();
        c->addWidget(new QLabel(QStringLiteral("Importe:")), f, 0);
        // Adding the label to this grid moves it out of the totals panel. It is the same label, so
        // the amount written to it there appears here.
        c->addWidget(panelTotales->etiImportes[0], f, 1, Qt::AlignLeft);
        panelTotales->etiImportes[0]->show();
    }

    // The order on screen opens in the serving window, by its whole number.
    const QString &servir = documento().tipo().orden_servir;
    btnServir = new QPushButton(servir, this);
    btnServir->setObjectName(QStringLiteral("btnServir"));
    // The button is created for every type and hidden when the type has no serving text, so
    // btnServir is not null after this point.
    btnServir->setVisible(!servir.isEmpty());
    btnServir->setEnabled(ventana_registrada(QStringLiteral("frmServirPedidos")));
    connect(btnServir, &QPushButton::clicked, this, [this] {
        // A new document has no stored number yet, so the serving window is then opened with an
        // empty code.
        const qint32 n = documento().nuevo() ? 0 : documento().numero();
        abre_formulario(QStringLiteral("frmServirPedidos"), n ? QString::number(n) : QString(), Pedidos);
    });
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(1, btnServir, 0, Qt::AlignRight);
    // The machine and customer boxes send their keys through eventFilter, which is what makes F10
    // work in them.
    for (int i : {3, 4})
        if (QWidget *w = bdCampo(i))
            w->installEventFilter(this);
}

// Puts the tools page back to its starting values, so that a rate or target picked for one
// document is not carried over to the next. The null checks let it run without those widgets.
void frmDocVentas::al_mostrar()
{
    if (texTarifa)
        texTarifa->setText(QStringLiteral("1"));
    if (chkComentario)
        chkComentario->setChecked(false);
    if (comConvertir)
        comConvertir->setCurrentIndex(0);
    // A stored document keeps the commission it was issued with until another agent is named.
    m_comision_de = texto_caja(6).trimmed().isEmpty() ? 0 : a_largo(texto_caja(6));
}

// The first page prefers box 0 and falls back to box 1 when the first is missing or disabled. A
// null result means there is no box to suggest.
QWidget *frmDocVentas::foco_de_pagina(int pagina)
{
    // While the window is built the pages come before their boxes.
    const auto activa = [](QWidget *w) { return w && w->isEnabled() ? w : nullptr; };
    switch (pagina) {
    case 0: return activa(bdCampo(0)) ? bdCampo(0) : activa(bdCampo(1));
    case 1: return bdCampo(6);
    case 2: return bdCampo(11);
    case 3: return texTarifa;
    default: return nullptr;
    }
}

void frmDocVentas::al_activar()
{
    if (!CrearConMaquina)
        return;
    // Acted on once: coming back to the window keeps what was typed since.
    CrearConMaquina = false;
    // The flag is already down here, so a failure is reported once and not repeated at each
    // activation.
    try {
        crea_con_maquina();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

// Starts a new document from the machine and customer codes left in the window's members. The
// customer comes from ClienteMaquina and not from the machine's stored owner, which is what
// leaving the machine box would bring.
void frmDocVentas::crea_con_maquina()
{
    nuevo_registro();
    if (!Añadiendo)
        return;   // the question about the shown document was cancelled
    // Lets the events pending from the new record run before the boxes are filled.
    QCoreApplication::processEvents();
    // An empty box names nothing, as everywhere in the window.
    pon_texto_caja(3, CodigoMaquina);
    etiNombre(3)->setText(CodigoMaquina.trimmed().isEmpty()
                              ? QString()
                              : busca_campo(QStringLiteral("Maquinas"), CodigoMaquina, QStringLiteral("Marca"), false, true));
    pon_texto_caja(4, ClienteMaquina);
    etiNombre(4)->setText(ClienteMaquina.trimmed().isEmpty()
                              ? QString()
                              : busca_campo(QStringLiteral("Clientes"), a_largo(ClienteMaquina), QStringLiteral("Razon Social"), false, true));
    // The customer's terms, shipping data and notices, as when its box is left, so that the first
    // lines are priced for this customer.
    if (!ClienteMaquina.trimmed().isEmpty())
        sale_tercero(4, 20, 8);
    QCoreApplication::processEvents();
}

// Returning true ends the handling of the key, so F10 does nothing further in these two boxes;
// other keys and widgets go on to the base window.
bool frmDocVentas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F10) {
        if (o == bdCampo(3)) {
            ver_maquina();
            return true;
        }
        if (o == bdCampo(4)) {
            ver_cliente();
            return true;
        }
    }
    return frmDocumento::eventFilter(o, e);
}

void frmDocVentas::convertir()
{
    const QString destino = comConvertir->currentText();
    // A note the target includes whole cannot go into a second invoice or note.
    const documentos::TipoDocumento &t = documentos::tipo_documento(destino);
    const documentos::TipoDocumento *incluido = t.tipo_incluido();
    // Both the stored mark and the box on screen must be set for the conversion to stop. Box 101
    // is looked at last, so it is needed only when the target includes this type of document.
    if (incluido && incluido->nombre == documento().tipo().nombre && documento().cabecera_leida().value(QStringLiteral("Facturado")).toBool() &&
        qobject_cast<QCheckBox *>(bdCampo(101))->isChecked()) {
        mensaje(t.rechazo_incluido, Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    convierte_a(destino, chkComentario->isChecked());
}

void frmDocVentas::procesa_tarifa()
{
    const int n = a_entero(texTarifa->text());
    if (n < 1 || n > 9) {
        mensaje(QStringLiteral("La tarifa ha de estar entre 1 y 9."), Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    // Re-pricing works on a stored document, so one still being added has to be saved first.
    if (Añadiendo) {
        mensaje(QStringLiteral("No existe ningún ") + Textos[1] + QStringLiteral(" activo. Debe de guardar el ") + Textos[1] +
                    QStringLiteral(" que se está añadiendo."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    // The confirmation appears only when reprecia reports success.
    if (reprecia(n))
        mensaje(QStringLiteral("Tarifa actualizada."), Icono::Informacion, Botones::Aceptar, windowTitle());
}

// Opens the customer's own window when the code exists and that window is registered. Otherwise it
// behaves as if the box had been left, through sale_caja.
void frmDocVentas::ver_cliente()
{
    const QString t = texto_caja(4);
    if (existe_registro(QStringLiteral("Clientes"), a_largo(t)) && ventana_registrada(QStringLiteral("frmClientes"))) {
        if (Ventana *v = crea_ventana(QStringLiteral("frmClientes"))) {
            // The code is set before the window is shown, so that it is there when the window
            // opens.
            v->CodigoBusqueda = t;
            muestra_ventana(v);
        }
        return;
    }
    sale_caja(4);
}

// Works as ver_cliente does, except that the machine code is looked up as text, without conversion
// to a number.
void frmDocVentas::ver_maquina()
{
    const QString t = texto_caja(3);
    if (existe_registro(QStringLiteral("Maquinas"), t) && ventana_registrada(QStringLiteral("frmMaquinas"))) {
        if (Ventana *v = crea_ventana(QStringLiteral("frmMaquinas"))) {
            v->CodigoBusqueda = t;
            muestra_ventana(v);
        }
        return;
    }
    sale_caja(3);
}

void frmDocVentas::sale_caja_propia(int indice)
{
    switch (indice) {
    case 3: {
        // The machine brings its owner into the customer box; the customer's data follow only
        // when that box is left.
        const QString t = texto_caja(3);
        if (t.isEmpty())
            return;
        // A machine without an owner leaves the customer box as it was.
        const QString dueño = busca_campo(QStringLiteral("Maquinas"), t, QStringLiteral("Cliente"));
        if (!dueño.isEmpty()) {
            pon_texto_caja(4, dueño);
            etiNombre(4)->setText(busca_campo(QStringLiteral("Clientes"), a_largo(dueño), QStringLiteral("Razon Social"), false, true));
        }
        break;
    }
    case 4:
        sale_tercero(4, 20, 8);
        break;
    case 6:
        pon_representante(false);
        break;
    default:
        break;
    }
}

// Acts only when a different representative is named, so a commission typed by hand survives
// leaving the box again. The new percentage goes in before the totals are calculated, as they
// depend on it.
void frmDocVentas::pon_representante(bool desde_cliente)
{
    Q_UNUSED(desde_cliente);
    const QString t = texto_caja(6);
    if (t.isEmpty() || a_largo(t) == m_comision_de)
        return;
    pon_comision(a_largo(t));
    calcula_totales();
}

// A representative that is not found gives a commission of 0. Box 102 changes only for the two
// texts it is compared with; any other value leaves the current choice in place.
void frmDocVentas::pon_comision(qint32 representante)
{
    m_comision_de = representante;
    const std::optional<Comision> r = lee_comision(*bd(), representante);
    pon_texto_caja(7, formatea(QVariant(r ? r->comision : 0.0), int(FormatoDescuento)));
    if (r && (r->aplicar == QLatin1String("Total") || r->aplicar == QLatin1String("Base Imponible")))
        pon_texto_caja(102, r->aplicar);
}

// With no customer, the shipping and representative boxes are emptied and the two choices return
// to their defaults. With one, the boxes are overwritten from its record, including anything typed
// in them before.
void frmDocVentas::pon_tercero(const Tercero *d)
{
    if (!d) {
        for (int i = 11; i <= 17; ++i)
            pon_texto_caja(i, QString());
        pon_texto_caja(102, QStringLiteral("Total"));
        pon_texto_caja(103, QStringLiteral("Debidos"));
        for (int i : {6, 7})
            pon_texto_caja(i, QString());
        etiNombre(6)->clear();
        return;
    }
    pon_texto_caja(11, d->razon_social);
    pon_texto_caja(12, d->envio.domicilio);
    pon_texto_caja(13, d->envio.codigo_postal);
    pon_texto_caja(14, d->envio.poblacion);
    pon_texto_caja(15, d->envio.provincia);
    pon_texto_caja(16, d->envio.pais);
    pon_texto_caja(17, d->telefono1);
    // Only "P" means paid carriage; an empty or different value is shown as owed, the same rule
    // propuesta_cliente uses.
    pon_texto_caja(103, d->portes == QLatin1String("P") ? QStringLiteral("Pagados") : QStringLiteral("Debidos"));
    pon_texto_caja(6, d->representante);
    etiNombre(6)->setText(d->representante.isEmpty()
                              ? QString()
                              : busca_campo(QStringLiteral("Representantes"), a_largo(d->representante), QStringLiteral("Nombre"), false, true));
    // Calls pon_comision directly, so the commission is read again even if the representative is
    // the same as before.
    if (!d->representante.isEmpty())
        pon_comision(a_largo(d->representante));
}

} // namespace ventas
