// The descriptions of the small code tables: tax types, families and zones.
#include "masters/codigos.h"

#include "platform/settings/settings.h"

namespace maestros {

namespace {

// The title doubles as the table name, and obs is the number of the notes box, which also takes
// the focus of the single tab. No code is protected here, so each caller sets its own list.
DescripcionFichero tabla_codigo(const char *titulo, const char *nombre, bool masculino, int ancho, int obs)
{
    DescripcionFichero d = descripcion_de(titulo, titulo, nombre, masculino, ancho);
    d.campos = codigo_y_nombre(ancho);
    d.campos.push_back(campo_fichero(obs, "Observaciones", "Observaciones:", 0, 0).con_tag("ULTIMO"));
    d.foco_pestana = {obs};
    return d;
}

} // namespace

DescripcionFichero descripcion_tipos_impuestos()
{
    // The notes are box 4, which leaves 2 and 3 for the two rates inserted below.
    DescripcionFichero d = tabla_codigo("Tipos de Impuestos", "tipo de impuesto", true, 2, 4);
    d.codigos_protegidos = {1};
    const QString t1 = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoImpuesto1"));
    const QString t2 = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoImpuesto2"));
    CampoFichero iva = campo_fichero(2, "IVA", "I.V.A:", 0, 6, TeclasCampo::Decimal, TipoCampo::Simple);
    iva.formato_al_salir = true;
    // An empty setting or a plain "IVA" keeps the dotted caption; another text, such as "IGIC",
    // gives "IGIC:".
    if (!t1.isEmpty() && t1 != QLatin1String("IVA"))
        iva.etiqueta = t1 + QLatin1Char(':');
    CampoFichero re = campo_fichero(3, "Recargo", "Recargo Equivalencia:", 0, 6, TeclasCampo::Decimal, TipoCampo::Simple);
    if (!t2.isEmpty() && t2 != QLatin1String("RE"))
        re.etiqueta = t2 + QLatin1Char(':');
    // The rates go after the code and the name and before the notes, because the vector is in tab
    // order and the notes carry the "ULTIMO" tag.
    d.campos.insert(d.campos.begin() + 2, {iva, re});
    // Replaces the focus on the notes box that tabla_codigo set.
    d.foco_pestana = {2};
    return d;
}

DescripcionFichero descripcion_familias()
{
    // The notes are box 3 here; number 2 has no box.
    DescripcionFichero d = tabla_codigo("Familias", "familia", false, 4, 3);
    d.codigos_protegidos = {0};
    return d;
}

DescripcionFichero descripcion_zonas()
{
    DescripcionFichero d = tabla_codigo("Zonas", "zona", false, 2, 2);
    d.codigos_protegidos = {0};
    return d;
}

} // namespace maestros
