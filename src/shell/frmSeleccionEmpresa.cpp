/*
 * Lists the company files in a modal dialog and either opens the current row's company or deletes
 * it, as modelo says. The show event runs carga(), which picks the captions by modelo and fills
 * the rows, and then selecciona_fila_inicial(). acepta() serves both modes: opening a company
 * closes the dialog, while a deletion leaves it up for the next one. Select mode reuses one
 * instance between showings, so hiding it clears m_cargada and the next showing reads the files
 * again; delete mode builds its own window.
 */
#include "shell/frmSeleccionEmpresa.h"

#include "platform/desktop/type_ahead.h"
#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/colocacion.h"
#include "services/errores.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/agenda_apertura.h"
#include "shell/ventanas/apertura.h"
#include "shell/empresas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using namespace servicios;

namespace shell {

namespace {

// Must follow the order of the header labels and stay contiguous, because carga() loops from
// ColCodigo to ColFichero to set the widths.
enum Columna { ColCodigo, ColNombre, ColAno, ColFichero };

// Twips to pixels at 96 dpi.
int px(int twips) { return twips / 15; }

// Goes null by itself when the main window, as parent, destroys the dialog, so instancia() builds
// a new one instead of returning a dangling pointer.
QPointer<frmSeleccionEmpresa> g_instancia;

} // namespace

frmSeleccionEmpresa::frmSeleccionEmpresa(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selección de Empresa"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    lvEmpresas = new QTreeWidget(this);
    lvEmpresas->setObjectName(QStringLiteral("lvEmpresas"));
    lvEmpresas->setRootIsDecorated(false);
    lvEmpresas->setAllColumnsShowFocus(true);
    lvEmpresas->setSelectionMode(QAbstractItemView::SingleSelection);
    lvEmpresas->setMinimumSize(px(700 + 3400 + 540 + 800) + 24, px(3000));

    btnAceptar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    cuerpo_sobre_botones(this, lvEmpresas, {btnAceptar, btnCancelar}, true);

    connect(btnAceptar, &QPushButton::clicked, this, &frmSeleccionEmpresa::acepta);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvEmpresas, &QTreeWidget::itemDoubleClicked, this, [this] { acepta(); });

    // Without tracking, moves arrive only while a mouse button is held, and mouseMoveEvent() could
    // not clear the hint once the pointer leaves a push button.
    setMouseTracking(true);
    btnAceptar->installEventFilter(this);
    btnCancelar->installEventFilter(this);
}

frmSeleccionEmpresa *frmSeleccionEmpresa::instancia()
{
    if (!g_instancia)
        g_instancia = new frmSeleccionEmpresa(G.VentanaPrincipal.data());
    return g_instancia;
}

void frmSeleccionEmpresa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_cargada) {
        // Set before loading: carga() can show message boxes that run their own event loop, and
        // another show event in the meantime must not load the list twice.
        m_cargada = true;
        carga();
        selecciona_fila_inicial();
    }
}

void frmSeleccionEmpresa::carga()
{
    if (modelo == 1) {
        setWindowTitle(QStringLiteral("Eliminar Empresa"));
        btnAceptar->setText(QStringLiteral("&Eliminar"));
        btnCancelar->setText(QStringLiteral("&Salir"));
    } else {
        setWindowTitle(QStringLiteral("Selección de Empresa"));
        btnAceptar->setText(QStringLiteral("&Seleccionar"));
        btnCancelar->setText(QStringLiteral("&Cancelar"));
        // A new installation: offer the first company before listing.
        ofrece_empresa_inicial(
            [] {
                return mensaje(QStringLiteral("No hay ninguna empresa en la carpeta del programa.\n"
                                              "¿Desea crear la empresa 01?"),
                               Icono::Pregunta, Botones::SiNo, QStringLiteral("Selección de Empresa"))
                       == Si;
            },
            [](const db::Error &e) {
                if (dynamic_cast<const CarpetaNoEscribible *>(&e))
                    mensaje(e.text(), Icono::Exclamacion, Botones::Aceptar, QStringLiteral("Selección de Empresa"));
                else
                    error_general(e);
            });
    }
    centra_formulario(this);

    lvEmpresas->clear();
    lvEmpresas->setColumnCount(4);
    lvEmpresas->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Año"),
                                 QStringLiteral("Fichero")});
    lvEmpresas->setColumnWidth(ColCodigo, px(700));
    lvEmpresas->setColumnWidth(ColNombre, px(3400));
    lvEmpresas->setColumnWidth(ColAno, px(540));
    lvEmpresas->setColumnWidth(ColFichero, px(800));

    // Rewinds the walk before the first siguiente_empresa(), which is given no position of its
    // own; an empty name ends the loop.
    G.IndiceEmpresas = 0;
    for (QString fichero = siguiente_empresa(); !fichero.isEmpty(); fichero = siguiente_empresa()) {
        auto *fila = new QTreeWidgetItem(lvEmpresas);
        fila->setText(ColCodigo, dato_empresa_fichero(fichero, 0, 1));
        fila->setText(ColNombre, dato_empresa_fichero(fichero, 0, 2));
        fila->setText(ColAno, dato_empresa_fichero(fichero, 0, 3));
        fila->setText(ColFichero, fichero);
    }
    // The twip widths are the least; a column never clips its header or its cells.
    for (int c = ColCodigo; c <= ColFichero; ++c) {
        // Read first, because resizeColumnToContents() overwrites it. For the code column the
        // floor is 700 / 15 = 46 pixels: contents needing 60 widen it to 60, contents needing 30
        // leave it at 46.
        const int minimo = lvEmpresas->columnWidth(c);
        lvEmpresas->resizeColumnToContents(c);
        lvEmpresas->setColumnWidth(c, std::max(minimo, lvEmpresas->columnWidth(c)));
    }

    // Tells frmVantoresca::activacion() that the selection has been offered, so it does not open
    // again by itself while no company is open.
    G.PrimeraActivacion = false;
    servicios::quita_punteros_espera();
}

