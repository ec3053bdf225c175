// What every record window (masters, documents, tickets, print formats) builds the same way: the
// toolbar buttons, keys, tooltips and hints from its command rows, and the first steps of its
// activation.
#pragma once

#include "services/comandos.h"
#include "services/errores.h"
#include "services/ventanas/teclado_ventana.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QPoint;
class QToolBar;
class QWidget;

namespace servicios {

class AltaPendiente;
class Ventana;

// A command row with its member bound to the window and its hint in the record's words.
struct FilaComando {
    int posicion = 0;
    QString clave, icono, respaldo, consejo, pista, texto, nombre_funcion;
    int tecla = 0;
    bool mayusculas = false;
    int funcion = 0;
    std::function<void()> accion;   // empty: the button runs nothing
};

// The rows of window v, each member run with its failures told by error_general.
template <class V>
std::vector<FilaComando> filas_comandos(V *v, const std::vector<Comando<V>> &comandos, const QStringList &palabras)
{
    std::vector<FilaComando> filas;
    for (const Comando<V> &c : comandos) {
        FilaComando f;
        f.posicion = c.posicion;
        f.clave = QString::fromUtf8(c.clave);
        f.icono = QString::fromUtf8(c.icono);
        f.respaldo = QString::fromUtf8(c.respaldo);
        f.consejo = QString::fromUtf8(c.consejo);
        f.pista = pista_comando(c.pista, palabras);
        f.texto = c.texto ? QString::fromUtf8(c.texto) : f.consejo.section(QStringLiteral(" ("), 0, 0);
        f.nombre_funcion = c.nombre_funcion ? QString::fromUtf8(c.nombre_funcion) : QString();
        f.tecla = c.tecla;
        f.mayusculas = c.mayusculas;
        f.funcion = c.funcion;
        if (c.miembro)
            f.accion = [v, m = c.miembro] {
                try {
                    (v->*m)();
                } catch (const std::exception &e) {
                    error_general(e);
                }
            };
        filas.push_back(std::move(f));
    }
    return filas;
}

// How a window takes its rows.
struct FormaBarra {
    QStringList sin_comandos;          // the rows the window leaves out
    bool teclas_funcion = false;       // the function keys alone too, named in the tooltips
    bool texto_bajo_icono = false;     // the caption under the picture
    int tamano_icono = 22;             // 0: the style's
    bool atajos_en_botones = false;    // the keys as the buttons' shortcuts on the window, not its keyboard filter
    bool pista_de_estado = false;      // the hint also as the button's status tip
    QStringList ordenes;               // the order buttons: checkable, one of them on, the first at the start
};

// The window's toolbar ("toolFichero") with one button per row in position order, a separator
// where positions are missing (never two together); each button's caption, tooltip (the function
// key named when the window takes it), picture, hint (property "pista") and keys from its row.
QToolBar *barra_comandos(QWidget *ventana, const std::vector<FilaComando> &filas, const FormaBarra &forma);
// The rows' Ctrl keys (and function keys) for the window's keyboard filter, those of the rows left out excepted.
std::vector<TecladoVentana::Atajo> atajos_comandos(const std::vector<FilaComando> &filas, const FormaBarra &forma);
// The button of a toolbar by its object name; null when there is none.
QAction *boton_comando(const QToolBar *barra, const QString &clave);
// The hint of the button at a point of the toolbar; empty over a separator or past the last button.
QString pista_en(const QToolBar *barra, const QPoint &punto);

// The first steps of every record window's activation: a window whose load failed is closed
// (cierra); a return from a quick add puts the focus back on the box that asked for it (enfoca).
// False when the activation ends there.
bool empieza_activacion(AltaPendiente &alta, bool carga_correcta, const std::function<void()> &cierra,
                        const std::function<void(int caja)> &enfoca);
// A record window's activation after its first showing: once the events waiting are done (unless an
// activation already ran, activado), and again each time its MDI subwindow is activated.
void programa_activacion(QWidget *ventana, const bool &activado, const std::function<void()> &activa);
// The record the opener asked for (CodigoBusqueda), acted on once so that later activations keep
// what was typed: shown by muestra, or "No se encontró <quien> con <dato> <codigo>" when it is not there.
void muestra_codigo_busqueda(Ventana &v, const std::function<bool(const QString &codigo)> &muestra, const QString &quien,
                             const QString &dato);

} // namespace servicios
