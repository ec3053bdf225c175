// The document model: a document's header and lines in memory, their totals, and their load, save
// and delete in one transaction with the stock they move.
#include "documents/doc_modelo.h"

#include "articles/composicion.h"
#include "documents/doc_albaranes.h"
#include "documents/doc_cobros.h"
#include "documents/doc_terceros.h"
#include "calculations/figuras.h"
#include "services/dinero.h"
#include "calculations/totales.h"
#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "platform/settings/settings.h"
#include "services/globales.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

using namespace servicios;
using namespace calculos;

namespace documentos {

namespace {

const QString CampoNumero = QStringLiteral("Numero");

// The stored fields of a line, in the order of the line table.
const char *const CamposLinea[] = {"Numero", "Linea", "Articulo", "Descripcion", "Coste",
                                   "Cantidad", "Precio", "Descuento", "IVA", "RE"};

// A save refused on what the document includes, once the transaction has begun: rolled back, then told.
struct RechazoIncluido {
    QString texto;
};

// The stock a line moves: its quantity as stored, rounded to the quantity decimals on the number.
double cantidad_stock(const LineaDocumento &l)
{
    return servicios::redondea_a_doble(l.cantidad, G.DecimalesCantidades);
}

// A line is stored as it is shown: its quantity rounded to the quantity decimals (the rows of an
// included note are the note's own).
void redondea_cantidades(std::vector<LineaDocumento> &lineas)
{
    for (LineaDocumento &l : lineas)
        if (l.fila_albaran == FilaPropia || l.albaran == 0)
            l.cantidad = servicios::redondea(l.cantidad, G.DecimalesCantidades);
}

// A closing's invoice marks the tickets it includes; a single ticket's invoice names its ticket
// and leaves it to the closing, where its reversing ticket cancels it.
bool marca_tickets(const QVariantMap &cabecera)
{
    return cabecera.value(QStringLiteral("Cierre Caja")).toBool();
}

// A till's schedule: a paid receipt of what was collected and a pending one of what the total
// leaves, both due on the date; the pending one with the party's bank (null: none), so that it
// can be collected as any invoice's.
std::vector<Recibo> cobros_de_caja(const CobroCaja &c, const QDate &fecha, double total, const Tercero *parte)
{
    const double cobrado = parte_cobro(c.hasta_total ? std::min(c.entregado, total) : c.entregado, 1.0f, 1.0f);
    Recibo pagado;
    pagado.vencimiento = fecha;
    pagado.importe = cobrado;
    pagado.estado = QStringLiteral("Pagado");
    pagado.moneda = G.MonedaPrincipal;
    pagado.caja = c.caja;
    pagado.descripcion = c.descripcion;
    std::vector<Recibo> r{pagado};
    if (const double resto = resto_cobro(total, cobrado); resto != 0.0) {
        Recibo pendiente = pagado;
        pendiente.importe = resto;
        pendiente.estado = QStringLiteral("Pendiente");
        if (parte)
            pon_banco(pendiente, *parte);
        r.push_back(std::move(pendiente));
    }
    return r;
}

// A line's value bound as its field stores it: straight when the field takes it as it is, through
// the field's rules otherwise (which refuse what the field cannot hold, with their message).
void liga_entero(db::Cursor &c, int i, const db::FieldDef &f, qint64 v)
{
    if (f.type == db::FieldType::Long && v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
        c.bind(i, v);
    else
        c.bind(i, db::toStorage(f, QVariant(qlonglong(v))));
}

void liga_real(db::Cursor &c, int i, const db::FieldDef &f, double v)
{
    if (f.type == db::FieldType::Single && std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())
        c.bind(i, double(float(v)));
    else if (f.type == db::FieldType::Double && std::isfinite(v))
        c.bind(i, v);
    else
        c.bind(i, db::toStorage(f, QVariant(v)));
}

void liga_texto(db::Cursor &c, int i, const db::FieldDef &f, const QString &v)
{
    if (f.type == db::FieldType::Memo || (f.type == db::FieldType::Text && (f.size <= 0 || v.size() <= f.size)))
        c.bind(i, v);
    else
        c.bind(i, db::toStorage(f, QVariant(v)));
}

// The query of a type's lines (without kinds), from "Articulo" on in the order lee_linea reads them.
// The article's kind only when asked: the check of a save compares the stored fields alone.
QString consulta_lineas(const TipoDocumento &tipo, bool con_trabajo)
{
    const QString maquina = tipo.lineas_con_maquina ? QStringLiteral(", L.\"Maquina\"") : QString();
    return con_trabajo
               ? QStringLiteral("SELECT L.\"Articulo\", L.\"Descripcion\", L.\"Coste\", L.\"Cantidad\", L.\"Precio\", "
                                "L.\"Descuento\", L.\"IVA\", L.\"RE\", NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY)%2 "
                                "FROM %1 AS L LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                                "WHERE L.\"Numero\" = ? ORDER BY L.\"Linea\"")
                     .arg(db::quoted(tipo.tabla_lineas()), maquina)
               : QStringLiteral("SELECT L.\"Articulo\", L.\"Descripcion\", L.\"Coste\", L.\"Cantidad\", L.\"Precio\", "
                                "L.\"Descuento\", L.\"IVA\", L.\"RE\", 1%2 FROM %1 AS L WHERE L.\"Numero\" = ? ORDER BY L.\"Linea\"")
                     .arg(db::quoted(tipo.tabla_lineas()), maquina);
}

db::Error cambiado_en_otro_puesto()
{
    return db::Error(db::ErrRecordChanged,
                     QStringLiteral("Otra estación de trabajo ha modificado este documento desde que se leyó. "
                                    "Los cambios no se han guardado."));
}

} // namespace

qint32 numero_de_textos(const QString &serie, const QString &contador)
{
    bool ok = false;
    const qint64 n = (serie.trimmed() + contador.trimmed()).toLongLong(&ok);
    return ok && n >= 0 && n <= std::numeric_limits<qint32>::max() ? qint32(n) : 0;
}

Documento::Documento() : m_tipo(&sin_tipo())
{
}

Documento::Documento(const TipoDocumento &tipo) : m_tipo(&tipo)
{
}

bool Documento::existe(db::Database &bd, qint32 numero) const
{
    return !bd.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(m_tipo->tabla_cabecera())), {numero})
                .isNull();
}

