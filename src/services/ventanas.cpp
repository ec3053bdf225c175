/*
 * Turns a window's name into a new window through a table of factories, and shows it inside the
 * MDI area, or as a window of its own while no area is set. A factory has to be registered before
 * its name is asked for; an unknown name gives null. Shown windows delete themselves when closed.
 */
#include "services/ventanas.h"

#include "services/ayudas_ventana.h"

#include <QHash>
#include <algorithm>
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
    // The hint is cut to the area, then raised to the minimum, itself cut: with 800 by 600 free, a
    // hint of 1000 by 500 opens 800 by 500.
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
