// The installed program: what `cmake --install` lays out, its desktop entry, its first start on a new
// user's account, and the error routine for an exception that escapes an event handler.
#include "app/programa.h"
#include "platform/db/database.h"
#include "services/mensajes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <stdexcept>

using namespace servicios;

namespace {

QString lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The value of one key of the desktop entry's [Desktop Entry] group.
QString clave(const QString &entrada, const QString &nombre)
{
    const QRegularExpression re(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(nombre)),
                                QRegularExpression::MultilineOption);
    return re.match(entrada).captured(1).trimmed();
}

TEST(Instalacion, InstallsAndStartsOnANewAccount)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString raiz = tmp.filePath("raiz");
    QProcess instala;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", raiz);
    instala.setProcessEnvironment(env);
    instala.setProcessChannelMode(QProcess::MergedChannels);
    instala.start(QStringLiteral(VANTORESCA_CMAKE),
                  {"--install", QStringLiteral(VANTORESCA_BUILD_DIR), "--prefix", "/usr"});
    ASSERT_TRUE(instala.waitForFinished(120000));
    ASSERT_EQ(instala.exitCode(), 0) << instala.readAll().toStdString();

    const QString usr = raiz + "/usr";
    for (const char *f : {"bin/vantoresca", "share/applications/vantoresca.desktop",
                          "share/icons/hicolor/scalable/apps/vantoresca.svg", "share/vantoresca/demo/01.MDB"})
        EXPECT_TRUE(QFileInfo::exists(usr + "/" + f)) << f;

    // The entry as the desktop reads it: Spanish name and comment, Office/Finance, our icon.
    const QString entrada = lee(usr + "/share/applications/vantoresca.desktop");
    EXPECT_EQ(clave(entrada, "Name").toStdString(), "Tarvelis Vantoresca");
    EXPECT_FALSE(clave(entrada, "Comment").isEmpty());
    EXPECT_TRUE(clave(entrada, "Categories").split(';').contains("Office"));
    EXPECT_TRUE(clave(entrada, "Categories").split(';').contains("Finance"));
    EXPECT_EQ(clave(entrada, "Icon").toStdString(), "vantoresca");
    const QString valida = QStandardPaths::findExecutable("desktop-file-validate");
    if (!valida.isEmpty()) {
        QProcess v;
        v.setProcessChannelMode(QProcess::MergedChannels);
        v.start(valida, {usr + "/share/applications/vantoresca.desktop"});
        ASSERT_TRUE(v.waitForFinished(30000));
        EXPECT_EQ(v.exitCode(), 0) << v.readAll().toStdString();
    }

    // The entry's command, from the installed bin folder, on a new account started in its home.
    const QString casa = tmp.filePath("casa");
    ASSERT_TRUE(QDir().mkpath(casa));
    QProcessEnvironment usuario;
    usuario.insert("HOME", casa);
    usuario.insert("PATH", usr + "/bin:/usr/bin:/bin");
    usuario.insert("QT_QPA_PLATFORM", "offscreen");
    usuario.insert("ASAN_OPTIONS", "detect_leaks=0");
    for (const char *v : {"LANG", "TMPDIR"})
        if (env.contains(v))
            usuario.insert(v, env.value(v));
    const QString programa = QStandardPaths::findExecutable(clave(entrada, "Exec").section(' ', 0, 0),
                                                            {usr + "/bin"});
    ASSERT_FALSE(programa.isEmpty());
    QProcess p;
    p.setProcessEnvironment(usuario);
    p.setWorkingDirectory(casa);
    p.start(programa, {});
    ASSERT_TRUE(p.waitForStarted(10000));
    const QString empresas = casa + "/.local/share/vantoresca";
    for (int i = 0; i < 300 && !QFileInfo::exists(empresas + "/01.MDB"); ++i)
        QThread::msleep(50);
    // Still running: waiting at its splash or its company selection, not ended.
    QThread::msleep(1000);
    EXPECT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    p.kill();
    p.waitForFinished(10000);

    // The companies folder is the user's data folder with the demo in it; the home stays clean.
    EXPECT_TRUE(QFileInfo::exists(empresas + "/01.MDB"));
    EXPECT_TRUE(QDir(casa).entryList({"*.MDB", "*.mdb"}, QDir::Files).isEmpty());
    auto demo = db::Database::open(empresas + "/01.MDB", db::OpenMode::ReadOnly);
    db::Query q(demo, QStringLiteral("SELECT count(*) FROM %1").arg(db::quoted("Clientes")));
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toInt(), 0);

    // The uninstall target takes away every file and every folder the install laid out.
    QProcess quita;
    quita.setProcessEnvironment(env);
    quita.setProcessChannelMode(QProcess::MergedChannels);
    quita.start(QStringLiteral(VANTORESCA_CMAKE), {"-DBUILD_DIR=" + QStringLiteral(VANTORESCA_BUILD_DIR), "-P",
                                                   QStringLiteral(VANTORESCA_SOURCE_DIR "/cmake/desinstala.cmake")});
    ASSERT_TRUE(quita.waitForFinished(60000));
    ASSERT_EQ(quita.exitCode(), 0) << quita.readAll().toStdString();
    EXPECT_TRUE(QDir(raiz).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        << QDir(raiz).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
}

