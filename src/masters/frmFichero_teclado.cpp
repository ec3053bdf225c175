// The master-record frame's focus and keys, and the checks of a field as the focus leaves it.
#include "masters/frmFichero.h"

#include "platform/desktop/type_ahead.h"
#include "platform/desktop/open.h"

#include "services/dinero.h"
#include "services/ventanas/abrir.h"
#include "services/ventanas/teclado_ventana.h"
#include "services/ventanas/ventana_registro.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "platform/settings/settings.h"
#include "shell/bic.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using namespace servicios;
using namespace shell;

namespace maestros {

void frmFichero::pestana_elegida(int i)
{
    if (FocoPestaña) {
        if (i < int(m_desc.pestanas_datos.size())) {
            if (QWidget *w = control_pestana(i); w && w->isEnabled())
                w->setFocus();
        } else if (PestanaActividad *a = m_actividades.at(i); a && HayRegistros) {
            if (QWidget *w = a->foco())
                w->setFocus();
        }
    }
    FocoPestaña = true;
}

void frmFichero::mueve_foco(QWidget *desde, bool adelante)
{
    int i = m_orden.indexOf(desde);
    if (i < 0) {
        focusNextPrevChild(adelante);
        return;
    }
    for (i += adelante ? 1 : -1; i >= 0 && i < m_orden.size(); i += adelante ? 1 : -1) {
        QWidget *w = m_orden[i];
        if (!w->isEnabled())
            continue;
        enfoca(w);
        return;
    }
    if (adelante)
        focusNextPrevChild(true);
}

// The control after (or before) the one with the focus in the window's focus order that takes Tab:
// shown, or on a data tab that is not shown while a data tab is, whose page then comes to the front
// (a memo, whose Tab moves on, included), as Enter goes on from a tab's last field to the next tab.
bool frmFichero::focusNextPrevChild(bool next)
{
    QWidget *desde = QApplication::focusWidget();
    const int datos = int(m_desc.pestanas_datos.size());
    const bool en_datos = m_tab->currentIndex() >= 0 && m_tab->currentIndex() < datos;
    // A page hidden with the focus in it moves the focus on by itself: not a Tab.
    if (!desde || !isAncestorOf(desde) || !desde->isVisible() || !en_datos)
        return Ventana::focusNextPrevChild(next);
    auto en_pagina_oculta = [this, datos](QWidget *w) {
        for (int t = 0; t < datos; ++t)
            if (t != m_tab->currentIndex() && m_tab->widget(t)->isAncestorOf(w))
                return w->isVisibleTo(m_paginas[size_t(t)]);
        return false;
    };
    for (QWidget *w = next ? desde->nextInFocusChain() : desde->previousInFocusChain(); w && w != desde;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!isAncestorOf(w) || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy())
            continue;
        if (w->isVisible() || en_pagina_oculta(w)) {
            for (int t = 0; t < m_tab->count(); ++t)
                if (m_tab->currentIndex() != t && m_tab->widget(t)->isAncestorOf(w)) {
                    FocoPestaña = false;
                    m_tab->setCurrentIndex(t);
                }
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return Ventana::focusNextPrevChild(next);
}

void frmFichero::inserta_en_orden(QWidget *control, int despues_de)
{
    const int i = m_orden.indexOf(bdCampo(despues_de));
    m_orden.insert(i < 0 ? m_orden.size() : i + 1, control);
}

int frmFichero::indice_de(QObject *o) const
{
    for (auto it = m_campos.begin(); it != m_campos.end(); ++it)
        if (it.value() == o)
            return it.key();
    return -1;
}

// A field tagged as the first of a data tab brings its tab to the front when it takes the focus.
void frmFichero::foco_entra(int i)
{
    m_entrada = {i, texto(i)};
    if (m_temporizadores.contains(i))
        m_temporizadores[i]->start();
    const QString tag = bdCampo(i)->property("tag").toString();
    const int pestana = tag == QLatin1String("PRIMERO1") ? 1 : tag == QLatin1String("PRIMERO2") ? 2 : -1;
    if (pestana >= 0 && m_tab->currentIndex() != pestana) {
        FocoPestaña = false;
        m_tab->setCurrentIndex(pestana);
        FocoPestaña = true;
    }
}

// The shared keyboard of the data windows, given this window's command table and its own rules.
void frmFichero::prepara_teclado()
{
    auto *t = new TecladoVentana(this);
    std::vector<TecladoVentana::Atajo> atajos = atajos_comandos(filas_comandos(this, comandos_fichero(), m_desc.textos), forma_barra());
    t->pon_atajos(std::move(atajos));
    t->busca = [this](QWidget *w) {
        const int i = indice_de(w);
        for (const CampoFichero &c : m_desc.campos)
            if (i >= 0 && c.indice == i && !c.tabla_busqueda.isEmpty()) {
                busca_registro(qobject_cast<QLineEdit *>(bdCampo(i)), etiNombre(i), c.tabla_busqueda,
                               QStringLiteral("Codigo"), c.campo_nombre(), true, QString(), false);
                return true;
            }
        return false;
    };
    t->otra = [this](QWidget *w, QKeyEvent *e) {
        try {
            return tecla(w, e);
        } catch (const std::exception &ex) {
            error_general(ex);
            return true;
        }
    };
    t->antes_de_mover = [this](QWidget *w, bool adelante) {
        try {
            return adelante ? enter_propio(w) : esc_propio(w);
        } catch (const std::exception &ex) {
            error_general(ex);
            return true;
        }
    };
    t->mueve = [this](QWidget *w, bool adelante) { mueve_foco(w, adelante); };
}

bool frmFichero::eventFilter(QObject *o, QEvent *e)
{
    try {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (const int i = indice_de(o); i >= 0)
                foco_entra(i);
            break;
        case QEvent::FocusOut:
            if (const int i = indice_de(o); i >= 0 && !m_cerrando)
                sale_de_campo(i);
            break;
        case QEvent::MouseButtonDblClick:
            if (const int i = indice_de(o); i >= 0) {
                for (const CampoFichero &c : m_desc.campos)
                    if (c.indice == i && (c.tipo == TipoCampo::Correo || c.tipo == TipoCampo::Web)) {
                        // Nothing to open in an empty box; an address no program took is said.
                        const QString t = texto(i).trimmed();
                        if (c.tipo == TipoCampo::Correo && !t.isEmpty() && !desktop::openMail(t))
                            aviso_sin_programa(t, QStringLiteral("el programa de correo"));
                        else if (c.tipo == TipoCampo::Web && !t.isEmpty() && !desktop::openWeb(t))
                            aviso_sin_programa(t, QStringLiteral("el navegador"));
                        return true;
                    }
            }
            for (auto it = m_vistas.begin(); it != m_vistas.end(); ++it)
                if (o == it.value()) {
                    desktop::openPicture(texto(it.key()));
                    if (!G.CarpetaPrograma.isEmpty())
                        QDir::setCurrent(G.CarpetaPrograma);
                    return true;
                }
            break;
        case QEvent::HoverEnter:
            if (qobject_cast<QLineEdit *>(o) || qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QLabel *>(o))
                pista(QString());
            break;
        case QEvent::MouseMove: {
            // By the pointer's place: a move over a button climbs to the toolbar and on to the window.
            const QPoint p = m_tool->mapFromGlobal(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
            if (m_tool->rect().contains(p)) {
                pista(pista_en(m_tool, p));
            } else if (o == m_tab || o == this) {
                pista(QString());
            }
            break;
        }
        default:
            break;
        }
    } catch (const std::exception &ex) {
        error_general(ex);
    }
    return Ventana::eventFilter(o, e);
}

namespace {

bool opcion_si(const char *clave)
{
    return settings::read(QStringLiteral("Opciones"), QLatin1String(clave)) == QLatin1String("Si");
}

constexpr const char *kSinBic = "XXXXXXXXXXX";

} // namespace

void frmFichero::sale_de_campo(int i)
{
    const desktop::UnaskedWork propio(this);
    if (m_temporizadores.contains(i)) {
        m_temporizadores[i]->stop();
        pista(QString());
    }
    if (i == 0) {
        // A code typed while adding that is already stored shows that record instead. The code the
        // window proposed, taken meanwhile by another workstation, keeps the add: its save says so.
        if (m_desc.muestra_codigo_guardado && Añadiendo && bdCampo(0)->isEnabled() && !texto(0).isEmpty()
            && texto(0) != m_reg.codigo_propuesto() && m_reg.existe(texto(0))) {
            const QString codigo = texto(0);
            // The new record is settled first, under the code it had before this one was typed.
            m_llenando = true;
            pon_texto(0, m_entrada.first == 0 ? m_entrada.second : m_reg.codigo_propuesto());
            m_llenando = false;
            if (pregunta_guardar()) {
                if (Añadiendo && !m_cerrando) {
                    const DevuelveFoco devuelve;
                    enfoca(bdCampo(0));
                }
                return;
            }
            if (busca_por_codigo(codigo))
                muestra_registro();
        }
        return;
    }
    const CampoFichero *campo = nullptr;
    for (const CampoFichero &c : m_desc.campos)
        if (c.indice == i)
            campo = &c;
    if (campo) {
        auto *linea = qobject_cast<QLineEdit *>(bdCampo(i));
        // Each check runs on its own; none stops a save.
        try {
            // Code 0 is no code: nothing to look up or add, unless a record 0 is stored.
            if (!campo->tabla_busqueda.isEmpty() && linea && (campo->sin_alta || linea->text().trimmed() == QLatin1String("0")))
                etiNombre(i)->setText(nombre_de(*campo, linea->text()));
            else if (!campo->tabla_busqueda.isEmpty() && bdCampo(i)->isEnabled() && (Modificando || Añadiendo))
                valida_codigo(linea, etiNombre(i), campo->tabla_busqueda, campo->campo_nombre());
            if (campo->tipo == TipoCampo::Fecha && linea && !valida_fecha(linea)) {
                const DevuelveFoco devuelve;
                enfoca(linea);
            }
            if (campo->formato_al_salir && !texto(i).isEmpty()) {
                // The figure shown in its standard form is no change of the user's (typing it was).
                const QScopedValueRollback<bool> sin_marca(m_llenando, true);
                const QVariant n = campo->dinero ? como_importe(importe_tecleado(texto(i))) : QVariant(a_simple(texto(i)));
                pon_texto(i, campo->importe ? formatea(n, int(G.MonedaPrincipal)) : formatea(n));
            }
            if (campo->provincia >= 0 && opcion_si("ComprobarProvincia"))
                provincia_codigo_postal(linea, qobject_cast<QLineEdit *>(bdCampo(campo->provincia)));
            if (campo->nif && opcion_si("ComprobarNIF"))
                comprueba_nif(linea);
            if (campo->tipo == TipoCampo::Imagen) {
                try {
                    carga_imagen(i);
                } catch (const std::exception &e) {
                    error_general(e);
                }
            }
            comprueba_banco(i, false);
        } catch (const std::exception &) {
            // A failing check leaves the boxes as they were.
        }
    }
    al_salir_campo(i);
}

// The bank block when box i was left (saving: before a save, any box): the BIC and bank name of
// the entity into empty boxes, the D.C. computed (or checked with "ComprobarDC") whichever of the
// four boxes was left last, and an IBAN prefix already there recomputed for its country. False
// when the D.C. was found wrong.
bool frmFichero::comprueba_banco(int i, bool saving)
{
    const BloqueBancario &b = m_desc.banco;
    if (!b.comprueba || b.entidad < 0)
        return true;
    const QList<int> cajas = {b.entidad, b.sucursal, b.dc, b.cuenta};
    if (!saving && !cajas.contains(i))
        return true;
    bool vacio = true;
    for (int c : cajas)
        vacio = vacio && texto(c).isEmpty();
    if (saving && vacio)
        return true;
    if ((saving || i == b.entidad) && !texto(b.entidad).isEmpty()) {
        try {
            // Our own mark of an unknown entity is no text of the user's.
            if (b.bic >= 0 && (texto(b.bic).isEmpty() || texto(b.bic) == QLatin1String(kSinBic)))
                pon_texto(b.bic, busca_bic(texto(b.entidad), true));
            if (b.banco >= 0 && texto(b.banco).isEmpty())
                pon_texto(b.banco, busca_nombre_banco(texto(b.entidad)));
        } catch (const std::exception &) {
            // Without the bank directory the boxes stay as typed.
        }
    }
    // Checked, a D.C. still to be typed is not reported while the other boxes are filled in.
    const bool dc_si = opcion_si("ComprobarDC");
    if (!saving && dc_si && i != b.cuenta && texto(b.dc).isEmpty())
        return true;
    if (!comprueba_cuenta_bancaria(qobject_cast<QLineEdit *>(bdCampo(b.dc)),
                                   texto(b.entidad).rightJustified(4, QLatin1Char('0'))
                                       + texto(b.sucursal).rightJustified(4, QLatin1Char('0')),
                                   texto(b.cuenta).rightJustified(10, QLatin1Char('0'))))
        return false;
    static const QRegularExpression prefijo(QStringLiteral("^[A-Z]{2}[0-9]{2}$"));
    if (b.iban >= 0 && prefijo.match(texto(b.iban)).hasMatch())
        pon_texto(b.iban, servicios::calcula_iban(texto(b.entidad) + texto(b.sucursal) + texto(b.dc) + texto(b.cuenta),
                                                  texto(b.iban).left(2)));
    return true;
}

// F7, the activity tabs' keys and the window's own; true when acted on.
bool frmFichero::tecla(QWidget *w, QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int k = e->key();
    // F12, with any modifier and passed on: to the list, and from it to the box after the code. The
    // key climbing on to the parents of the control acts no more.
    if (k == Qt::Key_F12 && m_lista && w == QApplication::focusWidget()) {
        if (!m_lista->hasFocus())
            m_lista->setFocus();
        else if (HayRegistros && bdCampo(1))
            bdCampo(1)->setFocus();
        return false;
    }
    if (m == Qt::NoModifier && k == Qt::Key_F7 && btnAnotaciones) {
        anotaciones();
        return true;
    }
    if (m == Qt::NoModifier && (k == Qt::Key_F2 || k == Qt::Key_F3 || k == Qt::Key_F5 || k == Qt::Key_F6
                                || k == Qt::Key_F8 || k == Qt::Key_F9)) {
        const int t = m_tab->currentIndex();
        if (t >= 0 && t < int(m_actividades.size()) && m_actividades[t])
            return m_actividades[t]->tecla(k);
        return false;
    }
    return tecla_propia(k, m);
}

// Enter: a new line in written notes, the save question in the last field; true when acted on.
bool frmFichero::enter_propio(QWidget *w)
{
    if (indice_de(w) < 0)
        return false;
    auto *memo = qobject_cast<QPlainTextEdit *>(w);
    if (memo && !memo->toPlainText().isEmpty() && !m_en_alta_rapida) {
        memo->textCursor().insertText(QStringLiteral("\n"));
        return true;
    }
    if (w->property("tag").toString() != QLatin1String("ULTIMO"))
        return false;
    if ((Modificando || Añadiendo) && mensaje(PreguntaGuardado, Icono::Pregunta, Botones::SiNo, windowTitle()) == Si
        && guardar() && !m_cerrando) {
        m_tab->setCurrentIndex(0);
        pestana_elegida(0);
    }
    return true;
}

// Esc: the code field, or the name while not adding, cancels; a tab's first field goes back to the
// box its description names; true when acted on.
bool frmFichero::esc_propio(QWidget *w)
{
    if (w == bdCampo(0) || (w == bdCampo(1) && !Añadiendo)) {
        cancelar();
        return true;
    }
    const int i = indice_de(w);
    for (const CampoFichero &c : m_desc.campos)
        if (i >= 0 && c.indice == i && c.atras >= 0 && bdCampo(c.atras) && bdCampo(c.atras)->isEnabled()) {
            enfoca(bdCampo(c.atras));
            return true;
        }
    return false;
}

} // namespace maestros
