// Open windows as the refusals name them and as closing leaves them: every window of the registry
// lists by its caption, and a window opened and closed leaves no widget behind.
#include "programa_prueba.h"

#include "document_windows/frmDocumento.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/despacho.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace servicios;
using namespace shell;

namespace {

class VentanasAbiertas : public RegistroPrueba {};

QSet<QWidget *> sueltos()
{
    const QList<QWidget *> l = QApplication::topLevelWidgets();
    return QSet<QWidget *>(l.begin(), l.end());
}

QString describe(QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() + QStringLiteral(" \"") +
           (qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text() : w->windowTitle()) + QLatin1Char('"');
}

} // namespace

// Each window, opened as its menu item opens it, is named by its caption in the list that the company
// change and the backup show, and alone: no window of its own without one.
TEST_F(VentanasAbiertas, EveryWindowListsByItsCaption)
{
    QStringList fallos;
    int vistas = 0;
    for (const Apertura &a : aperturas()) {
        mensajes_prueba::limpia();
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (!v || !v->isVisible())
            continue;
        ++vistas;
        const QStringList lista = ventanas_abiertas();
        if (v->windowTitle().trimmed().isEmpty())
            fallos << a.titulo() + QStringLiteral(": no caption");
        else if (lista != QStringList{v->windowTitle()})
            fallos << a.titulo() + QStringLiteral(": listed as [") + lista.join(QStringLiteral(", ")) + QStringLiteral("], caption \"") +
                          v->windowTitle() + QLatin1Char('"');
        cierra(v);
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(vistas, 40);

    // A document window made and not shown yet takes its caption at its first showing: until then it
    // is named by the document it opens.
    std::unique_ptr<Ventana> presupuestos(crea_ventana(QStringLiteral("frmDocVentas")));
    ASSERT_TRUE(presupuestos);
    presupuestos->NombreDocumento = &schema::tipo_documento(schema::Tipo::Presupuestos);
    EXPECT_EQ(ventanas_abiertas(), QStringList{QStringLiteral("Presupuestos de Venta")});
}

// Every window opened and closed leaves no top-level widget (no caption or layout made for a row it
// never joined, no hidden box without a parent).
TEST_F(VentanasAbiertas, AWindowClosedLeavesNoWidget)
{
    QStringList fallos;
    int documentos = 0;
    for (const Apertura &a : aperturas()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QSet<QWidget *> antes = sueltos();
        QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
        if (qobject_cast<ventanas_documento::frmDocumento *>(v.data()))
            ++documentos;
        cierra(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : sueltos())
            if (!antes.contains(w))
                fallos << a.titulo() + QStringLiteral(" left ") + describe(w);
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(documentos, 8);
}

// The four document windows that serve several types, opened by their name alone: a box says the
// type is missing, the window goes, and the program goes on with the next one.
TEST_F(VentanasAbiertas, ADocumentWindowOpenedWithoutItsTypeSaysSoAndCloses)
{
    for (const char *nombre : {"frmDocCompras", "frmDocVentas", "frmFacVentas", "frmFacCompras"}) {
        mensajes_prueba::limpia();
        mensajes_prueba::responde_con({});
        QPointer<Ventana> v = crea_ventana(QString::fromLatin1(nombre));
        ASSERT_TRUE(v) << nombre;
        muestra_ventana(v);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, 2000)) << nombre;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(mensajes_prueba::registro().size(), 1) << nombre;
        EXPECT_EQ(mensajes_prueba::registro().front().texto,
                  QStringLiteral("No se ha indicado el tipo de documento de la ventana %1.").arg(QString::fromLatin1(nombre)))
            << nombre;
        EXPECT_TRUE(principal->isVisible());
    }
}
