// Delivery notes invoiced through the one writer.
#include "documents/doc_facturacion.h"

#include "documents/doc_albaranes.h"

#include "calculations/figuras.h"
#include "calculations/totales.h"
#include "calculations/totales_lote.h"
#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace documentos {

using namespace servicios;
using namespace calculos;

namespace {

// The notes' filter: not invoiced, and the date range when given.
QString filtro(const QDate &desde, const QDate &hasta, QVariantList &valores)
{
    QString w = QStringLiteral("NOT COALESCE(\"Facturado\", 0)");
    if (desde.isValid()) {
        w += QStringLiteral(" AND date(\"Fecha\") >= ?");
        valores << desde.toString(Qt::ISODate);
    }
    if (hasta.isValid()) {
        w += QStringLiteral(" AND date(\"Fecha\") <= ?");
        valores << hasta.toString(Qt::ISODate);
    }
    return w;
}

} // namespace

namespace {

// The header fields the totals read, in the order the listing reads them after its first three
// columns; a type that lacks one reads it as 0.
const char *const CamposTotales[] = {"Moneda", "Descuento PP", "Gastos", "Portes", "Comision", "Aplicar Comision"};

// A listing's columns on the header table aliased h: number, date, the supplier's reference or
// the machine, then CamposTotales; worked out once per definition of the table.
QString columnas_listado(db::Database &bd, const TipoDocumento &albaran, bool &con_comision)
{
    struct Columnas {
        QString texto;
        bool con_comision = false;
    };
    const bool compra = albaran.campo_tercero != QLatin1String("Cliente");
    const QString tabla = albaran.tabla_cabecera();
    const auto c = db::schemaMemo<Columnas>(bd, QStringLiteral("columnas_listado\n%1\n%2").arg(tabla).arg(int(compra)), [&] {
        Columnas r;
        r.texto = QStringLiteral("h.\"Numero\", h.\"Fecha\", h.") + db::quoted(compra ? QStringLiteral("Su Albaran") : QStringLiteral("Maquina"));
        const std::vector<db::FieldDef> campos = bd.fields(tabla);
        int comision = 0;
        for (const char *nombre : CamposTotales) {
            const QString n = QString::fromLatin1(nombre);
            const bool hay = std::any_of(campos.begin(), campos.end(), [&](const db::FieldDef &f) { return f.name == n; });
            r.texto += hay ? QStringLiteral(", h.") + db::quoted(n) : QStringLiteral(", NULL");
            if (hay && (n == QLatin1String("Comision") || n == QLatin1String("Aplicar Comision")))
                ++comision;
        }
        r.con_comision = comision == 2;
        return r;
    });
    con_comision = c->con_comision;
    return c->texto;
}

// The notes a listing query lists, each totalled as the totals core totals it, from its header
// row and its lines read in one more statement; incluidos, when given, receives them as an
// invoice's save includes them.
std::vector<AlbaranPendiente> lee_listados(db::Database &bd, const TipoDocumento &albaran, db::Cursor &c, bool con_comision,
                                           std::map<qint32, AlbaranIncluido> *incluidos, const std::vector<qint32> *orden = nullptr)
{
    const bool compra = albaran.campo_tercero != QLatin1String("Cliente");
    struct Fila {
        qint32 numero;
        QDate fecha;
        QString referencia;
    };
    std::vector<Fila> filas;
    std::vector<qint32> numeros;
    std::unordered_map<qint32, DocumentoTotales> docs;
    while (c.next()) {
        const qint32 numero = qint32(c.integer(0));
        filas.push_back({numero, fecha_guardada(c.utf8(1)), c.text(2)});
        if (const auto [i, nuevo] = docs.try_emplace(numero); nuevo) {
            DocumentoTotales &d = i->second;
            d.moneda = qint16(c.integer(3));
            d.descuento_pp = c.single(4);
            d.gastos = c.real(5);
            d.portes = c.real(6);
            d.con_comision = con_comision;
            if (con_comision) {
                d.comision = c.single(7);
                d.comision_sobre_total = c.utf8(8) == QUtf8StringView("Total");
            }
            numeros.push_back(numero);
            if (incluidos)
                incluidos->emplace(numero, incluido_de(c, 3));
        }
    }
    std::vector<AlbaranPendiente> r;
    if (filas.empty())
        return r;
    if (orden) {
        // In the order asked, each number as often as asked; one not stored is left out.
        std::unordered_map<qint32, Fila> por_numero;
        for (Fila &f : filas)
            por_numero.emplace(f.numero, std::move(f));
        filas.clear();
        for (qint32 n : *orden)
            if (const auto i = por_numero.find(n); i != por_numero.end())
                filas.push_back(i->second);
    }
    // A line that names a note of its own is the core's to follow.
    bool anidados = false;
    db::Cursor q(bd, consulta_lineas_incluidas(bd, albaran), {lista_json(numeros)});
    while (q.next()) {
        const qint32 n = qint32(q.integer(0));
        const auto d = docs.find(n);
        if (d == docs.end())
            continue;
        if (const QUtf8StringView v = q.utf8(1); v.size() >= 6)
            anidados = anidados || v.left(6) == QUtf8StringView("Albara") || v.left(6) == QUtf8StringView("ALBARA");
        LineaTotales l;
        lee_cifras(l, q, 4);
        l.trabajo = q.isNull(9) || q.integer(9) != 0;
        d->second.lineas.push_back(l);
        // The note as the save includes it takes the same figures, read once.
        if (incluidos)
            incluidos->at(n).totales.lineas.push_back(l);
    }
    if (incluidos)
        completa_incluidos(*incluidos);
    std::vector<TotalesDocumento> del_nucleo;
    std::unordered_map<qint32, size_t> posicion;
    if (anidados) {
        del_nucleo = totales_documentos(albaran, numeros);
        for (size_t i = 0; i < numeros.size(); ++i)
            posicion.emplace(numeros[i], i);
    }
    const ReglasTotales reglas = reglas_de_la_empresa();
    r.reserve(filas.size());
    for (Fila &f : filas) {
        AlbaranPendiente a{f.numero, f.fecha, {}, {},
                           anidados ? del_nucleo.at(posicion.at(f.numero)) : calcula_totales(docs.at(f.numero), reglas)};
        (compra ? a.su_albaran : a.maquina) = std::move(f.referencia);
        r.push_back(std::move(a));
    }
    return r;
}

bool mismas_cifras(const TotalesDocumento &a, const TotalesDocumento &b)
{
    return a.moneda == b.moneda && a.total == b.total && a.base_imponible == b.base_imponible && a.suma_neto == b.suma_neto &&
           a.importe_iva == b.importe_iva && a.importe_re == b.importe_re && a.gastos == b.gastos && a.portes == b.portes &&
           a.porcentaje_dto_pp == b.porcentaje_dto_pp;
}

std::vector<const AlbaranPendiente *> punteros(const std::vector<AlbaranPendiente> &v)
{
    std::vector<const AlbaranPendiente *> r;
    r.reserve(v.size());
    for (const AlbaranPendiente &a : v)
        r.push_back(&a);
    return r;
}

} // namespace

