#include "services/ventanas/ventanas.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/marco_foco.h"

#include <QHash>
#include <algorithm>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace servicios {

namespace {
QHash<QString, FabricaVentana> &registro()
{
    static QHash<QString, FabricaVentana> r;
    return r;
}
// Table or document type to window name, in registration order (a later registration takes over).
QHash<QString, QString> &por_tabla()
{
    static QHash<QString, QString> r;
    return r;
}
QHash<QString, QString> &por_documento()
{
    static QHash<QString, QString> r;
    return r;
}
QPointer<QMdiArea> g_area;
} // namespace

Ventana::Ventana(QWidget *parent, const QString &nombre, const QString &titulo) : QWidget(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
}

void registra_ventana(const QString &nombre, FabricaVentana fabrica, AperturasVentana abre)
{
    registro().insert(nombre, std::move(fabrica));
    for (const QString &t : abre.tablas)
        por_tabla().insert(t, nombre);
    for (const QString &d : abre.documentos)
        por_documento().insert(d, nombre);
}

QString ventana_de_tabla(const QString &tabla)
{
    const QString v = por_tabla().value(tabla);
    return ventana_registrada(v) ? v : QString();
}

QString ventana_de_documento(const QString &tipo)
{
    const QString v = por_documento().value(tipo);
    return ventana_registrada(v) ? v : QString();
}

bool ventana_registrada(const QString &nombre)
{
    return registro().contains(nombre);
}

QStringList ventanas_registradas()
{
    QStringList nombres = registro().keys();
    nombres.sort();
    return nombres;
}

Ventana *crea_ventana(const QString &nombre)
{
    const auto it = registro().constFind(nombre);
    return it == registro().constEnd() ? nullptr : (*it)();
}

void establece_area_mdi(QMdiArea *area) { g_area = area; }

QMdiArea *area_mdi() { return g_area; }

void cierra_ventana(QWidget *ventana)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
        sub->close();
    else
        ventana->close();
}

QMdiSubWindow *muestra_ventana(QWidget *ventana)
{
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    marca_foco(ventana);
    if (!g_area) {
        ventana->show();
        return nullptr;
    }
    QMdiSubWindow *sub = g_area->addSubWindow(ventana);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window taller or wider than the area would open with its top out of reach.
    const QSize espacio = g_area->viewport()->size();
    QSize tam = sub->sizeHint().boundedTo(espacio);
    tam = tam.expandedTo(sub->minimumSizeHint().boundedTo(espacio));
    sub->resize(tam);
    sub->show();
    if (ventana->property(kCentrarAlMostrar).toBool())
        sub->move(std::max(0, (espacio.width() - sub->width()) / 2), std::max(0, (espacio.height() - sub->height()) / 2));
    else if (sub->y() + sub->height() > espacio.height() || sub->x() + sub->width() > espacio.width())
        sub->move(0, 0);
    return sub;
}

} // namespace servicios
