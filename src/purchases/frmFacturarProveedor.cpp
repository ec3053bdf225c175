// The supplier invoicing window: a supplier's delivery notes registered as one purchase invoice.
#include "purchases/frmFacturarProveedor.h"

#include "documents/doc_terceros.h"
#include "document_windows/frmDocumento.h"
#include "services/importe_letra.h"
#include "purchases/compras.h"
#include "purchases/frmDocCompras.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/numeracion.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/validacion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace servicios;

namespace compras {

using namespace documentos;
using namespace calculos;
using namespace ventanas_documento;

namespace {

const QString Titulo = QStringLiteral("Registrar Albaranes de un Proveedor");
const QString Cabecera = schema::cabecera_de(schema::Tipo::FacturasCompra);

} // namespace

frmFacturarProveedor::frmFacturarProveedor(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmFacturarProveedor"));
    setWindowTitle(Titulo);
    // Idle, with every box disabled, the window itself takes the keys of its commands.
    setFocusPolicy(Qt::StrongFocus);
    auto *exterior = new QVBoxLayout(this);
    toolFichero = barra_facturacion(this, QStringLiteral("Factura de Compra"), true,
                                    {[this] { valida_guardar(); }, [this] { cancelar(); }, [this] { nuevo_registro(); }, [this] { salir(); }});
    exterior->addWidget(toolFichero);
    // Below the toolbar, scrolled where the screen is too small for it.
    QVBoxLayout *v = area_desplazada(this, exterior);

    auto caja = [&](int i, int ancho, bool enteros) {
        auto *c = new QLineEdit;
        c->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        c->setMaxLength(ancho);
        if (enteros)
            solo_enteros(c);
        c->installEventFilter(this);
        // A box taking the focus selects its text: what is typed replaces it.
        selecciona_al_entrar(c);
        m_cajas.insert(i, c);
        return c;
    };
    auto nombre = [&](int i) {
        auto *l = new QLabel;
        l->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        m_nombres.insert(i, l);
        return l;
    };
    // A lookup box with its search button and its name.
    auto busqueda = [&](QGridLayout *g, int fila, int i, const QString &consejo) {
        auto *h = new QHBoxLayout;
        h->addWidget(caja(i, i == 4 ? 6 : 2, true));
        m_buscar.insert(i, boton_buscar(i, consejo, [this, i] { busca(i); }));
        h->addWidget(m_buscar.value(i));
        g->addLayout(h, fila, 1);
        g->addWidget(nombre(i), fila, 2, 1, 3);
    };
    tabFichero = new QTabWidget;
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    v->addWidget(tabFichero);
    QGridLayout *paginas[3];
    for (const char *t : {"Datos &Generales", "Datos &Comerciales", "&Pagos"}) {
        auto *p = new QWidget;
        paginas[tabFichero->count()] = new QGridLayout(p);
        tabFichero->addTab(p, QString::fromUtf8(t));
    }
    QGridLayout *g = paginas[0];
    auto *numero = new QHBoxLayout;
    numero->addWidget(caja(24, 2, true));
    numero->addWidget(new QLabel(QStringLiteral("/")));
    numero->addWidget(caja(0, 5, true));
    g->addWidget(new QLabel(QStringLiteral("Nº Factura:")), 0, 0);
    g->addLayout(numero, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha:")), 1, 0);
    g->addWidget(caja(1, 10, false), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Moneda:")), 1, 2);
    g->addWidget(nombre(1), 1, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Proveedor:")), 2, 0);
    busqueda(g, 2, 4, QStringLiteral("Busca un proveedor"));
    g->addWidget(new QLabel(QStringLiteral("Su Num. Factura:")), 3, 0);
    g->addWidget(caja(3, 25, false), 3, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Observaciones:")), 4, 0);
    txtObservaciones = new QPlainTextEdit;
    txtObservaciones->setObjectName(QStringLiteral("bdCampo5"));
    txtObservaciones->setMaximumHeight(52);
    g->addWidget(txtObservaciones, 4, 1, 1, 4);
    g->setColumnStretch(4, 1);

    g = paginas[1];
    g->addWidget(new QLabel(QStringLiteral("Forma de Pago:")), 0, 0);
    busqueda(g, 0, 8, QStringLiteral("Busca una forma de pago"));
    g->addWidget(new QLabel(QStringLiteral("Transportista:")), 1, 0);
    g->addWidget(caja(19, 17, false), 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Portes:")), 2, 0);
    comPortes = new QComboBox;
    comPortes->setObjectName(QStringLiteral("comPortes"));
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    g->addWidget(comPortes, 2, 1, 1, 2);
    g->setColumnStretch(4, 1);
    g->setRowStretch(3, 1);

    // The payments page: the schedule and its sums.
    g = paginas[2];
    for (int i : {9, 10}) {
        etiImportes[i] = new QLabel;
        etiImportes[i]->setObjectName(QStringLiteral("etiImportes%1").arg(i));
        etiImportes[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiImportes[i]->setFrameShape(QFrame::StyledPanel);
        etiImportes[i]->setMinimumWidth(80);
    }
    lvPagos = lista_plazos(QStringLiteral("lvPagos"));
    lvPagos->setMaximumHeight(110);
    g->addWidget(lvPagos, 0, 0, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Suma:")), 1, 0);
    g->addWidget(etiImportes[9], 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Pte. Pago:")), 1, 2);
    g->addWidget(etiImportes[10], 1, 3);
    g->setColumnStretch(4, 1);

    // The two lists of notes, the buttons that move them and the totals.
    panelAlbaranes = new PanelAlbaranes({QStringLiteral("Num."), QStringLiteral("Fecha"), QString(), QStringLiteral("Su Alb."),
                                         QStringLiteral("Importe")},
                                        {600, 950, 2, 700, 1050},
                                        {QStringLiteral("Albaranes de Compra Disponibles"), QStringLiteral("Albaranes de Compra Seleccionados")});
    v->addWidget(panelAlbaranes);
    panelAlbaranes->enlaza(this);

    pon_pista(bdCampo(4), QStringLiteral("  F4 Buscar Proveedor "));
    pon_pista(bdCampo(8), QStringLiteral("  F4 Buscar Forma de Pago "));
    primeros_de_pagina(tabFichero, {{bdCampo(0), bdCampo(1)}, {bdCampo(8)}, {lvPagos}});

    limpia_documento();
    habilita_todo(false);
    activa_botones(toolFichero, 1, true);

    // The focus order Enter and Esc walk.
    std::vector<QWidget *> orden;
    for (int i : {24, 0, 1, 4, 3})
        orden.push_back(bdCampo(i));
    orden.insert(orden.end(), {txtObservaciones, tabFichero, bdCampo(8), bdCampo(19), comPortes, m_buscar.value(4), btnAgregar,
                               btnAgregarTodos, btnQuitar, btnQuitarTodos, gridAlbaranesDisponibles, gridAlbaranesSeleccionados,
                               m_buscar.value(8), lvPagos});
    teclado_facturacion(this, {orden, m_cajas, m_buscar.keys(), &Añadiendo, [this] { cancelar(); }, [this] { valida_guardar(); },
                               [this](int i) { busca(i); }});
}

void frmFacturarProveedor::busca(int i)
{
    busca_registro(bdCampo(i), etiNombre(i), i == 4 ? QStringLiteral("Proveedores") : QStringLiteral("Formas de Pago"),
                   QStringLiteral("Codigo"), i == 4 ? QStringLiteral("Razon Social") : QStringLiteral("Nombre"), i == 8,
                   i == 4 ? QStringLiteral("Razon Social") : QString());
}

QString frmFacturarProveedor::texto(int i) const
{
    return m_cajas.value(i) ? m_cajas.value(i)->text() : QString();
}

bool frmFacturarProveedor::eventFilter(QObject *o, QEvent *e)
{
    evento_caja(m_cajas, o, e, Añadiendo, Modificado, [this](int k) { sale_caja(k); });
    return Ventana::eventFilter(o, e);
}

void frmFacturarProveedor::sale_caja(int i)
{
    auto db = db::shared();
    QLineEdit *c = bdCampo(i);
    switch (i) {
    case 24:
        if (Añadiendo && !c->text().isEmpty()) {
            bdCampo(0)->setText(propone_contador(*db, Cabecera, a_largo(c->text()), windowTitle()));
            c->setText(QStringLiteral("%1").arg(a_largo(c->text()), 2, 10, QLatin1Char('0')));
        }
        break;
    case 0:
        if (!c->text().isEmpty())
            c->setText(QStringLiteral("%1").arg(a_largo(c->text()), 5, 10, QLatin1Char('0')));
        if (!c->text().isEmpty() &&
            !db->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(Cabecera)),
                        {numero_de_textos(texto(24), texto(0))})
                 .isNull()) {
            Añadiendo = false;
            Modificado = true;
            mensaje(QStringLiteral("La factura de compra nº ") + texto(24) + texto(0) + QStringLiteral(" ya existe."), Icono::Informacion,
                    Botones::Aceptar, windowTitle());
            c->setFocus();
        }
        break;
    case 1:
        valida_fecha(c);
        calcula_pagos();
        break;
    case 8:
        valida_codigo(c, etiNombre(8), QStringLiteral("Formas de Pago"), QStringLiteral("Nombre"));
        calcula_pagos();
        break;
    case 4: {
        valida_codigo(c, etiNombre(4), QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
        gridAlbaranesDisponibles->clear();
        gridAlbaranesSeleccionados->clear();
        m_albaranes.clear();
        std::optional<Tercero> d;
        if (!c->text().isEmpty() && !etiNombre(4)->text().isEmpty() && etiNombre(4)->text() != MarcaNoExiste)
            d = lee_tercero(*db, schema::tipo_documento(schema::Tipo::FacturasCompra), a_largo(c->text()), true);
        if (d) {
            avisa_proveedor(*d, c->text(), etiNombre(4)->text());
            comPortes->setCurrentIndex(d->portes == QLatin1String("P") ? 1 : 0);
            bdCampo(8)->setText(d->forma_pago);
            etiNombre(8)->setText(busca_campo(QStringLiteral("Formas de Pago"), a_largo(d->forma_pago), QStringLiteral("Nombre"), false, true));
            carga_albaranes();
        } else {
            comPortes->setCurrentIndex(0);
            bdCampo(8)->clear();
            etiNombre(8)->clear();
        }
        refresca();
        break;
    }
    default:
        break;
    }
}

void frmFacturarProveedor::carga_albaranes()
{
    for (AlbaranPendiente &a : albaranes_pendientes(*db::shared(), a_largo(texto(4)))) {
        auto *f = new QTreeWidgetItem(gridAlbaranesDisponibles, {QString::number(a.numero), texto_fecha(a), QString(), a.su_albaran, texto_importe(a)});
        f->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        gridAlbaranesDisponibles->setCurrentItem(f);
        const qint32 n = a.numero;
        m_albaranes.emplace(n, std::move(a));
    }
}

void frmFacturarProveedor::mueve(QTreeWidget *de, QTreeWidget *a, bool todos)
{
    if (todos) {
        while (de->topLevelItemCount() > 0)
            a->addTopLevelItem(de->takeTopLevelItem(0));
    } else if (QTreeWidgetItem *f = de->currentItem()) {
        a->addTopLevelItem(de->takeTopLevelItem(de->indexOfTopLevelItem(f)));
        a->setCurrentItem(f);
    }
    if (!Añadiendo && !Modificado)
        Modificado = true;
    refresca();
}

void frmFacturarProveedor::agregar(bool todos)
{
    mueve(gridAlbaranesDisponibles, gridAlbaranesSeleccionados, todos);
}

void frmFacturarProveedor::quitar(bool todos)
{
    mueve(gridAlbaranesSeleccionados, gridAlbaranesDisponibles, todos);
}

void frmFacturarProveedor::refresca()
{
    panelAlbaranes->refresca(4);
    calcula_totales();
}

void frmFacturarProveedor::calcula_totales()
{
    // Each note's totals were worked out once, when the supplier's notes were listed.
    std::vector<const AlbaranPendiente *> elegidos;
    for (int i = 0; i < gridAlbaranesSeleccionados->topLevelItemCount(); ++i)
        if (auto it = m_albaranes.find(qint32(a_largo(gridAlbaranesSeleccionados->topLevelItem(i)->text(0)))); it != m_albaranes.end())
            elegidos.push_back(&it->second);
    m_suma = suma_albaranes(elegidos);
    panelAlbaranes->muestra(elegidos.empty() ? nullptr : &m_suma);
    calcula_pagos();
}

void frmFacturarProveedor::calcula_pagos()
{
    m_pagos.clear();
    lvPagos->clear();
    if (Añadiendo || Modificado) {
        const QString f = texto(1);
        m_pagos = calcula_cobros(*db::shared(), schema::tipo_documento(schema::Tipo::FacturasCompra), a_largo(texto(8)), es_fecha(f) ? a_fecha(f) : QDate(),
                                 a_largo(texto(4)), m_suma.total);
    }
    muestra_plazos(lvPagos, m_pagos, m_suma.total, etiImportes[9], etiImportes[10]);
}

void frmFacturarProveedor::limpia_documento()
{
    limpia_cabecera(m_cajas, m_nombres, txtObservaciones);
    comPortes->setCurrentIndex(0);
    panelAlbaranes->limpia();
    m_albaranes.clear();
    m_suma = {};
    lvPagos->clear();
    m_pagos.clear();
    for (int i : {9, 10})
        etiImportes[i]->clear();
}

void frmFacturarProveedor::habilita_todo(bool si)
{
    for (QLineEdit *c : m_cajas)
        c->setEnabled(si);
    for (QWidget *w : std::initializer_list<QWidget *>{txtObservaciones, comPortes, gridAlbaranesDisponibles, gridAlbaranesSeleccionados,
                                                      lvPagos, btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos})
        w->setEnabled(si);
    for (QPushButton *b : m_buscar)
        b->setEnabled(si);
    for (QAction *a : toolFichero->actions())
        a->setEnabled(si);
}

void frmFacturarProveedor::nuevo_registro()
{
    if (Añadiendo)
        return;
    habilita_todo(true);
    const QString serie = texto(24).isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy")).right(2) : texto(24);
    limpia_documento();
    bdCampo(24)->setText(serie);
    Añadiendo = true;
    Modificado = true;
    activa_botones(toolFichero, 2, true);
    bdCampo(1)->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    etiNombre(1)->setText(nombre_moneda(moneda_principal()));
    refresca();
    bdCampo(24)->setFocus();
    bdCampo(0)->setText(propone_contador(*db::shared(), Cabecera, a_largo(serie), windowTitle()));
}

bool frmFacturarProveedor::valida_guardar()
{
    const QString titulo = windowTitle();
    if (!cabecera_factura_valida(m_cajas, {24, 0}, Añadiendo, Modificado, QStringLiteral("Proveedor:"), titulo))
        return false;
    Registro r;
    r.numero = numero_de_textos(texto(24), texto(0));
    r.fecha = a_fecha(texto(1));
    r.proveedor = a_largo(texto(4));
    r.forma_pago = a_largo(texto(8));
    r.su_factura = texto(3);
    r.observaciones = txtObservaciones->toPlainText();
    r.transportista = texto(19);
    r.tipo_portes = comPortes->currentIndex() == 0 ? QStringLiteral("D") : QStringLiteral("P");
    for (int i = 0; i < gridAlbaranesSeleccionados->topLevelItemCount(); ++i) {
        r.albaranes.push_back(qint32(a_largo(gridAlbaranesSeleccionados->topLevelItem(i)->text(0))));
        if (auto it = m_albaranes.find(r.albaranes.back()); it != m_albaranes.end())
            r.mostrados.push_back(it->second);
    }
    documentos::FacturaEscrita escrita;
    if (!escribe_factura([&] { return registra_albaranes(*db::shared(), r, &escrita); }, bdCampo(24), bdCampo(0), Cabecera, titulo))
        return false;
    if (!escrita.aviso.isEmpty())
        mensaje(escrita.aviso, Icono::Exclamacion, Botones::Aceptar, titulo);
    mensaje(QStringLiteral("Factura de Compra nº ") + texto(24) + texto(0) + QStringLiteral(" creada correctamente."), Icono::Informacion,
            Botones::Aceptar, titulo);
    limpia_documento();
    habilita_todo(false);
    Modificado = Añadiendo = false;
    activa_botones(toolFichero, 1, true);
    return true;
}

void frmFacturarProveedor::cancelar()
{
    limpia_documento();
    habilita_todo(false);
    Modificado = Añadiendo = false;
    activa_botones(toolFichero, 1, true);
}

void frmFacturarProveedor::salir()
{
    cierra_ventana(this);
}

void frmFacturarProveedor::closeEvent(QCloseEvent *e)
{
    // "Salir" and the close box ask the same; a refused registration keeps the window open.
    if (!pregunta_al_cerrar(Añadiendo || Modificado,
                            QStringLiteral("La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?"), windowTitle(),
                            [this] { return valida_guardar(); })) {
        e->ignore();
        return;
    }
    Ventana::closeEvent(e);
}

} // namespace compras
