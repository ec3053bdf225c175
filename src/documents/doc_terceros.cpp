// The party reader: one record of "Clientes" or "Proveedores", or of "Representantes", read into
// the terms documents use; a party's balance for the credit-risk warning.
#include "documents/doc_terceros.h"

#include "calculations/campos_calculados.h"
#include "calculations/saldo_cliente.h"
#include "platform/db/cursor.h"
#include "platform/db/records.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <sqlite3.h>

#include <algorithm>

using namespace servicios;
using namespace calculos;

namespace documentos {

// The two kinds of party take different paths: a supplier's balance is the calculated column's
// value turned into an amount, a customer's is worked out from the database and then rounded to
// the main currency.
double saldo_tercero(db::Database &bd, const TipoDocumento &tipo, qint32 codigo)
{
    if (tipo.compra)
        return importe_tecleado(calcula_campo(tipo.tabla_tercero, codigo, QStringLiteral("Saldo Actual")));
    return redondea_tipo(saldo_cliente(bd, codigo), int(G.MonedaPrincipal));
}

namespace {

// The fields a party is read into, in this order.
enum Campo {
    // The values index NombresCampos and both arrays of ConsultaTercero. A new field goes before
    // NumeroCampos, which must stay last because it gives the arrays their size.
    RazonSocial, Domicilio, CodigoPostal, Poblacion, Provincia, Pais, Telefono1, Telefono2, Fax, PersonaContacto,
    DomicilioEnvio, CodigoPostalEnvio, PoblacionEnvio, ProvinciaEnvio, PaisEnvio, Portes, Tarifa, TablaDescuento,
    Impuestos, DescuentoPP, Representante, FormaPago, DiaPago1, DiaPago2, Banco, DomicilioBanco, CodigoPostalBanco,
    PoblacionBanco, ProvinciaBanco, Entidad, Sucursal, DC, Cuenta, IBAN, Aviso, Riesgo, NumeroCampos
};
// The names pair with Campo by position alone. One left out would still compile, but every later
// field would be read from its neighbour's column and the last entry would be null.
const char *const NombresCampos[NumeroCampos] = {
    "Razon Social", "Domicilio", "Codigo Postal", "Poblacion", "Provincia", "Pais", "Telefono 1", "Telefono 2", "Fax",
    "Persona Contacto", "Domicilio Envio", "Codigo Postal Envio", "Poblacion Envio", "Provincia Envio", "Pais Envio",
    "Portes", "Tarifa", "Tabla Descuento", "Impuestos", "Descuento PP", "Representante", "Forma de Pago", "Dia Pago 1",
    "Dia Pago 2", "Banco", "Domicilio Banco", "Codigo Postal Banco", "Poblacion Banco", "Provincia Banco", "Entidad",
    "Sucursal", "DC", "Cuenta", "IBAN", "Aviso", "Riesgo"};

// The party table's read of those fields, one statement kept with the connection: each field's
// column and type, a field the table lacks reading as absent (column -1).
struct ConsultaTercero {
    QString sql;
    // Positions in the SELECT list, not in the table.
    int columna[NumeroCampos];
    db::FieldType tipo[NumeroCampos];
};

ConsultaTercero consulta_tercero(db::Database &bd, const QString &tabla)
{
    ConsultaTercero c;
    const std::vector<db::FieldDef> campos = bd.fields(tabla);
    QStringList columnas;
    for (int i = 0; i < NumeroCampos; ++i) {
        const QString nombre = QString::fromLatin1(NombresCampos[i]);
        const auto f = std::find_if(campos.begin(), campos.end(), [&](const db::FieldDef &d) { return d.name == nombre; });
        // The position is taken before the name is appended, so it is the column's place among
        // those found. If only "Fax" is missing from the table, "Persona Contacto" gets column 8
        // instead of 9.
        c.columna[i] = f == campos.end() ? -1 : int(columnas.size());
        c.tipo[i] = f == campos.end() ? db::FieldType::Text : f->type;
        if (f != campos.end())
            columnas << db::quoted(nombre);
    }
    c.sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"Codigo\" = ?").arg(columnas.join(QStringLiteral(", ")), db::quoted(tabla));
    return c;
}

} // namespace

