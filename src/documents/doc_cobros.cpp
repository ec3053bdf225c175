// The collections or payments of an invoice or note: schedule, read, write, keep in step and delete.
#include "documents/doc_cobros.h"

#include "documents/doc_terceros.h"
#include "calculations/figuras.h"
#include "services/dinero.h"
#include "platform/db/cursor.h"
#include "platform/db/records.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/vencimientos.h"

#include <cmath>
#include <functional>

using namespace servicios;
using namespace calculos;

namespace documentos {

namespace {

// A null becomes an empty string before formatea is called, so an absent machine or town is stored
// as empty text.
QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : formatea(v);
}

namespace R = schema::campos_recibo;

// The bank's text fields of a collection row and the members that hold them.
const std::pair<const QString &, QString Recibo::*> TextosBanco[] = {
    {R::Banco, &Recibo::banco},
    {R::DomicilioBanco, &Recibo::domicilio_banco},
    {R::Entidad, &Recibo::entidad},
    {R::Sucursal, &Recibo::sucursal},
    {R::DC, &Recibo::dc},
    {R::Cuenta, &Recibo::cuenta},
    {R::IBAN, &Recibo::iban},
    {R::PoblacionBanco, &Recibo::poblacion_banco},
    {R::ProvinciaBanco, &Recibo::provincia_banco},
};

// One above the highest key, or 1 on an empty table, where MAX is null and COALESCE turns it into
// 0. The query reserves nothing, so rows numbered from it have to be inserted in the same
// transaction.
qint64 primera_clave(db::Database &bd, const TipoDocumento &tipo)
{
    // What is kept is the statement's text, under a name holding table and key field because both
    // vary with tipo; the maximum itself is queried on each call.
    const auto sql = db::schemaMemo<QString>(bd, QStringLiteral("primera_clave\n%1\n%2").arg(tipo.tabla_cobros, tipo.clave_cobros), [&] {
        return QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(db::quoted(tipo.clave_cobros), db::quoted(tipo.tabla_cobros));
    });
    return bd.scalar(*sql).toLongLong();
}

// The field of the collections that names their document.
const QString &enlace_cobros(const TipoDocumento &tipo)
{
    // The result of tesoreria_de is dereferenced, so tabla_cobros has to name a table it knows;
    // both callers return earlier when it is empty.
    return schema::tabla_tesoreria(*schema::tesoreria_de(tipo.tabla_cobros)).enlace;
}

// Takes a date, a date with time, or text, of which the first ten characters are read as ISO:
// "2024-03-05 10:30" gives 5 March 2024. Anything else gives an invalid date, which escribe_cobros
// tests for.
QDate fecha_de(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

namespace {

int decimales_cobros()
{
    return servicios::decimales_tipo(moneda_principal());
}

// Below the limit an amount is the single it always was (a cent amount is its own single's digits).
qint64 unidades_cobro(double v)
{
    return servicios::centimos_importe(v, decimales_cobros());
}

// The way back from unidades_cobro. Both take their decimals from decimales_cobros, so with two
// decimals 1234 units are 12.34 again.
double de_unidades(qint64 u)
{
    return servicios::de_centimos(u, decimales_cobros());
}

} // namespace

double suma_cobros(const std::vector<Recibo> &cobros)
{
    qint64 s = 0;
    for (const Recibo &c : cobros)
        s += unidades_cobro(c.importe);
    return servicios::de_centimos(s, decimales_cobros());
}

float importe_cobro(float v)
{
    return float(servicios::redondea_a_doble(v, decimales_cobros()));
}

double parte_cobro(double total, float parte, float de)
{
    const int dec = decimales_cobros();
    // en_su_precision hands the lambda a converter p, and each operand goes through it so that the
    // whole sum is worked in one precision. The divisor de must not be 0.
    return servicios::en_su_precision(dec, [&](const auto &p) { return servicios::redondea(p(total) * p(parte) / p(de), dec); });
}

// 100.00 at three shares of 33.33 gives 33.33, 33.33 and 10000 - 3333 - 3333 = 3334 units, 33.34.
// A single instalment takes the whole total whatever its share says.
std::vector<double> reparte_cobros(double total, const std::vector<float> &porcentajes)
{
    std::vector<double> r;
    if (porcentajes.empty())
        return r;
    for (float p : porcentajes)
        r.push_back(parte_cobro(total, p, 100.0f));
    // The last one takes what rounding, or shares that do not add up to 100, left over: the total
    // less the others, in whole units, so that the rows add up to the total.
    qint64 resto = unidades_cobro(total);
    for (size_t i = 0; i + 1 < r.size(); ++i)
        resto -= unidades_cobro(r[i]);
    // Replaces the share worked out for the last row above, which the loop left out of the
    // subtraction.
    r.back() = de_unidades(resto);
    return r;
}

// Negative when more than the total has been collected: 100.00 less 120.00 gives -20.00.
double resto_cobro(double total, double cobrado)
{
    return de_unidades(unidades_cobro(total) - unidades_cobro(cobrado));
}

namespace {

// The payment method's read: its number of instalments, then the days and the share of each
// instalment the table has a field for; columnas[i - 1]: the columns of instalment i, -1 absent.
struct ConsultaForma {
    QString sql;
    std::vector<std::pair<int, int>> columnas;
};

// Goes through the table's own fields, so the number of instalments is not fixed here. Column 0 is
// the instalment count; columna grows in the same step that adds a field to the SELECT, which
// keeps each stored index equal to its position in the result.
ConsultaForma consulta_forma(db::Database &bd)
{
    ConsultaForma c;
    QString campos = QStringLiteral("\"Numero Pagos\"");
    int columna = 0;
    for (const db::FieldDef &f : bd.fields(QStringLiteral("Formas de Pago"))) {
        const bool dias = f.name.startsWith(QLatin1String("Dias Pago "));
        if (!dias && !f.name.startsWith(QLatin1String("Porcentaje Pago ")))
            continue;
        // The prefixes are 10 and 16 characters long, so "Dias Pago 3" leaves 3. A remainder that
        // is not a number converts to 0 and the field is skipped.
        const int plazo = QStringView(f.name).mid(dias ? 10 : 16).toInt();
        if (plazo <= 0)
            continue;
        // Fields may come in any order: meeting instalment 3 first makes room for 1 and 2 as well,
        // absent until their own fields turn up.
        if (c.columnas.size() < size_t(plazo))
            c.columnas.resize(size_t(plazo), {-1, -1});
        (dias ? c.columnas[size_t(plazo - 1)].first : c.columnas[size_t(plazo - 1)].second) = ++columna;
        campos += QStringLiteral(", ") + db::quoted(f.name);
    }
    c.sql = QStringLiteral("SELECT %1 FROM \"Formas de Pago\" WHERE \"Codigo\" = ?").arg(campos);
    return c;
}

// The schedule with the party read only once the method is known to lay one out.
std::vector<Recibo> calcula(db::Database &bd, const TipoDocumento &tipo, qint32 forma_pago, const QDate &fecha,
                           const std::function<const Tercero *()> &tercero, double total, SinTercero sin_tercero)
{
    std::vector<Recibo> r;
    if (tipo.tabla_cobros.isEmpty())
        return r;
    const std::shared_ptr<const ConsultaForma> consulta =
        db::schemaMemo<ConsultaForma>(bd, QStringLiteral("cobros\nformas de pago"), [&] { return consulta_forma(bd); });
    db::Cursor forma(bd, consulta->sql, {forma_pago});
    const std::vector<std::pair<int, int>> &columnas = consulta->columnas;
    if (!forma.next())
        return r;
    const int plazos = int(forma.integer(0));
    if (plazos <= 0)
        return r;
    const qint64 primero = primera_clave(bd, tipo);
    const Tercero *c = tercero();
    const QDate base = fecha.isValid() ? fecha : fecha_cero();
    // Declared outside the loop so that an instalment without columns keeps the values of the one
    // before.
    int dias = 0;
    float porcentaje = 0;
    std::vector<float> porcentajes;
    for (int i = 1; i <= plazos; ++i) {
        if (size_t(i) <= columnas.size()) {
            const auto [d, p] = columnas[size_t(i - 1)];
            if (d >= 0)
                dias = int(forma.integer(d));
            if (p >= 0)
                porcentaje = forma.single(p);
        }
        Recibo k;
        k.numero = qint32(primero + i - 1);
        // With no party there are no payment days to apply. A generated document's rows then stay
        // on the base date and get the state below; a window's get the method's days and no state.
        const bool en_fecha = !c && sin_tercero == SinTercero::Generacion;
        k.vencimiento = en_fecha ? base : base.addDays(dias);
        if (c || en_fecha)
            k.estado = G.EstadoRecibos;
        if (c) {
            // The method's days are added first and the result is then moved to the payment days;
            // the other order could leave a due date off them.
            if (c->dia_pago1 != 0 || c->dia_pago2 != 0)
                k.vencimiento = calcula_vencimiento(k.vencimiento, c->dia_pago1, c->dia_pago2);
            pon_banco(k, *c);
        }
        porcentajes.push_back(porcentaje);
        k.moneda = G.MonedaPrincipal;
        r.push_back(std::move(k));
    }
    // Amounts wait until all the shares are known, because the last row depends on the others.
    const std::vector<double> importes = reparte_cobros(total, porcentajes);
    for (size_t i = 0; i < r.size(); ++i)
        r[i].importe = importes[i];
    return r;
}

} // namespace

// Copies the ten bank fields even when they are empty, so nothing of an earlier bank remains;
// number, due date, amount and state are left alone.
void pon_banco(Recibo &r, const Tercero &t)
{
    r.banco = t.banco;
    r.domicilio_banco = t.domicilio_banco;
    r.codigo_postal_banco = t.codigo_postal_banco;
    r.poblacion_banco = t.poblacion_banco;
    r.provincia_banco = t.provincia_banco;
    r.entidad = t.entidad;
    r.sucursal = t.sucursal;
    r.dc = t.dc;
    r.cuenta = t.cuenta;
    r.iban = t.iban;
}

std::vector<Recibo> calcula_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 forma_pago, const QDate &fecha,
                                  qint32 tercero, double total, SinTercero sin_tercero)
{
    // Held here because calcula works with a pointer to it; it has to outlive that call.
    std::optional<Tercero> leido;
    return calcula(bd, tipo, forma_pago, fecha, [&]() -> const Tercero * {
        leido = lee_tercero(bd, tipo, tercero);
        return leido ? &*leido : nullptr;
    }, total, sin_tercero);
}

std::vector<Recibo> calcula_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 forma_pago, const QDate &fecha,
                                  const Tercero *tercero, double total, SinTercero sin_tercero)
{
    return calcula(bd, tipo, forma_pago, fecha, [tercero] { return tercero; }, total, sin_tercero);
}

