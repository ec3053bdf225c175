// The master-data import window and the run it starts.
#include "admin/frmImportacionDatos.h"

#include "admin/frmTeclas.h"
#include "admin/traspaso.h"
#include "platform/db/database.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace servicios;

namespace admin {

// The public form is the master data window; the one below also serves the documents variant.
frmImportacionDatos::frmImportacionDatos(QWidget *parent) : frmImportacionDatos(parent, false) {}

// m_documentos is set before construye() runs, because titles, labels and the set of boxes depend
// on it.
frmImportacionDatos::frmImportacionDatos(QWidget *parent, bool documentos) : Ventana(parent), m_documentos(documentos)
{
    construye();
}

// Builds both variants of the window. The lists are filled here for master data only; with
// documents, both combo boxes are left empty.
void frmImportacionDatos::construye()
{
    setObjectName(m_documentos ? QStringLiteral("frmImportacionDocumentos") : QStringLiteral("frmImportacionDatos"));
    setWindowTitle(m_documentos ? QStringLiteral("Importación de Documentos")
                                : QStringLiteral("Importación de Datos de otras Empresas"));

    auto *Frame3 = new QGroupBox(QStringLiteral("Empresa de origen"), this);
    bdCampo[0] = new QLineEdit(Frame3);
    bdCampo[0]->setObjectName(QStringLiteral("bdCampo0"));
    bdCampo[0]->setMinimumWidth(320);
    // The filter selects the text on entering the box and reads the source company again on
    // leaving it.
    bdCampo[0]->installEventFilter(this);
    btnAbrir = new QToolButton(Frame3);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setText(QStringLiteral("..."));
    btnAbrir->setToolTip(QStringLiteral("Busca un archivo de empresa"));
    connect(btnAbrir, &QToolButton::clicked, this, &frmImportacionDatos::elige_fichero);
    auto *f3 = new QGridLayout(Frame3);
    f3->addWidget(new QLabel(QStringLiteral("Fichero:"), Frame3), 0, 0);
    f3->addWidget(bdCampo[0], 0, 1, 1, 3);
    f3->addWidget(btnAbrir, 0, 4);
    const char *etiquetas[4] = {"Código:", "Nombre:", "R.Social:", "Año:"};
    for (int i = 0; i < 4; ++i) {
        etiNombre[i] = new QLabel(Frame3);
        etiNombre[i]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[i]->setFrameShape(QFrame::Panel);
        etiNombre[i]->setFrameShadow(QFrame::Sunken);
        // Code and year are short, so they need less room than the two names.
        etiNombre[i]->setMinimumWidth(i == 0 || i == 3 ? 60 : 200);
        // Two pairs of label and value to a row: i = 0 and 1 fall in row 1, at columns 0 and 2,
        // and i = 2 and 3 in row 2; each value stands one column to the right of its label.
        f3->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), Frame3), 1 + i / 2, (i % 2) * 2);
        f3->addWidget(etiNombre[i], 1 + i / 2, (i % 2) * 2 + 1);
    }

    Frame1 = new QGroupBox(m_documentos ? QStringLiteral("Documentos a importar ") : QStringLiteral("Datos a importar"), this);
    comFichero = new QComboBox(Frame1);
    comFichero->setObjectName(QStringLiteral("comFichero"));
    auto *f1 = new QVBoxLayout(Frame1);
    f1->addWidget(comFichero);
    f1->addStretch();

    Frame2 = new QGroupBox(QStringLiteral("Opciones"), this);
    m_etiSobreescribir = new QLabel(m_documentos ? QStringLiteral("Sobreescribir si el número del documento de origen coincide:")
                                                 : QStringLiteral("Sobreescribir si el código del fichero de origen coincide:"),
                                    Frame2);
    m_etiSobreescribir->setWordWrap(true);
    comSobreescribir = new QComboBox(Frame2);
    comSobreescribir->setObjectName(QStringLiteral("comSobreescribir"));
    chkPrecios = new QCheckBox(QStringLiteral("Solo actualizar Precios de Venta"), Frame2);
    chkPrecios->setObjectName(QStringLiteral("chkPrecios"));
    chkResumen = new QCheckBox(QStringLiteral("Mostrar resumen al finalizar"), Frame2);
    chkResumen->setObjectName(QStringLiteral("chkResumen"));
    chkResumen->setChecked(true);
    m_opciones = new QGridLayout(Frame2);
    m_opciones->addWidget(m_etiSobreescribir, 0, 0);
    m_opciones->addWidget(comSobreescribir, 0, 1);
    m_opciones->addWidget(chkPrecios, 1, 0, 1, 2);
    m_opciones->addWidget(chkResumen, 2, 0, 1, 2);
    // Hidden and not left out, so that code reading chkPrecios finds a control in both variants.
    chkPrecios->setVisible(!m_documentos);

    btnProcesar = new QPushButton(QStringLiteral("&Procesar"), this);
    btnProcesar->setObjectName(QStringLiteral("btnProcesar"));
    btnCerrar = new QPushButton(QStringLiteral("&Salir"), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    connect(btnProcesar, &QPushButton::clicked, this, [this] { procesa(); });
    connect(btnCerrar, &QPushButton::clicked, this, [this] { cierra_ventana(this); });
    pbTraspaso = new QProgressBar(this);
    pbTraspaso->setObjectName(QStringLiteral("pbTraspaso"));
    // The range is a percentage, which the progress function in importa() works out. The bar stays
    // hidden until a run starts.
    pbTraspaso->setRange(0, 100);
    pbTraspaso->hide();

    auto *abajo = new QHBoxLayout;
    abajo->addWidget(Frame1, 1);
    abajo->addWidget(Frame2, 2);
    auto *botones = new QHBoxLayout;
    if (m_documentos) {
        // The number boxes 1 and 2 are made only for documents; with master data, bdCampo[0] is
        // the only one created here.
        for (int i = 1; i <= 2; ++i) {
            bdCampo[i] = new QLineEdit(this);
            bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
            // Nine digits reach 999999999 at most, which still fits a 32-bit integer.
            bdCampo[i]->setMaxLength(9);
            bdCampo[i]->setMaximumWidth(100);
            bdCampo[i]->installEventFilter(this);
            solo_enteros(bdCampo[i]);
            botones->addWidget(new QLabel(i == 1 ? QStringLiteral("Desde Número:") : QStringLiteral("Hasta Número:"), this));
            botones->addWidget(bdCampo[i]);
        }
    }
    botones->addStretch();
    botones->addWidget(btnProcesar);
    botones->addWidget(btnCerrar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame3);
    layout->addLayout(abajo);
    layout->addLayout(botones);
    layout->addWidget(pbTraspaso);
    new frmTeclas(this);

    if (!m_documentos) {
        // Updating only prices makes sense for Articulos alone. Every choice of table also removes
        // the tick, so it cannot carry over from an earlier one.
        connect(comFichero, &QComboBox::activated, this, [this] {
            const bool articulos = comFichero->currentText() == QLatin1String("Articulos");
            chkPrecios->setChecked(false);
            chkPrecios->setEnabled(articulos);
        });
        carga_ficheros();
    }
}

