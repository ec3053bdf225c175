// The real program ended by a shutdown's or a session's signals (SIGTERM, SIGHUP) or from its
// terminal (SIGINT, SIGQUIT) at every stage of its run exits 0 with its company closed, its lock,
// its opening mark and the engine's log gone, so that the next opening checks it quickly; a FIFO under a
// company's lock name is never read: the program goes on, refuses the company and ends well; and
// such an end closes the windows without a question, what was typed and never saved unsaved; one
// during a long backup or restore comes once the work is over.
#include "programa_prueba.h"
#include "programa_real.h"

#include "admin/copias.h"
#include "app/finalizacion.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "support/empresa_prueba.h"
#include "support/montaje_fuse.h"
#include "support/teclado.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A company that opens without a question.
void crea_empresa(const QString &carpeta)
{
    auto d = db::Database::open(QDir(carpeta).filePath(QStringLiteral("01.MDB")), db::OpenMode::Create);
    schema::crea_estructura_empresa(*d);
    prueba::Empresa::inserta(*d, QStringLiteral("Datos Empresa"),
                             {{"Codigo", 1}, {"Nombre", "Taller Uno"}, {"Año", 2024}, {"Decimales Pesetas", 0},
                              {"Decimales Euros", 2}, {"Decimales Cantidades", 2}, {"Decimales Descuento", 2},
                              {"Moneda Principal", 2}, {"Dual", true}, {"Estado", "Pendiente"}, {"Cliente Tickets", 0},
                              {"Cliente Tarjeta", 0}, {"Caja Recibos", 0}, {"Caja Pagos", 0}});
    d->close();
}

enum class Momento { Presentacion, Seleccion, EmpresaAbierta };

// The companies folder on the disk, reached by the program as it stands or through a FUSE mount.
struct Carpetas {
    QTemporaryDir disco, punto;
    std::unique_ptr<MontajeBindfs> montaje;
    bool por_montaje = false;
    QString falta;

    explicit Carpetas(bool montado) : por_montaje(montado)
    {
        crea_empresa(disco.path());
        if (montado) {
            montaje = std::make_unique<MontajeBindfs>(disco.path(), punto.path());
            if (!montaje->montado())
                falta = montaje->falta();
        }
    }
    QString programa() const { return por_montaje ? punto.path() : disco.path(); }
    QString empresa() const { return QDir(disco.path()).filePath(QStringLiteral("01.MDB")); }
    QString cerrojo() const { return empresa() + QStringLiteral("-en-uso"); }
};

// Whether the next opening of the company, with the program's marks, checks it whole.
bool siguiente_apertura_completa(const Programa &p, const QString &empresa)
{
    bool completa = false;
    auto d = db::Database::open(empresa, db::OpenMode::ReadOnly);
    d->damageAtOpening(QDir(p.carpeta.path()).filePath(QStringLiteral("Tarvelis Vantoresca.abiertas")), [&] {
        completa = true;
        return QString();
    });
    d->close();
    return completa;
}

// Started, taken to the moment given with Enter at a typist's pace.
bool lleva_a(Programa &p, Momento m, const QString &carpeta, quint16 puerto)
{
    p.arranca(puerto, carpeta);
    if (!QTest::qWaitFor([&] { return p.conecta(); }, 30000))
        return false;
    if (m == Momento::Presentacion) {
        QTest::qWait(300);
        return true;
    }
    p.pulsa(0xff0d);
    if (!QTest::qWaitFor([&] { return p.principal_cargada(); }, 30000))
        return false;
    // The selection comes up from the main window's first activation, and lists the companies.
    QTest::qWait(1500);
    if (m == Momento::Seleccion)
        return true;
    p.pulsa(0xff0d);
    return QTest::qWaitFor([&] { return !p.marcas().isEmpty(); }, 30000);
}

} // namespace