// A field of the package's control file.
QString campo_paquete(const QString &deb, const QString &campo)
{
    QProcess p;
    p.start(QStringLiteral("dpkg-deb"), {"-f", deb, campo});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// This machine's Debian release, from /etc/os-release: "12", "13".
QString version_debian()
{
    const QRegularExpression re(QStringLiteral("^VERSION_ID=\"?([0-9]+)\"?$"), QRegularExpression::MultilineOption);
    return re.match(lee(QStringLiteral("/etc/os-release"))).captured(1);
}

TEST(Instalacion, TheDebianPackageIsWholeAndLintianClean)
{
#ifdef VANTORESCA_SANEADO
    GTEST_SKIP() << "el paquete se hace de una compilación sin sanitizadores";
#endif
    if (QStandardPaths::findExecutable("dpkg-deb").isEmpty() || QStandardPaths::findExecutable("lintian").isEmpty())
        GTEST_SKIP() << "faltan dpkg-deb o lintian";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess hace;
    hace.setProcessChannelMode(QProcess::MergedChannels);
    hace.start(QStringLiteral(VANTORESCA_SOURCE_DIR "/scripts/package"),
               {"--from", QStringLiteral(VANTORESCA_BUILD_DIR), "--out", tmp.path()});
    ASSERT_TRUE(hace.waitForFinished(280000));
    const QString salida = QString::fromUtf8(hace.readAll());
    // lintian's errors and warnings fail the script; what it prints is shown.
    ASSERT_EQ(hace.exitCode(), 0) << salida.toStdString();
    const QStringList debs = QDir(tmp.path()).entryList({"vantoresca_*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << salida.toStdString();
    const QString deb = tmp.filePath(debs.front());
    // The package is of the release it was built on, and says so in its version and file name.
    const QString release = version_debian();
    const QString version = QStringLiteral(VANTORESCA_VERSION "~deb%1u1").arg(release);
    EXPECT_EQ(campo_paquete(deb, "Version").toStdString(), version.toStdString());
    EXPECT_TRUE(debs.front().startsWith(QStringLiteral("vantoresca_%1_").arg(version))) << debs.front().toStdString();
    const QString depende = campo_paquete(deb, "Depends");
    for (const char *p : {"libqt6widgets6", "libsqlite3-0", "libzip", "oxygen-icon-theme", "xdg-utils", "qt6-translations-l10n"})
        EXPECT_TRUE(depende.contains(QLatin1String(p))) << p << " en " << depende.toStdString();
    EXPECT_TRUE(campo_paquete(deb, "Recommends").contains("cups-client"));

    QProcess lista;
    lista.start(QStringLiteral("dpkg-deb"), {"-c", deb});
    ASSERT_TRUE(lista.waitForFinished(30000));
    const QString contenido = QString::fromUtf8(lista.readAllStandardOutput());
    for (const char *f : {"./usr/bin/vantoresca", "./usr/share/applications/vantoresca.desktop",
                          "./usr/share/icons/hicolor/scalable/apps/vantoresca.svg", "./usr/share/vantoresca/demo/01.MDB",
                          "./usr/share/man/man1/vantoresca.1.gz", "./usr/share/doc/vantoresca/copyright",
                          "./usr/share/doc/vantoresca/changelog.gz"})
        EXPECT_TRUE(contenido.contains(QLatin1String(f))) << f;
    // Owned by root, whoever made it.
    for (const QString &linea : contenido.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(linea.contains(" root/root ")) << linea.toStdString();

    // Its changelog's newest entry is this version, for this release.
    QProcess extrae;
    extrae.start(QStringLiteral("sh"), {"-c", "dpkg-deb --fsys-tarfile \"$1\" | tar -xOf - ./usr/share/doc/vantoresca/changelog.gz | gzip -dc",
                                        "sh", deb});
    ASSERT_TRUE(extrae.waitForFinished(30000));
    const QString cambios = QString::fromUtf8(extrae.readAllStandardOutput());
    const QString nombre = release == QLatin1String("12") ? QStringLiteral("bookworm") : QStringLiteral("trixie");
    EXPECT_TRUE(cambios.startsWith(QStringLiteral("vantoresca (%1) %2;").arg(version, nombre))) << cambios.left(80).toStdString();
}

// The manual page as man shows it: Spanish text with no word broken by English hyphenation rules,
// at any width, and every environment variable the program reads in its ENTORNO section.
TEST(Instalacion, TheManualPageReadsWholeWords)
{
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty())
        GTEST_SKIP() << "falta man";
    const QString pagina = QStringLiteral(VANTORESCA_BUILD_DIR "/src/app/vantoresca.1");
    ASSERT_TRUE(QFileInfo::exists(pagina));
    QString texto;
    for (const int ancho : {60, 72, 80, 100, 120}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MANWIDTH", QString::number(ancho));
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        p.start(man, {"-l", "-P", "cat", pagina});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        texto = QString::fromUtf8(p.readAllStandardOutput());
        ASSERT_TRUE(texto.contains(QStringLiteral("ENTORNO")));
        // A word cut at the end of a line ends it with a letter and a hyphen (U+2010 or '-').
        const QRegularExpression cortada(QStringLiteral("\\p{L}[-\u2010]$"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = cortada.match(texto);
        EXPECT_FALSE(m.hasMatch()) << ancho << ": "
                                   << texto.mid(texto.lastIndexOf('\n', m.capturedStart()) + 1, 80).toStdString();
    }
    const QString entorno = texto.section(QStringLiteral("ENTORNO"), 1).section(QStringLiteral("VÉASE TAMBIÉN"), 0, 0);
    for (const char *v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "VANTORESCA_SETTINGS_DIR", "HOME", "USER", "TZ", "TMPDIR",
                          "PATH", "XDG_DATA_DIRS"})
        EXPECT_TRUE(entorno.contains(QRegularExpression(QStringLiteral("^ {7}%1\\b").arg(QLatin1String(v)),
                                                        QRegularExpression::MultilineOption)))
            << v;
}

TEST(Instalacion, AnExceptionInAHandlerGoesToTheErrorRoutine)
{
    mensajes_prueba::limpia();
    const bool entregado = app::deliverGuarded([]() -> bool { throw std::runtime_error("fallo de prueba"); });
    EXPECT_FALSE(entregado);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), "Se ha producido el error nº 0.\nfallo de prueba.");
    EXPECT_TRUE(app::deliverGuarded([] { return true; }));
    mensajes_prueba::limpia();
}

} // namespace

// The windows' icon is the program's own picture at every size, drawn without a picture plug-in,
// not a picture of the desktop's theme.
TEST(Instalacion, TheWindowsCarryTheProgramsOwnPicture)
{
    const QIcon icono = app::programIcon();
    for (const int lado : {16, 32, 48, 256}) {
        const QImage i = icono.pixmap(lado, lado).toImage();
        ASSERT_EQ(i.width(), lado);
        EXPECT_EQ(i.pixelColor(lado * 6 / 64, lado / 2).name().toStdString(), "#1d4f7a") << lado;   // the frame
        EXPECT_EQ(i.pixelColor(lado * 12 / 64, lado * 20 / 64).name().toStdString(), "#eef3f7") << lado;   // the screen
        EXPECT_EQ(i.pixelColor(1, 1).alpha(), 0) << lado;
    }
}

// The shipped program reads no test's variable: every variable of ours it names is one its manual
// page describes.
TEST(Instalacion, TheProgramReadsOnlyTheVariablesItsManualNames)
{
    QFile programa(QStringLiteral(VANTORESCA_PROGRAMA));
    ASSERT_TRUE(programa.open(QIODevice::ReadOnly));
    const QByteArray binario = programa.readAll();
    const QString manual = lee(QStringLiteral(VANTORESCA_SOURCE_DIR "/src/app/vantoresca.1.in"));
    ASSERT_FALSE(manual.isEmpty());
    QStringList nombres;
    const QRegularExpression variable(QStringLiteral("VANTORESCA_[A-Z_]+"));
    for (auto m = variable.globalMatch(QString::fromLatin1(binario)); m.hasNext();)
        if (const QString n = m.next().captured(); !nombres.contains(n))
            nombres << n;
    EXPECT_EQ(nombres, QStringList{QStringLiteral("VANTORESCA_SETTINGS_DIR")});
    for (const QString &n : nombres)
        EXPECT_TRUE(manual.contains(QStringLiteral(".B ") + n)) << n.toStdString();
}
