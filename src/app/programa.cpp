/*
 * Prepares the Qt application and guards its event handling: Spanish texts, the working folder,
 * the icon, the window registry and the removal of leftover output files. chooseProgramFolder has
 * to run before the first programFolder call, because that call fixes the current folder as its
 * answer for the rest of the run. Events enter at Application::notify and pass through
 * deliverGuarded, so an exception thrown by a window's code reaches the error routine and not Qt's
 * event loop.
 */
#include "app/programa.h"
#include "admin/frmVentanasAdmin.h"
#include "articles/frmVentanasArticulos.h"
#include "links/frmVentanasEnlaces.h"
#include "masters/frmVentanasMaestros.h"
#include "sales/frmVentanasVentas.h"
#include "orders/frmVentanasPedidos.h"
#include "purchases/frmVentanasCompras.h"
#include "printing/frmVentanasImpresion.h"
#include "reports/frmVentanasInformes.h"
#include "service/frmVentanasServicio.h"
#include "pos/frmVentanasTPV.h"
#include "treasury/frmVentanasTesoreria.h"

#include "calculations/totales.h"
#include "links/enlace_contaplus.h"
#include "platform/files/whole_file.h"
#include "platform/settings/settings.h"
#include "services/errores.h"
#include "shell/carpeta_programa.h"
#include "services/columnas_busqueda.h"
#include "shell/frmVentanasShell.h"
#include "utilities/frmVentanasUtilidades.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTranslator>

using namespace admin;
using namespace articulos;
using namespace maestros;
using namespace servicio;
using namespace servicios;
using namespace shell;
using namespace utilidades;
using namespace calculos;

namespace app {

void loadTranslations(QApplication &application)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    // The application owns the translator as its parent, so it lives as long as the texts may be
    // asked for, and is freed with the application even when the load fails and it is not
    // installed.
    auto *qtbase = new QTranslator(&application);
    if (qtbase->load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"), dir))
        application.installTranslator(qtbase);
}

QString chooseProgramFolder()
{
    const CarpetaElegida elegida = elige_carpeta_programa();
    // An empty folder means no choice could be made: the current folder stays as it was, and the
    // notice is still returned for the caller to show.
    if (!elegida.carpeta.isEmpty())
        QDir::setCurrent(elegida.carpeta);
    return elegida.aviso;
}

bool deliverGuarded(const std::function<bool()> &delivery)
{
    try {
        return delivery();
    } catch (const std::exception &e) {
        // A standard exception is handed over whole; anything else thrown has no known text, so
        // the handler below supplies a fixed one.
        error_general(e);
    } catch (...) {
        error_general(0, QStringLiteral("Error desconocido"));
    }
    return false;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

QIcon programIcon()
{
    QIcon icono;
    // Each size is drawn anew from the same coordinates, so that small icons are not shrunken
    // copies of a large one.
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        // For 16 pixels the factor is 16 / 64 = 0.25, so the 56 x 48 frame comes out 14 x 12
        // pixels.
        pintor.scale(lado / 64.0, lado / 64.0);   // the installed picture's 64 x 64 units
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(QColor(0x1d, 0x4f, 0x7a));
        pintor.drawRoundedRect(QRectF(4, 8, 56, 48), 6, 6);
        pintor.setBrush(QColor(0xee, 0xf3, 0xf7));
        pintor.drawRoundedRect(QRectF(10, 16, 44, 30), 2, 2);
        QPainterPath linea(QPointF(18, 40));
        for (const QPointF &q : {QPointF(26, 28), QPointF(32, 34), QPointF(40, 22), QPointF(46, 30)})
            linea.lineTo(q);
        pintor.setBrush(Qt::NoBrush);
        pintor.setPen(QPen(QColor(0xc2, 0x55, 0x2b), 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        pintor.drawPath(linea);
        // Below 32 pixels the letters would be unreadable: 9 units are 2.25 pixels high at size 16
        // and 4.5 at size 32.
        if (lado >= 32) {
            QFont letra(QStringLiteral("sans-serif"));
            letra.setPixelSize(9);
            letra.setBold(true);
            pintor.setFont(letra);
            pintor.setPen(Qt::white);
            pintor.drawText(QRectF(4, 46, 56, 10), Qt::AlignCenter, QStringLiteral("TV"));
        }
        // Painting ends before the pixmap is given to the icon, as a pixmap must not be shared
        // while a painter is active on it.
        pintor.end();
        icono.addPixmap(p);
    }
    return icono;
}

QString programFolder()
{
    // Evaluated once, at the first call; a later change of the current folder does not alter the
    // answer.
    static const QString folder = QDir::currentPath();
    return folder;
}

int removeDeadOutputTemporaries()
{
    QStringList folders{settings::read(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco")),
                        settings::read(QStringLiteral("Gestion"), QStringLiteral("CarpetaSeguridad")),
                        enlaces::lee_configuracion().Directorio};
    int removed = 0;
    QStringList done;
    for (QString folder : folders) {
        // Typed as the windows take them: "\" or "/" may end a folder.
        while (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
            folder.chop(1);
        const QFileInfo info(folder);
        // Settings may name one folder twice or in different spellings. The canonical path makes
        // these equal, so a folder is cleaned and counted once; empty settings and folders that do
        // not exist are passed over.
        if (folder.isEmpty() || !info.isDir() || done.contains(info.canonicalFilePath()))
            continue;
        done << info.canonicalFilePath();
        removed += files::removeDeadTemporaries(folder);
    }
    return removed;
}

void registerWindows()
{
    registra_ventanas_shell();
    registra_ventanas_maestros();
    registra_ventanas_articulos();
    registra_ventanas_servicio();
    tesoreria::registra_ventanas_tesoreria();
    registra_ventanas_admin();
    enlaces::registra_ventanas_enlaces();
    registra_ventanas_utilidades();
    ventas::registra_ventanas_ventas();
    compras::registra_ventanas_compras();
    pedidos::registra_ventanas_pedidos();
    impresion::registra_ventanas_impresion();
    informes::registra_ventanas_informes();
    tpv::registra_ventanas_pos();
    // The search dialog's document totals, a page of rows at a time.
    establece_totales_busqueda([](const schema::TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                  const QString &componente) {
        return componentes_documentos(tipo, numeros, QString(), componente);
    });
}

} // namespace app
