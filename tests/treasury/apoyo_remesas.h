// What the remittance tests share: the outside reader of the bank files' identifiers, accounts and
// BICs, and another workstation working on the company file.
#pragma once

#include "support/otro_proceso.h"

#include "platform/db/database.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

// Judged by Debian's python3-stdnum: module is "iban", "bic" or "eu.at_02".
inline bool valido_fuera(const QString &modulo, const QString &valor)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, stdnum.%1 as m; print(m.is_valid(sys.argv[1]))").arg(modulo), valor});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString salida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(salida == QLatin1String("True") || salida == QLatin1String("False"))
        << "python3-stdnum: " << p.readAllStandardError().toStdString();
    return salida == QLatin1String("True");
}


// The work of another workstation, in a process of its own on the company file of bd; bd, the shared
// database, is closed meanwhile and open again after.
inline void en_otro_puesto(std::shared_ptr<db::Database> &bd, const std::function<void(db::Database &)> &trabajo)
{
    const QString fichero = bd->path();
    bd.reset();
    db::closeShared();
    {
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            auto d = db::Database::open(fichero);
            trabajo(*d);
            d->close();
            envia("hecho");
            return 0;
        });
        EXPECT_EQ(otro.linea(), QByteArray("hecho"));
        EXPECT_EQ(otro.espera(), 0);
    }
    db::setSharedFile(fichero);
    bd = db::shared();
}
