#include "shell/frmOpcionesGenerales.h"

#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/colocacion.h"
#include "services/comprobaciones.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/ventanas/accesos_cajas.h"
#include "shell/frmCabeceras.h"
#include "shell/frmContrasenas.h"
#include "shell/frmModoB.h"
#include "shell/carpeta_programa.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace servicios;

namespace shell {

namespace {

const QString kOpciones = QStringLiteral("Opciones");
const QString kOpcionesTPV = QStringLiteral("OpcionesTPV");
const QString kSi = QStringLiteral("Si");

// Where an account of the SMS service is created.
const QString kPaginaSMS = QStringLiteral("https://www.example.com/");

struct Opcion {
    QCheckBox *frmOpcionesGenerales::*chk;
    const char *titulo;
    const QString &seccion;
    const char *clave;
};

// The yes/no options of the General tab, in the order they are written.
const Opcion opcionesGenerales[] = {
    {&frmOpcionesGenerales::chkNIF, "Comprobar letra en el N.I.F.", kOpciones, "ComprobarNIF"},
    {&frmOpcionesGenerales::chkDC, "Comprobar DC en las cuentas bancarias.", kOpciones, "ComprobarDC"},
    {&frmOpcionesGenerales::chkProvincia, "Comprobar nombre provincia en Cod. Postal.", kOpciones, "ComprobarProvincia"},
    {&frmOpcionesGenerales::chkCabecera, "Encabezar los listados con los Datos de Empresa.", kOpciones, "CabeceraEmpresa"},
    {&frmOpcionesGenerales::chkIVA, "Mostrar datos de IVA en Tickets.", kOpcionesTPV, "MostrarIVA"},
    {&frmOpcionesGenerales::chkEntrega, "Pedir Entrega al pinchar Terminar en Tickets.", kOpcionesTPV, "PedirEntregaTickets"},
    {&frmOpcionesGenerales::chkRefProveedor, "Usar Referencia Proveedor de Artículos en Ventas.", kOpcionesTPV,
     "UsarRefProveedor"},
    {&frmOpcionesGenerales::chkNoAcumularCantidades, "No acumular cantidades en Tickets.", kOpcionesTPV,
     "NoAcumularCantidades"},
    {&frmOpcionesGenerales::chkMostrarAgenda, "Mostrar agenda del día al iniciar programa.", kOpcionesTPV,
     "MostrarAgendaInicio"},
    {&frmOpcionesGenerales::chkMostrarRecibos, "Mostrar recibos y pagos del día al iniciar programa.", kOpcionesTPV,
     "MostrarRecibosPagosInicio"},
    {&frmOpcionesGenerales::chkModificarFacturas, "Permitir modificar facturas hechas a partir de albaranes.", kOpciones,
     "ModificarFacturasAlbaranes"},
    {&frmOpcionesGenerales::chkAbrir, "Abrir ventana de Tickets al inicio.", kOpcionesTPV, "AbrirTicketsInicio"},
};

struct Texto {
    int indice;
    const char *etiqueta;
    int largo;
    const char *clave;
    const char *defecto;
};

const Texto textoLineas = {1, "Nº caractéres por línea en impresión de campos sin límite:", 3, "ImprimirCaracteresLinea", "70"};

// The texts of the region tab with a default, in the order they are written.
const Texto textosRegion[] = {
    {7, "Texto Impuesto 1:", 10, "TextoImpuesto1", "IVA"},
    {8, "Texto Impuesto 2:", 10, "TextoImpuesto2", "RE"},
    {9, "Texto Moneda Principal:", 10, "TextoMonedaPrincipal", "Euros"},
    {10, "Texto Moneda Secundaria:", 10, "TextoMonedaSecundaria", "Pesetas"},
};

struct TextoSMS {
    int indice;
    const char *etiqueta;
    int largo;
    const char *clave;
};

const TextoSMS textosSMS[] = {
    {12, "Usuario:", 100, "UsuarioSMS"},
    {0, "Contraseña:", 100, "ContraseñaSMS"},
    {13, "Remitente:", 16, "RemitenteSMS"},
    {14, "Teléfono para Envio Cierre de Caja:", 9, "DestinoSMS"},
    {15, "Servidor SMS (https://...):", 200, "ServidorSMS"},
};

const QString kRelacion = QStringLiteral("RelacionPrincipalSecundaria");
const QString kImagen = QStringLiteral("ImagenMonedaSecundaria");
const QString kContrasenaSMS = QStringLiteral("ContraseñaSMS");

QString s(const char *t) { return QString::fromUtf8(t); }

QString si_no(const QCheckBox *c) { return c->isChecked() ? kSi : QStringLiteral("No"); }

// A 16 x 16 picture of a currency sign.
QIcon signo(const QString &texto)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    QFont f = pintor.font();
    f.setPixelSize(texto.size() > 2 ? 7 : 11);
    f.setBold(true);
    pintor.setFont(f);
    pintor.setPen(QColor(0x00, 0x40, 0x80));
    pintor.drawText(p.rect(), Qt::AlignCenter, texto);
    pintor.end();
    return QIcon(p);
}

} // namespace