QString texto_fecha(const AlbaranPendiente &a)
{
    return formatea(QVariant(a.fecha));
}

QString texto_importe(const AlbaranPendiente &a)
{
    const TotalesDocumento &t = a.totales;
    // The converted total with the decimals of the currency it is now in: a note in pesetas does
    // not lose its cents in euros.
    return formatea(QVariant(importe_principal(t.total, t.moneda, int(G.MonedaPrincipal))), moneda_principal());
}

std::vector<AlbaranPendiente> albaranes_pendientes(db::Database &bd, const TipoDocumento &factura, qint32 tercero,
                                                   const QDate &desde, const QDate &hasta)
{
    const TipoDocumento &albaran = tipo_incluido(factura);
    QVariantList valores{tercero};
    const QString w = filtro(desde, hasta, valores);
    bool con_comision = false;
    const QString columnas = columnas_listado(bd, albaran, con_comision);
    db::Cursor c(bd, QStringLiteral("SELECT %1 FROM %2 h WHERE %3 = ? AND %4 ORDER BY \"Numero\"")
                         .arg(columnas, db::quoted(albaran.tabla_cabecera()), db::quoted(albaran.campo_tercero), w),
                 valores);
    return lee_listados(bd, albaran, c, con_comision, nullptr);
}

std::vector<AlbaranPendiente> lee_albaranes_elegidos(db::Database &bd, const TipoDocumento &factura,
                                                     const std::vector<qint32> &numeros,
                                                     std::map<qint32, AlbaranIncluido> *incluidos)
{
    const TipoDocumento &albaran = tipo_incluido(factura);
    bool con_comision = false;
    const QString columnas = columnas_listado(bd, albaran, con_comision);
    db::Cursor c(bd, QStringLiteral("SELECT %1 FROM %2 h WHERE h.\"Numero\" IN (SELECT value FROM json_each(?))")
                         .arg(columnas, db::quoted(albaran.tabla_cabecera())),
                 {lista_json(numeros)});
    return lee_listados(bd, albaran, c, con_comision, incluidos, &numeros);
}

