#include "shell/ventanas/reparacion.h"

#include "platform/db/database.h"
#include "platform/desktop/help.h"
#include "platform/desktop/open.h"
#include "platform/settings/settings.h"
#include "services/empresa_danada.h"
#include "services/errores.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/trabajo_largo.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/arranque.h"
#include "shell/ventanas/despacho.h"
#include "shell/empresas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStorageInfo>

using namespace servicios;

namespace shell {

namespace {

// The stem of the repair's work files, in the companies folder: each repair's is its own
// ("<stem><empresa>~<equipo>~<proceso>~<azar>"), so that no other company, run or computer takes it.
const QString kTrabajo = QStringLiteral(".repara-");

QString megas(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20) + QStringLiteral(" MB"); }

// What the repair needs free beside the company: its compacted copy and the journal of copying
// it back, each up to the company's size. Empty when the disk has that room, or cannot tell.
QString falta_espacio(const QString &ruta)
{
    const QFileInfo empresa(ruta);
    const qint64 tamaño = empresa.size() + QFileInfo(ruta + QStringLiteral("-wal")).size();
    const QStorageInfo disco(empresa.absolutePath());
    if (!disco.isValid() || disco.bytesAvailable() < 0 || disco.bytesAvailable() >= 2 * tamaño)
        return QString();
    return QStringLiteral("La reparación de la empresa %1 necesita %2 libres en el disco de la carpeta de empresas "
                          "(el doble de lo que ocupa la empresa) y solo quedan %3. Libere espacio en ese disco y vuelva "
                          "a intentarlo. No se ha cambiado nada.")
        .arg(G.FicheroEmpresa, megas(2 * tamaño), megas(disco.bytesAvailable()));
}

} // namespace

void limpia_reparacion_muerta(const QString &carpeta)
{
    db::removeDeadWorkFiles(carpeta, kTrabajo + QLatin1Char('*'));
}

void reparar_base_datos()
{
    if (ventanas_cargadas() > 1) {
        mensaje(con_ventanas_abiertas(QStringLiteral("Debe salir primero de todas las ventanas abiertas.")),
                Icono::Informacion, Botones::Aceptar, TituloAplicacion);
        return;
    }
    repararBD();
}

void repararBD()
{
    mensaje_depuracion(QStringLiteral("a0"));
    try {
        mensaje_depuracion(QStringLiteral("a1"));
        if (G.FicheroEmpresa.isEmpty())
            return;
        const QString titulo = G.VentanaPrincipal ? G.VentanaPrincipal->windowTitle() : TituloAplicacion;
        const int respuesta = mensaje(QStringLiteral("Este proceso puede llevar varios minutos.\n"
                                                     "¿Quiere realmente reparar la Base de Datos?"),
                                      Icono::Pregunta, Botones::SiNoCancelar, titulo);
        mensaje_depuracion(QStringLiteral("a2"));
        if (respuesta != Si)
            return;
        mensaje_depuracion(QStringLiteral("a3"));
        const QString ruta = ruta_empresa();
        if (const QString falta = falta_espacio(ruta); !falta.isEmpty()) {
            mensaje(falta, Icono::Exclamacion, Botones::Aceptar, TituloAplicacion);
            return;
        }
        // Only the company repaired: a damaged one chosen in the selection leaves the open one be.
        if (db::sharedOpen() && QFileInfo(db::sharedFile()) == QFileInfo(ruta))
            db::closeShared();
        mensaje_depuracion(QStringLiteral("a5"));
        const QString fichero = ruta_programa(G.FicheroEmpresa), trabajo = ruta_programa(kTrabajo + G.FicheroEmpresa);
        // Marked open while it is rewritten: killed meanwhile, the next opening checks it whole.
        const auto abierta = db::markOpening(carpeta_marcas(), ruta);
        mensaje_depuracion(QStringLiteral("w1"));
        // On a large company it takes a while: under the box of long work, on a thread of its own.
        trabajo_largo(QStringLiteral("Reparar Base de Datos"), [&](Avance &avance) {
            avance.dice(QStringLiteral("Reparando Base de Datos. No cierre el programa."), 0, 0);
            try {
                db::compactFile(fichero, trabajo);
            } catch (const db::Error &e) {
                // What the compaction could not read is the company's own damage: said as such,
                // with what to do.
                if (e.number() == db::ErrCorrupt || e.number() == db::ErrNotDatabase)
                    comprueba_empresa_entera(ruta, QStringLiteral("La reparación no ha podido recuperar la empresa."),
                                             false, &avance);
                throw;
            }
        });
        mensaje_depuracion(QStringLiteral("w2"));
        db::forgetDamage(ruta);
        mensaje(QStringLiteral("La base de datos se reparó con éxito."), Icono::Informacion, Botones::Aceptar,
                TituloAplicacion);
    } catch (const EmpresaDanada &dano) {
        mensaje(dano.text(), Icono::Exclamacion, Botones::Aceptar, TituloAplicacion);
    } catch (const db::Error &e) {
        error_general(e);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

namespace {
desktop::HelpViewer *visor()
{
    desktop::setHelpTitle(QStringLiteral("Ayuda de ") + TituloAplicacion);
    return desktop::HelpViewer::instance();
}
} // namespace

void ayuda_contenido() { visor()->showContents(); }

void ayuda_buscar() { visor()->showSearch(QString()); }

void ayuda_contexto(int contexto)
{
    if (contexto > 0)
        visor()->showContext(contexto);
    else
        ayuda_contenido();
}

void ayuda_ventana_activa()
{
    QWidget *activa = nullptr;
    if (QMdiArea *area = area_mdi())
        if (QMdiSubWindow *sub = area->activeSubWindow())
            activa = sub->widget();
    ayuda_contexto(contexto_ayuda(activa));
}

void soporte_remoto()
{
    QString programa = settings::read(QStringLiteral("Opciones"), ClaveProgramaSoporte).trimmed();
    if (!programa.isEmpty()) {
        if (QDir::isRelativePath(programa))
            programa = QDir(G.CarpetaPrograma.isEmpty() ? QDir::currentPath() : G.CarpetaPrograma).filePath(programa);
        if (desktop::startProgram(programa))
            return;
    }
    QString pagina = settings::read(QStringLiteral("Opciones"), ClavePaginaSoporte).trimmed();
    if (pagina.isEmpty())
        pagina = PaginaSoportePorDefecto;
    // Only a web address: the setting never names a file to open.
    if (desktop::classify(pagina) == desktop::OpenKind::WebAddress)
        desktop::open(pagina);
}

} // namespace shell
