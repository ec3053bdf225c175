#include "services/ventanas.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QHash<QString, FabricaVentana> &registro()
{
    static QHash<QString, FabricaVentana> r;
    return r;
}
QPointer<QMdiArea> g_area;
} // namespace

void registra_ventana(const QString &nombre, FabricaVentana fabrica)
{
    registro().insert(nombre, std::move(fabrica));
}

bool ventana_registrada(const QString &nombre)
{
    return registro().contains(nombre);
}

Ventana *crea_ventana(const QString &nombre)
{
    const auto it = registro().constFind(nombre);
    return it == registro().constEnd() ? nullptr : (*it)();
}

void establece_area_mdi(QMdiArea *area) { g_area = area; }

QMdiArea *area_mdi() { return g_area; }

QMdiSubWindow *muestra_ventana(QWidget *ventana)
{
    ventana->setAttribute(Qt::WA_DeleteOnClose);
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
    if (sub->y() + sub->height() > espacio.height() || sub->x() + sub->width() > espacio.width())
        sub->move(0, 0);
    return sub;
}