TEST(FinSesion, ASignalOfAShutdownOrASessionEndAtAnyStageExitsWellAndClosesTheCompany)
{
    struct Caso {
        const char *nombre;
        int senal;
        Momento momento;
        bool montaje;
    };
    const Caso casos[] = {
        {"SIGTERM during the splash", SIGTERM, Momento::Presentacion, false},
        {"SIGHUP in the company selection", SIGHUP, Momento::Seleccion, false},
        {"SIGTERM with the company open", SIGTERM, Momento::EmpresaAbierta, false},
        {"SIGHUP with the company open", SIGHUP, Momento::EmpresaAbierta, false},
        {"SIGTERM with the company open through a mount", SIGTERM, Momento::EmpresaAbierta, true},
        {"SIGHUP with the company open through a mount", SIGHUP, Momento::EmpresaAbierta, true},
        {"SIGINT during the splash", SIGINT, Momento::Presentacion, false},
        {"SIGQUIT in the company selection", SIGQUIT, Momento::Seleccion, false},
        {"SIGINT with the company open", SIGINT, Momento::EmpresaAbierta, false},
        {"SIGQUIT with the company open", SIGQUIT, Momento::EmpresaAbierta, false},
        {"SIGINT with the company open through a mount", SIGINT, Momento::EmpresaAbierta, true},
        {"SIGQUIT with the company open through a mount", SIGQUIT, Momento::EmpresaAbierta, true},
    };
    for (const Caso &c : casos) {
        Carpetas carpetas(c.montaje);
        if (!carpetas.falta.isEmpty()) {
            std::printf("[  SKIPPED ] %s: %s\n", c.nombre, qPrintable(carpetas.falta));
            continue;
        }
        Programa p;
        ASSERT_TRUE(lleva_a(p, c.momento, carpetas.programa(), puertos_libres(1).front())) << c.nombre;
        if (c.momento == Momento::EmpresaAbierta) {
            EXPECT_EQ(QFileInfo::exists(carpetas.cerrojo()), c.montaje) << c.nombre;
        }
        p.senal(c.senal);
        EXPECT_TRUE(p.termina_bien(20000)) << c.nombre << ": exit " << p.proceso.exitCode() << " status "
                                           << p.proceso.exitStatus();
        EXPECT_LT(p.tardanza, 3000) << c.nombre;
        EXPECT_TRUE(p.marcas().isEmpty()) << c.nombre << ": " << p.marcas().join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(carpetas.cerrojo())) << c.nombre;
        for (const char *registro : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFileInfo::exists(carpetas.empresa() + QLatin1String(registro))) << c.nombre << " " << registro;
        if (p.proceso.state() != QProcess::NotRunning) {
            p.proceso.kill();
            p.proceso.waitForFinished(5000);
        }
        EXPECT_FALSE(siguiente_apertura_completa(p, carpetas.empresa())) << c.nombre;
    }
}

TEST(FinSesion, AFifoUnderTheLockNameIsNeverReadAndTheProgramGoesOn)
{
    for (const bool montaje : {false, true}) {
        const char *donde = montaje ? "through a mount" : "on the disk";
        Carpetas carpetas(montaje);
        if (!carpetas.falta.isEmpty()) {
            std::printf("[  SKIPPED ] %s: %s\n", donde, qPrintable(carpetas.falta));
            continue;
        }
        const QByteArray fifo = QFile::encodeName(carpetas.cerrojo());
        ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
        // A writer's open that does not wait succeeds only while someone has the FIFO open to read.
        int leida = 0;
        const auto vigila = [&](int ms) {
            QElapsedTimer reloj;
            reloj.start();
            while (reloj.elapsed() < ms) {
                const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++leida;
                    ::close(fd);
                }
                QTest::qWait(20);
            }
        };
        Programa p;
        p.arranca(puertos_libres(1).front(), carpetas.programa());
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.conecta(); }, 30000)) << donde;
        p.pulsa(0xff0d);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.principal_cargada(); }, 30000)) << donde;
        vigila(2000);
        // Chosen: refused, its box up when the signal comes.
        p.pulsa(0xff0d);
        vigila(1500);
        EXPECT_EQ(leida, 0) << donde;
        EXPECT_TRUE(p.marcas().isEmpty()) << donde;
        p.senal(SIGTERM);
        EXPECT_TRUE(p.termina_bien(20000)) << donde << ": exit " << p.proceso.exitCode() << " status "
                                           << p.proceso.exitStatus();
        // The refusal's box and the selection under it give way at once.
        EXPECT_LT(p.tardanza, 3000) << donde;
        struct stat st {};
        ASSERT_EQ(::lstat(fifo.constData(), &st), 0) << donde;
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << donde;
        if (p.proceso.state() != QProcess::NotRunning) {
            p.proceso.kill();
            p.proceso.waitForFinished(5000);
        }
        ::unlink(fifo.constData());
    }
}

