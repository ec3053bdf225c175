#include "masters/frmClientes.h"

#include "masters/clientes.h"
#include "masters/frmAnotaciones.h"
#include "masters/pestanas.h"
#include "services/ayudas_ventana.h"
#include "services/comprobaciones.h"
#include "services/cuentas_bancarias.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas.h"
#include "platform/desktop/open.h"
#include "platform/settings/settings.h"
#include "shell/bic.h"
#include "shell/plataforma.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

bool opcion_si(const char *clave)
{
    return settings::read(QStringLiteral("Opciones"), QLatin1String(clave)) == QLatin1String("Si");
}

QLineEdit *linea(frmFichero *v, int i) { return qobject_cast<QLineEdit *>(v->bdCampo(i)); }

} // namespace

frmClientes::frmClientes(QWidget *parent) : frmFichero(descripcion_clientes(), parent)
{
    setObjectName(QStringLiteral("frmClientes"));
    comImpuestos = new QComboBox;
    comImpuestos->addItems({QStringLiteral("Exento"), QStringLiteral("Solo I.V.A."), QStringLiteral("I.V.A. + R.E.")});
    comImpuestos->setCurrentIndex(1);
    comPortes = new QComboBox;
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    comPortes->setProperty("tag", QStringLiteral("PRIMERO2"));
    QGridLayout *fac = rejilla_datos(1, QStringLiteral("Facturación"));
    fac->addWidget(new QLabel(QStringLiteral("%")), 2, 2);
    fac->addWidget(new QLabel(QStringLiteral("Impuestos:")), 4, 0);
    fac->addWidget(comImpuestos, 4, 1);
    QGridLayout *env = rejilla_datos(2, QStringLiteral("Datos de Envío"));
    env->addWidget(new QLabel(QStringLiteral("Portes:")), 5, 0);
    env->addWidget(comPortes, 5, 1);
    inserta_en_orden(comImpuestos, 22);
    inserta_en_orden(comPortes, 49);
    for (QComboBox *c : {comImpuestos, comPortes})
        connect(c, &QComboBox::activated, this, [this] {
            if (!llenando())
                marca_cambio();
        });

    etiEuro43 = new QLabel;
    etiEuro43->setObjectName(QStringLiteral("etiEuro43"));
    rejilla_datos(2, QStringLiteral("Varios"))->addWidget(etiEuro43, 1, 2);
    etiEuro43->setVisible(G.MonedaDual);

    QGridLayout *general = rejilla_datos(0);
    btnAbrir18 = new QToolButton;
    btnAbrir18->setText(QStringLiteral("..."));
    btnAbrir18->setToolTip(QStringLiteral("Busca un archivo de imagen"));
    btnEditar18 = new QToolButton;
    btnEditar18->setText(QStringLiteral("Editar"));
    btnEditar18->setToolTip(QStringLiteral("Edita el archivo de imagen"));
    general->addWidget(btnAbrir18, 16, 2);
    general->addWidget(btnEditar18, 16, 3, Qt::AlignLeft);
    ImagenCliente = new QLabel;
    ImagenCliente->setToolTip(QStringLiteral("Vista previa de la imagen del cliente"));
    ImagenCliente->setFixedSize(120, 90);
    ImagenCliente->setScaledContents(true);
    ImagenCliente->installEventFilter(this);
    general->addWidget(ImagenCliente, 0, 4, 6, 1);
    for (int k = 0; k < 3; ++k) {
        btnSMS[k] = new QToolButton;
        btnSMS[k]->setText(QStringLiteral("SMS"));
        btnSMS[k]->setToolTip(QStringLiteral("Envía un sms al teléfono indicado"));
        general->addWidget(btnSMS[k], 6 + k, 2);
        connect(btnSMS[k], &QToolButton::clicked, this, [this, k] { abre_sms(texto(8 + k)); });
    }
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F7)"));
    general->addWidget(btnAnotaciones, 18, 2, 1, 2);
    connect(btnAnotaciones, &QPushButton::clicked, this, [this] { anotaciones(); });
    cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"));
    rejilla_datos(1, QStringLiteral("Datos Bancarios"))->addWidget(cmdCalculoIban, 9, 2, 1, 2);
    connect(cmdCalculoIban, &QPushButton::clicked, this, [this] { calcula_iban_cliente(); });
    if (auto *b = btnBuscar(14))
        b->setToolTip(QStringLiteral("Busca una zona"));
    if (auto *b = btnBuscar(17))
        b->setToolTip(QStringLiteral("Busca un representante"));
    if (auto *b = btnBuscar(24))
        b->setToolTip(QStringLiteral("Busca una forma de pago"));

    connect(btnAbrir18, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir imagen"), texto(18),
                                                       QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)"));
        if (!f.isEmpty()) {
            pon_texto(18, f);
            bdCampo(18)->setFocus();
            try {
                carga_imagen();
            } catch (const std::exception &e) {
                error_general(e);
            }
        }
        if (!G.CarpetaPrograma.isEmpty())
            QDir::setCurrent(G.CarpetaPrograma);
    });
    connect(btnEditar18, &QToolButton::clicked, this, [this] { desktop::openPicture(texto(18)); });
    for (int i : {11, 12})
        bdCampo(i)->installEventFilter(this);

    estadisticas = new PestanaEstadisticas(this, estadisticas_cliente, QStringLiteral("del cliente "));
    añade_pestana(estadisticas, QStringLiteral("&Estadísticas"), estadisticas);
    acumulados = new PestanaAcumulados(
        this, series_cliente(),
        [](qint32 codigo, const QStringList &c) { return acumulados_cliente(codigo, c, QDate::currentDate()); },
        QStringLiteral("del cliente "), std::nullopt);
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
    documentos = new PestanaDocumentos(this, tipos_documentos_cliente(), QStringLiteral("Cliente"),
                                       QStringLiteral("Documentos del Cliente: "));
    añade_pestana(documentos, QStringLiteral("&Documentos"), documentos);
}

