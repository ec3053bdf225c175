// The toolbars of the four record windows (master, document, ticket, print formats) as a user
// meets them: buttons and separators in order, each button's caption, tooltip and hint, and the
// Ctrl key its tooltip names, which its command row runs.
#include "programa_prueba.h"

#include "document_windows/frmDocumento.h"
#include "masters/frmFichero.h"
#include "services/ventanas/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

using namespace servicios;

namespace {

// The Ctrl key a tooltip names ("Primero (Ctrl+Mayus+flecha izq.)"); none when it names none.
std::optional<QKeyCombination> tecla_del_consejo(const QString &consejo)
{
    // Group 1 holds "Mayus+" when present and group 2 the key itself. The closing bracket is part
    // of the pattern, so the whole key name has to be read: "Terminar Ticket (F12, Ctrl+G)" yields
    // "G" and skips the F12 before it, while "Ayuda (F1)" and "Duplicar" match nothing.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Ctrl\\+(Mayus\\+)?(flecha izq\\.|flecha der\\.|F\\d+|[A-Z])\\)")).match(consejo);
    if (!m.hasMatch())
        return std::nullopt;
    const QString t = m.captured(2);
    // Function keys and letters are reached by offset, since Qt numbers each range consecutively:
    // "F8" gives Key_F1 + 8 - 1 = Key_F8, and "G" gives Key_A + 6 = Key_G. The length test keeps a
    // plain "F" out of the function key branch, where there would be no number to read.
    const Qt::Key k = t == QLatin1String("flecha izq.")  ? Qt::Key_Left
                      : t == QLatin1String("flecha der.") ? Qt::Key_Right
                      : t.startsWith(QLatin1Char('F')) && t.size() > 1 ? Qt::Key(Qt::Key_F1 + t.mid(1).toInt() - 1)
                                                                       : Qt::Key(Qt::Key_A + (t[0].unicode() - 'A'));
    // An optional group that took no part in the match is captured as an empty string, so
    // "Ctrl+flecha izq." gives Ctrl+Left and "Ctrl+Mayus+flecha izq." gives Ctrl+Shift+Left.
    return QKeyCombination(m.captured(1).isEmpty() ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier, k);
}

// The key that a window's command rows give to the button named clave, in the same form
// tecla_del_consejo returns, so that the two can be compared directly. Ctrl is added here, because
// a row stores just the key and whether Shift goes with it. The first row with that name and a
// nonzero tecla wins.
template <class V> std::optional<QKeyCombination> tecla_de_fila(const std::vector<Comando<V>> &filas, const QString &clave)
{
    for (const Comando<V> &c : filas)
        if (QString::fromUtf8(c.clave) == clave && c.tecla)
            return QKeyCombination(c.mayusculas ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier, Qt::Key(c.tecla));
    // Reached both when no row has that name and when its rows carry no key. Either way the result
    // equals that of a tooltip naming no Ctrl key, as with "duplicar".
    return std::nullopt;
}

// Adds nothing to ProgramaPrueba; it gives these tests a suite name of their own.
class BarrasRegistro : public ProgramaPrueba {};

} // namespace

