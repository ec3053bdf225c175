/*
 * Builds the About dialog and, apart from it, keeps the single hosts object that lends device
 * ports, a picture and text measuring to other code. The dialog is filled entirely in its
 * constructor and lives only while muestra_acerca runs. The hosts sit in one file-level pointer:
 * anfitriones_acerca creates them on demand, the two queries look without creating, and
 * descarga_anfitriones closes the ports and empties the pointer. A later call to
 * anfitriones_acerca then starts again with blank hosts.
 */
#include "shell/frmAcerca.h"

#include "services/globales.h"
#include "shell/ventanas/plataforma.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

using namespace servicios;

namespace shell {

frmAcerca::frmAcerca(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAcerca"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Acerca de ") + TituloAplicacion);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // Without an application icon the style's computer icon stands in, so the corner is not left
    // blank.
    picIcon->setPixmap(QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48)
                           : QApplication::windowIcon().pixmap(48, 48));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont negrita = lblTitle->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    lblTitle->setFont(negrita);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QStringLiteral("Line1_%1").arg(i));
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Plain);
    }
    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);   // Esc rejects: closes as well

    auto *cabeza = new QGridLayout;
    cabeza->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    cabeza->addWidget(lblTitle, 0, 1);
    cabeza->addWidget(lblVersion, 1, 1);
    cabeza->addWidget(lblDescription, 2, 1);
    cabeza->setColumnStretch(1, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(lblDisclaimer, 1);
    pie->addWidget(cmdOK, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabeza);
    auto *reglas = new QVBoxLayout;
    // No spacing, so the sunken and the plain line touch and read as one rule.
    reglas->setSpacing(0);
    reglas->addWidget(Line1[0]);
    reglas->addWidget(Line1[1]);
    layout->addLayout(reglas);
    layout->addLayout(pie);
    resize(404, 212);   // 6060 x 3180 twips

    // Load.
    const QStringList v = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    // Missing version parts count as 0, because value() gives an empty string past the end and
    // toInt() turns that into 0: "5.2" shows as "Versión 5.2.0".
    lblVersion->setText(texto_version(v.value(0).toInt(), v.value(1).toInt(), v.value(2).toInt()));
    lblTitle->setText(existe_fichero(QCoreApplication::applicationFilePath()));
    lblDescription->setText(QStringLiteral(
        "Gestión de servicio técnico, ventas, compras, punto de venta y tesorería."));
    lblDisclaimer->setText(bloque_contacto());
    // Needs the resize above, since rect() supplies half the window's size. On an available area
    // of 1920 x 1040 at the origin the centres are (959, 519) and (201, 105), so the window goes
    // to (758, 414).
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

QString texto_version(int mayor, int menor, int revision)
{
    return QStringLiteral("Versión %1.%2.%3").arg(mayor).arg(menor).arg(revision);
}

QString bloque_contacto()
{
    return QStringLiteral("Tarvelis Sistemas, S.L.\n"
                          "Calle de la Ribera, 14\n"
                          "46001 Valencia\n"
                          "Tel.: 963 000 000 - Fax: 963 000 001\n"
                          "soporte@tarvelis.es");
}

void muestra_acerca()
{
    frmAcerca ventana(G.VentanaPrincipal);
    ventana.exec();
}

namespace {
// Null means not loaded. The ports inside are QPointers, so destroying this object neither closes
// nor deletes a device.
std::unique_ptr<AnfitrionesAcerca> g_anfitriones;
}

double AnfitrionesAcerca::ancho_texto(const QString &texto, const QFont &fuente) const
{
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    const double ppp = pantalla ? pantalla->logicalDotsPerInchX() : 96.0;
    // Pixels divided by dots per inch give inches, and 2.54 turns them into centimetres: 192
    // pixels at 96 dpi are 5.08 cm. With no screen, 96 dpi is assumed.
    return QFontMetricsF(fuente).horizontalAdvance(texto) / ppp * 2.54;
}

AnfitrionesAcerca &anfitriones_acerca()
{
    // The reference returned is good only until descarga_anfitriones runs; ask again instead of
    // storing it.
    if (!g_anfitriones)
        g_anfitriones = std::make_unique<AnfitrionesAcerca>();
    return *g_anfitriones;
}

bool anfitriones_cargados() { return g_anfitriones != nullptr; }

bool anfitriones_con_puerto_abierto()
{
    // Asking must not load the hosts, so this goes to the pointer and not through
    // anfitriones_acerca.
    if (!g_anfitriones)
        return false;
    // A QPointer becomes null when its device is deleted elsewhere, hence the test of p before
    // isOpen().
    for (const QPointer<QIODevice> &p : {g_anfitriones->comImpresora, g_anfitriones->comVisor, g_anfitriones->comTicket})
        if (p && p->isOpen())
            return true;
    return false;
}

void descarga_anfitriones()
{
    if (!g_anfitriones)
        return;
    // The ports are closed before the reset because dropping the pointers would leave them open in
    // the hands of their owner.
    for (const QPointer<QIODevice> &p : {g_anfitriones->comImpresora, g_anfitriones->comVisor, g_anfitriones->comTicket})
        if (p && p->isOpen())
            p->close();
    g_anfitriones.reset();
}

} // namespace shell
