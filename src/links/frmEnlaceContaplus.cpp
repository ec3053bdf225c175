// The accounting link window: four frames (kind, link folder, range, accounts) and two buttons.
#include "links/frmEnlaceContaplus.h"

#include "links/enlace_contaplus.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/teclado_ventana.h"
#include "shell/frmCarpetas.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace servicios;

namespace enlaces {

namespace {

// The account fields, row by row as the frame shows them: index, caption, longest text.
struct CampoCuenta {
    // Position of the box in bdCampo. Index 0 is the folder and 10 and 11 are the range, so none
    // of those three appears in the table below.
    int indice;
    const char *etiqueta;
    int largo;
};
// Drives both the grid and the keyboard order: each inner list is one row of the frame, read left
// to right. The order is that of the screen, not of the indices, so the level (6) comes before the
// clients' account (1). Moving an entry moves the box and its place in the tab order together,
// while its index must stay, as the loading and saving of settings rely on it.
const std::vector<std::vector<CampoCuenta>> FilasCuentas = {
    {{6, "Nivel Subcuenta:", 2}, {1, "Cuenta Clientes:", 3}, {2, "Cuenta Proveedores:", 3}},
    {{3, "I.V.A. Repercutido:", 3}, {4, "I.V.A. Soportado:", 3}, {5, "Recargo Equivalencia:", 3}},
    {{7, "Subcuenta Ventas:", 12}, {8, "Subcuenta Compras:", 12}},
    {{9, "Subcuenta Tesorería:", 12}, {12, "Subcuenta Caja:", 12}},
};
// Boxes whose longest text follows the level typed in box 6; sale_nivel adjusts them.
constexpr int Subcuentas[] = {7, 8, 9, 12};

} // namespace

// Builds and places the widgets first, then connects them, and loads the stored settings last,
// since prepara_enlace writes into boxes that must already exist.
frmEnlaceContaplus::frmEnlaceContaplus(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmEnlaceContaplus"));
    setWindowTitle(QStringLiteral("Enlace con Contaplus"));
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // not clear the message on a plain move.
    setMouseTracking(true);
    auto *raiz = new QVBoxLayout(this);

    auto *arriba = new QHBoxLayout;
    auto *marcoDatos = new QGroupBox(QStringLiteral("Datos a Exportar"));
    comFichero = new QComboBox;
    (new QVBoxLayout(marcoDatos))->addWidget(comFichero);
    auto *marcoCarpeta = new QGroupBox(QStringLiteral("Carpeta de Enlace"));
    auto *filaCarpeta = new QHBoxLayout(marcoCarpeta);
    // The folder is taken whole, however long its path: a cut path would export elsewhere.
    bdCampo[0] = new QLineEdit;
    btnAbrir = new QToolButton;
    btnAbrir->setText(QStringLiteral("..."));
    btnAbrir->setToolTip(QStringLiteral("Busca una carpeta como enlace de Contaplus"));
    filaCarpeta->addWidget(bdCampo[0], 1);
    filaCarpeta->addWidget(btnAbrir);
    arriba->addWidget(marcoDatos);
    arriba->addWidget(marcoCarpeta, 1);
    raiz->addLayout(arriba);

    auto *marcoSeleccion = new QGroupBox(QStringLiteral("Selección de datos"));
    auto *rejillaSeleccion = new QGridLayout(marcoSeleccion);
    // Label, box, button and summary of one end of the range share the same index. Only slots 10
    // and 11 of the three label and button arrays are filled; the rest stay null.
    for (int i : {10, 11}) {
        etiCampo[size_t(i)] = new QLabel(i == 10 ? QStringLiteral("Desde Número:") : QStringLiteral("Hasta Número:"));
        bdCampo[size_t(i)] = new QLineEdit;
        bdCampo[size_t(i)]->setMaxLength(13);
        btnBuscar[size_t(i)] = new QToolButton;
        btnBuscar[size_t(i)]->setText(QStringLiteral("..."));
        etiNombre[size_t(i)] = new QLabel;
        etiCampo[size_t(i)]->setBuddy(bdCampo[size_t(i)]);
        const int fila = i - 10;
        rejillaSeleccion->addWidget(etiCampo[size_t(i)], fila, 0);
        rejillaSeleccion->addWidget(bdCampo[size_t(i)], fila, 1);
        rejillaSeleccion->addWidget(btnBuscar[size_t(i)], fila, 2);
        rejillaSeleccion->addWidget(etiNombre[size_t(i)], fila, 3);
        // i is captured by value because the loop variable no longer exists when the button is
        // clicked.
        connect(btnBuscar[size_t(i)], &QToolButton::clicked, this, [this, i] { busca_numero(i); });
    }
    rejillaSeleccion->setColumnStretch(3, 1);
    raiz->addWidget(marcoSeleccion);

    auto *marcoCuentas = new QGroupBox(QStringLiteral("Definición de Cuentas"));
    auto *rejillaCuentas = new QGridLayout(marcoCuentas);
    for (size_t fila = 0; fila < FilasCuentas.size(); ++fila) {
        int columna = 0;
        for (const CampoCuenta &c : FilasCuentas[fila]) {
            auto *etiqueta = new QLabel(QString::fromUtf8(c.etiqueta));
            bdCampo[size_t(c.indice)] = new QLineEdit;
            bdCampo[size_t(c.indice)]->setMaxLength(c.largo);
            etiqueta->setBuddy(bdCampo[size_t(c.indice)]);
            // Caption and box take two neighbouring columns, so a row of three fields fills
            // columns 0 to 5 and a row of two fills 0 to 3.
            rejillaCuentas->addWidget(etiqueta, int(fila), columna++);
            rejillaCuentas->addWidget(bdCampo[size_t(c.indice)], int(fila), columna++);
        }
    }
    raiz->addWidget(marcoCuentas);

    auto *botones = new QHBoxLayout;
    btnProcesar = new QPushButton(QStringLiteral("&Procesar"));
    btnSalir = new QPushButton(QStringLiteral("&Salir"));
    botones->addStretch(1);
    botones->addWidget(btnProcesar);
    botones->addWidget(btnSalir);
    raiz->addLayout(botones);

    // The keyboard order: the folder, the range, then the accounts row by row.
    QWidget *anterior = bdCampo[0];
    // setTabOrder links only two widgets at a time; anterior is held by reference, so each call
    // continues from the widget given in the previous one.
    const auto sigue = [&](QWidget *w) {
        setTabOrder(anterior, w);
        anterior = w;
    };
    sigue(bdCampo[10]);
    sigue(bdCampo[11]);
    for (const auto &fila : FilasCuentas)
        for (const CampoCuenta &c : fila)
            sigue(bdCampo[size_t(c.indice)]);
    sigue(btnProcesar);
    sigue(btnSalir);

    for (int i = 1; i <= 11; ++i)
        solo_enteros(bdCampo[size_t(i)]);
    // Runs over all thirteen entries of bdCampo, so each index from 0 to 12 must have received its
    // box by now; a null one would crash here.
    for (QLineEdit *campo : bdCampo) {
        selecciona_al_entrar(campo);
        campo->installEventFilter(this);
    }

    // Repeats every 250 ms while a range box has the focus: eventFilter starts it and sale_numero
    // stops it. The repetition brings the F4 hint back after a mouse move has cleared it.
    timerBuscar = new QTimer(this);
    timerBuscar->setInterval(250);
    // The kind is read at each tick, so the hint follows the current choice in the list.
    connect(timerBuscar, &QTimer::timeout, this,
            [this] { escribe_mensaje(QStringLiteral("  F4 Buscar ") + comFichero->currentText()); });
    // The current directory is set again after the choice, so relative paths resolve from the
    // program folder whatever happened to it meanwhile.
    connect(btnAbrir, &QToolButton::clicked, this, [this] {
        shell::elige_carpeta(bdCampo[0]);
        if (!G.CarpetaPrograma.isEmpty())
            QDir::setCurrent(G.CarpetaPrograma);
    });
    connect(btnProcesar, &QPushButton::clicked, this, [this] { exporta_contaplus(); });
    connect(btnSalir, &QPushButton::clicked, this, [this] { close(); });

    m_teclado = new TecladoVentana(this);
    m_teclado->pon_atajos({{Qt::CTRL | Qt::Key_S, [this] { close(); }}});
    // Returns true only when the control is one of the range boxes and the search has been run for
    // it; for other controls it returns false.
    m_teclado->busca = [this](QWidget *control) {
        for (int i : {10, 11})
            if (control == bdCampo[size_t(i)]) {
                busca_numero(i);
                return true;
            }
        return false;
    };

    try {
        prepara_enlace();
    } catch (const std::exception &e) {
        // A window whose loading failed closes itself once the message has been seen.
        quita_punteros_espera();
        error_general(e);
        // The zero timer runs close() from the event loop, after the constructor has returned, so
        // whoever creates the window still receives a complete object.
        QTimer::singleShot(0, this, &QWidget::close);
    }
    quita_punteros_espera();
}

void frmEnlaceContaplus::prepara_enlace()
{
    comFichero->clear();
    // The name shown is also the key: the search, the summary and the export all receive the
    // list's current text and find the kind by it.
    for (const ClaseDatos &c : clases_datos())
        comFichero->addItem(c.nombre);
    comFichero->setCurrentIndex(0);
    const ConfiguracionContaplus c = lee_configuracion();
    // The position in this array is the box index: campos[6] is Nivel and goes to bdCampo[6].
    // Caja, the eleventh setting, is set apart because indices 10 and 11 belong to the range and
    // its box is 12.
    const QString ConfiguracionContaplus::*campos[] = {
        &ConfiguracionContaplus::Directorio, &ConfiguracionContaplus::Clientes, &ConfiguracionContaplus::Proveedores,
        &ConfiguracionContaplus::IVARepercutido, &ConfiguracionContaplus::IVASoportado, &ConfiguracionContaplus::Recargo,
        &ConfiguracionContaplus::Nivel, &ConfiguracionContaplus::Ventas, &ConfiguracionContaplus::Compras,
        &ConfiguracionContaplus::Tesoreria};
    for (int i = 0; i < 10; ++i)
        bdCampo[size_t(i)]->setText(c.*campos[i]);
    bdCampo[12]->setText(c.Caja);
}

// The values are matched to the fields by position, in the order the struct declares them. All are
// QString, so swapping two would still compile and would store one account under another's name.
ConfiguracionContaplus frmEnlaceContaplus::configuracion() const
{
    return {bdCampo[0]->text(), bdCampo[1]->text(), bdCampo[2]->text(), bdCampo[3]->text(),
            bdCampo[4]->text(), bdCampo[5]->text(), bdCampo[6]->text(), bdCampo[7]->text(),
            bdCampo[8]->text(), bdCampo[9]->text(), bdCampo[12]->text()};
}

void frmEnlaceContaplus::guarda_configuracion()
{
    // The qualified name is needed: inside the class, the plain one finds this method and not the
    // free function that writes the keys.
    enlaces::guarda_configuracion(configuracion());
}

// Checks the boxes and the folder, asks for confirmation, stores the settings, asks about
// documents already exported and only then runs the export. Each early return comes before the
// tables are touched.
void frmEnlaceContaplus::exporta_contaplus()
{
    const QString titulo = windowTitle();
    // The second box is checked only when the first has passed, so one call reports one box at
    // most.
    if (campo_obligatorio(bdCampo[10], etiCampo[10], titulo) || campo_obligatorio(bdCampo[11], etiCampo[11], titulo))
        return;
    const QString carpeta = bdCampo[0]->text();
    // The proposed folder is made by the run that first needs it; any other must be there.
    const bool por_hacer = es_carpeta_defecto(carpeta) && !QFileInfo::exists(carpeta);
    // An empty folder is accepted, and the run then writes in the program folder alone. A proposed
    // folder not yet made skips the test here and gets it after its creation.
    if (!carpeta.isEmpty() && !por_hacer && !carpeta_escribible(carpeta, titulo))
        return;
    if (mensaje(QStringLiteral("¿Confirma el inicio del proceso?"), Icono::Pregunta, Botones::SiNo, titulo) != Si)
        return;
    // Made only after the confirmation, so answering No leaves no new folder behind.
    if (por_hacer) {
        if (!crea_carpeta(carpeta, titulo, false) || !carpeta_escribible(carpeta, titulo))
            return;
    }
    // Stored before the run, so the typed settings are kept even if the export then fails.
    guarda_configuracion();
    const QString clase = comFichero->currentText();
    const qint32 desde = a_largo(bdCampo[10]->text()), hasta = a_largo(bdCampo[11]->text());
    // Documents exported before go again only when the user says so.
    bool de_nuevo = false;
    // With nothing marked in the range no question appears and de_nuevo stays false. Answering No
    // does not cancel the run: of ten invoices with three marked, the other seven are exported and
    // the three are reported as already done.
    try {
        if (const qint64 ya = enlaces::ya_traspasados(clase, desde, hasta); ya > 0)
            de_nuevo = mensaje(ya == 1 ? QStringLiteral("1 documento del intervalo ya se traspasó. ¿Desea traspasarlo de nuevo?")
                                       : formatea(ya) + QStringLiteral(" documentos del intervalo ya se traspasaron. "
                                                                       "¿Desea traspasarlos de nuevo?"),
                               Icono::Pregunta, Botones::SiNo, titulo) == Si;
    } catch (const std::exception &e) {
        error_general(e);
        return;
    }
    // Declared outside the block so that the wait pointer, which lives only inside it, is gone
    // before a message is shown.
    ResultadoExportacion r;
    {
        PunteroEspera espera;
        r = enlaces::exporta_contaplus(clase, desde, hasta, configuracion(),
                                       G.CarpetaPrograma.isEmpty() ? QDir::currentPath() : G.CarpetaPrograma, de_nuevo);
    }
    // The run hands back its failure in the result, with number and text, so it is tested here
    // apart from the catch above.
    if (r.fallo) {
        error_general(r.numero_error, r.texto_error);
        return;
    }
    QString texto = r.escritas ? QStringLiteral("Proceso teminado con éxito.\n") + formatea(r.traspasados) +
                                     QStringLiteral("  ") + clase + QStringLiteral(" traspasados.")
                               : QStringLiteral("No se ha traspasado nada: no hay ") + clase +
                                     QStringLiteral(" por traspasar en el intervalo.\n") + FicheroDiario + QStringLiteral(" y ") +
                                     FicheroSubcuenta + QStringLiteral(" quedan como estaban.");
    // Added to either text, so a run that wrote nothing because the whole range was exported
    // before also tells how many were left out.
    if (r.ya_traspasados > 0)
        texto += QStringLiteral("\n") + formatea(r.ya_traspasados) + QStringLiteral(" ya traspasados.");
    mensaje(texto, Icono::Informacion, Botones::Aceptar, titulo);
}

// Reached from the "..." button of each range box and from the keyboard hook. The chosen kind
// supplies the table and the two fields to search; a name that matches no kind does nothing.
void frmEnlaceContaplus::busca_numero(int indice)
{
    const ClaseDatos *c = clase_datos(comFichero->currentText());
    if (c)
        busca_registro(bdCampo[size_t(indice)], etiNombre[size_t(indice)], c->tabla, c->campo_numero,
                       c->campo_busqueda, false, QString(), false);
}

void frmEnlaceContaplus::sale_numero(int indice)
{
    try {
        etiNombre[size_t(indice)]->setText(resumen_registro(comFichero->currentText(), bdCampo[size_t(indice)]->text()));
    } catch (const std::exception &) {
        // The lookups report their own failures; the label stays as it was.
    }
    // Outside the try, so the hint also stops after a failed lookup. The timer is stopped before
    // the message is cleared, or a later tick would write it again.
    timerBuscar->stop();
    limpia_mensaje();
}

// Fits the sub-account boxes to the level when its box loses the focus. An empty level leaves the
// limits as they were.
void frmEnlaceContaplus::sale_nivel()
{
    if (bdCampo[6]->text().isEmpty())
        return;
    const int largo = a_entero(bdCampo[6]->text());
    // QLineEdit cuts its text when the new limit is shorter, so the limit never falls below the
    // present length: at level 8, a box holding 10 digits keeps a limit of 10 and one holding 5
    // gets 8. Level 0 sets 32767, Qt's own default.
    for (int i : Subcuentas)
        bdCampo[size_t(i)]->setMaxLength(largo == 0 ? 32767 : std::max(largo, int(bdCampo[size_t(i)]->text().size())));
}

// Only watches the focus changes and passes the event on to the base class, so the boxes still
// handle it themselves.
bool frmEnlaceContaplus::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && (o == bdCampo[10] || o == bdCampo[11]))
        timerBuscar->start();
    // Qt also sends FocusOut when the window loses activation, so these two methods may run
    // several times over the same text and must stay harmless when repeated.
    if (e->type() == QEvent::FocusOut) {
        if (o == bdCampo[10] || o == bdCampo[11])
            sale_numero(o == bdCampo[10] ? 10 : 11);
        else if (o == bdCampo[6])
            sale_nivel();
    }
    return Ventana::eventFilter(o, e);
}

void frmEnlaceContaplus::mouseMoveEvent(QMouseEvent *e)
{
    limpia_mensaje();
    Ventana::mouseMoveEvent(e);
}

} // namespace enlaces