QString aviso_albaranes_cambiados(const std::vector<AlbaranPendiente> &mostrados, const std::vector<AlbaranPendiente> &ahora)
{
    std::map<qint32, const TotalesDocumento *> antes;
    for (const AlbaranPendiente &a : mostrados)
        antes.emplace(a.numero, &a.totales);
    QStringList cambiados;
    for (const AlbaranPendiente &a : ahora)
        if (const auto i = antes.find(a.numero); i != antes.end() && !mismas_cifras(*i->second, a.totales))
            cambiados << QString::number(a.numero);
    if (cambiados.isEmpty())
        return {};
    const int k = int(G.MonedaPrincipal);
    const SumaAlbaranes s = suma_albaranes(punteros(ahora));
    return (cambiados.size() == 1 ? QStringLiteral("El albarán nº %1 ha cambiado en otro puesto desde que se mostró.")
                                  : QStringLiteral("Los albaranes nº %1 han cambiado en otro puesto desde que se mostraron."))
               .arg(cambiados.join(QStringLiteral(", "))) +
           QStringLiteral(" El documento se ha guardado con los importes actuales: Gastos %1, Portes %2, Total %3.")
               .arg(formatea(QVariant(double(s.gastos)), k), formatea(QVariant(double(s.portes)), k),
                    formatea(QVariant(double(s.total)), k));
}
std::optional<qint32> tercero_con_albaranes(db::Database &bd, const TipoDocumento &factura, qint32 mayor_que,
                                            const QDate &desde, const QDate &hasta)
{
    const TipoDocumento &albaran = tipo_incluido(factura);
    QVariantList valores{mayor_que};
    const QString w = filtro(desde, hasta, valores);
    const QVariant v = bd.scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 > ? AND %3")
                                     .arg(db::quoted(albaran.campo_tercero), db::quoted(albaran.tabla_cabecera()), w),
                                 valores);
    if (v.isNull())
        return std::nullopt;
    return qint32(v.toLongLong());
}

SumaAlbaranes suma_albaranes(const std::vector<const AlbaranPendiente *> &albaranes)
{
    const int k = int(G.MonedaPrincipal);
    const int decimales = decimales_tipo(k);
    // Each note's figures as shown in the main currency, added in whole units of its decimals.
    enum { Neto, Base, Iva, Re, Gastos, Portes, Total, Cifras };
    qint64 u[Cifras] = {};
    const int principal = moneda_principal();
    for (const AlbaranPendiente *a : albaranes) {
        const TotalesDocumento &t = a->totales;
        const double cifras[Cifras] = {t.suma_neto, t.base_imponible, t.importe_iva, t.importe_re, t.gastos, t.portes, t.total};
        // A note in the main currency needs no change: its units as its size holds them.
        const bool propia = (t.moneda == 1 ? 1 : 2) == principal && k == principal;
        for (int i = 0; i < Cifras; ++i)
            u[i] += propia ? centimos_importe(cifras[i], decimales)
                           : centimos(importe_principal(cifras[i], t.moneda, k), decimales);
    }
    const auto v = [&](int i) { return de_centimos(u[i], decimales); };
    return SumaAlbaranes{v(Neto), v(Base), v(Iva), v(Re), v(Gastos), v(Portes), v(Total)};
}

Rechazo guarda_factura_albaranes(db::Database &bd, const TipoDocumento &factura, const FacturaAlbaranes &f,
                                 FacturaEscrita *escrita)
{
    if (f.albaranes.empty())
        return {true, f.sin_albaranes};
    // The options are read before the transaction, never inside it.
    const AjustesGuardado ajustes = f.ajustes ? *f.ajustes : lee_ajustes_guardado();
    Rechazo r;
    FacturaEscrita e;
    // A refusal of the save undoes the whole transaction, the notes' reading with it.
    struct Rehusada {};
    try {
        db::inTransaction(bd, [&] {
            // The notes as they stand when the invoice is written, not as they were shown, read once
            // for the sums, the comparison and the save.
            auto incluidos = std::make_shared<std::map<qint32, AlbaranIncluido>>();
            const std::vector<AlbaranPendiente> ahora = lee_albaranes_elegidos(bd, factura, f.albaranes, incluidos.get());
            const SumaAlbaranes s = suma_albaranes(punteros(ahora));
            Documento d(factura);
            d.pon_ajustes(ajustes);
            d.nuevo_documento(f.numero);
            d.pon_numero(f.numero, f.automatico);
            for (auto i = f.cabecera.begin(); i != f.cabecera.end(); ++i)
                d.pon_valor(i.key(), i.value());
            d.pon_valor(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
            d.pon_valor(QStringLiteral("Descuento PP"), 0.0f);
            d.pon_valor(QStringLiteral("Gastos"), s.gastos);
            d.pon_valor(QStringLiteral("Portes"), s.portes);
            std::vector<LineaDocumento> lineas;
            lineas.reserve(f.albaranes.size());
            qint32 k = 0;
            for (qint32 n : f.albaranes) {
                LineaDocumento l;
                l.articulo = QStringLiteral("ALBARA") + QString::number(n);
                l.numero_linea = ++k;
                lineas.push_back(std::move(l));
            }
            d.pon_lineas(std::move(lineas));
            d.pon_forma_guardado(FormaGuardado::facturacion(f.palabra_cobro, {std::move(incluidos), f.tercero, f.marca, true}));
            r = d.guarda(bd);
            e.numero = d.numero();
            if (r)
                throw Rehusada{};
            QStringList avisos{d.aviso_numero()};
            if (!f.mostrados.empty())
                avisos << aviso_albaranes_cambiados(f.mostrados, ahora);
            avisos.removeAll(QString());
            e.aviso = avisos.join(QLatin1Char('\n'));
        });
    } catch (const Rehusada &) {
    }
    if (escrita)
        *escrita = e;
    return r;
}

} // namespace documentos
