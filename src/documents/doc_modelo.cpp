// The document model: a document's header and lines in memory, their totals, and their load, save
// and delete in one transaction with the stock they move.
#include "documents/doc_modelo.h"

#include "articles/composicion.h"
#include "documents/totales.h"
#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "services/globales.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using namespace servicios;

namespace documentos {

namespace {

const QString CampoNumero = QStringLiteral("Numero");

// The stored fields of a line, in the order of the line table.
const char *const CamposLinea[] = {"Numero", "Linea", "Articulo", "Descripcion", "Coste",
                                   "Cantidad", "Precio", "Descuento", "IVA", "RE"};

db::Error cambiado_en_otro_puesto()
{
    return db::Error(db::ErrRecordChanged,
                     QStringLiteral("Otra estación de trabajo ha modificado este documento desde que se leyó. "
                                    "Los cambios no se han guardado."));
}

} // namespace

QString singular_frase(const QString &tipo)
{
    const int blanco = tipo.indexOf(QLatin1Char(' '));
    QString primera = (blanco < 0 ? tipo : tipo.left(blanco)).chopped(tipo.isEmpty() ? 0 : 1);
    if (primera.endsWith(QLatin1Char('e'), Qt::CaseInsensitive))
        primera.chop(1);
    return blanco < 0 ? primera : primera + tipo.mid(blanco);
}

TipoDocumento tipo_documento(const QString &nombre)
{
    TipoDocumento t;
    t.nombre = nombre;
    t.singular = singular_frase(nombre);
    if (nombre == QLatin1String("Albaranes de Venta")) {
        t.signo_stock = -1;
        t.bloqueo_facturado = true;
        t.texto_bloqueo = QStringLiteral("albarán");
    }
    // Sales tickets: prices with VAT, stock taken, invoiced by the cash closing.
    if (nombre == QLatin1String("Tickets de Venta")) {
        t.signo_stock = -1;
        t.bloqueo_facturado = true;
        t.texto_bloqueo = QStringLiteral("ticket");
        t.con_comision = false;
        t.precios_con_iva = true;
    }
    return t;
}

bool LineaDocumento::operator==(const LineaDocumento &o) const
{
    return articulo == o.articulo && descripcion == o.descripcion && coste == o.coste && cantidad == o.cantidad &&
           precio == o.precio && descuento == o.descuento && iva == o.iva && re == o.re;
}

float LineaDocumento::importe() const
{
    const float bruto = precio * cantidad;
    const float dto = descuento * bruto / 100.0f;
    return bruto - dto;
}

qint32 numero_de_textos(const QString &serie, const QString &contador)
{
    bool ok = false;
    const qint64 n = (serie.trimmed() + contador.trimmed()).toLongLong(&ok);
    return ok && n >= 0 && n <= std::numeric_limits<qint32>::max() ? qint32(n) : 0;
}

qint32 siguiente_contador(db::Database &bd, const QString &tabla, qint32 serie)
{
    const qint64 desde = qint64(serie) * 100000;
    const QVariant ultimo =
        bd.scalar(QStringLiteral("SELECT MAX(\"Numero\") FROM %1 WHERE \"Numero\" BETWEEN ? AND ?").arg(db::quoted(tabla)),
                  {desde, desde + 99999});
    if (ultimo.isNull())
        return 1;
    const qint64 contador = ultimo.toLongLong() - desde;
    if (contador >= 99999)
        throw db::Error(db::ErrOverflow, QStringLiteral("La serie %1 está completa.").arg(serie, 2, 10, QLatin1Char('0')));
    return qint32(contador + 1);
}

Documento::Documento(TipoDocumento tipo) : m_tipo(std::move(tipo))
{
}

void Documento::pon_numero(qint32 numero, bool automatico)
{
    m_numero = numero;
    m_automatico = automatico;
}

void Documento::limpia()
{
    m_nuevo = m_modificado = m_automatico = false;
    m_numero = 0;
    m_cabecera.clear();
    m_cabecera_leida.clear();
    m_lineas.assign(1, LineaDocumento());
    m_lineas_leidas.clear();
}

void Documento::nuevo_documento(db::Database &bd, qint32 serie)
{
    limpia();
    m_nuevo = true;
    pon_numero(qint32(qint64(serie) * 100000 + siguiente_contador(bd, m_tipo.tabla_cabecera(), serie)), true);
}

QVariant Documento::valor(const QString &campo) const
{
    return m_cabecera.value(campo);
}

void Documento::pon_valor(const QString &campo, const QVariant &v)
{
    m_cabecera.insert(campo, v);
    m_modificado = true;
}

void Documento::pon_linea(int i, const LineaDocumento &l)
{
    if (i >= int(m_lineas.size()))
        m_lineas.resize(size_t(i) + 1);
    m_lineas[size_t(i)] = l;
    m_modificado = true;
}

void Documento::inserta_linea(int i, const LineaDocumento &l)
{
    i = std::clamp(i, 0, int(m_lineas.size()));
    m_lineas.insert(m_lineas.begin() + i, l);
    m_modificado = true;
}

void Documento::elimina_linea(int i)
{
    if (i < 0 || i >= int(m_lineas.size()))
        return;
    if (m_lineas.size() == 1)
        m_lineas[0] = LineaDocumento();
    else
        m_lineas.erase(m_lineas.begin() + i);
    m_modificado = true;
}

void Documento::pon_lineas(std::vector<LineaDocumento> l)
{
    m_lineas = std::move(l);
    if (m_lineas.empty())
        m_lineas.emplace_back();
    m_modificado = true;
}

DocumentoTotales Documento::para_totales() const
{
    DocumentoTotales d;
    d.ticket = m_tipo.precios_con_iva;
    d.moneda = qint16(m_cabecera.value(QStringLiteral("Moneda"), int(G.MonedaPrincipal)).toInt());
    d.descuento_pp = m_cabecera.value(QStringLiteral("Descuento PP")).toFloat();
    d.gastos = m_cabecera.value(QStringLiteral("Gastos")).toFloat();
    d.portes = m_cabecera.value(QStringLiteral("Portes")).toFloat();
    d.con_comision = m_tipo.con_comision;
    if (d.con_comision) {
        d.comision_sobre_total = m_cabecera.value(QStringLiteral("Aplicar Comision")).toString() == QLatin1String("Total");
        d.comision = m_cabecera.value(QStringLiteral("Comision")).toFloat();
    }
    d.lineas.reserve(m_lineas.size());
    for (const LineaDocumento &l : m_lineas) {
        LineaTotales t;
        t.cantidad = l.cantidad;
        t.precio = l.precio;
        t.descuento = l.descuento;
        t.iva = l.iva;
        t.re = l.re;
        t.trabajo = l.trabajo;
        d.lineas.push_back(t);
    }
    return d;
}

TotalesDocumento Documento::totales(const ReglasTotales &reglas) const
{
    return calcula_totales(para_totales(), reglas);
}

void Documento::lee_lineas(db::Database &bd, qint32 numero, std::vector<LineaDocumento> &lineas) const
{
    lineas.clear();
    db::Cursor c(bd,
                 QStringLiteral("SELECT L.\"Articulo\", L.\"Descripcion\", L.\"Coste\", L.\"Cantidad\", L.\"Precio\", "
                                "L.\"Descuento\", L.\"IVA\", L.\"RE\", NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) "
                                "FROM %1 AS L LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                                "WHERE L.\"Numero\" = ? ORDER BY L.\"Linea\"")
                     .arg(db::quoted(m_tipo.tabla_lineas())),
                 {numero});
    while (c.next()) {
        LineaDocumento l;
        l.articulo = c.text(0);
        l.descripcion = c.text(1);
        l.coste = c.single(2);
        l.cantidad = c.single(3);
        l.precio = c.single(4);
        l.descuento = c.single(5);
        l.iva = c.single(6);
        l.re = c.single(7);
        l.trabajo = c.isNull(8) || c.integer(8) != 0;
        lineas.push_back(std::move(l));
    }
}

bool Documento::carga(db::Database &bd, qint32 numero)
{
    limpia();
    db::FieldValues cab = db::readRecord(bd, m_tipo.tabla_cabecera(), {{CampoNumero, numero}});
    if (cab.isEmpty())
        return false;
    m_numero = numero;
    m_cabecera = cab;
    m_cabecera_leida = std::move(cab);
    lee_lineas(bd, numero, m_lineas_leidas);
    m_lineas = m_lineas_leidas;
    if (m_lineas.empty())
        m_lineas.emplace_back();
    return true;
}

Rechazo Documento::comprueba_guardar() const
{
    if (!m_nuevo && m_tipo.bloqueo_facturado && m_cabecera_leida.value(QStringLiteral("Facturado")).toBool() &&
        m_cabecera.value(QStringLiteral("Facturado")).toBool())
        return {true, QStringLiteral("Imposible modificar un %1 ya facturado.").arg(m_tipo.texto_bloqueo)};
    return {};
}

Rechazo Documento::comprueba_eliminar() const
{
    if (m_tipo.bloqueo_facturado && m_cabecera_leida.value(QStringLiteral("Facturado")).toBool() &&
        m_cabecera.value(QStringLiteral("Facturado")).toBool())
        return {true, QStringLiteral("Imposible eliminar un %1 ya facturado.").arg(m_tipo.texto_bloqueo)};
    return {};
}

db::FieldValues Documento::valores_cabecera(db::Database &bd) const
{
    db::FieldValues v;
    for (const db::FieldDef &f : bd.fields(m_tipo.tabla_cabecera()))
        if (m_cabecera.contains(f.name))
            v.insert(f.name, m_cabecera.value(f.name));
    v.insert(CampoNumero, m_numero);
    // A document keeps its own currency; a new one is in the main currency.
    if (m_nuevo || !m_cabecera_leida.contains(QStringLiteral("Moneda")))
        v.insert(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
    else
        v.insert(QStringLiteral("Moneda"), m_cabecera_leida.value(QStringLiteral("Moneda")));
    return v;
}

std::vector<std::pair<QString, double>> cantidades_por_articulo(db::Database &bd, const std::vector<LineaDocumento> &lineas,
                                                               bool redondea)
{
    std::map<QString, double> suma;
    for (const LineaDocumento &l : lineas) {
        if (l.articulo.isEmpty())
            continue;
        const double q = redondea ? double(redondea_decimales(l.cantidad, G.DecimalesCantidades)) : double(l.cantidad);
        suma[l.articulo] += q;
    }
    std::vector<std::pair<QString, double>> r;
    db::Cursor c(bd, QStringLiteral("SELECT \"No Actualizar Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?"));
    for (const auto &[articulo, q] : suma) {
        c.reset({articulo});
        if (c.next() && c.integer(0) == 0)
            r.emplace_back(articulo, q);
    }
    return r;
}

void Documento::mueve_stock(db::Database &bd, const std::vector<LineaDocumento> &antes,
                            const std::vector<LineaDocumento> &despues) const
{
    if (m_tipo.signo_stock == 0)
        return;
    // By difference: what the stored lines moved (each quantity rounded as it was stored) is given
    // back and what the new lines move is taken, in one statement per article.
    std::map<QString, double> delta;
    for (const auto &[a, q] : cantidades_por_articulo(bd, antes, true))
        delta[a] -= m_tipo.signo_stock * q;
    for (const auto &[a, q] : cantidades_por_articulo(bd, despues, false))
        delta[a] += m_tipo.signo_stock * q;
    db::Cursor u(bd, QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + ? WHERE \"Referencia\" = ?"));
    const auto compartida = bd.shared_from_this();
    for (const auto &[articulo, d] : delta) {
        if (d == 0)
            continue;
        u.reset({d, articulo});
        u.run();
        articulos::mueve_stock_compuesto(compartida, articulo, std::abs(d),
                                         d > 0 ? QStringLiteral("mas") : QStringLiteral("menos"));
    }
}

void Documento::escribe_lineas(db::Database &bd) const
{
    const QString tabla = m_tipo.tabla_lineas();
    bd.execute(QStringLiteral("DELETE FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(tabla)), {m_numero});
    const std::vector<db::FieldDef> campos = bd.fields(tabla);
    std::vector<db::FieldDef> defs;
    QStringList nombres, marcas;
    for (const char *n : CamposLinea) {
        const QString nombre = QString::fromLatin1(n);
        for (const db::FieldDef &f : campos)
            if (f.name == nombre)
                defs.push_back(f);
        nombres << db::quoted(nombre);
        marcas << QStringLiteral("?");
    }
    if (defs.size() != std::size(CamposLinea))
        throw db::Error(db::ErrNoSuchItem, QStringLiteral("La tabla %1 no tiene la forma de unas líneas.").arg(tabla));
    db::Cursor ins(bd, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(db::quoted(tabla), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    qint32 n = 0;
    for (const LineaDocumento &l : m_lineas) {
        ++n;
        const QVariant valores[] = {m_numero, n, l.articulo, l.descripcion, l.coste, l.cantidad,
                                    l.precio, l.descuento, l.iva, l.re};
        QVariantList p;
        p.reserve(int(std::size(valores)));
        for (size_t i = 0; i < std::size(valores); ++i)
            p << db::toStorage(defs[i], valores[i]);
        ins.reset(p);
        ins.run();
    }
}

Rechazo Documento::guarda(db::Database &bd)
{
    if (Rechazo r = comprueba_guardar())
        return r;
    const QString cabecera = m_tipo.tabla_cabecera();
    Rechazo rechazo;
    const qint32 numero_antes = m_numero;
    try {
        db::inTransaction(bd, [&] {
            if (m_nuevo) {
                const bool existe =
                    !bd.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(cabecera)), {m_numero})
                         .isNull();
                if (existe) {
                    const qint32 serie = serie_de(m_numero);
                    const qint32 libre = qint32(qint64(serie) * 100000 + siguiente_contador(bd, cabecera, serie));
                    if (!m_automatico) {
                        rechazo = {true, QStringLiteral("Este número ya existe.")};
                        m_numero = libre;
                        return;
                    }
                    // Another workstation took the proposed number: this one takes the next.
                    m_numero = libre;
                }
                db::insertRecord(bd, cabecera, valores_cabecera(bd));
                mueve_stock(bd, {}, m_lineas);
            } else {
                // The lines must still be those read; the header's own check is in updateRecord.
                std::vector<LineaDocumento> guardadas;
                lee_lineas(bd, m_numero, guardadas);
                if (!(guardadas == m_lineas_leidas))
                    throw cambiado_en_otro_puesto();
                db::updateRecord(bd, cabecera, {{CampoNumero, m_numero}}, m_cabecera_leida, valores_cabecera(bd));
                mueve_stock(bd, guardadas, m_lineas);
            }
            escribe_lineas(bd);
        });
    } catch (...) {
        m_numero = numero_antes;
        throw;
    }
    if (rechazo)
        return rechazo;
    // The model now holds the document as stored.
    m_nuevo = false;
    m_automatico = false;
    m_modificado = false;
    m_cabecera_leida = db::readRecord(bd, cabecera, {{CampoNumero, m_numero}});
    m_cabecera = m_cabecera_leida;
    m_lineas_leidas = m_lineas;
    return {};
}

void Documento::elimina(db::Database &bd)
{
    if (m_nuevo || m_numero == 0)
        return;
    db::inTransaction(bd, [&] {
        std::vector<LineaDocumento> guardadas;
        lee_lineas(bd, m_numero, guardadas);
        if (!(guardadas == m_lineas_leidas))
            throw cambiado_en_otro_puesto();
        db::deleteRecord(bd, m_tipo.tabla_cabecera(), {{CampoNumero, m_numero}}, m_cabecera_leida);
        mueve_stock(bd, guardadas, {});
        bd.execute(QStringLiteral("DELETE FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(m_tipo.tabla_lineas())),
                   {m_numero});
    });
    limpia();
}

} // namespace documentos
