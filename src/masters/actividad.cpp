#include "masters/actividad.h"

#include "documents/otra_empresa.h"
#include "documents/totales.h"
#include "documents/totales_lote.h"
#include "documents/valores.h"
#include "platform/db/database.h"
#include "services/contrasenas.h"
#include "services/frmContrasena.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"
#include "services/mensajes.h"
#include "shell/accesos.h"
#include "shell/empresas.h"

#include <QLocale>
#include <QSet>

#include <map>

using documentos::Origen;
using documentos::origen_empresa;

namespace {

QSet<QString> &empresas_aceptadas()
{
    static QSet<QString> s;
    return s;
}

QString q(const QString &nombre) { return db::quoted(nombre); }

// The range condition on a date column, and its two parameters.
QString condicion_rango(const RangoFechas &r, const QString &columna, QVariantList &p)
{
    if (!r.activo)
        return {};
    p << r.desde << r.hasta;
    return QStringLiteral(" AND ") + columna + QStringLiteral(" BETWEEN ? AND ?");
}

double total_de(const std::unordered_map<qint32, TotalesDocumento> &totales, qint32 numero)
{
    const auto it = totales.find(numero);
    return it == totales.end() ? 0.0 : a_doble(texto_componente(it->second, QStringLiteral("Total")));
}

double importe_coleccion(const QVariant &importe, const QVariant &moneda)
{
    return a_doble(documentos::texto_importe_registro(documentos::simple_de(importe), int(documentos::entero_de(moneda))));
}

// A first or last pair: the candidate replaces what is shown when nothing is, or when it is
// strictly earlier (first) or later (last).
struct Extremo {
    std::optional<QDate> fecha;
    double importe = 0;
    void propone(const QDate &f, double i, bool ultimo)
    {
        if (!fecha || (ultimo ? f > *fecha : f < *fecha)) {
            fecha = f;
            importe = i;
        }
    }
};

} // namespace

QStringList clausulas_empresas(bool otras_empresas, const QString &titulo)
{
    if (!otras_empresas)
        return {QString()};
    QStringList r;
    G.IndiceEmpresas = 0;
    for (QString f = siguiente_empresa(); !f.isEmpty(); f = siguiente_empresa()) {
        const QString clausula = QStringLiteral(" IN ") + f + QLatin1Char(' ');
        if (f.compare(G.FicheroEmpresa, Qt::CaseInsensitive) != 0 && !empresas_aceptadas().contains(f.toUpper())) {
            QString guardada;
            try {
                const Origen o = origen_empresa(clausula);
                guardada = documentos::texto_de(o.bd->scalar(
                    QStringLiteral("SELECT \"Contraseña\" FROM ") + o.tabla(QStringLiteral("Datos Empresa")) + QStringLiteral(" LIMIT 1")));
            } catch (const db::Error &e) {
                // No password field (an older file) or no record: nothing to ask. A file that cannot be
                // read now (held elsewhere, damaged) is left out, and asked again next time.
                if (e.number() != db::ErrNoSuchItem) {
                    mensaje(QStringLiteral("No se puede comprobar la contraseña de la empresa ") + f + QStringLiteral(": ")
                                + e.text() + QStringLiteral("\nSus datos no se incluyen."),
                            Icono::Exclamacion, Botones::Aceptar, titulo);
                    continue;
                }
            }
            if (!guardada.isEmpty()) {
                const QString respuesta = pide_contraseña(
                    QStringLiteral("Introduzca la contraseña para la empresa \n") + f, titulo);
                if (respuesta.isEmpty() || !comprueba_contrasena(respuesta, guardada)) {
                    mensaje(QStringLiteral("Contraseña de empresa incorrecta."), Icono::Informacion, Botones::Aceptar, titulo);
                    continue;
                }
            }
            empresas_aceptadas().insert(f.toUpper());
        }
        r << clausula;
    }
    return r;
}

void olvida_contraseñas_empresas() { empresas_aceptadas().clear(); }

// ---- customers ----

