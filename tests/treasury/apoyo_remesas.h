// What the remittance tests share: the outside reader of the bank files' identifiers, accounts and
// BICs, another workstation working on the company file, and another computer, by its name.
#pragma once

#include "support/otro_proceso.h"

#include "platform/db/database.h"
#include "treasury/norma_banco.h"
#include "treasury/remesas.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <QDateTime>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include <sched.h>
#include <unistd.h>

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

// What python3 reads in a bank file of records of largo characters (Windows-1252, CR LF lines): the
// Python expression campos of each record r, one a line, where it is not None.
inline QStringList lee_con_python(const QString &ruta, int largo, const QString &campos)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys\n"
                                                  "for r in open(sys.argv[1], encoding='cp1252', newline='\\r\\n'):\n"
                                                  "    r = r.rstrip('\\r\\n')\n"
                                                  "    assert len(r) == int(sys.argv[2]), len(r)\n"
                                                  "    v = eval(sys.argv[3])\n"
                                                  "    if v is not None: print(v)\n"),
             ruta, QString::number(largo), campos});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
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

// A remittance of the company's creditor, charged on 5 April 2026 and written on 1 March at ten.
inline tesoreria::RemesaSepa remesa_de_prueba()
{
    tesoreria::RemesaSepa r;
    r.cargo = QDate(2026, 4, 5);
    r.ahora = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
    r.identificador = tesoreria::identificador_acreedor(QStringLiteral("B12345678"), QStringLiteral("000"), QStringLiteral("ES"), false);
    r.codigo_comercial = QStringLiteral("000");
    r.nombre = QStringLiteral("TALLERES SOL SL");
    r.iban = QStringLiteral("ES91");
    r.entidad = QStringLiteral("2100");
    r.sucursal = QStringLiteral("0418");
    r.dc = QStringLiteral("45");
    r.cuenta = QStringLiteral("0200051332");
    return r;
}

// This process ends, as a workstation switched off would, when its remittance reaches the step.
inline void para_remesa_en(const char *paso)
{
    static const char *en = nullptr;
    en = paso;
    tesoreria::pon_parada_remesa([](const char *llega) {
        if (en && std::strcmp(en, llega) == 0)
            ::raise(SIGKILL);
    });
}

// Gives this process a computer name of its own, as another workstation has: a UTS namespace (the
// right to make one is the administrator's). For a child of the test only.
inline bool nombra_equipo(const QByteArray &nombre)
{
    return ::unshare(CLONE_NEWUTS) == 0 && ::sethostname(nombre.constData(), size_t(nombre.size())) == 0;
}

// True when a child of the test can take a computer name of its own here.
inline bool equipos_con_nombre()
{
    OtroProceso p([](const std::function<void(const QByteArray &)> &) { return nombra_equipo("prueba") ? 0 : 1; });
    return p.espera() == 0;
}

// The remittance of another computer, named equipo, killed after its commit ("confirmado"): its
// receipts remitted, its file in "Ficheros Banco Pendientes" and not under its name, held by the
// dead run.
inline void remesa_muerta_en(std::shared_ptr<db::Database> &bd, const QByteArray &equipo,
                             const std::function<void(db::Database &)> &remesa)
{
    const QString fichero = bd->path();
    bd.reset();
    db::closeShared();
    {
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &) {
            if (!nombra_equipo(equipo))
                return 3;
            para_remesa_en("confirmado");
            auto d = db::Database::open(fichero);
            remesa(*d);
            return 0;
        });
        EXPECT_EQ(otro.espera(), -1);
    }
    db::setSharedFile(fichero);
    bd = db::shared();
}

// The holds of dead runs, which another computer cannot see dead, lapse: as two minutes later.
inline void caducan_las_tomas(db::Database &bd)
{
    bd.execute(QStringLiteral("UPDATE \"Ficheros Banco Pendientes\" SET \"Tomado Hasta\" = ?"),
               {QDateTime::currentDateTime().addSecs(-1)});
}
