// The real program in a test: started in a folder of its own on a VNC screen of its own (no
// display needed), typed into through it, its settings, marks and exit read from outside.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

// The program started in a folder of its own, on a VNC screen of its own (no display needed): a key
// is typed through it as it starts, and the settings it finds tell when its main window has loaded
// (the main window's load deletes a remembered password left by an earlier run).
struct Programa {
    QTemporaryDir carpeta;
    QProcess proceso;
    QTcpSocket vnc;
    quint16 puerto = 0;
    bool conectado = false;

    QByteArray mas_ajustes;   // sections of its settings besides the start's

    QString ajustes() const { return QDir(carpeta.path()).filePath(QStringLiteral("Tarvelis Vantoresca.ini")); }

    // Started in trabajo (its companies folder), or in its own folder when none is given.
    void arranca(quint16 p, const QString &trabajo = QString())
    {
        puerto = p;
        QFile f(ajustes());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Opciones]\nUltimaPwd0=x\n" + mas_ajustes);
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:size=640x480:port=%1").arg(p));
        env.insert(QStringLiteral("VANTORESCA_SETTINGS_DIR"), carpeta.path());
        // Its companies folder is its own too, never the user's.
        env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(carpeta.path()).filePath(QStringLiteral("datos")));
        proceso.setProcessEnvironment(env);
        proceso.setWorkingDirectory(trabajo.isEmpty() ? carpeta.path() : trabajo);
        proceso.setProgram(QStringLiteral(VANTORESCA_PROGRAMA));
        proceso.setStandardOutputFile(QProcess::nullDevice());
        proceso.setStandardErrorFile(QProcess::nullDevice());
        proceso.start();
    }
    // The screen's handshake (protocol 3.3, no password); false while its server is not up yet.
    bool conecta()
    {
        if (conectado)
            return true;
        vnc.abort();
        vnc.connectToHost(QStringLiteral("127.0.0.1"), puerto);
        if (!vnc.waitForConnected(200))
            return false;
        const auto lee = [this](qint64 n) {
            QByteArray b;
            while (b.size() < n && (vnc.bytesAvailable() || vnc.waitForReadyRead(5000)))
                b += vnc.read(n - b.size());
            return b;
        };
        if (lee(12).size() != 12)
            return false;
        vnc.write("RFB 003.003\n");
        if (lee(4).size() != 4)
            return false;
        vnc.write(QByteArray(1, '\1'));   // shared
        const QByteArray inicio = lee(24);
        if (inicio.size() != 24)
            return false;
        const quint32 largo = quint32(quint8(inicio[20])) << 24 | quint32(quint8(inicio[21])) << 16
                              | quint32(quint8(inicio[22])) << 8 | quint32(quint8(inicio[23]));
        lee(largo);
        conectado = true;
        return true;
    }
    // A key's press or release.
    void envia(quint32 simbolo, bool abajo)
    {
        QByteArray m(8, '\0');
        m[0] = 4;
        m[1] = abajo ? '\1' : '\0';
        for (int i = 0; i < 4; ++i)
            m[4 + i] = char(simbolo >> (24 - 8 * i));
        vnc.write(m);
    }
    void pulsa(quint32 simbolo)
    {
        envia(simbolo, true);
        envia(simbolo, false);
        vnc.waitForBytesWritten(100);
    }
    // A key pressed with a modifier held (0: none; 0xffe9: Alt).
    void pulsa_con(quint32 modificador, quint32 simbolo)
    {
        if (modificador == 0)
            return pulsa(simbolo);
        envia(modificador, true);
        pulsa(simbolo);
        envia(modificador, false);
        vnc.waitForBytesWritten(100);
    }
    // The marks of the companies it has open (beside its settings).
    QStringList marcas() const
    {
        return QDir(QDir(carpeta.path()).filePath(QStringLiteral("Tarvelis Vantoresca.abiertas")))
            .entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Sent the signal s; the time it took to end after it is kept in tardanza.
    void senal(int s)
    {
        enviada.start();
        ::kill(pid_t(proceso.processId()), s);
    }
    QElapsedTimer enviada;
    qint64 tardanza = -1;
    // Ended by itself with exit code 0 within ms.
    bool termina_bien(int ms)
    {
        const bool terminado = proceso.waitForFinished(ms);
        if (terminado && enviada.isValid())
            tardanza = enviada.elapsed();
        return terminado && proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
    }
    bool principal_cargada() const
    {
        QFile f(ajustes());
        return f.open(QIODevice::ReadOnly) && !f.readAll().contains("UltimaPwd0");
    }
};

// n different free ports: all held until every one is chosen.
inline std::vector<quint16> puertos_libres(int n)
{
    std::vector<std::unique_ptr<QTcpServer>> servidores;
    std::vector<quint16> puertos;
    for (int i = 0; i < n; ++i) {
        servidores.push_back(std::make_unique<QTcpServer>());
        servidores.back()->listen(QHostAddress::LocalHost, 0);
        puertos.push_back(servidores.back()->serverPort());
    }
    return puertos;
}

// Started in its companies folder and taken by Enter through the splash to the company selection,
// up once the main window has loaded; false when it did not get there.
inline bool hasta_la_seleccion(Programa &p, const QString &empresas)
{
    p.arranca(puertos_libres(1).front(), empresas);
    if (!QTest::qWaitFor([&] { return p.conecta(); }, 30000))
        return false;
    p.pulsa(0xff0d);   // the splash
    if (!QTest::qWaitFor([&] { return p.principal_cargada(); }, 30000))
        return false;
    // The selection comes up from the main window's first activation, and lists the companies.
    QTest::qWait(1500);
    return true;
}

// With the backup window up, its restore started by keys from the folder it shows, each question
// answered once it could be read: Sí to starting it, Sí to replacing the company's data.
inline void inicia_restauracion_por_teclas(Programa &p)
{
    const quint32 alt = 0xffe9, intro = 0xff0d;
    p.pulsa_con(alt, 'r');   // Restaurar Copia
    QTest::qWait(700);
    p.pulsa_con(alt, 't');   // Iniciar Restauración
    QTest::qWait(1000);
    p.pulsa(intro);   // ¿Desea iniciar el proceso?
    QTest::qWait(1000);
    p.pulsa(intro);   // Los datos actuales de la empresa … se sustituirán …
}