FilasEstadisticas estadisticas_cliente(qint32 cliente, const RangoFechas &rango, const QStringList &clausulas)
{
    const bool b = G.SerieBActiva;
    qint64 n_tickets = 0, n_facturas = 0, n_recibos = 0, n_notas = 0, n_cobros = 0;
    double tickets = 0, entregas = 0, facturas = 0, recibos = 0, notas = 0, cobros = 0;
    Extremo ultima, primera;
    bool alguna = false;

    for (const QString &clausula : clausulas) {
        alguna = true;
        const Origen o = origen_empresa(clausula);
        auto documentos_tipo = [&](const QString &tipo, qint64 &n, double &suma, double *entrega) {
            QVariantList p{cliente};
            const QString donde = QStringLiteral(" FROM ") + o.tabla(QStringLiteral("Cabecera ") + tipo)
                                  + QStringLiteral(" WHERE \"Cliente\" = ?") + condicion_rango(rango, q("Fecha"), p);
            const auto totales = documentos::totales_por_consulta(o, tipo, QStringLiteral("SELECT \"Numero\"") + donde, p);
            db::Query c(o.bd, QStringLiteral("SELECT \"Numero\"") + (entrega ? QStringLiteral(", \"Entrega\"") : QString()) + donde, p);
            while (c.next()) {
                ++n;
                suma += total_de(totales, qint32(c.value(0).toLongLong()));
                if (entrega)
                    *entrega += a_doble(formatea(c.value(1), FormatoTotal));
            }
        };
        auto colecciones = [&](const QString &tabla, const QString &campo, qint64 &n, double &suma) {
            QVariantList p{cliente};
            db::Query c(o.bd,
                        QStringLiteral("SELECT ") + q(campo) + QStringLiteral(", \"Importe\", \"Moneda\" FROM ") + o.tabla(tabla)
                            + QStringLiteral(" WHERE \"Cliente\" = ? AND \"Estado\" = 'Pagado'")
                            + condicion_rango(rango, q("Vencimiento"), p),
                        p);
            while (c.next()) {
                ++n;
                suma += importe_coleccion(c.value(1), c.value(2));
            }
        };
        documentos_tipo(QStringLiteral("Tickets de Venta"), n_tickets, tickets, &entregas);
        documentos_tipo(QStringLiteral("Facturas de Venta"), n_facturas, facturas, nullptr);
        colecciones(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), n_recibos, recibos);
        if (b) {
            documentos_tipo(QStringLiteral("Notas de Venta"), n_notas, notas, nullptr);
            colecciones(QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Numero Cobro"), n_cobros, cobros);
        }
        for (const bool es_ultima : {true, false}) {
            QVariantList p{cliente};
            const QString sql = QStringLiteral("SELECT \"Numero\", \"Fecha\" FROM ") + o.tabla(QStringLiteral("Cabecera Facturas de Venta"))
                                + QStringLiteral(" WHERE \"Cliente\" = ?") + condicion_rango(rango, q("Fecha"), p)
                                + QStringLiteral(" ORDER BY \"Fecha\" ") + (es_ultima ? QStringLiteral("DESC") : QStringLiteral("ASC"))
                                + QStringLiteral(" LIMIT 1");
            db::Query c(o.bd, sql, p);
            if (c.next()) {
                const auto f = documentos::fecha_de(c.value(1));
                if (!f)
                    continue;
                const double total = a_doble(componente_total_documento(qint32(c.value(0).toLongLong()),
                                                                        QStringLiteral("Facturas de Venta"), clausula,
                                                                        QStringLiteral("Total")));
                (es_ultima ? ultima : primera).propone(*f, total, es_ultima);
            }
        }
    }

    auto cuenta = [&](qint64 n) { return alguna ? formatea(n) : QString(); };
    auto importe = [&](double v) { return alguna ? texto_importe_dual(v) : QString(); };
    const double saldo = facturas + notas + tickets - recibos - cobros - entregas;
    FilasEstadisticas f;
    f.emplace_back(QStringLiteral("Saldo Actual"), importe(saldo));
    f.emplace_back(QStringLiteral("Nº Total Tickets"), cuenta(n_tickets));
    f.emplace_back(QStringLiteral("Importe Total Tickets"), importe(tickets));
    f.emplace_back(QStringLiteral("Importe Cobrado en Tickets"), importe(entregas));
    f.emplace_back(QStringLiteral("Nº Total Facturas"), cuenta(n_facturas));
    f.emplace_back(QStringLiteral("Importe Total Facturas"), importe(facturas));
    f.emplace_back(QStringLiteral("Nº Total Recibos"), cuenta(n_recibos));
    f.emplace_back(QStringLiteral("Importe Total Recibos"), importe(recibos));
    if (b) {
        f.emplace_back(QStringLiteral("Nº Total Notas"), cuenta(n_notas));
        f.emplace_back(QStringLiteral("Importe Total Notas"), importe(notas));
        f.emplace_back(QStringLiteral("Nº Total Cobros de Notas"), cuenta(n_cobros));
        f.emplace_back(QStringLiteral("Importe Total Cobros de Notas"), importe(cobros));
    }
    f.emplace_back(QStringLiteral("Fecha Ultima Factura"), ultima.fecha ? formatea(QVariant(*ultima.fecha)) : QString());
    f.emplace_back(QStringLiteral("Importe Ultima Factura"), ultima.fecha ? texto_importe_dual(ultima.importe) : QString());
    f.emplace_back(QStringLiteral("Fecha Primera Factura"), primera.fecha ? formatea(QVariant(*primera.fecha)) : QString());
    f.emplace_back(QStringLiteral("Importe Primera Factura"), primera.fecha ? texto_importe_dual(primera.importe) : QString());
    return f;
}