QIcon imagen_moneda(int indice)
{
    static const QString signos[8] = {QStringLiteral("€"),  QStringLiteral("Pts."), QStringLiteral("$"),
                                      QStringLiteral("US$"), QStringLiteral("Bs."), QStringLiteral("Gs"),
                                      QStringLiteral("R$"), QStringLiteral("S/")};
    static QIcon iconos[8];
    if (indice < 1 || indice > 8)
        return QIcon();
    if (iconos[indice - 1].isNull())
        iconos[indice - 1] = signo(signos[indice - 1]);
    return iconos[indice - 1];
}

QIcon imagen_moneda_secundaria()
{
    const QString t = settings::read(kOpciones, kImagen);
    return imagen_moneda(t.isEmpty() ? 1 : a_entero(t));
}

frmOpcionesGenerales::frmOpcionesGenerales(QWidget *parent) : Ventana(parent)
{
    setWindowTitle(QStringLiteral("Opciones Generales"));
    setObjectName(QStringLiteral("frmOpcionesGenerales"));

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));

    // General.
    auto *general = new QWidget;
    auto *lg = new QVBoxLayout(general);
    for (const Opcion &o : opcionesGenerales) {
        auto *c = new QCheckBox(s(o.titulo), general);
        c->setObjectName(QString::fromUtf8(o.clave));
        this->*(o.chk) = c;
        if (o.chk == &frmOpcionesGenerales::chkCabecera) {
            auto *fila = new QHBoxLayout;
            fila->addWidget(c);
            etiConfiguracion = new QLabel(QStringLiteral("Configuración ..."), general);
            etiConfiguracion->setObjectName(QStringLiteral("etiCampo0"));
            etiConfiguracion->setCursor(Qt::PointingHandCursor);
            etiConfiguracion->installEventFilter(this);
            fila->addWidget(etiConfiguracion);
            fila->addStretch();
            lg->addLayout(fila);
        } else {
            lg->addWidget(c);
        }
    }
    {
        auto *fila = new QHBoxLayout;
        fila->addWidget(new QLabel(s(textoLineas.etiqueta), general));
        bdCampo[1] = new QLineEdit(general);
        bdCampo[1]->setMaxLength(textoLineas.largo);
        bdCampo[1]->setMaximumWidth(48);
        fila->addWidget(bdCampo[1]);
        fila->addStretch();
        lg->addLayout(fila);
    }
    {
        // Several workstations: the companies folder on a shared folder.
        auto *fila = new QHBoxLayout;
        auto *eti = new QLabel(QStringLiteral("Carpeta de empresas:"), general);
        fila->addWidget(eti);
        txtCarpetaEmpresas = new QLineEdit(general);
        txtCarpetaEmpresas->setObjectName(QStringLiteral("txtCarpetaEmpresas"));
        txtCarpetaEmpresas->setToolTip(QStringLiteral("Carpeta de las empresas a partir del próximo inicio del programa "
                                                      "(vacía: la carpeta de inicio o la del usuario)"));
        eti->setBuddy(txtCarpetaEmpresas);
        fila->addWidget(txtCarpetaEmpresas, 1);
        btnCarpetaEmpresas = new QPushButton(QStringLiteral("..."), general);
        btnCarpetaEmpresas->setObjectName(QStringLiteral("btnCarpetaEmpresas"));
        btnCarpetaEmpresas->setMaximumWidth(32);
        fila->addWidget(btnCarpetaEmpresas);
        lg->addLayout(fila);
    }
    lg->addStretch();
    tabFichero->addTab(general, QStringLiteral("&General"));

    // Región / País.
    auto *region = new QWidget;
    auto *lr = new QVBoxLayout(region);
    chkRegional = new QCheckBox(QStringLiteral("No actualizar configuración regional"), region);
    chkRegional->setObjectName(QStringLiteral("NoConfiguracionRegional"));
    lr->addWidget(chkRegional);
    auto *fr = new QFormLayout;
    for (const Texto &t : textosRegion) {
        bdCampo[t.indice] = new QLineEdit(region);
        bdCampo[t.indice]->setMaxLength(t.largo);
        fr->addRow(s(t.etiqueta), bdCampo[t.indice]);
    }
    bdCampo[11] = new QLineEdit(region);
    bdCampo[11]->setMaxLength(14);
    fr->addRow(QStringLiteral("Relación Principal - Secundaria:"), bdCampo[11]);
    imagenSecundaria = new QComboBox(region);
    imagenSecundaria->setObjectName(QStringLiteral("imagenSecundaria"));
    fr->addRow(QStringLiteral("Imagen Moneda Secundaria:"), imagenSecundaria);
    lr->addLayout(fr);
    lr->addStretch();
    tabFichero->addTab(region, QStringLiteral("&Región / País"));

    // SMS.
    auto *sms = new QWidget;
    auto *ls = new QVBoxLayout(sms);
    auto *fs = new QFormLayout;
    for (const TextoSMS &t : textosSMS) {
        bdCampo[t.indice] = new QLineEdit(sms);
        bdCampo[t.indice]->setMaxLength(t.largo);
        fs->addRow(s(t.etiqueta), bdCampo[t.indice]);
    }
    bdCampo[0]->setEchoMode(QLineEdit::Password);
    bdCampo[0]->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    ls->addLayout(fs);
    btnUsuarioContrasena = new QPushButton(QStringLiteral("Obtener Usuario y Contraseña ..."), sms);
    btnUsuarioContrasena->setObjectName(QStringLiteral("btnUsuarioContrasena"));
    ls->addWidget(btnUsuarioContrasena, 0, Qt::AlignLeft);
    ls->addStretch();
    tabFichero->addTab(sms, QStringLiteral("&SMS"));

    for (int i = 0; i < 16; ++i)
        if (bdCampo[i]) {
            bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
            selecciona_al_entrar(bdCampo[i]);
        }
    solo_decimales(bdCampo[11], true);

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    btnContrasenas = new QPushButton(QStringLiteral("Accesos y &Contraseñas ..."), this);
    btnContrasenas->setObjectName(QStringLiteral("btnContrasenas"));
    btnTPV = new QPushButton(QStringLiteral("&Dipositivos ..."), this);
    btnTPV->setObjectName(QStringLiteral("btnTPV"));
    // The second series is an ordinary option: a button as well as its key.
    btnModoB = new QPushButton(QStringLiteral("Documentos serie &B ..."), this);
    btnModoB->setObjectName(QStringLiteral("btnModoB"));

    cuerpo_sobre_botones(this, tabFichero, {btnAceptar, btnContrasenas, btnTPV, btnModoB}, false);

    connect(btnAceptar, &QPushButton::clicked, this, &frmOpcionesGenerales::acepta);
    connect(btnContrasenas, &QPushButton::clicked, this, &frmOpcionesGenerales::abre_contrasenas);
    connect(btnTPV, &QPushButton::clicked, this, &frmOpcionesGenerales::abre_dispositivos);
    connect(btnModoB, &QPushButton::clicked, this, &frmOpcionesGenerales::abre_modo_b);
    connect(btnCarpetaEmpresas, &QPushButton::clicked, this, [this] {
        const QString c = QFileDialog::getExistingDirectory(this, QStringLiteral("Carpeta de empresas"),
                                                            txtCarpetaEmpresas->text());
        if (!c.isEmpty())
            txtCarpetaEmpresas->setText(QDir::toNativeSeparators(c));
        // The dialog may have moved the current folder.
        if (!G.CarpetaPrograma.isEmpty())
            QDir::setCurrent(G.CarpetaPrograma);
    });
    connect(btnUsuarioContrasena, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(QUrl(kPaginaSMS)); });

    setMouseTracking(true);
    instala_filtro_teclas(this, this);
    carga_opciones();
    centra_formulario(this);
}

