// A company file and an agenda file in a temporary program folder, and a small gateway on the
// loopback address that records the requests it gets and answers as told.
#pragma once

#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "utilities/pasarela_sms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace m = servicios::mensajes_prueba;

// Answers every request with estado and cuerpo; peticiones holds each request's target. With
// goteo_ms the body goes out one byte at a time, that often; with enorme, that many bytes of "x"
// go out without a declared length, as fast as the client takes them (enviados counts them).
class PasarelaPrueba : public QObject {
public:
    QTcpServer servidor;
    QStringList peticiones;
    int estado = 200;
    QByteArray cuerpo = "OK";
    int goteo_ms = 0;
    qint64 enorme = 0;
    qint64 enviados = 0;
    QByteArray cabecera_extra;   // one more header line, e.g. a huge one

    PasarelaPrueba()
    {
        servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = servidor.nextPendingConnection()) {
                auto *leido = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, leido] {
                    if (leido->contains("\r\n\r\n"))
                        return;
                    leido->append(s->readAll());
                    if (!leido->contains("\r\n\r\n"))
                        return;
                    const QList<QByteArray> linea = leido->left(leido->indexOf("\r\n")).split(' ');
                    peticiones.append(QString::fromLatin1(linea.value(1)));
                    responde(s);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [s, leido] {
                    delete leido;
                    s->deleteLater();
                });
            }
        });
    }

    void responde(QTcpSocket *s)
    {
        const QByteArray cabecera = "HTTP/1.1 " + QByteArray::number(estado) + " X\r\nContent-Type: text/plain\r\n"
                                    "Connection: close\r\n" + cabecera_extra;
        if (enorme > 0) {
            s->write(cabecera + "\r\n");
            const auto sigue = [this, s] {
                if (s->bytesToWrite() > 0 || enviados >= enorme || s->state() != QAbstractSocket::ConnectedState)
                    return;
                const QByteArray trozo(qMin<qint64>(64 * 1024, enorme - enviados), 'x');
                enviados += s->write(trozo);
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, sigue);
            sigue();
            return;
        }
        s->write(cabecera + "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\n\r\n");
        if (goteo_ms <= 0) {
            s->write(cuerpo);
            s->disconnectFromHost();
            return;
        }
        auto *reloj = new QTimer(s);
        QObject::connect(reloj, &QTimer::timeout, s, [this, s, reloj, i = qsizetype(0)]() mutable {
            if (i < cuerpo.size())
                s->write(cuerpo.mid(i++, 1));
            if (i >= cuerpo.size()) {
                reloj->stop();
                s->disconnectFromHost();
            }
        });
        reloj->start(goteo_ms);
    }
    QString raiz() const { return QStringLiteral("http://127.0.0.1:%1").arg(servidor.serverPort()); }
};

// Runs the event loop until hecho() or the time is up.
inline bool espera(const std::function<bool()> &hecho, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!hecho() && t.elapsed() < ms)
        QTest::qWait(10);
    return hecho();
}

class Utilidades : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    QString anterior;
    std::shared_ptr<db::Database> bd;

    void SetUp() override
    {
        servicios::restablece_globales();
        anterior = QDir::currentPath();
        QDir::setCurrent(carpeta.path());
        servicios::G.CarpetaPrograma = carpeta.path();
        servicios::G.FicheroEmpresa = QStringLiteral("01.MDB");
        auto d = db::Database::open(carpeta.filePath(servicios::G.FicheroEmpresa), db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->close();
        db::setSharedFile(carpeta.filePath(servicios::G.FicheroEmpresa));
        bd = db::shared();
        schema::asegura_agenda(carpeta.path());
        m::activa();
        m::limpia();
        for (const QString &k : {utilidades::ClaveServidorSMS, utilidades::ClaveUsuarioSMS,
                                 utilidades::ClaveContrasenaSMS, utilidades::ClaveRemitenteSMS})
            settings::remove(utilidades::SeccionSMS, k);
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<servicios::Ventana *>(w))
                ventanas.append(w);
        for (const QPointer<QWidget> &w : ventanas)
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &w : ventanas)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bd.reset();
        db::closeShared();
        QDir::setCurrent(anterior);
        m::limpia();
    }
    std::shared_ptr<db::Database> agenda() { return db::Database::open(carpeta.filePath(QStringLiteral("AGENDA.MDB"))); }
};
