#include "printing/motor.h"

#include "calculations/totales.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTime>

#include <algorithm>
#include <optional>

using namespace servicios;
using namespace calculos;

namespace impresion {

namespace {

// The letter of a row or element (face, size, bold, italic, underline) taken from another.
template <class A, class B>
void copia_letra(A &a, const B &b)
{
    a.fuente = b.fuente;
    a.tamano = b.tamano;
    a.negrita = b.negrita;
    a.cursiva = b.cursiva;
    a.subrayado = b.subrayado;
}

// Rows the engine lays out itself stand this far apart per point of font size (cm).
constexpr double PasoPunto = 28.0 / 567.0;

struct Caja {
    double izquierda = 0, derecha = 0, arriba = 0, abajo = 0;
};
Caja caja_de(const ElementoMaqueta &e, double tamano)
{
    const QFont f = fuente_elemento(e.fuente, tamano, e.negrita, e.cursiva, e.subrayado);
    return {e.x, e.x + ancho_texto_cm(e.texto, f), e.y, e.y + alto_linea_cm(f)};
}

// A figure that would reach a text beside it on its row (a format whose column is too narrow for
// it) is shown whole in a smaller letter that fits between its item's place and that text.
void separa_cifras(PaginaMaqueta &p)
{
    constexpr double Hueco = 0.1;   // cm kept clear beside a figure
    std::vector<ElementoMaqueta> &el = p.elementos;
    std::vector<Caja> cajas(el.size());
    for (size_t i = 0; i < el.size(); ++i)
        if (el[i].clase == ElementoMaqueta::Texto)
            cajas[i] = caja_de(el[i], el[i].tamano);
    for (size_t i = 0; i < el.size(); ++i) {
        ElementoMaqueta &e = el[i];
        if (e.clase != ElementoMaqueta::Texto || !es_cifra(e.texto))
            continue;
        const Caja &c = cajas[i];
        double limite = e.derecha ? -1e9 : 1e9;
        for (size_t j = 0; j < el.size(); ++j) {
            const ElementoMaqueta &o = el[j];
            if (j == i || o.clase != ElementoMaqueta::Texto || (e.derecha ? o.ancla >= e.ancla : o.ancla <= e.ancla))
                continue;
            const Caja &k = cajas[j];
            // Texts of other rows overlap it by less than half the lower of the two.
            if (std::min(c.abajo, k.abajo) - std::max(c.arriba, k.arriba) <=
                0.5 * std::min(c.abajo - c.arriba, k.abajo - k.arriba))
                continue;
            limite = e.derecha ? std::max(limite, k.derecha + Hueco) : std::min(limite, k.izquierda - Hueco);
        }
        const double sitio = e.derecha ? (e.ancla - limite) / 1.1 : limite - e.x;
        const double ancho = c.derecha - c.izquierda;
        if (ancho <= sitio || sitio <= 0)
            continue;   // it fits, or another text stands on its very place
        double tamano = e.tamano * sitio / ancho;
        Caja nueva = caja_de(e, tamano);
        while (tamano > 0.5 && nueva.derecha - nueva.izquierda > sitio)
            nueva = caja_de(e, tamano *= 0.98);
        e.tamano = tamano;
        if (e.derecha)
            e.x = e.ancla - 1.1 * (nueva.derecha - nueva.izquierda);
        cajas[i] = caja_de(e, tamano);
    }
}

// The amount in words keeps this far from the paper's right edge (cm), as the formats keep from its left.
constexpr double MargenDerecho = 1.5;

// A text cut at its blanks into lines no wider than ancho (cm) in font f; a word wider than a line
// is broken.
QStringList parte_a_lo_ancho(const QString &texto, const QFont &f, double ancho)
{
    const QFontMetricsF m = metricas_medida(f);
    QStringList lineas;
    QString linea;
    for (const QString &palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString junta = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
        if (linea.isEmpty() || ancho_texto_cm(junta, m) <= ancho) {
            linea = junta;
        } else {
            lineas << linea;
            linea = palabra;
        }
        while (linea.size() > 1 && ancho_texto_cm(linea, m) > ancho) {
            int n = int(linea.size()) - 1;
            while (n > 1 && ancho_texto_cm(linea.left(n), m) > ancho)
                --n;
            lineas << linea.left(n);
            linea = linea.mid(n);
        }
    }
    if (!linea.isEmpty() || lineas.isEmpty())
        lineas << linea;
    return lineas;
}

class Motor : public Vocabulario {
public:
    Motor(db::Database &base, FormatoImpresion f, qint32 numero) : Vocabulario(base, std::move(f), numero) {}

    Composicion r;

    // Page state.
    PaginaMaqueta *pagina = nullptr;
    double y_actual = 0;
    int fila = 1;
    // The style of the last text printed: its letter as the format gives it (the size as stored)
    // and its colour.
    ElementoFormato letra_ultimo;
    QColor color_ultimo = Qt::black;

