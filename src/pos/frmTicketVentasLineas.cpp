// The ticket window's line grid: the cells as they are confirmed, the article looked up and
// priced, the totals, the lines added, removed, repeated and refunded, and the article searches.
#include "pos/frmTicketVentas.h"
#include "pos/frmTicketVentasComun.h"

#include "calculations/totales.h"
#include "pos/dispositivos_tpv.h"
#include "document_windows/frmTarifaDescuento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ayudas_ventana.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace servicios;

namespace tpv {

using namespace ticket_ventas;

namespace {

// A figure written into a box only when it changes, so that a figure that stays as it was is not
// laid out and painted again; a box being edited (focus, selection, cursor, undo) is written as
// before, since writing puts its cursor at the end and clears its edits.
void pon_cifra(QLineEdit *e, const QString &texto)
{
    // A box holds no more than its maxLength, so the new figure is cut to that length before
    // comparing; uncut, a longer figure would never match and would be written every time. Any
    // sign of editing fails the test and lets the write go ahead.
    if (!e->hasFocus() && e->text() == texto.left(e->maxLength()) && !e->isModified() && !e->hasSelectedText() &&
        e->cursorPosition() == e->text().size() && !e->isUndoAvailable() && !e->isRedoAvailable())
        return;
    e->setText(texto);
}

} // namespace

// ---- line grid ----

void frmTicketVentas::pon_linea(int fila, const LineaDocumento &l)
{
    // A quantity shown as typed lasts until its line is written. Dropping the mark here covers
    // every writer that goes through this method, which is why pide_cantidad sets the mark only
    // after calling it.
    if (fila == m_fila_cantidad)
        m_fila_cantidad = -1;
    m_doc.pon_linea(fila, l);
    m_modelo->refresca_fila(fila);
}

// Works on a copy of the line and stores it before any lookup or total, because busca_stock and
// calcula_totales read the line again from m_doc and would otherwise see the old value.
void frmTicketVentas::confirma_celda(int fila, int columna, const QString &texto, bool confirmada)
{
    LineaDocumento l = m_doc.linea(fila);
    switch (columna) {
    case ColArticulo: {
        l.articulo = texto;
        pon_linea(fila, l);
        // The lookup takes its row from the grid, not from an argument, so the grid has to stand
        // on this row before lee_articulo runs.
        gridArticulos->situa(fila, ColArticulo);
        QString codigo = texto;
        // With this option the typed text is translated by codigo_articulo, and the line is
        // rewritten only when the result differs from what was typed.
        if (opcion_tpv("UsarRefProveedor") == QLatin1String("Si")) {
            codigo = codigo_articulo(codigo);
            if (codigo != texto) {
                l.articulo = codigo;
                pon_linea(fila, l);
            }
        }
        // busca_articulo refuses to look anything up while this is false, so text that was not
        // confirmed stays in the line without being priced.
        gridArticulos->EntradaConfirmada = confirmada;
        lee_articulo(codigo);
        gridArticulos->SinAvance = true;
        return;
    }
    case ColDescripcion:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::Descripcion, texto);
        pon_linea(fila, l);
        return;
    case ColCantidad:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::Cantidad, texto);
        pon_linea(fila, l);
        // Comes before the totals because it may change the line's quantity and price. It too
        // works on the grid's current row rather than on fila.
        busca_stock(texto);
        calcula_totales();
        return;
    case ColPrecio:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::Precio, texto);
        pon_linea(fila, l);
        calcula_totales();
        return;
    case ColDescuento:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::Descuento, texto);
        pon_linea(fila, l);
        calcula_totales();
        return;
    case ColIVA:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::IVA, texto);
        pon_linea(fila, l);
        calcula_totales();
        return;
    default:
        return;
    }
}

// A false from busca_articulo ends the work here: nothing was found or confirmed, or the article
// was added to an earlier line and the totals are already done. An article that asks for its price
// opens no new line, so the cursor can stay where the lookup left it.
void frmTicketVentas::lee_articulo(const QString &codigo)
{
    if (!busca_articulo(codigo))
        return;
    calcula_totales();
    if (!Articulo.preguntar_precio)
        nuevo_articulo(true);
}