std::optional<qint32> Documento::numero_vecino(db::Database &bd, Lado lado, qint32 desde) const
{
    static const char *const comparacion[] = {"<", ">", ">=", "<="};
    const bool bajando = lado == Lado::Anterior || lado == Lado::HastaAqui;
    const QVariant v =
        bd.scalar(QStringLiteral("SELECT \"Numero\" FROM %1 WHERE \"Numero\" %2 ? ORDER BY \"Numero\" %3 LIMIT 1")
                      .arg(db::quoted(m_tipo->tabla_cabecera()), QLatin1String(comparacion[int(lado)]),
                           bajando ? QLatin1String("DESC") : QLatin1String("ASC")),
                  {desde});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<qint32> Documento::ultimo_numero(db::Database &bd) const
{
    return numero_vecino(bd, Lado::HastaAqui, std::numeric_limits<qint32>::max());
}

qint32 Documento::proximo_contador(db::Database &bd, qint32 serie) const
{
    return siguiente_contador(bd, m_tipo->tabla_cabecera(), serie);
}


void Documento::pon_numero(qint32 numero, bool automatico)
{
    m_numero = numero;
    m_automatico = automatico;
}

FormaGuardado FormaGuardado::generacion(const TipoDocumento &destino)
{
    FormaGuardado f;
    f.signo_stock = destino.signo_generacion;
    f.moneda_propia = f.numero_sin_ceros = f.cobros_de_generacion = f.sin_releer = f.sin_filas_vacias = true;
    f.solo_documento = destino.generacion_plana;
    return f;
}

FormaGuardado FormaGuardado::pedido(const QString &palabra_cobro)
{
    FormaGuardado f;
    f.moneda_propia = f.numero_sin_ceros = f.cobros_de_generacion = f.sin_releer = true;
    f.palabra_cobro = palabra_cobro;
    return f;
}

FormaGuardado FormaGuardado::facturacion(const QString &palabra_cobro, LeidoFacturacion leido)
{
    FormaGuardado f;
    f.sin_releer = true;
    f.palabra_cobro = palabra_cobro;
    f.leido = std::move(leido);
    return f;
}

FormaGuardado FormaGuardado::por_articulo()
{
    FormaGuardado f = facturacion();
    f.signo_stock = 0;
    f.numero_sin_ceros = true;
    return f;
}

FormaGuardado FormaGuardado::factura_caja(const CobroCaja &cobro)
{
    FormaGuardado f = por_articulo();
    f.sin_filas_vacias = true;
    f.cobro_caja = cobro;
    return f;
}

FormaGuardado FormaGuardado::anulacion_ticket()
{
    FormaGuardado f = facturacion();
    f.signo_stock = 0;
    f.moneda_propia = f.sin_filas_vacias = true;
    return f;
}

void Documento::limpia()
{
    m_nuevo = m_modificado = m_automatico = false;
    m_numero = 0;
    m_cabecera.clear();
    m_cabecera_leida.clear();
    m_lineas.assign(1, LineaDocumento());
    m_lineas_leidas.clear();
    m_otras.clear();
    m_otras_leidas.clear();
    for (const QString &t : m_tipo->otros_tipos_lineas) {
        LineaDocumento l;
        l.tipo = t;
        m_otras[t].assign(1, l);
    }
    m_albaranes.reset();
    m_cobros.reset();
    m_tickets.clear();
    m_tickets_leidos.clear();
    m_aviso_cobros.clear();
}

void Documento::nuevo_documento(qint32 numero)
{
    limpia();
    m_nuevo = true;
    pon_numero(numero, false);
}

void Documento::nuevo_documento(db::Database &bd, qint32 serie)
{
    limpia();
    m_nuevo = true;
    pon_numero(qint32(numero_de_serie(serie, siguiente_contador(bd, m_tipo->tabla_cabecera(), serie))), true);
}

QVariant Documento::valor(const QString &campo) const
{
    return m_cabecera.value(campo);
}

void Documento::pon_valor(const QString &campo, const QVariant &v)
{
    m_cabecera.insert(campo, v);
}

void Documento::pon_linea(int i, const LineaDocumento &l)
{
    if (i >= int(m_lineas.size()))
        m_lineas.resize(size_t(i) + 1);
    m_lineas[size_t(i)] = l;
}

void Documento::inserta_linea(int i, const LineaDocumento &l)
{
    i = std::clamp(i, 0, int(m_lineas.size()));
    m_lineas.insert(m_lineas.begin() + i, l);
}

void Documento::elimina_linea(int i)
{
    if (i < 0 || i >= int(m_lineas.size()))
        return;
    // A row of an included note takes the whole note out of the document.
    if (const qint32 a = m_lineas[size_t(i)].albaran; a != 0 && m_lineas[size_t(i)].fila_albaran != FilaPropia) {
        std::erase_if(m_lineas, [a](const LineaDocumento &l) { return l.albaran == a && l.fila_albaran != FilaPropia; });
        if (m_lineas.empty())
            m_lineas.emplace_back();
        return;
    }
    if (m_lineas.size() == 1)
        m_lineas[0] = LineaDocumento();
    else
        m_lineas.erase(m_lineas.begin() + i);
}

void Documento::pon_lineas(std::vector<LineaDocumento> l)
{
    m_lineas = std::move(l);
    if (m_lineas.empty())
        m_lineas.emplace_back();
}

std::vector<LineaDocumento> &Documento::vector_de(const QString &tipo)
{
    const auto it = m_otras.find(tipo);
    return it == m_otras.end() ? m_lineas : it->second;
}

const std::vector<LineaDocumento> *Documento::otras_de(const QString &tipo) const
{
    const auto it = m_otras.find(tipo);
    return it == m_otras.end() ? nullptr : &it->second;
}

const std::vector<LineaDocumento> &Documento::lineas(const QString &tipo) const
{
    const std::vector<LineaDocumento> *o = otras_de(tipo);
    return o ? *o : m_lineas;
}

void Documento::pon_linea(const QString &tipo, int i, const LineaDocumento &l)
{
    std::vector<LineaDocumento> &v = vector_de(tipo);
    if (&v == &m_lineas)
        return pon_linea(i, l);
    if (i >= int(v.size()))
        v.resize(size_t(i) + 1);
    v[size_t(i)] = l;
    v[size_t(i)].tipo = tipo;
}

void Documento::inserta_linea(const QString &tipo, int i, const LineaDocumento &l)
{
    std::vector<LineaDocumento> &v = vector_de(tipo);
    if (&v == &m_lineas)
        return inserta_linea(i, l);
    i = std::clamp(i, 0, int(v.size()));
    v.insert(v.begin() + i, l);
    v[size_t(i)].tipo = tipo;
}

void Documento::elimina_linea(const QString &tipo, int i)
{
    std::vector<LineaDocumento> &v = vector_de(tipo);
    if (&v == &m_lineas)
        return elimina_linea(i);
    if (i < 0 || i >= int(v.size()))
        return;
    if (v.size() == 1) {
        v[0] = LineaDocumento();
        v[0].tipo = tipo;
    } else {
        v.erase(v.begin() + i);
    }
}

void Documento::pon_lineas(const QString &tipo, std::vector<LineaDocumento> l)
{
    std::vector<LineaDocumento> &v = vector_de(tipo);
    if (&v == &m_lineas)
        return pon_lineas(std::move(l));
    v = std::move(l);
    if (v.empty())
        v.emplace_back();
    for (LineaDocumento &x : v)
        x.tipo = tipo;
}

DocumentoTotales Documento::para_totales() const
{
    return para_totales(m_lineas, m_albaranes.get());
}

DocumentoTotales Documento::para_totales(const std::vector<LineaDocumento> &lineas,
                                         const std::map<qint32, AlbaranIncluido> *albaranes) const
{
    DocumentoTotales d;
    d.ticket = m_tipo->precios_con_iva;
    d.moneda = qint16(m_cabecera.value(QStringLiteral("Moneda"), int(G.MonedaPrincipal)).toInt());
    d.descuento_pp = m_cabecera.value(QStringLiteral("Descuento PP")).toFloat();
    d.gastos = m_cabecera.value(QStringLiteral("Gastos")).toDouble();
    d.portes = m_cabecera.value(QStringLiteral("Portes")).toDouble();
    d.con_comision = m_tipo->con_comision;
    if (d.con_comision) {
        d.comision_sobre_total = m_cabecera.value(QStringLiteral("Aplicar Comision")).toString() == QLatin1String("Total");
        d.comision = m_cabecera.value(QStringLiteral("Comision")).toFloat();
    }
    // The other kinds' lines come first, in the type's order.
    std::vector<const LineaDocumento *> todas;
    for (const QString &tipo : m_tipo->otros_tipos_lineas)
        if (const std::vector<LineaDocumento> *o = otras_de(tipo))
            for (const LineaDocumento &l : *o)
                todas.push_back(&l);
    for (const LineaDocumento &l : lineas)
        todas.push_back(&l);
    d.lineas.reserve(todas.size());
    for (const LineaDocumento *p : todas) {
        const LineaDocumento &l = *p;
        // An included note is totalled whole through its heading row, as a stored "ALBARA" line is.
        if (l.fila_albaran != FilaPropia && l.albaran != 0) {
            if (l.fila_albaran == FilaTituloAlbaran) {
                LineaTotales t;
                t.albaran = true;
                if (albaranes)
                    if (const auto it = albaranes->find(l.albaran); it != albaranes->end())
                        t.incluido = &it->second.totales;
                d.lineas.push_back(t);
            }
            continue;
        }
        d.lineas.push_back(
            {.cantidad = l.cantidad, .precio = l.precio, .descuento = l.descuento, .iva = l.iva, .re = l.re, .trabajo = l.trabajo});
    }
    return d;
}

TotalesDocumento Documento::totales(const ReglasTotales &reglas) const
{
    return calcula_totales(para_totales(), reglas);
}

void Documento::lee_lineas_tipos(db::Database &bd, qint32 numero, std::vector<LineaDocumento> &lineas,
                                 std::map<QString, std::vector<LineaDocumento>> &otras) const
{
    lineas.clear();
    otras.clear();
    for (const QString &t : m_tipo->otros_tipos_lineas)
        otras[t];
    db::Cursor c(bd,
                 QStringLiteral("SELECT \"Tipo\", \"Articulo\", \"Descripcion\", \"Coste\", \"Cantidad\", \"Precio\", "
                                "\"Descuento\", \"IVA\", \"RE\", \"Empleado\", \"Nombre\", \"Hora Inicio\", \"Hora Fin\" "
                                "FROM %1 WHERE \"Numero\" = ? ORDER BY \"Tipo\", \"Linea\"")
                     .arg(db::quoted(m_tipo->tabla_lineas())),
                 {numero});
    auto hora = [&c](int i) {
        // Stored as text, "YYYY-MM-DD HH:MM:SS", the time left out at midnight.
        const QString v = c.text(i);
        if (v.size() < 16)
            return QTime();
        const QTime t = QTime::fromString(v.mid(11, 8), QStringLiteral("HH:mm:ss"));
        return t.isValid() && t != QTime(0, 0) ? t : QTime();
    };
    while (c.next()) {
        LineaDocumento l;
        const QString tipo = c.text(0);
        lee_linea(l, c, 1);
        // The employee, name and times of every kind: the main kind's are kept as they stand.
        l.empleado = qint32(c.integer(9));
        l.nombre = c.text(10);
        l.hora_inicio = hora(11);
        l.hora_fin = hora(12);
        if (const QDate dia = QDate::fromString(c.text(11).left(10), Qt::ISODate); dia.isValid() && dia != QDate(1899, 12, 30))
            l.dia_horas = dia;
        const auto o = otras.find(tipo);
        if (o != otras.end()) {
            l.tipo = tipo;
            l.trabajo = true;
            o->second.push_back(std::move(l));
        } else if (tipo == m_tipo->tipo_lineas) {
            l.trabajo = false;
            lineas.push_back(std::move(l));
        }
    }
}

void Documento::lee_lineas(db::Database &bd, qint32 numero, std::vector<LineaDocumento> &lineas, bool con_trabajo) const
{
    if (!m_tipo->tipo_lineas.isEmpty()) {
        std::map<QString, std::vector<LineaDocumento>> otras;
        lee_lineas_tipos(bd, numero, lineas, otras);
        return;
    }
    lineas.clear();
    db::Cursor c(bd, consulta_lineas(*m_tipo, con_trabajo), {numero});
    while (c.next()) {
        LineaDocumento l;
        lee_linea(l, c, 0);
        if (con_trabajo)
            l.trabajo = c.isNull(8) || c.integer(8) != 0;
        if (m_tipo->lineas_con_maquina)
            l.maquina = c.text(9);
        lineas.push_back(std::move(l));
    }
}

bool Documento::carga(db::Database &bd, qint32 numero)
{
    limpia();
    db::FieldValues cab = db::readRecord(bd, m_tipo->tabla_cabecera(), {{CampoNumero, numero}});
    if (cab.isEmpty())
        return false;
    m_numero = numero;
    m_cabecera = cab;
    m_cabecera_leida = std::move(cab);
    if (m_tipo->tipo_lineas.isEmpty()) {
        lee_lineas(bd, numero, m_lineas_leidas);
    } else {
        lee_lineas_tipos(bd, numero, m_lineas_leidas, m_otras_leidas);
        m_otras = m_otras_leidas;
        for (auto &[tipo, v] : m_otras)
            if (v.empty()) {
                v.emplace_back();
                v.back().tipo = tipo;
            }
    }
    m_lineas = m_lineas_leidas;
    lee_incluidos(bd);
    if (m_lineas.empty())
        m_lineas.emplace_back();
    return true;
}

void Documento::lee_incluidos(db::Database &bd, IncluidosLeidos *leidos)
{
    if (m_tipo->con_albaranes && leidos && leidos->leidos) {
        if (leidos->hay_albaranes) {
            m_albaranes = std::move(leidos->albaranes);
            m_lineas = std::move(leidos->filas);
        }
    } else if (m_tipo->con_albaranes) {
        const std::vector<qint32> numeros = albaranes_de(m_lineas_leidas);
        if (!numeros.empty()) {
            m_albaranes = std::make_shared<const std::map<qint32, AlbaranIncluido>>(lee_albaranes(bd, *m_tipo, numeros));
            m_lineas = despliega_albaranes(m_lineas_leidas, *m_albaranes);
        }
    }
    if (!m_tipo->tabla_cobros.isEmpty())
        m_cobros = std::make_shared<std::vector<Recibo>>(lee_cobros(bd, *m_tipo, m_numero));
    if (m_tipo->con_tickets) {
        m_tickets = lee_tickets(bd, *m_tipo, m_numero);
        m_tickets_leidos = m_tickets;
    }
}

const AlbaranIncluido *Documento::albaran(qint32 numero) const
{
    if (!m_albaranes)
        return nullptr;
    const auto it = m_albaranes->find(numero);
    return it == m_albaranes->end() ? nullptr : &it->second;
}

const std::vector<Recibo> &Documento::cobros() const
{
    static const std::vector<Recibo> ninguno;
    return m_cobros ? *m_cobros : ninguno;
}

void Documento::pon_cobros(std::vector<Recibo> c)
{
    m_cobros = std::make_shared<std::vector<Recibo>>(std::move(c));
}

void Documento::pon_tickets(std::vector<qint32> t)
{
    m_tickets = std::move(t);
}

std::vector<LineaDocumento> Documento::lineas_a_guardar() const
{
    return m_tipo->con_albaranes ? pliega_albaranes(m_lineas) : m_lineas;
}

// Inside the save, once the header is written: the notes and tickets included and the collections.
void Documento::guarda_incluidos(db::Database &bd, const std::vector<LineaDocumento> &lineas, IncluidosLeidos &leidos)
{
    leidos = {};
    if (m_tipo->con_albaranes) {
        const QString r = marca_albaranes(bd, *m_tipo, m_numero, m_nuevo ? std::vector<qint32>{} : albaranes_de(m_lineas_leidas),
                                          albaranes_de(lineas),
                                          m_forma.leido.marca.isEmpty()
                                              ? QString()
                                              : m_forma.leido.marca + QStringLiteral("%1").arg(m_numero, 7, 10, QLatin1Char('0')));
        if (!r.isEmpty())
            throw RechazoIncluido{r};
    }
    if (m_tipo->con_tickets)
        if (const QString r = escribe_tickets(bd, *m_tipo, m_numero, m_nuevo ? std::vector<qint32>{} : m_tickets_leidos,
                                              m_tickets, marca_tickets(m_cabecera));
            !r.isEmpty())
            throw RechazoIncluido{r};
    if (m_tipo->tabla_cobros.isEmpty() || m_forma.solo_documento)
        return;
    // The total of the document as saved, its notes as they stand in this transaction, in the main
    // currency (a document kept in the other one is converted).
    const ReglasTotales reglas = reglas_de_la_empresa();
    double bruto;
    if (m_tipo->con_albaranes) {
        const std::vector<qint32> numeros = albaranes_de(lineas);
        leidos.leidos = true;
        leidos.hay_albaranes = !numeros.empty();
        // A save that is not read again shows no row: the notes' totals alone make its total.
        const bool filas = !m_forma.sin_releer;
        leidos.albaranes = m_forma.leido.albaranes && !filas
                               ? m_forma.leido.albaranes
                               : std::make_shared<const std::map<qint32, AlbaranIncluido>>(lee_albaranes(bd, *m_tipo, numeros, filas));
        leidos.filas = despliega_albaranes(lineas, *leidos.albaranes, !filas);
        bruto = calcula_totales(para_totales(leidos.filas, leidos.albaranes.get()), reglas).total;
    } else {
        bruto = calcula_totales(para_totales(lineas, nullptr), reglas).total;
    }
    const int moneda = m_cabecera.value(QStringLiteral("Moneda"), int(G.MonedaPrincipal)).toInt();
    const double total = m_nuevo && m_forma.moneda_propia && moneda != int(G.MonedaPrincipal)
                             ? importe_principal(bruto, moneda, 5)
                             : redondea_importe(bruto, 5);
    if (m_nuevo) {
        // A new document's schedule follows its payment method and total as they are now (a
        // till's, what it was handed).
        const QVariant fecha = m_cabecera.value(QStringLiteral("Fecha"));
        const QDate f = fecha.typeId() == QMetaType::QDateTime ? fecha.toDateTime().date() : fecha.toDate();
        TipoDocumento tipo = *m_tipo;
        if (!m_forma.palabra_cobro.isEmpty())
            tipo.palabra_cobro = m_forma.palabra_cobro;
        if (m_forma.cobro_caja) {
            const std::optional<Tercero> parte = lee_tercero(bd, *m_tipo, m_cabecera.value(m_tipo->campo_tercero).toInt());
            escribe_cobros(bd, tipo, m_numero, m_cabecera, cobros_de_caja(*m_forma.cobro_caja, f, total, parte ? &*parte : nullptr),
                           m_forma.numero_sin_ceros);
            return;
        }
        const qint32 forma = m_cabecera.value(QStringLiteral("Forma de Pago")).toInt();
        const qint32 tercero = m_cabecera.value(m_tipo->campo_tercero).toInt();
        const SinTercero sin = m_forma.cobros_de_generacion ? SinTercero::Generacion : SinTercero::Ventana;
        // The party the run read for this document, else as it stands now.
        const Tercero *dado = m_forma.leido.tercero.get();
        const std::vector<Recibo> cobros = dado && dado->codigo == tercero
                                              ? calcula_cobros(bd, *m_tipo, forma, f, dado, total, sin)
                                              : calcula_cobros(bd, *m_tipo, forma, f, tercero, total, sin);
        escribe_cobros(bd, tipo, m_numero, m_cabecera, cobros, m_forma.numero_sin_ceros, true);
    } else if (!ajusta_cobros_pendientes(bd, *m_tipo, m_numero, total)) {
        const bool factura = m_tipo->palabra_cobro == QLatin1String("Factura");
        const QString filas = m_tipo->pagos ? QStringLiteral("pagos") : factura ? QStringLiteral("recibos") : QStringLiteral("cobros");
        m_aviso_cobros = QStringLiteral("Los %1 de la %2 no suman su nuevo total.")
                             .arg(filas, factura ? QStringLiteral("factura") : QStringLiteral("nota"));
    }
}

AjustesGuardado lee_ajustes_guardado()
{
    const auto si = [](const char *clave) {
        return settings::read(QStringLiteral("Opciones"), QString::fromLatin1(clave)) == QLatin1String("Si");
    };
    AjustesGuardado a;
    a.modificar_facturas_albaranes = si("ModificarFacturasAlbaranes");
    a.conversion_peso = si("ConversionPeso");
    a.actualiza_precios_compra = !si("NoActualizarPreciosCompra");
    return a;
}

Rechazo Documento::comprueba_guardar(const AjustesGuardado &ajustes) const
{
    if (!m_nuevo && m_tipo->con_albaranes &&
        std::any_of(m_lineas_leidas.begin(), m_lineas_leidas.end(),
                    [](const LineaDocumento &l) { return es_linea_albaran(l.articulo); }) &&
        !ajustes.modificar_facturas_albaranes)
        return {true, QStringLiteral("Imposible modificar una factura hecha a partir de albaranes.")};
    if (!m_nuevo && m_tipo->bloqueo_facturado && m_cabecera_leida.value(QStringLiteral("Facturado")).toBool() &&
        m_cabecera.value(QStringLiteral("Facturado")).toBool())
        return {true, m_tipo->bloqueo_modificar};
    if (const double pp = m_cabecera.value(QStringLiteral("Descuento PP")).toDouble(); descuento_excesivo(pp))
        return {true, texto_descuento(pp)};
    for (const LineaDocumento &l : m_lineas)
        if (descuento_excesivo(l.descuento))
            return {true, texto_descuento(l.descuento)};
    // A figure no amount field can hold would be stored as a total of 0 and move stock by it.
    constexpr double MaximoImporte = 922337203685477.0;   // the Currency range
    const auto fuera = [&](double v) { return !std::isfinite(v) || std::fabs(v) > MaximoImporte; };
    for (size_t i = 0; i < m_lineas.size(); ++i) {
        const LineaDocumento &l = m_lineas[i];
        if (fuera(l.cantidad) || fuera(l.precio) || fuera(l.coste) || fuera(double(l.cantidad) * double(l.precio)))
            return {true, QStringLiteral("La línea %1 tiene una cantidad, un precio o un importe fuera de rango.")
                              .arg(i + 1)};
    }
    return {};
}

Rechazo Documento::comprueba_eliminar() const
{
    if (m_tipo->bloqueo_facturado && m_cabecera_leida.value(QStringLiteral("Facturado")).toBool() &&
        m_cabecera.value(QStringLiteral("Facturado")).toBool())
        return {true, m_tipo->bloqueo_eliminar};
    return {};
}

db::FieldValues Documento::valores_cabecera(db::Database &bd) const
{
    // The header table's field names, worked out once per definition of the table.
    const QString tabla = m_tipo->tabla_cabecera();
    const auto nombres = db::schemaMemo<QSet<QString>>(bd, QStringLiteral("valores_cabecera\n") + tabla, [&] {
        QSet<QString> r;
        for (const db::FieldDef &f : bd.fields(tabla))
            r.insert(f.name);
        return r;
    });
    db::FieldValues v;
    for (auto i = m_cabecera.cbegin(); i != m_cabecera.cend(); ++i)
        if (nombres->contains(i.key()))
            v.insert(i.key(), i.value());
    v.insert(CampoNumero, m_numero);
    // A document keeps its own currency; a new one is in the main currency (unless made by a run
    // that keeps its source's).
    if (m_nuevo && m_forma.moneda_propia && m_cabecera.contains(QStringLiteral("Moneda")))
        v.insert(QStringLiteral("Moneda"), m_cabecera.value(QStringLiteral("Moneda")));
    else if (m_nuevo || !m_cabecera_leida.contains(QStringLiteral("Moneda")))
        v.insert(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
    else
        v.insert(QStringLiteral("Moneda"), m_cabecera_leida.value(QStringLiteral("Moneda")));
    return v;
}

namespace {

// The quantities of the lines added up by article code, each rounded to the quantity decimals when redondea.
std::map<QString, double> suma_por_articulo(const std::vector<LineaDocumento> &lineas, bool redondea)
{
    std::map<QString, double> suma;
    for (const LineaDocumento &l : lineas) {
        if (l.articulo.isEmpty())
            continue;
        const double q = redondea ? double(redondea_decimales(l.cantidad, G.DecimalesCantidades)) : double(l.cantidad);
        suma[l.articulo] += q;
    }
    return suma;
}

} // namespace

std::vector<std::pair<QString, double>> cantidades_por_articulo(db::Database &bd, const std::vector<LineaDocumento> &lineas,
                                                               bool redondea)
{
    const std::map<QString, double> suma = suma_por_articulo(lineas, redondea);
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
                            const std::vector<LineaDocumento> &despues, const OtrasLineas &otras_antes,
                            const OtrasLineas &otras_despues) const
{
    const int signo = m_forma.signo_stock.value_or(m_tipo->signo_stock);
    // An invoice of tickets moves none: the tickets moved it when sold (also when it is changed
    // or deleted in its window).
    if (signo == 0 || (m_tipo->con_tickets && !(m_nuevo ? m_tickets : m_tickets_leidos).empty()))
        return;
    // By difference: what the stored lines moved is given back and what the new lines move is
    // taken, each line by its quantity as stored (rounded to the quantity decimals, so that an
    // unchanged save moves nothing), in one statement per article. Only the articles
    // whose quantity changes are looked up (those that exist with "No Actualizar Stock" off).
    // Added up in one hash, by article: what the stored lines give back, and what the new lines
    // add up to; the articles that move are then taken in the order of their codes.
    struct Suma {
        double devuelto = 0, nuevas = 0;
    };
    QHash<QString, Suma> suma;
    suma.reserve(qsizetype(antes.size() + despues.size()));
    // Every kind of line moves it (a report's labour lines of stock-tracked articles too).
    const auto suma_lineas = [&](const std::vector<LineaDocumento> &v, const OtrasLineas &otras, double Suma::*campo) {
        const auto una = [&](const std::vector<LineaDocumento> &lineas) {
            for (const LineaDocumento &l : lineas)
                if (!l.articulo.isEmpty())
                    suma[l.articulo].*campo += cantidad_stock(l);
        };
        una(v);
        for (const auto &[tipo, o] : otras)
            una(o);
    };
    suma_lineas(antes, otras_antes, &Suma::devuelto);
    suma_lineas(despues, otras_despues, &Suma::nuevas);
    std::vector<std::pair<QString, double>> delta;
    for (auto it = suma.cbegin(); it != suma.cend(); ++it)
        if (it->nuevas != it->devuelto)
            delta.emplace_back(it.key(), signo * (it->nuevas - it->devuelto));
    if (delta.empty())
        return;
    std::sort(delta.begin(), delta.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Purchases with "ConversionPeso" move the quantity times the article's weight.
    const bool peso = m_tipo->compra && m_en_curso.conversion_peso;
    db::Cursor consulta(bd, QStringLiteral("SELECT \"No Actualizar Stock\", \"Peso\" FROM \"Articulos\" WHERE \"Referencia\" = ?"));
    db::Cursor u(bd, QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = COALESCE(\"Stock\", 0) + ? WHERE \"Referencia\" = ?"));
    std::vector<std::pair<QString, double>> cambios;
    for (const auto &[articulo, d] : delta) {
        consulta.reset({articulo});
        if (consulta.next() && consulta.integer(0) == 0)
            cambios.emplace_back(articulo, peso && consulta.single(1) != 0 ? d * double(consulta.single(1)) : d);
    }
    const auto compartida = bd.shared_from_this();
    for (const auto &[articulo, d] : cambios) {
        u.reset({d, articulo});
        u.run();
        articulos::mueve_stock_compuesto(compartida, articulo, std::abs(d),
                                         d > 0 ? QStringLiteral("mas") : QStringLiteral("menos"));
    }
}

void Documento::efectos_compra(db::Database &bd, const std::vector<LineaDocumento> &antes,
                               const std::vector<LineaDocumento> &lineas) const
{
    if (!m_tipo->efectos_compra || m_forma.solo_documento)
        return;
    const int signo = m_forma.signo_stock.value_or(m_tipo->signo_stock);
    // Each priced line, in order, writes its net price (less the line discount) in the main
    // currency as the article's last purchase price and, with "Actualizar PVP", its nine tariffs
    // from their margins; the last line of an article has the last word. Every path (the window,
    // receiving an order, generation) writes the same, and the cost takes the same net.
    const int moneda = m_cabecera.value(QStringLiteral("Moneda"), int(G.MonedaPrincipal)).toInt();
    const int dm = servicios::decimales_tipo(int(G.MonedaPrincipal));
    // A cost below the limit is the single the Parts store; from it on the exact figure.
    const auto a_precision = [dm](double v) {
        return segun_limite(v, dm, [](auto x) { return como_doble(x, servicios::FormaSimple::Valor); });
    };
    // An amount as it enters an exact formula: below the limit the digits its single shows.
    const auto cifras = [dm](double v) {
        return segun_limite(v, dm, [](auto x) { return como_doble(x, servicios::FormaSimple::Digitos); });
    };
    // A cost worked as the Parts work it (simple) and exactly on the digits (exacto): from the
    // limit on the exact figure, below it the single.
    const auto coste = [dm](double simple, double exacto) {
        return alcanza_limite(exacto, dm) ? exacto : double(float(simple));
    };
    auto neto = [&](const LineaDocumento &l) {
        const double exacto = l.precio - l.precio * doble_de_simple(l.descuento) / 100.0;
        const double v = convierte_moneda(exacto, moneda, int(G.MonedaPrincipal));
        if (alcanza_limite(l.precio, dm) || alcanza_limite(exacto, dm) || alcanza_limite(v, dm))
            return redondea(v, dm);
        const double simple = convierte_moneda(double(float(l.precio - l.precio * l.descuento / 100.0f)), moneda,
                                               int(G.MonedaPrincipal));
        return double(float(redondea_a_doble(float(simple), dm)));
    };
    const bool con_ultimo = m_en_curso.actualiza_precios_compra;
    QStringList margenes, tarifas;
    for (int n = 1; n <= 9; ++n) {
        margenes << db::quoted(QStringLiteral("Beneficio PVP %1").arg(n));
        tarifas << db::quoted(QStringLiteral("PVP %1").arg(n)) + QStringLiteral(" = ?");
    }
    db::Cursor ultimo(bd, QStringLiteral("UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = ? WHERE \"Referencia\" = ?"));
    std::optional<db::Cursor> lee, escribe;
    if (G.ActualizarPVP) {
        lee.emplace(bd, QStringLiteral("SELECT %1 FROM \"Articulos\" WHERE \"Referencia\" = ?").arg(margenes.join(u',')));
        escribe.emplace(bd, QStringLiteral("UPDATE \"Articulos\" SET %1 WHERE \"Referencia\" = ?").arg(tarifas.join(u',')));
    }
    for (const LineaDocumento &l : lineas) {
        if (l.articulo.isEmpty() || l.precio == 0.0f)
            continue;
        const double p = neto(l);
        if (con_ultimo) {
            ultimo.reset({p, l.articulo});
            ultimo.run();
        }
        if (!lee)
            continue;
        lee->reset({l.articulo});
        if (!lee->next())
            continue;
        QVariantList valores;
        for (int n = 0; n < 9; ++n) {
            const float margen = lee->single(n);
            // The single's own value below the limit, as the Parts store a tariff.
            valores << en_su_precision(dm, servicios::FormaSimple::Valor, [&](const auto &f) {
                const auto compra = f(float(p), cifras(p));
                return double(compra + compra * f(margen) / 100);
            });
        }
        valores << l.articulo;
        escribe->reset(valores);
        escribe->run();
    }
    if (signo <= 0)
        return;

    // The average cost follows the lines in their order, each with the stock as it stands after
    // it: a kit's line moves its components' stock (not their cost) where it stands. What the
    // save changes is worked from the first step that differs: the stored lines' steps after it
    // are taken back, the last first, ((S after) x P - value) / (S before), and the new ones then
    // enter, (R(S before) x P + net x R(q)) / S after. So a deleted or changed document leaves
    // the cost that undoing its lines one by one leaves, and an unchanged one moves nothing.
    struct Paso {
        double stock;   // what the line moves of the article's stock
        bool propia;    // the article's own line, whose net enters the cost; else a kit's
        double neto;
        bool operator==(const Paso &) const = default;
    };
    struct Articulo {
        bool existe = false, mueve = false;
        double factor = 1;
        std::vector<std::pair<QString, double>> componentes;
    };
    const bool peso = m_tipo->compra && m_en_curso.conversion_peso;
    db::Cursor lee_articulo(bd, QStringLiteral("SELECT \"No Actualizar Stock\", \"Peso\" FROM \"Articulos\" WHERE \"Referencia\" = ?"));
    std::map<QString, Articulo> articulos;
    const auto datos = [&](const QString &ref) -> const Articulo & {
        auto [it, nuevo] = articulos.try_emplace(ref);
        if (nuevo) {
            lee_articulo.reset({ref});
            if (lee_articulo.next()) {
                it->second.existe = true;
                it->second.mueve = lee_articulo.integer(0) == 0;
                if (peso && lee_articulo.single(1) != 0)
                    it->second.factor = double(lee_articulo.single(1));
                if (it->second.mueve)
                    it->second.componentes = articulos::componentes_stock(bd, ref);
            }
        }
        return it->second;
    };
    // The steps of each article, stored lines first and new ones second; only articles of a line
    // of their own have a cost to work.
    std::map<QString, std::pair<std::vector<Paso>, std::vector<Paso>>> pasos;
    std::set<QString> con_linea;
    const auto recorre = [&](const std::vector<LineaDocumento> &v, bool nuevas) {
        for (const LineaDocumento &l : v) {
            if (l.articulo.isEmpty() || es_linea_albaran(l.articulo))   // an included note is no article
                continue;
            const Articulo &a = datos(l.articulo);
            if (!a.mueve)
                continue;
            const double q = cantidad_stock(l) * a.factor;
            auto &propios = pasos[l.articulo];
            (nuevas ? propios.second : propios.first).push_back({q, true, neto(l)});
            con_linea.insert(l.articulo);
            for (const auto &[componente, unidades] : a.componentes) {
                auto &suyos = pasos[componente];
                (nuevas ? suyos.second : suyos.first).push_back({unidades * q, false, 0.0});
            }
        }
    };
    recorre(antes, false);
    recorre(lineas, true);
    db::Cursor actual(bd, QStringLiteral("SELECT \"Stock\", \"Precio Medio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = ?"));
    db::Cursor medio(bd, QStringLiteral("UPDATE \"Articulos\" SET \"Precio Medio Compra\" = ? WHERE \"Referencia\" = ?"));
    const int dq = G.DecimalesCantidades;
    // A stock added up from quantities of a few decimals is 0 when within a rounding error of it.
    const auto cero = [](double stock) { return std::fabs(stock) < 1e-9; };
    for (const QString &ref : con_linea) {
        const auto &[viejos, nuevos] = pasos[ref];
        const size_t comun = size_t(std::mismatch(viejos.begin(), viejos.end(), nuevos.begin(), nuevos.end()).first - viejos.begin());
        if (comun == viejos.size() && comun == nuevos.size())
            continue;
        actual.reset({ref});
        if (!actual.next())
            continue;
        // The stock after the stored lines: as the save left it, less the new lines, plus the stored.
        double s = actual.real(0);
        double p = a_precision(actual.real(1));
        for (const Paso &n : nuevos)
            s -= n.stock;
        for (const Paso &v : viejos)
            s += v.stock;
        const auto valor = [dm](double importe) {
            return segun_limite(importe, dm, [dm](auto x) -> double {
                if constexpr (std::is_same_v<decltype(x), float>)
                    return redondea_a_doble(x, dm);
                else
                    return redondea(x, dm);
            });
        };
        for (size_t i = viejos.size(); i-- > comun;) {
            const Paso &v = viejos[i];
            const double despues = s;
            s -= v.stock;
            if (v.propia)
                p = cero(s) ? 0.0
                            : coste((despues * p - valor(v.neto * v.stock)) / s,
                                    (despues * cifras(p) - valor(cifras(v.neto) * v.stock)) / s);
        }
        for (size_t i = comun; i < nuevos.size(); ++i) {
            const Paso &n = nuevos[i];
            const float rs = redondea_decimales(float(s), dq);
            s += n.stock;
            if (n.propia) {
                const float rq = redondea_decimales(float(n.stock), dq);
                p = cero(s)   ? 0.0
                    : p == 0 ? n.neto
                             : coste((double(rs) * p + n.neto * double(rq)) / s,
                                     (doble_de_simple(rs) * cifras(p) + cifras(n.neto) * doble_de_simple(rq)) / s);
            }
        }
        medio.reset({p, ref});
        medio.run();
    }
}

void Documento::escribe_lineas(db::Database &bd, const std::vector<LineaDocumento> &lineas) const
{
    const QString tabla = m_tipo->tabla_lineas();
    // A new document's number has no header, so no lines of its own to replace.
    if (!m_nuevo)
        bd.execute(QStringLiteral("DELETE FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(tabla)), {m_numero});
    if (!m_tipo->tipo_lineas.isEmpty()) {
        escribe_lineas_tipos(bd);
        return;
    }
    // The insert and its fields' definitions, worked out once per definition of the table.
    struct Insercion {
        std::vector<db::FieldDef> defs;
        QString sql;
    };
    const auto forma = db::schemaMemo<Insercion>(bd, QStringLiteral("escribe_lineas\n%1\n%2").arg(tabla).arg(int(m_tipo->lineas_con_maquina)), [&] {
        const std::vector<db::FieldDef> campos = bd.fields(tabla);
        Insercion r;
        QStringList nombres, marcas;
        QStringList buscados;
        for (const char *n : CamposLinea)
            buscados << QString::fromLatin1(n);
        if (m_tipo->lineas_con_maquina)
            buscados << QStringLiteral("Maquina");
        for (const QString &nombre : buscados) {
            for (const db::FieldDef &f : campos)
                if (f.name == nombre)
                    r.defs.push_back(f);
            nombres << db::quoted(nombre);
            marcas << QStringLiteral("?");
        }
        if (r.defs.size() != size_t(buscados.size()))
            throw db::Error(db::ErrNoSuchItem, QStringLiteral("La tabla %1 no tiene la forma de unas líneas.").arg(tabla));
        r.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(db::quoted(tabla), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        return r;
    });
    const std::vector<db::FieldDef> &defs = forma->defs;
    db::Cursor ins(bd, forma->sql);
    qint32 n = 0;
    if (m_forma.sin_filas_vacias && lineas.size() == 1 && lineas.front() == LineaDocumento())
        return;
    for (const LineaDocumento &l : lineas) {
        ++n;
        liga_entero(ins, 1, defs[0], m_numero);
        liga_entero(ins, 2, defs[1], l.numero_linea ? l.numero_linea : n);
        liga_texto(ins, 3, defs[2], l.articulo);
        liga_texto(ins, 4, defs[3], l.descripcion);
        const double cifras[] = {l.coste, l.cantidad, l.precio, l.descuento, l.iva, l.re};
        for (int i = 0; i < 6; ++i)
            liga_real(ins, 5 + i, defs[size_t(4 + i)], cifras[i]);
        if (m_tipo->lineas_con_maquina)
            liga_texto(ins, 11, defs[10], l.maquina);
        ins.run();
    }
}

void Documento::escribe_lineas_tipos(db::Database &bd) const
{
    // Every row of each kind, the other kinds first, each numbered from 1; the labour fields on
    // the other kinds' lines, and on the main kind's that carry them.
    const QString tabla = m_tipo->tabla_lineas();
    const std::vector<db::FieldDef> campos = bd.fields(tabla);
    auto def = [&](const QString &nombre) {
        for (const db::FieldDef &f : campos)
            if (f.name == nombre)
                return f;
        throw db::Error(db::ErrNoSuchItem, QStringLiteral("La tabla %1 no tiene el campo %2.").arg(tabla, nombre));
    };
    auto inserta = [&](const QStringList &nombres, const QVariantList &valores) {
        QStringList q, marcas;
        QVariantList p;
        for (int i = 0; i < nombres.size(); ++i) {
            q << db::quoted(nombres[i]);
            marcas << QStringLiteral("?");
            p << db::toStorage(def(nombres[i]), valores[i]);
        }
        bd.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(db::quoted(tabla), q.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   p);
    };
    const QDate cero(1899, 12, 30);
    auto hora = [&](const LineaDocumento &l, const QTime &t) {
        return QVariant(QDateTime(l.dia_horas.isValid() ? l.dia_horas : cero, t.isValid() ? t : QTime(0, 0)));
    };
    const QStringList comunes = {QStringLiteral("Numero"), QStringLiteral("Linea"), QStringLiteral("Tipo"),
                                 QStringLiteral("Articulo"), QStringLiteral("Descripcion"), QStringLiteral("Coste"),
                                 QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Descuento"),
                                 QStringLiteral("IVA"), QStringLiteral("RE")};
    const QStringList extra = {QStringLiteral("Empleado"), QStringLiteral("Nombre"), QStringLiteral("Hora Inicio"),
                               QStringLiteral("Hora Fin")};
    auto escribe = [&](const QString &tipo, const std::vector<LineaDocumento> &v, bool con_extra) {
        if (m_forma.sin_filas_vacias && v.size() == 1 && v.front().articulo.isEmpty() && v.front().descripcion.isEmpty() &&
            v.front().cantidad == 0 && v.front().precio == 0)
            return;
        qint32 n = 0;
        for (const LineaDocumento &l : v) {
            ++n;
            QVariantList valores = {m_numero, l.numero_linea ? l.numero_linea : n, tipo, l.articulo, l.descripcion,
                                    l.coste, l.cantidad, l.precio, l.descuento, l.iva, l.re};
            if (con_extra || l.empleado != 0 || !l.nombre.isEmpty() || l.hora_inicio.isValid() || l.hora_fin.isValid()) {
                valores << l.empleado << l.nombre << hora(l, l.hora_inicio) << hora(l, l.hora_fin);
                inserta(comunes + extra, valores);
            } else {
                inserta(comunes, valores);
            }
        }
    };
    for (const QString &tipo : m_tipo->otros_tipos_lineas)
        if (const std::vector<LineaDocumento> *o = otras_de(tipo))
            escribe(tipo, *o, true);
    escribe(m_tipo->tipo_lineas, m_lineas, false);
}

bool Documento::lineas_como_leidas(db::Database &bd) const
{
    if (!m_tipo->tipo_lineas.isEmpty()) {
        std::vector<LineaDocumento> guardadas;
        std::map<QString, std::vector<LineaDocumento>> otras;
        lee_lineas_tipos(bd, m_numero, guardadas, otras);
        return guardadas == m_lineas_leidas && otras == m_otras_leidas;
    }
    // Row by row as they are read, the texts compared where the engine holds them.
    db::Cursor c(bd, consulta_lineas(*m_tipo, false), {m_numero});
    LineaDocumento guardada;
    size_t i = 0;
    while (c.next()) {
        if (i == m_lineas_leidas.size())
            return false;
        const LineaDocumento &leida = m_lineas_leidas[i++];
        if (!QAnyStringView::equal(c.utf8(0), leida.articulo) || !QAnyStringView::equal(c.utf8(1), leida.descripcion))
            return false;
        guardada.articulo = leida.articulo;
        guardada.descripcion = leida.descripcion;
        guardada.coste = c.real(2);
        lee_cifras(guardada, c, 3);
        if (!(guardada == leida))
            return false;
    }
    return i == m_lineas_leidas.size();
}

Rechazo Documento::guarda(db::Database &bd)
{
    m_en_curso = ajustes();
    if (Rechazo r = comprueba_guardar(m_en_curso))
        return r;
    // An invoiced delivery note keeps its mark while an invoice or a note includes it.
    if (!m_nuevo && m_tipo->bloqueo_facturado && m_cabecera_leida.value(QStringLiteral("Facturado")).toBool() &&
        !m_cabecera.value(QStringLiteral("Facturado")).toBool() && albaran_incluido(bd, *m_tipo, m_numero))
        return {true, QStringLiteral("Imposible quitar la marca de facturado a un albarán incluido en una factura o una nota.")};
    const QString cabecera = m_tipo->tabla_cabecera();
    Rechazo rechazo;
    const qint32 numero_antes = m_numero;
    redondea_cantidades(m_lineas);
    for (auto &[tipo, v] : m_otras)
        redondea_cantidades(v);
    const std::vector<LineaDocumento> lineas = lineas_a_guardar();
    IncluidosLeidos leidos;
    m_aviso_cobros.clear();
    m_aviso_numero.clear();
    try {
        const auto escribe = [&] {
            if (m_nuevo) {
                const bool existe =
                    !bd.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(cabecera)), {m_numero})
                         .isNull();
                if (existe) {
                    const qint32 serie = serie_de(m_numero);
                    const qint32 libre = qint32(numero_de_serie(serie, siguiente_contador(bd, cabecera, serie)));
                    if (!m_automatico) {
                        rechazo = {true, QStringLiteral("Este número ya existe.")};
                        m_numero = libre;
                        return;
                    }
                    // Another workstation took the proposed number: this one takes the next, and says so.
                    m_aviso_numero = texto_numero_usado(m_numero, libre);
                    m_numero = libre;
                }
                db::insertRecord(bd, cabecera, valores_cabecera(bd));
                mueve_stock(bd, {}, lineas, {}, m_otras);
                efectos_compra(bd, {}, lineas);
            } else {
                // The lines must still be those read; the header's own check is in updateRecord.
                if (!lineas_como_leidas(bd))
                    throw cambiado_en_otro_puesto();
                db::updateRecord(bd, cabecera, {{CampoNumero, m_numero}}, m_cabecera_leida, valores_cabecera(bd));
                mueve_stock(bd, m_lineas_leidas, lineas, m_otras_leidas, m_otras);
                efectos_compra(bd, m_lineas_leidas, lineas);
            }
            escribe_lineas(bd, lineas);
            guarda_incluidos(bd, lineas, leidos);
        };
        // Inside a caller's transaction that is rolled back whole on a refusal or a failure, no
        // savepoint of its own (which would copy every page it touches aside).
        if (m_forma.leido.transaccion_del_llamante && bd.inTransaction())
            escribe();
        else
            db::inTransaction(bd, escribe);
    } catch (const RechazoIncluido &r) {
        m_numero = numero_antes;
        m_aviso_numero.clear();
        return {true, r.texto};
    } catch (...) {
        m_numero = numero_antes;
        m_aviso_numero.clear();
        throw;
    }
    if (rechazo)
        return rechazo;
    if (m_forma.sin_releer) {
        m_nuevo = m_automatico = m_modificado = false;
        return {};
    }
    // The model now holds the document as stored.
    m_nuevo = false;
    m_automatico = false;
    m_modificado = false;
    m_cabecera_leida = db::readRecord(bd, cabecera, {{CampoNumero, m_numero}});
    m_cabecera = m_cabecera_leida;
    m_lineas_leidas = lineas;
    if (m_tipo->con_albaranes || !m_tipo->tabla_cobros.isEmpty() || m_tipo->con_tickets) {
        const QString aviso = m_aviso_cobros;
        m_lineas = m_lineas_leidas;
        lee_incluidos(bd, &leidos);
        if (m_lineas.empty())
            m_lineas.emplace_back();
        m_aviso_cobros = aviso;
    }
    // A kind left without lines was stored as its empty rows; as read, those lines are as stored.
    m_otras_leidas = m_otras;
    return {};
}

void Documento::elimina(db::Database &bd)
{
    elimina(bd, true);
}

void Documento::elimina(db::Database &bd, bool con_cobros)
{
    if (m_nuevo || m_numero == 0)
        return;
    m_en_curso = ajustes();
    db::inTransaction(bd, [&] {
        // What the document includes is released, and its collections go with it when asked.
        if (m_tipo->con_albaranes)
            libera_albaranes(bd, *m_tipo, albaranes_de(m_lineas_leidas));
        if (m_tipo->con_tickets)
            escribe_tickets(bd, *m_tipo, m_numero, lee_tickets(bd, *m_tipo, m_numero), {}, marca_tickets(m_cabecera_leida));
        if (con_cobros)
            elimina_cobros(bd, *m_tipo, m_numero);
        if (!lineas_como_leidas(bd))
            throw cambiado_en_otro_puesto();
        db::deleteRecord(bd, m_tipo->tabla_cabecera(), {{CampoNumero, m_numero}}, m_cabecera_leida);
        mueve_stock(bd, m_lineas_leidas, {}, m_otras_leidas, {});
        efectos_compra(bd, m_lineas_leidas, {});
        bd.execute(QStringLiteral("DELETE FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(m_tipo->tabla_lineas())),
                   {m_numero});
    });
    limpia();
}

} // namespace documentos
