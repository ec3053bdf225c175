// The boxes on screen: Qt's message box and input box over the main window, the password prompt
// and the box of long work.
#include "services/ventanas/mensajes_cajas.h"

#include "services/frmContrasena.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/botones_mensaje.h"
#include "services/trabajo_largo.h"
#include "platform/desktop/type_ahead.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <optional>

namespace servicios {

namespace {

QMessageBox::StandardButton boton_qt(int r)
{
    switch (r) {
    case Si: return QMessageBox::Yes;
    case No: return QMessageBox::No;
    case Cancelar: return QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

// The captions of the buttons of our own sets; empty for Qt's standard ones.
QString texto_propio(int r)
{
    switch (r) {
    case Reparar: return QStringLiteral("&Reparar");
    case Recuperar: return QStringLiteral("Recuperar una copia de &seguridad");
    default: return QString();
    }
}

QMessageBox::Icon icono_qt(Icono i)
{
    switch (i) {
    case Icono::Informacion: return QMessageBox::Information;
    case Icono::Pregunta: return QMessageBox::Question;
    case Icono::Exclamacion: return QMessageBox::Warning;
    case Icono::Critico: return QMessageBox::Critical;
    case Icono::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

// A box answered by a button's letter closes at once, as Enter and Esc close it, so that the keys
// typed after the answer go to the window under it rather than into a box about to close.
class CajaMensaje : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            for (QAbstractButton *b : buttons())
                if (!b->shortcut().isEmpty() && b->shortcut()[0].key() == e->key() && b->isEnabled()) {
                    b->click();
                    return;
                }
        QMessageBox::keyPressEvent(e);
    }
};

int caja_mensaje(const QString &titulo, const QString &texto, Icono icono, Botones botones, int defecto)
{
    // A box the window's own work opens takes only what is typed once it is seen.
    std::optional<desktop::UnaskedModal> aparte;
    if (QWidget *ventana = desktop::unaskedWork())
        aparte.emplace(ventana);
    CajaMensaje caja(icono_qt(icono), titulo, texto, QMessageBox::NoButton, G.VentanaPrincipal.data());
    const QList<int> posibles = botones_de(botones);
    QHash<QAbstractButton *, int> respuestas;
    for (int b : posibles) {
        const QString propio = texto_propio(b);
        QPushButton *boton = propio.isEmpty() ? caja.addButton(boton_qt(b)) : caja.addButton(propio, QMessageBox::ActionRole);
        // Answered by Alt+A, as Sí and No by their letters.
        if (b == Aceptar)
            boton->setText(QStringLiteral("&Aceptar"));
        respuestas.insert(boton, b);
        if (b == defecto)
            caja.setDefaultButton(boton);
    }
    const int escape = posibles.contains(Cancelar) ? Cancelar : posibles.contains(No) ? No : Aceptar;
    caja.setEscapeButton(respuestas.key(escape));
    caja.exec();
    return respuestas.value(caja.clickedButton(), escape);
}

QString caja_texto(const QString &titulo, const QString &prompt, const QString &defecto, bool *aceptado)
{
    return QInputDialog::getText(G.VentanaPrincipal.data(), titulo, prompt, QLineEdit::Normal, defecto, aceptado);
}

// What long work does and how far it has got, over every window of the program until it ends;
// it cannot be closed, as the work cannot be left half done. The work alone owns it: no window is
// its parent, since the window it stands over may go while the work runs (it would take the box
// with it, and the work would free it again); it is only placed over that window.
class frmAvance : public QDialog, public CajaAvance {
public:
    explicit frmAvance(const QString &titulo)
    {
        QWidget *sobre = desktop::activeModal() ? desktop::activeModal() : G.VentanaPrincipal.data();
        setObjectName(QStringLiteral("frmAvance"));
        setWindowTitle(titulo);
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        setWindowModality(Qt::ApplicationModal);
        etiTexto = new QLabel(QStringLiteral("Un momento, por favor..."), this);
        etiTexto->setObjectName(QStringLiteral("etiTexto"));
        etiTexto->setWordWrap(true);
        // Room for what the work says (what, why, and the step), so the box keeps its size.
        etiTexto->setMinimumSize(480, fontMetrics().lineSpacing() * 6);
        etiTexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        barra = new QProgressBar(this);
        barra->setObjectName(QStringLiteral("barra"));
        barra->setRange(0, 0);
        auto *l = new QVBoxLayout(this);
        l->addWidget(etiTexto);
        l->addWidget(barra);
        if (sobre && sobre->window()->windowHandle()) {
            // Kept by the window system over that window, centred on it, for as long as it stays.
            create();
            windowHandle()->setTransientParent(sobre->window()->windowHandle());
            adjustSize();
            move(sobre->window()->frameGeometry().center() - rect().center());
        }
        show();
        // Seen now, before the first word of the work comes.
        repaint();
    }
    void muestra(const QString &texto, int hecho, int total) override
    {
        etiTexto->setText(texto);
        barra->setRange(0, total);
        barra->setValue(total > 0 ? hecho : 0);
    }

protected:
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
    void reject() override {}

private:
    QLabel *etiTexto;
    QProgressBar *barra;
};

[[maybe_unused]] const bool g_instaladas = [] {
    instala_cajas_pantalla();
    return true;
}();

} // namespace

void instala_cajas_pantalla()
{
    establece_cajas_pantalla({caja_mensaje, caja_texto, muestra_pregunta_contraseña});
    establece_caja_avance([](const QString &titulo) { return std::make_unique<frmAvance>(titulo); });
}

} // namespace servicios