// Returns true only when the current row has been priced. Adding to an earlier line returns false
// although the ticket changed, so that path calculates the totals itself.
bool frmTicketVentas::busca_articulo(const QString &codigo)
{
    const int fila = gridArticulos->fila();
    if (codigo.isEmpty() || !gridArticulos->EntradaConfirmada) {
        gridArticulos->situa(fila, ColArticulo);
        return false;
    }
    const CodigoLeido r = lee_codigo(*bd(), codigo, AjustesBascula::lee());
    LineaDocumento l = m_doc.linea(fila);
    if (!r.existe) {
        // The quantity outlives the wipe: with 3 in the line and an unknown code, everything else
        // is blanked and the 3 is still there for the next code.
        const float q = l.cantidad;
        l = LineaDocumento();
        l.cantidad = q;
        l.trabajo = false;
        pon_linea(fila, l);
        Articulo = EstadoArticulo();
        QApplication::beep();
        // Quick add of the article.
        if (!existe_registro(QStringLiteral("Articulos"), r.referencia) && !r.referencia.isEmpty() &&
            mensaje(QStringLiteral("El artículo con referencia ") + r.referencia + QStringLiteral(" no existe.") + QLatin1Char('\n') +
                        QStringLiteral("¿Desea darlo de alta?"),
                    Icono::Pregunta, Botones::SiNo, QStringLiteral("Artículos")) == Si) {
            // The line has just been blanked, so the reference is written back before the article
            // window opens with that same reference.
            l.articulo = r.referencia;
            pon_linea(fila, l);
            AltaRapidaPendiente = true;
            if (ventana_registrada(QStringLiteral("frmArticulos")))
                if (Ventana *v = crea_ventana(QStringLiteral("frmArticulos"))) {
                    v->AltaRapida = r.referencia;
                    muestra_ventana(v);
                }
            return false;
        }
        gridArticulos->situa(fila, ColArticulo);
        gridArticulos->setFocus();
        return false;
    }

    // An offer's message goes on a new line right below the article's.
    const auto mensaje_debajo = [this](int f, const QString &texto) {
        // nuevo_articulo inserts below the grid's row, and only if that row has an article, so the
        // grid moves to f first. The message line carries a description and no article.
        gridArticulos->situa(f, ColArticulo);
        nuevo_articulo(false);
        LineaDocumento men = m_doc.linea(f + 1);
        men.descripcion = texto;
        pon_linea(f + 1, men);
    };

    // A repeated article adds to its line; a weighed one is a line of its own, at the price its
    // code carries (adding a unit at the earlier line's price would charge another weight).
    if (opcion_tpv("NoAcumularCantidades") != QLatin1String("Si") && !r.precio_bascula && m_doc.cuenta_lineas() >= 2 &&
        fila == m_doc.cuenta_lineas() - 1) {
        // Only a code entered on the last line gets here, and the loop stops short of that line so
        // it cannot match itself: with four lines, row 3 is compared with rows 0 to 2. The first
        // match takes the quantity.
        for (int i = 0; i < m_doc.cuenta_lineas() - 1; ++i) {
            if (m_doc.linea(i).articulo != r.referencia)
                continue;
            const LineaTicket x = acumula_linea_ticket(*bd(), m_doc.linea(i), QDate::currentDate());
            pon_linea(i, x.linea);
            // A message inserted under row i pushes the entry line down by one. With the match in
            // row 1 and the code typed in row 3, the message becomes row 2 and the line to clear
            // is row 4.
            int escrita = fila;
            if (!x.mensaje_oferta.isEmpty()) {
                mensaje_debajo(i, x.mensaje_oferta);
                ++escrita;
            }
            LineaDocumento vacia_ = m_doc.linea(escrita);
            // Without its article the line counts as free again, so the next code goes into it and
            // nuevo_articulo does not add another.
            vacia_.articulo.clear();
            pon_linea(escrita, vacia_);
            gridArticulos->situa(escrita, ColArticulo);
            calcula_totales();
            return false;
        }
    }

    const ContextoTicket ctx{TarifaCliente, TablaDescuentoCliente, ImpuestosCliente};
    // The quantity already in the line takes part in the pricing, so one entered before the code
    // is respected.
    const LineaTicket p = precia_linea_ticket(*bd(), r.referencia, l.cantidad, ctx, QDate::currentDate(), r.precio_bascula);
    // Kept beyond this call: lee_articulo reads preguntar_precio from it afterwards to decide
    // whether to open a new line.
    Articulo = p.estado;
    pon_linea(fila, p.linea);
    if (p.aviso_stock) {
        mensaje(QStringLiteral("Stock inferior al mínimo."), Icono::Informacion, Botones::Aceptar, p.titulo_aviso);
        gridArticulos->setFocus();
    }
    // This moves the grid to the message line; the last situa of the method brings it back to the
    // article's row.
    if (!p.mensaje_oferta.isEmpty())
        mensaje_debajo(fila, p.mensaje_oferta);
    etiNombre(0)->setText(p.descripcion);
    const QString precio = fmt(p.linea.precio, kind());
    // With two currencies the other amount follows in brackets, labelled as euros while the window
    // works in the secondary currency and as pesetas otherwise.
    if (!G.MonedaDual) {
        etiNombre(2)->setText(QStringLiteral("PVP: ") + precio + sufijo());
    } else {
        const QString otra = en_otra_moneda(p.linea.precio);
        etiNombre(2)->setText(precio + sufijo() + QStringLiteral(" (") + otra +
                              (en_secundaria() ? QStringLiteral(" eu.") : QStringLiteral(" pts.")) + QStringLiteral(")"));
    }
    visor(etiNombre(0)->text(), etiNombre(2)->text());
    // An editable description wins over a price to be asked; with neither, the cursor goes to the
    // quantity.
    gridArticulos->situa(fila, Articulo.modificar_descripcion ? ColDescripcion
                               : Articulo.preguntar_precio    ? ColPrecio
                                                              : ColCantidad);
    return true;
}

