// The document's value types: the types that include another, a line's comparison and amount.
#include "documents/doc_tipos.h"

#include "platform/db/database.h"
#include "services/dinero.h"

#include <cmath>

namespace documentos {

const TipoDocumento &sin_tipo()
{
    static const TipoDocumento ninguno;
    return ninguno;
}

QStringList tipos_que_incluyen(const QString &tipo)
{
    QStringList r;
    for (const TipoDocumento &t : schema::tipos_documento())
        if (const TipoDocumento *i = t.tipo_incluido(); i && i->nombre == tipo)
            r << t.nombre;
    return r;
}

const TipoDocumento &tipo_incluido(const TipoDocumento &tipo)
{
    if (const TipoDocumento *t = tipo.tipo_incluido())
        return *t;
    throw db::Error(0, QStringLiteral("Los %1 no incluyen albaranes.").arg(tipo.nombre));
}

bool LineaDocumento::operator==(const LineaDocumento &o) const
{
    return articulo == o.articulo && descripcion == o.descripcion && coste == o.coste && cantidad == o.cantidad &&
           precio == o.precio && descuento == o.descuento && iva == o.iva && re == o.re && tipo == o.tipo &&
           empleado == o.empleado && nombre == o.nombre && hora_inicio == o.hora_inicio && hora_fin == o.hora_fin;
}

double LineaDocumento::importe(int decimales) const
{
    // A price below the limit is its single's digits here too (a price taken through a single).
    return servicios::en_su_precision(decimales, [&](const auto &p) {
        const auto bruto = p.mira(p(float(precio), servicios::a_su_precision(precio, decimales)) * p(cantidad));
        return bruto - p(descuento) * bruto / 100;
    });
}

} // namespace documentos
