// The line-grid editing of the windows outside the document frame: commits, article filling,
// quantity checks, the F4 searches and the insertion and removal of lines.
#include "document_windows/frmEdicionLineas.h"

#include "services/busquedas.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>

using namespace servicios;
using namespace documentos;

namespace ventanas_documento {

// Turns what the grid reports (a committed cell, F4, a change) into edits of the Documento. Each
// edit follows one pattern: copy the line, alter the copy, put it back with pon_linea, refresh the
// model and place the cursor. The constructor ties the grid's callbacks to confirma_celda,
// f4_celda and modifica, and article codes to be priced go through llena. Pricing, checks, pickers
// and totals are hooks of the window, and each is tested before it is called, so a window may
// leave them unset. A single F4 result is left in the cell editor and reaches the line only when
// that editor is committed.
LineaDocumento linea_de_articulo(LineaDocumento l, const QString &codigo, const LineaPreciada &p)
{
    l.articulo = codigo;
    l.descripcion = p.descripcion.value(0);
    l.coste = p.coste;
    l.cantidad = p.cantidad;
    l.precio = p.precio;
    l.descuento = p.descuento;
    l.iva = p.iva;
    l.re = p.re;
    l.trabajo = p.trabajo;
    return l;
}

void muestra_articulo_puesto(RejillaLineas *rejilla, int fila, const LineaPreciada &p, const std::function<void()> &totales)
{
    rejilla->modelo()->refresca();
    // The column is looked up by field, so the jump holds whatever columns this grid shows.
    rejilla->situa(fila, rejilla->modelo()->columna_de(CampoLinea::Cantidad));
    if (p.aviso_stock) {
        // The totals stand for the new line while the notice is up.
        if (totales)
            totales();
        mensaje(QStringLiteral("Stock inferior al mínimo."), Icono::Informacion, Botones::Aceptar, p.titulo_aviso);
        rejilla->setFocus();
    }
}

EdicionLineas::EdicionLineas(Documento &documento, RejillaLineas *rejilla, QWidget *ventana)
    : m_doc(documento), m_rejilla(rejilla), m_modelo(rejilla->modelo()), m_ventana(ventana)
{
    // The callbacks capture this, so the object must stay at its address for as long as the grid
    // can call them.
    m_rejilla->al_confirmar = [this](int f, int c, const QString &t, bool e) { confirma_celda(f, c, t, e); };
    m_rejilla->al_f4 = [this](int f, int c) { return f4_celda(f, c); };
    m_rejilla->al_cambiar = [this] { modifica(); };
}

void EdicionLineas::modifica()
{
    if (al_modificar)
        al_modificar();
}

// Does not raise the changed flag, which is the caller's part. The totals run here only ahead of a
// stock notice, so the caller recomputes them when it gets true.
bool EdicionLineas::pon_articulo(const QString &codigo)
{
    const int f = m_rejilla->fila();
    // With no code or no pricing hook the line is left as it stands and the cursor returns to the
    // first column.
    if (codigo.isEmpty() || !precia) {
        m_rejilla->situa(f, 0);
        return false;
    }
    const LineaPreciada p = precia(codigo);
    LineaDocumento l = m_doc.linea(f);
    if (!p.existe) {
        // The quantity and the machine stay; the code is emptied for another one.
        LineaDocumento vacia;
        vacia.cantidad = l.cantidad;
        vacia.maquina = l.maquina;
        m_doc.pon_linea(f, vacia);
        m_modelo->refresca();
        QApplication::beep();
        mensaje(QStringLiteral("Este Artículo no existe."), Icono::Informacion, Botones::Aceptar, m_ventana->windowTitle());
        m_rejilla->situa(f, 0);
        m_rejilla->setFocus();
        return false;
    }
    // l was read from the document, so fields the pricing does not carry, such as maquina, survive
    // a change of article.
    m_doc.pon_linea(f, linea_de_articulo(l, codigo, p));
    muestra_articulo_puesto(m_rejilla, f, p, al_totales);
    return true;
}

void EdicionLineas::nuevo_articulo()
{
    const int f = m_rejilla->fila();
    // The editor is closed before the rows shift, or it could stay open over a cell that now
    // belongs to another line.
    if (m_rejilla->editando())
        m_rejilla->cierra_editor();
    // A purchase line inserted after another takes that line's machine.
    documentos::LineaDocumento nueva;
    if (m_doc.tipo().compra && f >= 0 && f < m_doc.cuenta_lineas())
        nueva.maquina = m_doc.linea(f).maquina;
    m_doc.inserta_linea(f + 1, nueva);
    m_modelo->refresca();
    m_rejilla->situa(f + 1, 0);
    m_rejilla->EntradaConfirmada = false;
    m_rejilla->setFocus();
    modifica();
}

void EdicionLineas::eliminar_articulo(int fila)
{
    const int f = fila >= 0 ? fila : m_rejilla->fila();
    if (m_rejilla->editando())
        m_rejilla->cierra_editor();
    m_doc.elimina_linea(f);
    m_modelo->refresca();
    // The cursor keeps its row number, which now holds the following line, unless the last one
    // went: removing row 4 of 5 leaves 4 lines, and min(4, 3) puts it on row 3.
    m_rejilla->situa(std::min(f, m_doc.cuenta_lineas() - 1), 0);
    m_rejilla->setFocus();
    modifica();
}

// The window's own filling wins over pon_articulo. Either way the result tells confirma_celda
// whether the totals are due.
bool EdicionLineas::llena(const QString &codigo)
{
    return rellena ? rellena(codigo) : pon_articulo(codigo);
}

void EdicionLineas::confirma_celda(int f, int c, const QString &t, bool confirmada)
{
    // A commit for a row the document does not have is dropped before the changed flag is raised.
    if (f < 0 || f >= m_doc.cuenta_lineas())
        return;
    const CampoLinea campo = m_modelo->columna(c).campo;
    LineaDocumento l = m_doc.linea(f);
    modifica();
    if (campo == CampoLinea::Articulo) {
        l.articulo = t;
        // The code is stored before llena runs, so a filling that reads the current line already
        // finds it there.
        m_doc.pon_linea(f, l);
        m_modelo->refresca();
        m_rejilla->situa(f, c);
        // A cell left without Enter keeps the code alone: no pricing, no totals.
        if (confirmada && llena(t) && al_totales)
            al_totales();
        return;
    }
    ModeloLineas::pon_texto(l, campo, t);
    std::optional<ComprobacionCantidad> q;
    if (campo == CampoLinea::Cantidad && !l.articulo.isEmpty() && comprueba) {
        // The check sees the line with the typed quantity already in it. Its answer replaces the
        // quantity and, when it brings one, the price, so the line is stored once with the final
        // figures.
        q = comprueba(l);
        l.cantidad = q->cantidad;
        if (q->precio)
            l.precio = *q->precio;
    }
    m_doc.pon_linea(f, l);
    m_modelo->refresca();
    m_rejilla->situa(f, c);
    if (q && q->aviso_stock) {
        // The totals stand for the new quantity while the notice is up.
        if (al_totales)
            al_totales();
        mensaje(QStringLiteral("Stock inferior al mínimo."), Icono::Informacion, Botones::Aceptar, q->titulo_aviso);
        m_rejilla->setFocus();
    }
    // A description or a cost does not call for new totals; the other fields handled here do.
    if (campo != CampoLinea::Descripcion && campo != CampoLinea::Coste && al_totales)
        al_totales();
}

QString EdicionLineas::pide_numero(const QString &pregunta, const QString &defecto) const
{
    for (;;) {
        // Each new round starts again from defecto, not from the refused text.
        const QString r = pide_texto(m_ventana->windowTitle(), pregunta, defecto);
        if (r.isEmpty() || es_numerico(r))
            return r;
        mensaje(QStringLiteral("Solo se permiten valores numéricos"), Icono::Informacion, Botones::Aceptar,
                m_ventana->windowTitle());
    }
}

// True means the key was dealt with, also when the user cancelled the picker or the question.
bool EdicionLineas::f4_celda(int f, int c)
{
    const CampoLinea campo = m_modelo->columna(c).campo;
    if (campo == CampoLinea::Precio || campo == CampoLinea::Descuento) {
        elige(f, c);
        return true;
    }
    // While the quantity is being typed F4 skips this question, and the column test below returns
    // false.
    if (campo == CampoLinea::Cantidad && !m_rejilla->editando()) {
        // So many boxes of the article's units.
        const QString unidades =
            busca_campo(QStringLiteral("Articulos"), m_doc.linea(f).articulo, QStringLiteral("Unidades Bulto"));
        const QString r = pide_numero(QStringLiteral("Introduzca el número de cajas (1 caja = ") + unidades +
                                          QStringLiteral(" unidades): "),
                                      QStringLiteral("1"));
        m_rejilla->setFocus();
        if (r.isEmpty())
            return true;
        // Multiplied in 64 bits and then clamped: 12 units by 5 boxes gives 60, while 100000 by
        // 100000 would pass the 32-bit range and is cut to 2147483647.
        const qint64 q = qint64(a_largo(unidades)) * qint64(a_largo(r));
        m_rejilla->situa_editor(0);
        m_rejilla->txtEdit->setText(QString::number(std::clamp<qint64>(q, INT32_MIN, INT32_MAX)));
        return true;
    }
    if (campo != CampoLinea::Articulo)
        return false;
    busca_articulos(f);
    return true;
}

void EdicionLineas::elige(int f, int c)
{
    if (!elige_tarifa)
        return;
    // The line's article is read with the editor's text already in its cell, checked as Enter checks
    // it: a refused figure stays in the editor and the list is not opened.
    if (m_rejilla->editando()) {
        m_rejilla->acepta_editor();
        if (m_rejilla->editando())
            return;
    }
    m_rejilla->EntradaConfirmada = false;
    // A row outside the document gives the picker an empty reference.
    const QString referencia = f >= 0 && f < m_doc.cuenta_lineas() ? m_doc.linea(f).articulo : QString();
    const EleccionTarifa e = elige_tarifa(m_modelo->columna(c).campo, referencia);
    m_rejilla->situa(f, c);
    m_rejilla->setFocus();
    if (!e.Eleccion)
        return;
    m_rejilla->situa_editor(0);
    m_rejilla->txtEdit->setText(e.Resultado2);
    m_rejilla->txtEdit->end(false);
    modifica();
}

void EdicionLineas::busca_articulos(int f)
{
    frmBuscar b(m_ventana);
    b.busca_en(QStringLiteral("Articulos"), QStringLiteral("Referencia"), QStringLiteral("Descripcion"),
               QStringLiteral("Descripcion"), true);
    // The search window hands back several codes through this global list, so codes of an earlier
    // search must be gone before it opens.
    G.CodigosSeleccionados.clear();
    b.exec();
    if (!b.Eleccion)
        return;
    QStringList codigos;
    for (const QString &s : G.CodigosSeleccionados)
        if (!s.isEmpty())
            codigos << s;
    // Blank entries no longer count here. With fewer than two codes the result waits in the
    // editor, to be confirmed like a typed one.
    if (codigos.size() < 2) {
        m_rejilla->situa(f, 0);
        m_rejilla->situa_editor(0);
        m_rejilla->txtEdit->setText(b.Resultado1);
        return;
    }
    // The first code on the current line, each further one on a line inserted below.
    if (m_rejilla->editando())
        m_rejilla->cierra_editor();
    m_rejilla->situa(f, 0);
    for (int i = 0; i < codigos.size(); ++i) {
        if (i > 0)
            nuevo_articulo();
        // The row is read anew on each turn because nuevo_articulo moves the cursor down: three
        // codes starting on row 2 fill rows 2, 3 and 4.
        LineaDocumento l = m_doc.linea(m_rejilla->fila());
        l.articulo = codigos[i];
        m_doc.pon_linea(m_rejilla->fila(), l);
        llena(codigos[i]);
    }
    G.CodigosSeleccionados = QStringList{QString()};
    modifica();
    // One final recomputation serves the whole batch, since the results of llena are not looked at
    // above.
    if (al_totales)
        al_totales();
}

} // namespace ventanas_documento
