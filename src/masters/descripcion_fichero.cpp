// Building the rows of a master window's description.
#include "masters/descripcion_fichero.h"

#include "services/busquedas.h"
#include "services/formatos.h"

namespace maestros {

// Captions and field names are converted from UTF-8 because they carry accents, as in "Código:".
// Members without a parameter keep the defaults of the struct until busqueda, lista or a con_
// method sets them.
CampoFichero campo_fichero(int indice, const char *campo, const char *etiqueta, int pestana, int ancho,
                           TeclasCampo teclas, TipoCampo tipo, const char *grupo)
{
    CampoFichero c;
    c.indice = indice;
    c.campo = QString::fromUtf8(campo);
    c.etiqueta = QString::fromUtf8(etiqueta);
    c.pestana = pestana;
    c.ancho = ancho;
    c.teclas = teclas;
    c.tipo = tipo;
    c.grupo = QString::fromUtf8(grupo);
    return c;
}

CampoFichero busqueda(CampoFichero c, const char *tabla, const char *pista)
{
    c.tabla_busqueda = QString::fromUtf8(tabla);
    c.pista = QString::fromUtf8(pista);
    return c;
}

// The two lists run in parallel: position i of opciones is stored as codigos[i], so they need the
// same length and order, which is not checked here. The width is 1, as the codes in use are single
// letters.
CampoFichero lista(int indice, const char *campo, const char *etiqueta, int pestana, const char *grupo,
                   QStringList opciones, QStringList codigos, const char *nuevo, int otra)
{
    CampoFichero c = campo_fichero(indice, campo, etiqueta, pestana, 1, TeclasCampo::Cualquiera, TipoCampo::Lista, grupo);
    c.opciones = std::move(opciones);
    c.codigos = std::move(codigos);
    c.valor_nuevo = QString::fromUtf8(nuevo);
    c.opcion_otra = otra;
    return c;
}

// Tab -1 puts both boxes above the tab strip. Callers count on exactly two entries:
// descripcion_tipos_impuestos inserts its rates at position 2.
std::vector<CampoFichero> codigo_y_nombre(int ancho, const char *campo, const char *etiqueta)
{
    return {campo_fichero(0, "Codigo", "Código:", -1, ancho, TeclasCampo::Digitos, TipoCampo::Largo),
            campo_fichero(1, campo, etiqueta, -1, 40)};
}

// The order of the parts is kept, and it becomes the tab order of the window; nothing checks for
// repeated box numbers.
std::vector<CampoFichero> junta(std::initializer_list<std::vector<CampoFichero>> partes)
{
    std::vector<CampoFichero> campos;
    for (const auto &p : partes)
        campos.insert(campos.end(), p.begin(), p.end());
    return campos;
}

// n may be at most 5, the size of the table of boxes, as the loop does not check it. The numbers
// run on from primero, so domicilio(28, ...) takes 28 to 32.
std::vector<CampoFichero> domicilio(int primero, int pestana, const char *grupo, const char *sufijo, bool rellena_provincia, int n)
{
    using K = TeclasCampo;
    using T = TipoCampo;
    struct Caja {
        const char *campo, *etiqueta;
        int ancho;
        TeclasCampo teclas;
        TipoCampo tipo;
    };
    static const Caja cajas[] = {
        {"Domicilio", "Domicilio:", 40, K::Cualquiera, T::Texto},
        {"Codigo Postal", "Cod. Postal:", 5, K::Digitos, T::CodigoPostal},
        {"Poblacion", "Población:", 40, K::Cualquiera, T::Texto},
        {"Provincia", "Provincia:", 25, K::Cualquiera, T::Texto},
        {"Pais", "País:", 25, K::Cualquiera, T::Texto},
    };
    std::vector<CampoFichero> campos;
    for (int i = 0; i < n; ++i) {
        // The suffix brings its own leading space: "Domicilio" and " Banco" give "Domicilio
        // Banco". Only the field name gets it; the caption stays the same. The byte array has to
        // outlive the call below, which reads its data.
        const QByteArray campo = QByteArray(cajas[i].campo) + sufijo;
        campos.push_back(campo_fichero(primero + i, campo.constData(), cajas[i].etiqueta, pestana, cajas[i].ancho, cajas[i].teclas,
                                       cajas[i].tipo, grupo));
    }
    // The province is the fourth box, so it exists only when n is above 3. Entry 1 is the postal
    // code; with primero 28, box 29 is linked to box 31.
    if (rellena_provincia && n > 3)
        campos[1].provincia = primero + 3;
    return campos;
}

// Takes four numbers in a row, so with primero 8 the next free one is 12.
std::vector<CampoFichero> telefonos(int primero, int pestana)
{
    return {campo_fichero(primero, "Telefono 1", "Telefono 1:", pestana, 17), campo_fichero(primero + 1, "Telefono 2", "Telefono 2:", pestana, 17),
            campo_fichero(primero + 2, "Fax", "Fax:", pestana, 17),
            campo_fichero(primero + 3, "E-Mail", "E-Mail:", pestana, 50, TeclasCampo::Cualquiera, TipoCampo::Correo)};
}

// The IBAN has its own number because it need not adjoin the others, yet it comes first in tab
// order. With primero 33 the rest are 33 to 36, the numbers descripcion_comercial puts in its bank
// block.
std::vector<CampoFichero> cuenta_bancaria(int iban, int primero, int pestana, const char *grupo)
{
    using K = TeclasCampo;
    using T = TipoCampo;
    return {campo_fichero(iban, "IBAN", "IBAN:", pestana, 4, K::Cualquiera, T::Texto, grupo),
            campo_fichero(primero, "Entidad", "Entidad:", pestana, 4, K::Cualquiera, T::Texto, grupo),
            campo_fichero(primero + 1, "Sucursal", "Sucursal:", pestana, 4, K::Cualquiera, T::Texto, grupo),
            campo_fichero(primero + 2, "DC", "D.C:", pestana, 2, K::Cualquiera, T::Texto, grupo),
            campo_fichero(primero + 3, "Cuenta", "Cuenta:", pestana, 10, K::Cualquiera, T::Texto, grupo)};
}

std::vector<CampoFichero> descuento_impuestos(int impuestos)
{
    const char *fac = "Facturación";
    return {campo_fichero(22, "Descuento PP", "Descuento P.P.", 1, 6, TeclasCampo::Decimal, TipoCampo::Simple, fac)
                .con_nuevo("0")
                .con_sufijo("%")
                .con_formato(),
            lista(impuestos, "Impuestos", "Impuestos:", 1, fac, {"Exento", "Solo I.V.A.", "I.V.A. + R.E."}, {"E", "I", "R"}, "I", -1)};
}

// Uses fixed numbers: 24 to 27 here, 28 to 32 for the bank's address, 48 for the IBAN and 33 to 36
// for the account. They must agree with the bank block set in descripcion_comercial.
std::vector<CampoFichero> pago_banco()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    const char *ban = "Datos Bancarios";
    return junta({{
        busqueda(campo_fichero(24, "Forma de Pago", "Forma de Pago:", 1, 2, K::Digitos, T::Largo, ban),
                 "Formas de Pago", "  F4 Buscar Forma de Pago "),
        campo_fichero(25, "Dia Pago 1", "Dia Pago 1:", 1, 2, K::Digitos, T::Entero, ban),
        campo_fichero(26, "Dia Pago 2", "Dia Pago 2:", 1, 2, K::Digitos, T::Entero, ban),
        campo_fichero(27, "Banco", "Banco:", 1, 40, K::Cualquiera, T::Texto, ban),
    }, domicilio(28, 1, ban, " Banco"), cuenta_bancaria(48, 33, 1, ban)});
}