namespace {

// What the backup window is doing when the end comes: a backup into a folder whose writes are slowed,
// or a restore from one whose reads are.
enum class Trabajo { Copia, Restauracion };

// Through the backup window by keys, with the folder its settings name: started, each question
// answered Sí once it could be read.
void inicia_por_teclas(Programa &p, Trabajo t)
{
    const quint32 alt = 0xffe9, intro = 0xff0d;
    QTest::qWait(1500);   // the company's window up
    p.pulsa_con(alt, 'e');   // Empresa
    QTest::qWait(700);
    p.pulsa('c');   // Copias de Seguridad
    QTest::qWait(1500);
    if (t == Trabajo::Copia) {
        p.pulsa_con(alt, 'i');   // Iniciar Copia
        QTest::qWait(1000);
        p.pulsa(intro);   // ¿Desea iniciar el proceso?
    } else {
        inicia_restauracion_por_teclas(p);
    }
}

QStringList restos(const QString &carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("core*"), QStringLiteral(".copia-*"), QStringLiteral(".restaura-*"),
                                    QStringLiteral("*-wal"), QStringLiteral("*-shm"), QStringLiteral("*-journal"),
                                    QStringLiteral("*-en-uso")},
                                   QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// A signal during a backup or a restore that lasts well past the moment a window that will not give
// way is given up: the work ends whole, then the program as "Salir" (exit 0); beside the company
// nothing is left, not even a core file where core dumps are allowed.
TEST(FinSesion, ASignalDuringALongBackupOrRestoreEndsWhenTheWorkIsOverAndLeavesNothing)
{
    struct Caso {
        const char *nombre;
        int senal;
        Trabajo trabajo;
    };
    const Caso casos[] = {
        {"SIGTERM during a backup", SIGTERM, Trabajo::Copia},
        {"SIGHUP during a backup", SIGHUP, Trabajo::Copia},
        {"SIGINT during a backup", SIGINT, Trabajo::Copia},
        {"SIGQUIT during a backup", SIGQUIT, Trabajo::Copia},
        {"SIGTERM during a restore", SIGTERM, Trabajo::Restauracion},
    };
    for (const Caso &c : casos) {
        const bool copia = c.trabajo == Trabajo::Copia;
        Carpetas carpetas(false);
        QTemporaryDir copias, punto;
        const QString zip = QDir(copias.path()).filePath(QStringLiteral("01.ZIP"));
        if (!copia)
            admin::hace_copia(carpetas.empresa(), copias.path());
        // Some 12 s for what the work writes (the company's copy) or reads (the archive).
        const qint64 ritmo = std::max<qint64>(1024, QFileInfo(copia ? carpetas.empresa() : zip).size() / 12);
        MontajeBindfs montaje(copias.path(), punto.path(),
                              {QString::fromLatin1(copia ? "--write-rate=%1" : "--read-rate=%1").arg(ritmo)});
        if (!montaje.montado()) {
            std::printf("[  SKIPPED ] %s: %s\n", c.nombre, qPrintable(montaje.falta()));
            continue;
        }
        Programa p;
        p.mas_ajustes = "[Gestion]\nCarpetaSeguridad=" + QFile::encodeName(punto.path()) + "\n";
        p.proceso.setChildProcessModifier([] {
            const rlimit sin_limite{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_CORE, &sin_limite);
        });
        ASSERT_TRUE(lleva_a(p, Momento::EmpresaAbierta, carpetas.programa(), puertos_libres(1).front())) << c.nombre;
        const auto inodo = [&] {
            struct stat st {};
            ::stat(QFile::encodeName(carpetas.empresa()).constData(), &st);
            return st.st_ino;
        };
        const ino_t antes = inodo();
        inicia_por_teclas(p, c.trabajo);
        QElapsedTimer trabajando;
        trabajando.start();
        QTest::qWait(2000);
        // The backup's copy is being written; the restore reads the archive first.
        if (copia) {
            EXPECT_TRUE(QFileInfo::exists(QDir(copias.path()).filePath(QStringLiteral(".copia-01.MDB")))) << c.nombre;
        }
        p.senal(c.senal);
        EXPECT_TRUE(p.termina_bien(120000)) << c.nombre << ": exit " << p.proceso.exitCode() << " status "
                                            << p.proceso.exitStatus();
        EXPECT_GE(trabajando.elapsed(), 10000) << c.nombre << ": the work was not long";
        EXPECT_EQ((inodo() != antes), !copia) << c.nombre << ": restored";
        // Whole: the archive for an outside reader, the restored company for the next opening.
        EXPECT_EQ(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tqq"), zip}), 0) << c.nombre;
        EXPECT_TRUE(p.marcas().isEmpty()) << c.nombre << ": " << p.marcas().join(' ').toStdString();
        for (const QString &carpeta : {carpetas.programa(), copias.path()})
            EXPECT_TRUE(restos(carpeta).isEmpty()) << c.nombre << ": " << restos(carpeta).join(' ').toStdString();
        if (p.proceso.state() != QProcess::NotRunning) {
            p.proceso.kill();
            p.proceso.waitForFinished(5000);
        }
        EXPECT_FALSE(siguiente_apertura_completa(p, carpetas.empresa())) << c.nombre;
    }
}

namespace {

class FinSinPreguntas : public RegistroPrueba {};

} // namespace

// A customer being typed when the end comes: no box asks, the card and the program close, and the
// customer is not saved.
TEST_F(FinSinPreguntas, ARecordBeingTypedIsNotSavedAndNothingAsks)
{
    namespace m = servicios::mensajes_prueba;
    QPointer<servicios::Ventana> v = abre(QStringLiteral("frmClientes"));
    ASSERT_TRUE(v);
    ASSERT_TRUE(prueba::espera_teclado(v));
    prueba::tecla(Qt::Key_D, Qt::ControlModifier);   // a new customer, the code proposed
    prueba::intro();
    prueba::teclea("Taller Norte");
    m::limpia();
    servicios::termina_sin_preguntas();
    app::closeForEnding(principal);
    servicios::termina_sin_preguntas(false);
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_TRUE(v.isNull());
    EXPECT_FALSE(principal->isVisible());
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\" WHERE \"Razon Social\" = ?"),
                         {QStringLiteral("Taller Norte")})
                  .toInt(),
              0);
}
