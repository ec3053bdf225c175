// The company and window fixture shared by the master-window tests.
#pragma once

#include "support/empresa_prueba.h"

#include "calculations/otra_empresa.h"
#include "masters/frmFichero.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/frmContrasena.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/accesos.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace m = servicios::mensajes_prueba;

// Answers the next password prompt (the empty text cancels it).
inline void responde_clave(const QString &clave)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, clave] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = dynamic_cast<servicios::frmPreguntaContraseña *>(w); d && d->isVisible()) {
                d->texRespuesta->setText(clave);
                if (clave.isEmpty())
                    d->reject();
                else
                    d->accept();
                t->deleteLater();
                t->stop();
                return;
            }
    });
    t->start();
}

// Amounts as a user types them into a money box, below the limit, at sizes a single cannot hold and
// in pesetas: the box's text once left, in the currency's form and in the general form, and the
// figure kept.
struct ImporteTecleado {
    qint16 moneda;
    const char *tecleado, *importe, *general;
    double valor;
};
inline const ImporteTecleado ImportesTecleados[] = {
    {2, "12,36", "12,36", "12,36", 12.36},
    {2, "131072,01", "131.072,01", "131072,01", 131072.01},
    {2, "300000.01", "300.000,01", "300000,01", 300000.01},   // the dot types the decimal comma
    {2, "150.000,01", "150.000,01", "150000,01", 150000.01},  // as the program writes it
    {2, "1.000.000.01", "1.000.000,01", "1000000,01", 1000000.01},
    {2, "12.5", "12,50", "12,5", 12.5},
    {2, "9999999999,99", "9.999.999.999,99", "9999999999,99", 9999999999.99},
    {1, "30682145", "30.682.145", "30.682.145", 30682145},
};

class Maestros : public ::testing::Test, public prueba::Empresa {
protected:
    QString anterior;

    void SetUp() override
    {
        anterior = QDir::currentPath();
        abre_empresa();
        QDir::setCurrent(carpeta.path());
        servicios::G.MonedaDual = false;
        servicios::G.SerieBActiva = false;
        bd->execute(QStringLiteral("DELETE FROM \"Clientes\""));
        bd->execute(QStringLiteral("DELETE FROM \"Tipos de Impuestos\""));
        m::activa();
        m::limpia();
        // Lookups of codes that do not exist: not to be created unless a test says so.
        m::responde_con([](m::Caja &c) { return c.texto.startsWith(QStringLiteral("El código ")) ? int(servicios::No) : 0; });
        for (int n = 0; n < 5; ++n)
            shell::establece_contraseña_acceso(n, QString());
        shell::olvida_contraseñas_recordadas();
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<maestros::frmFichero *>(w))
                ventanas << w;
        for (const QPointer<QWidget> &w : ventanas)
            delete w.data();
        m::limpia();
        cierra_empresa();
        QDir::setCurrent(anterior);
    }

    QVariant campo(const QString &tabla, const QString &campo, qint32 codigo)
    {
        return bd->scalar(QStringLiteral("SELECT ") + db::quoted(campo) + QStringLiteral(" FROM ") + db::quoted(tabla)
                              + QStringLiteral(" WHERE \"Codigo\" = ?"),
                          {codigo});
    }
    template <typename W> W *abre()
    {
        auto *w = new W;
        // At its preferred size, as the MDI area shows it (a bare top-level window is capped to the small test screen).
        w->resize(w->sizeHint());
        w->show();
        QApplication::processEvents();
        return w;
    }
    static void ctrl(QWidget *w, Qt::Key k, Qt::KeyboardModifiers extra = Qt::NoModifier)
    {
        QTest::keyClick(w, k, Qt::ControlModifier | extra);
    }
    static QLineEdit *caja(maestros::frmFichero *v, int i) { return qobject_cast<QLineEdit *>(v->bdCampo(i)); }
    // The text typed over the box's own, then Tab out of it.
    static void teclea(QLineEdit *c, const QString &t)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static QString ultimo_texto() { return m::ultima().texto; }
    // Enter from box 1 through the boxes of the data tabs, up to `pulsaciones` times or the box
    // tagged "ULTIMO" (whose Enter asks to save): the controls Enter reached outside the shown part
    // of their page, with the press that reached each.
    static QStringList enter_sin_ver(maestros::frmFichero *v, int pulsaciones)
    {
        QStringList ocultas;
        v->bdCampo(1)->setFocus();
        for (int n = 0; n < pulsaciones; ++n) {
            QWidget *f = QApplication::focusWidget();
            if (!f || f->property("tag").toString() == QLatin1String("ULTIMO"))
                break;
            QTest::keyClick(f, Qt::Key_Return);
            QApplication::processEvents();
            f = QApplication::focusWidget();
            if (!f || !v->isAncestorOf(f))
                break;
            // Whole, or at least its first line when the box is taller than the page's shown part.
            const QRect linea(0, 0, f->width(), std::min(f->height(), 24));
            if (!v->rect().contains(QRect(f->mapTo(v, QPoint(0, 0)), linea.size()))
                || !f->visibleRegion().boundingRect().contains(linea))
                ocultas << f->objectName() + QLatin1Char('/') + QString::number(n);
        }
        return ocultas;
    }
};

