// The receiving and serving frame: the order loaded with its pending quantities, the lines edited
// in the grid (an article typed is priced for the order's party), and the run with its question.
#include "orders/frmPedidoPendiente.h"

#include "documents/generacion.h"
#include "services/abrir.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace servicios;

namespace pedidos {

namespace {

enum Columna { Articulo, Descripcion, Coste, Cantidad, Precio, Dto, Importe, IVA, RE, Maquina };

QTableWidget *rejilla(const QString &nombre, const QStringList &titulos)
{
    auto *g = new QTableWidget(1, int(titulos.size()));
    g->setObjectName(nombre);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    return g;
}

// A rate shown without a kind: whole without decimals, otherwise in its general form.
QString tasa(float v)
{
    return formatea(double(v));
}

} // namespace

frmPedidoPendiente::frmPedidoPendiente(Clase clase, const QString &titulo, const QString &destino,
                                       const QString &boton, QWidget *parent)
    : Ventana(parent), m_clase(clase)
{
    setWindowTitle(titulo);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    v->addLayout(g);
    auto caja = [&](int i) {
        auto *c = new QLineEdit;
        c->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        m_cajas.insert(i, c);
        return c;
    };
    g->addWidget(new QLabel(QStringLiteral("Nº Pedido:")), 0, 0);
    g->addWidget(caja(0), 0, 1);
    auto *moneda = new QLabel;
    moneda->setObjectName(QStringLiteral("etiNombre1"));
    m_nombres.insert(1, moneda);
    g->addWidget(moneda, 0, 2);
    g->addWidget(new QLabel(destino), 0, 3);
    comDestino = new QComboBox;
    comDestino->setObjectName(clase == Clase::Recepcion ? QStringLiteral("comRecibir") : QStringLiteral("comServir"));
    comDestino->addItems(destinos(clase));
    g->addWidget(comDestino, 0, 4);
    const char *importes[] = {"% Dto. P. Pago:", "Gastos:", "Portes:"};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(importes[i])), 1, 2 * i);
        g->addWidget(caja(20 + i), 1, 2 * i + 1);
        connect(bdCampo(20 + i), &QLineEdit::editingFinished, this, [this, i] {
            QLineEdit *c = bdCampo(20 + i);
            if (c->text().isEmpty())
                return;
            const int tipo = i == 0 ? int(FormatoDescuento) : etiNombre(1)->text() == QLatin1String("Pesetas") ? 1 : 2;
            c->setText(formatea(a_simple(c->text()), tipo));
            calcula_totales();
        });
    }
    connect(bdCampo(0), &QLineEdit::editingFinished, this, &frmPedidoPendiente::sale_numero);

    gridPedido = rejilla(QStringLiteral("gridPedido"),
                         {QStringLiteral("Artículo"), QStringLiteral("Descripción"), QStringLiteral("Coste"),
                          QStringLiteral("Cantidad"), QStringLiteral("Servido"), QStringLiteral("Pendiente"),
                          QStringLiteral("Precio")});
    gridPedido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPedido->hideColumn(2);
    v->addWidget(gridPedido);
    QStringList columnas{QStringLiteral("Artículo"), QStringLiteral("Descripción"), QStringLiteral("Coste"),
                         QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Dto."),
                         QStringLiteral("Importe"), QStringLiteral("IVA"), QStringLiteral("RE")};
    if (clase == Clase::Recepcion)
        columnas << QStringLiteral("Maquina");
    gridArticulos = rejilla(QStringLiteral("gridArticulos"), columnas);
    gridArticulos->hideColumn(Coste);
    v->addWidget(gridArticulos);
    connect(gridArticulos, &QTableWidget::cellChanged, this, &frmPedidoPendiente::cambia_celda);

    auto *pie = new QHBoxLayout;
    v->addLayout(pie);
    pie->addWidget(new QLabel(QStringLiteral("TOTAL:")));
    etiTotal = new QLabel;
    etiTotal->setObjectName(QStringLiteral("etiImportes8"));
    pie->addWidget(etiTotal);
    pie->addStretch();
    btnEjecutar = new QPushButton(boton);
    btnEjecutar->setObjectName(clase == Clase::Recepcion ? QStringLiteral("btnRecibir") : QStringLiteral("btnServir"));
    pie->addWidget(btnEjecutar);
    connect(btnEjecutar, &QPushButton::clicked, this, [this] {
        try {
            ejecuta_pedido();
        } catch (const std::exception &e) {
            error_general(e);
        }
    });
    limpia_documento();
}

