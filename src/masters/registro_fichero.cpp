// The widget-free record controller of the master windows.
#include "masters/registro_fichero.h"

#include "masters/anotaciones.h"
#include "services/formatos.h"
#include "services/numeracion.h"

using namespace servicios;

namespace maestros {

namespace {

// The record in the buffer written by escribe and stored; an engine error numbered numero cancels it
// and answers true, any other failure cancels it and goes on.
bool guarda_buffer(db::TableRecordset &rs, const RegistroFichero::Escritor &escribe, int numero)
{
    try {
        escribe(rs);
        rs.update();
    } catch (const db::Error &e) {
        rs.cancelUpdate();
        if (e.number() == numero)
            return true;
        throw;
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
    return false;
}

} // namespace

RegistroFichero::RegistroFichero(QString tabla, QList<qint32> protegidos, int contrasena)
    : m_tabla(std::move(tabla)), m_protegidos(std::move(protegidos)), m_contrasena(contrasena)
{
}

void RegistroFichero::abre()
{
    m_rs = db::shared()->openTable(m_tabla);
    // A table without an index holds one record (the company's): shown from its first row.
    const bool sin_indice = m_rs->indexes().empty();
    if (!sin_indice)
        m_rs->setIndex(0);
    // Whether there are records is whether a first or last one is found, without counting the table.
    if (sin_indice)
        m_rs->moveFirst();
    else
        m_rs->moveLast();
    HayRegistros = m_rs->hasCurrent();
}

void RegistroFichero::reabre(bool por_codigo)
{
    m_rs.reset();
    m_rs = db::shared()->openTable(m_tabla);
    if (!m_rs->indexes().empty())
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
    QString codigo = siguiente_numero(m_tabla, 0, SerieTablaCompleta);
    if (!m_rs)
        return codigo;
    if (codigo_numerico()) {
        if (ancho_codigo <= 0 || codigo.size() <= ancho_codigo || propuesta_mas_alta)
            return codigo;
        // The highest code + 1 no longer fits the box: the lowest free code from 1 that does.
        const QString campo = db::quoted(m_rs->fields().at(0).name);
        const QString t = db::quoted(m_tabla);
        const QVariant libre = db::shared()->scalar(
            QStringLiteral("SELECT MIN(n) FROM (SELECT 1 AS n UNION ALL SELECT %1 + 1 FROM %2 WHERE %1 >= 0) "
                           "WHERE n NOT IN (SELECT %1 FROM %2)")
                .arg(campo, t));
        const QString propuesta = libre.isNull() ? QString() : QString::number(libre.toLongLong());
        return propuesta.size() <= ancho_codigo ? propuesta : QString();
    }
    // A text key's last code may not read as a number: its trailing digits move on (a "1" is
    // added when it has none) until the code is free, so the proposal is never a code in use.
    const int ancho = m_rs->fields().at(0).size > 0 ? m_rs->fields().at(0).size : 15;
    for (int vuelta = 0; existe(codigo) && vuelta < 1000; ++vuelta) {
        int p = int(codigo.size());
        while (p > 0 && codigo.at(p - 1).isDigit())
            --p;
        const QString base = codigo.left(p);
        const QString cifras = codigo.mid(p);
        QString siguiente = cifras.isEmpty() ? QStringLiteral("1") : QString::number(cifras.toLongLong() + 1);
        if (siguiente.size() < cifras.size())
            siguiente = siguiente.rightJustified(int(cifras.size()), QLatin1Char('0'));
        codigo = (base + siguiente).right(ancho);
    }
    return codigo;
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
        // Another workstation may have inserted the code between the check and the insert.
        if (guarda_buffer(*m_rs, escribe, db::ErrDuplicateKey))
            return Resultado::CodigoExiste;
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
        try {
            m_rs->edit();
        } catch (const db::Error &e) {
            if (e.number() == db::ErrNoCurrentRecord)
                return Resultado::Eliminado;
            throw;
        }
        if (guarda_buffer(*m_rs, escribe, ErrRegistroCambiado))
            return Resultado::Cambiado;
        t.commit();
    }
    Modificando = false;
    return Resultado::Hecho;
}

RegistroFichero::Resultado RegistroFichero::guarda_eliminado(const QString &codigo, const Escritor &escribe)
{
    const Resultado r = guarda_nuevo(codigo, escribe);
    if (r == Resultado::Hecho)
        Modificando = false;
    return r;
}

bool RegistroFichero::protegido() const
{
    const QVariant codigo = m_rs->value(0);
    // A text key is protected only when it reads as one of the numbers ("0", "00"); "ABC" never is.
    if (!codigo_numerico() && !es_numerico(codigo.toString().trimmed()))
        return false;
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
    HayRegistros = m_rs->hasCurrent();
    return Resultado::Hecho;
}

void RegistroFichero::vuelve()
{
    if (HayRegistros && MarcadorActual)
        m_rs->setBookmark(MarcadorActual);
}

} // namespace maestros