void frmImportacionDatos::carga_ficheros()
{
    // Both lists are emptied first, so that filling them again does not repeat their entries.
    comFichero->clear();
    comFichero->addItems(tablas_importables());
    comFichero->setCurrentIndex(0);
    comSobreescribir->clear();
    // procesa() reads this list by position: 0 is Si, 1 No and 2 Preguntar. Changing the order
    // here changes what an import does to existing records.
    comSobreescribir->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
    comSobreescribir->setCurrentIndex(0);
}

// Records are imported into the company that is open.
QString frmImportacionDatos::ruta_destino() const { return ruta_empresa(); }

bool frmImportacionDatos::eventFilter(QObject *o, QEvent *e)
{
    // On entering a box its text is selected, so typing replaces the old value.
    if (e->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(o))
        static_cast<QLineEdit *>(o)->selectAll();
    // Leaving a box reads the source again, unless the window itself lost the focus (a prompt or a
    // message opening) or the source's password was just refused.
    if (e->type() == QEvent::FocusOut && qobject_cast<QLineEdit *>(o) && !bdCampo[0]->text().isEmpty()
        && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason && bdCampo[0]->text() != m_rechazado)
        actualiza_emp_origen();
    // Neither reaction consumes the event, so the box still does its own work on gaining or losing
    // the focus.
    return Ventana::eventFilter(o, e);
}

void frmImportacionDatos::elige_fichero()
{
    // The dialog starts from the path already in the box and lists files with names of two
    // characters, such as 01.mdb.
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Empresa"), bdCampo[0]->text(),
                                                   QStringLiteral("Archivos de empresa (??.mdb ??.MDB)"));
    // Cancelling gives an empty name, and the earlier path and company details then stay as they
    // were.
    if (!f.isEmpty()) {
        bdCampo[0]->setText(f);
        // Setting the text from code moves no focus, so the event filter does not react and the
        // details are read here.
        actualiza_emp_origen();
        bdCampo[0]->setFocus();
    }
    // The file dialog may leave another working directory behind; it is set back after a cancel
    // too.
    QDir::setCurrent(G.CarpetaPrograma);
}

// True when the source may be read. The password is asked for only if origen_aceptado() does not
// already let the file through. An error is shown and counts as a refusal, but does not mark the
// file as rejected.
bool frmImportacionDatos::origen_permitido()
{
    const QString fichero = bdCampo[0]->text();
    try {
        if (origen_aceptado(fichero))
            return true;
        const QString respuesta = pide_contraseña(QStringLiteral("Introduzca la contraseña para la empresa \n")
                                                      + QFileInfo(fichero).fileName(),
                                                  windowTitle());
        if (acepta_origen(fichero, respuesta)) {
            m_rechazado.clear();
            return true;
        }
    } catch (const std::exception &e) {
        error_general(e);
        return false;
    }
    // Noted before the message opens, so that the changes of focus around it do not bring up the
    // password prompt again. It holds for this exact path only: once the text in the box differs,
    // leaving it asks anew.
    m_rechazado = fichero;
    mensaje(QStringLiteral("Contraseña de empresa incorrecta."), Icono::Informacion, Botones::Aceptar, windowTitle());
    return false;
}