void frmSeleccionEmpresa::selecciona_fila_inicial()
{
    const int filas = lvEmpresas->topLevelItemCount();
    if (filas > 0) {
        // Delete mode starts on the first row, select mode on the last: with three companies,
        // index 0 or 2. An empty list gets no current row, which acepta() then reports.
        QTreeWidgetItem *fila = lvEmpresas->topLevelItem(modelo == 1 ? 0 : filas - 1);
        lvEmpresas->setCurrentItem(fila);
        lvEmpresas->scrollToItem(fila);
    }
    lvEmpresas->setFocus();
}

void frmSeleccionEmpresa::acepta()
{
    QTreeWidgetItem *fila = lvEmpresas->currentItem();
    if (lvEmpresas->topLevelItemCount() == 0 || !fila) {
        mensaje(QStringLiteral("Debe seleccionar alguna empresa."), Icono::Critico, Botones::Aceptar, windowTitle());
        return;
    }
    const QString fichero = fila->text(ColFichero);
    const QString codigo = fila->text(ColCodigo);
    const QString nombre = fila->text(ColNombre);

    if (modelo != 1) {
        if (!abre_empresa(fichero, codigo, nombre, windowTitle()))
            return;
        // Each reminder needs the exact text "Si"; any other value skips it. They show before
        // accept(), so the dialog is still up behind them.
        if (settings::read(QStringLiteral("OpcionesTPV"), QStringLiteral("MostrarAgendaInicio")) == QLatin1String("Si")) {
            chequea_agenda_dia();
            QCoreApplication::processEvents();
        }
        if (settings::read(QStringLiteral("OpcionesTPV"), QStringLiteral("MostrarRecibosPagosInicio"))
            == QLatin1String("Si")) {
            chequea_recibospagos_dia();
            QCoreApplication::processEvents();
        }
        accept();
        return;
    }

    // The callback puts the question to the user from inside elimina_empresa(), and any answer
    // other than Si counts as a refusal.
    const EliminacionEmpresa r = elimina_empresa(fichero, codigo, nombre, [this](const QString &pregunta) {
        return mensaje(pregunta, Icono::Pregunta, Botones::SiNo, windowTitle(), No) == Si;
    });
    // Error, message and outcome are looked at separately: an error does not hold back the
    // message, and the row goes only when eliminada is set.
    if (r.error)
        error_general(*r.error);
    if (!r.mensaje.isEmpty())
        mensaje(r.mensaje, Icono::Informacion, Botones::Aceptar, windowTitle());
    if (!r.eliminada)
        return;
    // Deleting the item also takes it out of the tree. The first remaining row becomes current so
    // that deleting can go on.
    delete fila;
    if (lvEmpresas->topLevelItemCount() > 0)
        lvEmpresas->setCurrentItem(lvEmpresas->topLevelItem(0));
    lvEmpresas->update();
    QCoreApplication::processEvents();
}

void frmSeleccionEmpresa::chequea_agenda_dia()
{
    const QString texto = texto_agenda_dia(QDate::currentDate());
    if (!texto.isEmpty())
        mensaje(texto, Icono::Informacion, Botones::Aceptar, TituloAplicacion);
}

void frmSeleccionEmpresa::chequea_recibospagos_dia()
{
    const QString texto = texto_recibospagos_dia(QDate::currentDate());
    if (!texto.isEmpty())
        mensaje(texto, Icono::Informacion, Botones::Aceptar, TituloAplicacion);
}

bool frmSeleccionEmpresa::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter) {
        if (o == btnAceptar)
            escribe_mensaje(modelo == 1 ? QStringLiteral("Elimina la empresa resaltada de la lista.")
                                        : QStringLiteral("Seleciona los datos de la empresa resaltada de la lista."));
        else if (o == btnCancelar)
            escribe_mensaje(modelo == 1 ? QStringLiteral("Abandona esta ventana.")
                                        : QStringLiteral("Finaliza este cuadro de diálogo sin seleccionar ninguna empresa."));
    }
    return QDialog::eventFilter(o, e);
}

void frmSeleccionEmpresa::hideEvent(QHideEvent *e)
{
    // Unloaded when it closes: the next showing loads the list again.
    m_cargada = false;
    QDialog::hideEvent(e);
}

void frmSeleccionEmpresa::mouseMoveEvent(QMouseEvent *e)
{
    limpia_mensaje();
    QDialog::mouseMoveEvent(e);
}

bool muestra_seleccion_empresa(bool sin_pedir)
{
    frmSeleccionEmpresa *w = frmSeleccionEmpresa::instancia();
    w->modelo = 0;
    if (!sin_pedir || !G.VentanaPrincipal)
        return w->exec() == QDialog::Accepted;
    // Shown by itself: it takes no key typed before it could be read (the splash's Enter, typed as
    // the splash closed by itself, and what was typed meanwhile); those are dropped.
    const desktop::UnaskedModal leida(G.VentanaPrincipal.data());
    // Kept in a variable because dropUnread() has to run after the dialog has closed and before
    // returning, with leida still in scope.
    const bool abierta = w->exec() == QDialog::Accepted;
    desktop::dropUnread(G.VentanaPrincipal.data());
    return abierta;
}

void muestra_eliminar_empresa()
{
    frmSeleccionEmpresa w(G.VentanaPrincipal.data());
    // Set before exec(), whose show event runs carga(). The window lives on the stack, so it is
    // gone on return and the shared select-mode instance is not touched.
    w.modelo = 1;
    w.exec();
}

} // namespace shell