// Checks the quantity against the article of the grid's current row. A line without an article is
// left alone, and an article that is not found only resets Articulo, leaving the line as it was.
void frmTicketVentas::busca_stock(const QString &cadena)
{
    const int fila = gridArticulos->fila();
    const float q = a_simple(cadena);
    LineaDocumento l = m_doc.linea(fila);
    if (!l.articulo.isEmpty()) {
        const ComprobacionTicket c = comprueba_cantidad_ticket(*bd(), l.articulo, q, TarifaCliente, l.iva, QDate::currentDate());
        if (!c.existe) {
            Articulo = EstadoArticulo();
        } else {
            Articulo = c.estado;
            // Quantity and price are replaced only when the check gives a different quantity or
            // brings a price, so otherwise a price typed by hand survives a change of quantity.
            if (c.cantidad != q)
                l.cantidad = c.cantidad;
            if (c.precio)
                l.precio = *c.precio;
            pon_linea(fila, l);
            if (c.aviso_stock) {
                mensaje(QStringLiteral("Stock inferior al mínimo."), Icono::Informacion, Botones::Aceptar, c.titulo_aviso);
                gridArticulos->setFocus();
            }
        }
    }
    gridArticulos->situa(fila, ColCantidad);
}

// Works everything out again from the document's lines, with no running sums, so it can be called
// after any change, provided the line has been stored first.
void frmTicketVentas::calcula_totales()
{
    const int k = kind();
    calculos::DocumentoTotales ticket = m_doc.para_totales();
    // This discount lives in its box and not in the lines, so it is read afresh on each
    // calculation.
    ticket.descuento_pp = a_simple(bdCampo(20)->text());
    const TotalesTicket t = calcula_totales_ticket(ticket, calculos::reglas_de_la_empresa());
    etiImportes(1)->setText(fmt(t.bruto, k));
    etiImportes(2)->setText(fmt(t.dtos, k));
    pon_cifra(bdCampo(21), fmt(t.importe_dto, k));
    etiImportes(4)->setText(fmt(t.neto, k));
    // The cells are written in place, so only those whose text changed are painted again.
    if (t.bases.empty())
        limpia_bases();
    // At least one row remains. With no bases the loop below writes nothing, which is why the old
    // figures are cleared beforehand.
    gridBases->setRowCount(std::max<int>(1, int(t.bases.size())));
    for (int i = 0; i < int(t.bases.size()); ++i) {
        const BaseTicket &b = t.bases[size_t(i)];
        const QString celdas[] = {fmt(b.base, k), formatea(QVariant(b.tipo)), fmt(b.iva, k)};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem *it = gridBases->item(i, c);
            // Rows added by setRowCount have no items yet. Once set, an item belongs to the table,
            // which deletes it when its row goes.
            if (!it) {
                it = new QTableWidgetItem;
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                gridBases->setItem(i, c, it);
            }
            it->setText(celdas[c]);
        }
    }
    etiImportes(5)->setText(fmt(t.base, k));
    etiImportes(6)->setText(fmt(t.iva, k));
    const QString texto_total = fmt(t.total, 5);
    etiImportes(8)->setText(texto_total);
    // Each recalculation puts the amount handed over back to the total: if 20 was typed against
    // 12.50 and a line is then added, the 20 is replaced by the new total.
    bdCampo(22)->setText(texto_total);
    // The total as its text reads, read once for the other currency and the change.
    const double total = importe_tecleado(texto_total);
    etiEuro(8)->setText(en_otra_moneda(total));
    // Read back from the box, which may have cut the text; when both texts agree the total is
    // reused without parsing it again.
    const QString entrega = bdCampo(22)->text();
    pon_cambio(total, entrega == texto_total ? total : importe_tecleado(entrega));
}

