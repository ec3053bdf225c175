// The master-record frame's record commands: save, cancel, add, delete, refresh, search, order, copy.
#include "masters/frmFichero.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/mensajes.h"
#include "shell/ventanas/accesos_cajas.h"
#include "shell/ventanas/plataforma.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>

using namespace servicios;
using namespace shell;

namespace maestros {

bool frmFichero::pregunta_guardar()
{
    if (!Modificando && !Añadiendo)
        return false;
    const int r = mensaje(m_desc.mensaje_cambios, Icono::Pregunta, Botones::SiNoCancelar, windowTitle());
    if (r == Cancelar)
        return true;
    if (r == Si && !guardar())
        return true;   // a refused save keeps the edits on screen, as Cancel
    if (r == Si && m_cerrando)
        return true;   // the save closed a quick-add window
    Modificando = false;
    Añadiendo = false;
    return false;
}

bool frmFichero::acceso_cambios()
{
    return m_desc.contrasena < 0 || comprueba_acceso(m_desc.contrasena, windowTitle(), true);
}

// The messages of a write that did not land; true when it did.
bool frmFichero::trata_resultado(RegistroFichero::Resultado r)
{
    using R = RegistroFichero::Resultado;
    switch (r) {
    case R::Hecho:
        return true;
    case R::CodigoExiste:
        mensaje(m_desc.mensaje_existe, Icono::Informacion, Botones::Aceptar, windowTitle());
        m_llenando = true;
        propone_codigo();
        m_llenando = false;
        m_reg.empieza_alta(texto(0));
        bdCampo(0)->setFocus();
        return false;
    case R::Cambiado:
        // The edits stay on screen; the user may look at the record as it now is instead.
        if (mensaje(QStringLiteral("Otro puesto de trabajo ha modificado o eliminado este registro después de que se "
                                   "mostrara. Sus cambios no se han guardado y siguen en pantalla.")
                        + QLatin1Char('\n') + QStringLiteral("¿Desea ver el registro tal como está ahora?"),
                    Icono::Exclamacion, Botones::SiNo, windowTitle(), No)
            == Si) {
            actualiza_registro();
        }
        return false;
    case R::AccesoDenegado:
    case R::Protegido:
    case R::Eliminado:
        return false;
    }
    return false;
}

// The table read again, on the record shown or the one after it.
void frmFichero::actualiza_registro()
{
    m_reg.mostrado();
    actualizar();
}

bool frmFichero::guardar()
{
    try {
        if (Añadiendo && campo_obligatorio(bdCampo(0), etiCampo(0), windowTitle()))
            return false;
        for (int i : m_desc.obligatorios)
            if ((i != 1 || m_desc.nombre_obligatorio) && campo_obligatorio(bdCampo(i), etiCampo(i), windowTitle()))
                return false;
        const auto escribe = [this](db::TableRecordset &r) { escribe_campos(r); };
        if (Añadiendo) {
            if (const std::optional<bool> propio = guarda_alta())
                return *propio;
            if (m_reg.existe(texto(0)))
                return trata_resultado(RegistroFichero::Resultado::CodigoExiste);
            if (!comprueba_campos())
                return false;
            if (!trata_resultado(m_reg.guarda_nuevo(texto(0), escribe)))
                return false;
            lista_tras_guardar();
            guardado();
            muestra_registro();
            if (m_en_alta_rapida)
                cierra();
            return true;
        }
        if (Modificando) {
            if (!acceso_cambios())
                return false;
            if (!comprueba_campos())
                return false;
            // The controller asks the password again: answered once, it is remembered for the run.
            RegistroFichero::Resultado r = m_reg.guarda_cambios(escribe);
            if (r == RegistroFichero::Resultado::Eliminado) {
                // The edits stay on screen unless the user has the record written again.
                if (mensaje(QStringLiteral("Otro puesto de trabajo ha eliminado este registro después de que se mostrara. "
                                           "Sus cambios no se han guardado y siguen en pantalla.")
                                + QLatin1Char('\n') + QStringLiteral("¿Desea añadirlo de nuevo?"),
                            Icono::Exclamacion, Botones::SiNo, windowTitle(), No)
                    != Si)
                    return false;
                r = m_reg.guarda_eliminado(texto(0), escribe);
            }
            if (!trata_resultado(r))
                return false;
            lista_tras_guardar();
            activa_botones(m_tool, 2, false);
            guardado();
            muestra_registro();
        }
        return true;
    } catch (const std::exception &e) {
        error_general(e);
        return false;
    }
}

// Changes answered No are dropped from the screen too: the record shown before comes back.
void frmFichero::descarta_cambios()
{
    m_reg.vuelve();
    muestra_registro();
}

void frmFichero::cancelar()
{
    try {
        if (Añadiendo && !HayRegistros) {
            limpia_todo();
            habilita_todo(false);
            m_reg.mostrado();
            activa_botones(m_tool, 1, true);
            return;
        }
        if (Añadiendo || Modificando) {
            m_reg.vuelve();
            muestra_registro();
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::añadir()
{
    try {
        if (Añadiendo || pregunta_guardar())
            return;
        if (!HayRegistros)
            habilita_todo(true);
        limpia_todo();
        bdCampo(0)->setEnabled(true);
        activa_botones(m_tool, 2, true);
        m_llenando = true;
        if (m_desc.propone_codigo)
            propone_codigo();
        for (const CampoFichero &c : m_desc.campos)
            if (!c.valor_nuevo.isEmpty() && c.tipo != TipoCampo::Lista)
                pon_texto(c.indice, c.valor_nuevo == QLatin1String("hoy") ? formatea(QVariant(QDate::currentDate()))
                                                                         : c.valor_nuevo);
        valores_nuevos();
        m_llenando = false;
        m_reg.empieza_alta(texto(0));
        FocoPestaña = false;
        m_tab->setCurrentIndex(0);
        FocoPestaña = true;
        bdCampo(0)->setFocus();
    } catch (const std::exception &e) {
        m_llenando = false;
        error_general(e);
    }
}

void frmFichero::eliminar()
{
    try {
        if (Añadiendo || !HayRegistros || !rs()->hasCurrent())
            return;
        const QStringList &T = m_desc.textos;
        if (m_reg.protegido()) {
            mensaje(QStringLiteral("Imposible eliminar ") + T[4] + T[1] + QStringLiteral("con este código."),
                    Icono::Informacion, Botones::Aceptar, windowTitle());
            return;
        }
        if (mensaje(QStringLiteral("Confirma la eliminación ") + T[2] + T[1] + QLatin1Char('\n') + texto(0)
                        + (m_desc.nombre_obligatorio || m_desc.eliminacion_caja1 ? QStringLiteral(" - ") + texto(1) : QString()),
                    Icono::Pregunta, Botones::SiNo, windowTitle())
            != Si)
            return;
        const QString codigo = texto(0);
        if (!trata_resultado(m_reg.elimina()))
            return;
        delete item_de(codigo);
        muestra_registro();
    } catch (const db::Error &e) {
        if (e.number() == db::ErrNoCurrentRecord)
            limpia_todo();
        else
            error_general(e);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::actualizar()
{
    if (pregunta_guardar())
        return;
    try {
        m_reg.reabre(orden_por_codigo());
    } catch (const std::exception &e) {
        error_general(e);
        cierra();
        return;
    }
    try {
        rs()->moveLast();
        HayRegistros = rs()->hasCurrent();
    } catch (const std::exception &) {
        HayRegistros = false;
    }
    try {
        if (HayRegistros && rs()->indexes().empty()) {
            rs()->moveFirst();
        } else if (HayRegistros) {
            bool hallado;
            if (orden_por_codigo())
                hallado = rs()->seek(db::SeekOp::GreaterEqual, {m_reg.clave(texto(0))});
            else if (m_desc.caja_orden >= 0)
                hallado = rs()->seek(db::SeekOp::GreaterEqual, {es_fecha(texto(m_desc.caja_orden))
                                                                    ? QVariant(a_fecha(texto(m_desc.caja_orden)))
                                                                    : QVariant(texto(m_desc.caja_orden))});
            else
                hallado = rs()->seek(db::SeekOp::GreaterEqual, {texto(m_desc.posicion_nombre)});
            if (!hallado)
                rs()->moveFirst();
        }
    } catch (const std::exception &) {
    }
    muestra_registro();
}

void frmFichero::buscar()
{
    try {
        const bool editando = Modificando || Añadiendo;
        if (pregunta_guardar())
            return;
        frmBuscar dialogo(this);
        dialogo.tabla = m_desc.textos[0];
        dialogo.Campo1 = campo_codigo();
        dialogo.Campo2 = rs()->fields().at(1).name;
        dialogo.CampoBusqueda = m_desc.campo_busqueda >= 0 ? rs()->fields().at(m_desc.campo_busqueda).name : campo_nombre();
        dialogo.Actualiza = m_desc.busqueda_llena;
        dialogo.exec();
        if (!dialogo.Eleccion) {
            if (editando)
                descarta_cambios();
            return;
        }
        bool hallado;
        if (orden_por_codigo())
            hallado = busca_por_codigo(dialogo.Resultado1);
        else if (m_desc.posicion_nombre == 1)
            hallado = rs()->seek(db::SeekOp::Equal, {dialogo.Resultado2});
        else   // the dialog's second column is no name: the chosen code is found, the order kept
            hallado = busca_por_codigo(dialogo.Resultado1);
        if (hallado)
            muestra_registro();
        else if (editando)
            descarta_cambios();
        else
            m_reg.vuelve();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::pon_orden(bool codigo)
{
    try {
        const bool editando = Modificando || Añadiendo;
        if (pregunta_guardar())
            return;
        QAction *orden = codigo ? m_orden_codigo : m_orden_nombre;
        if (!orden || !orden->isChecked() || !rs()) {
            if (editando)
                descarta_cambios();
            return;
        }
        const int posicion = codigo ? 0 : 1;
        if (rs()->index() != rs()->indexes().at(posicion).name) {
            rs()->setIndex(posicion);
            primero();
        } else if (editando) {
            descarta_cambios();
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::orden_codigo() { pon_orden(true); }
void frmFichero::orden_nombre() { pon_orden(false); }

void frmFichero::pulsa_orden_codigo()
{
    if (!m_orden_codigo)
        return;
    m_orden_codigo->setChecked(true);
    orden_codigo();
}

void frmFichero::pulsa_orden_nombre()
{
    if (!m_orden_nombre)
        return;
    m_orden_nombre->setChecked(true);
    orden_nombre();
}

void frmFichero::imprimir() { imprime_pantalla(); }

void frmFichero::redescribe(const DescripcionFichero &d)
{
    m_desc = d;
    while (m_desc.textos.size() < 10)
        m_desc.textos << QString();
    const QStringList &T = m_desc.textos;
    PreguntaGuardado = QStringLiteral("¿Guardar los datos ") + T[2] + T[1] + QStringLiteral("actual?");
    setWindowTitle(m_desc.titulo);
    m_reg.cambia_tabla(T[0]);
    for (const CampoFichero &c : m_desc.campos)
        if (QLabel *e = etiCampo(c.indice); e && c.tipo != TipoCampo::Casilla)
            e->setText(c.etiqueta);
    for (QAction *a : m_tool->actions())
        for (const ComandoFichero &c : comandos_fichero())
            if (a->objectName() == QString::fromUtf8(c.clave))
                a->setProperty("pista", pista_boton(c.posicion));
}

void frmFichero::ayuda()
{
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(this, &f1);
}

void frmFichero::duplicar()
{
    try {
        const QStringList &T = m_desc.textos;
        if (Añadiendo && campo_obligatorio(bdCampo(0), etiCampo(0), windowTitle()))
            return;
        if (m_desc.nombre_obligatorio && campo_obligatorio(bdCampo(1), etiCampo(1), windowTitle()))
            return;
        if (!acceso_cambios())
            return;
        const QString pregunta = m_desc.pregunta_duplicado + T[2] + T[8] + T[1];
        const QString propuesto = m_reg.siguiente_codigo();
        QString codigo = pide_texto(windowTitle(), pregunta, propuesto).left(m_desc.ancho_codigo);
        while (m_reg.codigo_numerico() && !codigo.isEmpty() && !es_numerico(codigo)) {
            mensaje(QStringLiteral("Solo se permiten códigos numéricos"), Icono::Informacion, Botones::Aceptar,
                    windowTitle());
            codigo = pide_texto(windowTitle(), pregunta, propuesto).left(m_desc.ancho_codigo);
        }
        if (codigo.isEmpty())
            return;
        const auto ya_existe = [&] {
            mensaje(QStringLiteral("Ya existe ") + T[3] + T[1] + QStringLiteral("con ese código."), Icono::Informacion,
                    Botones::Aceptar, windowTitle());
        };
        if (m_reg.existe(codigo)) {
            ya_existe();
            return;
        }
        if (!comprueba_campos())
            return;
        const QString codigo_mostrado = texto(0);
        m_llenando = true;
        pon_texto(0, codigo);
        m_llenando = false;
        RegistroFichero::Resultado r;
        try {
            r = m_reg.guarda_nuevo(codigo, [this](db::TableRecordset &rr) { escribe_campos(rr); });
        } catch (...) {
            r = RegistroFichero::Resultado::Protegido;
            m_llenando = true;
            pon_texto(0, codigo_mostrado);
            m_llenando = false;
            throw;
        }
        if (r != RegistroFichero::Resultado::Hecho) {
            // The shown record keeps its own code.
            m_llenando = true;
            pon_texto(0, codigo_mostrado);
            m_llenando = false;
            ya_existe();
            return;
        }
        muestra_registro();
    } catch (const std::exception &e) {
        m_llenando = false;
        error_general(e);
    }
}

void frmFichero::salir()
{
    if (!pregunta_guardar() && !m_cerrando)
        cierra();
}

} // namespace maestros
