/*
 * Shows a fixed-size splash modally, painted by hand, until its timer, a click or an accepted key
 * ends it. Those three go through termina(), which accepts the dialog; done() and a hide coming
 * from the program itself both reach acaba(), which marks the end, stops the timer and quits the
 * loop exec() is waiting in. exec() must clear the mark before showing, because the window can end
 * before that loop exists.
 */
#include "app/frmInicio.h"

#include "app/programa.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

using namespace servicios;

namespace app {

frmInicio::frmInicio(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmInicio"));
    setWindowTitle(app::kTitulo);
    // At 15 twips per pixel, 6240 / 15 = 416 and 3735 / 15 = 249.
    setFixedSize(416, 249);   // 6240 x 3735 twips
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &frmInicio::termina);
}

// The five seconds count from the moment it is up: on a loaded machine the time before its event
// loop runs does not eat them.
void frmInicio::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not restart the count.
    if (!e->spontaneous() && !m_terminada)
        Timer1->start();
}

int frmInicio::exec()
{
    m_terminada = false;
    setResult(0);
    setWindowModality(Qt::ApplicationModal);
    show();
    // Closed already while it was being shown: no loop is left waiting for a close that has been.
    if (!m_terminada && isVisible()) {
        QEventLoop bucle;
        // Points to a local, so it is cleared as soon as the loop returns; acaba() takes null as
        // no loop to quit.
        m_bucle = &bucle;
        bucle.exec(QEventLoop::DialogExec);
        m_bucle = nullptr;
    }
    return result();
}

void frmInicio::done(int r)
{
    // Hiding here already runs acaba() through hideEvent(); the second call covers a dialog that
    // was not visible, and repeating it is harmless.
    QDialog::done(r);
    acaba();
}

void frmInicio::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous())
        acaba();
}

void frmInicio::acaba()
{
    m_terminada = true;
    Timer1->stop();
    if (m_bucle)
        m_bucle->quit();
}

void frmInicio::termina()
{
    Timer1->stop();
    // A second click or key after the end does not accept again.
    if (!m_terminada)
        accept();
}

void frmInicio::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QRectF zona = rect();
    pintor.fillRect(zona, Qt::white);
    QLinearGradient franja(0, 0, width(), 0);
    franja.setColorAt(0, QColor(0x1a, 0x3c, 0x6e));
    franja.setColorAt(1, QColor(0x4a, 0x7c, 0xb8));
    pintor.fillRect(QRectF(0, 0, width(), 70), franja);
    QFont f = font();
    f.setPixelSize(30);
    f.setBold(true);
    pintor.setFont(f);
    pintor.setPen(Qt::white);
    pintor.drawText(QRectF(0, 0, width(), 70), Qt::AlignCenter, app::kTitulo);
    f.setPixelSize(14);
    f.setBold(false);
    pintor.setFont(f);
    pintor.setPen(QColor(0x33, 0x33, 0x33));
    pintor.drawText(QRectF(20, 90, width() - 40, 90), Qt::AlignCenter | Qt::TextWordWrap,
                    QStringLiteral("Gestión de servicio técnico, ventas, compras,\npunto de venta y tesorería"));
    f.setPixelSize(11);
    pintor.setFont(f);
    pintor.setPen(QColor(0x77, 0x77, 0x77));
    pintor.drawText(QRectF(20, height() - 40, width() - 40, 30), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Versión ") + app::kVersion);
    pintor.setPen(QPen(QColor(0x1a, 0x3c, 0x6e), 2));
    // Inset by 1 so the 2-pixel pen, centred on the line, covers pixels 0 to 2 instead of being
    // half clipped.
    pintor.drawRect(zona.adjusted(1, 1, -1, -1));
}

void frmInicio::mousePressEvent(QMouseEvent *) { termina(); }

// A key that types a character, Enter or Esc closes it at once.
void frmInicio::keyPressEvent(QKeyEvent *e)
{
    if (!e->text().isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
        termina();
    else
        QDialog::keyPressEvent(e);
}

} // namespace app