// Uses the figures on screen and leaves box 22 untouched, whereas calcula_totales would overwrite
// the amount typed there.
void frmTicketVentas::calcula_cambio()
{
    pon_cambio(importe_tecleado(etiImportes(8)->text()), importe_tecleado(bdCampo(22)->text()));
}

void frmTicketVentas::pon_cambio(double total, double entrega)
{
    etiImportes(9)->setText(texto_cambio(total, entrega, chkCuenta->isChecked()));
    // Converted from the text just written, so both currencies show the same rounded change.
    etiEuro(9)->setText(en_otra_moneda(importe_tecleado(etiImportes(9)->text())));
}

void frmTicketVentas::inserta_fila(int fila)
{
    // Inserting shifts the rows below: a mark on row 3 would point at the wrong line after an
    // insertion at row 1, so it is dropped.
    m_fila_cantidad = -1;
    m_modelo->inserta_fila(fila, [&] { m_doc.inserta_linea(fila, LineaDocumento()); });
}

// Opens a line only when the current one has an article, so empty lines do not pile up. From row 1
// of four, true inserts at row 4, the end, and false at row 2.
void frmTicketVentas::nuevo_articulo(bool ultima_linea)
{
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    // A closed ticket gets no more lines; the open editor is shut and the focus returns to the
    // grid.
    if (estado_cerrado()) {
        gridArticulos->setFocus();
        return;
    }
    const int fila = gridArticulos->fila();
    if (!m_doc.linea(fila).articulo.isEmpty()) {
        // Has to precede the insertion, since it prints the grid's current row, which is still the
        // finished line.
        comprueba_impresion_inmediata();
        const int nueva = ultima_linea ? m_doc.cuenta_lineas() : fila + 1;
        inserta_fila(nueva);
        gridArticulos->situa(nueva, ColArticulo);
        gridArticulos->EntradaConfirmada = false;
    }
    gridArticulos->setFocus();
}

void frmTicketVentas::eliminar_articulo(int fila)
{
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    if (estado_cerrado()) {
        gridArticulos->setFocus();
        return;
    }
    if (fila > 0)
        gridArticulos->situa(fila - 1, ColArticulo);
    m_doc.elimina_linea(gridArticulos->fila());
    m_modelo->refresca();
    gridArticulos->situa(m_doc.cuenta_lineas() - 1, ColArticulo);
    calcula_totales();
    gridArticulos->setFocus();
}

