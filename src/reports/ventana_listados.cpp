// The shared command set of the listing windows.
#include "reports/ventana_listados.h"

#include "reports/listas.h"
#include "services/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/iconos.h"
#include "services/puntero_espera.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace servicios;

namespace informes {

// Built as a flat list whose rows share one height, so the view measures a single row instead of
// each one. The click handler is bound to the list itself and ends with it.
QTreeWidget *lista_informe(QWidget *padre, const QString &nombre)
{
    auto *l = new QTreeWidget(padre);
    l->setObjectName(nombre);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->header()->setStretchLastSection(false);
    // A header emits sectionClicked only while its sections are clickable; without this the sort
    // connected below would not run.
    l->header()->setSectionsClickable(true);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(9);
    l->setFont(f);
    QObject::connect(l->header(), &QHeaderView::sectionClicked, l, [l](int c) { ordena_lista(l, c); });
    return l;
}

// Builds the six buttons from a local table that holds pointers to the functions in c. connect
// copies each function, so c may be a temporary, but whatever the functions capture must live as
// long as padre.
QToolBar *barra_listados(QWidget *padre, const ComandosListado &c)
{
    auto *t = new QToolBar(padre);
    t->setObjectName(QStringLiteral("toolListados"));
    struct Boton {
        const char *clave, *consejo, *icono;
        const std::function<void()> *accion;
    };
    const Boton botones[] = {
        {"pantalla", "Imprimir en Pantalla (F5)", "view-list-details", &c.pantalla},
        {"impresora", "Imprimir en Impresora (F8)", "document-print", &c.impresora},
        {"archivo", "Imprimir en archivo", "document-save", &c.archivo},
        {"fuente", "Tipo de letra", "preferences-desktop-font", &c.fuente},
        {"seleccion", "Imprimir Selección (F9)", "document-print-preview", &c.seleccion},
        {"salir", "salir", "application-exit", &c.salir},
    };
    t->addSeparator();
    int n = 0;
    for (const Boton &b : botones) {
        // n counts the buttons already placed: a separator goes in before the fourth, "fuente",
        // and before the sixth, "salir".
        if (n == 3 || n == 5)
            t->addSeparator();
        QAction *a = t->addAction(icono_comando(QString::fromUtf8(b.icono)), QString::fromUtf8(b.consejo));
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(QString::fromUtf8(b.consejo));
        QObject::connect(a, &QAction::triggered, padre, *b.accion);
        ++n;
    }
    return t;
}

// The order of the tests matters: plain Enter and Esc first, then the function keys, then the Ctrl
// combinations. A false return leaves the key to its usual handling.
bool tecla_listados(const QKeyEvent *k, const QObject *control, const ComandosListado &c)
{
    const bool sin = k->modifiers() == Qt::NoModifier;
    // On a button Enter is not taken here, so the button can still answer it; Esc is taken on
    // buttons too.
    if (sin && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<const QAbstractButton *>(control)) {
        tecla_tabulador(TeclaEnter);
        return true;
    }
    if (sin && k->key() == Qt::Key_Escape) {
        tecla_tabulador(TeclaEsc);
        return true;
    }
    // The function keys are matched without looking at the modifiers, so Shift+F5 runs pantalla as
    // well.
    switch (k->key()) {
    case Qt::Key_F5: c.pantalla(); return true;
    case Qt::Key_F8: c.impresora(); return true;
    case Qt::Key_F9: c.seleccion(); return true;
    default: break;
    }
    if (k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_S) {
        c.salir();
        return true;
    }
    // Ctrl+F counts as taken although no command runs, which keeps it from going any further.
    return k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_F;
}

void imprime_seleccion_lista(QTreeWidget *lista, const QString &titulo, int copias)
{
    // A count of zero or less prints nothing.
    for (int i = 0; i < copias; ++i)
        imprime_lista(lista, titulo, true, QString(), QString(), QString(), QString(), true, true, false);
}

void falla_listado(QWidget *progreso, const std::exception &e)
{
    // The bar and the wait pointer go first, so neither is left on screen while the error is told.
    progreso->hide();
    quita_punteros_espera();
    error_general(e);
}

QHBoxLayout *caja_copias(QWidget *padre, QLineEdit *copias, int minimo)
{
    copias->setMaxLength(1);
    solo_enteros(copias);
    selecciona_al_entrar(copias);
    auto *arriba = new QToolButton(padre), *abajo = new QToolButton(padre);
    arriba->setObjectName(QStringLiteral("UpDown1Arriba"));
    abajo->setObjectName(QStringLiteral("UpDown1Abajo"));
    arriba->setArrowType(Qt::UpArrow);
    abajo->setArrowType(Qt::DownArrow);
    // Without focus the arrows stay out of the Tab order, and a click on them leaves the focus
    // where it was.
    for (QToolButton *b : {arriba, abajo})
        b->setFocusPolicy(Qt::NoFocus);
    // The arrows stop at the ends: with minimo 1, up from 9 gives min(9, 10) = 9 and down from 1
    // gives max(1, 0) = 1.
    QObject::connect(arriba, &QToolButton::clicked, copias,
                     [copias] { copias->setText(QString::number(std::min(9, a_entero(copias->text()) + 1))); });
    QObject::connect(abajo, &QToolButton::clicked, copias, [copias, minimo] {
        copias->setText(QString::number(std::max(minimo, a_entero(copias->text()) - 1)));
    });
    auto *h = new QHBoxLayout;
    h->addWidget(copias);
    h->addWidget(arriba);
    h->addWidget(abajo);
    return h;
}

void cambia_fuente_listas(QTreeWidget *lista, QTreeWidget *otra)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, lista->font(), lista->window());
    // A cancelled dialog leaves both lists with the font they had.
    if (!ok)
        return;
    if (otra)
        otra->setFont(f);
    lista->setFont(f);
    lista->setFocus();
}

QString fichero_listado(QWidget *padre, const QString &propuesto)
{
    const QString ruta = QFileDialog::getSaveFileName(padre, QStringLiteral("Listado en Fichero"), propuesto,
                                                      QStringLiteral("Archivos de texto (*.txt)"));
    // A file dialog can move the current folder of the process; it is put back whether a name was
    // chosen or not, so relative paths keep their base.
    QDir::setCurrent(G.CarpetaPrograma);
    return ruta;
}

} // namespace informes
