#include "printing/motor.h"

#include "documents/campos_calculados.h"
#include "documents/totales.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "printing/catalogo.h"
#include "services/busquedas.h"
#include "services/cuentas_bancarias.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTime>

#include <optional>

using namespace servicios;
using namespace documentos;

namespace impresion {

namespace {

// Rows the engine lays out itself stand this far apart per point of font size (cm).
constexpr double PasoPunto = 28.0 / 567.0;

// A record read whole: a document header, a treasury record, a delivery note's header.
struct Registro {
    bool encontrado = false;
    QString tabla;
    std::vector<db::FieldDef> campos;
    QVariantMap valores;
    bool tiene(const QString &c) const
    {
        for (const db::FieldDef &f : campos)
            if (f.name == c)
                return true;
        return false;
    }
    const db::FieldDef *def(const QString &c) const
    {
        for (const db::FieldDef &f : campos)
            if (f.name == c)
                return &f;
        return nullptr;
    }
    QVariant v(const QString &c) const { return valores.value(c); }
};

using Lineas = std::vector<QVariantMap>;

QVariantMap fila_de(const db::Snapshot &s)
{
    QVariantMap m;
    const QStringList nombres = s.fieldNames();
    for (int i = 0; i < nombres.size(); ++i)
        m.insert(nombres.at(i), s.value(i));
    return m;
}

Registro lee_registro(db::Database &base, const QString &tabla, qint32 numero)
{
    Registro r;
    r.tabla = tabla;
    try {
        if (!base.hasTable(tabla))
            return r;
        r.campos = base.fields(tabla);
        const QString clave = clave_tabla::campos(base, tabla).value(0);
        if (clave.isEmpty())
            return r;
        auto s = base.openSnapshot(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::quoted(tabla), db::quoted(clave)), {numero});
        if (!s->eof()) {
            r.valores = fila_de(*s);
            r.encontrado = true;
        }
    } catch (const std::exception &) {
        r.encontrado = false;
    }
    return r;
}

Lineas lee_lineas(db::Database &base, const QString &tabla, qint32 numero, const QString &tipo = {})
{
    Lineas r;
    try {
        const QString filtro = tipo.isEmpty() ? QString() : QStringLiteral(" AND \"Tipo\" = ?");
        QVariantList p{numero};
        if (!tipo.isEmpty())
            p << tipo;
        auto s = base.openSnapshot(QStringLiteral("SELECT * FROM %1 WHERE \"Numero\" = ?%2 ORDER BY \"Linea\"")
                                       .arg(db::quoted(tabla), filtro),
                                   p);
        for (; !s->eof(); s->moveNext())
            r.push_back(fila_de(*s));
    } catch (const std::exception &) {
    }
    return r;
}

QColor color_de(const QString &nombre)
{
    const qint32 c = color_por_nombre(nombre);
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

float R(const QVariant &x, std::optional<int> k = std::nullopt)
{
    if (k)
        return redondea_tipo(float(x.toDouble()), *k);
    return a_simple(formatea(QVariant(float(x.toDouble()))));
}

QString siete_cifras(qint32 n)
{
    const QString s = QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
    return s.left(2) + QLatin1Char('/') + s.right(5);
}

// The amount in the currency that is not the main one.
QString otra_moneda(double t, const QString &si_falla)
{
    if (G.RelacionMonedas == 0)
        return si_falla;
    if (G.MonedaPrincipal == 1)
        return formatea(QVariant(double(t / double(G.RelacionMonedas))), 2);
    return formatea(QVariant(double(t * double(G.RelacionMonedas))), 1);
}

QTime hora_de(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    const QString t = v.toString();
    QTime h = QTime::fromString(t.right(8), QStringLiteral("HH:mm:ss"));
    return h;
}

class Motor {
public:
    Motor(db::Database &base, FormatoImpresion f, qint32 numero) : base(base), f(std::move(f)), numero(numero) {}

    db::Database &base;
    FormatoImpresion f;
    qint32 numero;
    Registro cab;
    QVariantMap empresa;
    int ancho_memo = 70;
    Composicion r;

    // Page state.
    PaginaMaqueta *pagina = nullptr;
    double y_actual = 0;
    int fila = 1;
    ElementoMaqueta ultimo;   // style of the last text printed

    double ancho_util() const { return f.pagina_predeterminada || f.ancho <= 0 ? 21.0 : f.ancho; }
    qint16 moneda() const { return qint16(cab.v(QStringLiteral("Moneda")).toInt()); }

    void prepara()
    {
        const QString w = settings::read(QStringLiteral("Opciones"), QStringLiteral("ImprimirCaracteresLinea"));
        ancho_memo = w.isEmpty() ? 70 : a_entero(w);
        try {
            auto s = base.openSnapshot(QStringLiteral("SELECT * FROM \"Datos Empresa\" LIMIT 1"));
            if (!s->eof())
                empresa = fila_de(*s);
        } catch (const std::exception &) {
        }
        cab = lee_registro(base, tabla_registro(f.fichero), numero);
    }

    void nueva_pagina()
    {
        r.maqueta.paginas.emplace_back();
        pagina = &r.maqueta.paginas.back();
        y_actual = 0;
    }

    // ---- placing on the page ----

    QFont fuente(const ElementoFormato &e, bool negrita = false) const
    {
        return fuente_elemento(e.fuente, e.tamano, e.negrita || negrita, e.cursiva, e.subrayado);
    }

    void escribe(const ElementoFormato &e, double x, double y, const QString &texto, bool negrita = false)
    {
        const QFont fu = fuente(e, negrita);
        if (e.derecha())
            x -= 1.1 * ancho_texto_cm(texto, fu);
        ElementoMaqueta m;
        m.clase = ElementoMaqueta::Texto;
        m.x = x;
        m.y = y;
        m.texto = texto;
        m.fuente = e.fuente;
        m.tamano = e.tamano;
        m.negrita = e.negrita || negrita;
        m.cursiva = e.cursiva;
        m.subrayado = e.subrayado;
        m.color = color_de(e.color);
        if (!texto.isEmpty())
            pagina->elementos.push_back(m);
        ultimo = m;
        y_actual = y + alto_linea_cm(fu);
    }

    // "Línea", "Cuadro", "Cuadro Sombreado": true when the item was one of them.
    bool dibuja(const ElementoFormato &e, double y, double y_fin)
    {
        ElementoMaqueta m;
        if (e.campo == ItemLinea)
            m.clase = ElementoMaqueta::Linea;
        else if (e.campo == ItemCuadro)
            m.clase = ElementoMaqueta::Cuadro;
        else if (e.campo == ItemCuadroSombreado)
            m.clase = ElementoMaqueta::CuadroSombreado;
        else
            return false;
        m.x = e.horizontal;
        m.y = y;
        m.x2 = e.fin_horizontal;
        m.y2 = y_fin;
        m.color = color_de(e.color);
        pagina->elementos.push_back(m);
        return true;
    }

    void logo()
    {
        const QString ruta = f.archivo_imagen;
        // Only an existing image is drawn: a stored path never opens anything else.
        if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
            return;
        QImageReader lector(ruta);
        const QImage imagen = lector.read();
        if (imagen.isNull())
            return;
        const double ppp_x = imagen.dotsPerMeterX() > 0 ? imagen.dotsPerMeterX() * 0.0254 : 96.0;
        const double ppp_y = imagen.dotsPerMeterY() > 0 ? imagen.dotsPerMeterY() * 0.0254 : 96.0;
        ElementoMaqueta m;
        m.clase = ElementoMaqueta::Imagen;
        m.texto = ruta;
        m.x = f.horizontal_imagen;
        m.y = f.vertical_imagen;
        m.x2 = m.x + imagen.width() / ppp_x * 2.54;
        m.y2 = m.y + imagen.height() / ppp_y * 2.54;
        if (pagina)
            pagina->elementos.push_back(m);
        else
            r.logo = m;
    }

    // ---- shared vocabulary ----

    QString enlace(const QString &campo_cab, const QString &tabla, const QString &campo) const
    {
        if (!cab.encontrado || !cab.tiene(campo_cab))
            return {};
        return busca_campo(tabla, formatea(cab.v(campo_cab)), campo);
    }

    // The customer's fields; nullopt for a name that is none of them.
    std::optional<QString> cliente(const QString &c, const QStringList &permitidos) const
    {
        if (!permitidos.contains(c))
            return std::nullopt;
        if (!cab.encontrado || !cab.tiene(QStringLiteral("Cliente")))
            return QString();
        if (c == QLatin1String("Codigo Postal Cliente"))
            return formatea(a_largo(enlace("Cliente", "Clientes", "Codigo Postal")), FormatoCodigoPostal);
        if (c == QLatin1String("Zona Cliente"))
            return busca_campo(QStringLiteral("Zonas"), enlace("Cliente", "Clientes", "Zona"), QStringLiteral("Nombre"),
                               true, true);
        if (c == QLatin1String("CC Para Imprimir Cliente")) {
            QString cuenta;
            for (const char *p : {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"})
                cuenta += enlace("Cliente", "Clientes", QLatin1String(p));
            return agrupa_iban(cuenta);
        }
        QString campo = c.chopped(8);   // less " Cliente"
        for (const char *p : {"Entidad", "Sucursal", "DC", "Cuenta", "IBAN"})
            if (campo == QLatin1String(p) + QLatin1String(" Banco"))
                campo = QLatin1String(p);
        return enlace("Cliente", "Clientes", campo);
    }

    // ---- header vocabulary ----

    // The value of a header item; a memo of a page format comes back cut into lines in *memo.
    QString valor_cabecera(const ElementoFormato &e, bool ticket, QStringList *memo)
    {
        const QString &c = e.campo;
        const bool dibujo = c == ItemLinea || c == ItemCuadro || c == ItemCuadroSombreado;
        const bool maquina = CamposMaquina().contains(c);
        if (!(ticket && (dibujo || maquina))) {
            if (c == TextoFijo)
                return formatea(e.texto);
            const int i = CamposEmpresa().indexOf(c) >= 0
                              ? int(CamposEmpresa().indexOf(c))
                              : (c == QLatin1String("Registro Mercantil Empres") ? 15 : -1);
            if (i >= 0) {
                const QString campo = CamposEmpresa().at(i).chopped(8);
                if (campo == QLatin1String("Codigo Postal")) {
                    const QVariant v = empresa.value(campo);
                    return v.isNull() ? QString() : formatea(a_largo(formatea(v)), FormatoCodigoPostal);
                }
                return formatea(empresa.value(campo));
            }
            if (maquina) {
                if (c == QLatin1String("Nombre Tipo Maquina")) {
                    if (!cab.encontrado || !cab.tiene(QStringLiteral("Maquina")))
                        return {};
                    return busca_campo(QStringLiteral("Tipos de Maquinas"),
                                       a_largo(enlace("Maquina", "Maquinas", "Tipo Maquina")), QStringLiteral("Nombre"));
                }
                if (c == QLatin1String("Marca Maquina")) {
                    if (!cab.encontrado || !cab.tiene(QStringLiteral("Maquina")))
                        return {};
                    return busca_campo(QStringLiteral("Maquinas"), formatea(cab.v("Maquina")), QStringLiteral("Marca"),
                                       false, false, true);
                }
                return enlace("Maquina", "Maquinas", c.chopped(8));
            }
            if (c == QLatin1String("Nombre Caja"))
                return enlace("Caja", "Cajas", "Nombre");
            if (auto v = cliente(c, CamposCliente()))
                return ticket && c == QLatin1String("Razon Social Cliente") ? v->left(20) : *v;
            if (CamposProveedor().contains(c)) {
                if (c == QLatin1String("Codigo Postal Proveedor")) {
                    if (!cab.encontrado || !cab.tiene(QStringLiteral("Proveedor")))
                        return {};
                    return formatea(a_largo(enlace("Proveedor", "Proveedores", "Codigo Postal")), FormatoCodigoPostal);
                }
                return enlace("Proveedor", "Proveedores", c.chopped(10));
            }
            if (c == QLatin1String("Nombre Empleado")) {
                const QString v = enlace("Empleado", "Empleados", "Nombre");
                return ticket ? v.left(20) : v;
            }
            if (c == QLatin1String("Nombre Representante"))
                return enlace("Representante", "Representantes", "Nombre");
            if (c == QLatin1String("Nombre Forma de Pago"))
                return forma_pago();
            static const QStringList propios{"Numero", "Hora", "Tipo Portes", "Codigo Postal", "Numero Pagina",
                                             "Importe", "Importe en Letra", "Importe en Euros"};
            if (propios.contains(c)) {
                if (!cab.encontrado)
                    return {};
                if (c == QLatin1String("Numero"))
                    return cab.tiene(c) ? siete_cifras(cab.v(c).toInt()) : QString();
                if (c == QLatin1String("Hora")) {
                    const QTime h = hora_de(cab.v(c));
                    return h.isValid() ? h.toString(QStringLiteral("H:mm:ss")) : QString();
                }
                if (c == QLatin1String("Tipo Portes"))
                    return cab.v(c).toString() == QLatin1String("P") ? QStringLiteral("PAGADOS") : QStringLiteral("DEBIDOS");
                if (c == QLatin1String("Codigo Postal"))
                    return cab.tiene(c) ? formatea(a_largo(formatea(cab.v(c))), FormatoCodigoPostal) : QString();
                if (c == QLatin1String("Numero Pagina"))
                    return QString::number(G.PaginaActual);
                if (!cab.tiene(QStringLiteral("Importe")))
                    return {};
                const QVariant importe = QVariant(float(cab.v("Importe").toDouble()));
                const QString texto = formatea(importe, moneda());
                if (c == QLatin1String("Importe"))
                    return texto;
                if (c == QLatin1String("Importe en Letra"))
                    return QLatin1Char('#') + importe_en_letra(cab.v("Importe").toDouble(), moneda()) + QLatin1Char('#');
                return otra_moneda(a_doble(texto), texto);
            }
        }
        // Any other name: the record's own field of that name.
        if (!cab.encontrado)
            return {};
        const db::FieldDef *d = cab.def(c);
        if (!d)
            return {};
        const QString texto = formatea(cab.v(c));
        if (d->type == db::FieldType::Memo && !ticket && memo) {
            *memo = parte_memo(texto, ancho_memo);
            return {};
        }
        return texto;
    }

    QString forma_pago() const
    {
        if (!cab.encontrado || !cab.tiene(QStringLiteral("Forma de Pago")))
            return {};
        const QString k = formatea(cab.v(QStringLiteral("Forma de Pago")));
        // A ticket's payment method is a text ("Efectivo"), not a code: nothing to look up.
        if (!es_numerico(k))
            return {};
        return busca_campo(QStringLiteral("Formas de Pago"), k, QStringLiteral("Nombre"));
    }

    // ---- header band ----

    void cabecera_pagina()
    {
        logo();
        for (const ElementoFormato &e : f.cabecera) {
            try {
                if (dibuja(e, e.vertical, e.fin_vertical)) {
                    y_actual = e.fin_vertical;
                    continue;
                }
                QStringList memo;
                const QString texto = valor_cabecera(e, false, &memo);
                if (!memo.isEmpty()) {
                    for (int n = 0; n < memo.size(); ++n)
                        escribe(e, e.horizontal, e.vertical + n * e.tamano * PasoPunto, memo.at(n));
                    continue;
                }
                escribe(e, e.horizontal, e.vertical, texto);
            } catch (const std::exception &) {
            }
        }
    }

    // The rows of a ticket band: each item laid at its row and column, the row marked with its
    // attributes; ultima is the row of the last item.
    template <typename F>
    std::vector<FilaTicket> filas_banda(const std::vector<ElementoFormato> &items, F valor, int &ultima)
    {
        const int n = maximo_vertical(items);
        std::vector<FilaTicket> filas(static_cast<size_t>(n));
        for (const ElementoFormato &e : items) {
            QString texto;
            try {
                texto = valor(e);
            } catch (const std::exception &) {
            }
            ultima = redondeo_par(e.vertical);
            if (ultima < 1 || ultima > n)
                continue;
            coloca_en_fila(filas[size_t(ultima - 1)].texto, e, texto);
            marca_fila(filas[size_t(ultima - 1)], e);
        }
        return filas;
    }

    void cabecera_ticket(bool continuacion)
    {
        if (f.cabecera.empty())
            return;
        int ultima = 0;
        std::vector<FilaTicket> filas =
            filas_banda(f.cabecera, [this](const ElementoFormato &e) { return valor_cabecera(e, true, nullptr); }, ultima);
        const int n = int(filas.size());
        EnvioTicket envio;
        if (continuacion) {
            envio.clase = EnvioTicket::Bloque;
            FilaTicket fila = filas.front();
            fila.texto.clear();
            envio.filas = {fila, fila, fila};
            envio.filas[1].texto = QStringLiteral("Numero: ") + QString::number(cab.v("Numero").toLongLong()) +
                                   QStringLiteral("  Fecha: ") + formatea(cab.v("Fecha"));
        } else {
            if (ultima < 1)
                return;
            filas.resize(size_t(std::min(ultima, n)));
            envio.filas = filas;
        }
        r.envios.push_back(envio);
    }

    // ---- detail vocabulary ----

    QString importe(const QVariantMap &l, float precio, int m) const
    {
        const float g = R(l.value("Cantidad"), FormatoCantidades) * precio;
        const float d = g * R(l.value("Descuento"), FormatoDescuento) / 100.0f;
        const QString t = formatea(QVariant(float(g - d)), m);
        return a_simple(t) == 0 ? QString() : t;
    }

    QString valor_detalle(const ElementoFormato &e, const QVariantMap &l, int m, bool ticket, bool nota) const
    {
        const QString &c = e.campo;
        const bool precios_con_iva = ticket || (!nota && f.fichero == QLatin1String("Tickets de Venta"));
        const float cantidad = float(l.value("Cantidad").toDouble());
        const float precio = float(l.value("Precio").toDouble());
        auto precio_base = [&] { return R(l.value("Precio"), m) / (R(l.value("IVA")) / 100.0f + 1.0f); };
        auto precio_iva = [&] {
            float p = R(l.value("Precio"), m);
            return p + p * R(l.value("IVA")) / 100.0f;
        };
        if (c == TextoFijo)
            return formatea(e.texto);
        if (!ticket && !nota && (c == QLatin1String("Hora Inicio") || c == QLatin1String("Hora Fin"))) {
            const QTime h = hora_de(l.value(c));
            return l.value(c).isNull() || !h.isValid() ? QString() : h.toString(QStringLiteral("H:mm"));
        }
        if (c == QLatin1String("Cantidad"))
            return cantidad == 0 ? QString() : formatea(QVariant(cantidad), FormatoCantidades);
        if (c == QLatin1String("Precio") || (ticket && c == QLatin1String("Precio con IVA")) ||
            (!precios_con_iva && c == QLatin1String("Precio Base")) || (nota && c == QLatin1String("Precio Base")))
            return precio == 0 ? QString() : formatea(QVariant(precio), m);
        if (c == QLatin1String("Precio Base")) {
            const float p = precio_base();
            return p == 0 ? QString() : formatea(QVariant(p), m);
        }
        if (c == QLatin1String("Precio con IVA")) {
            const float p = precio_iva();
            return p == 0 ? QString() : formatea(QVariant(p), m);
        }
        if (c == QLatin1String("Descuento")) {
            if (cantidad == 0 && precio == 0)
                return {};
            const QString t = formatea(QVariant(float(l.value("Descuento").toDouble())), FormatoDescuento);
            return a_simple(t) == 0 ? QString() : t;
        }
        if (c == QLatin1String("Importe") || (ticket && c == QLatin1String("Importe con IVA")) ||
            ((nota || !precios_con_iva) && c == QLatin1String("Importe Base")))
            return importe(l, R(l.value("Precio"), m), m);
        if (c == QLatin1String("Importe Base"))
            return importe(l, R(QVariant(precio_base()), m), m);
        if (c == QLatin1String("Importe con IVA"))
            return importe(l, R(QVariant(precio_iva()), m), m);
        if (!ticket && CamposArticulo().contains(c)) {
            const QString art = formatea(l.value("Articulo"));
            if (art.isEmpty())
                return {};
            if (c == QLatin1String("Nombre Familia Articulo"))
                return busca_campo(QStringLiteral("Familias"),
                                   a_largo(busca_campo(QStringLiteral("Articulos"), art, QStringLiteral("Familia"))),
                                   QStringLiteral("Nombre"));
            QString campo = c.chopped(9);   // less " Articulo"
            if (campo == QLatin1String("Ref. Proveedor"))
                campo = QStringLiteral("Referencia Proveedor 1");
            return busca_campo(QStringLiteral("Articulos"), art, campo);
        }
        if (!l.contains(c))
            return {};
        QString t = formatea(l.value(c));
        if (ticket && c == QLatin1String("Descripcion")) {
            const int n = f.longitud_descripcion > 0 ? f.longitud_descripcion : 16;
            if (t.size() > n)
                t = t.left(n);
        }
        return t;
    }

    // ---- detail band ----

    void salto_pagina()
    {
        if (y_actual > f.alto - f.alto_pie) {
            ElementoFormato e;
            e.fuente = ultimo.fuente;
            e.tamano = ultimo.tamano;
            e.negrita = ultimo.negrita;
            e.cursiva = ultimo.cursiva;
            e.subrayado = ultimo.subrayado;
            const QColor color = ultimo.color;
            escribe(e, ancho_util() - 8, y_actual + 2, QStringLiteral("Continua en la siguiente pagina ...."));
            if (!pagina->elementos.empty())
                pagina->elementos.back().color = color;
            G.PaginaActual += 1;
            fila = 1;
            nueva_pagina();
            cabecera_pagina();
        } else {
            fila += 1;
        }
    }

    double y_fila(const ElementoFormato &e) const { return f.alto_cabecera + (fila - 1) * e.tamano * PasoPunto; }

    void linea_ordinaria(const QVariantMap &l)
    {
        if (f.ticket) {
            if (f.detalle_items.empty())
                return;
            QString texto;
            for (const ElementoFormato &e : f.detalle_items) {
                QString t;
                try {
                    t = valor_detalle(e, l, moneda(), true, false);
                } catch (const std::exception &) {
                }
                coloca_en_fila(texto, e, t);
            }
            linea_ticket(texto);
            return;
        }
        for (const ElementoFormato &e : f.detalle_items) {
            try {
                escribe(e, e.horizontal, y_fila(e), valor_detalle(e, l, moneda(), false, false));
            } catch (const std::exception &) {
            }
        }
        salto_pagina();
    }

    void linea_ticket(const QString &texto)
    {
        EnvioTicket envio;
        envio.clase = EnvioTicket::LineaDetalle;
        envio.pausa = true;
        const ElementoFormato &u = f.detalle_items.back();
        FilaTicket fila_t;
        fila_t.texto = texto;
        fila_t.fuente = u.fuente;
        fila_t.tamano = u.tamano;
        fila_t.negrita = u.negrita;
        fila_t.cursiva = u.cursiva;
        fila_t.subrayado = u.subrayado;
        envio.filas = {fila_t};
        envio.grande = u.tamano > 10;
        r.envios.push_back(envio);
    }

    void linea_albaran(const QVariantMap &l)
    {
        const qint32 nota = numero_albaran_linea(formatea(l.value("Articulo")));
        const QString lado = f.fichero.right(2) == QLatin1String("ta") ? QStringLiteral("Venta") : QStringLiteral("Compra");
        const QString tipo_nota = QStringLiteral("Albaranes de ") + lado;
        const Registro cab_nota = lee_registro(base, QStringLiteral("Cabecera ") + tipo_nota, nota);
        if (!cab_nota.encontrado)
            return;
        const QString titulo =
            QStringLiteral("Albarán nº ") + siete_cifras(nota) + QStringLiteral(" del ") + formatea(cab_nota.v("Fecha"));
        if (!f.detalle || f.ticket) {
            // One summary row: the note's title and its total.
            auto valor = [&](const ElementoFormato &e) -> QString {
                if (e.campo == TextoFijo)
                    return formatea(e.texto);
                if (e.campo == QLatin1String("Descripcion"))
                    return titulo;
                if (e.campo == QLatin1String("Importe"))
                    return componente_total_documento(nota, tipo_nota, QString(), QStringLiteral("Total"));
                return {};
            };
            if (f.ticket) {
                if (f.detalle_items.empty())
                    return;
                QString texto;
                for (const ElementoFormato &e : f.detalle_items)
                    coloca_en_fila(texto, e, valor(e));
                linea_ticket(texto);
                return;
            }
            for (const ElementoFormato &e : f.detalle_items)
                escribe(e, e.horizontal, y_fila(e), valor(e));
            salto_pagina();
            return;
        }
        const Lineas lineas = lee_lineas(base, QStringLiteral("Lineas ") + tipo_nota, nota);
        if (lineas.empty())
            return;
        for (const ElementoFormato &e : f.detalle_items)
            if (e.campo == QLatin1String("Descripcion")) {
                ElementoFormato t = e;
                t.alineacion.clear();
                escribe(t, e.horizontal, y_fila(e), titulo, true);
                salto_pagina();
                break;
            }
        const int m = cab_nota.v("Moneda").toInt();
        for (const QVariantMap &ln : lineas) {
            for (const ElementoFormato &e : f.detalle_items) {
                try {
                    escribe(e, e.horizontal, y_fila(e), valor_detalle(e, ln, m, false, true));
                } catch (const std::exception &) {
                }
            }
            salto_pagina();
        }
    }

    void detalle()
    {
        if (!cab.encontrado)
            return;
        const bool parte = f.fichero == QLatin1String("Partes de Asistencia");
        const QString tabla = QStringLiteral("Lineas ") + f.fichero;
        std::vector<std::pair<QString, Lineas>> pasadas;
        if (parte) {
            pasadas.push_back({QStringLiteral("TRABAJOS"), lee_lineas(base, tabla, numero, QStringLiteral("Trabajo"))});
            pasadas.push_back({QStringLiteral("MATERIALES"), lee_lineas(base, tabla, numero, QStringLiteral("Material"))});
        } else {
            pasadas.push_back({QString(), lee_lineas(base, tabla, numero)});
        }
        fila = 1;
        for (const auto &[titulo, lineas] : pasadas) {
            if (lineas.empty())
                continue;
            if (parte && !f.ticket && !f.detalle_items.empty()) {
                ElementoFormato e = f.detalle_items.front();
                e.negrita = true;
                e.cursiva = e.subrayado = false;
                e.alineacion.clear();
                escribe(e, ancho_util() / 3, y_fila(e), titulo);
                fila += 1;
            }
            for (const QVariantMap &l : lineas) {
                if (es_linea_albaran(l.value("Articulo")))
                    linea_albaran(l);
                else
                    linea_ordinaria(l);
            }
        }
    }

    // ---- footer ----

    bool totales_hechos = false;
    TotalesDocumento totales;

    const TotalesDocumento &tot()
    {
        if (!totales_hechos) {
            totales = calcula_totales_documento(numero, f.fichero);
            totales_hechos = true;
        }
        return totales;
    }

    QString ranura(const std::vector<float> &v, int n, std::optional<int> k)
    {
        tot();
        const float x = n - 1 < int(v.size()) ? v[size_t(n - 1)] : 0.0f;
        return formatea(QVariant(x), k);
    }

    QString valor_pie(const ElementoFormato &e, bool ticket)
    {
        const QString &c = e.campo;
        if (c == TextoFijo)
            return formatea(e.texto);
        static const QMap<QString, QString> componentes{
            {"Suma Trabajos", "Suma Trabajos"},   {"Suma Materiales", "Suma Materiales"}, {"Suma Bruto", "Suma Bruto"},
            {"Dtos. Lineales", "Dtos. Lineales"}, {"Importe Dto. PP.", "Importe Dto. PP"}, {"Suma Neto", "Suma Neto"},
            {"Total IVA", "Importe IVA"},         {"Total RE", "Importe RE"},           {"Gastos", "Gastos"},
            {"Portes", "Portes"},                 {"Total", "Total"},                   {"Total Base Imponible", "Base Imponible"}};
        const bool solo_pagina = c == QLatin1String("Suma Trabajos") || c == QLatin1String("Suma Materiales") ||
                                 c.startsWith(QLatin1String("RE ")) || c.startsWith(QLatin1String("Importe RE "));
        if (!(ticket && solo_pagina)) {
            if (componentes.contains(c))
                return texto_componente(tot(), componentes.value(c));
            if (c == QLatin1String("% Dto. PP."))
                return formatea(QVariant(float(cab.v("Descuento PP").toDouble())), FormatoDescuento);
            for (const auto &[nombre, vec, con_moneda] :
                 {std::tuple{"Base Imponible ", &G.BasesImponibles, true}, std::tuple{"IVA ", &G.TiposIVA, false},
                  std::tuple{"Importe IVA ", &G.ImportesIVA, true}, std::tuple{"RE ", &G.TiposRE, false},
                  std::tuple{"Importe RE ", &G.ImportesRE, true}}) {
                const QString prefijo = QLatin1String(nombre);
                if (c.startsWith(prefijo) && c.size() == prefijo.size() + 1 && c.back() >= QLatin1Char('1') &&
                    c.back() <= QLatin1Char('5')) {
                    tot();
                    return ranura(*vec, c.back().digitValue(), con_moneda ? std::optional<int>(moneda()) : std::nullopt);
                }
            }
            if (c == QLatin1String("Total Euros")) {
                const QString t = texto_componente(tot(), QStringLiteral("Total"));
                return otra_moneda(a_doble(t), t);
            }
            if (c == QLatin1String("Total Cantidad") || c == QLatin1String("Numero Lineas"))
                return calcula_campo(QStringLiteral("Cabecera ") + f.fichero, numero, c);
            if (c == QLatin1String("Entrega") || c == QLatin1String("Entrega Euros") || c == QLatin1String("Cambio") ||
                c == QLatin1String("Cambio Euros")) {
                if (!cab.encontrado || !cab.tiene(QStringLiteral("Entrega")))
                    return {};
                const float entrega = float(cab.v("Entrega").toDouble());
                if (c == QLatin1String("Entrega"))
                    return formatea(QVariant(entrega), FormatoTotal);
                if (c == QLatin1String("Entrega Euros")) {
                    const QString t = formatea(QVariant(entrega), moneda());
                    return otra_moneda(a_doble(t), t);
                }
                const float cambio = entrega - a_simple(texto_componente(tot(), QStringLiteral("Total")));
                QString t = formatea(QVariant(cambio), c == QLatin1String("Cambio") ? FormatoTotal : int(moneda()));
                const QVariant cuenta = cab.v("Cuenta");
                if (a_simple(t) < 0 || (cuenta.isValid() && cuenta.toInt() != 0))
                    t = QStringLiteral("0");
                return c == QLatin1String("Cambio") ? t : otra_moneda(a_doble(t), t);
            }
            if (c == QLatin1String("Nombre Forma de Pago"))
                return forma_pago();
        }
        static const QStringList cliente_ticket{"Razon Social Cliente", "Titular Cliente", "Domicilio Cliente",
                                                "Poblacion Cliente", "Telefono 1 Cliente", "NIF Cliente",
                                                "Zona Cliente"};
        if (auto v = cliente(c, ticket ? cliente_ticket : CamposCliente()))
            return *v;
        if (!cab.encontrado || !cab.tiene(c))
            return {};
        return formatea(cab.v(c));
    }

    void pie()
    {
        if (f.pie.empty())
            return;
        totales_hechos = false;   // fresh totals and tax slots for this document
        if (f.ticket) {
            int ultima = 0;
            std::vector<FilaTicket> filas =
                filas_banda(f.pie, [this](const ElementoFormato &e) { return valor_pie(e, true); }, ultima);
            const int n = int(filas.size());
            EnvioTicket envio;
            filas.resize(size_t(std::clamp(ultima, 0, n)));
            envio.filas = filas;
            envio.corte = !sin_corte;
            r.envios.push_back(envio);
            return;
        }
        const double y0 = f.alto - f.alto_pie;
        for (const ElementoFormato &e : f.pie) {
            try {
                if (dibuja(e, y0 + e.vertical, y0 + e.fin_vertical))
                    continue;
                QString texto = valor_pie(e, false);
                if (es_numerico(texto) && a_simple(texto) == 0)
                    texto.clear();
                escribe(e, e.horizontal, y0 + e.vertical, texto);
            } catch (const std::exception &) {
            }
        }
    }

    bool sin_corte = false;
};

} // namespace

QStringList parte_memo(const QString &texto, int ancho)
{
    const int w = std::max(1, ancho);
    QStringList r;
    QString t = texto;
    while (t.size() > w) {
        const int i = int(t.left(w).lastIndexOf(QLatin1Char(' ')));
        const int corte = i >= 0 ? i + 1 : w;
        r << t.left(corte);
        t = t.mid(corte);
    }
    r << t;
    return r;
}

void filas_en_maqueta(const EnvioTicket &envio, PaginaMaqueta &pagina, double &y)
{
    for (const FilaTicket &f : envio.filas) {
        const QFont fuente = fuente_elemento(f.fuente, f.tamano, f.negrita, f.cursiva, f.subrayado);
        ElementoMaqueta m;
        m.x = 0;
        m.y = y;
        m.texto = f.texto;
        m.fuente = f.fuente;
        m.tamano = f.tamano;
        m.negrita = f.negrita;
        m.cursiva = f.cursiva;
        m.subrayado = f.subrayado;
        if (!f.texto.isEmpty())
            pagina.elementos.push_back(m);
        y += alto_linea_cm(fuente);
    }
}

Composicion compone_documento(qint32 codigo_formato, qint32 numero, bool cabecera_hecha, bool sin_corte, bool continuacion)
{
    G.PaginaActual = 1;
    std::optional<FormatoImpresion> formato;
    try {
        formato = lee_formato(*db::shared(), codigo_formato);
    } catch (const std::exception &) {
    }
    if (!formato)
        return {};
    if (const auto fuera = fuera_de_limites(*formato)) {
        Composicion r;
        r.existe = true;
        r.ticket = formato->ticket;
        r.fichero = formato->fichero;
        r.fuera = QStringLiteral("El formato %1 no se puede imprimir. ").arg(codigo_formato) + fuera->texto;
        return r;
    }
    Motor m(*db::shared(), *formato, numero);
    m.sin_corte = sin_corte;
    m.r.existe = true;
    m.r.ticket = formato->ticket;
    m.r.fichero = formato->fichero;
    m.r.maqueta.pagina_predeterminada = formato->ticket || formato->pagina_predeterminada;
    m.r.maqueta.ancho = formato->ancho;
    m.r.maqueta.alto = formato->alto;
    m.prepara();
    if (!formato->ticket)
        m.nueva_pagina();
    if (!cabecera_hecha) {
        if (formato->ticket) {
            m.logo();
            m.cabecera_ticket(continuacion);
        } else {
            m.cabecera_pagina();
        }
        if (!es_tipo_documento(formato->fichero))
            return m.r;
        m.detalle();
    }
    m.pie();
    return m.r;
}

} // namespace impresion

namespace impresion {

bool imprime_documento_pdf(qint32 codigo_formato, qint32 numero, const QString &ruta)
{
    const Composicion c = compone_documento(codigo_formato, numero);
    if (!c.existe || c.ticket || !c.fuera.isEmpty())
        return false;
    return escribe_pdf(c.maqueta, ruta);
}

} // namespace impresion