void frmImportacionDatos::actualiza_emp_origen()
{
    // Cleared before anything can fail, so that a refused or unreadable file does not stand beside
    // the details of the previous company.
    for (QLabel *l : etiNombre)
        l->clear();
    if (!origen_permitido())
        return;
    try {
        const DatosOrigen d = datos_empresa_origen(bdCampo[0]->text());
        etiNombre[0]->setText(d.Codigo);
        etiNombre[1]->setText(d.Nombre);
        etiNombre[2]->setText(d.RazonSocial);
        etiNombre[3]->setText(d.Año);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

// The master data window closes the shared database only while its use count is at most 2; with
// more holders it stays open for them. sharedOpen() is tested first, so shared() is not called
// when nothing is open. The documents variant leaves the database alone.
void frmImportacionDatos::closeEvent(QCloseEvent *e)
{
    // The next data window opens the shared database again.
    if (!m_documentos && db::sharedOpen() && db::shared().use_count() <= 2)
        db::closeShared();
    Ventana::closeEvent(e);
}

// Checks run from the cheapest to the last word: a path, permission for the source, then the
// user's yes. Nothing has been imported when one of them ends the method.
void frmImportacionDatos::procesa()
{
    if (bdCampo[0]->text().isEmpty()) {
        mensaje(QStringLiteral("Debe elegir alguna empresa de origen para importar."), Icono::Informacion, Botones::Aceptar,
                windowTitle());
        return;
    }
    // Needed although leaving the box also asks: the event filter skips a path just refused, and
    // this call is what keeps it from being imported.
    if (!origen_permitido())
        return;
    if (mensaje(QStringLiteral("¿Confirma el inicio del proceso?"), Icono::Pregunta, Botones::SiNo, windowTitle()) != Si)
        return;
    // The text shown is also the table's name for importa_datos() and the word used in the final
    // summary.
    const QString tabla = comFichero->currentText();
    OpcionesTraspaso op;
    // Any position other than 1 and 2 counts as Si, which overwrites.
    op.sobreescribir = comSobreescribir->currentIndex() == 1   ? Sobreescribir::No
                       : comSobreescribir->currentIndex() == 2 ? Sobreescribir::Preguntar
                                                               : Sobreescribir::Si;
    // A tick in a disabled box does not count.
    op.solo_precios = chkPrecios->isChecked() && chkPrecios->isEnabled();
    // For key 15 the user is asked about "El registro con código 15"; any answer but Si gives
    // false.
    op.pregunta = [this](const QVariant &clave) {
        return mensaje(QStringLiteral("El registro con código ") + formatea(clave) + QStringLiteral(" ya existe.\n¿Lo desea sobreescribir?"),
                       Icono::Pregunta, Botones::SiNo, windowTitle()) == Si;
    };
    // Capturing by reference holds because importa() calls the function before it returns. The
    // options arrive again as o, now with the progress functions added.
    importa(op, tabla, [&](const OpcionesTraspaso &o) { return importa_datos(bdCampo[0]->text(), ruta_destino(), tabla, o); });
}

// Runs an import with its progress display, whatever it brings in: corre does the work and returns
// the number of records, and que is only the word for them in the summary. The options are a copy,
// so the caller's are not altered.
void frmImportacionDatos::importa(OpcionesTraspaso op, const QString &que, const std::function<int(const OpcionesTraspaso &)> &corre)
{
    // Shows the bar from zero, so that a second run does not begin with the last one's percentage.
    op.empieza = [this](const QString &t) {
        pbTraspaso->setValue(0);
        pbTraspaso->show();
        escribe_mensaje(QStringLiteral("Importando ") + t + QStringLiteral(" ... "));
    };
    // 50 of 200 gives 25. A total of zero gives 0 and avoids the division.
    op.progreso = [this](int hechos, int total) { pbTraspaso->setValue(total ? hechos * 100 / total : 0); };
    int n = 0;
    try {
        // Destroyed on leaving the try, also by an exception, so messages appear under the normal
        // pointer.
        servicios::PunteroEspera espera;
        n = corre(op);
    } catch (const std::exception &e) {
        // The status text and the bar are removed before the error is shown, and the return skips
        // the message of success.
        limpia_mensaje();
        pbTraspaso->hide();
        error_general(e);
        return;
    }
    limpia_mensaje();
    pbTraspaso->hide();
    QString texto = QStringLiteral("Importación finalizada correctamente.");
    // With the summary ticked, a run of 25 articles adds a line such as "Total de Articulos
    // importados: 25".
    if (chkResumen->isChecked())
        texto += QStringLiteral("\nTotal de ") + que + QStringLiteral(" importados: ") + formatea(n);
    mensaje(texto, Icono::Informacion, Botones::Aceptar, windowTitle());
}

} // namespace admin
