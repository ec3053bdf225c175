// The SMS window.
#include "utilities/frmUtiSMS.h"

#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/frmOpcionesGenerales.h"
#include "utilities/ventanas/rejilla_editable.h"
#include "utilities/sms.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace servicios;
using namespace shell;

using namespace utilidades;

namespace utilidades {


namespace {

std::shared_ptr<db::Database> base_empresa()
{
    return G.BaseDatos();
}

// The banner opens the provider's pages.
class Banner : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> pulsado;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (pulsado)
            pulsado();
    }
};

} // namespace

frmUtiSMS::frmUtiSMS(QWidget *parent) : VentanaUtilidad(parent)
{
    setObjectName(QStringLiteral("frmUtiSMS"));
    setWindowTitle(QStringLiteral("Enviar SMS"));
    Pasarela = new PasarelaSMS(this);
    connect(Pasarela, &PasarelaSMS::terminado, this, &frmUtiSMS::termina_envio);
    connect(Pasarela, &PasarelaSMS::saldo_leido, this, &frmUtiSMS::termina_saldo);

    auto *v = new QVBoxLayout(this);
    toolFichero = barra_textos();
    comando(toolFichero, "configuracion", QStringLiteral("Config."), QStringLiteral("Configuración"),
            [this] { abre_configuracion(false); });
    toolFichero->addSeparator();
    comandos_ayuda_salir(toolFichero, QStringLiteral("   Ayuda   "), QStringLiteral("  Salir  "),
                         QStringLiteral("Salir (F8, Ctrl+S)"));
    v->addWidget(toolFichero);

    auto *cuerpo = new QHBoxLayout;
    cuerpo->addLayout(crea_izquierda(), 3);
    cuerpo->addLayout(crea_destinatarios(), 2);
    v->addLayout(cuerpo, 1);

    PanelFichero = new QLabel(this);
    PanelFichero->setObjectName(QStringLiteral("PanelFichero"));
    PanelFichero->setFrameShape(QFrame::StyledPanel);
    PanelFichero->setFrameShadow(QFrame::Sunken);
    v->addWidget(PanelFichero);

    pistas_barra(toolFichero, [](int posicion) {
        switch (posicion) {
        case 2: return QStringLiteral("Configuración para enviar SMS.");
        case 4: return QStringLiteral("Ayuda.");
        case 5: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
        default: return QString();
        }
    });

    conecta();
    cmdGuardar->setEnabled(false);
    cmdEliminar->setEnabled(false);
    // 9435 x 7425 twips.
    resize(9435 / 15, 7425 / 15);
}

