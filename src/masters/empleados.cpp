// The employee window's description: its table, words, boxes, tags and bank block.
#include "masters/empleados.h"

namespace maestros {

DescripcionFichero descripcion_empleados()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    DescripcionFichero d;
    d.titulo = QStringLiteral("Empleados");
    d.textos = {QStringLiteral("Empleados"), QStringLiteral("empleado "), QStringLiteral("del "), QStringLiteral("un "),
                QStringLiteral("el "), QStringLiteral("mostrado "), QStringLiteral("primer "), QStringLiteral("ultimo "),
                QStringLiteral("nuevo "), QStringLiteral("Codigo")};
    d.mensaje_cambios = QStringLiteral("El empleado actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.codigos_protegidos = {0};
    d.ancho_codigo = 6;
    d.pestanas_datos = {QStringLiteral("Datos &Generales")};
    d.foco_pestana = {3};
    d.banco = {26, 27, 28, 29, 48, -1, 20};
    d.anotaciones = 19;
    const char *ban = "Datos Bancarios";
    d.campos = {
        campo_fichero(0, "Codigo", "Código:", -1, 6, K::Digitos, T::Largo),
        campo_fichero(1, "Nombre", "Nombre:", -1, 40),
        campo_fichero(3, "Domicilio", "Domicilio:", 0, 40),
        campo_fichero(4, "Codigo Postal", "Cod. Postal:", 0, 5, K::Digitos, T::CodigoPostal),
        campo_fichero(5, "Poblacion", "Población:", 0, 40),
        campo_fichero(6, "Provincia", "Provincia:", 0, 25),
        campo_fichero(7, "Pais", "País:", 0, 25),
        campo_fichero(8, "Telefono 1", "Telefono 1:", 0, 17),
        campo_fichero(9, "Telefono 2", "Telefono 2:", 0, 17),
        campo_fichero(10, "Fax", "Fax:", 0, 17),
        campo_fichero(11, "E-Mail", "E-Mail:", 0, 50, K::Cualquiera, T::Correo),
        campo_fichero(12, "NIF", "N.I.F:", 0, 15),
        campo_fichero(13, "Antiguedad", "Antigüedad:", 0, 10, K::Cualquiera, T::Fecha),
        campo_fichero(18, "Archivo Imagen", "Archivo Imagen:", 0, 100, K::Cualquiera, T::Imagen),
        campo_fichero(IndicePrecioHora, "Precio Hora", "Pr. Hora:", 0, 14, K::Decimal, T::Simple),
        campo_fichero(17, "Afiliacion", "N. Afiliación:", 0, 15),
        campo_fichero(15, "Registro", "Registro:", 0, 25),
        campo_fichero(20, "Banco", "Banco:", 0, 40, K::Cualquiera, T::Texto, ban),
        campo_fichero(21, "Domicilio Banco", "Domicilio:", 0, 40, K::Cualquiera, T::Texto, ban),
        campo_fichero(22, "Codigo Postal Banco", "Cod. Postal:", 0, 5, K::Digitos, T::CodigoPostal, ban),
        campo_fichero(23, "Poblacion Banco", "Población:", 0, 40, K::Cualquiera, T::Texto, ban),
        campo_fichero(24, "Provincia Banco", "Provincia:", 0, 25, K::Cualquiera, T::Texto, ban),
        campo_fichero(25, "Pais Banco", "País:", 0, 25, K::Cualquiera, T::Texto, ban),
        campo_fichero(48, "IBAN", "IBAN:", 0, 4, K::Cualquiera, T::Texto, ban),
        campo_fichero(26, "Entidad", "Entidad:", 0, 4, K::Cualquiera, T::Texto, ban),
        campo_fichero(27, "Sucursal", "Sucursal:", 0, 4, K::Cualquiera, T::Texto, ban),
        campo_fichero(28, "DC", "D.C:", 0, 2, K::Cualquiera, T::Texto, ban),
        campo_fichero(29, "Cuenta", "Cuenta:", 0, 10, K::Cualquiera, T::Texto, ban),
        campo_fichero(19, "Observaciones", "Observaciones:", 0, 0),
    };
    for (CampoFichero &c : d.campos) {
        switch (c.indice) {
        case 4: c.provincia = 6; break;
        case 22: c.provincia = 24; break;
        case 12: c.nif = true; break;
        case 13: c.valor_nuevo = QStringLiteral("hoy"); break;
        case IndicePrecioHora: c.formato_al_salir = true; break;
        case 19: c.tag = QStringLiteral("ULTIMO"); break;
        default: break;
        }
    }
    return d;
}

} // namespace maestros
