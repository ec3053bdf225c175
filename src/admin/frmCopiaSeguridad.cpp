// The backup window: the open company's file into "NN.ZIP" of a chosen folder, and back.
#include "admin/frmCopiaSeguridad.h"

#include "admin/copias.h"
#include "admin/frmTeclas.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/empresa_danada.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/frmCarpetas.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace servicios;
using namespace shell;

namespace admin {

namespace {

// The one setting behind both folder boxes: the constructor fills the two from it, and eventFilter
// stores whichever box last lost the keyboard.
const QString kGestion = QStringLiteral("Gestion");
const QString kCarpeta = QStringLiteral("CarpetaSeguridad");

} // namespace

// Index 0 is the backup and index 1 the restore in all the paired arrays and in the tabs. The
// window does its work through the two start buttons: each handler asks inicia for leave and then
// hands its process to ejecuta, which reports how it ended.
frmCopiaSeguridad::frmCopiaSeguridad(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmCopiaSeguridad"));
    setWindowTitle(QStringLiteral("Copias de Seguridad"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *tool = new QToolBar(this);
    tool->setObjectName(QStringLiteral("toolFichero"));
    QAction *ayuda = tool->addAction(QIcon::fromTheme(QStringLiteral("help-contents")), QStringLiteral("Ayuda"));
    ayuda->setObjectName(QStringLiteral("ayuda"));
    ayuda->setToolTip(QStringLiteral("Ayuda (F1)"));
    ayuda->setStatusTip(QStringLiteral("Ayuda."));
    QAction *salir = tool->addAction(QIcon::fromTheme(QStringLiteral("application-exit")), QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("salir"));
    salir->setToolTip(QStringLiteral("Salir (Ctrl+S)"));
    connect(salir, &QAction::triggered, this, [this] { cierra_ventana(this); });
    connect(ayuda, &QAction::hovered, [] { escribe_mensaje(QStringLiteral("Ayuda.")); });
    connect(salir, &QAction::hovered, [] { escribe_mensaje(QStringLiteral("Cierra esta ventana y vuelve al menu principal.")); });

    auto *datos = new QFormLayout;
    for (int i = 0; i < 2; ++i) {
        etiNombre[i] = new QLabel(this);
        etiNombre[i]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[i]->setFrameShape(QFrame::Panel);
        etiNombre[i]->setFrameShadow(QFrame::Sunken);
        etiNombre[i]->setMinimumWidth(250);
    }
    datos->addRow(QStringLiteral("Fichero:"), etiNombre[0]);
    datos->addRow(QStringLiteral("Nombre Empresa:"), etiNombre[1]);

    // With no folder remembered, the companies' own folder is offered, written with the system's
    // separators. Both boxes start from this same text and are edited separately afterwards.
    QString carpeta = settings::read(kGestion, kCarpeta);
    if (carpeta.isEmpty())
        carpeta = QDir::toNativeSeparators(carpeta_empresas());
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    const char *tips[2] = {"Busca una carpeta como destino de la copia de seguridad",
                           "Busca una carpeta como origen de la copia de seguridad"};
    const char *etiquetas[2] = {"Carpeta Destino:", "Carpeta Origen:"};
    QWidget *paginas[2];
    // The page, box, browse button and layout of each tab are built alike; what differs between
    // backup and restore is added after the loop.
    for (int i = 0; i < 2; ++i) {
        paginas[i] = new QWidget(tabFichero);
        bdCampo[i] = new QLineEdit(carpeta, paginas[i]);
        bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        // A folder is taken whole, however long its path: a cut path would send the copy elsewhere.
        bdCampo[i]->setMinimumWidth(260);
        // The boxes send their events through this window first, which is how eventFilter learns
        // that one gained or lost the keyboard.
        bdCampo[i]->installEventFilter(this);
        btnAbrir[i] = new QToolButton(paginas[i]);
        btnAbrir[i]->setObjectName(QStringLiteral("btnAbrir%1").arg(i));
        btnAbrir[i]->setText(QStringLiteral("..."));
        btnAbrir[i]->setToolTip(QString::fromUtf8(tips[i]));
        // The click comes long after the loop has ended, so the lambda keeps its own copy of the
        // box's pointer instead of depending on i.
        QLineEdit *caja = bdCampo[i];
        connect(btnAbrir[i], &QToolButton::clicked, this, [caja] { elige_carpeta(caja); });
        auto *fila = new QHBoxLayout;
        fila->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), paginas[i]));
        fila->addWidget(bdCampo[i], 1);
        fila->addWidget(btnAbrir[i]);
        auto *v = new QVBoxLayout(paginas[i]);
        v->addLayout(fila);
    }
    optUnicoFichero = new QRadioButton(QStringLiteral("&Un único fichero"), paginas[0]);
    optUnicoFichero->setObjectName(QStringLiteral("optUnicoFichero"));
    optVariosFicheros = new QRadioButton(QStringLiteral("&Varios ficheros. Tamaño máximo:"), paginas[0]);
    optVariosFicheros->setObjectName(QStringLiteral("optVariosFicheros"));
    // The archive is one file: no piece size to choose.
    optUnicoFichero->setChecked(true);
    comTamañoMaximo = new QComboBox(paginas[0]);
    comTamañoMaximo->setObjectName(QStringLiteral("comTamañoMaximo"));
    comTamañoMaximo->addItems({QStringLiteral("1.44 MB."), QStringLiteral("720 KB.")});
    // Matches the single file option ticked above. The two clicked handlers below keep the list in
    // step afterwards, but they answer to the user's clicks only: a setChecked from code would not
    // move it.
    comTamañoMaximo->setEnabled(false);
    connect(optUnicoFichero, &QRadioButton::clicked, this, [this] { comTamañoMaximo->setEnabled(false); });
    connect(optVariosFicheros, &QRadioButton::clicked, this, [this] { comTamañoMaximo->setEnabled(true); });
    btnZip = new QPushButton(QStringLiteral("&Iniciar Copia"), paginas[0]);
    btnZip->setObjectName(QStringLiteral("btnZip"));
    connect(btnZip, &QPushButton::clicked, this, &frmCopiaSeguridad::hace_copia_seguridad);
    // The cast holds because the loop gave each page a QVBoxLayout; changing the layout type there
    // means changing it here and for v1.
    auto *v0 = static_cast<QVBoxLayout *>(paginas[0]->layout());
    v0->addWidget(optUnicoFichero);
    auto *varios = new QHBoxLayout;
    varios->addWidget(optVariosFicheros);
    varios->addWidget(comTamañoMaximo);
    varios->addStretch();
    v0->addLayout(varios);
    v0->addWidget(btnZip, 0, Qt::AlignRight);
    btnUnZip = new QPushButton(QStringLiteral("Iniciar Res&tauración"), paginas[1]);
    btnUnZip->setObjectName(QStringLiteral("btnUnZip"));
    connect(btnUnZip, &QPushButton::clicked, this, &frmCopiaSeguridad::restaura_copia_seguridad);
    auto *v1 = static_cast<QVBoxLayout *>(paginas[1]->layout());
    v1->addStretch();
    v1->addWidget(btnUnZip, 0, Qt::AlignRight);
    // The order of these two calls fixes the tab numbers that restaurar and pon_restaurar depend
    // on.
    tabFichero->addTab(paginas[0], QStringLiteral("&Hacer Copia"));
    tabFichero->addTab(paginas[1], QStringLiteral(" &Restaurar Copia"));

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(tool);
    layout->addLayout(datos);
    layout->addWidget(tabFichero);
    // The window takes the size its contents ask for and follows them, so the user cannot stretch
    // it and a longer company name widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A window of two commands: Esc leaves it, as its "Salir" does.
    new frmTeclas(this, true);

