// The splash's Enter is the splash's: the real program, typed into through its screen, opens no
// company with a key typed before its company selection could be read.
#include "programa_real.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

// The splash's Enter is the splash's: the company selection shown after it takes no key typed
// before it could be read. Enter typed every 100 ms from the start, through the splash and well past
// the selection's showing, opens no company; one Enter after a stop opens the highlighted one.
TEST(Arranque, TheSplashsEnterNeverPicksACompanyInTheSelectionThatFollows)
{
    Programa p;
    for (const char *nombre : {"01.MDB", "02.MDB"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORESCA_BUILD_DIR "/demo/01.MDB"), QDir(p.carpeta.path()).filePath(QLatin1String(nombre))));
    p.arranca(puertos_libres(1)[0], p.carpeta.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.conecta(); }, 20000));
    QElapsedTimer reloj;
    reloj.start();
    // The selection is up a moment after the main window has loaded.
    qint64 cargada = -1;
    while (p.marcas().isEmpty() && (cargada < 0 || reloj.elapsed() < cargada + 3000) && reloj.elapsed() < 30000) {
        p.pulsa(0xff0d);
        QTest::qWait(100);
        if (cargada < 0 && p.principal_cargada())
            cargada = reloj.elapsed();
    }
    EXPECT_GE(cargada, 0);
    EXPECT_TRUE(p.marcas().isEmpty()) << "opened " << reloj.elapsed() - cargada << " ms after the main window loaded";
    QTest::qWait(1000);
    p.pulsa(0xff0d);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.marcas().isEmpty(); }, 10000));
    p.proceso.kill();
    p.proceso.waitForFinished(5000);
}
