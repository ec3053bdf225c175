// The whole program in a test: a fresh company file as the program folder, every subsystem's
// windows registered and the main window shown, message boxes answered by the test helper.
#pragma once

#include "app/programa.h"
#include "platform/desktop/type_ahead.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmVantoresca.h"
#include "support/empresa_prueba.h"
#include "utilities/pasarela_sms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
