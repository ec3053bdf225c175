// Test helpers of the main window's tests: a program folder and settings store of their own,
// company files, and acting on the modal window that opens next.
#pragma once

#include "platform/db/database.h"
#include "platform/desktop/type_ahead.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/menus.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace principal_prueba {

// A program folder of its own as the current folder, an empty settings store, fresh globals.
struct Entorno {
    QTemporaryDir carpeta;
    QString anterior = QDir::currentPath();

    Entorno()
    {
        // The pointer rests off every window: a button it was left on by an earlier test writes no hint.
        QCursor::setPos(-1000, -1000);
        QDir::setCurrent(carpeta.path());
        QFile::remove(settings::filePath());
        db::closeShared();
        servicios::restablece_globales();
        servicios::mensajes_prueba::activa();
        servicios::mensajes_prueba::limpia();
    }
    ~Entorno()
    {
        QApplication::closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::closeShared();
        QDir::setCurrent(anterior);
        servicios::mensajes_prueba::limpia();
        servicios::restablece_globales();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    QString ruta(const QString &fichero) const { return QDir(carpeta.path()).filePath(fichero); }

    // A company file from the template, with its company record.
    void crea_empresa(const QString &fichero, int codigo, const QString &nombre)
    {
        schema::crea_empresa_desde_modelo(carpeta.path(), fichero);
        auto d = db::Database::open(ruta(fichero));
        d->execute(QStringLiteral("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\", \"Año\") VALUES (?, ?, ?)"),
                   {codigo, nombre, 2024});
    }
};

// Runs accion on the next modal window of type T once it is up (polled from the event loop).
template <class T>
void cuando_modal(std::function<void(T *)> accion, bool *hecho = nullptr)
{
    auto *temporizador = new QTimer(qApp);
    auto intentos = std::make_shared<int>(0);
    QObject::connect(temporizador, &QTimer::timeout, qApp, [=] {
        if (auto *w = dynamic_cast<T *>(desktop::activeModal()); w && w->isVisible()) {
            temporizador->stop();
            temporizador->deleteLater();
            accion(w);
            if (hecho)
                *hecho = true;
        } else if (++*intentos > 500) {
            temporizador->stop();
            temporizador->deleteLater();
        }
    });
    temporizador->start(10);
}

// A menu entry by its name, or else a toolbar of the main window, is shown.
inline bool visible(const QString &nombre)
{
    if (QAction *a = shell::elemento_menu(nombre))
        return a->isVisible();
    auto *barra = servicios::G.VentanaPrincipal->findChild<QToolBar *>(nombre);
    return barra && !barra->isHidden();
}

inline bool espera_hasta(const std::function<bool()> &condicion, int ms = 5000)
{
    return QTest::qWaitFor(condicion, ms);
}

} // namespace principal_prueba
