/*
 * Takes a print request from a window to the printer: it reads the format, checks the device, has
 * the document composed and sends the result as pages or as ticket bytes. Page formats, and
 * tickets for a printer of the system's list, are painted on one shared QPrinter; other tickets go
 * straight to their port, send by send. Because that printer is shared, its page layout and name
 * are put back after a job that changed them. The print dialog and the format menu get their
 * choices from the same list of formats by type.
 */
#include "printing/ventanas/impresora.h"

#include "printing/frmImprimirDocumentos.h"
#include "printing/motor.h"
#include "platform/settings/settings.h"
#include "services/impresora_aplicacion.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

using namespace servicios;

namespace impresion {

namespace {

// Empty until observa_impresiones sets it; imprime_documento tests for that before calling it.
std::function<bool(qint32, qint32)> &observador()
{
    static std::function<bool(qint32, qint32)> o;
    return o;
}

bool hay_destino(QPrinter &p)
{
    // A printer of the system, or a file the printer was pointed at.
    return hay_impresora() || (p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty());
}

// The ticket printer of the system's list that the model names: the last printer whose name
// begins the model's "name en port".
void elige_impresora_ticket(QPrinter &p, const QString &nombre)
{
    QString elegida;
    for (const QPrinterInfo &i : QPrinterInfo::availablePrinters())
        if (!i.printerName().isEmpty() && nombre.startsWith(i.printerName()))
            elegida = i.printerName();
    if (!elegida.isEmpty())
        p.setPrinterName(elegida);
}

// Prints a layout on the printer as one job and gives the printer's paper back afterwards.
void imprime_maqueta(QPrinter &p, const Maqueta &m)
{
    // Painting may change the paper, so the layout is saved before the job begins and restored
    // before termina_pdf.
    const QPageLayout guardada = p.pageLayout();
    empieza_pdf(p);
    pinta_maqueta(m, p);
    p.setPageLayout(guardada);
    termina_pdf(p);
}

void envia_ticket(const Composicion &c, const DispositivoTicket &d)
{
    // Each send opens and closes the device on its own. The first failure ends the ticket with a
    // single message, and the sends after it are not tried.
    for (const EnvioTicket &envio : c.envios) {
        if (envio.pausa)
            QThread::msleep(100);
        QString error;
        if (!envia_bytes(d, bytes_envio(envio, d.clase), &error)) {
            // A lost ticket is told: the customer's receipt did not come out.
            mensaje(QStringLiteral("No se ha podido imprimir el ticket en la impresora de tickets (%1): %2.")
                        .arg(d.puerto, error),
                    Icono::Exclamacion);
            return;
        }
        if (d.clase == ClaseDispositivo::Serie)
            QCoreApplication::processEvents();
    }
}

} // namespace

bool muestra_rechazo_impresora(const RechazoImpresora &r)
{
    // The faults come first, one box each, so the user has read the causes by the time the refusal
    // appears. Callers stop printing when the result is true.
    for (const QString &a : r.avisos)
        mensaje(a, Icono::Exclamacion, Botones::Aceptar, QStringLiteral("Impresora de tickets"));
    return muestra_rechazo(r.rechazo);
}

QPrinter &impresora_actual()
{
    // Lives as long as the program (not destroyed after the application object).
    static QPrinter *impresora = new QPrinter(QPrinter::HighResolution);
    return *impresora;
}

void observa_impresiones(std::function<bool(qint32, qint32)> o)
{
    observador() = std::move(o);
}

void imprime_documento(qint32 CodigoFormato, qint32 numero, bool cabecera_hecha, bool sin_corte, bool continuacion)
{
    // Asked before the format is read or a device touched, so an observer that returns true needs
    // neither a database nor a printer.
    if (observador() && observador()(CodigoFormato, numero))
        return;
    std::optional<FormatoImpresion> f;
    try {
        // A format that cannot be read is treated like one that does not exist: the print ends
        // without a message.
        f = lee_formato(*db::shared(), CodigoFormato);
    } catch (const std::exception &) {
    }
    if (!f)
        return;
    QPrinter &p = impresora_actual();
    // Resolved once, so the device check and all the sends of this ticket use the same settings.
    const DispositivoTicket d = dispositivo_ticket();
    // Taken before elige_impresora_ticket can switch the shared printer to the ticket one; the
    // last step needs it to restore the user's choice.
    const QString nombre_guardado = p.printerName();
    if (f->ticket) {
        if (d.clase == ClaseDispositivo::Windows) {
            // The port check is not made for a printer of the system's list; a destination is
            // enough, and a PDF file counts as one even with no printer installed.
            if (!hay_destino(p)) {
                aviso_sin_impresora();
                return;
            }
            elige_impresora_ticket(p, d.impresora);
            QCoreApplication::processEvents();
        } else if (muestra_rechazo_impresora(comprueba_impresora_tickets())) {
            return;
        }
    } else if (!hay_destino(p)) {
        aviso_sin_impresora();
        return;
    }
    const Composicion c = compone_documento(CodigoFormato, numero, cabecera_hecha, sin_corte, continuacion);
    // A reason in fuera means nothing was laid out, so it is tested before the kind of format.
    // This branch still runs on to the end, where the printer's name is restored.
    if (!c.fuera.isEmpty()) {
        mensaje(c.fuera, Icono::Exclamacion);
    } else if (!c.ticket) {
        imprime_maqueta(p, c.maqueta);
    } else if (d.clase == ClaseDispositivo::Windows) {
        // All the sends go on one page as a single job, with y carrying the position from one send
        // to the next. It starts at the logo's y when there is a logo, otherwise at 0.
        Maqueta m;
        m.paginas.emplace_back();
        double y = 0;
        if (c.logo) {
            m.paginas.back().elementos.push_back(*c.logo);
            y = c.logo->y;
        }
        for (const EnvioTicket &envio : c.envios)
            filas_en_maqueta(envio, m.paginas.back(), y);
        imprime_maqueta(p, m);
    } else {
        envia_ticket(c, d);
    }
    if (p.printerName() != nombre_guardado)
        p.setPrinterName(nombre_guardado);
}

void abre_dialogo_impresion(QWidget *padre, const QString &tipo_documento, qint32 numero, qint32 codigo_formato)
{
    qint32 codigo = codigo_formato;
    QString entrada;
    try {
        // Code 0 takes the first format listed. A code that is not among the formats of this type
        // leaves entrada empty and ends in the same message as a type without formats.
        for (const EntradaFormato &e : formatos_de_tipo(*db::shared(), tipo_documento))
            if (codigo == 0 || e.codigo == codigo) {
                codigo = e.codigo;
                entrada = e.texto();
                break;
            }
    } catch (const db::Error &e) {
        error_general(e);
        return;
    }
    if (entrada.isEmpty()) {
        mensaje(QStringLiteral("No hay ningún formato de impresión para ") + tipo_documento +
                QStringLiteral(". Puede crearlo en Formatos de Impresión de Documentos."));
        return;
    }
    frmImprimirDocumentos dialogo(padre);
    dialogo.tabla = tabla_registro(tipo_documento);
    dialogo.CodigoFormato = codigo;
    // Document types get their number padded to seven digits, 123 becoming "0000123"; treasury
    // records keep it plain, as "123".
    dialogo.CodigoRegistro = es_tipo_documento(tipo_documento)
                                 ? QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'))
                                 : QString::number(numero);
    dialogo.etiFormato2->setText(entrada);
    dialogo.carga();
    dialogo.exec();
}

void llena_menu_formatos(QMenu *menu, const QString &tipo_documento, std::function<void(qint32)> elegido)
{
    // Emptied first, so the menu can be filled again each time without repeating entries.
    menu->clear();
    std::vector<EntradaFormato> formatos;
    try {
        formatos = formatos_de_tipo(*db::shared(), tipo_documento);
    } catch (const db::Error &e) {
        // After the error is shown the list is still empty, so the menu ends up with the disabled
        // entry.
        error_general(e);
    }
    for (const EntradaFormato &e : formatos) {
        const qint32 codigo = e.codigo;
        // The lambda holds copies of the code and the callback, because the list and the parameter
        // are gone by the time an entry is picked.
        QObject::connect(menu->addAction(e.texto()), &QAction::triggered, menu, [elegido, codigo] { elegido(codigo); });
    }
    if (formatos.empty())
        menu->addAction(QStringLiteral("(sin formatos)"))->setEnabled(false);
}

} // namespace impresion