// Left: the message with its counters and buttons, the templates and the account.
QVBoxLayout *frmUtiSMS::crea_izquierda()
{
    auto *izq = new QVBoxLayout;
    auto *gm = new QGroupBox(QStringLiteral("Texto SMS"), this);
    auto *lm = new QVBoxLayout(gm);
    bdCampo1 = new QPlainTextEdit(gm);
    bdCampo1->setObjectName(QStringLiteral("bdCampo1"));
    bdCampo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A message takes no tab characters: Tab moves on to the next control.
    bdCampo1->setTabChangesFocus(true);
    lm->addWidget(bdCampo1, 1);
    auto *gc = new QGridLayout;
    const char *iniciales[] = {"1000 caracteres totales restantes", "0 caracteres totales",
                               "160 caracteres SMS restantes", "0 caracteres SMS", "0 mensajes SMS", "Saldo SMS: 0"};
    for (int i = 6; i <= 11; ++i) {
        etiCampo[i] = new QLabel(QString::fromUtf8(iniciales[i - 6]), gm);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo%1").arg(i));
    }
    gc->addWidget(etiCampo[6], 0, 0);
    gc->addWidget(etiCampo[7], 1, 0);
    gc->addWidget(etiCampo[8], 0, 1);
    gc->addWidget(etiCampo[9], 1, 1);
    gc->addWidget(etiCampo[10], 2, 0);
    QFont negrita = etiCampo[11]->font();
    negrita.setBold(true);
    etiCampo[11]->setFont(negrita);
    gc->addWidget(etiCampo[11], 2, 1);
    lm->addLayout(gc);
    auto *bm = new QHBoxLayout;
    btnLimpiar = new QPushButton(QStringLiteral("Limpiar"), gm);
    btnSaldo = new QPushButton(QStringLiteral("Saldo"), gm);
    btnSMS = new QPushButton(QStringLiteral(" Enviar SMS"), gm);
    btnSMS->setDefault(false);
    bm->addWidget(btnLimpiar);
    bm->addStretch();
    bm->addWidget(btnSaldo);
    bm->addWidget(btnSMS);
    lm->addLayout(bm);
    izq->addWidget(gm, 1);

    auto *gp = new QGroupBox(QStringLiteral("Plantillas"), this);
    auto *lp = new QHBoxLayout(gp);
    cmbPlantilla = new QComboBox(gp);
    cmbPlantilla->setObjectName(QStringLiteral("cmbPlantilla"));
    cmbPlantilla->setEditable(true);
    cmbPlantilla->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbPlantilla->setMinimumContentsLength(20);
    cmdGuardar = new QPushButton(QStringLiteral("&Guardar plantilla"), gp);
    cmdEliminar = new QPushButton(QStringLiteral("&Eliminar plantilla"), gp);
    lp->addWidget(cmbPlantilla, 1);
    lp->addWidget(cmdGuardar);
    lp->addWidget(cmdEliminar);
    izq->addWidget(gp);

    auto *gu = new QGroupBox(QStringLiteral("Cuenta"), this);
    auto *lu = new QGridLayout(gu);
    const char *rotulos[] = {"Usuario", "Contraseña", "Remitente"};
    const int largos[] = {100, 100, 11};
    for (int i = 2; i <= 4; ++i) {
        bdCampo[i] = new QLineEdit(gu);
        bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        bdCampo[i]->setMaxLength(largos[i - 2]);
        lu->addWidget(new QLabel(QString::fromUtf8(rotulos[i - 2]), gu), i - 2, 0);
        lu->addWidget(bdCampo[i], i - 2, 1);
    }
    bdCampo[3]->setEchoMode(QLineEdit::Password);
    lu->addWidget(new QLabel(QStringLiteral("Max. 11 Dígitos alfanuméricos."), gu), 2, 2);
    izq->addWidget(gu);
    return izq;
}

// Right: the recipients, their buttons and the banner.
QVBoxLayout *frmUtiSMS::crea_destinatarios()
{
    auto *der = new QVBoxLayout;
    auto *gd = new QGroupBox(QStringLiteral("Destinatarios"), this);
    auto *ld = new QVBoxLayout(gd);
    gridDestinatarios = new QTableWidget(1, 1, gd);
    gridDestinatarios->setObjectName(QStringLiteral("gridDestinatarios"));
    gridDestinatarios->horizontalHeader()->hide();
    gridDestinatarios->verticalHeader()->hide();
    gridDestinatarios->verticalHeader()->setMinimumSectionSize(18);
    gridDestinatarios->verticalHeader()->setDefaultSectionSize(18);
    gridDestinatarios->horizontalHeader()->setStretchLastSection(true);
    gridDestinatarios->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next control; the arrows move between its rows.
    gridDestinatarios->setTabKeyNavigation(false);
    txtDestinatarios = new EditorCeldas(gridDestinatarios);
    txtDestinatarios->caja()->setObjectName(QStringLiteral("txtDestinatarios"));
    txtDestinatarios->columna_editable(0, 0);
    txtDestinatarios->estilo_destacado();
    ld->addWidget(gridDestinatarios, 1);
    auto *bl = new QHBoxLayout;
    btnLineaNueva = new QPushButton(QStringLiteral(" Nueva Línea"), gd);
    btnLineaNueva->setToolTip(QStringLiteral("Nueva Línea (F5)"));
    btnLineaBorrar = new QPushButton(QStringLiteral(" Borrar Línea"), gd);
    btnLineaBorrar->setToolTip(QStringLiteral("Borrar Línea"));
    bl->addWidget(btnLineaNueva);
    bl->addWidget(btnLineaBorrar);
    ld->addLayout(bl);
    cSMS = new QPushButton(QStringLiteral("&Importar suscritos"), gd);
    ld->addWidget(cSMS);
    der->addWidget(gd, 1);
    auto *banner = new Banner(QStringLiteral("      RECARGA"), this);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,128,0); color: white; font-weight: bold; padding: 6px; }"));
    banner->setCursor(Qt::PointingHandCursor);
    banner->pulsado = [] {
        const QUrl raiz = raiz_servidor(settings::read(SeccionSMS, ClaveServidorSMS));
        if (!raiz.isEmpty())
            QDesktopServices::openUrl(raiz);
    };
    Picture1 = banner;
    der->addWidget(Picture1);
    return der;
}

