// The customer window's description: its table, words, boxes, lists, tags and bank block.
#include "masters/clientes.h"

namespace maestros {

DescripcionFichero descripcion_clientes()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    // The focus list holds one box per data tab: 2 (Titular), 20 (Tarifa) and the carriage list.
    // 50 and 27 tell the bank block where to find the BIC box added below and the bank name box
    // that pago_banco adds.
    DescripcionFichero d = descripcion_comercial("Clientes", "cliente", {2, 20, IndicePortes}, 50, 27);
    d.ayuda = 1001;
    // The same text as the frame name in descuento_impuestos, so that boxes 20, 21 and 23 name the
    // same frame as the discount and the tax list.
    const char *fac = "Facturación";
    const char *ban = "Datos Bancarios";
    // The order of the parts is the tab order, while the box numbers come from the arguments:
    // domicilio(3, 0) takes 3 to 7 and telefonos(8, 0) takes 8 to 11. A new box must avoid the
    // numbers taken inside the shared parts, such as 24 to 36 and 48 in pago_banco.
    d.campos = junta({codigo_y_nombre(6, "Razon Social", "Razón Social:"), {
        campo_fichero(2, "Titular", "Titular:", 0, 40),
    }, domicilio(3, 0), telefonos(8, 0), {
        campo_fichero(12, "Web", "Web:", 0, 50, K::Cualquiera, T::Web),
        campo_fichero(13, "NIF", "NIF/CIF:", 0, 15).con_nif(),
        busqueda(campo_fichero(14, "Zona", "Zona:", 0, 2, K::Digitos, T::Largo), "Zonas", "  F4 Buscar Zona "),
        campo_fichero(15, "Persona Contacto", "P. Contacto:", 0, 40),
        campo_fichero(16, "Telefono Contacto", "Tel. Contacto:", 0, 17),
        busqueda(campo_fichero(17, "Representante", "Representante:", 0, 6, K::Digitos, T::Largo), "Representantes",
                 "  F4 Buscar Representante "),
        campo_fichero(18, "Archivo Imagen", "Archivo Imagen:", 0, 100, K::Cualquiera, T::Imagen).con_vista("ImagenCliente"),
        campo_fichero(19, "Observaciones", "Observaciones:", 0, 0),
        campo_fichero(20, "Tarifa", "Tarifa (1-9):", 1, 1, K::Digitos, T::Entero, fac).con_tag("PRIMERO1", 19).con_digito(1),
        campo_fichero(21, "Tabla Descuento", "Tabla Dto. (0-9):", 1, 1, K::Digitos, T::Entero, fac).con_digito(0),
    }, descuento_impuestos(IndiceImpuestos), {
        campo_fichero(23, "Copias", "Copias Impresora (1-9):", 1, 1, K::Digitos, T::Entero, fac).con_digito(1),
    }, pago_banco(), {
        campo_fichero(50, "BIC", "BIC:", 1, 11, K::Cualquiera, T::Texto, ban),
        campo_fichero(49, "FechaFirma", "Fecha Firma:", 1, 10, K::Cualquiera, T::Fecha, ban),
    }, envio_varios(IndicePortes)});
    return d;
}

} // namespace maestros
