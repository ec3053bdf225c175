// The offers window: its description on the frame, the kind chosen by typing, the check boxes that
// enable their boxes, and the row written from the chosen kind.
#include "masters/frmOfertas.h"

#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <iterator>

using namespace servicios;

namespace maestros {

namespace {

// A button with that caption and name where the box's own caption stands, which it replaces.
template <typename Boton> Boton *en_lugar_de_etiqueta(QLabel *etiqueta, const char *texto, const char *nombre)
{
    auto *boton = new Boton(QString::fromUtf8(texto));
    boton->setObjectName(QString::fromUtf8(nombre));
    auto *rejilla = qobject_cast<QGridLayout *>(etiqueta->parentWidget()->layout());
    int fila, columna, filas, columnas;
    rejilla->getItemPosition(rejilla->indexOf(etiqueta), &fila, &columna, &filas, &columnas);
    etiqueta->hide();
    rejilla->addWidget(boton, fila, columna);
    return boton;
}

} // namespace

frmOfertas::frmOfertas(QWidget *parent) : frmFichero(descripcion_ofertas(), parent)
{
    setObjectName(QStringLiteral("frmOfertas"));
    // One page of fields: no tab strip above it.
    tabFichero()->tabBar()->hide();
    optImporte = en_lugar_de_etiqueta<QRadioButton>(etiCampo(CajaImporte), "Importe:", "optImporte");
    optDto = en_lugar_de_etiqueta<QRadioButton>(etiCampo(CajaDescuento), "% Dto:", "optDto");
    optCantidades = en_lugar_de_etiqueta<QRadioButton>(etiCampo(CajaCantidad1), "Por cantidades:", "optCantidades");
    m_tipos = new QButtonGroup(this);
    m_tipos->addButton(optImporte, int(TipoOferta::Importe));
    m_tipos->addButton(optDto, int(TipoOferta::Descuento));
    m_tipos->addButton(optCantidades, int(TipoOferta::Cantidades));

    chkValidez = en_lugar_de_etiqueta<QCheckBox>(etiCampo(CajaDesde), "Validez desde", "chkValidez");
    chkDiaSemana = en_lugar_de_etiqueta<QCheckBox>(etiCampo(CajaDiaSemana), "Dia de la Semana:", "chkDiaSemana");
    chkMensaje = en_lugar_de_etiqueta<QCheckBox>(etiCampo(CajaTextoMensaje), "Mensaje de Oferta en Ventas", "chkMensaje");
    // Each check box comes in the Enter order before the boxes it enables.
    inserta_en_orden(chkValidez, CajaCantidad2);
    inserta_en_orden(chkDiaSemana, CajaHasta);
    inserta_en_orden(chkMensaje, CajaDiaSemana);
    comDiaSemana = qobject_cast<QComboBox *>(bdCampo(CajaDiaSemana));
    comDiaSemana->setObjectName(QStringLiteral("comDiaSemana"));
    // Tab walks the Enter order, each option and check box just before the boxes it heads.
    QWidget *const tabulacion[] = {bdCampo(1), optImporte, bdCampo(CajaImporte), optDto, bdCampo(CajaDescuento),
                                   optCantidades, bdCampo(CajaCantidad1), bdCampo(CajaCantidad2), chkValidez,
                                   bdCampo(CajaDesde), bdCampo(CajaHasta), chkDiaSemana, comDiaSemana, chkMensaje,
                                   bdCampo(CajaTextoMensaje)};
    for (size_t i = 1; i < std::size(tabulacion); ++i)
        setTabOrder(tabulacion[i - 1], tabulacion[i]);

    etiEuro2 = new QLabel;
    etiEuro2->setObjectName(QStringLiteral("etiEuro2"));
    etiEuro2->setMinimumWidth(90);
    rejilla_datos(0)->addWidget(etiEuro2, 0, 2);
    etiEuro2->setVisible(G.MonedaDual);
    if (auto *l = qobject_cast<QLineEdit *>(bdCampo(CajaCantidad2)))
        l->setAlignment(Qt::AlignRight);

    for (QAbstractButton *b : m_tipos->buttons())
        connect(b, &QAbstractButton::clicked, this, [this] {
            if (!llenando())
                marca_cambio();
        });
    for (QCheckBox *c : {chkValidez, chkDiaSemana, chkMensaje})
        connect(c, &QCheckBox::clicked, this, [this] { casilla_pulsada(); });
    sigue_casillas();
}

TipoOferta frmOfertas::tipo() const { return TipoOferta(std::max(0, m_tipos->checkedId())); }

void frmOfertas::pon_tipo(TipoOferta t)
{
    if (t == TipoOferta::Ninguna) {
        // No option on: the group lets go of its exclusive choice for a moment.
        m_tipos->setExclusive(false);
        for (QAbstractButton *b : m_tipos->buttons())
            b->setChecked(false);
        m_tipos->setExclusive(true);
    } else {
        m_tipos->button(int(t))->setChecked(true);
    }
    // Tab stops at the chosen option alone, right before its boxes (the group keeps one stop).
    for (QAbstractButton *b : m_tipos->buttons())
        b->setFocusPolicy(b->isChecked() || t == TipoOferta::Ninguna ? Qt::StrongFocus : Qt::ClickFocus);
}

PantallaOferta frmOfertas::pantalla() const
{
    PantallaOferta p;
    p.tipo = tipo();
    p.importe = texto(CajaImporte);
    p.descuento = texto(CajaDescuento);
    p.cantidad1 = texto(CajaCantidad1);
    p.cantidad2 = texto(CajaCantidad2);
    p.validez = chkValidez->isChecked();
    p.desde = texto(CajaDesde);
    p.hasta = texto(CajaHasta);
    p.dia_semana = chkDiaSemana->isChecked() ? comDiaSemana->currentIndex() + 1 : 0;
    p.mensaje = chkMensaje->isChecked();
    p.texto_mensaje = texto(CajaTextoMensaje);
    return p;
}

void frmOfertas::muestra_campos()
{
    frmFichero::muestra_campos();
    QVariantMap fila;
    for (const QString &f : {QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("Cantidad 1"),
                             QStringLiteral("Cantidad 2"), QStringLiteral("Validez"), QStringLiteral("Desde"),
                             QStringLiteral("Hasta"), QStringLiteral("Dia Semana"), QStringLiteral("Mensaje Oferta"),
                             QStringLiteral("Texto Mensaje")})
        fila.insert(f, registro()->value(f));
    const PantallaOferta p = pantalla_oferta(fila, G.MonedaPrincipal);
    pon_texto(CajaImporte, p.importe);
    if (p.importe.isEmpty())
        etiEuro2->clear();
    pon_texto(CajaDescuento, p.descuento);
    pon_texto(CajaCantidad1, p.cantidad1);
    pon_texto(CajaCantidad2, p.cantidad2);
    pon_tipo(p.tipo);
    chkValidez->setChecked(p.validez);
    pon_texto(CajaDesde, p.desde);
    pon_texto(CajaHasta, p.hasta);
    chkDiaSemana->setChecked(p.dia_semana != 0);
    comDiaSemana->setCurrentIndex(p.dia_semana != 0 ? p.dia_semana - 1 : 0);
    chkMensaje->setChecked(p.mensaje);
    pon_texto(CajaTextoMensaje, p.texto_mensaje);
    sigue_casillas();
}

void frmOfertas::escribe_campos(db::TableRecordset &rs)
{
    frmFichero::escribe_campos(rs);
    const QVariantMap v = valores_oferta(pantalla());
    for (auto it = v.begin(); it != v.end(); ++it)
        rs.setValue(it.key(), it.value());
}

// A validity date that is not a date is refused before anything is written.
bool frmOfertas::comprueba_campos()
{
    if (!frmFichero::comprueba_campos())
        return false;
    if (!chkValidez->isChecked())
        return true;
    for (int i : {CajaDesde, CajaHasta}) {
        const QString t = texto(i).trimmed();
        if (!t.isEmpty() && !es_fecha(t)) {
            mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, windowTitle());
            muestra_campo(i);
            return false;
        }
    }
    return true;
}

