// Two workstations choosing one company at the same instant, one on the disk's own computer and
// one through a FUSE mount, each a process of its own running the real opening: round after
// round one of them opens it and the other is refused naming who has it, never both.
#include "empresas_prueba.h"

#include "shell/apertura.h"
#include "support/montaje_fuse.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QThread>

#include <unistd.h>

using namespace servicios;
using namespace empresas_prueba;

namespace {

const char *const kCarpeta = "VANTORESCA_PUESTO_CARPETA";
const char *const kInstante = "VANTORESCA_PUESTO_INSTANTE";

// A workstation of the test: its companies folder, and the instant at which it chooses.
QProcess *arranca(const QString &carpeta, qint64 instante)
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kCarpeta, carpeta);
    env.insert(kInstante, QString::number(instante));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PuestoDeLaPrueba.Elige"});
    return p;
}

// What a workstation came to: "abierta" with no box, or the boxes it showed.
QString resultado(QProcess &p)
{
    QString salida;
    while (!salida.contains("\nFIN") && p.state() != QProcess::NotRunning && p.waitForReadyRead(60000))
        salida += QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype en = salida.indexOf("PUESTO ");
    return en < 0 ? "sin resultado: " + salida : salida.mid(en + 7).section("\nFIN", 0, 0);
}

// Lets it close the company and end.
void termina(QProcess &p)
{
    p.write("\n");
    p.closeWriteChannel();
    p.waitForFinished(30000);
}

class DosPuestos : public Carpeta {};

} // namespace

// Runs only as a workstation the test below starts.
TEST(PuestoDeLaPrueba, Elige)
{
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    if (carpeta.isEmpty())
        GTEST_SKIP() << "started only by the two-workstation test";
    restablece_globales();
    G.CarpetaPrograma = carpeta;
    mensajes_prueba::activa(true);
    mensajes_prueba::limpia();
    QThread::msleep(ulong(std::max<qint64>(0, qEnvironmentVariable(kInstante).toLongLong()
                                                  - QDateTime::currentMSecsSinceEpoch())));
    const bool abierta = shell::entra_en_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa").has_value();
    QStringList cajas;
    for (const auto &c : mensajes_prueba::registro())
        cajas << c.texto;
    std::printf("PUESTO %s\nFIN\n", qPrintable(abierta && cajas.isEmpty() ? QStringLiteral("abierta")
                                                                           : (abierta ? "abierta con " : "rechazada: ")
                                                                                 + cajas.join(" | ")));
    std::fflush(stdout);
    // Held until the test has heard the other one too.
    char fin = 0;
    [[maybe_unused]] const ssize_t n = ::read(0, &fin, 1);
    db::closeShared();
}

TEST_F(DosPuestos, StartedAtOneInstantOneOpensAndTheOtherIsRefusedNamingTheHolder)
{
    schema::asegura_agenda(carpeta.path());
    empresa("01.MDB", 1, "Taller Uno");
    QTemporaryDir punto;
    MontajeBindfs montaje(carpeta.path(), punto.path());
    if (!montaje.montado())
        GTEST_SKIP() << montaje.falta().toStdString();
    constexpr int kRondas = 10;
    QStringList fallos;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        {   // as a day's work on the disk's own computer leaves it: its header in WAL
            auto d = db::Database::open(ruta("01.MDB"));
            ASSERT_TRUE(d->useFolderJournal());
            d->close();
        }
        // The one through the mount a few milliseconds after the other, as far as the other's
        // opening takes, round after round.
        const qint64 instante = QDateTime::currentMSecsSinceEpoch() + 700;
        std::unique_ptr<QProcess> local(arranca(carpeta.path(), instante));
        std::unique_ptr<QProcess> remoto(arranca(punto.path(), instante + 10 + (ronda % 5) * 10));
        const QString a = resultado(*local), b = resultado(*remoto);
        termina(*local);
        termina(*remoto);
        const int abiertas = (a == "abierta") + (b == "abierta");
        const auto nombra = [](const QString &r) {
            return r.contains("La empresa está abierta en el equipo") || r.contains("La empresa está abierta en modo local");
        };
        if (abiertas != 1 || !nombra(a == "abierta" ? b : a))
            fallos << QStringLiteral("round %1: disk: %2 / mount: %3").arg(ronda).arg(a, b);
        EXPECT_FALSE(QFileInfo::exists(ruta("01.MDB-en-uso"))) << ronda;
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " of " << kRondas << " rounds:\n"
                                  << fallos.join('\n').toStdString();
}