// Copies the current line, or the one above when the current is empty. On a filled row 2, a blank
// is inserted at 3 and receives the copy; on an empty row 3, row 2 is copied into it. Either way a
// fresh empty line follows.
void frmTicketVentas::repite_articulo()
{
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    if (estado_cerrado()) {
        gridArticulos->setFocus();
        return;
    }
    const bool abono = m_abonando;
    int r = gridArticulos->fila();
    if (!vacia(m_doc.linea(r))) {
        inserta_fila(r + 1);
        ++r;
    }
    if (r == 0) {
        // Nothing above the empty first line to copy.
        gridArticulos->setFocus();
        return;
    }
    LineaDocumento copia = m_doc.linea(r - 1);
    // Taking the absolute value first keeps refunds negative: 2 becomes -2, and repeating a line
    // that is already at -2 gives -2 and not 2.
    if (abono)
        copia.cantidad = -std::fabs(redondea_tipo(copia.cantidad, 3));
    pon_linea(r, copia);
    gridArticulos->situa(r, ColArticulo);
    gridArticulos->EntradaConfirmada = false;
    calcula_totales();
    // Prints the copy, on which the grid was placed just above; after the next insertion the
    // cursor is on the empty line.
    comprueba_impresion_inmediata();
    // The empty line follows the copy, whatever comes after it.
    inserta_fila(r + 1);
    gridArticulos->situa(r + 1, ColArticulo);
    gridArticulos->EntradaConfirmada = false;
    gridArticulos->setFocus();
}

// The refund is repite_articulo with m_abonando raised. The flag is lowered on an exception too,
// or the next plain repetition would come out negative.
void frmTicketVentas::abona_articulo()
{
    m_abonando = true;
    try {
        repite_articulo();
    } catch (...) {
        m_abonando = false;
        throw;
    }
    m_abonando = false;
}

void frmTicketVentas::comprueba_impresion_inmediata()
{
    if (opcion_tpv("TicketInmediato") != QLatin1String("Si") || m_formatos.isEmpty())
        return;
    const qint32 formato = codigo_antes_guion(m_formatos.first());
    // The header goes out once, ahead of the first line printed; the flag holds back later ones.
    if (!CabeceraImpresa) {
        imprime_cabecera_ticket(*bd(), formato, bdCampo(0)->text(), cliente_ticket(), a_largo(bdCampo(4)->text()));
        CabeceraImpresa = true;
    }
    const int f = gridArticulos->fila();
    // The texts come from the model, so the paper carries what the grid shows, with the
    // description cut to 18 characters.
    imprime_linea_ticket(*bd(), formato, m_modelo->texto(f, ColArticulo), m_modelo->texto(f, ColDescripcion).left(18),
                         m_modelo->texto(f, ColCantidad), m_modelo->texto(f, ColPrecio), m_modelo->texto(f, ColDescuento),
                         m_modelo->texto(f, ColImporte));
    gridArticulos->situa(f, ColArticulo);
}

void frmTicketVentas::f4_rejilla(int fila, int columna)
{
    if (columna == ColArticulo) {
        // busqueda_articulos leaves a single result in the cell's editor, so the editor is opened
        // first.
        if (!gridArticulos->editando())
            gridArticulos->situa_editor(32);
        busqueda_articulos();
        return;
    }
    if (columna == ColPrecio || columna == ColDescuento) {
        // Tariff (prices with VAT) or discount picker on the line's article.
        if (!gridArticulos->editando())
            gridArticulos->situa_editor(32);
        // What was being typed is taken out before the dialog and put back after it, so leaving
        // without a choice loses nothing.
        const QString texto = gridArticulos->cierra_editor();
        const QString ref = m_doc.linea(fila).articulo;
        ventanas_documento::frmTarifaDescuento d(*bd(), this);
        d.modelo = columna == ColPrecio ? QStringLiteral("1") : QStringLiteral("2");
        d.RefArticulo = ref;
        d.PreciosTickets = true;
        d.CodCliente = cliente_ticket();
        d.exec();
        gridArticulos->situa(fila, columna);
        gridArticulos->situa_editor(32);
        gridArticulos->txtEdit->setText(texto);
        if (!d.Eleccion)
            return;
        if (columna == ColPrecio) {
            etiNombre(2)->setText(QStringLiteral("PVP: ") + fmt(importe_tecleado(d.Resultado2), kind()));
            // A failure of the display is swallowed so that the chosen price still reaches the
            // editor below.
            if (VisorActivo)
                try {
                    visor_muestra_texto(etiNombre(2)->text(), 2);
                } catch (const std::exception &) {
                }
        }
        // The choice goes only into the editor; the line and the totals are not touched here.
        gridArticulos->txtEdit->setText(d.Resultado2);
    }
}

