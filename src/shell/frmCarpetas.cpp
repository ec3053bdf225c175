/*
 * A folder picker made of a drive list, a path label and a list of subfolders, plus two functions
 * that ask the user for a folder. The caller sets carpeta, runs the dialog and reads Eleccion
 * before Resultado. The first show places the dialog on carpeta; from then on a drive choice or a
 * double click goes through abre_ruta, which keeps m_ruta, the label and the list in step. Both
 * asking functions finish by making the program folder current again.
 */
#include "shell/frmCarpetas.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/globales.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

using namespace servicios;

namespace shell {

namespace {

constexpr int kErrorRuta = 76;   // path not found

QStringList unidades()
{
    QStringList r;
    for (const QFileInfo &f : QDir::drives())
        r << QDir::cleanPath(f.absoluteFilePath());
    // Adds mounted volumes that QDir::drives() did not give. Both sources pass through cleanPath,
    // so the same root compares equal and is listed once.
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady() && !r.contains(QDir::cleanPath(s.rootPath())))
            r << QDir::cleanPath(s.rootPath());
    return r;
}

// The drive a folder stands on: the longest drive root that begins it.
int unidad_de(const QStringList &lista, const QString &carpeta)
{
    const QString ruta = QDir::cleanPath(QDir(carpeta).absolutePath());
    int mejor = -1;
    for (int i = 0; i < lista.size(); ++i) {
        const QString raiz = lista[i];
        // The slash added to the root stops a partial name from matching: "/media/usb" does not
        // contain "/media/usb2/datos". A root such as "/" already ends in one.
        const bool dentro = ruta.compare(raiz, Qt::CaseInsensitive) == 0
                            || ruta.startsWith(raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/'),
                                               Qt::CaseInsensitive);
        // With "/" and "/home" listed, "/home/datos" fits both and the longer "/home" wins. If no
        // root fits, the result stays -1.
        if (dentro && (mejor < 0 || raiz.size() > lista[mejor].size()))
            mejor = i;
    }
    return mejor;
}

void vuelve_a_carpeta_programa()
{
    // Relative file names resolve against the process's current folder, which is why it is put
    // back. While G.CarpetaPrograma is empty nothing changes.
    if (!G.CarpetaPrograma.isEmpty())
        QDir::setCurrent(G.CarpetaPrograma);
}

} // namespace

frmCarpetas::frmCarpetas(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Seleccionar Carpeta"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *eti = new QLabel(QStringLiteral("Seleccione una carpeta:"), this);
    driveCarpetas = new QComboBox(this);
    driveCarpetas->setObjectName(QStringLiteral("driveCarpetas"));
    driveCarpetas->addItems(unidades());
    etiRuta = new QLabel(this);
    etiRuta->setObjectName(QStringLiteral("etiRuta"));
    dirCarpetas = new QListWidget(this);
    dirCarpetas->setObjectName(QStringLiteral("dirCarpetas"));
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setDefault(true);
    btnAceptar->setToolTip(QStringLiteral("Selecciona la carpeta resaltada de la lista"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ninguna carpeta"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(eti);
    layout->addWidget(driveCarpetas);
    layout->addWidget(etiRuta);
    layout->addWidget(dirCarpetas, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    layout->addLayout(botones);
    setFixedSize(4665 / 15, 4695 / 15);

    // activated fires for a choice by the user, not for setCurrentIndex, so coloca_en_carpeta can
    // select the drive without jumping to its root.
    connect(driveCarpetas, &QComboBox::activated, this, [this](int i) { cambia_unidad(i); });
    connect(dirCarpetas, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // The row text is taken relative to m_ruta. From "/datos/empresas" the row ".." gives
        // "/datos/empresas/..", which abre_ruta reduces to "/datos".
        abre_ruta(QDir(m_ruta).absoluteFilePath(item->text()));
    });
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        Resultado = m_ruta;
        Eleccion = true;
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Resultado.clear();
        Eleccion = false;
        reject();
    });
    centra_formulario(this);
}

bool frmCarpetas::abre_ruta(const QString &ruta)
{
    const QString limpia = QDir::cleanPath(ruta);
    const QFileInfo info(limpia);
    // Checked before anything is touched: on failure the path, label and list still show the
    // previous folder.
    if (!info.isDir() || !info.isReadable()) {
        error_general(kErrorRuta, QStringLiteral("No se encuentra la ruta de acceso '%1'").arg(QDir::toNativeSeparators(ruta)));
        return false;
    }
    m_ruta = QDir::toNativeSeparators(info.absoluteFilePath());
    etiRuta->setText(m_ruta);
    dirCarpetas->clear();
    const QDir dir(limpia);
    // The listing leaves out the dot entries, so the way up is added by hand, first in the list,
    // except at a root, which has no parent.
    if (!dir.isRoot())
        dirCarpetas->addItem(QStringLiteral(".."));
    dirCarpetas->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    return true;
}

void frmCarpetas::coloca_en_carpeta()
{
    if (!carpeta.isEmpty()) {
        const QStringList lista = unidades();
        const int i = unidad_de(lista, carpeta);
        // The index from unidades() belongs to a fresh list, which may differ from the one the
        // combo was filled with, so the drive is found again by its text. If the combo lacks it,
        // findText gives -1 and no drive is selected.
        if (i >= 0)
            driveCarpetas->setCurrentIndex(driveCarpetas->findText(lista[i]));
    }
    // With no starting folder the list stays empty until the user picks a drive.
    if (carpeta.isEmpty()) {
        m_ruta.clear();
        etiRuta->clear();
        dirCarpetas->clear();
    } else {
        abre_ruta(carpeta);
    }
    QCoreApplication::processEvents();
}

void frmCarpetas::cambia_unidad(int indice)
{
    abre_ruta(driveCarpetas->itemText(indice));
}

void frmCarpetas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Placed once, when shown: placing it again at every activation would repeat a failure's
    // message each time its box closed.
    if (!m_situando) {
        // Raised before the call, because coloca_en_carpeta processes events and a show event
        // arriving meanwhile would place the dialog again.
        m_situando = true;
        coloca_en_carpeta();
    }
}

void elige_carpeta(QLineEdit *caja)
{
    frmCarpetas w(G.VentanaPrincipal.data());
    w.carpeta = caja->text();
    w.exec();
    // On cancel the box keeps its text and focus is not moved.
    if (w.Eleccion) {
        caja->setText(w.Resultado);
        QCoreApplication::processEvents();
        caja->setFocus();
    }
    vuelve_a_carpeta_programa();
}

QString explora_carpeta(const QString &inicial, QWidget *propietario, const QString &titulo)
{
    // A cancelled dialog gives an empty string, and that is what the caller receives.
    const QString r = QFileDialog::getExistingDirectory(propietario, titulo, inicial, QFileDialog::ShowDirsOnly);
    vuelve_a_carpeta_programa();
    return QDir::toNativeSeparators(r);
}

} // namespace shell
