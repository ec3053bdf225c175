// The program always reaches its main window: the splash closes on its timer or a key in every
// order of its show, the key and the timer, and the real program started many times at once, each
// with a key typed as it starts, loads its main window every time; a companies folder that cannot
// be written is told in words.
#include "app/frmInicio.h"
#include "programa_prueba.h"
#include "programa_real.h"
#include "shell/carpeta_programa.h"
#include "shell/frmSeleccionEmpresa.h"
#include "support/carpeta_solo_lectura.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace app;

namespace {

// Runs accion on the splash at the moment given, inside its own show or later.
class AlMostrar : public QObject {
public:
    AlMostrar(QWidget *w, std::function<void(QWidget *)> accion) : m_accion(std::move(accion)) { w->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && m_accion) {
            auto accion = std::move(m_accion);
            m_accion = nullptr;
            accion(static_cast<QWidget *>(o));
        }
        return false;
    }

private:
    std::function<void(QWidget *)> m_accion;
};

void tecla(QWidget *w, Qt::Key k, const QString &texto)
{
    QKeyEvent pulsada(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(w, &pulsada);
}

} // namespace

TEST(Arranque, SplashEndsInEveryOrderOfShowKeyAndTimer)
{
    struct Caso {
        const char *nombre;
        int intervalo;
        std::function<void(QWidget *)> al_mostrar;
    };
    const Caso casos[] = {
        // While it is being shown, before its loop runs (what a loaded machine delivers).
        {"key inside the show", 5000, [](QWidget *w) { tecla(w, Qt::Key_Return, QStringLiteral("\r")); }},
        {"letter inside the show", 5000, [](QWidget *w) { tecla(w, Qt::Key_A, QStringLiteral("a")); }},
        {"click inside the show", 5000, [](QWidget *w) {
             QMouseEvent pulsado(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                                 Qt::NoModifier);
             QCoreApplication::sendEvent(w, &pulsado);
         }},
        // Queued before its loop runs, alone and with the timer due at the same turn.
        {"key queued", 5000, [](QWidget *w) {
             QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
         }},
        {"key and timer at once", 0, [](QWidget *w) {
             QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
         }},
        {"timer alone", 0, nullptr},
        {"key after the timer", 0, [](QWidget *w) {
             QPointer<QWidget> p(w);
             QTimer::singleShot(20, [p] {
                 if (p)
                     tecla(p, Qt::Key_Return, QStringLiteral("\r"));
             });
         }},
    };
    for (const Caso &c : casos) {
        frmInicio splash;
        splash.Timer1->setInterval(c.intervalo);
        AlMostrar accion(&splash, c.al_mostrar);
        // A splash left in its loop is ended from here, so that the test itself goes on.
        bool rescatada = false;
        QTimer::singleShot(3000, &splash, [&] {
            rescatada = true;
            splash.Timer1->stop();
            splash.show();
            splash.done(2);
        });
        QElapsedTimer reloj;
        reloj.start();
        const int r = splash.exec();
        EXPECT_FALSE(rescatada) << c.nombre;
        EXPECT_EQ(r, QDialog::Accepted) << c.nombre;
        EXPECT_LT(reloj.elapsed(), 2500) << c.nombre;
        EXPECT_FALSE(splash.isVisible()) << c.nombre;
        EXPECT_FALSE(splash.Timer1->isActive()) << c.nombre;
    }
}

TEST(Arranque, TheRealProgramStartedManyTimesWithAnEarlyKeyAlwaysReachesItsMainWindow)
{
    constexpr int kProgramas = 20;
    std::vector<std::unique_ptr<Programa>> programas;
    for (quint16 puerto : puertos_libres(kProgramas)) {
        programas.push_back(std::make_unique<Programa>());
        programas.back()->arranca(puerto);
    }
    // Enter as soon as each screen takes keys, then a letter every few milliseconds while it starts.
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 20000) {
        bool todos = true;
        for (auto &p : programas) {
            if (!p->conectado) {
                if (p->conecta())
                    p->pulsa(0xff0d);
                else
                    todos = false;
            }
        }
        if (todos)
            break;
    }
    const qint64 conectados = reloj.elapsed();
    while (reloj.elapsed() < conectados + 3000) {
        for (auto &p : programas)
            if (p->conectado && !p->principal_cargada())
                p->pulsa('a');
        QTest::qWait(5);
    }
    // The splash's own timer is 5 s: a program still in its splash well after that never leaves it.
    QStringList fallos;
    const bool todos = QTest::qWaitFor([&] {
        for (auto &p : programas)
            if (!p->principal_cargada())
                return false;
        return true;
    }, 15000);
    for (auto &p : programas) {
        if (!p->conectado)
            fallos << QStringLiteral("port %1: its screen never took keys").arg(p->puerto);
        else if (!p->principal_cargada())
            fallos << QStringLiteral("port %1: no main window (%2)")
                          .arg(p->puerto)
                          .arg(p->proceso.state() == QProcess::Running ? QStringLiteral("still running") : QStringLiteral("ended"));
        p->proceso.kill();
        p->proceso.waitForFinished(5000);
    }
    EXPECT_TRUE(todos);
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
}

// A companies folder chosen in the options that cannot be written: the start says so in words,
// which folder and what to do, over the main window; no error number, no question to make a company.
TEST(Arranque, ACompaniesFolderThatCannotBeWrittenIsToldInWordsAtTheStart)
{
    namespace m = servicios::mensajes_prueba;
    QTemporaryDir raiz;
    const QString carpeta = QDir(raiz.path()).filePath(QStringLiteral("empresas"));
    prueba::CarpetaSoloLectura ro(carpeta);
    if (!ro.hecha())
        GTEST_SKIP() << "no read-only folder can be made here (no bind mount for the superuser)";
    const QString anterior = QDir::currentPath();
    QFile::remove(settings::filePath());
    settings::write(shell::kSeccionCarpeta, shell::kClaveCarpeta, carpeta);
    servicios::restablece_globales();
    m::activa();
    m::limpia();
    EXPECT_EQ(app::chooseProgramFolder().toStdString(), "");
    EXPECT_EQ(QDir::currentPath(), carpeta);
    // The selection the main window's first activation opens is cancelled once it is up.
    bool seleccion = false;
    QTimer cierra;
    QObject::connect(&cierra, &QTimer::timeout, [&] {
        if (qobject_cast<shell::frmSeleccionEmpresa *>(desktop::activeModal())) {
            seleccion = true;
            cancela_modal();
        }
    });
    cierra.start(50);
    {
        shell::frmVantoresca principal;
        principal.show();
        principal.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return seleccion; }, 10000));
        QTest::qWait(100);
    }
    cierra.stop();
    ASSERT_EQ(m::registro().size(), 1) << m::ultima().texto.toStdString();
    const QString texto = m::ultima().texto;
    EXPECT_TRUE(texto.startsWith("No se puede escribir en la carpeta de empresas \"" + carpeta + "\": ")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(
        QStringLiteral("Pida permiso de escritura en esa carpeta para su usuario y vuelva a iniciar el programa.")))
        << texto.toStdString();
    EXPECT_EQ(m::ultima().icono, servicios::Icono::Exclamacion);
    QDir::setCurrent(anterior);
    settings::remove(shell::kSeccionCarpeta, shell::kClaveCarpeta);
    m::limpia();
    servicios::restablece_globales();
}