    // It opens with the keyboard in the backup's folder box.
    bdCampo[0]->setFocus();
    etiNombre[0]->setText(G.FicheroEmpresa);
    // The name is only informative. A failure to read it must not leave the constructor, since the
    // window is also needed to restore a company file that cannot be opened.
    try {
        // Opened for reading only and closed at the end of the try block, so this window holds no
        // connection of its own when a copy or a restore starts.
        auto d = db::Database::open(ruta_empresa(), db::OpenMode::ReadOnly);
        etiNombre[1]->setText(formatea(d->scalar(QStringLiteral("SELECT \"Nombre\" FROM \"Datos Empresa\" LIMIT 1"))));
    } catch (const db::Error &e) {
        // A file that is no company has no name to show: its refusal, which sent the user here with
        // no company open to restore it, has said so.
        if (db::sharedOpen() || (e.number() != db::ErrNotDatabase && e.number() != db::ErrCorrupt))
            error_general(e);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

// True while the restore tab is in front, whether the user or pon_restaurar put it there.
bool frmCopiaSeguridad::restaurar() const { return tabFichero->currentIndex() == 1; }

// The tab is changed before the focus is given, so that the box is already on the visible page
// when it receives the keyboard.
void frmCopiaSeguridad::pon_restaurar(bool si)
{
    tabFichero->setCurrentIndex(si ? 1 : 0);
    bdCampo[si ? 1 : 0]->setFocus();
}

// Empties the two labels only; the folder boxes and the remembered folder stay as they are.
void frmCopiaSeguridad::limpia_todo()
{
    etiNombre[0]->clear();
    etiNombre[1]->clear();
}

// Watches the events without consuming them: the base class still decides the result, so the boxes
// behave as usual. An emptied box is stored as empty too, and the next opening then falls back to
// the companies' folder.
bool frmCopiaSeguridad::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut)
        for (QLineEdit *caja : bdCampo)
            if (o == caja)
                settings::write(kGestion, kCarpeta, caja->text());
    // The whole path is selected on entry, so typing replaces it.
    if (e->type() == QEvent::FocusIn)
        for (QLineEdit *caja : bdCampo)
            if (o == caja)
                caja->selectAll();
    return Ventana::eventFilter(o, e);
}

