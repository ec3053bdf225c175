// The utilities menu, the agenda's printout and the phone book's search by name.
#include "utilidades_fixture.h"

#include "support/ventana_prueba.h"

#include "services/ventanas/listas.h"
#include "services/frmBuscar.h"
#include "shell/ventanas/despacho.h"
#include "utilities/agenda.h"
#include "utilities/frmTelefonos.h"
#include "utilities/frmUtiAgenda.h"
#include "utilities/frmVentanasUtilidades.h"
#include "utilities/ventanas/ventana_utilidad.h"

#include <QCalendarWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QRadioButton>
#include <QTimer>

#include <memory>

using namespace servicios;
using namespace shell;

using namespace utilidades;

using VentanasUtilidades = Utilidades;

TEST_F(VentanasUtilidades, UtilitiesMenuItemsOpenTheirWindows)
{
    registra_ventanas_utilidades();
    for (const char *item : {"mnuUtiAgenda", "mnuUtiTelefonos", "mnuUtiMensajesSMS", "mnuUtiCalculadora"})
        EXPECT_TRUE(item_disponible(QString::fromLatin1(item))) << item;
    for (const char *nombre : {"frmUtiAgenda", "frmTelefonos", "frmUtiSMS", "frmUtiCalculadora"}) {
        std::unique_ptr<Ventana> w(crea_ventana(QString::fromLatin1(nombre)));
        ASSERT_TRUE(w) << nombre;
        EXPECT_EQ(w->objectName().toStdString(), nombre);
    }
}

TEST_F(VentanasUtilidades, AgendaPrintoutHasEveryRowAndTheUnsavedEdits)
{
    auto w = prueba::abre_ventana<frmUtiAgenda>();
    w->gridAgenda->item(5, 1)->setText(QStringLiteral("Dentista"));
    const QString ruta = carpeta.filePath(QStringLiteral("agenda.pdf"));
    impresion_prueba::salida_pdf(ruta);
    w->imprime();
    impresion_prueba::salida_pdf(QString());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Agenda Día ") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Dentista")));
    EXPECT_TRUE(texto.contains(QStringLiteral("7:00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("24:00")));
    // Printing does not save.
    EXPECT_TRUE(lee_dia(*agenda(), QDate::currentDate()).empty());
}

TEST_F(VentanasUtilidades, SearchByNameBringsTheLinesTabForward)
{
    guarda_letra(*agenda(), 8, {{3, QStringLiteral("Ramon Ruiz"), QStringLiteral("611223344"), QString()}});
    auto w = prueba::abre_ventana<frmTelefonos>();
    w->gridTelefonos[0]->item(0, 1)->setText(QStringLiteral("955000000"));
    auto *t = new QTimer;
    t->setInterval(20);
    auto vueltas = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, t, [t, vueltas] {
        for (QWidget *d : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<frmBuscar *>(d); b && b->isVisible()) {
                if (b->filas() == 0 && ++*vueltas < 100) {
                    b->optTodos->setChecked(true);
                    b->llena_lista();
                    return;
                }
                if (b->filas() > 0) {
                    b->lvRegistros->setCurrentIndex(b->lvRegistros->model()->index(0, 0));
                    b->selecciona_registro();
                } else {
                    b->cancelar();
                }
                t->stop();
                t->deleteLater();
                return;
            }
    });
    t->start();
    w->busca_telefono();
    EXPECT_EQ(w->tabFichero->currentIndex(), 8);
    EXPECT_EQ(w->gridTelefonos[8]->currentRow(), 0);
    EXPECT_EQ(w->gridTelefonos[8]->currentColumn(), 0);
    // The tab that was showing was saved when it was left.
    EXPECT_EQ(lee_letra(*agenda(), 0).size(), 1u);
}
