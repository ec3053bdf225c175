// The widget-free record controller of the master windows.
#include "masters/registro_fichero.h"

#include "masters/anotaciones.h"
#include "services/formatos.h"
#include "services/numeracion.h"

RegistroFichero::RegistroFichero(QString tabla, QList<qint32> protegidos, int contrasena)
    : m_tabla(std::move(tabla)), m_protegidos(std::move(protegidos)), m_contrasena(contrasena)
{
}

void RegistroFichero::abre()
{
    m_rs = db::shared()->openTable(m_tabla);
    m_rs->setIndex(0);
    HayRegistros = m_rs->recordCount() != 0;
    if (HayRegistros)
        m_rs->moveLast();
}

void RegistroFichero::reabre(bool por_codigo)
{
    m_rs.reset();
    m_rs = db::shared()->openTable(m_tabla);
    m_rs->setIndex(por_codigo ? 0 : 1);
}

void RegistroFichero::mostrado()
{
    MarcadorActual = m_rs && m_rs->hasCurrent() ? m_rs->bookmark() : 0;
    Modificando = false;
    Añadiendo = false;
    m_propuesto.clear();
}

bool RegistroFichero::cambia()
{
    if (Modificando || Añadiendo)
        return false;
    Modificando = true;
    return true;
}

void RegistroFichero::empieza_alta(const QString &propuesto)
{
    Añadiendo = true;
    m_propuesto = propuesto;
}

bool RegistroFichero::codigo_numerico() const
{
    return !m_rs || m_rs->fields().at(0).type != db::FieldType::Text;
}

QVariant RegistroFichero::clave(const QString &codigo) const
{
    return codigo_numerico() ? QVariant(a_largo(codigo)) : QVariant(codigo);
}

bool RegistroFichero::existe(const QString &codigo) const
{
    if (codigo_numerico() && !es_numerico(codigo))
        return false;
    const QString campo = m_rs->fields().at(0).name;
    return !db::shared()
                ->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(db::quoted(m_tabla), db::quoted(campo)),
                         {clave(codigo)})
                .isNull();
}

QString RegistroFichero::siguiente_codigo() const
{
    return siguiente_numero(m_tabla, 0, SerieTablaCompleta);
}

bool RegistroFichero::busca_codigo(const QString &codigo)
{
    if (!m_rs || (codigo_numerico() && !es_numerico(codigo)))
        return false;
    const QString indice = m_rs->index();
    const db::Bookmark antes = m_rs->hasCurrent() ? m_rs->bookmark() : 0;
    m_rs->setIndex(0);
    const bool hallado = m_rs->seek(db::SeekOp::Equal, {clave(codigo)});
    const db::Bookmark marca = hallado ? m_rs->bookmark() : antes;
    m_rs->setIndex(indice);
    if (hallado || antes)
        m_rs->setBookmark(marca);
    return hallado;
}

RegistroFichero::Resultado RegistroFichero::guarda_nuevo(const QString &codigo, const Escritor &escribe)
{
    if (escritura_propia) {
        try {
            escritura_propia(codigo, true);
        } catch (const db::Error &e) {
            if (e.number() == db::ErrDuplicateKey)
                return Resultado::CodigoExiste;
            throw;
        }
        HayRegistros = true;
        busca_codigo(codigo);
        return Resultado::Hecho;
    }
    {
        db::Transaction t(*db::shared());
        if (existe(codigo))
            return Resultado::CodigoExiste;
        m_rs->addNew();
        try {
            escribe(*m_rs);
            m_rs->update();
        } catch (const db::Error &e) {
            m_rs->cancelUpdate();
            // Another workstation inserted the code between the check and the insert.
            if (e.number() == db::ErrDuplicateKey)
                return Resultado::CodigoExiste;
            throw;
        } catch (...) {
            m_rs->cancelUpdate();
            throw;
        }
        t.commit();
    }
    HayRegistros = true;
    m_rs->setBookmark(m_rs->lastModified());
    return Resultado::Hecho;
}

RegistroFichero::Resultado RegistroFichero::guarda_cambios(const Escritor &escribe)
{
    if (m_contrasena >= 0 && !comprueba_acceso(m_contrasena))
        return Resultado::AccesoDenegado;
    if (escritura_propia) {
        try {
            escritura_propia(m_rs->value(0).toString(), false);
        } catch (const db::Error &e) {
            if (e.number() == ErrRegistroCambiado)
                return Resultado::Cambiado;
            throw;
        }
        m_rs->reload();
        Modificando = false;
        return Resultado::Hecho;
    }
    {
        db::Transaction t(*db::shared());
        m_rs->edit();
        try {
            escribe(*m_rs);
            m_rs->update();
        } catch (const db::Error &e) {
            m_rs->cancelUpdate();
            if (e.number() == ErrRegistroCambiado)
                return Resultado::Cambiado;
            throw;
        } catch (...) {
            m_rs->cancelUpdate();
            throw;
        }
        t.commit();
    }
    Modificando = false;
    return Resultado::Hecho;
}

bool RegistroFichero::protegido() const
{
    const QVariant codigo = m_rs->value(0);
    for (qint32 p : m_protegidos)
        if (!codigo.isNull() && codigo.toLongLong() == p)
            return true;
    return false;
}

RegistroFichero::Resultado RegistroFichero::elimina()
{
    if (protegido())
        return Resultado::Protegido;
    if (m_contrasena >= 0 && !comprueba_acceso(m_contrasena))
        return Resultado::AccesoDenegado;
    try {
        // The record and its notes go together.
        db::Transaction t(*db::shared());
        borra_anotaciones(m_tabla, formatea(m_rs->value(0)));
        m_rs->deleteCurrent();
        t.commit();
    } catch (const db::Error &e) {
        if (e.number() == ErrRegistroCambiado)
            return Resultado::Cambiado;
        throw;
    }
    m_rs->movePrevious();
    if (m_rs->bof())
        m_rs->moveFirst();
    HayRegistros = m_rs->recordCount() != 0;
    return Resultado::Hecho;
}

void RegistroFichero::vuelve()
{
    if (HayRegistros && MarcadorActual)
        m_rs->setBookmark(MarcadorActual);
}
