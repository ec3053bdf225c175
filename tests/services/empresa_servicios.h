// The shared test company (support/empresa_prueba.h) as the services' tests use it: its folder the
// current one, where the agenda file lives, and the boxes' log started afresh for each test.
#pragma once

#include "support/empresa_prueba.h"

#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QDir>
#include <QGuiApplication>

class EmpresaServicios : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        carpeta_anterior = QDir::currentPath();
        QDir::setCurrent(carpeta.path());
        fichero = carpeta.filePath(servicios::G.FicheroEmpresa);
        servicios::mensajes_prueba::limpia();
    }
    void TearDown() override
    {
        servicios::mensajes_prueba::limpia();
        QDir::setCurrent(carpeta_anterior);
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        EmpresaPrueba::TearDown();
    }

    // The agenda file "AGENDA.MDB" in the company's folder, opened.
    std::shared_ptr<db::Database> crea_agenda()
    {
        return db::Database::open(schema::asegura_agenda(carpeta.path()));
    }

    QString fichero;            // the company file
    QString carpeta_anterior;
};
