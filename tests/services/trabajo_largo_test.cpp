// The box of long work on screen has one owner, the work: the window it stands over may go while
// the work runs, and the box stays up until the work ends, then goes.
#include "services/trabajo_largo.h"
#include "services/ventanas/mensajes_cajas.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

QList<QWidget *> cajas_avance()
{
    QList<QWidget *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmAvance"))
            r << w;
    return r;
}

} // namespace

TEST(TrabajoLargo, AWindowDeletedWhileTheWorkRunsLeavesTheBoxToTheWorkAndNothingAfterIt)
{
    servicios::instala_cajas_pantalla();
    for (const bool modal : {true, false}) {
        QPointer<QDialog> ventana = new QDialog;
        ventana->setObjectName(QStringLiteral("ventana"));
        if (modal)
            ventana->setWindowModality(Qt::ApplicationModal);
        ventana->show();
        QApplication::setActiveWindow(ventana);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.data()));
        std::atomic<bool> borrada{false};
        bool caja_tras_borrar = false;
        servicios::trabajo_largo(QStringLiteral("Trabajo"), [&](servicios::Avance &avance) {
            avance.dice(QStringLiteral("antes"), 1, 3);
            QThread::msleep(250);
            // The window goes on the thread of the windows, as a close or an end would take it.
            QMetaObject::invokeMethod(qApp, [&] {
                delete ventana.data();
                borrada = true;
            }, Qt::QueuedConnection);
            while (!borrada)
                QThread::msleep(10);
            QMetaObject::invokeMethod(qApp, [&] { caja_tras_borrar = !cajas_avance().isEmpty(); },
                                      Qt::BlockingQueuedConnection);
            avance.dice(QStringLiteral("después"), 2, 3);
            QThread::msleep(250);
        });
        EXPECT_TRUE(ventana.isNull()) << modal;
        EXPECT_TRUE(caja_tras_borrar) << modal << ": the box went with the window";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(cajas_avance().isEmpty()) << modal;
    }
}