std::vector<Recibo> lee_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero)
{
    // Has to come before tesoreria_de is dereferenced: a type without a collections table has no
    // rows.
    if (tipo.tabla_cobros.isEmpty())
        return {};
    servicios::FiltroRecibos f;
    f.tabla = *schema::tesoreria_de(tipo.tabla_cobros);
    f.factura = numero;
    f.por_numero = true;
    return servicios::lee_recibos(bd, f);
}

void escribe_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero, const QVariantMap &cabecera,
                    const std::vector<Recibo> &cobros, bool sin_ceros, bool numerados)
{
    if (tipo.tabla_cobros.isEmpty() || cobros.empty())
        return;
    const QString lugar = texto(bd.scalar(QStringLiteral("SELECT \"Poblacion\" FROM \"Datos Empresa\" LIMIT 1")));
    const QDate fecha = fecha_de(cabecera.value(QStringLiteral("Fecha")));
    // Number 123 becomes "0000123", or "123" with sin_ceros; a number longer than seven digits is
    // kept whole.
    const QString n = sin_ceros ? QString::number(numero) : QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
    QString descripcion = (tipo.pagos ? QStringLiteral("Pago ") : QStringLiteral("Cobro ")) + tipo.palabra_cobro +
                          QStringLiteral(" nº ") + n + QStringLiteral(" del ") +
                          (fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    // A long word and a seven-digit number outgrow the field: it keeps what fits.
    for (const db::FieldDef &f : bd.fields(tipo.tabla_cobros))
        if (f.name == R::Descripcion && f.size > 0)
            descripcion.truncate(f.size);
    const QString maquina = tipo.cobros_con_maquina ? texto(cabecera.value(QStringLiteral("Maquina"))) : QString();
    const qint32 tercero = cabecera.value(tipo.campo_tercero).toInt();
    const qint32 caja = tipo.pagos ? G.CajaPagos : G.CajaRecibos;
    const QString &enlace = enlace_cobros(tipo);
    // Only the first row's number is ever used: the keys count up from it, so rows laid out in a
    // window earlier get fresh keys when numerados is false.
    qint64 clave = numerados ? cobros.front().numero : primera_clave(bd, tipo);
    int orden = 0;
    for (const Recibo &c : cobros) {
        db::FieldValues r;
        r.insert(tipo.clave_cobros, clave++);
        r.insert(enlace, numero);
        r.insert(R::Orden, ++orden);
        r.insert(R::Maquina, maquina);
        r.insert(tipo.campo_tercero, tercero);
        r.insert(R::Caja, c.caja.value_or(caja));
        r.insert(R::LugarLibramiento, lugar);
        r.insert(R::FechaLibramiento, fecha.isValid() ? fecha : fecha_cero());
        // A row's own text wins over the common one; the cut to the field's size above applies to
        // the common one alone.
        r.insert(R::Descripcion, c.descripcion.isEmpty() ? descripcion : c.descripcion);
        r.insert(R::Clausulas, QStringLiteral(" "));
        r.insert(R::Vencimiento, c.vencimiento.isValid() ? c.vencimiento : fecha_cero());
        r.insert(R::Importe, c.importe);
        r.insert(R::Estado, c.estado);
        for (const auto &[campo, miembro] : TextosBanco)
            r.insert(campo, c.*miembro);
        r.insert(R::CodigoPostalBanco, c.codigo_postal_banco);
        r.insert(R::Moneda, int(G.MonedaPrincipal));
        db::insertRecord(bd, tipo.tabla_cobros, r);
    }
}

// With a total of 120, one settled row of 50 and pending rows of 30 and 20, 70 is left: the first
// gets 70 * 30 / 50 = 42 and the last 70 - 42 = 28. A document without collections returns true
// with nothing written.
bool ajusta_cobros_pendientes(db::Database &bd, const TipoDocumento &tipo, qint32 numero, double total)
{
    const std::vector<Recibo> cobros = lee_cobros(bd, tipo, numero);
    if (cobros.empty())
        return true;
    // In whole units of the main currency's decimals, so that the rows add up to the total.
    qint64 fijos = 0;
    // The same sum in both precisions, since p(pendientes, pendientes_doble) below is given one
    // value for each.
    float pendientes = 0;
    double pendientes_doble = 0;
    std::vector<const Recibo *> mueven;
    for (const Recibo &c : cobros) {
        if (c.estado == QLatin1String("Pendiente")) {
            mueven.push_back(&c);
            pendientes += float(c.importe);
            pendientes_doble += c.importe;
        } else {
            fijos += unidades_cobro(c.importe);
        }
    }
    // Nothing can move, so no row is written and the answer is whether the fixed amounts already
    // match the total, compared in whole units.
    if (mueven.empty())
        return fijos == unidades_cobro(total);
    const qint64 resto = unidades_cobro(total) - fijos;
    const double resto_d = de_unidades(resto);
    const int dec = decimales_cobros();
    db::Cursor u(bd, QStringLiteral("UPDATE %1 SET %3 = ? WHERE %2 = ?")
                         .arg(db::quoted(tipo.tabla_cobros), db::quoted(tipo.clave_cobros), db::quoted(R::Importe)));
    qint64 repartido = 0;
    for (size_t i = 0; i < mueven.size(); ++i) {
        double v;
        if (i + 1 == mueven.size())
            v = de_unidades(resto - repartido);
        else
            v = servicios::en_su_precision(dec, [&](const auto &p) {
                // Pending amounts that add up to 0 give no proportion and would divide by zero, so
                // the rest is split evenly: 10.00 over three rows gives 3.33, 3.33 and, for the
                // last, 3.34.
                const auto de = p(pendientes, pendientes_doble);
                return servicios::redondea(de != 0 ? p(resto_d) * p(mueven[i]->importe) / de
                                                   : p(resto_d) / p.en(double(mueven.size())),
                                           dec);
            });
        // Counted before the unchanged rows are skipped, because the last row's amount is what all
        // the earlier ones leave.
        repartido += unidades_cobro(v);
        if (v == mueven[i]->importe)
            continue;
        u.reset({v, mueven[i]->numero});
        u.run();
    }
    return true;
}

// Deletes by the document link whatever the state of the rows, settled ones included.
void elimina_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero)
{
    if (tipo.tabla_cobros.isEmpty())
        return;
    bd.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::quoted(tipo.tabla_cobros), db::quoted(enlace_cobros(tipo))),
               {numero});
}

// The order of the texts is the order of the list's columns. An invalid due date, or the
// fecha_cero that escribe_cobros stores in its place, shows as blank.
QStringList fila_cobro(const Recibo &c)
{
    return {QString::number(c.numero),
            c.vencimiento.isValid() && c.vencimiento != fecha_cero() ? c.vencimiento.toString(QStringLiteral("dd-MM-yyyy")) : QString(),
            formatea(QVariant(c.importe), c.moneda == 1 ? 1 : 2),
            c.estado, c.banco, c.domicilio_banco, c.entidad, c.sucursal, c.dc, c.cuenta, c.iban};
}

} // namespace documentos
