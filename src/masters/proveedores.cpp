// The supplier window's description (table, words, boxes, lists, tags, bank block) and its figures.
#include "masters/proveedores.h"


namespace maestros {

// The shared commercial description supplies the base, and the box numbers handed to it must match
// those used in the field list: 17, 21 and the delivery list's own index.
DescripcionFichero descripcion_proveedores()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    // No BIC box, and the bank's name is typed by the user.
    DescripcionFichero d = descripcion_comercial("Proveedores", "proveedor", {17, 21, IndicePortesProveedor}, -1, -1);
    d.ayuda = 2003;
    // The list is assigned whole, so it replaces any fields the shared description brought. The
    // groups are joined in the order written here, which is not the order of the box numbers.
    d.campos = junta({codigo_y_nombre(6, "Razon Social", "Razón Social:"), {
        campo_fichero(17, "Tipo Proveedor", "Tipo Proveedor:", 0, 40),
        campo_fichero(2, "Titular", "Titular:", 0, 40),
    }, domicilio(3, 0), telefonos(8, 0), {
        campo_fichero(12, "Web", "Web:", 0, 50, K::Cualquiera, T::Web),
        campo_fichero(13, "NIF", "N.I.F:", 0, 15).con_nif(),
        campo_fichero(14, "Codigo Cliente", "Codigo de Cliente:", 0, 12),
        campo_fichero(15, "Persona Contacto", "P. Contacto:", 0, 40),
        campo_fichero(16, "Telefono Contacto", "Tel. Contacto:", 0, 17),
        campo_fichero(18, "Archivo Imagen", "Archivo Imagen:", 0, 100, K::Cualquiera, T::Imagen).con_vista("ImagenProveedor"),
        campo_fichero(19, "Observaciones", "Observaciones:", 0, 0),
        campo_fichero(21, "Tabla Descuento", "Tabla Dto. (0-9):", 1, 1, K::Digitos, T::Entero, "Facturación")
            .con_tag("PRIMERO1", 19)
            .con_digito(0),
    }, descuento_impuestos(IndiceImpuestosProveedor), pago_banco(), envio_varios(IndicePortesProveedor)});
    return d;
}

const calculos::Parte &parte_proveedor()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and later calls cost nothing.
    static const calculos::Parte p = calculos::parte_proveedores();
    return p;
}

FilasEstadisticas estadisticas_proveedor(qint32 proveedor, const RangoFechas &rango, const QStringList &clausulas)
{
    // The same party definition serves here and in the monthly figures, so a change to its
    // document types reaches both.
    return estadisticas_parte(parte_proveedor(), proveedor, rango, clausulas);
}

std::vector<MesCalculado> acumulados_proveedor(qint32 proveedor, const QStringList &clausulas, const QDate &hoy)
{
    return calculos::acumulados_parte(parte_proveedor(), proveedor, clausulas, hoy);
}

} // namespace maestros