    double ancho_util() const { return f.pagina_predeterminada || f.ancho <= 0 ? 21.0 : f.ancho; }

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
        ElementoMaqueta m;
        m.derecha = e.derecha();
        m.ancla = x;
        if (e.derecha())
            x -= 1.1 * ancho_texto_cm(texto, fu);
        m.clase = ElementoMaqueta::Texto;
        m.x = x;
        m.y = y;
        m.texto = texto;
        copia_letra(m, e);
        m.negrita = e.negrita || negrita;
        m.color = color_de(e.color);
        if (!texto.isEmpty())
            pagina->elementos.push_back(m);
        copia_letra(letra_ultimo, e);
        letra_ultimo.negrita = m.negrita;
        color_ultimo = m.color;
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
                const QString texto = valor_cabecera(e, Salida::Pagina, &memo);
                // The amount in words grows with the figure: it goes on as many lines as it needs.
                const double sitio = ancho_util() - MargenDerecho - e.horizontal;
                if (e.campo == QLatin1String("Importe en Letra") && !e.derecha() && sitio >= 1)
                    memo = parte_a_lo_ancho(texto, fuente(e), sitio);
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
            filas_banda(f.cabecera, [this](const ElementoFormato &e) { return valor_cabecera(e, Salida::Ticket, nullptr); }, ultima);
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


    // ---- detail band ----

    void salto_pagina()
    {
        if (y_actual > f.alto - f.alto_pie) {
            ElementoFormato e;
            copia_letra(e, letra_ultimo);
            const QColor color = color_ultimo;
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
            linea_ticket(filas_detalle(f.detalle_items, [&](const ElementoFormato &e) {
                return valor_detalle(e, l, moneda(), Salida::Ticket, false);
            }));
            return;
        }
        for (const ElementoFormato &e : f.detalle_items) {
            try {
                escribe(e, e.horizontal, y_fila(e), valor_detalle(e, l, moneda(), Salida::Pagina, false));
            } catch (const std::exception &) {
            }
        }
        salto_pagina();
    }

    void linea_ticket(const QStringList &textos)
    {
        EnvioTicket envio;
        envio.clase = EnvioTicket::LineaDetalle;
        envio.pausa = true;
        const ElementoFormato &u = f.detalle_items.back();
        for (const QString &texto : textos) {
            FilaTicket fila_t;
            fila_t.texto = texto;
            copia_letra(fila_t, u);
            envio.filas.push_back(fila_t);
        }
        envio.grande = u.tamano > 10;
        r.envios.push_back(envio);
    }

    void linea_albaran(const QVariantMap &l)
    {
        const std::optional<NotaIncluida> n = nota_incluida(l);
        if (!n)
            return;
        if (!f.detalle || f.ticket) {
            // One summary row: the note's title and its total.
            if (f.ticket) {
                if (f.detalle_items.empty())
                    return;
                linea_ticket(filas_detalle(f.detalle_items, [&](const ElementoFormato &e) { return valor_resumen(e, *n); }));
                return;
            }
            for (const ElementoFormato &e : f.detalle_items)
                escribe(e, e.horizontal, y_fila(e), valor_resumen(e, *n));
            salto_pagina();
            return;
        }
        const Lineas lineas = lee_lineas(base, n->tipo->tabla_lineas(), n->numero);
        if (lineas.empty())
            return;
        for (const ElementoFormato &e : f.detalle_items)
            if (e.campo == QLatin1String("Descripcion")) {
                ElementoFormato t = e;
                t.alineacion.clear();
                escribe(t, e.horizontal, y_fila(e), n->titulo, true);
                salto_pagina();
                break;
            }
        const int m = n->cabecera.v("Moneda").toInt();
        for (const QVariantMap &ln : lineas) {
            for (const ElementoFormato &e : f.detalle_items) {
                try {
                    escribe(e, e.horizontal, y_fila(e), valor_detalle(e, ln, m, Salida::Pagina, true));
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
        const bool parte = f.fichero == schema::nombre_tipo(schema::Tipo::Partes);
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


    void pie()
    {
        if (f.pie.empty())
            return;
        nuevos_totales();   // fresh totals and tax slots for this document
        if (f.ticket) {
            int ultima = 0;
            std::vector<FilaTicket> filas =
                filas_banda(f.pie, [this](const ElementoFormato &e) { return valor_pie(e, Salida::Ticket); }, ultima);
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
                QString texto = valor_pie(e, Salida::Pagina);
                if (es_numerico(texto) && a_doble(texto) == 0)
                    texto.clear();
                escribe(e, e.horizontal, y0 + e.vertical, texto);
            } catch (const std::exception &) {
            }
        }
    }

    bool sin_corte = false;
};

} // namespace

void filas_en_maqueta(const EnvioTicket &envio, PaginaMaqueta &pagina, double &y)
{
    for (const FilaTicket &f : envio.filas) {
        const QFont fuente = fuente_elemento(f.fuente, f.tamano, f.negrita, f.cursiva, f.subrayado);
        ElementoMaqueta m;
        m.x = 0;
        m.y = y;
        m.texto = f.texto;
        copia_letra(m, f);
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
    if (const auto desconocido = fichero_desconocido(*formato)) {
        Composicion r;
        r.existe = true;
        r.ticket = formato->ticket;
        r.fuera = *desconocido;
        return r;
    }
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
        if (!es_tipo_documento(formato->fichero)) {
            for (PaginaMaqueta &p : m.r.maqueta.paginas)
                separa_cifras(p);
            return m.r;
        }
        m.detalle();
    }
    m.pie();
    for (PaginaMaqueta &p : m.r.maqueta.paginas)
        separa_cifras(p);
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
