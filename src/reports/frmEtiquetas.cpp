// The labels window: its set-up by mode, its lookups and its print runs.
#include "reports/frmEtiquetas.h"

#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "reports/etiquetas.h"
#include "reports/frmEtiquetasArticulos.h"
#include "reports/frmOpcionesEtiquetas.h"
#include "reports/ventanas/impresoras_ventana.h"
#include "schema/tablas_tesoreria.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/impresora_aplicacion.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/mensajes.h"
#include "services/puntero_espera.h"

#include <QDir>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace servicios;

namespace informes {

namespace {

// Serves three jobs with one window, chosen by tabla: labels for a range of records, free-text
// labels ("Solo"), and a range of bank receipts handed to a registered writer. The constructor
// builds the widgets of every mode, and the first show runs carga, where prepara_ventana hides
// what the mode does not use; tabla must therefore be set before that show. Leaving a range field
// looks up the name beside it. imprimir then checks the fields and passes their values on to the
// label runs or to the writer.
const QString SeccionEmpresa = QStringLiteral("Empresa");
const QString CarpetaBanco = QStringLiteral("CarpetaBanco");

} // namespace

// Answers a reference to the one writer shared by all windows, so a caller registers it by
// assigning to the result. Until then it is empty. prepara_ventana enables the process button from
// it, so it has to be assigned before the window is first shown.
std::function<void(frmEtiquetas &)> &frmEtiquetas::disco_norma19()
{
    // Being local, the function object is built on the first call, so even start-up code in
    // another source file can assign it without depending on the order of static initialisation.
    static std::function<void(frmEtiquetas &)> escritor;
    return escritor;
}

frmEtiquetas::frmEtiquetas(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmEtiquetas"));
    auto nombre = [](QWidget *w, const QString &n) {
        w->setObjectName(n);
        return w;
    };
    // The fields are addressed by number throughout: 0 copies, 1 and 2 the range, 3 and 4 the
    // starting row and column, 5 the folder, 6 to 9 the free lines. Slots 0 to 4 are the numeric
    // ones, hence the restriction to whole numbers up to index 4.
    for (int i = 0; i < 10; ++i) {
        bdCampo[i] = new QLineEdit(this);
        nombre(bdCampo[i], QStringLiteral("bdCampo%1").arg(i));
        etiCampo[i] = new QLabel(this);
        nombre(etiCampo[i], QStringLiteral("etiCampo%1").arg(i));
        selecciona_al_entrar(bdCampo[i]);
        if (i <= 4)
            solo_enteros(bdCampo[i]);
    }
    // Label 0 shows the currency; labels 1 and 2 show the name found for the range field of the
    // same number.
    for (int i = 0; i < 3; ++i) {
        etiNombre[i] = new QLabel(this);
        nombre(etiNombre[i], QStringLiteral("etiNombre%1").arg(i));
        etiNombre[i]->setMinimumWidth(200);
    }
    // The search buttons share the index of their range field, so slot 0 is not filled here.
    for (int i = 1; i <= 2; ++i) {
        btnBuscar[i] = new QToolButton(this);
        nombre(btnBuscar[i], QStringLiteral("btnBuscar%1").arg(i));
        btnBuscar[i]->setIcon(icono_comando(QStringLiteral("edit-find")));
        // Without focus of its own, a click on the button leaves the cursor in the range field, so
        // the field's FocusOut lookup does not run ahead of the search.
        btnBuscar[i]->setFocusPolicy(Qt::NoFocus);
        connect(btnBuscar[i], &QToolButton::clicked, this, [this, i] { busca(i); });
        bdCampo[i]->installEventFilter(this);
    }
    for (int i = 6; i <= 9; ++i) {
        etiCampo[i]->setText(QStringLiteral("Linea %1:").arg(i - 5));
        bdCampo[i]->setMaxLength(40);
    }
    etiCampo[0]->setText(QStringLiteral("Copias:"));
    bdCampo[0]->setMaxLength(2);
    etiCampo[3]->setText(QStringLiteral("FILA:"));
    etiCampo[4]->setText(QStringLiteral("COLUMNA:"));
    bdCampo[3]->setMaxLength(2);
    bdCampo[4]->setMaxLength(2);
    // The folder is taken whole, however long its path: a cut path would write the file elsewhere.
    etiCampo[5]->setText(QStringLiteral("Carpeta Destino:"));

    // These two arrows and some captions below are not kept in members. prepara_ventana finds them
    // by object name and passes over a name it cannot find, so a name changed here must be changed
    // there too.
    auto *arriba = new QToolButton(this), *abajo = new QToolButton(this);
    arriba->setObjectName(QStringLiteral("UpDown1Arriba"));
    abajo->setObjectName(QStringLiteral("UpDown1Abajo"));
    arriba->setArrowType(Qt::UpArrow);
    abajo->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {arriba, abajo}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    // Steps the copies and holds the result between 1 and 99: from 1 the down arrow stays at 1,
    // and from 99 the up arrow stays at 99, which also fits the field's two characters.
    auto paso = [this](int d) {
        const int v = std::clamp(a_entero(bdCampo[0]->text()) + d, 1, 99);
        bdCampo[0]->setText(QString::number(v));
    };
    connect(arriba, &QToolButton::clicked, this, [paso] { paso(1); });
    connect(abajo, &QToolButton::clicked, this, [paso] { paso(-1); });

    comImpresora = new QComboBox(this);
    nombre(comImpresora, QStringLiteral("comImpresora"));
    comEstado = new QComboBox(this);
    nombre(comEstado, QStringLiteral("comEstado"));
    btnPropiedades = new QPushButton(this);
    nombre(btnPropiedades, QStringLiteral("btnPropiedades"));
    btnPropiedades->setIcon(icono_comando(QStringLiteral("document-properties")));
    btnOpciones = new QPushButton(QStringLiteral("&Opciones ..."), this);
    nombre(btnOpciones, QStringLiteral("btnOpciones"));
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    nombre(btnImprimir, QStringLiteral("btnImprimir"));
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    nombre(btnSalir, QStringLiteral("btnSalir"));
    btnAbrir5 = new QToolButton(this);
    nombre(btnAbrir5, QStringLiteral("btnAbrir5"));
    btnAbrir5->setIcon(icono_comando(QStringLiteral("folder-open")));
    btnImprimir->installEventFilter(this);
    btnSalir->installEventFilter(this);

    // Free-text lines at the top, in the range fields' place; each mode shows only its own rows.
    auto *g = new QGridLayout(this);
    // fila moves on with the last widget of each row, through its fila++. A widget added to an
    // existing row must go in before that call, or it lands one row lower.
    int fila = 0;
    for (int i = 6; i <= 9; ++i) {
        g->addWidget(etiCampo[i], fila, 0);
        g->addWidget(bdCampo[i], fila++, 1, 1, 3);
    }
    for (int i = 1; i <= 2; ++i) {
        g->addWidget(etiCampo[i], fila, 0);
        g->addWidget(bdCampo[i], fila, 1);
        g->addWidget(btnBuscar[i], fila, 2);
        g->addWidget(etiNombre[i], fila++, 3);
    }
    auto *moneda = new QLabel(QStringLiteral("Moneda:"), this);
    moneda->setObjectName(QStringLiteral("etiMoneda"));
    g->addWidget(moneda, fila, 0);
    g->addWidget(etiNombre[0], fila++, 1);
    auto *estado = new QLabel(QStringLiteral("Estado:"), this);
    estado->setObjectName(QStringLiteral("etiEstado"));
    g->addWidget(estado, fila, 0);
    g->addWidget(comEstado, fila++, 1);
    g->addWidget(etiCampo[5], fila, 0);
    g->addWidget(bdCampo[5], fila, 1, 1, 2);
    g->addWidget(btnAbrir5, fila++, 3, Qt::AlignLeft);

    auto *copias = new QHBoxLayout;
    copias->addWidget(bdCampo[0]);
    copias->addWidget(arriba);
    copias->addWidget(abajo);
    g->addWidget(etiCampo[0], fila, 0);
    g->addLayout(copias, fila++, 1);
    auto *desde = new QLabel(QStringLiteral("Empezar a imprimir desde:"), this);
    desde->setObjectName(QStringLiteral("etiDesde"));
    g->addWidget(desde, fila++, 0, 1, 2);
    auto *posicion = new QHBoxLayout;
    posicion->addWidget(etiCampo[3]);
    posicion->addWidget(bdCampo[3]);
    posicion->addWidget(etiCampo[4]);
    posicion->addWidget(bdCampo[4]);
    g->addLayout(posicion, fila++, 0, 1, 3);
    auto *impresora = new QLabel(QStringLiteral("Impresora:"), this);
    impresora->setObjectName(QStringLiteral("etiImpresora"));
    g->addWidget(impresora, fila, 0);
    g->addWidget(comImpresora, fila, 1, 1, 2);
    g->addWidget(btnPropiedades, fila++, 3, Qt::AlignLeft);
    auto *botones = new QHBoxLayout;
    botones->addWidget(btnOpciones);
    botones->addStretch();
    botones->addWidget(btnImprimir);
    botones->addWidget(btnSalir);
    g->addLayout(botones, fila, 0, 1, 4);

    // Repeats every 250 ms while a range field has the focus, writing the F4 hint again each time.
    // It starts on FocusIn and is stopped by nombre_rango. tabla is read at each tick, so it need
    // not be set yet here.
    timerBuscar = new QTimer(this);
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [this] { escribe_mensaje(QStringLiteral("  F4 Buscar ") + tabla); });
    conecta_botones_etiquetas(this, btnImprimir, btnSalir, btnOpciones, comImpresora, btnPropiedades,
                              [this] { imprimir(); });
    connect(btnAbrir5, &QToolButton::clicked, this, [this] {
        // An empty answer means the dialog was cancelled, and the folder already in the field is
        // kept.
        const QString c = QFileDialog::getExistingDirectory(this, windowTitle(), bdCampo[5]->text());
        if (!c.isEmpty())
            bdCampo[5]->setText(c);
        bdCampo[5]->setFocus();
    });
    instala_filtro_teclas(this, this);
}