bool frmOpcionesGenerales::event(QEvent *e)
{
    // Fixed size: the child frame gets no minimise or maximise button.
    if (e->type() == QEvent::ParentChange)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    return Ventana::event(e);
}

void frmOpcionesGenerales::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    // Only now does the child frame exist to be centred in the area.
    if (!m_centrada && qobject_cast<QMdiSubWindow *>(parentWidget())) {
        m_centrada = true;
        centra_formulario(this);
    }
}

frmOpcionesGenerales::~frmOpcionesGenerales()
{
    guarda_opciones();
}

void frmOpcionesGenerales::carga_opciones()
{
    for (const Opcion &o : opcionesGenerales)
        (this->*(o.chk))->setChecked(settings::read(o.seccion, s(o.clave)) == kSi);
    chkRegional->setChecked(settings::read(kOpcionesTPV, QStringLiteral("NoConfiguracionRegional")) == kSi);

    const auto con_defecto = [](const Texto &t) {
        const QString v = settings::read(kOpciones, s(t.clave));
        return v.isEmpty() ? s(t.defecto) : v;
    };
    bdCampo[textoLineas.indice]->setText(con_defecto(textoLineas));
    for (const Texto &t : textosRegion)
        bdCampo[t.indice]->setText(con_defecto(t));
    const QString relacion = settings::read(kOpciones, kRelacion);
    bdCampo[11]->setText(relacion.isEmpty() ? formatea(QVariant::fromValue(G.RelacionMonedas), FormatoRelacion)
                                            : relacion);

    imagenSecundaria->clear();
    for (int i = 1; i <= 9; ++i)
        imagenSecundaria->addItem(imagen_moneda(i), QString(), i);
    imagenSecundaria->setCurrentIndex(1);
    const QString imagen = settings::read(kOpciones, kImagen);
    if (!imagen.isEmpty()) {
        const int i = imagenSecundaria->findData(int(a_entero(imagen)));
        if (i >= 0)
            imagenSecundaria->setCurrentIndex(i);
    }

    for (const TextoSMS &t : textosSMS)
        if (t.indice != 0)
            bdCampo[t.indice]->setText(settings::read(kOpciones, s(t.clave)));
    txtCarpetaEmpresas->setText(QDir::toNativeSeparators(settings::read(kSeccionCarpeta, kClaveCarpeta)));
    // The SMS password is never shown back; an empty box keeps the stored one.
    bdCampo[0]->clear();
    if (!settings::read(kOpciones, kContrasenaSMS).isEmpty())
        bdCampo[0]->setPlaceholderText(QStringLiteral("(guardada)"));
}