QWidget *frmClientes::control_pestana(int pestana) const
{
    return pestana == 2 ? static_cast<QWidget *>(comPortes) : frmFichero::control_pestana(pestana);
}

void frmClientes::muestra_campos()
{
    frmFichero::muestra_campos();
    db::TableRecordset &rs = *registro();
    if (const int p = posicion_impuestos(rs.value(QStringLiteral("Impuestos")).toString()); p >= 0)
        comImpuestos->setCurrentIndex(p);
    comPortes->setCurrentIndex(rs.value(QStringLiteral("Portes")).toString() == QLatin1String("D") ? 0 : 1);
    carga_imagen();
}

void frmClientes::carga_imagen()
{
    ImagenCliente->clear();
    const QString ruta = texto(18);
    if (ruta.isEmpty())
        return;
    QPixmap imagen;
    if (!QFileInfo::exists(ruta))
        throw db::Error(53, QStringLiteral("No se encontró el archivo"));
    if (!imagen.load(ruta))
        throw db::Error(481, QStringLiteral("Imagen no válida"));
    ImagenCliente->setPixmap(imagen);
}

void frmClientes::escribe_campos(db::TableRecordset &rs)
{
    frmFichero::escribe_campos(rs);
    if (a_entero(texto(20)) == 0)
        rs.setValue(QStringLiteral("Tarifa"), 1);
    if (a_entero(texto(23)) == 0)
        rs.setValue(QStringLiteral("Copias"), 1);
    rs.setValue(QStringLiteral("Impuestos"), letra_impuestos(comImpuestos->currentIndex()));
    rs.setValue(QStringLiteral("Portes"), comPortes->currentIndex() == 0 ? QStringLiteral("D") : QStringLiteral("P"));
}

void frmClientes::limpia_extra()
{
    comImpuestos->setCurrentIndex(1);
    comPortes->setCurrentIndex(0);
    ImagenCliente->clear();
}