// Returns true only when the folder passes every check and the user answers yes. The checks go
// from cheapest to last: empty box, missing folder, usable folder, and the question comes at the
// end so that nobody confirms a process that could not start. titulo heads that question alone;
// the other messages carry the window's title.
bool frmCopiaSeguridad::inicia(int caja, const QString &falta, const QString &titulo)
{
    if (bdCampo[caja]->text().isEmpty()) {
        mensaje(falta, Icono::Informacion, Botones::Aceptar, windowTitle());
        return false;
    }
    // The backup writes into its folder, offered to be made when it is missing; the restore reads
    // from its own.
    const QString carpeta = bdCampo[caja]->text();
    // Only the backup may create its folder. If crea_carpeta returns false, the process ends here
    // with no further message from this method.
    if (caja == 0 && !QFileInfo::exists(carpeta) && !crea_carpeta(carpeta, windowTitle(), true))
        return false;
    if (!(caja == 0 ? carpeta_escribible(carpeta, windowTitle()) : carpeta_existente(carpeta, windowTitle())))
        return false;
    return mensaje(QStringLiteral("¿Desea iniciar el proceso?"), Icono::Pregunta, Botones::SiNo, titulo) == Si;
}

// Runs the process at once, before returning, so the handlers' lambdas may capture the window.
// hecho is shown only if proceso returns without throwing.
void frmCopiaSeguridad::ejecuta(const std::function<void()> &proceso, const QString &hecho)
{
    try {
        {
            // The inner block ends the life of espera before the closing message appears. When
            // proceso throws, unwinding destroys it before either handler opens its own message.
            servicios::PunteroEspera espera;
            proceso();
        }
        mensaje(hecho, Icono::Informacion, Botones::Aceptar, windowTitle());
    } catch (const EmpresaDanada &e) {
        // A damaged company is told with its own text as a warning; the remaining exceptions go to
        // error_general. This handler has to stay ahead of the general one, which would otherwise
        // take the exception first if it derives from std::exception.
        mensaje(e.text(), Icono::Exclamacion, Botones::Aceptar, windowTitle());
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmCopiaSeguridad::hace_copia_seguridad()
{
    if (!inicia(0, QStringLiteral("Debe especificar una carpeta de destino."), QStringLiteral("Hacer Copia")))
        return;
    ejecuta([this] { hace_copia(ruta_empresa(), bdCampo[0]->text()); }, QStringLiteral("Copia realizada correctamente."));
}

void frmCopiaSeguridad::restaura_copia_seguridad()
{
    if (!inicia(1, QStringLiteral("Debe especificar una carpeta de origen."), QStringLiteral("Restaurar Copia")))
        return;
    // The archive's name comes from the chosen folder and the open company's file name; here it
    // serves to tell the user which copy will be used, while restaura_copia receives the folder.
    const QString zip = nombre_copia(bdCampo[1]->text(), G.FicheroEmpresa);
    // A second confirmation, asked only when there is a company file to replace; with none on disk
    // the restore goes straight on. Both names go into a single arg call, so a "%1" or "%2" inside
    // a path is not taken for a placeholder.
    if (QFileInfo::exists(ruta_empresa())
        && mensaje(QStringLiteral("Los datos actuales de la empresa %1 se sustituirán por los de la copia %2."
                                  "\n¿Desea continuar?").arg(G.FicheroEmpresa, QDir::toNativeSeparators(zip)),
                   Icono::Pregunta, Botones::SiNo, QStringLiteral("Restaurar Copia")) != Si)
        return;
    ejecuta([this] { restaura_copia(ruta_empresa(), bdCampo[1]->text()); },
            QStringLiteral("Restauración realizada correctamente."));
}

} // namespace admin