void frmOpcionesGenerales::guarda_opciones()
{
    if (m_guardadas)
        return;
    m_guardadas = true;
    for (const Opcion &o : opcionesGenerales)
        settings::write(o.seccion, s(o.clave), si_no(this->*(o.chk)));
    const auto escribe = [this](const Texto &t) {
        const QString v = bdCampo[t.indice]->text();
        settings::write(kOpciones, s(t.clave), v.isEmpty() ? s(t.defecto) : v);
    };
    escribe(textoLineas);
    settings::write(kOpcionesTPV, QStringLiteral("NoConfiguracionRegional"), si_no(chkRegional));
    for (const Texto &t : textosRegion)
        escribe(t);
    if (!bdCampo[11]->text().isEmpty())
        G.RelacionMonedas = a_simple(bdCampo[11]->text());
    settings::write(kOpciones, kRelacion, formatea(QVariant::fromValue(G.RelacionMonedas), FormatoRelacion));
    settings::write(kOpciones, kImagen, QString::number(imagenSecundaria->currentData().toInt()));
    // A folder that is not there or cannot be written is not kept (acepta says so).
    const QString carpeta = QDir::fromNativeSeparators(txtCarpetaEmpresas->text().trimmed());
    if (carpeta.isEmpty() || estado_carpeta(carpeta).estado == EstadoCarpeta::Escribible)
        settings::write(kSeccionCarpeta, kClaveCarpeta, carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath());
}