// Opens the four windows one after another, compares each toolbar with the table below, and then
// checks the key read from the live tooltip against the place where that window keeps its keys:
// the action's shortcut in the print formats window, the command rows in the master and document
// windows.
TEST_F(BarrasRegistro, EveryButtonTooltipHintAndKeyOfTheFourWindows)
{
    // One expected button: clave is the action's object name, by which it is looked up, and the
    // other three are its caption, its tooltip and its "pista" property. The literals are UTF-8
    // ("añadir"), hence the fromUtf8 in the comparisons.
    struct Boton {
        const char *clave, *texto, *consejo, *pista;
    };
    // One window and its expected toolbar. In orden the object names are joined by commas, with
    // "|" standing for a separator; documento is empty for the windows that are opened without a
    // document type.
    struct Barra {
        const char *ventana, *documento, *orden;
        // Looked up by clave, so their sequence here is not what checks the order on the bar;
        // orden does that. A button added to a bar needs an entry in both, or its texts go
        // unchecked.
        std::vector<Boton> botones;
    };
    // Texts are compared exactly, including the space that ends some hints ("modificar un cliente
    // "). The ticket window's bar has no separators and its hints are empty.
    const Barra barras[] = {
        {"frmClientes", "", "|,guardar,cancelar,|,añadir,eliminar,|,primero,anterior,siguiente,ultimo,|,actualizar,|,buscar,|,orden codigo,orden nombre,|,imprimir,|,duplicar,|,ayuda,salir",
         {
         {"guardar", "Guardar", "Guardar (Ctrl+G)", "Guarda los datos del cliente actual en disco."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar un cliente "},
         {"añadir", "Añadir", "Añadir (Ctrl+D)", "Permite añadir un cliente nuevo."},
         {"eliminar", "Eliminar", "Eliminar (Ctrl+M)", "Elimina el cliente mostrado actualmente."},
         {"primero", "Primero", "Primero (Ctrl+Mayus+flecha izq.)", "Muestra los datos del primer cliente del fichero."},
         {"anterior", "Anterior", "Anterior (Ctrl+flecha izq.)", "Muestra los datos del cliente anterior."},
         {"siguiente", "Siguiente", "Siguiente (Ctrl+flecha der.)", "Muestra los datos del siguiente cliente "},
         {"ultimo", "Ultimo", "Ultimo (Ctrl+Mayus+flecha der.)", "Muestra los datos del ultimo cliente del fichero."},
         {"actualizar", "Actualizar", "Actualizar (Ctrl+Z)", "Actualizar."},
         {"buscar", "Buscar", "Buscar (Ctrl+B)", "Buscar."},
         {"orden codigo", "Orden por código", "Orden por código (Ctrl+O)", "Orden por código."},
         {"orden nombre", "Orden por nombre", "Orden por nombre (Ctrl+R)", "Orden por nombre."},
         {"imprimir", "Imprimir", "Imprimir (Ctrl+I)", "Imprime los datos del cliente según el formato de impresión elegido."},
         {"duplicar", "Duplicar", "Duplicar", "Guarda los datos del cliente actual con otro código."},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}}},
        {"frmDocVentas", "Albaranes de Venta", "guardar,cancelar,|,añadir,eliminar,|,primero,anterior,siguiente,ultimo,|,actualizar,|,buscar,busquedamaquina,|,orden codigo,|,imprimir,|,duplicar,|,ayuda,salir",
         {
         {"guardar", "Guardar", "Guardar (Ctrl+G)", "Guarda los datos del Albaran de Venta actual en disco."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar un Albaran de Venta"},
         {"añadir", "Añadir", "Añadir (Ctrl+D)", "Permite añadir un Albaran de Venta nuevo."},
         {"eliminar", "Eliminar", "Eliminar (Ctrl+M)", "Elimina el Albaran de Venta mostrado actualmente."},
         {"primero", "Primero", "Primero (Ctrl+Mayus+flecha izq.)", "Muestra los datos del primer Albaran de Venta del fichero."},
         {"anterior", "Anterior", "Anterior (Ctrl+flecha izq.)", "Muestra los datos del Albaran de Venta anterior."},
         {"siguiente", "Siguiente", "Siguiente (Ctrl+flecha der.)", "Muestra los datos del siguiente Albaran de Venta"},
         {"ultimo", "Ultimo", "Ultimo (Ctrl+Mayus+flecha der.)", "Muestra los datos del ultimo Albaran de Venta del fichero."},
         {"actualizar", "Actualizar", "Actualizar (Ctrl+Z)", "Actualizar."},
         {"buscar", "Buscar", "Buscar (Ctrl+B)", "Buscar."},
         {"busquedamaquina", "Búsqueda por Máquina", "Búsqueda por Máquina (Ctrl+U)", "Búsqueda por Máquina."},
         {"orden codigo", "Orden por número", "Orden por número (Ctrl+O)", "Orden por código."},
         {"imprimir", "Imprimir", "Imprimir (Ctrl+I)", "Imprime el Albaran de Venta según el formato de impresión elegido."},
         {"duplicar", "Duplicar", "Duplicar", "Guarda los datos del Albaran de Venta actual con otro número."},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}}},
        {"frmTicketVentas", "Tickets de Venta", "guardar,cancelar,añadir,eliminar,buscar,primero,anterior,siguiente,ultimo,imprimir,cajon,cliente,abono,ayuda,salir",
         {
         {"guardar", "F12 Terminar", "Terminar Ticket (F12, Ctrl+G)", ""},
         {"cancelar", "Cancelar", "Cancelar Ticket (Ctrl+C)", ""},
         {"añadir", "F2 Nuevo", "Nuevo Ticket (F2, Ctrl+D)", ""},
         {"eliminar", "Eliminar", "Eliminar Ticket (Ctrl+M)", ""},
         {"buscar", "Buscar", "Buscar Ticket (Ctrl+B)", ""},
         {"primero", "Primero", "Primero (Ctrl+Mayus+flecha izq.)", ""},
         {"anterior", "Anterior", "Anterior (Ctrl+flecha izq.)", ""},
         {"siguiente", "Siguiente", "Siguiente (Ctrl+flecha der.)", ""},
         {"ultimo", "Ultimo", "Ultimo (Ctrl+Mayus+flecha der.)", ""},
         {"imprimir", "Imprimir", "Imprimir (Ctrl+I)", ""},
         {"cajon", "F8 Cajón", "Abrir Cajón (F8)", ""},
         {"cliente", "Cliente", "Cambiar cliente (Ctrl+F5)", ""},
         {"abono", "Abono", "Hacer Abono en el ticket actual (Ctrl+F8)", ""},
         {"ayuda", "F1 Ayuda", "Ayuda (F1)", ""},
         {"salir", "Salir", "Salir (Ctrl+S)", ""}}},
        {"frmFormatosImpresion", "", "guardar,cancelar,|,añadir,eliminar,|,primero,anterior,siguiente,ultimo,|,actualizar,|,buscar,|,orden codigo,orden nombre,|,duplicar,|,ayuda,salir",
         {
         {"guardar", "Guardar", "Guardar (Ctrl+G)", "Guarda los datos del formato actual en disco."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar un formato "},
         {"añadir", "Añadir", "Añadir (Ctrl+D)", "Permite añadir un formato nuevo."},
         {"eliminar", "Eliminar", "Eliminar (Ctrl+M)", "Elimina el formato mostrado actualmente."},
         {"primero", "Primero", "Primero (Ctrl+Mayus+flecha izq.)", "Muestra los datos del primer formato del fichero."},
         {"anterior", "Anterior", "Anterior (Ctrl+flecha izq.)", "Muestra los datos del formato anterior."},
         {"siguiente", "Siguiente", "Siguiente (Ctrl+flecha der.)", "Muestra los datos del siguiente formato "},
         {"ultimo", "Ultimo", "Ultimo (Ctrl+Mayus+flecha der.)", "Muestra los datos del ultimo formato del fichero."},
         {"actualizar", "Actualizar", "Actualizar (Ctrl+Z)", "Actualizar."},
         {"buscar", "Buscar", "Buscar (Ctrl+B)", "Buscar."},
         {"orden codigo", "Orden por código", "Orden por código (Ctrl+O)", "Orden por código."},
         {"orden nombre", "Orden por nombre", "Orden por nombre (Ctrl+R)", "Orden por nombre."},
         {"duplicar", "Duplicar", "Duplicar", "Guarda los datos del formato actual con otro código."},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}}}
    };
    for (const Barra &b : barras) {
        SCOPED_TRACE(b.ventana);
        Ventana *w = crea_ventana(QString::fromLatin1(b.ventana));
        ASSERT_NE(w, nullptr);
        // The document type and the till number are set before the window is shown, so they are
        // already in place for whatever runs on showing.
        w->NombreDocumento = schema::tipo_documento_de(QString::fromUtf8(b.documento));
        w->CajaActual = 1;
        // Turns null if the window is destroyed while it is shown or while the pending events run,
        // so the check after them fails cleanly instead of using a dangling pointer.
        QPointer<Ventana> v = w;
        muestra_ventana(w);
        QApplication::processEvents();
        ASSERT_TRUE(v);
        auto *barra = v->findChild<QToolBar *>(QStringLiteral("toolFichero"));
        ASSERT_NE(barra, nullptr);
        QStringList orden;
        for (QAction *a : barra->actions())
            orden << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        // Comparing the joined string catches a missing, extra or moved button or separator at
        // once, which the per-button loop below would not.
        EXPECT_EQ(orden.join(QLatin1Char(',')), QString::fromUtf8(b.orden));
        const bool designer = QLatin1String(b.ventana) == QLatin1String("frmFormatosImpresion");
        for (const Boton &x : b.botones) {
            QAction *a = nullptr;
            for (QAction *y : barra->actions())
                if (y->objectName() == QString::fromUtf8(x.clave))
                    a = y;
            // A fatal check, since the action is dereferenced from here on.
            ASSERT_NE(a, nullptr) << x.clave;
            EXPECT_EQ(a->text(), QString::fromUtf8(x.texto)) << x.clave;
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(x.consejo)) << x.clave;
            // A property that was never set reads as an empty string, so for the ticket window's
            // buttons an absent hint and an empty one both pass.
            EXPECT_EQ(a->property("pista").toString(), QString::fromUtf8(x.pista)) << x.clave;
            EXPECT_FALSE(a->icon().isNull()) << x.clave;
            // The key the tooltip names is the key the row runs (the ticket reads its keys itself).
            const std::optional<QKeyCombination> tecla = tecla_del_consejo(a->toolTip());
            if (designer) {
                EXPECT_EQ(a->statusTip(), a->property("pista").toString()) << x.clave;
                // A tooltip without a Ctrl key demands an empty shortcut: "Ayuda (F1)" expects
                // none on the action, while "Guardar (Ctrl+G)" expects exactly Ctrl+G.
                EXPECT_EQ(a->shortcut(), tecla ? QKeySequence(*tecla) : QKeySequence()) << x.clave;
            } else if (QLatin1String(b.ventana) == QLatin1String("frmClientes")) {
                // Two empty optionals compare equal, so a button whose tooltip names no Ctrl key
                // passes only if its row has no key either.
                EXPECT_EQ(tecla_de_fila(maestros::comandos_fichero(), a->objectName()), tecla) << x.clave;
            } else if (QLatin1String(b.ventana) == QLatin1String("frmDocVentas")) {
                EXPECT_EQ(tecla_de_fila(ventanas_documento::comandos_documento(true, false), a->objectName()), tecla) << x.clave;
            }
        }
        namespace m = servicios::mensajes_prueba;
        // Answers No to a question raised while closing, so that no message waits for a user.
        m::responde_con([](m::Caja &) { return int(No); });
        cierra_ventana(v);
        // processEvents does not by itself guarantee that objects released with deleteLater are
        // destroyed; sending the deferred deletes here disposes of them before the next window is
        // created.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
