// The supplier window's description (table, words, boxes, lists, tags, bank block) and its figures.
#include "masters/proveedores.h"

using namespace documentos;

namespace maestros {

DescripcionFichero descripcion_proveedores()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    DescripcionFichero d = descripcion_de("Proveedores", "Proveedores", "proveedor", true);
    d.codigos_protegidos = {0};
    d.ancho_codigo = 6;
    d.contrasena = 4;
    d.pestanas_datos = {QStringLiteral("Datos &Generales"), QStringLiteral("Datos &Comerciales"), QStringLiteral("&Varios")};
    d.foco_pestana = {17, 21, IndicePortesProveedor};
    // No BIC box, and the bank's name is typed by the user.
    d.banco = {33, 34, 35, 36, 48, -1, -1};
    d.anotaciones = 19;
    const char *fac = "Facturación";
    const char *ban = "Datos Bancarios";
    const char *env = "Datos de Envío";
    const char *var = "Varios";
    d.campos = junta({{
        campo_fichero(0, "Codigo", "Código:", -1, 6, K::Digitos, T::Largo),
        campo_fichero(1, "Razon Social", "Razón Social:", -1, 40),
        campo_fichero(17, "Tipo Proveedor", "Tipo Proveedor:", 0, 40),
        campo_fichero(2, "Titular", "Titular:", 0, 40),
    }, domicilio(3, 0), telefonos(8, 0), {
        campo_fichero(12, "Web", "Web:", 0, 50, K::Cualquiera, T::Web),
        campo_fichero(13, "NIF", "N.I.F:", 0, 15),
        campo_fichero(14, "Codigo Cliente", "Codigo de Cliente:", 0, 12),
        campo_fichero(15, "Persona Contacto", "P. Contacto:", 0, 40),
        campo_fichero(16, "Telefono Contacto", "Tel. Contacto:", 0, 17),
        campo_fichero(18, "Archivo Imagen", "Archivo Imagen:", 0, 100, K::Cualquiera, T::Imagen),
        campo_fichero(19, "Observaciones", "Observaciones:", 0, 0),
        campo_fichero(21, "Tabla Descuento", "Tabla Dto. (0-9):", 1, 1, K::Digitos, T::Entero, fac),
        campo_fichero(22, "Descuento PP", "Descuento P.P.", 1, 6, K::Decimal, T::Simple, fac),
        lista(IndiceImpuestosProveedor, "Impuestos", "Impuestos:", 1, fac, {"Exento", "Solo I.V.A.", "I.V.A. + R.E."},
              {"E", "I", "R"}, "I", -1),
        busqueda(campo_fichero(24, "Forma de Pago", "Forma de Pago:", 1, 2, K::Digitos, T::Largo, ban),
                 "Formas de Pago", "  F4 Buscar Forma de Pago "),
        campo_fichero(25, "Dia Pago 1", "Dia Pago 1:", 1, 2, K::Digitos, T::Entero, ban),
        campo_fichero(26, "Dia Pago 2", "Dia Pago 2:", 1, 2, K::Digitos, T::Entero, ban),
        campo_fichero(27, "Banco", "Banco:", 1, 40, K::Cualquiera, T::Texto, ban),
    }, domicilio(28, 1, ban, " Banco"), cuenta_bancaria(48, 33, 1, ban), {
        lista(IndicePortesProveedor, "Portes", "Portes:", 2, env, {"Debidos", "Pagados"}, {"D", "P"}, "D", 1),
    }, domicilio(37, 2, env, " Envio", false), {
        campo_fichero(42, "Antiguedad", "Antigüedad:", 2, 10, K::Cualquiera, T::Fecha, var),
        campo_fichero(43, "Riesgo", "Riesgo Máximo:", 2, 14, K::Decimal, T::Simple, var),
        campo_fichero(44, "Aviso", "Mensaje Aviso:", 2, 40, K::Cualquiera, T::Texto, var),
    }});
    for (CampoFichero &c : d.campos) {
        switch (c.indice) {
        case 13: c.nif = true; break;
        case 21: c.tag = QStringLiteral("PRIMERO1"); c.atras = 19; c.valor_nuevo = QStringLiteral("0"); c.paso_desde = 0; c.paso_hasta = 9; break;
        case 22: c.valor_nuevo = QStringLiteral("0"); c.sufijo = QStringLiteral("%"); c.formato_al_salir = true; break;
        case 43: c.formato_al_salir = true; break;
        case IndicePortesProveedor: c.tag = QStringLiteral("PRIMERO2"); c.atras = 36; break;
        case 42: c.valor_nuevo = QStringLiteral("hoy"); break;
        case 44: c.tag = QStringLiteral("ULTIMO"); break;
        default: break;
        }
    }
    return d;
}

const documentos::Parte &parte_proveedor()
{
    static const documentos::Parte p = documentos::parte_proveedores();
    return p;
}

FilasEstadisticas estadisticas_proveedor(qint32 proveedor, const RangoFechas &rango, const QStringList &clausulas)
{
    return estadisticas_parte(parte_proveedor(), proveedor, rango, clausulas);
}

std::vector<MesCalculado> acumulados_proveedor(qint32 proveedor, const QStringList &clausulas, const QDate &hoy)
{
    return documentos::acumulados_parte(parte_proveedor(), proveedor, clausulas, hoy);
}

} // namespace maestros
