// The sales invoices and sales notes window on the document frame.
#include "sales/frmFacVentas.h"

#include "documents/doc_albaranes.h"
#include "documents/doc_cobros.h"
#include "printing/impresora.h"
#include "sales/facturas.h"
#include "services/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace servicios;

namespace ventas {

using namespace documentos;

namespace {

QTreeWidget *lista(const QString &nombre, const QStringList &columnas, const std::vector<int> &twips)
{
    auto *l = new QTreeWidget;
    l->setObjectName(nombre);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setHeaderLabels(columnas);
    for (size_t i = 0; i < twips.size(); ++i)
        l->setColumnWidth(int(i), twips[i] / 15);
    return l;
}

QPushButton *boton_lista(const QString &nombre, const QString &texto, const QString &consejo)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setToolTip(consejo);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

frmFacVentas::frmFacVentas(const QString &tipo, QWidget *parent) : frmDocVentas(QString(), parent)
{
    setObjectName(QStringLiteral("frmFacVentas"));
    if (!tipo.isEmpty())
        prepara(descripcion_factura(tipo));
}

DescripcionDocumento frmFacVentas::descripcion_para(const QString &tipo)
{
    return descripcion_factura(tipo);
}

void frmFacVentas::prepara_propios()
{
    setObjectName(QStringLiteral("frmFacVentas"));
    const bool nota = NombreDocumento == Notas;
    Textos << (nota ? QStringLiteral("Cobros de Notas de Venta") : QStringLiteral("Recibos de Clientes"))
           << (nota ? QStringLiteral("Numero Cobro") : QStringLiteral("Numero Recibo"));
    PreguntaModificado = QStringLiteral("La ") + Textos[1] + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

    // The commission amount on the commercial page.
    if (auto *c = qobject_cast<QGridLayout *>(pagina(1)->layout())) {
        const int f = c->rowCount();
        c->addWidget(new QLabel(QStringLiteral("Importe:")), f, 0);
        c->addWidget(panelTotales->etiImportes[0], f, 1, Qt::AlignLeft);
    }

    // The collections page.
    {
        auto *g = qobject_cast<QGridLayout *>(pagina(3)->layout());
        lvRecibos = lista(QStringLiteral("lvRecibos"),
                          {QStringLiteral("Num."), QStringLiteral("Vencimiento"), QStringLiteral("Importe"), QStringLiteral("Estado"),
                           QStringLiteral("Banco"), QStringLiteral("Domicilio Banco"), QStringLiteral("Ent."), QStringLiteral("Suc."),
                           QStringLiteral("DC"), QStringLiteral("Cuenta"), QStringLiteral("IBAN")},
                          {800, 1400, 1200, 1100, 2000, 2000, 700, 700, 500, 1400, 700});
        lvRecibos->setMinimumSize(880, 90);
        lvRecibos->setMaximumHeight(130);
        connect(lvRecibos, &QTreeWidget::itemDoubleClicked, this, [this] { abre_recibo(); });
        g->addWidget(lvRecibos, 0, 0, 1, 6);
        g->addWidget(new QLabel(QStringLiteral("Suma Recibos:")), 1, 0);
        etiSumaRecibos = new QLabel;
        etiSumaRecibos->setObjectName(QStringLiteral("etiRecibos9"));
        etiSumaRecibos->setMinimumWidth(90);
        etiSumaRecibos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiSumaRecibos->setFrameShape(QFrame::StyledPanel);
        g->addWidget(etiSumaRecibos, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Pendiente Cobro:")), 1, 2);
        etiPendienteCobro = new QLabel;
        etiPendienteCobro->setObjectName(QStringLiteral("etiRecibos10"));
        etiPendienteCobro->setMinimumWidth(90);
        etiPendienteCobro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiPendienteCobro->setFrameShape(QFrame::StyledPanel);
        g->addWidget(etiPendienteCobro, 1, 3);
        btnBuscar9 = boton_lista(QStringLiteral("btnBuscar9"), nota ? QStringLiteral("Ver Cobro") : QStringLiteral("Ver Recibo"),
                           QStringLiteral("Muestra el cobro seleccionado (F6)"));
        btnBuscar10 = boton_lista(QStringLiteral("btnBuscar10"), QStringLiteral("Imprimir"), QStringLiteral("Imprime el cobro seleccionado (F8)"));
        connect(btnBuscar9, &QPushButton::clicked, this, [this] { abre_recibo(); });
        connect(btnBuscar10, &QPushButton::clicked, this, [this] {
            try {
                imprimir_recibo();
            } catch (const std::exception &e) {
                error_general(e);
            }
        });
        g->addWidget(btnBuscar9, 1, 4);
        g->addWidget(btnBuscar10, 1, 5);
    }

    // The closing invoice's page: its check box is a header box already placed there.
    {
        auto *g = qobject_cast<QGridLayout *>(pagina(4)->layout());
        const int f = g->rowCount();
        etiTickets = new QLabel(QStringLiteral("Tickets Incluidos:"));
        etiTickets->setObjectName(QStringLiteral("etiCampo27"));
        lvTickets = lista(QStringLiteral("lvTickets"), {QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Importe")},
                          {1000, 1400, 1200});
        lvTickets->setMinimumWidth(280);
        lvTickets->setMaximumHeight(130);
        connect(lvTickets, &QTreeWidget::itemDoubleClicked, this, [this] { abre_ticket(); });
        btnBuscar1 = boton_lista(QStringLiteral("btnBuscar1"), QStringLiteral("Ver Ticket"), QStringLiteral("Muestra el ticket seleccionado (F7)"));
        connect(btnBuscar1, &QPushButton::clicked, this, [this] { abre_ticket(); });
        g->addWidget(etiTickets, f, 0);
        g->addWidget(lvTickets, f + 1, 0, 1, 2);
        g->addWidget(btnBuscar1, f + 1, 2, Qt::AlignTop);
        for (QWidget *w : {static_cast<QWidget *>(etiTickets), static_cast<QWidget *>(lvTickets), static_cast<QWidget *>(btnBuscar1)})
            w->setVisible(!nota);
    }

    // The SMS button beside the telephone.
    btnSMS = boton_lista(QStringLiteral("btnSMS"), QStringLiteral("SMS"), QStringLiteral("Envía un SMS al teléfono del documento"));
    btnSMS->setEnabled(ventana_registrada(QStringLiteral("frmUtiSMS")));
    connect(btnSMS, &QPushButton::clicked, this, [this] { envia_sms(); });
    if (auto *g = qobject_cast<QGridLayout *>(pagina(0)->layout()))
        for (int f = 0; f < g->rowCount(); ++f)
            if (QLayoutItem *it = g->itemAtPosition(f, 1))
                if (auto *fila = qobject_cast<QHBoxLayout *>(it->layout()); fila && fila->indexOf(bdCampo(17)) >= 0) {
                    fila->addWidget(btnSMS);
                    break;
                }

    // The rows of an included delivery note stand for the note: they are not typed over.
    gridArticulos->fila_editable = [this](int f) {
        return f < 0 || f >= documento().cuenta_lineas() || documento().linea(f).fila_albaran == FilaPropia;
    };

    // Picking a page puts the focus where the user works on it.
    connect(tabFichero->tabBar(), &QTabBar::tabBarClicked, this, [this](int i) {
        QWidget *w = i == 0 ? (bdCampo(CajaNumero)->isEnabled() ? bdCampo(CajaNumero) : bdCampo(CajaFecha))
                     : i == 1 ? bdCampo(6)
                     : i == 2 ? bdCampo(11)
                     : i == 3 ? static_cast<QWidget *>(lvRecibos)
                              : nullptr;
        if (w && w->isEnabled())
            QTimer::singleShot(0, w, [w] { w->setFocus(); });
    });

    auto tecla = [this](Qt::Key k, std::function<void()> f) {
        auto *s = new QShortcut(QKeySequence(k), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [f] {
            try {
                f();
            } catch (const std::exception &e) {
                error_general(e);
            }
        });
    };
    tecla(Qt::Key_F6, [this] { abre_recibo(); });
    tecla(Qt::Key_F7, [this] { abre_ticket(); });
    tecla(Qt::Key_F8, [this] {
        if (lvRecibos->topLevelItemCount() > 0)
            imprimir_recibo();
    });
}

void frmFacVentas::muestra_recibos()
{
    lvRecibos->clear();
    for (const Cobro &c : documento().cobros())
        new QTreeWidgetItem(lvRecibos, fila_cobro(c));
    if (lvRecibos->topLevelItemCount() > 0)
        lvRecibos->setCurrentItem(lvRecibos->topLevelItem(0));
    suma_recibos();
}

void frmFacVentas::al_mostrar()
{
    frmDocVentas::al_mostrar();
    if (!lvRecibos)
        return;
    muestra_recibos();
    lvTickets->clear();
    if (NombreDocumento == Facturas && documento().valor(QStringLiteral("Cierre Caja")).toBool())
        for (const QStringList &f : filas_tickets(*bd(), documento().tickets()))
            new QTreeWidgetItem(lvTickets, f);
}

void frmFacVentas::al_calcular_totales()
{
    calcula_recibos();
}

void frmFacVentas::calcula_recibos()
{
    if (!lvRecibos)
        return;
    // A new document shows the schedule its save will write; a stored one keeps its collections.
    if (Añadiendo && documento().nuevo()) {
        const QString f = texto_caja(CajaFecha);
        documento().pon_cobros(calcula_cobros(*bd(), documento().tipo(), a_largo(texto_caja(8)), es_fecha(f) ? a_fecha(f) : QDate(),
                                              a_largo(texto_caja(CajaCliente)), a_simple(panelTotales->etiImportes[8]->text())));
    }
    muestra_recibos();
}

void frmFacVentas::suma_recibos()
{
    if (!etiSumaRecibos)
        return;
    const int k = G.MonedaPrincipal == 1 ? 1 : 2;
    float suma = 0;
    for (int i = 0; i < lvRecibos->topLevelItemCount(); ++i)
        suma += a_simple(lvRecibos->topLevelItem(i)->text(2));
    const float total = a_simple(panelTotales->etiImportes[8]->text());
    etiSumaRecibos->setText(formatea(QVariant(double(suma)), k));
    etiPendienteCobro->setText(formatea(QVariant(double(total - suma)), k));
}

void frmFacVentas::sale_caja_propia(int indice)
{
    frmDocVentas::sale_caja_propia(indice);
    // The date and the payment method change the schedule of a document being written.
    if ((indice == CajaFecha || indice == 8) && (Añadiendo || Modificado))
        calcula_recibos();
}

bool frmFacVentas::elimina_cobros_tambien()
{
    const QString p = NombreDocumento == Facturas ? QStringLiteral("¿Desea eliminar también los recibos de la factura?")
                                                  : QStringLiteral("¿Desea eliminar también los cobros de la nota?");
    return mensaje(p, Icono::Pregunta, Botones::SiNo, windowTitle()) == Si;
}

void frmFacVentas::abre_recibo()
{
    QTreeWidgetItem *i = lvRecibos->currentItem();
    if (!i || Añadiendo || !ventana_registrada(QStringLiteral("frmRecibosPagos")))
        return;
    if (Ventana *v = crea_ventana(QStringLiteral("frmRecibosPagos"))) {
        v->CodigoBusqueda = i->text(0);
        v->NombreDocumento = Textos[10];
        muestra_ventana(v);
    }
}

void frmFacVentas::abre_ticket()
{
    QTreeWidgetItem *i = lvTickets->currentItem();
    if (!i || !ventana_registrada(QStringLiteral("frmTicketVentas")))
        return;
    if (Ventana *v = crea_ventana(QStringLiteral("frmTicketVentas"))) {
        v->CodigoBusqueda = i->text(0);
        v->NombreDocumento = QStringLiteral("Tickets de Venta");
        muestra_ventana(v);
    }
}

void frmFacVentas::imprimir_recibo()
{
    QTreeWidgetItem *i = lvRecibos->currentItem();
    if (!i)
        return;
    // Without a format for the collection table there is nothing to print with.
    if (bd()->scalar(QStringLiteral("SELECT \"Codigo\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                                    "ORDER BY \"Codigo\" LIMIT 1"),
                     {Textos[10]})
            .isNull())
        return;
    if (Añadiendo) {
        mensaje(QStringLiteral("No existe ninguna ") + Textos[1] + QStringLiteral(" activa.\nDebe de guardar la ") + Textos[1] +
                    QStringLiteral(" que se está creando."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    if (pregunta_guardar())
        return;
    impresion::abre_dialogo_impresion(this, Textos[10], a_largo(i->text(0)));
}

void frmFacVentas::envia_sms()
{
    Ventana *sms = crea_ventana(QStringLiteral("frmUtiSMS"));
    if (!sms)
        return;
    sms->setProperty("DestinatarioInicio", texto_caja(17));
    muestra_ventana(sms);
}

void registra_ventanas_facturas()
{
    registra_ventana(QStringLiteral("frmFacVentas"), [] { return new frmFacVentas(QString()); }, {{}, schema::tipos_de_ventana(QStringLiteral("frmFacVentas"))});
}

} // namespace ventas
