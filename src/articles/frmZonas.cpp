// The zone window on the master-record frame, with its customers, statistics and monthly totals.
#include "articles/frmZonas.h"

#include "articles/zonas.h"
#include "masters/codigos.h"
#include "masters/ventanas/pestanas.h"
#include "services/ventanas/listas.h"
#include "services/ventanas/abrir.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace documentos;
using namespace informes;
using namespace maestros;
using namespace servicios;

namespace articulos {

namespace {
// The least widths of the customers' columns, in twips.
const std::vector<int> AnchosClientes{1000, 2000, 2000, 1200, 1000, 1500};
} // namespace

PestanaClientesZona::PestanaClientesZona(frmFichero *ventana) : m_ventana(ventana)
{
    auto *v = new QVBoxLayout(this);
    toolClientes = new QToolBar(this);
    const auto boton = [this](const char *clave, const char *consejo) {
        QAction *a = toolClientes->addAction(QString::fromUtf8(clave));
        a->setObjectName(QString::fromUtf8(clave));
        a->setToolTip(QString::fromUtf8(consejo));
        return a;
    };
    toolClientes->addSeparator();
    connect(boton("actualizar", "Actualizar (F5)"), &QAction::triggered, this, [this] { lista_relacionados(); });
    connect(boton("ver", "Ver Cliente (F6)"), &QAction::triggered, this, [this] { abre_relacionado(); });
    toolClientes->addSeparator();
    connect(boton("imprimir", "Imprimir (F8)"), &QAction::triggered, this, [this] { imprime_relacionados(false); });
    connect(boton("imprimir seleccion", "Imprimir Selección (F9)"), &QAction::triggered, this,
            [this] { imprime_relacionados(true); });
    toolClientes->addSeparator();
    v->addWidget(toolClientes);
    lvClientes = new QTreeWidget(this);
    lvClientes->setObjectName(QStringLiteral("lvClientes"));
    lvClientes->setRootIsDecorated(false);
    lvClientes->setAllColumnsShowFocus(true);
    lvClientes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvClientes->setUniformRowHeights(true);
    lvClientes->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Razon Social"), QStringLiteral("Domicilio"),
                                 QStringLiteral("Telefono 1"), QStringLiteral("Cod. Postal"), QStringLiteral("Poblacion")});
    ajusta_columnas(lvClientes, AnchosClientes);
    v->addWidget(lvClientes, 1);
    connect(lvClientes, &QTreeWidget::itemDoubleClicked, this, [this] { abre_relacionado(); });
    connect(lvClientes->header(), &QHeaderView::sectionClicked, this, [this](int c) { ordena_lista(lvClientes, c); });
}

void PestanaClientesZona::limpia() { lvClientes->clear(); }
QWidget *PestanaClientesZona::foco() { return lvClientes; }

bool PestanaClientesZona::tecla(int clave)
{
    switch (clave) {
    case Qt::Key_F5: lista_relacionados(); return true;
    case Qt::Key_F6: abre_relacionado(); return true;
    case Qt::Key_F8: imprime_relacionados(false); return true;
    case Qt::Key_F9: imprime_relacionados(true); return true;
    default: return false;
    }
}

void PestanaClientesZona::lista_relacionados()
{
    lvClientes->clear();
    const std::optional<qint32> zona = articulos::codigo_zona(m_ventana->texto(0));
    if (!zona)
        return;
    try {
        QList<QTreeWidgetItem *> filas;
        for (const articulos::ClienteZona &c : articulos::clientes_zona(db::shared(), *zona))
            filas << new FilaLista({c.codigo, c.razon_social, c.domicilio, c.telefono, c.codigo_postal, c.poblacion});
        lvClientes->addTopLevelItems(filas);
        ajusta_columnas(lvClientes, AnchosClientes);
        lvClientes->setFocus();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void PestanaClientesZona::abre_relacionado()
{
    if (lvClientes->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *it = lvClientes->currentItem() ? lvClientes->currentItem() : lvClientes->topLevelItem(0);
    abre_formulario(QStringLiteral("frmClientes"), it->text(0), QString());
}

void PestanaClientesZona::imprime_relacionados(bool solo_seleccion)
{
    imprime_lista(lvClientes, QStringLiteral("Clientes de la Zona: ") + m_ventana->texto(0) + QStringLiteral(" - ") + m_ventana->texto(1),
                  solo_seleccion, QString(), QString(), QString(), QString(), true, true, false);
}

frmZonas::frmZonas(QWidget *parent) : frmFichero(descripcion_zonas(), parent)
{
    setObjectName(QStringLiteral("frmZonas"));
    clientes = new PestanaClientesZona(this);
    añade_pestana(clientes, QStringLiteral("&Clientes"), clientes);
    static const documentos::Parte zonas = documentos::parte_zonas();
    estadisticas = new PestanaEstadisticas(
        this,
        [](qint32 zona, const RangoFechas &r, const QStringList &clausulas) { return estadisticas_parte(zonas, zona, r, clausulas); },
        QStringLiteral("de la zona "));
    añade_pestana(estadisticas, QStringLiteral("&Estadisticas"), estadisticas);
    acumulados = new PestanaAcumulados(
        this, documentos::series_parte(zonas),
        [](qint32 zona, const QStringList &c) { return documentos::acumulados_parte(zonas, zona, c, QDate::currentDate()); },
        QStringLiteral("de la zona "), std::nullopt);
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
}

} // namespace articulos