// The buttons' and boxes' actions and the window's keys.
void frmUtiSMS::conecta()
{
    connect(bdCampo1, &QPlainTextEdit::textChanged, this, [this] { contadores(); });
    for (int i = 2; i <= 4; ++i)
        connect(bdCampo[i], &QLineEdit::textChanged, this,
                [this] { cmdGuardar->setEnabled(!bdCampo1->toPlainText().isEmpty()); });
    connect(btnLimpiar, &QPushButton::clicked, this, [this] {
        bdCampo1->clear();
        bdCampo1->setFocus();
    });
    connect(btnSMS, &QPushButton::clicked, this, [this] { envia(); });
    connect(btnSaldo, &QPushButton::clicked, this, [this] { pide_saldo(); });
    connect(cmbPlantilla, &QComboBox::activated, this, [this](int i) { elige_plantilla(i); });
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { guarda_plantilla(); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { elimina_plantilla(); });
    connect(cSMS, &QPushButton::clicked, this, [this] { importa_suscritos(); });
    connect(btnLineaNueva, &QPushButton::clicked, this, [this] { nueva_linea(); });
    connect(btnLineaBorrar, &QPushButton::clicked, this, [this] { borra_linea(0); });

    atajo(QKeySequence(QStringLiteral("Ctrl+S")), [this] { salir(); });
    atajo(QKeySequence(Qt::Key_F8), [this] { salir(); });
    for (const auto mod : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        atajo(QKeySequence(mod | Qt::Key_F5), [this] {
            if (btnLineaNueva->isEnabled())
                nueva_linea();
        });
}

frmUtiSMS::~frmUtiSMS() = default;

void frmUtiSMS::carga()
{
    try {
        bdCampo[2]->setText(settings::read(SeccionSMS, ClaveUsuarioSMS));
        // The stored password is never shown back: an empty box sends it.
        bdCampo[3]->clear();
        if (!settings::read(SeccionSMS, ClaveContrasenaSMS).isEmpty())
            bdCampo[3]->setPlaceholderText(QStringLiteral("(guardada)"));
        bdCampo[4]->setText(settings::read(SeccionSMS, ClaveRemitenteSMS));
        centra_formulario(this, true);
        txtDestinatarios->PulsadoIntro = false;
        inicio_rejilla();
        inicio_entradas();
        Cargado = true;
        inicio_plantilla();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

QString frmUtiSMS::contrasena() const
{
    const QString t = bdCampo[3]->text();
    return t.isEmpty() ? settings::read(SeccionSMS, ClaveContrasenaSMS) : t;
}

void frmUtiSMS::activacion()
{
    if (contrasena().isEmpty() || bdCampo[4]->text().isEmpty()) {
        mensaje(QStringLiteral("     Para acceder a la utilidad\ncree su Usuario y Contraseña en\n   Utilidades/Configuración/SMS "),
                Icono::Informacion);
        abre_configuracion(true);
        Cargado = false;
        salir();
        return;
    }
    if (!DestinatarioInicio.isEmpty()) {
        txtDestinatarios->descarta();
        gridDestinatarios->setRowCount(1);
        gridDestinatarios->setItem(0, 0, new QTableWidgetItem(DestinatarioInicio));
        DestinatarioInicio.clear();
        bdCampo1->setFocus();
    }
}

void frmUtiSMS::abre_configuracion(bool en_sms)
{
    Ventana *w = crea_ventana(QStringLiteral("frmOpcionesGenerales"));
    if (!w)
        return;
    muestra_ventana(w);
    if (auto *o = qobject_cast<frmOpcionesGenerales *>(w); o && en_sms && o->tabFichero)
        o->tabFichero->setCurrentIndex(2);
}

void frmUtiSMS::limpia_panel_fichero() { PanelFichero->clear(); }

void frmUtiSMS::contadores()
{
    QString texto = bdCampo1->toPlainText();
    if (largo_sms(texto) > LargoMensajeSMS) {
        // Typing stops at the message's limit.
        while (largo_sms(texto) > LargoMensajeSMS)
            texto.chop(1);
        const QSignalBlocker b(bdCampo1);
        bdCampo1->setPlainText(texto);
        bdCampo1->moveCursor(QTextCursor::End);
    }
    const ContadoresSMS c = cuenta_sms(texto);
    etiCampo[10]->setText(formatea(c.partes) + QStringLiteral(" mensajes SMS"));
    etiCampo[9]->setText(formatea(c.en_parte) + QStringLiteral(" caracteres SMS"));
    etiCampo[8]->setText(formatea(c.restantes_parte) + QStringLiteral(" caracteres SMS restantes"));
    etiCampo[7]->setText(formatea(c.total) + QStringLiteral(" caracteres totales"));
    etiCampo[6]->setText(formatea(c.restantes_total) + QStringLiteral(" caracteres totales restantes"));
    cmdGuardar->setEnabled(!texto.isEmpty());
}

void frmUtiSMS::inicio_rejilla()
{
    gridDestinatarios->setColumnCount(1);
    gridDestinatarios->setRowCount(1);
    gridDestinatarios->setColumnWidth(0, 3400 / 15);
    gridDestinatarios->setItem(0, 0, new QTableWidgetItem);
    gridDestinatarios->setCurrentCell(0, 0);
}

void frmUtiSMS::inicio_entradas()
{
    txtDestinatarios->descarta();
    gridDestinatarios->setColumnCount(1);
    gridDestinatarios->setRowCount(1);
    gridDestinatarios->setItem(0, 0, new QTableWidgetItem);
    gridDestinatarios->setCurrentCell(0, 0);
}

void frmUtiSMS::inicio_plantilla()
{
    cmbPlantilla->clear();
    cmbPlantilla->addItem(QStringLiteral("Seleccionar..."));
    cmbPlantilla->setCurrentIndex(0);
    cmdEliminar->setEnabled(false);
    try {
        for (const QString &t : lee_plantillas(*base_empresa()))
            cmbPlantilla->addItem(t);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmUtiSMS::elige_plantilla(int indice)
{
    if (indice <= 0) {
        cmdEliminar->setEnabled(false);
        return;
    }
    cmdEliminar->setEnabled(true);
    bdCampo1->setPlainText(cmbPlantilla->itemText(indice));
}

void frmUtiSMS::guarda_plantilla()
{
    try {
        utilidades::guarda_plantilla(*base_empresa(), bdCampo1->toPlainText());
    } catch (const std::exception &e) {
        error_general(e);
        return;
    }
    mensaje(QStringLiteral("Se ha guardado una nueva plantilla"), Icono::Ninguno);
    inicio_plantilla();
    bdCampo1->clear();
    cmdGuardar->setEnabled(false);
}

void frmUtiSMS::elimina_plantilla()
{
    try {
        if (!utilidades::elimina_plantilla(*base_empresa(), cmbPlantilla->currentText())) {
            mensaje(QStringLiteral("No existe ninguna plantilla con ese texto."), Icono::Exclamacion);
            return;
        }
    } catch (const std::exception &e) {
        error_general(e);
        return;
    }
    mensaje(QStringLiteral("Se ha eliminado la plantilla seleccionada"), Icono::Ninguno);
    inicio_plantilla();
}

void frmUtiSMS::nueva_linea()
{
    txtDestinatarios->confirma(false);
    QTableWidget *g = gridDestinatarios;
    const int nueva = g->rowCount() == 0 ? 0 : std::max(0, g->currentRow()) + 1;
    g->insertRow(nueva);
    g->setItem(nueva, 0, new QTableWidgetItem);
    g->setCurrentCell(nueva, 0);
    g->scrollToItem(g->item(nueva, 0), QAbstractItemView::PositionAtTop);
    txtDestinatarios->PulsadoIntro = false;
    g->setFocus();
}

void frmUtiSMS::borra_linea(int linea)
{
    QTableWidget *g = gridDestinatarios;
    txtDestinatarios->confirma(false);
    if (g->rowCount() == 0)
        return;
    if (linea != 0 && linea < g->rowCount())
        g->setCurrentCell(linea, 0);
    const int r = std::max(0, g->currentRow());
    if (g->rowCount() == 1) {
        g->item(0, 0)->setText(QString());
    } else {
        g->removeRow(r);
    }
    g->setCurrentCell(std::min(r, g->rowCount() - 1), 0);
    g->setFocus();
}

void frmUtiSMS::importa_suscritos()
{
    txtDestinatarios->descarta();
    gridDestinatarios->setRowCount(0);
    gridDestinatarios->setColumnCount(1);
    try {
        for (const QString &n : telefonos_suscritos(*base_empresa())) {
            const int r = gridDestinatarios->rowCount();
            gridDestinatarios->insertRow(r);
            gridDestinatarios->setItem(r, 0, new QTableWidgetItem(n));
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmUtiSMS::envia()
{
    if (Pasarela->enviando())
        return;
    txtDestinatarios->confirma(false);
    QStringList filas;
    for (int r = 0; r < gridDestinatarios->rowCount(); ++r) {
        const QTableWidgetItem *i = gridDestinatarios->item(r, 0);
        filas.append(i ? i->text() : QString());
    }
    const QUrl url = url_envio(raiz_servidor(settings::read(SeccionSMS, ClaveServidorSMS)), bdCampo[2]->text(),
                               contrasena(), bdCampo[4]->text(), bdCampo1->toPlainText(), lista_destinatarios(filas));
    btnSMS->setEnabled(false);
    PanelFichero->setText(QStringLiteral("Enviando mensaje..."));
    Pasarela->envia(url, contrasena());
}

void frmUtiSMS::termina_envio(const RespuestaPasarela &r)
{
    btnSMS->setEnabled(true);
    limpia_panel_fichero();
    if (r.correcta)
        mensaje(QStringLiteral("Mensaje Enviado"), Icono::Informacion);
    else
        mensaje(QStringLiteral("No se ha enviado el mensaje.\n") + r.error, Icono::Exclamacion);
}

void frmUtiSMS::pide_saldo()
{
    if (Pasarela->pidiendo_saldo())
        return;
    const QUrl url = url_saldo(raiz_servidor(settings::read(SeccionSMS, ClaveServidorSMS)), bdCampo[2]->text(),
                               contrasena());
    // The window keeps taking input while the gateway answers.
    btnSaldo->setEnabled(false);
    PanelFichero->setText(QStringLiteral("Consultando el saldo..."));
    Pasarela->pide_saldo(url, contrasena());
}

void frmUtiSMS::termina_saldo(const RespuestaPasarela &r)
{
    btnSaldo->setEnabled(true);
    const std::optional<QString> saldo = r.correcta ? campo_saldo(r.texto) : std::nullopt;
    if (saldo) {
        etiCampo[11]->setText(QStringLiteral("Saldo SMS: ") + sin_contrasena(*saldo, contrasena()));
        limpia_panel_fichero();
    } else {
        // The caption keeps the last balance read; the panel says why there is no new one.
        PanelFichero->setText(r.correcta ? QStringLiteral("Respuesta de saldo no reconocida.") : r.error);
    }
}

} // namespace utilidades
