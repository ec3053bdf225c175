// The document frame's record commands: save, cancel, new, delete, browse, refresh, search,
// print, convert, duplicate and close, on the document model.
#include "document_windows/frmDocumento.h"

#include "platform/db/transaction.h"
#include "printing/ventanas/impresora.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/frmSerieNumero.h"
#include "services/globales.h"
#include "services/importe_letra.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/ventana_registro.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <limits>

using namespace servicios;
using namespace documentos;

namespace ventanas_documento {

namespace {

// A noun followed by one blank, whether or not it already ends with one.
QString con_blanco(const QString &n)
{
    return n.endsWith(QLatin1Char(' ')) ? n : n + QLatin1Char(' ');
}

} // namespace

// Joins the two boxes as they are written: series 25 and counter 00012 give 2500012.
QString frmDocumento::numero_texto() const
{
    return texto_caja(CajaSerie) + texto_caja(CajaNumero);
}

// A true result tells the caller to stop: the user cancelled, or chose to save and the save was
// refused. Answering No only clears the flags and reloads nothing here; browsing and the
// new-document command replace what is shown right afterwards.
bool frmDocumento::pregunta_guardar()
{
    if (!Añadiendo && !Modificado)
        return false;
    const int r = mensaje(PreguntaModificado, Icono::Pregunta, Botones::SiNoCancelar, windowTitle());
    if (r == Cancelar)
        return true;
    if (r == Si)
        return !valida_guardar();   // a refused save keeps the edits and the caller stops
    Añadiendo = Modificado = false;
    return false;
}

// The checks go from the open editors to the mandatory boxes, and only then does the header enter
// the model and the model get stored. Each refusal returns before muestra_registro, so what the
// user typed stays in the boxes. With nothing pending it succeeds without touching the database.
bool frmDocumento::valida_guardar()
{
    if (!Añadiendo && !Modificado)
        return true;
    // The open cell goes in through the grid's own checks: a figure it refuses stays in the editor,
    // not in the line, and nothing is saved.
    gridArticulos->acepta_editor();
    if (gridArticulos->editando())
        return false;
    if (!antes_de_guardar())
        return false;
    const QString titulo = windowTitle();
    const QString etiqueta_numero = etiCampo(CajaNumero) ? etiCampo(CajaNumero)->text() : QStringLiteral("Numero:");
    // Series and number are required only while adding, the one case in which the document's
    // number is taken from the boxes.
    if (Añadiendo && (campo_obligatorio(bdCampo(CajaSerie), etiqueta_numero, titulo) ||
                      campo_obligatorio(bdCampo(CajaNumero), etiqueta_numero, titulo)))
        return false;
    if (campo_obligatorio(bdCampo(CajaFecha), etiCampo(CajaFecha), titulo) ||
        campo_obligatorio(bdCampo(CajaCliente), etiCampo(CajaCliente), titulo))
        return false;
    lee_cabecera();
    if (Añadiendo) {
        const qint32 n = numero_de_textos(texto_caja(CajaSerie), texto_caja(CajaNumero));
        // The second argument tells the model whether the number is still the proposed one. If
        // 2500012 was proposed and the user typed counter 00020, the number is 2500020 and the
        // argument is false.
        m_doc.pon_numero(n, n == m_propuesto);
    }
    Rechazo r;
    try {
        r = m_doc.guarda(*bd());
    } catch (const std::exception &e) {
        error_general(e);
        return false;
    }
    if (muestra_rechazo(r, titulo)) {
        // The model may hold another number after a refusal, so the box is written again from it:
        // 2500013 gives 00013, and 500013 is first padded to 0500013 so that its last five digits
        // are still the counter. Remembering it as the proposal lets the next attempt count it as
        // such.
        if (Añadiendo && m_doc.nuevo()) {
            const QString t = QStringLiteral("%1").arg(m_doc.numero(), 7, 10, QLatin1Char('0'));
            caja(CajaNumero)->setText(t.right(5));
            m_propuesto = m_doc.numero();
            bdCampo(CajaSerie)->setFocus();
        }
        return false;
    }
    // The first document stored in an empty table turns the browsing commands on, since they test
    // this flag.
    HayRegistros = true;
    muestra_registro();
    // Told once the save is over: a number taken meanwhile elsewhere, collections that no longer
    // add up to the document's total.
    if (!m_doc.aviso_numero().isEmpty())
        mensaje(m_doc.aviso_numero(), Icono::Informacion, Botones::Aceptar, titulo);
    if (!m_doc.aviso_cobros().isEmpty())
        mensaje(m_doc.aviso_cobros(), Icono::Informacion, Botones::Aceptar, titulo);
    return true;
}

// Loading replaces the model, so callers settle unsaved edits first. HayRegistros is only ever
// raised here; a failed load leaves it as it was, and the window shows whatever the model then
// holds.
void frmDocumento::va_a(qint32 numero)
{
    if (m_doc.carga(*bd(), numero))
        HayRegistros = true;
    muestra_registro();
}

// Zero stands for no neighbour, and callers test for it, so it cannot serve as the number of a
// stored document.
qint32 frmDocumento::numero_vecino(Documento::Lado lado, qint32 desde) const
{
    return m_doc.numero_vecino(*bd(), lado, desde).value_or(0);
}

// Drops the edits without asking. A new document gives way to the one at MarcaActual, or to an
// empty window when none is stored; an edited one is read again under its own number.
void frmDocumento::cancelar()
{
    if (Añadiendo && !HayRegistros) {
        m_doc.limpia();
        muestra_registro();
        return;
    }
    if (Añadiendo) {
        Añadiendo = false;
        va_a(MarcaActual);
        return;
    }
    if (Modificado) {
        Modificado = false;
        va_a(m_doc.numero());
    }
}

void frmDocumento::nuevo_registro()
{
    if (Añadiendo || pregunta_guardar())
        return;
    if (!HayRegistros)
        habilita_todo(true);
    // The series must be read before limpia_documento clears the boxes. An empty one becomes the
    // last two digits of the current year: 2031 gives 31.
    QString serie = texto_caja(CajaSerie);
    if (serie.isEmpty())
        serie = QDate::currentDate().toString(QStringLiteral("yyyy")).right(2);
    m_llenando = true;
    limpia_documento();
    // Keeps the exception beyond its catch block, so that the full series is told at the very end,
    // once the window is ready and the focus is on the series box.
    std::optional<SerieCompleta> llena;
    try {
        m_doc.nuevo_documento(*bd(), a_largo(serie));
    } catch (const SerieCompleta &e) {
        // The new document waits without a number for the user to give another series.
        m_doc.nuevo_documento(0);
        llena.emplace(e);
    }
    m_propuesto = m_doc.numero();
    m_modelo->refresca();
    Añadiendo = true;
    Modificado = false;
    pon_texto_caja(CajaSerie, serie);
    // Only the counter goes in this box, padded to five digits: 2500012 shows 00012. With a full
    // series the box stays empty, and valida_guardar will not save until it is filled.
    pon_texto_caja(CajaNumero, llena ? QString() : QStringLiteral("%1").arg(contador_de(m_doc.numero()), 5, 10, QLatin1Char('0')));
    bdCampo(CajaSerie)->setEnabled(true);
    bdCampo(CajaNumero)->setEnabled(true);
    activa_botones(toolFichero, 2, true);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    pon_texto_caja(CajaFecha, hoy);
    // The notice date is found by its field name, because only the description knows whether the
    // window has such a box and under which index.
    for (const CajaDocumento &c : m_desc.cajas)
        if (c.campo == QLatin1String("Fecha Aviso"))
            pon_texto_caja(c.indice, hoy);
    m_doc.pon_valor(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
    etiNombre(1)->setText(nombre_moneda(moneda_documento()));
    tabFichero->setCurrentIndex(0);
    gridArticulos->EntradaConfirmada = false;
    m_llenando = false;
    // The list may still hold the previous document's rows, so it is filled again from the new
    // one.
    if (lvRecibos)
        muestra_recibos();
    al_mostrar();
    bdCampo(CajaSerie)->setFocus();
    if (llena)
        mensaje(llena->text(), Icono::Exclamacion, Botones::Aceptar, windowTitle());
}

// A type without a question has its collections deleted along with the document, with nothing
// asked.
bool frmDocumento::elimina_cobros_tambien()
{
    const QString &pregunta = m_doc.tipo().pregunta_eliminar_cobros;
    return pregunta.isEmpty() || mensaje(pregunta, Icono::Pregunta, Botones::SiNo, windowTitle()) == Si;
}

// The model's own check comes before the confirmation, so nobody is asked to confirm a deletion
// that it refuses.
void frmDocumento::elimina_registro()
{
    if (Añadiendo || !HayRegistros || m_doc.numero() == 0)
        return;
    lee_cabecera();
    if (muestra_rechazo(m_doc.comprueba_eliminar(), windowTitle()))
        return;
    const QString pregunta = QStringLiteral("Confirma la eliminación  ") + Textos[2] + Textos[1] + QStringLiteral("\n nº ") +
                             texto_caja(CajaSerie) + QStringLiteral("/") + texto_caja(CajaNumero) +
                             QStringLiteral(" de fecha ") + texto_caja(CajaFecha);
    if (mensaje(pregunta, Icono::Pregunta, Botones::SiNo, windowTitle()) != Si)
        return;
    // Answering No here does not stop the deletion; it only leaves the collections out of it. A
    // type without a collection table is not asked.
    const bool con_cobros = m_doc.tipo().tabla_cobros.isEmpty() || elimina_cobros_tambien();
    // The number is kept from before the deletion, as the search for a neighbour starts from it.
    const qint32 n = m_doc.numero();
    try {
        m_doc.elimina(*bd(), con_cobros);
    } catch (const std::exception &e) {
        error_general(e);
        return;
    }
    // The previous document is preferred and the next one is the fallback. With 2500001 and
    // 2500002 stored, deleting 2500001 finds nothing before it and shows 2500002; deleting the
    // last one left shows an empty window.
    qint32 vecino = numero_vecino(Documento::Lado::Anterior, n);
    if (vecino == 0)
        vecino = numero_vecino(Documento::Lado::Siguiente, n);
    HayRegistros = vecino != 0;
    if (HayRegistros)
        va_a(vecino);
    else
        muestra_registro();
}

void frmDocumento::primero()
{
    if (!HayRegistros || pregunta_guardar())
        return;
    // Searching upwards from the smallest qint32 finds the lowest number stored. With none found
    // the window stays as it is.
    if (const qint32 n = numero_vecino(Documento::Lado::DesdeAqui, std::numeric_limits<qint32>::min()))
        va_a(n);
}

void frmDocumento::ultimo()
{
    if (!HayRegistros || pregunta_guardar())
        return;
    if (const qint32 n = numero_vecino(Documento::Lado::HastaAqui, std::numeric_limits<qint32>::max()))
        va_a(n);
}

void frmDocumento::anterior()
{
    if (!HayRegistros || pregunta_guardar())
        return;
    const qint32 n = numero_vecino(Documento::Lado::Anterior, MarcaActual);
    // At the first document the current one is loaded again instead of doing nothing, so that
    // edits the user has just chosen to drop leave the screen too. siguiente does the same at the
    // last one.
    va_a(n ? n : MarcaActual);
}

void frmDocumento::siguiente()
{
    if (!HayRegistros || pregunta_guardar())
        return;
    const qint32 n = numero_vecino(Documento::Lado::Siguiente, MarcaActual);
    va_a(n ? n : MarcaActual);
}

// Does not test HayRegistros, so an empty window can pick up documents stored elsewhere in the
// meantime.
void frmDocumento::actualizar()
{
    if (pregunta_guardar())
        return;
    const qint32 visto = numero_de_textos(texto_caja(CajaSerie), texto_caja(CajaNumero));
    // Takes the shown number if it is still stored, otherwise the next one above it, otherwise the
    // first of all. If 2500007 has gone, 2500009 is shown; with only 2500003 left, the second
    // search finds that.
    qint32 n = numero_vecino(Documento::Lado::DesdeAqui, visto);
    if (n == 0)
        n = numero_vecino(Documento::Lado::DesdeAqui, std::numeric_limits<qint32>::min());
    HayRegistros = n != 0;
    if (HayRegistros)
        va_a(n);
    else {
        m_doc.limpia();
        muestra_registro();
    }
}

void frmDocumento::buscar()
{
    busca_documento(QString());
}

void frmDocumento::buscar_maquina()
{
    busca_documento(QStringLiteral("Maquina"));
}

void frmDocumento::busca_documento(const QString &campo_busqueda)
{
    if (pregunta_guardar())
        return;
    frmBuscar b(this);
    b.tabla = Textos[0];
    // The header table's first two fields.
    const std::vector<db::FieldDef> campos = bd()->fields(Textos[0]);
    b.Campo1 = campos.size() > 0 ? campos[0].name : QStringLiteral("Numero");
    b.Campo2 = campos.size() > 1 ? campos[1].name : QStringLiteral("Fecha");
    b.Actualiza = false;
    b.CampoBusqueda = campo_busqueda;
    b.exec();
    // A number no longer stored leaves the window on the document it shows.
    if (b.Eleccion) {
        // Campo1 is the header table's first field, so the first result is read as the document's
        // number.
        const qint32 n = a_largo(b.Resultado1);
        if (m_doc.existe(*bd(), n))
            va_a(n);
    }
}

void frmDocumento::imprimir()
{
    // The button and Ctrl+I print with the type's first format.
    imprime_formato(0);
}

// The dialog gets the type's name and the number, not the model, which is why the document must be
// stored first.
void frmDocumento::imprime_formato(qint32 codigo)
{
    if (documento_guardado())
        impresion::abre_dialogo_impresion(this, m_doc.tipo().nombre, m_doc.numero(), codigo);
}

bool frmDocumento::documento_guardado()
{
    if (Añadiendo) {
        const QString &s = m_desc.singular();
        mensaje(QStringLiteral("No existe ningun ") + con_blanco(s) + QStringLiteral("activa.\nDebe de guardar la ") + con_blanco(s) +
                    QStringLiteral("que se está creando."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return false;
    }
    // The question comes last, so it is asked only when there is a stored document to act on.
    // After a No the command goes on with the stored version.
    return HayRegistros && m_doc.numero() != 0 && !pregunta_guardar();
}

// The source is loaded again whether or not the generation succeeds, and before its message is
// told, so the window already shows the stored state behind the box.
void frmDocumento::convierte_a(const QString &destino, bool sin_comentarios)
{
    if (Añadiendo) {
        mensaje(QStringLiteral("No existe ningún ") + Textos[1] + QStringLiteral(" activo. Debe de guardar el ") + Textos[1] +
                    QStringLiteral(" que se está añadiendo."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    if (destino.isEmpty() || documento().numero() == 0)
        return;
    // The conversion works on the stored document: unsaved edits are saved first or kept on screen.
    if (pregunta_guardar())
        return;
    const QString serie = texto_caja(CajaSerie);
    // Proposes the next counter of the target type's header table, in the series of the source
    // document.
    const qint32 propuesto = siguiente_contador(*bd(), QStringLiteral("Cabecera ") + destino, a_largo(serie));
    const QString r = pide_serie_numero(QStringLiteral("Introduzca la serie y el número de ") + schema::singular_frase(destino), destino,
                                        serie, QStringLiteral("%1").arg(propuesto, 5, 10, QLatin1Char('0')));
    if (r.isEmpty())
        return;
    PeticionGeneracion p;
    p.tipo_origen = &documento().tipo();
    p.serie_origen = serie;
    p.numero_origen = documento().numero();
    p.tipo_destino = schema::tipo_documento_de(destino);
    // The reply holds series and counter together: 2500031 gives series 25, while the target
    // number is the whole 2500031.
    p.serie_destino = r.left(2);
    p.numero_destino = a_largo(r);
    p.sin_comentarios = sin_comentarios;
    const ResultadoGeneracion g = genera_documento(*bd(), p);
    const qint32 n = documento().numero();
    Modificado = false;
    documento().carga(*bd(), n);
    muestra_registro();
    if (!g.ok) {
        if (!g.mensaje.isEmpty())
            mensaje(g.mensaje, Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    // On success the generation's message is also the question whether to open the new document.
    if (mensaje(g.mensaje, Icono::Pregunta, Botones::SiNo, TituloNuevoDocumento) == Si) {
        const QString ventana = ventana_de_documento(p.tipo_destino->nombre);
        if (ventana_registrada(ventana))
            if (Ventana *v = crea_ventana(ventana)) {
                // Type and number are set before showing, because a window of the family may be
                // built on its first showing from NombreDocumento.
                v->NombreDocumento = p.tipo_destino;
                v->CodigoBusqueda = QString::number(g.numero);
                muestra_ventana(v);
            }
    }
}

// This window stays on its own document throughout; the copy is made in a separate model and, if
// the user wants it, opened in another window.
void frmDocumento::duplica_registro()
{
    if (Añadiendo || !HayRegistros)
        return;
    const QString titulo = windowTitle();
    if (campo_obligatorio(bdCampo(CajaNumero), etiCampo(CajaNumero) ? etiCampo(CajaNumero)->text() : QStringLiteral("Numero:"), titulo) ||
        campo_obligatorio(bdCampo(CajaFecha), etiCampo(CajaFecha), titulo) ||
        campo_obligatorio(bdCampo(CajaCliente), etiCampo(CajaCliente), titulo))
        return;
    const QString serie = texto_caja(CajaSerie);
    const qint32 propuesto = m_doc.proximo_contador(*bd(), a_largo(serie));
    const QString r = pide_serie_numero(QStringLiteral("Introduzca la serie y el número ") + Textos[2] + Textos[8] + Textos[1],
                                        m_desc.tipo->nombre, serie, QStringLiteral("%1").arg(propuesto, 5, 10, QLatin1Char('0')));
    if (r.isEmpty())
        return;
    const qint32 nuevo = a_largo(r);
    if (m_doc.existe(*bd(), nuevo)) {
        mensaje(QStringLiteral("Ya existe ") + Textos[3] + con_blanco(Textos[1]) + QStringLiteral("con ese código."), Icono::Informacion,
                Botones::Aceptar, titulo);
        return;
    }
    // The copy is made from the stored document: header and lines, a new number, today's date,
    // not invoiced and without a link; a delivery note takes its stock again as a save does.
    Documento copia(*m_desc.tipo);
    try {
        if (!copia.carga(*bd(), m_doc.numero()))
            return;
        // Lines and header are taken out first, because the same object is then cleared and reused
        // for the new document.
        std::vector<LineaDocumento> lineas = copia.lineas();
        std::map<QString, std::vector<LineaDocumento>> otras;
        for (const QString &t : m_desc.tipo->otros_tipos_lineas)
            otras[t] = copia.lineas(t);
        QVariantMap cab = copia.cabecera();
        copia.limpia();
        copia.nuevo_documento(*bd(), serie_de(nuevo));
        // Replaces the number that nuevo_documento proposed with the one the user accepted, marked
        // as not being the proposal.
        copia.pon_numero(nuevo, false);
        // The old number is skipped, or it would overwrite the new one. The date, the invoiced
        // mark and the link are set after this loop, since it brings in the values of the
        // original.
        for (auto it = cab.cbegin(); it != cab.cend(); ++it)
            if (it.key() != QLatin1String("Numero"))
                copia.pon_valor(it.key(), it.value());
        copia.pon_valor(QStringLiteral("Fecha"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        copia.pon_valor(QStringLiteral("Facturado"), false);
        copia.pon_valor(QStringLiteral("Documento"), QString());
        copia.pon_lineas(std::move(lineas));
        for (auto &[t, v] : otras)
            copia.pon_lineas(t, std::move(v));
        if (muestra_rechazo(copia.guarda(*bd()), titulo))
            return;
    } catch (const std::exception &e) {
        error_general(e);
        return;
    }
    if (mensaje(documentos::texto_nuevo_documento(m_desc.tipo->nombre, nuevo), Icono::Pregunta, Botones::SiNo, QStringLiteral("Nuevo Documento")) == Si) {
        if (Ventana *v = crea_ventana(ventana_de_documento(m_desc.tipo->nombre))) {
            v->NombreDocumento = NombreDocumento;
            v->CodigoBusqueda = QString::number(nuevo);
            muestra_ventana(v);
        }
    }
}

void frmDocumento::salir()
{
    cierra_ventana(this);
}

void frmDocumento::ayuda()
{
    // The button sends the window the same key press as F1, so both take one path. sendEvent
    // delivers at once and does not take ownership, which is what allows an event on the stack.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &f1);
}

} // namespace ventanas_documento