void frmClientes::valores_nuevos()
{
    pon_texto(20, QStringLiteral("1"));
    pon_texto(21, QStringLiteral("0"));
    pon_texto(22, formatea(QVariant(0.0), FormatoDescuento));
    comImpuestos->setCurrentIndex(1);
    pon_texto(23, QStringLiteral("1"));
    comPortes->setCurrentIndex(0);
    pon_texto(42, formatea(QVariant(QDate::currentDate())));
}

void frmClientes::habilita_extra(bool activo)
{
    for (QWidget *w : std::initializer_list<QWidget *>{comImpuestos, comPortes, btnAbrir18, btnEditar18, ImagenCliente,
                                                       btnAnotaciones, cmdCalculoIban, btnSMS[0], btnSMS[1], btnSMS[2]})
        w->setEnabled(activo);
}

void frmClientes::al_cambiar_campo(int i)
{
    if (i != 43)
        return;
    const double v = a_simple(texto(43));
    etiEuro43->setText(G.MonedaPrincipal == 1 ? formatea(QVariant(v / G.RelacionMonedas), FormatoEuros)
                                              : formatea(QVariant(v / (1.0 / G.RelacionMonedas)), FormatoPesetas));
}

void frmClientes::al_salir_campo(int i)
{
    // Each check runs on its own; none stops a save.
    try {
        switch (i) {
        case 4:
            if (opcion_si("ComprobarProvincia"))
                provincia_codigo_postal(linea(this, 4), linea(this, 6));
            break;
        case 29:
            if (opcion_si("ComprobarProvincia"))
                provincia_codigo_postal(linea(this, 29), linea(this, 31));
            break;
        case 13:
            if (opcion_si("ComprobarNIF"))
                comprueba_nif(linea(this, 13));
            break;
        case 18:
            try {
                carga_imagen();
            } catch (const std::exception &e) {
                error_general(e);
            }
            break;
        case 22:
        case 43:
            if (!texto(i).isEmpty())
                pon_texto(i, formatea(QVariant(a_simple(texto(i)))));
            break;
        case 33:
            if (texto(50).isEmpty())
                pon_texto(50, busca_bic(texto(33), true));
            if (texto(27).isEmpty())
                pon_texto(27, busca_nombre_banco(texto(33)));
            break;
        case 36:
            comprueba_cuenta_bancaria(linea(this, 35),
                                      texto(33).rightJustified(4, QLatin1Char('0')) + texto(34).rightJustified(4, QLatin1Char('0')),
                                      texto(36).rightJustified(10, QLatin1Char('0')));
            break;
        case 42:
            valida_fecha(linea(this, 42));
            break;
        default:
            break;
        }
    } catch (const std::exception &) {
        // A failing check leaves the boxes as they were.
    }
}

bool frmClientes::tecla_propia(int clave, Qt::KeyboardModifiers m)
{
    if (clave == Qt::Key_F7 && m == Qt::NoModifier) {
        anotaciones();
        return true;
    }
    return false;
}

bool frmClientes::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == bdCampo(11)) {
            desktop::openMail(texto(11));
            return true;
        }
        if (o == bdCampo(12)) {
            desktop::openWeb(texto(12));
            return true;
        }
        if (o == ImagenCliente) {
            desktop::openPicture(texto(18));
            return true;
        }
    }
    return frmFichero::eventFilter(o, e);
}

void frmClientes::anotaciones()
{
    if (!btnAnotaciones->isEnabled())
        return;
    frmAnotaciones notas(this);
    notas.fichero = QStringLiteral("Clientes");
    notas.codigo = texto(0);
    notas.exec();
}

void frmClientes::calcula_iban_cliente()
{
    const QString pais = pide_pais_iban();
    pon_texto(48, calcula_iban(texto(33) + texto(34) + texto(35) + texto(36), pais));
}

void frmClientes::abre_sms(const QString &telefono)
{
    Ventana *sms = crea_ventana(QStringLiteral("frmUtiSMS"));
    if (!sms)
        return;
    sms->setProperty("DestinatarioInicio", telefono);
    sms->setAttribute(Qt::WA_DeleteOnClose);
    sms->setWindowModality(Qt::ApplicationModal);
    sms->show();
}
