// The offers' description, their boxes to and from the stored row, and their line pricing.
#include "masters/ofertas.h"

#include "platform/db/cursor.h"
#include "services/dinero.h"
#include "services/formatos.h"

using namespace servicios;

namespace maestros {

// Describes the boxes of an offer and carries its data between the stored row and the screen. The
// row has no column for the kind of offer: pantalla_oferta deduces it from which amount is not
// zero, and valores_oferta writes zero in the amounts of the other kinds so that the next load
// finds the same one. The two functions must therefore change together. importe_otra_moneda works
// apart from them, turning a typed price into the second currency.
DescripcionFichero descripcion_ofertas()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    DescripcionFichero d = descripcion_de("Ofertas", "Ofertas", "oferta", false, 2, {}, nullptr);
    d.ayuda = 18101;
    d.propuesta_mas_alta = true;   // 100 after 99, though two digits are typed
    d.sin_comandos = {QStringLiteral("imprimir"), QStringLiteral("duplicar")};
    d.pestanas_datos = {QStringLiteral("Oferta")};
    d.foco_pestana = {CajaImporte};
    // The amount, date, day and message boxes are written by the window from the chosen kind.
    d.campos = {campo_fichero(0, "Codigo", "Código:", -1, 2, K::Digitos, T::Largo),
                campo_fichero(1, "Nombre", "Nombre:", -1, 40)};
    // Common ground of the four numeric boxes: decimal keys, a single-precision value and
    // formatting on leaving. The label is left empty, and the second quantity sets its own
    // afterwards.
    const auto importe = [](int i, int ancho) {
        CampoFichero c = campo_fichero(i, "", "", 0, ancho, K::Decimal, T::Simple);
        c.formato_al_salir = true;
        return c;
    };
    d.campos.push_back(importe(CajaImporte, 14).con_dinero());
    d.campos.push_back(importe(CajaDescuento, 6));
    d.campos.push_back(importe(CajaCantidad1, 10));
    CampoFichero c2 = importe(CajaCantidad2, 10);
    c2.etiqueta = QStringLiteral("x");
    c2.junto = true;
    d.campos.push_back(c2);
    d.campos.push_back(campo_fichero(CajaDesde, "", "", 0, 10, K::Cualquiera, T::Fecha));
    CampoFichero hasta = campo_fichero(CajaHasta, "", "hasta", 0, 10, K::Cualquiera, T::Fecha);
    hasta.junto = true;
    d.campos.push_back(hasta);
    CampoFichero dia = lista(CajaDiaSemana, "", "", 0, "", dias_semana(), {}, "", -1);
    d.campos.push_back(dia);
    d.campos.push_back(campo_fichero(CajaTextoMensaje, "", "", 0, 40));
    return d;
}

QStringList dias_semana()
{
    return {QStringLiteral("Lunes"),   QStringLiteral("Martes"), QStringLiteral("Miercoles"), QStringLiteral("Jueves"),
            QStringLiteral("Viernes"), QStringLiteral("Sabado"), QStringLiteral("Domingo")};
}

namespace {

// A null column counts as 0, which pantalla_oferta reads as a kind not in use.
float simple(const QVariant &v) { return v.isNull() ? 0.0f : v.toFloat(); }

QString numero(float v) { return formatea(QVariant(v)); }

QDate fecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Text is cut to its first ten characters, so yyyy-MM-dd HH:mm:ss keeps just the date part.
    // Null or empty text gives fecha_cero, and text that is not an ISO date gives an invalid
    // QDate.
    const QString t = v.toString().left(10);
    return t.isEmpty() ? fecha_cero() : QDate::fromString(t, Qt::ISODate);
}

} // namespace

