// A company found damaged, chosen in the selection with no company open by another user: its
// refusal offers the repair and the restore, and what mends it opens it.
#include "admin_prueba.h"

#include "admin/copias.h"
#include "admin/frmCopiaSeguridad.h"
#include "admin/frmVentanasAdmin.h"
#include "services/empresa_danada.h"
#include "services/mensajes.h"
#include "shell/frmSeleccionEmpresa.h"
#include "support/pagina_danada.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace admin;
using namespace servicios;

namespace {

class Danada : public AdminPrueba {
protected:
    QByteArray ajustes;
    QTemporaryDir otro_usuario;

    void SetUp() override
    {
        AdminPrueba::SetUp();
        registra_ventanas_admin();
        mensajes_prueba::activa();
        mensajes_prueba::limpia();
        ajustes = qgetenv("VANTORESCA_SETTINGS_DIR");
        QDir(carpeta.path()).mkdir("copias");
    }
    void TearDown() override
    {
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes);
        mensajes_prueba::limpia();
        AdminPrueba::TearDown();
    }

    QString marca() const { return db::damageMarkPath(empresa); }

    // Damaged (in its free pages, which a compaction mends, or in the table "Clientes"), found so by
    // this user's backup; then another user's program, with no company open.
    void danada_por_una_copia(bool en_paginas_libres)
    {
        db::closeShared();
        ASSERT_NE(en_paginas_libres ? prueba::estropea_paginas_libres(empresa)
                                    : prueba::estropea_pagina_central(empresa, "Clientes", "Razon Social"),
                  0);
        EXPECT_THROW(hace_copia(empresa, ruta("copias")), EmpresaDanada);
        ASSERT_TRUE(QFileInfo(marca()).isFile());
        qputenv("VANTORESCA_SETTINGS_DIR", otro_usuario.path().toUtf8());
        G.FicheroEmpresa.clear();
        db::setSharedFile(QString());
    }

    // The company chosen in the selection, answered with respuestas; whether it opened.
    bool elige(const QList<int> &respuestas)
    {
        shell::frmSeleccionEmpresa w;
        w.show();
        for (int i = 0; i < w.lvEmpresas->topLevelItemCount(); ++i)
            if (w.lvEmpresas->topLevelItem(i)->text(3) == "01.MDB")
                w.lvEmpresas->setCurrentItem(w.lvEmpresas->topLevelItem(i));
        mensajes_prueba::limpia();
        for (int r : respuestas)
            mensajes_prueba::responde(r);
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        return w.result() == QDialog::Accepted;
    }

    bool mostrado(const QString &texto) const
    {
        for (const auto &c : mensajes_prueba::registro())
            if (c.texto.contains(texto))
                return true;
        return false;
    }
    QString vistos() const
    {
        QStringList t;
        for (const auto &c : mensajes_prueba::registro())
            t << c.texto;
        return t.join(" | ");
    }
};

} // namespace

// Damage a compaction mends: "Reparar" in the refusal repairs the file, the mark goes and the company
// opens.
TEST_F(Danada, RepairedFromItsRefusalItOpens)
{
    inserta(empresa, "Clientes", {{"Codigo", 7}, {"Razon Social", "Cliente Siete"}});
    danada_por_una_copia(true);
    EXPECT_TRUE(elige({Reparar, Si})) << vistos().toStdString();
    const auto &cajas = mensajes_prueba::registro();
    ASSERT_GE(cajas.size(), 3);
    EXPECT_TRUE(cajas[0].texto.startsWith("El fichero de empresa 01.MDB está dañado (")) << cajas[0].texto.toStdString();
    EXPECT_EQ(cajas[0].botones, Botones::RepararRecuperarCancelar);
    EXPECT_EQ(cajas[1].texto.toStdString(),
              "Este proceso puede llevar varios minutos.\n¿Quiere realmente reparar la Base de Datos?");
    EXPECT_TRUE(mostrado("La base de datos se reparó con éxito.")) << vistos().toStdString();
    EXPECT_FALSE(QFileInfo::exists(marca()));
    EXPECT_EQ(G.FicheroEmpresa, "01.MDB");
    EXPECT_EQ(QFileInfo(db::sharedFile()), QFileInfo(empresa));
    EXPECT_EQ(db::shared()->damage(db::Database::Check::Full), "");
    EXPECT_EQ(db::shared()->scalar("SELECT \"Razon Social\" FROM \"Clientes\"").toString(), "Cliente Siete");
}

// A table damaged: the repair cannot mend it, says why and keeps the mark; "Recuperar una copia de
// seguridad" opens the backup window on its restore, and the restored company opens.
TEST_F(Danada, RestoredFromItsRefusalItOpensWhenTheRepairCannotMendIt)
{
    ASSERT_NO_THROW(hace_copia(empresa, ruta("copias")));
    danada_por_una_copia(false);

    EXPECT_FALSE(elige({Reparar, Si}));
    EXPECT_TRUE(mostrado("La reparación no ha podido recuperar la empresa. La empresa 01.MDB está dañada: "))
        << vistos().toStdString();
    EXPECT_TRUE(QFileInfo(marca()).isFile());
    EXPECT_TRUE(G.FicheroEmpresa.isEmpty());

    // The backup window, on its restore's tab: the folder typed, the restore, the window closed.
    bool en_restaurar = false;
    QTimer maneja;
    QObject::connect(&maneja, &QTimer::timeout, [&] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *w = qobject_cast<frmCopiaSeguridad *>(v); w && w->isVisible()) {
                maneja.stop();
                en_restaurar = w->tabFichero->currentIndex() == 1 && w->property("restaurar").toBool();
                w->bdCampo[1]->setText(ruta("copias"));
                QTest::mouseClick(w->btnUnZip, Qt::LeftButton);
                w->close();
            }
    });
    maneja.start(20);
    EXPECT_TRUE(elige({Recuperar, Si, Si})) << vistos().toStdString();
    EXPECT_TRUE(en_restaurar);
    EXPECT_TRUE(mostrado("Restauración realizada correctamente.")) << vistos().toStdString();
    EXPECT_FALSE(QFileInfo::exists(marca()));
    EXPECT_EQ(G.FicheroEmpresa, "01.MDB");
    EXPECT_EQ(QFileInfo(db::sharedFile()), QFileInfo(empresa));
    EXPECT_EQ(db::shared()->scalar("SELECT count(*) FROM \"Clientes\"").toInt(), 0);
}