std::vector<SerieMensual> series_cliente()
{
    std::vector<SerieMensual> s = {
        {QStringLiteral("Tickets de Venta"), QStringLiteral("Nº Tickets"), QStringLiteral("Importe Tickets")},
        {QStringLiteral("Facturas de Venta"), QStringLiteral("Nº Facturas"), QStringLiteral("Importe Facturas")},
        {QStringLiteral("Recibos de Cliente"), QStringLiteral("Nº Recibos"), QStringLiteral("Importe Recibos ")},
    };
    if (G.SerieBActiva) {
        s.push_back({QStringLiteral("Notas de Venta"), QStringLiteral("Nº Notas Venta"), QStringLiteral("Importe Notas de Venta")});
        s.push_back({QStringLiteral("Cobros de Notas"), QStringLiteral("Nº Cobros de Notas"), QStringLiteral("Importe Cobros de Notas")});
    }
    return s;
}

QString etiqueta_mes(int mes, int anio)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).monthName(mes, QLocale::LongFormat) + QLatin1Char(' ')
           + QString::number(anio).rightJustified(4, QLatin1Char('0'));
}

namespace {

// The month rows from the month of inicio to that of hoy.
std::vector<MesCalculado> meses(const QDate &inicio, const QDate &hoy, size_t series)
{
    std::vector<MesCalculado> r;
    int m = inicio.month(), a = inicio.year();
    while (a < hoy.year() || (a == hoy.year() && m <= hoy.month())) {
        r.push_back({m, a, std::vector<double>(series, 0.0), std::vector<double>(series, 0.0)});
        if (++m > 12) {
            m = 1;
            ++a;
        }
    }
    return r;
}

int posicion_mes(const std::vector<MesCalculado> &r, const QDate &f)
{
    if (r.empty())
        return -1;
    const int i = (f.year() - r.front().anio) * 12 + (f.month() - r.front().mes);
    return i >= 0 && i < int(r.size()) ? i : -1;
}

struct SerieCliente {
    QString tipo;           // document type, or the collection table
    QString campo_numero, campo_fecha;
    bool coleccion;
    bool primer_mes;
};

std::vector<SerieCliente> tablas_series_cliente()
{
    std::vector<SerieCliente> s = {
        {QStringLiteral("Tickets de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), false, true},
        {QStringLiteral("Facturas de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), false, true},
        {QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), QStringLiteral("Vencimiento"), true, false},
    };
    if (G.SerieBActiva) {
        s.push_back({QStringLiteral("Notas de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), false, true});
        s.push_back({QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Numero Cobro"), QStringLiteral("Vencimiento"), true, false});
    }
    return s;
}

QString tabla_serie(const Origen &o, const SerieCliente &s)
{
    return o.tabla(s.coleccion ? s.tipo : QStringLiteral("Cabecera ") + s.tipo);
}

} // namespace

std::vector<MesCalculado> acumulados_cliente(qint32 cliente, const QStringList &clausulas, const QDate &hoy)
{
    const auto series = tablas_series_cliente();
    QDate inicio = hoy;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (const SerieCliente &s : series) {
            if (!s.primer_mes)
                continue;
            const auto f = documentos::fecha_de(o.bd->scalar(QStringLiteral("SELECT MIN(") + q(s.campo_fecha) + QStringLiteral(") FROM ")
                                                                 + tabla_serie(o, s) + QStringLiteral(" WHERE \"Cliente\" = ?"),
                                                             {cliente}));
            if (f && *f < inicio)
                inicio = *f;
        }
    }
    std::vector<MesCalculado> r = meses(inicio, hoy, series.size());
    const QDate desde(inicio.year(), inicio.month(), 1);
    const QDate hasta(hoy.year(), hoy.month(), dias_mes(hoy.month(), hoy.year()));
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t k = 0; k < series.size(); ++k) {
            const SerieCliente &s = series[k];
            const QVariantList p{cliente, desde, hasta};
            const QString donde = QStringLiteral(" FROM ") + tabla_serie(o, s) + QStringLiteral(" WHERE \"Cliente\" = ?")
                                  + (s.coleccion ? QStringLiteral(" AND \"Estado\" = 'Pagado'") : QString())
                                  + QStringLiteral(" AND ") + q(s.campo_fecha) + QStringLiteral(" BETWEEN ? AND ?");
            std::unordered_map<qint32, TotalesDocumento> totales;
            if (!s.coleccion)
                totales = documentos::totales_por_consulta(o, s.tipo, QStringLiteral("SELECT ") + q(s.campo_numero) + donde, p);
            db::Query c(o.bd,
                        QStringLiteral("SELECT ") + q(s.campo_numero) + QStringLiteral(", ") + q(s.campo_fecha)
                            + (s.coleccion ? QStringLiteral(", \"Importe\", \"Moneda\"") : QString()) + donde,
                        p);
            while (c.next()) {
                const auto f = documentos::fecha_de(c.value(1));
                const int i = f ? posicion_mes(r, *f) : -1;
                if (i < 0)
                    continue;
                r[i].cantidades[k] += 1;
                r[i].importes[k] += s.coleccion ? importe_coleccion(c.value(2), c.value(3))
                                                : total_de(totales, qint32(c.value(0).toLongLong()));
            }
        }
    }
    return r;
}

// ---- documents ----

std::vector<TipoDocumentoLista> tipos_documentos_cliente()
{
    auto doc = [](const char *t, int clase) {
        const QString tipo = QString::fromUtf8(t);
        return TipoDocumentoLista{tipo, QStringLiteral("Cabecera ") + tipo, QStringLiteral("Numero"), QStringLiteral("Fecha"), false, clase};
    };
    std::vector<TipoDocumentoLista> r = {
        doc("Tickets de Venta", 1),     doc("Presupuestos de Venta", 0), doc("Facturas ProForma", 0),
        doc("Pedidos de Clientes", 0),  doc("Albaranes de Venta", 0),    doc("Facturas de Venta", 1),
        {QStringLiteral("Recibos de Clientes"), QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"),
         QStringLiteral("Vencimiento"), true, -1},
    };
    if (G.SerieBActiva) {
        r.push_back(doc("Notas de Venta", 1));
        r.push_back({QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Cobros de Notas de Venta"),
                     QStringLiteral("Numero Cobro"), QStringLiteral("Vencimiento"), true, -1});
    }
    return r;
}

std::vector<FilaDocumento> documentos_de(const TipoDocumentoLista &tipo, const QString &campo_parte, qint32 codigo,
                                         const RangoFechas &rango, const QString &clausula)
{
    const Origen o = origen_empresa(clausula);
    QVariantList p{codigo};
    const bool tickets = tipo.tipo == QLatin1String("Tickets de Venta");
    const QString donde = QStringLiteral(" FROM ") + o.tabla(tipo.tabla) + QStringLiteral(" WHERE ") + q(campo_parte)
                          + QStringLiteral(" = ?") + condicion_rango(rango, q(tipo.campo_fecha), p);
    std::unordered_map<qint32, TotalesDocumento> totales;
    if (!tipo.coleccion)
        totales = documentos::totales_por_consulta(o, tipo.tipo, QStringLiteral("SELECT ") + q(tipo.campo_numero) + donde, p);
    QString columnas = q(tipo.campo_numero) + QStringLiteral(", ") + q(tipo.campo_fecha);
    if (tipo.coleccion)
        columnas += QStringLiteral(", \"Importe\", \"Moneda\"");
    else if (tickets)
        columnas += QStringLiteral(", \"Entrega\"");
    db::Query c(o.bd, QStringLiteral("SELECT ") + columnas + donde + QStringLiteral(" ORDER BY ") + q(tipo.campo_numero) + QStringLiteral(" DESC"), p);
    std::vector<FilaDocumento> r;
    while (c.next()) {
        FilaDocumento f;
        f.tipo = tipo.tipo;
        f.numero = qint32(c.value(0).toLongLong());
        f.fecha = documentos::fecha_de(c.value(1)).value_or(QDate());
        f.importe = tipo.coleccion ? importe_coleccion(c.value(2), c.value(3)) : total_de(totales, f.numero);
        if (tickets)
            f.entrega = documentos::doble_de(c.value(2));
        r.push_back(f);
    }
    return r;
}

// ---- tax types ----

namespace {

// Lines of one document type whose article carries the tax type; FROM and WHERE part.
QString lineas_tipo(const Origen &o, const QString &tipo)
{
    return QStringLiteral(" FROM ") + o.tabla(QStringLiteral("Lineas ") + tipo) + QStringLiteral(" l LEFT JOIN ")
           + o.tabla(QStringLiteral("Cabecera ") + tipo) + QStringLiteral(" c ON c.\"Numero\" = l.\"Numero\" LEFT JOIN ")
           + o.tabla(QStringLiteral("Articulos")) + QStringLiteral(" a ON a.\"Referencia\" = l.\"Articulo\" LEFT JOIN ")
           + o.tabla(QStringLiteral("Tipos de Impuestos")) + QStringLiteral(" t ON t.\"Codigo\" = a.\"Tipo Impuesto\""
                                                                              " WHERE t.\"Codigo\" = ?");
}

// The net amount of a line in the main currency: the document's currency is converted first.
QString importe_linea(const QString &tipo, QVariantList &p)
{
    p << int(G.MonedaPrincipal) << double(G.RelacionMonedas) << int(G.MonedaPrincipal) << double(G.RelacionMonedas);
    QString s = QStringLiteral("l.\"Cantidad\" * l.\"Precio\" * (1 - l.\"Descuento\" / 100.0)");
    if (tipo == QLatin1String("Tickets de Venta"))
        s = QLatin1Char('(') + s + QStringLiteral(") / (1 + l.\"IVA\" / 100.0)");
    return s + QStringLiteral(" * (CASE WHEN ? = 1 AND c.\"Moneda\" <> 1 THEN ? WHEN ? = 2 AND c.\"Moneda\" = 1 THEN 1.0 / ? ELSE 1 END)");
}

struct Suma {
    double cantidad = 0, importe = 0;
};

Suma suma_lineas(const Origen &o, const QString &tipo, qint32 codigo, const RangoFechas &rango)
{
    QVariantList p;
    const QString importe = importe_linea(tipo, p);
    p << codigo;
    const QString sql = QStringLiteral("SELECT SUM(l.\"Cantidad\"), SUM(") + importe + QStringLiteral(")") + lineas_tipo(o, tipo)
                        + condicion_rango(rango, QStringLiteral("c.\"Fecha\""), p);
    db::Query c(o.bd, sql, p);
    Suma s;
    if (c.next()) {
        s.cantidad = a_doble(formatea(QVariant(documentos::doble_de(c.value(0))), FormatoCantidades));
        s.importe = a_doble(formatea(QVariant(documentos::doble_de(c.value(1)))));
    }
    return s;
}

std::optional<QDate> ultima_fecha(const Origen &o, const QString &tipo, qint32 codigo, const RangoFechas &rango)
{
    QVariantList p{codigo};
    const QString sql = QStringLiteral("SELECT c.\"Fecha\"") + lineas_tipo(o, tipo) + condicion_rango(rango, QStringLiteral("c.\"Fecha\""), p)
                        + QStringLiteral(" ORDER BY c.\"Fecha\" DESC LIMIT 1");
    db::Query c(o.bd, sql, p);
    if (c.next())
        return documentos::fecha_de(c.value(0));
    return std::nullopt;
}

} // namespace

FilasEstadisticas estadisticas_tipo_impuesto(qint32 tipo, const RangoFechas &rango, const QStringList &clausulas)
{
    const bool b = G.SerieBActiva;
    Suma ventas, compras, notas_venta, notas_compra;
    std::optional<QDate> ultima_venta, ultima_compra;
    auto suma = [](Suma &a, const Suma &s) {
        a.cantidad += s.cantidad;
        a.importe += s.importe;
    };
    auto propone = [](std::optional<QDate> &d, const std::optional<QDate> &f) {
        if (f && (!d || *f > *d))
            d = f;
    };
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (const char *t : {"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta"})
            suma(ventas, suma_lineas(o, QString::fromUtf8(t), tipo, rango));
        for (const char *t : {"Facturas de Compra", "Albaranes de Compra"})
            suma(compras, suma_lineas(o, QString::fromUtf8(t), tipo, rango));
        if (b) {
            suma(notas_venta, suma_lineas(o, QStringLiteral("Notas de Venta"), tipo, rango));
            suma(notas_compra, suma_lineas(o, QStringLiteral("Notas de Compra"), tipo, rango));
        }
        for (const char *t : {"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta"})
            propone(ultima_venta, ultima_fecha(o, QString::fromUtf8(t), tipo, rango));
        for (const char *t : {"Facturas de Compra", "Albaranes de Compra"})
            propone(ultima_compra, ultima_fecha(o, QString::fromUtf8(t), tipo, rango));
    }
    const bool alguna = !clausulas.isEmpty();
    auto cantidad = [&](double v) { return alguna ? formatea(QVariant(v), FormatoCantidades) : QString(); };
    auto importe = [&](double v) { return alguna ? texto_importe_dual(v) : QString(); };
    FilasEstadisticas f;
    f.emplace_back(QStringLiteral("Saldo Actual"),
                   importe(ventas.importe + notas_venta.importe - compras.importe - notas_compra.importe));
    f.emplace_back(QStringLiteral("Stock Vendido"), cantidad(ventas.cantidad));
    f.emplace_back(QStringLiteral("Importe Vendido"), importe(ventas.importe));
    f.emplace_back(QStringLiteral("Stock Comprado"), cantidad(compras.cantidad));
    f.emplace_back(QStringLiteral("Importe Comprado"), importe(compras.importe));
    if (b) {
        f.emplace_back(QStringLiteral("Stock Notas Venta"), cantidad(notas_venta.cantidad));
        f.emplace_back(QStringLiteral("Importe Notas Venta"), importe(notas_venta.importe));
        f.emplace_back(QStringLiteral("Stock Notas Compra"), cantidad(notas_compra.cantidad));
        f.emplace_back(QStringLiteral("Importe Notas Compra"), importe(notas_compra.importe));
    }
    f.emplace_back(QStringLiteral("Fecha Ultima Venta"), ultima_venta ? formatea(QVariant(*ultima_venta)) : QString());
    f.emplace_back(QStringLiteral("Fecha Ultima Compra"), ultima_compra ? formatea(QVariant(*ultima_compra)) : QString());
    return f;
}

std::vector<SerieMensual> series_tipo_impuesto()
{
    std::vector<SerieMensual> s = {
        {QStringLiteral("Importe Ventas"), QStringLiteral("Stock Ventas"), QStringLiteral("Importe Ventas"), 1200, 2300},
        {QStringLiteral("Importe Compras"), QStringLiteral("Stock Compras"), QStringLiteral("Importe Compras"), 1300, 2300},
    };
    if (G.SerieBActiva) {
        s.push_back({QStringLiteral("Importe Notas Venta"), QStringLiteral("Stock N. Venta"), QStringLiteral("Importe Notas Venta"), 1300, 2300});
        s.push_back({QStringLiteral("Importe Notas Compra"), QStringLiteral("Stock N. Compra"), QStringLiteral("Importe Notas Compra"), 1400, 2300});
    }
    return s;
}

std::vector<MesCalculado> acumulados_tipo_impuesto(qint32 tipo, const QStringList &clausulas, const QDate &hoy)
{
    const bool b = G.SerieBActiva;
    QDate inicio = hoy;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        QStringList primeros{QStringLiteral("Facturas de Venta")};
        if (b)
            primeros << QStringLiteral("Notas de Venta");
        for (const QString &t : primeros) {
            const auto f = documentos::fecha_de(o.bd->scalar(QStringLiteral("SELECT MIN(c.\"Fecha\")") + lineas_tipo(o, t)
                                                                 + QStringLiteral(" AND c.\"Fecha\" IS NOT NULL"),
                                                             {tipo}));
            if (f && *f < inicio)
                inicio = *f;
        }
    }
    // Series k adds up the lines of these types.
    std::vector<QStringList> tipos = {
        {QStringLiteral("Facturas de Venta"), QStringLiteral("Albaranes de Venta"), QStringLiteral("Tickets de Venta")},
        {QStringLiteral("Facturas de Compra"), QStringLiteral("Albaranes de Compra")},
    };
    if (b) {
        tipos.push_back({QStringLiteral("Notas de Venta")});
        tipos.push_back({QStringLiteral("Notas de Compra")});
    }
    std::vector<MesCalculado> r = meses(inicio, hoy, tipos.size());
    const RangoFechas rango{true, QDate(inicio.year(), inicio.month(), 1),
                            QDate(hoy.year(), hoy.month(), dias_mes(hoy.month(), hoy.year()))};
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t k = 0; k < tipos.size(); ++k)
            for (const QString &t : tipos[k]) {
                // One grouped query per type: each month's sums are rounded before they are added.
                QVariantList p;
                const QString importe = importe_linea(t, p);
                p << tipo;
                const QString sql = QStringLiteral("SELECT strftime('%Y-%m', c.\"Fecha\") AS mes, SUM(l.\"Cantidad\"), SUM(") + importe
                                    + QStringLiteral(")") + lineas_tipo(o, t) + condicion_rango(rango, QStringLiteral("c.\"Fecha\""), p)
                                    + QStringLiteral(" GROUP BY mes");
                db::Query c(o.bd, sql, p);
                while (c.next()) {
                    const QDate f = QDate::fromString(c.value(0).toString() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
                    const int i = f.isValid() ? posicion_mes(r, f) : -1;
                    if (i < 0)
                        continue;
                    r[i].cantidades[k] += a_doble(formatea(QVariant(documentos::doble_de(c.value(1))), FormatoCantidades));
                    r[i].importes[k] += a_doble(formatea(QVariant(documentos::doble_de(c.value(2)))));
                }
            }
    }
    return r;
}

std::vector<std::pair<QString, QString>> articulos_de(const QString &campo, qint32 codigo)
{
    std::vector<std::pair<QString, QString>> r;
    db::Query c(G.BaseDatos(),
                QStringLiteral("SELECT \"Referencia\", \"Descripcion\" FROM \"Articulos\" WHERE ") + q(campo)
                    + QStringLiteral(" = ? ORDER BY \"Referencia\""),
                {codigo});
    while (c.next())
        r.emplace_back(formatea(c.value(0)), formatea(c.value(1)));
    return r;
}
