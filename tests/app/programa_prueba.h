// The whole program in a test: a fresh company file as the program folder, every subsystem's
// windows registered and the main window shown, message boxes answered by the test helper.
#pragma once

#include "app/programa.h"
#include "platform/desktop/type_ahead.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmVantoresca.h"
#include "support/empresa_prueba.h"
#include "utilities/pasarela_sms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

// Cancels the modal window that is up (its "Cancelar" button, else its close), and returns it;
// nullptr when none is up.
inline QWidget *cancela_modal()
{
    QWidget *w = desktop::activeModal();
    if (!w || !w->isVisible())
        return nullptr;
    if (auto *cancelar = w->findChild<QPushButton *>(QStringLiteral("btnCancelar")))
        cancelar->click();
    else
        w->close();
    return w;
}

class ProgramaPrueba : public ::testing::Test, public prueba::Empresa {
protected:
    QString anterior = QDir::currentPath();
    shell::frmVantoresca *principal = nullptr;

    // The records and settings a test needs before the main window opens.
    virtual void prepara() {}
    // What every window of a workstation needs to open: the agenda, a cash register as the last
    // one used, an employee, the counter customer and the SMS gateway's settings.
    void prepara_puesto()
    {
        schema::asegura_agenda(carpeta.path());
        maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador"));
        maestro(QStringLiteral("Empleados"), 1, QStringLiteral("Ana"));
        cliente(0, QStringLiteral("Contado"));
        settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), QStringLiteral("1"));
        settings::write(utilidades::SeccionSMS, utilidades::ClaveContrasenaSMS, QStringLiteral("clave"));
        settings::write(utilidades::SeccionSMS, utilidades::ClaveRemitenteSMS, QStringLiteral("Tienda"));
    }

    void SetUp() override
    {
        QFile::remove(settings::filePath());
        abre_empresa();
        QDir::setCurrent(carpeta.path());
        servicios::mensajes_prueba::activa();
        servicios::mensajes_prueba::limpia();
        prepara();
        app::registerWindows();
        principal = new shell::frmVantoresca;
        servicios::G.PrimeraActivacion = false;
        principal->show();
    }
    void TearDown() override
    {
        namespace m = servicios::mensajes_prueba;
        m::responde_con([](m::Caja &) { return int(servicios::No); });
        shell::cierra_todas();
        delete principal;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m::responde_con({});
        m::limpia();
        cierra_empresa();
        QDir::setCurrent(anterior);
    }
};

// The main window of a workstation, active, and every window of the registry opened as the menus
// open it.
class RegistroPrueba : public ProgramaPrueba {
protected:
    void prepara() override { prepara_puesto(); }
    void SetUp() override
    {
        ProgramaPrueba::SetUp();
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
        QTest::qWait(20);
    }

    // A new window by its registry name with the members the menus give it, shown as the menus show
    // it (a modal one over the main window, without an event loop of its own).
    QPointer<servicios::Ventana> abre(const QString &nombre, const QList<shell::Miembro> &miembros = {}, bool modal = false,
                                      const shell::Despacho *despacho = nullptr)
    {
        // Chosen from the main window's menu: the main window is the active one.
        principal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(principal));
        servicios::Ventana *v = servicios::crea_ventana(nombre);
        if (!v)
            return nullptr;
        if (despacho)
            shell::asigna_documento(v, *despacho);
        for (const shell::Miembro &mb : miembros)
            shell::asigna_miembro(v, mb.nombre, mb.origen == shell::OrigenMiembro::UltimaCaja ? QVariant(1) : mb.valor);
        QPointer<servicios::Ventana> viva(v);
        if (modal) {
            v->setParent(principal, Qt::Dialog);
            v->setAttribute(Qt::WA_DeleteOnClose);
            v->setWindowModality(Qt::ApplicationModal);
            v->show();
            v->activateWindow();
        } else {
            servicios::muestra_ventana(v);
        }
        QTest::qWait(60);
        return viva;
    }

    // Every window of the registry, once with the members of each menu item that opens it.
    struct Apertura {
        QString nombre;
        QList<shell::Miembro> miembros;
        bool modal = false;
        const shell::Despacho *despacho = nullptr;   // the menu item's row: what the window shows
        QString titulo() const
        {
            QString t = nombre;
            if (despacho && despacho->tipo)
                t += QStringLiteral(" (") + despacho->tipo->nombre + QStringLiteral(")");
            if (despacho && despacho->tesoreria)
                t += QStringLiteral(" (") + despacho->tesoreria->nombre + QStringLiteral(")");
            for (const shell::Miembro &mb : miembros)
                if (mb.nombre == QLatin1String("tabla"))
                    t += QStringLiteral(" (") + mb.valor.toString() + QStringLiteral(")");
            return t;
        }
    };
    static QList<Apertura> aperturas()
    {
        QList<Apertura> r;
        for (const QString &nombre : servicios::ventanas_registradas()) {
            // "frmListados 8101" and the like only tell that a report's definition exists: the
            // report opens through its menu item, as "frmListados" with its members.
            if (nombre.contains(QLatin1Char(' ')))
                continue;
            bool alguna = false;
            for (const shell::Despacho &d : shell::tabla_despacho())
                if (d.ventana == nombre) {
                    alguna = true;
                    r.append({nombre, d.miembros, d.modal, &d});
                }
            if (!alguna)
                r.append({nombre, {}, false});
        }
        return r;
    }
    // Closes a window opened by abre(), its questions answered No.
    static void cierra(QPointer<servicios::Ventana> v)
    {
        servicios::mensajes_prueba::responde_con([](servicios::mensajes_prueba::Caja &) { return int(servicios::No); });
        if (v)
            marco(v)->close();
        delete v.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        servicios::mensajes_prueba::responde_con({});
    }

    // The whole window: its MDI child frame, or itself.
    static QWidget *marco(QWidget *v)
    {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget()))
            return sub;
        return v;
    }
};
