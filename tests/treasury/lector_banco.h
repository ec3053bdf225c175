// The outside reader of the bank files' identifiers, accounts and BICs.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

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