void frmOfertas::limpia_extra()
{
    etiEuro2->clear();
    pon_tipo(TipoOferta::Ninguna);
    chkValidez->setChecked(false);
    chkDiaSemana->setChecked(false);
    chkMensaje->setChecked(false);
    sigue_casillas();
}

// A new offer: a fixed price, no validity, any day and no message.
void frmOfertas::valores_nuevos()
{
    pon_tipo(TipoOferta::Importe);
    chkValidez->setChecked(false);
    chkDiaSemana->setChecked(false);
    chkMensaje->setChecked(false);
    sigue_casillas();
}

// Typing a value chooses its kind.
void frmOfertas::al_cambiar_campo(int i)
{
    if (i == CajaImporte) {
        if (texto(i).isEmpty())
            return;
        etiEuro2->setText(importe_otra_moneda(texto(i), G.MonedaPrincipal, G.RelacionMonedas));
        pon_tipo(TipoOferta::Importe);
    } else if (i == CajaDescuento && !texto(i).isEmpty()) {
        pon_tipo(TipoOferta::Descuento);
    } else if ((i == CajaCantidad1 || i == CajaCantidad2) && !texto(i).isEmpty()) {
        pon_tipo(TipoOferta::Cantidades);
    }
}

void frmOfertas::habilita_extra(bool activo)
{
    for (QWidget *w : std::initializer_list<QWidget *>{optImporte, optDto, optCantidades, chkValidez, chkDiaSemana,
                                                       chkMensaje})
        w->setEnabled(activo);
    if (activo)
        sigue_casillas();
}

void frmOfertas::casilla_pulsada()
{
    const bool antes = llenando();
    sigue_casillas();
    if (!antes)
        marca_cambio();
}

// The dates, the day list and the message box are enabled exactly while their check box is ticked;
// an unticked box is emptied, an unticked day list shows "Lunes".
void frmOfertas::sigue_casillas()
{
    const bool validez = chkValidez->isChecked() && chkValidez->isEnabled();
    for (int i : {CajaDesde, CajaHasta}) {
        if (!chkValidez->isChecked() && !texto(i).isEmpty())
            pon_texto(i, QString());
        bdCampo(i)->setEnabled(validez);
    }
    if (!chkDiaSemana->isChecked())
        comDiaSemana->setCurrentIndex(0);
    comDiaSemana->setEnabled(chkDiaSemana->isChecked() && chkDiaSemana->isEnabled());
    if (!chkMensaje->isChecked() && !texto(CajaTextoMensaje).isEmpty())
        pon_texto(CajaTextoMensaje, QString());
    bdCampo(CajaTextoMensaje)->setEnabled(chkMensaje->isChecked() && chkMensaje->isEnabled());
}

} // namespace maestros