// Fits the widgets to the mode. Visibility is set both ways from the two flags, while captions and
// titles are written only for the mode in force.
void frmEtiquetas::prepara_ventana()
{
    comEstado->clear();
    comEstado->addItems({QStringLiteral("Todos"), QStringLiteral("Pagado"), QStringLiteral("Pendiente")});
    comEstado->setCurrentIndex(0);
    etiNombre[0]->setText(G.MonedaPrincipal == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
    const bool norma19 = es_norma19(), solo = tabla == QLatin1String("Solo");
    auto muestra = [this](const char *nombre, bool ver) {
        if (QWidget *w = findChild<QWidget *>(QString::fromUtf8(nombre)))
            w->setVisible(ver);
    };
    for (const char *n : {"etiMoneda", "etiEstado"})
        muestra(n, norma19);
    etiNombre[0]->setVisible(norma19);
    comEstado->setVisible(norma19);
    // The casts give the braced list a single element type; with mixed widget pointers the loop
    // would not compile.
    for (QWidget *w : {static_cast<QWidget *>(etiCampo[5]), static_cast<QWidget *>(bdCampo[5]),
                       static_cast<QWidget *>(btnAbrir5)})
        w->setVisible(norma19);
    for (const char *n : {"etiDesde", "etiImpresora", "UpDown1Arriba", "UpDown1Abajo"})
        muestra(n, !norma19);
    for (int i : {0, 3, 4}) {
        etiCampo[i]->setVisible(!norma19);
        bdCampo[i]->setVisible(!norma19);
    }
    for (QWidget *w : {static_cast<QWidget *>(btnOpciones), static_cast<QWidget *>(comImpresora),
                       static_cast<QWidget *>(btnPropiedades)})
        w->setVisible(!norma19);
    for (int i = 6; i <= 9; ++i) {
        etiCampo[i]->setVisible(solo);
        bdCampo[i]->setVisible(solo);
    }
    // The range fields serve both the receipts and the record labels, so only the free-text mode
    // hides them.
    for (int i = 1; i <= 2; ++i)
        for (QWidget *w : {static_cast<QWidget *>(etiCampo[i]), static_cast<QWidget *>(bdCampo[i]),
                           static_cast<QWidget *>(etiNombre[i]), static_cast<QWidget *>(btnBuscar[i])})
            w->setVisible(!solo);
    if (norma19) {
        etiCampo[1]->setText(QStringLiteral("Desde Recibo Nº:"));
        etiCampo[2]->setText(QStringLiteral("Hasta Recibo Nº:"));
        setWindowTitle(QStringLiteral("Disco para Bancos según norma 19"));
        btnImprimir->setText(QStringLiteral("&Procesar"));
        btnImprimir->setEnabled(bool(disco_norma19()));
    } else if (solo) {
        setWindowTitle(QStringLiteral("Etiquetas"));
        setTabOrder(bdCampo[6], bdCampo[7]);
        setTabOrder(bdCampo[7], bdCampo[8]);
        setTabOrder(bdCampo[8], bdCampo[9]);
        setTabOrder(bdCampo[9], bdCampo[0]);
    } else {
        etiCampo[1]->setText(QStringLiteral("Desde Código:"));
        etiCampo[2]->setText(QStringLiteral("Hasta Código:"));
        setWindowTitle(QStringLiteral("Etiquetas de ") + tabla);
    }
    bdCampo[1]->setMaxLength(6);
    bdCampo[2]->setMaxLength(6);
    setTabOrder(bdCampo[1], bdCampo[2]);
    setTabOrder(bdCampo[2], bdCampo[0]);
    setTabOrder(bdCampo[0], bdCampo[3]);
    setTabOrder(bdCampo[3], bdCampo[4]);
}

// Label 0 is left alone: it holds the currency that prepara_ventana has written just before, and
// clearing it would leave the caption without a value.
void frmEtiquetas::limpia_campos()
{
    for (QLineEdit *c : bdCampo)
        c->clear();
    etiNombre[1]->clear();
    etiNombre[2]->clear();
}

// Order matters: limpia_campos empties every field, so the starting values 1, 1, 1 and the folder
// have to come after it. A failure at any step resets m_cargada, which makes showEvent close the
// window and closeEvent skip the saving.
void frmEtiquetas::carga()
{
    try {
        prepara_ventana();
        centra_formulario(this);
        m_cargada = true;
        limpia_campos();
        bdCampo[0]->setText(QStringLiteral("1"));
        bdCampo[3]->setText(QStringLiteral("1"));
        bdCampo[4]->setText(QStringLiteral("1"));
        const QString carpeta = settings::read(SeccionEmpresa, CarpetaBanco);
        // The folder saved at the last close wins; the companies' folder is used only when none is
        // stored.
        bdCampo[5]->setText(carpeta.isEmpty() ? QDir::toNativeSeparators(carpeta_empresas()) : carpeta);
        llena_impresoras(comImpresora, btnPropiedades);
    } catch (const std::exception &e) {
        m_cargada = false;
        error_general(e);
    }
}

void frmEtiquetas::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    // Only the first show loads the window; a later one keeps what the user has typed.
    if (!m_primera)
        return;
    m_primera = false;
    carga();
    if (!m_cargada)
        QTimer::singleShot(0, this, &QWidget::close);
}

