// A small company file for the services' tests: the tables the lookups, the numbering and the
// search dialog name, with real field types, opened as the program's shared database.
#pragma once

#include "platform/db/database.h"
#include "services/mensajes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class EmpresaPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts one row: fields and values in the same order.
    void inserta(const QString &tabla, const QStringList &campos, const QVariantList &valores);
    void inserta(db::Database &d, const QString &tabla, const QStringList &campos, const QVariantList &valores);
    // The agenda file "AGENDA.MDB" in the test's folder, which becomes the current folder.
    std::shared_ptr<db::Database> crea_agenda();

    QTemporaryDir carpeta;
    QString fichero;
    QString carpeta_anterior;
    std::shared_ptr<db::Database> base;
};