void frmOpcionesGenerales::acepta()
{
    const QString carpeta = txtCarpetaEmpresas->text().trimmed();
    const EscrituraCarpeta c = carpeta.isEmpty() ? EscrituraCarpeta() : estado_carpeta(carpeta);
    if (c.estado != EstadoCarpeta::Escribible) {
        mensaje(c.estado == EstadoCarpeta::NoExiste
                    ? QStringLiteral("La carpeta de empresas \"%1\" no existe.").arg(carpeta)
                    : QStringLiteral("No se puede escribir en la carpeta de empresas \"%1\": %2.").arg(carpeta, c.causa),
                Icono::Exclamacion, Botones::Aceptar, windowTitle());
        tabFichero->setCurrentIndex(0);
        txtCarpetaEmpresas->setFocus();
        return;
    }
    for (const TextoSMS &t : textosSMS) {
        const QString v = bdCampo[t.indice]->text();
        if (t.indice == 0 && v.isEmpty())
            continue;
        settings::write(kOpciones, s(t.clave), v);
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void frmOpcionesGenerales::abre_contrasenas()
{
    if (!comprueba_acceso(3, windowTitle(), false))
        return;
    frmContraseñas w(this);
    w.exec();
}

void frmOpcionesGenerales::abre_dispositivos()
{
    Ventana *w = crea_ventana(QStringLiteral("frmOpcionesTPV"));
    if (!w) {
        mensaje(QStringLiteral("La configuración de dispositivos no está disponible."), Icono::Informacion,
                Botones::Aceptar, windowTitle());
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
}

void frmOpcionesGenerales::abre_cabeceras()
{
    frmCabeceras w(this);
    w.exec();
}

void frmOpcionesGenerales::abre_modo_b()
{
    muestra_modo_b(this);
}

void frmOpcionesGenerales::closeEvent(QCloseEvent *e)
{
    guarda_opciones();
    Ventana::closeEvent(e);
}

void frmOpcionesGenerales::mouseMoveEvent(QMouseEvent *e)
{
    etiConfiguracion->setStyleSheet(QString());
    limpia_mensaje();
    Ventana::mouseMoveEvent(e);
}

bool frmOpcionesGenerales::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_F10 && (k->modifiers() & Qt::ControlModifier) && (k->modifiers() & Qt::ShiftModifier)) {
            abre_modo_b();
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        if (o == bdCampo[11] && !bdCampo[11]->text().isEmpty())
            bdCampo[11]->setText(formatea(QVariant::fromValue(a_simple(bdCampo[11]->text())), FormatoRelacion));
        break;
    case QEvent::Enter:
        if (o == etiConfiguracion)
            etiConfiguracion->setStyleSheet(QStringLiteral("color: blue;"));
        limpia_mensaje();
        break;
    case QEvent::Leave:
        if (o == etiConfiguracion)
            etiConfiguracion->setStyleSheet(QString());
        break;
    case QEvent::MouseButtonRelease:
        if (o == etiConfiguracion) {
            abre_cabeceras();
            return true;
        }
        break;
    default:
        break;
    }
    return Ventana::eventFilter(o, e);
}

} // namespace shell