void frmTicketVentas::busqueda_articulos()
{
    gridArticulos->EntradaConfirmada = false;
    BuscandoArticulo = true;
    frmBuscar b(this);
    b.busca_en(QStringLiteral("Articulos"), QStringLiteral("Referencia"), QStringLiteral("Descripcion"),
               QStringLiteral("Descripcion"), true);
    // The search returns several articles through this shared list, so it is reset to one blank
    // entry before and after; blanks are skipped when reading it.
    G.CodigosSeleccionados = QStringList{QString()};
    b.exec();
    if (!b.Eleccion) {
        gridArticulos->setFocus();
        return;
    }
    QStringList codigos;
    for (const QString &c : std::as_const(G.CodigosSeleccionados))
        if (!c.isEmpty())
            codigos << c;
    G.CodigosSeleccionados = QStringList{QString()};
    // With fewer than two codes the result waits in the editor for the user to confirm. Two or
    // more are written straight into lines.
    if (codigos.size() < 2) {
        gridArticulos->txtEdit->setText(b.Resultado1);
        gridArticulos->txtEdit->show();
        gridArticulos->txtEdit->setFocus();
        return;
    }
    gridArticulos->cierra_editor();
    for (int i = 0; i < codigos.size(); ++i) {
        if (i > 0)
            nuevo_articulo(false);
        // Set on each turn because nuevo_articulo lowers it, and busca_articulo would then ignore
        // the code. If a code was added to an earlier line, its own line is free again and takes
        // the next code.
        gridArticulos->EntradaConfirmada = true;
        LineaDocumento l = m_doc.linea(gridArticulos->fila());
        l.articulo = codigos[i];
        pon_linea(gridArticulos->fila(), l);
        gridArticulos->situa(gridArticulos->fila(), ColArticulo);
        busca_articulo(codigos[i]);
        gridArticulos->situa(gridArticulos->fila(), ColArticulo);
    }
    gridArticulos->EntradaConfirmada = false;
    // Done once for the whole batch, since busca_articulo calculates totals only when it adds to
    // an earlier line.
    calcula_totales();
    gridArticulos->setFocus();
}

void frmTicketVentas::pide_cantidad()
{
    QString r;
    for (;;) {
        bool ok = false;
        // Cut to nine characters before the check, so the text tested is the text stored. An empty
        // answer ends the loop and leaves the quantity alone.
        r = pide_texto(windowTitle(), QStringLiteral("Introduzca Cantidad: "), QString(), &ok).left(9);
        if (r.isEmpty() || es_numerico(r))
            break;
        mensaje(QStringLiteral("Solo se permiten números"), Icono::Informacion, Botones::Aceptar, windowTitle());
    }
    // The editor goes back into its cell before the quantity is written, as when the cell changes.
    const int fila = gridArticulos->fila(), columna = gridArticulos->columna();
    if (gridArticulos->editando()) {
        const QString t = gridArticulos->cierra_editor();
        // The pending text is stored as not confirmed, so in the article column it is kept without
        // a lookup.
        gridArticulos->EntradaConfirmada = false;
        confirma_celda(fila, columna, t, false);
        gridArticulos->situa(fila, columna);
    }
    if (!r.isEmpty()) {
        LineaDocumento l = m_doc.linea(fila);
        l.cantidad = a_simple(r);
        // Must come before the mark is set below, because pon_linea clears the mark for this row;
        // the refresh afterwards then shows the text as typed.
        pon_linea(fila, l);
        // Shown as typed until the line is written again.
        m_fila_cantidad = fila;
        m_cantidad_tecleada = r;
        m_modelo->refresca();
        gridArticulos->situa(fila, columna);
    }
    gridArticulos->setFocus();
}

} // namespace tpv