std::optional<Tercero> lee_tercero(db::Database &bd, const TipoDocumento &tipo, qint32 codigo, bool con_nombre)
{
    // The table name is part of the key, so customers and suppliers each keep their own statement
    // and column map.
    const std::shared_ptr<const ConsultaTercero> q = db::schemaMemo<ConsultaTercero>(
        bd, QStringLiteral("terceros\n") + tipo.tabla_tercero, [&] { return consulta_tercero(bd, tipo.tabla_tercero); });
    db::Cursor c(bd, q->sql, {codigo});
    if (!c.next())
        return std::nullopt;
    // Each field in its own type, as the record holds it.
    const auto valor = [&](Campo k) {
        // A field the table lacks reads as a null QVariant, which converts to 0 or an empty text.
        // The code below therefore needs no separate case for it.
        return q->columna[k] < 0 ? QVariant() : db::fromStorage(q->tipo[k], c.value(q->columna[k]));
    };
    if (con_nombre && valor(RazonSocial).toString().isEmpty())
        return std::nullopt;
    auto texto = [&](Campo k) {
        // A text field holding a text is shown as it is, without a value in between.
        const int col = q->columna[k];
        // SQLite may hold a number in a column declared as text, so the value's own storage class
        // is checked as well as the field's type. Anything that is not stored text goes through
        // formatea.
        if (col >= 0 && (q->tipo[k] == db::FieldType::Text || q->tipo[k] == db::FieldType::Memo) &&
            c.storageClass(col) == SQLITE_TEXT)
            return c.text(col);
        const QVariant v = valor(k);
        return v.isNull() ? QString() : formatea(v);
    };
    auto postal = [&](Campo k) { return formatea(valor(k).toInt(), int(FormatoCodigoPostal)); };
    // Each box is decided alone, so a record with just a shipping town gets that town together
    // with the main street, province and country.
    auto envio = [&](Campo k, Campo principal) {
        const QString e = texto(k);
        return e.isEmpty() ? texto(principal) : e;
    };
    Tercero t;
    t.codigo = codigo;
    // The texts taken as the record shows them.
    static const std::pair<Campo, QString Tercero::*> Textos[] = {
        {RazonSocial, &Tercero::razon_social}, {Domicilio, &Tercero::domicilio}, {Poblacion, &Tercero::poblacion},
        {Provincia, &Tercero::provincia}, {Pais, &Tercero::pais}, {Telefono1, &Tercero::telefono1},
        {Telefono2, &Tercero::telefono2}, {Fax, &Tercero::fax}, {PersonaContacto, &Tercero::persona_contacto},
        {Banco, &Tercero::banco}, {DomicilioBanco, &Tercero::domicilio_banco}, {PoblacionBanco, &Tercero::poblacion_banco},
        {ProvinciaBanco, &Tercero::provincia_banco}, {Entidad, &Tercero::entidad}, {Sucursal, &Tercero::sucursal},
        {DC, &Tercero::dc}, {Cuenta, &Tercero::cuenta}, {IBAN, &Tercero::iban}, {Aviso, &Tercero::aviso}};
    // A further plain text field needs its Campo value, its column name and a pair in Textos; this
    // loop then fills it.
    for (const auto &[k, miembro] : Textos)
        t.*miembro = texto(k);
    t.codigo_postal = postal(CodigoPostal);
    t.envio.domicilio = envio(DomicilioEnvio, Domicilio);
    t.envio.codigo_postal = postal(CodigoPostalEnvio);
    // The code is formatted from a number, so a missing one is recognised by its zeros and not by
    // an empty text. The main postal code must already be set at this point.
    if (t.envio.codigo_postal == QLatin1String("00000"))
        t.envio.codigo_postal = t.codigo_postal;
    t.envio.poblacion = envio(PoblacionEnvio, Poblacion);
    t.envio.provincia = envio(ProvinciaEnvio, Provincia);
    t.envio.pais = envio(PaisEnvio, Pais);
    // Anything other than "P", an empty field included, becomes "D".
    t.portes = texto(Portes) == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("D");
    const int tarifa = valor(Tarifa).toInt();
    // The stored tariff is kept beside the one used for pricing: a stored 0 gives 0 here and 1 in
    // the terms. Other values pass unchanged, and one above 9 is priced from "PVP 1" later.
    t.tarifa_guardada = tarifa;
    t.terminos.tarifa = tarifa == 0 ? 1 : tarifa;
    // This has no default as the tariff does: an empty field gives 0, for which descuento_tabla
    // answers no discount.
    t.terminos.tabla_descuento = valor(TablaDescuento).toInt();
    t.terminos.impuestos = texto(Impuestos).isEmpty() ? QStringLiteral("I") : texto(Impuestos);
    // The code goes back to text because precio_cliente takes the customer as typed and parses it
    // again.
    t.terminos.cliente = QString::number(codigo);
    const QVariant dto = valor(DescuentoPP);
    // Going through a double makes an empty discount show as a formatted 0 and not as a blank.
    t.descuento_pp = formatea(QVariant(dto.toDouble()), int(FormatoDescuento));
    t.valor_descuento_pp = dto.toFloat();
    const QVariant rep = valor(Representante);
    // An empty agent stays empty, so it can be told from agent 0. The payment method below makes
    // no such difference: an empty one becomes "0".
    t.representante = rep.isNull() ? QString() : QString::number(rep.toInt());
    t.forma_pago = QString::number(valor(FormaPago).toInt());
    t.dia_pago1 = valor(DiaPago1).toInt();
    t.dia_pago2 = valor(DiaPago2).toInt();
    t.codigo_postal_banco = valor(CodigoPostalBanco).toInt();
    t.riesgo = valor(Riesgo).toDouble();
    return t;
}

std::optional<Comision> lee_comision(db::Database &bd, qint32 representante)
{
    // The two fields a header takes, not the whole record.
    db::Cursor r(bd, QStringLiteral("SELECT \"Comision\", \"Aplicar Comision\" FROM \"Representantes\" WHERE \"Codigo\" = ?"),
                 {representante});
    // No row means there is no such agent, which the caller can tell from an agent whose
    // commission is 0.
    if (!r.next())
        return std::nullopt;
    return Comision{r.real(0), r.text(1)};
}

QString aviso_riesgo(const TipoDocumento &tipo, double saldo, double riesgo)
{
    // A balance equal to the limit gives no warning. A limit of 0 has no special meaning here: any
    // balance above 0 exceeds it.
    if (!(saldo > riesgo))
        return {};
    // Both figures are formatted in the main currency, the one saldo_tercero rounds a customer's
    // balance to.
    const int m = moneda_principal();
    const QString del = tipo.compra ? QStringLiteral("del proveedor: ") : QStringLiteral("del cliente: ");
    return QStringLiteral("Riesgo máximo superado.\nRiesgo máximo ") + del + formatea(QVariant(riesgo), m) +
           QStringLiteral("\nSaldo actual ") + del + formatea(QVariant(saldo), m);
}

} // namespace documentos