PantallaOferta pantalla_oferta(const QVariantMap &fila, int moneda_principal)
{
    PantallaOferta p;
    const QVariant importe = como_importe(fila.value(QStringLiteral("Importe")).toDouble());
    const float descuento = simple(fila.value(QStringLiteral("Descuento")));
    const float c1 = simple(fila.value(QStringLiteral("Cantidad 1")));
    // The three checks run in order and a later one wins: a row with Importe 5 and Descuento 10
    // ends as Descuento, though the importe text is filled too. If all are zero, the kind keeps
    // the default of PantallaOferta.
    if (importe.toDouble() != 0) {
        p.tipo = TipoOferta::Importe;
        p.importe = formatea(importe, moneda_principal);
    }
    if (descuento != 0) {
        p.tipo = TipoOferta::Descuento;
        p.descuento = numero(descuento);
    }
    // The first quantity alone decides; with 0 there, Cantidad 2 is not read.
    if (c1 != 0) {
        p.tipo = TipoOferta::Cantidades;
        p.cantidad1 = numero(c1);
        p.cantidad2 = numero(simple(fila.value(QStringLiteral("Cantidad 2"))));
    }
    // Without validity the date texts are not filled, so the fecha_cero stored by valores_oferta
    // does not reach the boxes.
    p.validez = fila.value(QStringLiteral("Validez")).toInt() != 0;
    if (p.validez) {
        p.desde = formatea(QVariant(fecha(fila.value(QStringLiteral("Desde")))));
        p.hasta = formatea(QVariant(fecha(fila.value(QStringLiteral("Hasta")))));
    }
    p.dia_semana = fila.value(QStringLiteral("Dia Semana")).toInt();
    // Only 0 to 7 is accepted; a stored 8 or -1 becomes 0.
    if (p.dia_semana < 0 || p.dia_semana > 7)
        p.dia_semana = 0;
    p.mensaje = fila.value(QStringLiteral("Mensaje Oferta")).toInt() != 0;
    if (p.mensaje)
        p.texto_mensaje = fila.value(QStringLiteral("Texto Mensaje")).toString();
    return p;
}

QVariantMap valores_oferta(const PantallaOferta &p)
{
    // Gives the number only if t is the chosen kind: with Descuento chosen, a 12 left in cantidad1
    // is stored as 0.
    const auto de = [&p](TipoOferta t, const QString &texto) { return p.tipo == t ? a_simple(texto) : 0.0f; };
    QVariantMap v;
    // The fixed price is money: to the cent at any size.
    v.insert(QStringLiteral("Importe"), p.tipo == TipoOferta::Importe ? como_importe(importe_tecleado(p.importe)) : QVariant(0.0f));
    v.insert(QStringLiteral("Descuento"), de(TipoOferta::Descuento, p.descuento));
    v.insert(QStringLiteral("Cantidad 1"), de(TipoOferta::Cantidades, p.cantidad1));
    v.insert(QStringLiteral("Cantidad 2"), de(TipoOferta::Cantidades, p.cantidad2));
    v.insert(QStringLiteral("Validez"), p.validez);
    // With validity off, both dates are stored as fecha_cero whatever the boxes still hold.
    v.insert(QStringLiteral("Desde"), p.validez ? a_fecha(p.desde.trimmed()) : fecha_cero());
    v.insert(QStringLiteral("Hasta"), p.validez ? a_fecha(p.hasta.trimmed()) : fecha_cero());
    v.insert(QStringLiteral("Dia Semana"), p.dia_semana);
    v.insert(QStringLiteral("Mensaje Oferta"), p.mensaje);
    v.insert(QStringLiteral("Texto Mensaje"), p.mensaje ? p.texto_mensaje : QString());
    return v;
}

QString importe_otra_moneda(const QString &texto, int moneda_principal, double relacion)
{
    // An empty box gives an empty text, not a formatted zero.
    if (texto.isEmpty())
        return QString();
    const double v = importe_tecleado(texto);
    // With main currency 1 the amount goes from 1 to 2 and is shown as euros; with any other value
    // it goes from 2 to 1 and is shown as pesetas.
    return formatea(QVariant(servicios::convierte_moneda(v, moneda_principal == 1 ? 1 : 2, moneda_principal == 1 ? 2 : 1,
                                                         relacion)),
                    moneda_principal == 1 ? FormatoEuros : FormatoPesetas);
}

} // namespace maestros