// Esc on the carriage list goes back to box 36, the account number from pago_banco. The delivery
// address takes 37 to 41, and its postal code is not linked to the province. A stored carriage
// code other than D or P shows position 1, "Pagados".
std::vector<CampoFichero> envio_varios(int portes)
{
    using K = TeclasCampo;
    using T = TipoCampo;
    const char *var = "Varios";
    return junta({{
        lista(portes, "Portes", "Portes:", 2, "Datos de Envío", {"Debidos", "Pagados"}, {"D", "P"}, "D", 1).con_tag("PRIMERO2", 36),
    }, domicilio(37, 2, "Datos de Envío", " Envio", false), {
        campo_fichero(42, "Antiguedad", "Antigüedad:", 2, 10, K::Cualquiera, T::Fecha, var).con_nuevo("hoy"),
        campo_fichero(43, "Riesgo", "Riesgo Máximo:", 2, 14, K::Decimal, T::Simple, var).con_formato().con_dinero(),
        campo_fichero(44, "Aviso", "Mensaje Aviso:", 2, 40, K::Cualquiera, T::Texto, var).con_tag("ULTIMO"),
    }});
}

// The struct has no member for the table, so its name travels as the first entry of textos. The
// other entries are found by position, so both genders must list them in the same order.
DescripcionFichero descripcion_de(const char *titulo, const char *tabla, const char *registro, bool masculino, int ancho_codigo,
                                  QList<qint32> protegidos, const char *codigo)
{
    DescripcionFichero d;
    d.titulo = QString::fromUtf8(titulo);
    d.ancho_codigo = ancho_codigo;
    d.codigos_protegidos = std::move(protegidos);
    d.pestanas_datos = {QStringLiteral("Datos &Generales")};
    // The trailing space joins this word to the one after it, here and in the question below: "El
    // " + "cliente " + "actual ha sufrido...".
    const QString r = QString::fromUtf8(registro) + QLatin1Char(' ');
    if (masculino)
        d.textos = {QString::fromUtf8(tabla), r, "del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo "};
    else
        d.textos = {QString::fromUtf8(tabla), r, "de la ", "una ", "la ", "mostrada ", "primera ", "ultima ", "nueva "};
    // The code's field is entry 9; with a null codigo the list ends at entry 8.
    if (codigo)
        d.textos << QString::fromUtf8(codigo);
    d.mensaje_cambios = (masculino ? QStringLiteral("El ") : QStringLiteral("La ")) + r +
                        QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    return d;
}