// A restore that fails (no backup in the folder) keeps the mark, says why, and the company stays shut.
TEST_F(Danada, ARestoreThatFailsKeepsTheMarkAndSaysWhy)
{
    danada_por_una_copia(false);
    QTimer maneja;
    QObject::connect(&maneja, &QTimer::timeout, [&] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *w = qobject_cast<frmCopiaSeguridad *>(v); w && w->isVisible()) {
                maneja.stop();
                w->bdCampo[1]->setText(ruta("copias"));
                QTest::mouseClick(w->btnUnZip, Qt::LeftButton);
                w->close();
            }
    });
    maneja.start(20);
    EXPECT_FALSE(elige({Recuperar, Si}));
    EXPECT_TRUE(mostrado(ruta("copias/01.ZIP"))) << vistos().toStdString();
    EXPECT_FALSE(mostrado("Restauración realizada correctamente.")) << vistos().toStdString();
    EXPECT_TRUE(QFileInfo(marca()).isFile());
    EXPECT_TRUE(G.FicheroEmpresa.isEmpty());
}

// A file that does not open as a company (zeroed, cut short, overwritten): its refusal offers the
// restore alone, Cancelar the default; the restore from it opens the company. A restore that mends
// nothing gives the refusal once, and the company stays shut.
TEST_F(Danada, AFileThatIsNoCompanyIsRestoredFromItsRefusalAndOpens)
{
    inserta(empresa, "Clientes", {{"Codigo", 7}, {"Razon Social", "Cliente Siete"}});
    ASSERT_NO_THROW(hace_copia(empresa, ruta("copias")));
    db::closeShared();
    const QByteArray entera = [&] {
        QFile f(empresa);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_GT(entera.size(), 8192);
    struct Caso {
        const char *nombre;
        QByteArray contenido;
    };
    const Caso casos[] = {
        {"64 KB of zeros", QByteArray(65536, '\0')},
        {"cut short", entera.left(entera.size() / 3)},
        {"overwritten", QByteArray("esto no es una empresa\n").repeated(500)},
    };
    qputenv("VANTORESCA_SETTINGS_DIR", otro_usuario.path().toUtf8());
    const QString rechazo = "El fichero 01.MDB está dañado o no es un fichero de empresa.\nLa empresa no se abre.";
    for (const Caso &c : casos) {
        db::closeShared();
        G.FicheroEmpresa.clear();
        db::setSharedFile(QString());
        QFile f(empresa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << c.nombre;
        f.write(c.contenido);
        f.close();

        // Cancelar, the default, and a restore with no backup in its folder: the refusal once each.
        EXPECT_FALSE(elige({})) << c.nombre;
        ASSERT_EQ(mensajes_prueba::registro().size(), 1) << c.nombre << vistos().toStdString();
        EXPECT_EQ(mensajes_prueba::registro()[0].texto, rechazo) << c.nombre;
        EXPECT_EQ(mensajes_prueba::registro()[0].botones, Botones::RecuperarCancelar) << c.nombre;
        EXPECT_EQ(mensajes_prueba::registro()[0].respuesta, Cancelar) << c.nombre;
        const auto restaura_desde = [&](const QString &carpeta) {
            QTimer maneja;
            QObject::connect(&maneja, &QTimer::timeout, [&] {
                for (QWidget *v : QApplication::topLevelWidgets())
                    if (auto *w = qobject_cast<frmCopiaSeguridad *>(v); w && w->isVisible()) {
                        maneja.stop();
                        w->bdCampo[1]->setText(carpeta);
                        QTest::mouseClick(w->btnUnZip, Qt::LeftButton);
                        w->close();
                    }
            });
            maneja.start(20);
            return elige({Recuperar, Si, Si});
        };
        QDir(carpeta.path()).mkpath("vacia");
        EXPECT_FALSE(restaura_desde(ruta("vacia"))) << c.nombre;
        int rechazos = 0;
        for (const auto &caja : mensajes_prueba::registro())
            rechazos += caja.texto == rechazo;
        EXPECT_EQ(rechazos, 1) << c.nombre << vistos().toStdString();
        EXPECT_TRUE(G.FicheroEmpresa.isEmpty()) << c.nombre;

        EXPECT_TRUE(restaura_desde(ruta("copias"))) << c.nombre << vistos().toStdString();
        EXPECT_TRUE(mostrado("Restauración realizada correctamente.")) << c.nombre << vistos().toStdString();
        EXPECT_EQ(G.FicheroEmpresa, "01.MDB") << c.nombre;
        ASSERT_TRUE(db::sharedOpen()) << c.nombre;
        EXPECT_EQ(db::shared()->scalar("SELECT \"Razon Social\" FROM \"Clientes\"").toString(), "Cliente Siete") << c.nombre;
    }
}