void frmPedidoPendiente::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    // An order passed in (the order window's button) is loaded once, at the first showing.
    if (!CodigoBusqueda.isEmpty()) {
        const QString n = CodigoBusqueda;
        CodigoBusqueda.clear();
        bdCampo(0)->setText(n);
        sale_numero();
    }
}

void frmPedidoPendiente::sale_numero()
{
    const QString n = bdCampo(0)->text().trimmed();
    if (n.isEmpty())
        return;
    try {
        if (!pedidos::carga_pedido(*db::shared(), m_clase, a_largo(n)).existe) {
            mensaje(QStringLiteral("Este pedido no existe."));
            limpia_documento();
            bdCampo(0)->setFocus();
            return;
        }
        carga_pedido(n);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmPedidoPendiente::pon_celda(QTableWidget *g, int fila, int columna, const QString &texto)
{
    if (QTableWidgetItem *i = g->item(fila, columna))
        i->setText(texto);
    else
        g->setItem(fila, columna, new QTableWidgetItem(texto));
}

QString frmPedidoPendiente::celda(int fila, int columna) const
{
    const QTableWidgetItem *i = gridArticulos->item(fila, columna);
    return i ? i->text() : QString();
}

void frmPedidoPendiente::limpia_documento()
{
    m_cargando = true;
    for (QLineEdit *c : std::as_const(m_cajas))
        c->clear();
    for (QLabel *l : std::as_const(m_nombres))
        l->clear();
    for (QTableWidget *g : {gridPedido, gridArticulos}) {
        g->clearContents();
        g->setRowCount(1);
        g->setCurrentCell(0, 0);
    }
    etiTotal->clear();
    m_cargando = false;
}

void frmPedidoPendiente::carga_pedido(const QString &numero)
{
    limpia_documento();
    bdCampo(0)->setText(numero);
    const PedidoCargado p = pedidos::carga_pedido(*db::shared(), m_clase, a_largo(numero));
    if (!p.existe)
        return;
    const int moneda = p.moneda == 1 ? 1 : 2;
    bdCampo(20)->setText(formatea(p.descuento_pp, int(FormatoDescuento)));
    bdCampo(21)->setText(formatea(p.gastos, moneda));
    bdCampo(22)->setText(formatea(p.portes, moneda));
    if (p.lineas.empty())
        return;
    etiNombre(1)->setText(moneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
    m_cargando = true;
    gridPedido->setRowCount(int(p.lineas.size()));
    gridArticulos->setRowCount(int(p.lineas.size()));
    for (int f = 0; f < int(p.lineas.size()); ++f) {
        const LineaPendiente &l = p.lineas[size_t(f)];
        const QString textos[] = {l.linea.articulo, l.linea.descripcion, formatea(l.linea.coste, moneda),
                                  formatea(l.pedida, int(FormatoCantidades)), formatea(l.servida, int(FormatoCantidades)),
                                  formatea(l.pendiente, int(FormatoCantidades)), formatea(l.linea.precio, moneda)};
        for (int c = 0; c < 7; ++c)
            pon_celda(gridPedido, f, c, textos[c]);
        pon_celda(gridArticulos, f, Articulo, l.linea.articulo);
        pon_celda(gridArticulos, f, Descripcion, l.linea.descripcion);
        pon_celda(gridArticulos, f, Coste, formatea(l.linea.coste, moneda));
        pon_celda(gridArticulos, f, Cantidad, formatea(l.pendiente, int(FormatoCantidades)));
        pon_celda(gridArticulos, f, Precio, formatea(l.linea.precio, moneda));
        pon_celda(gridArticulos, f, Dto, formatea(l.linea.descuento, int(FormatoDescuento)));
        pon_celda(gridArticulos, f, IVA, tasa(l.linea.iva));
        pon_celda(gridArticulos, f, RE, tasa(l.linea.re));
        if (gridArticulos->columnCount() > Maquina)
            pon_celda(gridArticulos, f, Maquina, l.linea.maquina);
    }
    m_cargando = false;
    calcula_totales();
    gridPedido->setCurrentCell(0, 0);
    gridArticulos->setCurrentCell(0, 0);
}

void frmPedidoPendiente::cambia_celda(int fila, int columna)
{
    if (m_cargando)
        return;
    try {
        if (columna == Articulo)
            pon_articulo(fila);
        if (columna != Importe)
            calcula_totales();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmPedidoPendiente::pon_articulo(int fila)
{
    const documentos::LineaPreciada l = precia_linea(*db::shared(), m_clase, a_largo(bdCampo(0)->text()),
                                                     celda(fila, Articulo), QDate::currentDate());
    m_cargando = true;
    if (!l.existe) {
        pon_celda(gridArticulos, fila, Articulo, QString());
    } else {
        const int moneda = int(G.MonedaPrincipal);
        pon_celda(gridArticulos, fila, Descripcion, l.descripcion.value(0));
        pon_celda(gridArticulos, fila, Coste, formatea(l.coste, moneda));
        pon_celda(gridArticulos, fila, Cantidad, formatea(l.cantidad, int(FormatoCantidades)));
        pon_celda(gridArticulos, fila, Precio, formatea(l.precio, moneda));
        pon_celda(gridArticulos, fila, Dto, formatea(l.descuento, int(FormatoDescuento)));
        pon_celda(gridArticulos, fila, IVA, tasa(l.iva));
        pon_celda(gridArticulos, fila, RE, tasa(l.re));
    }
    m_cargando = false;
}

std::vector<documentos::LineaDocumento> frmPedidoPendiente::lineas() const
{
    std::vector<documentos::LineaDocumento> r;
    for (int f = 0; f < gridArticulos->rowCount(); ++f) {
        documentos::LineaDocumento l;
        l.articulo = celda(f, Articulo);
        l.descripcion = celda(f, Descripcion);
        l.coste = a_simple(celda(f, Coste));
        l.cantidad = a_simple(celda(f, Cantidad));
        l.precio = a_simple(celda(f, Precio));
        l.descuento = a_simple(celda(f, Dto));
        l.iva = a_simple(celda(f, IVA));
        l.re = a_simple(celda(f, RE));
        l.maquina = celda(f, Maquina);
        r.push_back(std::move(l));
    }
    return r;
}

void frmPedidoPendiente::calcula_totales()
{
    // The line amounts into "Importe"; the total of the amounts, in the window's currency.
    const int moneda = etiNombre(1)->text() == QLatin1String("Pesetas") ? 1 : 2;
    m_cargando = true;
    float suma = 0;
    const std::vector<documentos::LineaDocumento> l = lineas();
    for (int f = 0; f < int(l.size()); ++f) {
        const float importe = l[size_t(f)].importe();
        suma += importe;
        pon_celda(gridArticulos, f, Importe, l[size_t(f)].articulo.isEmpty() && importe == 0 ? QString() : formatea(importe, moneda));
    }
    etiTotal->setText(formatea(suma, moneda));
    m_cargando = false;
}

void frmPedidoPendiente::ejecuta_pedido()
{
    Peticion p;
    p.pedido = a_largo(bdCampo(0)->text());
    p.destino = comDestino->currentText();
    p.descuento_pp = a_simple(bdCampo(20)->text());
    p.gastos = a_simple(bdCampo(21)->text());
    p.portes = a_simple(bdCampo(22)->text());
    p.lineas = lineas();
    const Resultado r = ejecuta(*db::shared(), m_clase, p);
    if (r.encontrado && !r.ok) {
        mensaje(r.mensaje, Icono::Critico);
        return;
    }
    limpia_documento();
    bdCampo(0)->setFocus();
    if (!r.encontrado)
        return;
    QApplication::processEvents();
    if (mensaje(r.mensaje, Icono::Pregunta, Botones::SiNo, documentos::TituloNuevoDocumento) == Si)
        abre_formulario(documentos::ventana_documento(r.tipo), QString::number(r.numero), r.tipo);
}

} // namespace pedidos