// Leaves campos empty for the caller, which must supply boxes matching the numbers fixed here: 33
// to 36 and 48 for the account, and 19 beside the notes button.
DescripcionFichero descripcion_comercial(const char *tabla, const char *registro, QList<int> foco, int bic, int banco)
{
    DescripcionFichero d = descripcion_de(tabla, tabla, registro, true, 6, {0});
    d.contrasena = 4;
    // Added to the general tab from descripcion_de, these make three tabs, so foco needs three
    // entries.
    d.pestanas_datos << QStringLiteral("Datos &Comerciales") << QStringLiteral("&Varios");
    d.foco_pestana = std::move(foco);
    // Filled by position: entity, branch, control digits, account, IBAN, BIC, bank name. The
    // checks stay on by default.
    d.banco = {33, 34, 35, 36, 48, bic, banco};
    d.anotaciones = 19;
    return d;
}

// A default BloqueBancario, with entidad at -1, means no bank block.
DescripcionFichero descripcion_persona(const char *tabla, const char *registro, BloqueBancario banco)
{
    DescripcionFichero d = descripcion_de(tabla, tabla, registro, true, 6, {0});
    d.foco_pestana = {3};
    d.banco = banco;
    d.anotaciones = 19;
    // Takes numbers 0, 1 and 3 to 11; the window that appends its own boxes can use 2 or those
    // from 12 on.
    d.campos = junta({codigo_y_nombre(6), domicilio(3, 0), telefonos(8, 0)});
    return d;
}

// The code is judged by its formatted, trimmed text, so a null or blank one that formats to
// nothing ends here without a lookup.
QString nombre_de_codigo(const QString &tabla, const QVariant &codigo, const QString &campo, bool con_codigo)
{
    const QString texto = servicios::formatea(codigo).trimmed();
    if (texto.isEmpty())
        return QString();
    // Zero is set apart because it usually means that no code was given: code 7 without a record
    // shows the missing mark, while code 0 without one shows nothing.
    if (texto != QLatin1String("0"))
        return servicios::busca_campo(tabla, codigo, campo, con_codigo, true);
    // No code at all, unless a record 0 is stored.
    if (!servicios::existe_registro(tabla, codigo))
        return QString();
    return servicios::busca_campo(tabla, codigo, campo, con_codigo);
}

} // namespace maestros
