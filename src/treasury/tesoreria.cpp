// The collection, payment, income and expense tables: their words and boxes for the master-record
// frame, the currency words and conversion beside an amount, and their print formats.
#include "treasury/tesoreria.h"

#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

using namespace maestros;
using namespace servicios;

namespace tesoreria {

namespace {

// Ten texts by position, which the frame's description takes as d.textos. The articles and
// adjectives are all masculine and carry their own trailing blank, because they are joined to the
// next word without a separator.
QStringList palabras(const QString &tabla, const QString &nombre, const QString &clave)
{
    return {tabla,
            nombre,
            QStringLiteral("del "),
            QStringLiteral("un "),
            QStringLiteral("el "),
            QStringLiteral("mostrado "),
            QStringLiteral("primer "),
            QStringLiteral("ultimo "),
            QStringLiteral("nuevo "),
            clave};
}

// What the two windows share: the words, the questions, the number proposed, the two orders.
DescripcionFichero comun(const QString &tabla, const QString &nombre, const QString &clave)
{
    // campos, obligatorios, caja_orden and foco_pestana are not set here; each of the two callers
    // fills them for its own boxes.
    DescripcionFichero d;
    d.titulo = tabla;
    d.textos = palabras(tabla, nombre, clave);
    // nombre is joined straight to "actual", so the catalogue's palabra must end in a blank:
    // "recibo " gives "El recibo actual ha sufrido modificaciones".
    d.mensaje_cambios = QStringLiteral("El ") + nombre + QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.nombre_obligatorio = false;
    d.eliminacion_caja1 = true;
    d.ancho_codigo = 6;
    d.pestanas_datos = {QStringLiteral("Datos &Generales")};
    // The second field ("Vencimiento" or "Fecha") is the second order.
    d.posicion_nombre = 1;
    return d;
}

// Takes the box by value and returns it, so that it can wrap a campo_fichero() call inside the
// campos lists below.
CampoFichero nuevo_hoy(CampoFichero c)
{
    // The word "hoy" is stored, not a date: no date is worked out while the description is built.
    c.valor_nuevo = QStringLiteral("hoy");
    return c;
}

} // namespace

const TablaTesoreria *tabla_recibos(const QString &nombre)
{
    const TablaTesoreria *t = schema::tabla_tesoreria_de(nombre);
    // The null test must come first, since causante() is called through the pointer. An unknown
    // name and an income or expense table both end as nullptr, so a caller cannot tell them apart.
    return t && !t->causante() ? t : nullptr;
}

QStringList tablas_de_ventana(const QString &ventana)
{
    QStringList r;
    // The order of the result is that of the catalogue; a window that no entry names gives an
    // empty list, not an error.
    for (const TablaTesoreria &t : schema::tablas_tesoreria())
        if (t.ventana == ventana)
            r << t.nombre;
    return r;
}

DescripcionFichero descripcion_recibos_pagos(const QString &tabla)
{
    using K = TeclasCampo;
    using T = TipoCampo;
    const TablaTesoreria *r = tabla_recibos(tabla);
    // With no entry of its own, tabla borrows the key, party and link names of the Recibos entry,
    // while comun() still gets tabla itself as title and table.
    const TablaTesoreria &t = r ? *r : schema::tabla_tesoreria(schema::Tesoreria::Recibos);
    DescripcionFichero d = comun(tabla, t.palabra, t.clave);
    // 6 is the box number of "Vencimiento", the first argument of its campo_fichero() below.
    d.obligatorios = {6};
    d.caja_orden = 6;
    // The first five are the box numbers of "Entidad", "Sucursal", "DC", "Cuenta" and "IBAN" in
    // campos; renumbering one of those boxes means changing it here too.
    d.banco = {18, 19, 20, 21, 48, -1, -1, false};
    // Named locals keep these UTF-8 bytes alive while the constData() pointers into them are used
    // further down; a temporary's bytes would be gone at the end of its own statement.
    const QByteArray clave = (t.clave + QLatin1Char(':')).toUtf8(), parte = t.campo_tercero.toUtf8(),
                     etiqueta_parte = (t.campo_tercero + QLatin1Char(':')).toUtf8(), enlace = t.enlace.toUtf8(),
                     etiqueta_enlace = t.etiqueta_enlace.toUtf8();
    const QByteArray pista_parte = (QStringLiteral("  F4 Buscar ") + t.campo_tercero + QLatin1Char(' ')).toUtf8();
    const char *ban = "Datos Bancarios";
    CampoFichero maquina = busqueda(campo_fichero(2, "Maquina", "Máquina:", 0, 15), "Maquinas", "  F4 Buscar Máquina ");
    maquina.nombre_busqueda = QStringLiteral("Marca");
    // The party's column, label, search table and hint all come from the catalogue entry, so one
    // box serves every collection and payment table.
    CampoFichero quien = busqueda(campo_fichero(3, parte.constData(), etiqueta_parte.constData(), 0, 6, K::Digitos, T::Largo),
                                  t.tabla_tercero.toUtf8().constData(), pista_parte.constData());
    quien.nombre_busqueda = t.nombre_tercero;
    CampoFichero estado = lista(CajaEstado, "Estado", "Estado:", 0, "", {QStringLiteral("Pagado"), QStringLiteral("Pendiente")},
                                {QStringLiteral("Pagado"), QStringLiteral("Pendiente")}, "", -1);
    // Taken when the description is built: a later change of G.EstadoRecibos shows only in
    // descriptions built after it.
    estado.valor_nuevo = G.EstadoRecibos;
    CampoFichero postal = campo_fichero(14, "Codigo Postal Banco", "Cod. Postal:", 0, 5, K::Digitos, T::CodigoPostal, ban);
    // The box number of "Provincia Banco", which ties the postal code to its province box.
    postal.provincia = 16;
    CampoFichero notas = campo_fichero(22, "Observaciones", "Observaciones:", 0, 0);
    // Tagged as the last although the five account boxes follow it in campos; those carry the
    // "Datos Bancarios" text and the notes do not.
    notas.tag = QStringLiteral("ULTIMO");
    // A box's position is not its number: the state list (30) stands eighth, so box 7 is at
    // position 8, and box 48 closes the list.
    d.campos = {
        campo_fichero(0, clave.constData(), clave.constData(), -1, 6, K::Digitos, T::Largo),
        campo_fichero(1, "Importe", "Importe:", 0, 14, K::Decimal, T::Simple).con_dinero(),
        maquina,
        quien,
        busqueda(campo_fichero(4, "Caja", "Caja:", 0, 6, K::Digitos, T::Largo), "Cajas", "  F4 Buscar Caja "),
        nuevo_hoy(campo_fichero(5, "Fecha Libramiento", "Fec. Libramiento:", 0, 10, K::Cualquiera, T::Fecha)),
        nuevo_hoy(campo_fichero(6, "Vencimiento", "Vencimiento:", 0, 10, K::Cualquiera, T::Fecha)),
        estado,
        campo_fichero(7, "Lugar Libramiento", "Lugar Libramiento:", 0, 40),
        campo_fichero(8, enlace.constData(), etiqueta_enlace.constData(), 0, 7, K::Digitos, T::Largo),
        campo_fichero(9, "Orden", "Orden:", 0, 2, K::Digitos, T::Entero),
        campo_fichero(10, "Descripcion", "Descripción:", 0, 40),
        campo_fichero(11, "Clausulas", "Claúsulas:", 0, 40),
        campo_fichero(12, "Banco", "Banco:", 0, 40, K::Cualquiera, T::Texto, ban),
        campo_fichero(13, "Domicilio Banco", "Domicilio:", 0, 40, K::Cualquiera, T::Texto, ban),
        postal,
        campo_fichero(15, "Poblacion Banco", "Población:", 0, 40, K::Cualquiera, T::Texto, ban),
        campo_fichero(16, "Provincia Banco", "Provincia:", 0, 25, K::Cualquiera, T::Texto, ban),
        campo_fichero(17, "Pais Banco", "País:", 0, 25, K::Cualquiera, T::Texto, ban),
        notas,
        campo_fichero(18, "Entidad", "Entidad:", 0, 4, K::Cualquiera, T::Texto, ban),
        campo_fichero(19, "Sucursal", "Sucursal:", 0, 4, K::Cualquiera, T::Texto, ban),
        campo_fichero(20, "DC", "D.C:", 0, 2, K::Cualquiera, T::Texto, ban),
        campo_fichero(21, "Cuenta", "Cuenta:", 0, 10, K::Cualquiera, T::Texto, ban),
        campo_fichero(48, "IBAN", "IBAN:", 0, 4, K::Cualquiera, T::Texto, ban),
    };
    // Box 0 was built with the label, colon included, as its column name; this puts back the bare
    // key. It relies on the key staying first in campos.
    d.campos[0].campo = t.clave;
    d.foco_pestana = {1};
    return d;
}

DescripcionFichero descripcion_ingresos_gastos(const QString &tabla)
{
    using K = TeclasCampo;
    using T = TipoCampo;
    // A name that is neither keeps the income's boxes with the name as the table.
    const TablaTesoreria *e = schema::tabla_tesoreria_de(tabla);
    // The reverse of tabla_recibos(): only an entry with causante() is taken, so the name of a
    // collection or payment table also falls back to the income entry.
    const TablaTesoreria &t = e && e->causante() ? *e : schema::tabla_tesoreria(schema::Tesoreria::Ingresos);
    const QString &clave = t.clave;
    DescripcionFichero d = comun(tabla, t.palabra, clave);
    // 4 is the box number of "Fecha", which stands second in campos; counted as a position it
    // would be "Caja".
    d.obligatorios = {4};
    d.caja_orden = 4;
    const QByteArray etiqueta = (clave + QLatin1Char(':')).toUtf8();
    CampoFichero maquina = busqueda(campo_fichero(2, "Maquina", "Máquina:", 0, 15), "Maquinas", "  F4 Buscar Máquina ");
    maquina.nombre_busqueda = QStringLiteral("Marca");
    CampoFichero notas = campo_fichero(7, "Observaciones", "Observaciones:", 0, 0);
    notas.tag = QStringLiteral("ULTIMO");
    d.campos = {
        campo_fichero(0, etiqueta.constData(), etiqueta.constData(), -1, 6, K::Digitos, T::Largo),
        nuevo_hoy(campo_fichero(4, "Fecha", "Fecha:", -1, 10, K::Cualquiera, T::Fecha)),
        campo_fichero(1, "Importe", "Importe:", 0, 14, K::Decimal, T::Simple).con_dinero(),
        maquina,
        busqueda(campo_fichero(3, "Caja", "Caja:", 0, 6, K::Digitos, T::Largo), "Cajas", "  F4 Buscar Caja "),
        campo_fichero(5, "Causante", "Causante:", 0, 40),
        campo_fichero(6, "Descripcion", "Descripción:", 0, 40),
        notas,
    };
    // As in the receipts' description, the key's column name loses the colon that its label needs.
    d.campos[0].campo = clave;
    d.foco_pestana = {1};
    return d;
}

QString texto_moneda(int moneda)
{
    // Only 1 picks the secondary currency; any other value, 0 included, gets the main one's word,
    // here and in the default below.
    const QString t = settings::read(QStringLiteral("Opciones"),
                                     moneda == 1 ? QStringLiteral("TextoMonedaSecundaria") : QStringLiteral("TextoMonedaPrincipal"));
    if (!t.isEmpty())
        return t;
    return moneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros");
}

QString importe_otra_moneda(double importe, int moneda)
{
    // The qualifier is needed: without it the name would resolve to this very function, which
    // would call itself without end.
    return servicios::importe_otra_moneda(importe, moneda);
}

int moneda_a_guardar(bool nuevo, int moneda_leida)
{
    // A stored row whose currency is neither 1 nor 2 is treated like a new one. With 2 as the main
    // currency, a stored 1 stays 1, while a stored 0 becomes 2.
    return nuevo || (moneda_leida != 1 && moneda_leida != 2) ? int(G.MonedaPrincipal) : moneda_leida;
}

QStringList formatos_impresion(const QString &tabla)
{
    QStringList r;
    // The table's name is bound to the placeholder, so a quote in it cannot break the statement.
    db::Query q(G.BaseDatos(), QStringLiteral("SELECT \"Codigo\", \"Descripcion\" FROM \"Formatos Impresion Documentos\" "
                                              "WHERE \"Fichero\" = ? ORDER BY \"Codigo\""),
                {tabla});
    // A table without formats gives an empty list.
    while (q.next())
        r << formatea(q.value(0)) + QStringLiteral(" - ") + formatea(q.value(1));
    return r;
}

} // namespace tesoreria