void frmEtiquetas::closeEvent(QCloseEvent *e)
{
    // Saves the folder in every mode, since carga fills the field even where it is hidden. After a
    // failed load the field may be empty, and writing it would wipe the stored folder. An error in
    // saving is shown, but the window still closes.
    if (m_cargada) {
        try {
            settings::write(SeccionEmpresa, CarpetaBanco, bdCampo[5]->text());
        } catch (const std::exception &ex) {
            error_general(ex);
        }
    }
    limpia_mensaje();
    e->accept();
}

// A table unknown to the treasury list gives a null pointer and counts as no receipts table; a
// known one qualifies only through its banco flag.
bool frmEtiquetas::es_norma19() const
{
    const schema::TablaTesoreria *t = schema::tabla_tesoreria_de(tabla);
    return t && t->banco;
}

// Fills the label beside range field i from the key typed in it. The label is set as the last step
// of either branch, so a lookup that throws leaves the earlier text in place.
void frmEtiquetas::nombre_rango(int i)
{
    const QString texto = bdCampo[i]->text();
    try {
        if (es_norma19()) {
            const QString &recibos = tabla;
            const qint32 numero = a_largo(texto);
            const QString vencimiento = busca_campo(recibos, numero, schema::campos_recibo::Vencimiento);
            const double importe = a_doble(busca_campo(recibos, numero, schema::campos_recibo::Importe));
            // The pointer needs no test here: es_norma19 has just found the same table. The
            // receipt yields the party's key, and that key then finds the name in Clientes.
            const qint32 cliente = a_largo(busca_campo(recibos, numero, schema::tabla_tesoreria_de(recibos)->campo_tercero));
            etiNombre[i]->setText(QStringLiteral("Vcto: ") + vencimiento + QStringLiteral(" Importe: ") +
                                  formatea(QVariant(importe), G.MonedaPrincipal) + QStringLiteral(" Cliente: ") +
                                  busca_campo(QStringLiteral("Clientes"), cliente, QStringLiteral("Razon Social"), true, true));
        } else {
            const bool razon = tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores");
            etiNombre[i]->setText(busca_campo(tabla, a_largo(texto), razon ? QStringLiteral("Razon Social")
                                                                           : QStringLiteral("Nombre"),
                                              false, true));
        }
    } catch (const std::exception &) {
        // The lookup goes on past a failure; busca_campo tells its own.
    }
    // Placed after the try block so that it runs after a failed lookup as well; otherwise the
    // timer would go on writing the F4 hint once the field is left.
    timerBuscar->stop();
    limpia_mensaje();
}

