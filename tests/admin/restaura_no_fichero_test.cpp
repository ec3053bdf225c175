// The restore where the backup's archive goes holds something that is no file (a FIFO, a folder):
// refused by name, never opened for reading.
#include "admin_prueba.h"

#include "admin/frmCopiaSeguridad.h"
#include "services/mensajes.h"
#include "shell/apertura.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace admin;
using namespace servicios;

// A restore is run against each entry, and then the message, the entry itself and the open company
// are checked. Opening a FIFO for reading blocks until a writer appears, so code that opened it
// here would hang.
TEST_F(AdminPrueba, SomethingNotAFileWhereTheRestoreReadsTheArchiveIsRefusedByName)
{
    mensajes_prueba::activa();
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("copias"));
    const QString zip = ruta("copias/01.ZIP");
    const QByteArray nombre = QFile::encodeName(zip);
    struct Caso {
        const char *nombre, *dicho;
        std::function<bool()> crea;
        mode_t tipo;
    };
    // Both makers capture the same path by reference, so one entry has to be gone before the next
    // round can create its own.
    const Caso casos[] = {
        {"FIFO", "una tubería (FIFO)", [&] { return ::mkfifo(nombre.constData(), 0600) == 0; }, S_IFIFO},
        {"folder", "una carpeta", [&] { return ::mkdir(nombre.constData(), 0700) == 0; }, S_IFDIR},
    };
    for (const Caso &c : casos) {
        ASSERT_TRUE(c.crea()) << c.nombre;
        ASSERT_TRUE(shell::entra_en_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa")) << c.nombre;
        mensajes_prueba::limpia();
        {
            QPointer<frmCopiaSeguridad> w = new frmCopiaSeguridad;
            w->show();
            w->tabFichero->setCurrentIndex(1);
            w->bdCampo[1]->setText(ruta("copias"));
            QTest::mouseClick(w->btnUnZip, Qt::LeftButton);
            delete w;
        }
        const QString texto = mensajes_prueba::ultima().texto;
        EXPECT_TRUE(texto.endsWith("No se puede abrir el archivo comprimido '" + zip + "': en su lugar hay "
                                   + QString::fromUtf8(c.dicho) + ", no un fichero."))
            << c.nombre << ": " << texto.toStdString();
        EXPECT_FALSE(texto.contains("biblioteca de compresión")) << c.nombre;
        // lstat looks at the entry itself without opening it; masking with S_IFMT leaves the type
        // bits, which must still be those of the FIFO or folder made above.
        struct stat st {};
        ASSERT_EQ(::lstat(nombre.constData(), &st), 0) << c.nombre;
        EXPECT_EQ(st.st_mode & S_IFMT, c.tipo) << c.nombre;
        EXPECT_EQ(valor(empresa, "SELECT \"Nombre\" FROM \"Datos Empresa\"").toString(), "Taller Uno") << c.nombre;
        // For the FIFO rmdir fails and unlink removes it; for the folder rmdir is enough, and as
        // it takes empty folders only, nothing can have been left inside.
        ASSERT_TRUE(::rmdir(nombre.constData()) == 0 || ::unlink(nombre.constData()) == 0) << c.nombre;
        db::closeShared();
    }
    mensajes_prueba::limpia();
}
