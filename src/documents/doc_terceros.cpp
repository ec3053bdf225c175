// The party reader: one record of "Clientes" or "Proveedores", or of "Representantes", read into
// the terms documents use.
#include "documents/doc_terceros.h"

#include "platform/db/records.h"
#include "services/formatos.h"
#include "services/globales.h"

using namespace servicios;

namespace documentos {

std::optional<Tercero> lee_tercero(db::Database &bd, const TipoDocumento &tipo, qint32 codigo, bool con_nombre)
{
    const db::FieldValues c = db::readRecord(bd, tipo.tabla_tercero, {{QStringLiteral("Codigo"), codigo}});
    if (c.isEmpty() || (con_nombre && c.value(QStringLiteral("Razon Social")).toString().isEmpty()))
        return std::nullopt;
    auto texto = [&](const char *campo) {
        const QVariant v = c.value(QString::fromUtf8(campo));
        return v.isNull() ? QString() : formatea(v);
    };
    auto postal = [&](const char *campo) { return formatea(c.value(QString::fromUtf8(campo)).toInt(), int(FormatoCodigoPostal)); };
    auto envio = [&](const char *campo) {
        const QString e = texto((QByteArray(campo) + " Envio").constData());
        return e.isEmpty() ? texto(campo) : e;
    };
    Tercero t;
    t.codigo = codigo;
    t.razon_social = texto("Razon Social");
    t.domicilio = texto("Domicilio");
    t.codigo_postal = postal("Codigo Postal");
    t.poblacion = texto("Poblacion");
    t.provincia = texto("Provincia");
    t.pais = texto("Pais");
    t.telefono1 = texto("Telefono 1");
    t.telefono2 = texto("Telefono 2");
    t.fax = texto("Fax");
    t.persona_contacto = texto("Persona Contacto");
    t.envio.domicilio = envio("Domicilio");
    t.envio.codigo_postal = postal("Codigo Postal Envio");
    if (t.envio.codigo_postal == QLatin1String("00000"))
        t.envio.codigo_postal = t.codigo_postal;
    t.envio.poblacion = envio("Poblacion");
    t.envio.provincia = envio("Provincia");
    t.envio.pais = envio("Pais");
    t.portes = texto("Portes") == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("D");
    const int tarifa = c.value(QStringLiteral("Tarifa")).toInt();
    t.terminos.tarifa = tarifa == 0 ? 1 : tarifa;
    t.terminos.tabla_descuento = c.value(QStringLiteral("Tabla Descuento")).toInt();
    t.terminos.impuestos = texto("Impuestos").isEmpty() ? QStringLiteral("I") : texto("Impuestos");
    t.terminos.cliente = QString::number(codigo);
    t.descuento_pp = formatea(QVariant(c.value(QStringLiteral("Descuento PP")).toDouble()), int(FormatoDescuento));
    const QVariant rep = c.value(QStringLiteral("Representante"));
    t.representante = rep.isNull() ? QString() : QString::number(rep.toInt());
    t.forma_pago = QString::number(c.value(QStringLiteral("Forma de Pago")).toInt());
    t.dia_pago1 = c.value(QStringLiteral("Dia Pago 1")).toInt();
    t.dia_pago2 = c.value(QStringLiteral("Dia Pago 2")).toInt();
    t.banco = texto("Banco");
    t.domicilio_banco = texto("Domicilio Banco");
    t.codigo_postal_banco = c.value(QStringLiteral("Codigo Postal Banco")).toInt();
    t.poblacion_banco = texto("Poblacion Banco");
    t.provincia_banco = texto("Provincia Banco");
    t.entidad = texto("Entidad");
    t.sucursal = texto("Sucursal");
    t.dc = texto("DC");
    t.cuenta = texto("Cuenta");
    t.iban = texto("IBAN");
    t.aviso = texto("Aviso");
    t.riesgo = c.value(QStringLiteral("Riesgo")).toFloat();
    return t;
}

std::optional<Comision> lee_comision(db::Database &bd, qint32 representante)
{
    const db::FieldValues r = db::readRecord(bd, QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), representante}});
    if (r.isEmpty())
        return std::nullopt;
    return Comision{r.value(QStringLiteral("Comision")).toDouble(), r.value(QStringLiteral("Aplicar Comision")).toString()};
}

QString aviso_riesgo(const TipoDocumento &tipo, float saldo, float riesgo)
{
    if (!(saldo > riesgo))
        return {};
    const int m = G.MonedaPrincipal == 1 ? 1 : 2;
    const QString del = tipo.compra ? QStringLiteral("del proveedor: ") : QStringLiteral("del cliente: ");
    return QStringLiteral("Riesgo máximo superado.\nRiesgo máximo ") + del + formatea(QVariant(double(riesgo)), m) +
           QStringLiteral("\nSaldo actual ") + del + formatea(QVariant(double(saldo)), m);
}

} // namespace documentos