// Opens the search for range field i, with the key and the descriptive column that suit the table.
// Free-text labels have no records to search, so F4 does nothing there.
void frmEtiquetas::busca(int i)
{
    if (tabla == QLatin1String("Solo"))
        return;
    const bool norma19 = es_norma19();
    const bool razon = tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores");
    const QString campo1 = norma19 ? QStringLiteral("Numero Recibo") : QStringLiteral("Codigo");
    const QString campo2 = norma19 ? QStringLiteral("Importe") : razon ? QStringLiteral("Razon Social") : QStringLiteral("Nombre");
    const bool actualiza = !norma19 && !razon;
    busca_registro(bdCampo[i], etiNombre[i], tabla, campo1, campo2, actualiza);
}

bool frmEtiquetas::eventFilter(QObject *o, QEvent *e)
{
    // Focus events are only observed and still reach the base class and the field; swallowing them
    // would stop the line edit from handling its own focus.
    for (int i = 1; i <= 2; ++i) {
        if (o != bdCampo[i])
            continue;
        if (e->type() == QEvent::FocusIn)
            timerBuscar->start();
        else if (e->type() == QEvent::FocusOut)
            nombre_rango(i);
    }
    // This is the mouse pointer entering a button, not the Enter key, which is handled further
    // down.
    if (e->type() == QEvent::Enter) {
        if (o == btnImprimir)
            escribe_mensaje(es_norma19() ? QStringLiteral("Inicia el proceso de obtención de fichero para banco según norma 19.")
                                         : QStringLiteral("Pinchar aquí para iniciar el proceso de impresión de etiquetas."));
        else if (o == btnSalir)
            escribe_mensaje(QStringLiteral("Pincha aquí para salir de esta ventana."));
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_S && k->modifiers() == Qt::ControlModifier) {
            close();
            return true;
        }
        // F4 is swallowed wherever it is pressed, but only the two range fields start a search.
        if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
            for (int i = 1; i <= 2; ++i)
                if (o == bdCampo[i])
                    busca(i);
            return true;
        }
        // Return on a push button is let through so that the button can act on it; on other
        // widgets it goes to tecla_tabulador and is swallowed.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            qobject_cast<QPushButton *>(o) == nullptr) {
            tecla_tabulador(TeclaEnter);
            return true;
        }
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            tecla_tabulador(TeclaEsc);
            return true;
        }
    }
    return Ventana::eventFilter(o, e);
}

