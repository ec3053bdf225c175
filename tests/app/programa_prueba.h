// The whole program in a test: a fresh company file as the program folder, every subsystem's
// windows registered and the main window shown, message boxes answered by the test helper.
#pragma once

#include "app/programa.h"
#include "platform/settings/settings.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmVantoresca.h"
#include "support/empresa_prueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

class ProgramaPrueba : public ::testing::Test, public prueba::Empresa {
protected:
    QString anterior = QDir::currentPath();
    shell::frmVantoresca *principal = nullptr;

    // The records and settings a test needs before the main window opens.
    virtual void prepara() {}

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
