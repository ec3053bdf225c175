// The About window, and the hosts it lends the printing and point-of-sale code: the device ports,
// the text-measuring label and the logo picture. The hosts are plain objects apart from the window:
// they are never shown and do not count as windows.
#pragma once

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QPointer>

class QFrame;
class QIODevice;
class QLabel;
class QPushButton;

namespace shell {

class frmAcerca : public QDialog {
    Q_OBJECT
public:
    explicit frmAcerca(QWidget *parent = nullptr);

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QFrame *Line1[2] = {};
    QPushButton *cmdOK = nullptr;
};

// "Versión 5.2.12" and the like.
QString texto_version(int mayor, int menor, int revision);
// The supplier's contact block, five lines.
QString bloque_contacto();

// The help menu's About: the window shown modally, then unloaded.
void muestra_acerca();

// The hosts: loaded on first touch, reset by "&Cerrar todas" and at the end of the program.
struct AnfitrionesAcerca {
    // Ports the device routines opened and keep here while they work: the ticket printer, the
    // customer display and the cash drawer. The device code owns them; unloading closes them.
    QPointer<QIODevice> comImpresora;
    QPointer<QIODevice> comVisor;
    QPointer<QIODevice> comTicket;
    // A logo picture loaded from a file, for the print engines to paint.
    QPixmap picCaptura;
    // The measuring label: the text's width in centimetres in that font (567 twips a centimetre).
    double ancho_texto(const QString &texto, const QFont &fuente) const;
};

AnfitrionesAcerca &anfitriones_acerca();
bool anfitriones_cargados();
// True while a device routine holds one of the ports open.
bool anfitriones_con_puerto_abierto();
// Closes the ports left open and drops the picture.
void descarga_anfitriones();

} // namespace shell