void frmEtiquetas::imprimir()
{
    const bool solo = tabla == QLatin1String("Solo");
    try {
        if (!solo) {
            // The second field is tested only when the first passes, so one missing field is
            // reported at a time.
            if (campo_obligatorio(bdCampo[1], etiCampo[1], windowTitle()) ||
                campo_obligatorio(bdCampo[2], etiCampo[2], windowTitle()))
                return;
            // The ends are compared as numbers: 9 to 10 is a valid range, though as text "10"
            // would sort before "9". Equal ends pass, so 7 to 7 covers the single record 7.
            const double desde = a_doble(bdCampo[1]->text()), hasta = a_doble(bdCampo[2]->text());
            if (hasta < desde) {
                mensaje(QStringLiteral("El número final ha de ser mayor que el número inicial."), Icono::Informacion,
                        Botones::Aceptar, windowTitle());
                return;
            }
            // Receipts branch off before the printer check because they print nothing here. The
            // folder is tested only when one is given, and the writer receives the window itself
            // to work from.
            if (es_norma19()) {
                if (!bdCampo[5]->text().isEmpty() && !carpeta_escribible(bdCampo[5]->text(), windowTitle()))
                    return;
                if (disco_norma19())
                    disco_norma19()(*this);
                return;
            }
            if (!comprueba_salida_impresion())
                return;
            PunteroEspera espera;
            // Copies count per record: with 5 to 7, 2 copies, row 1 and column 3, six labels are
            // drawn if all three records exist, the first of them in the third cell of the top
            // row.
            imprime_rango_etiquetas(tabla, desde, hasta, a_entero(bdCampo[0]->text()), a_entero(bdCampo[3]->text()),
                                    a_entero(bdCampo[4]->text()));
            return;
        }
        if (!comprueba_salida_impresion())
            return;
        // The four lines go in field order and none is required, so a blank one is passed on as
        // empty text.
        imprime_etiquetas_texto({bdCampo[6]->text(), bdCampo[7]->text(), bdCampo[8]->text(), bdCampo[9]->text()},
                                a_entero(bdCampo[0]->text()), a_entero(bdCampo[3]->text()), a_entero(bdCampo[4]->text()));
    } catch (const std::exception &e) {
        // The wait cursor is taken away before the error is shown, so that the message does not
        // appear under it.
        quita_punteros_espera();
        error_general(e);
    }
}

} // namespace informes
