// The menu bar as a table of entries built on the main window, and the menu groups shown or hidden
// together.
#include "shell/ventanas/menus.h"

#include "services/globales.h"
#include "shell/ventanas/despacho.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace servicios;

namespace shell {

namespace {

using T = TipoMenu;

// Turns the literal rows below into the entries that tabla_menus() keeps and crea_menus() walks.
// To add a menu entry, add a row here at the place where it should appear. The name in that row
// becomes the object name by which the entry is later found, and for an item it is also the key
// passed to ejecuta_item().
QList<EntradaMenu> construye_tabla()
{
    // Row type local to this function, with plain C strings so that the table can be a static
    // array of literals. The type comes first here so the rows read as an indented outline, while
    // EntradaMenu takes it last, so the loop at the end reorders the fields.
    struct Fila {
        TipoMenu tipo;
        // padre is the nombre of the menu that holds the row, or "" for a menu placed directly on
        // the menu bar. nombre has to be unique in the table, because lookups by object name
        // return a single match. In titulo an "&" marks the mnemonic letter, as in "Sa&lir", which
        // underlines the l.
        const char *padre, *nombre, *titulo;   // a separator's caption is "-"
    };
    // Row order matters twice. It is the order on screen, and a menu has to come before the rows
    // that name it as padre, because crea_menus() resolves parents in one pass: mnuFicGenerales is
    // listed before mnuFicFamilias for that reason. The padre column alone decides the placement,
    // not the prefix of the name: mnuFicCajas hangs from mnuTesoreria and mnuFicSalir from
    // mnuEmpresa. Names are compared with their case, so mnuLisCajaS has to be written just so
    // wherever it is used.
    static const Fila filas[] = {
        {T::Menu, "", "mnuEmpresa", "&Empresa"},
        {T::Item, "mnuEmpresa", "mnuEmpSeleccion", "&Selección de Empresa"},
        {T::Item, "mnuEmpresa", "mnuFicEmpresas", "Datos &Empresa"},
        {T::Item, "mnuEmpresa", "mnuEmpCrearNueva", "Crear &Nueva Empresa"},
        {T::Item, "mnuEmpresa", "mnuEmpEliminar", "Eli&minar Empresa"},
        {T::Separador, "mnuEmpresa", "mnuEmpSepara1", "-"},
        {T::Item, "mnuEmpresa", "mnuFicCopiasSeguridad", "&Copias de Seguridad"},
        {T::Separador, "mnuEmpresa", "mnuEmpSepara2", "-"},
        {T::Item, "mnuEmpresa", "mnuFicSalir", "Sa&lir"},

        {T::Menu, "", "mnuFichero", "&Fichero"},
        {T::Item, "mnuFichero", "mnuFicArticulos", "&Artículos"},
        {T::Item, "mnuFichero", "mnuFicClientes", "&Clientes"},
        {T::Item, "mnuFichero", "mnuFicProveedores", "&Proveedores"},
        {T::Item, "mnuFichero", "mnuFicRepresentantes", "&Representantes"},
        {T::Separador, "mnuFichero", "mnuFicSepara2", "-"},
        {T::Menu, "mnuFichero", "mnuFicGenerales", "Ficheros &Generales"},
        {T::Item, "mnuFicGenerales", "mnuFicFamilias", "&Familias de Artículos"},
        {T::Item, "mnuFicGenerales", "mnuFicOfertas", "&Ofertas"},
        {T::Item, "mnuFicGenerales", "mnuFicFormasPago", "Formas de &Pago"},
        {T::Item, "mnuFicGenerales", "mnuFicTiposImpuestos", "&Tipos de Impuestos"},
        {T::Item, "mnuFicGenerales", "mnuFicZonas", "&Zonas"},
        {T::Item, "mnuFicGenerales", "mnuFicTablaDescuentos", "Tabla de &Descuentos"},
        {T::Item, "mnuFicGenerales", "mnuBic", "&BIC"},

        {T::Menu, "", "mnuServicio", "&Servicio"},
        {T::Item, "mnuServicio", "mnuFicMaquinas", "&Máquinas"},
        {T::Item, "mnuServicio", "mnuFicEmpleados", "&Empleados"},
        {T::Item, "mnuServicio", "mnuFicPartesAsistencia", "Partes de &Asistencia"},
        {T::Item, "mnuServicio", "mnuFicTiposMaquinas", "&Tipos de Maquinas"},

        {T::Menu, "", "mnuVentas", "&Ventas"},
        {T::Item, "mnuVentas", "mnuVenTickets", "&Tickets"},
        {T::Item, "mnuVentas", "mnuVenPresupuestos", "&Presupuestos"},
        {T::Item, "mnuVentas", "mnuVenProForma", "Facturas Pr&oForma"},
        {T::Item, "mnuVentas", "mnuVenPedidos", "P&edidos de Clientes"},
        {T::Item, "mnuVentas", "mnuVenServirPedidos", "&Servir Pedidos de Clientes"},
        {T::Item, "mnuVentas", "mnuVenAlbaranes", "&Albaranes"},
        {T::Separador, "mnuVentas", "mnuVenSepara1", "-"},
        {T::Item, "mnuVentas", "mnuVenFacTicket", "Facturar un Tic&ket"},
        {T::Item, "mnuVentas", "mnuVenFacturas", "&Facturas de Venta"},
        {T::Item, "mnuVentas", "mnuVenFacCliente", "Facturar un &cliente"},
        {T::Item, "mnuVentas", "mnuVenFacGeneral", "Facturación &General"},
        {T::Separador, "mnuVentas", "mnuVenSepara2", "-"},
        {T::Item, "mnuVentas", "mnuVenNotas", "&Notas de Venta"},
        {T::Item, "mnuVentas", "mnuVenNotasAlbaranes", "Generar Notas de Venta con Albaranes"},

        {T::Menu, "", "mnuCompras", "&Compras"},
        {T::Item, "mnuCompras", "mnuComPedidos", "&Pedidos a Proveedores"},
        {T::Item, "mnuCompras", "mnuComRecibirPedidos", "R&ecibir Pedidos de Proveedores"},
        {T::Item, "mnuCompras", "mnuComAlbaranes", "&Albaranes de Compra"},
        {T::Separador, "mnuCompras", "mnuComSepara1", "-"},
        {T::Item, "mnuCompras", "mnuComFacturas", "&Facturas de Compra"},
        {T::Item, "mnuCompras", "mnuComRegistrar", "&Registrar Albaranes de Compra"},
        {T::Separador, "mnuCompras", "mnuComSepara2", "-"},
        {T::Item, "mnuCompras", "mnuComNotas", "&Notas de Compra"},

        {T::Menu, "", "mnuTesoreria", "&Tesorería"},
        {T::Item, "mnuTesoreria", "mnuFicCajas", "&Cajas"},
        {T::Separador, "mnuTesoreria", "mnuTesSepara1", "-"},
        {T::Item, "mnuTesoreria", "mnuFicRecibos", "&Recibos de Clientes"},
        {T::Item, "mnuTesoreria", "mnuFicIngresos", "&Ingresos"},
        {T::Item, "mnuTesoreria", "mnuFicCobrosNotas", "Cobros de Notas de &Venta"},
        {T::Separador, "mnuTesoreria", "mnuTesSepara2", "-"},
        {T::Item, "mnuTesoreria", "mnuFicPagosProveedores", "&Pagos a Proveedores"},
        {T::Item, "mnuTesoreria", "mnuFicPagosRepresentantes", "Pago&s a Representantes"},
        {T::Item, "mnuTesoreria", "mnuFicPagosEmpleados", "Pagos a &Empleados"},
        {T::Item, "mnuTesoreria", "mnuFicGastos", "&Gastos"},
        {T::Item, "mnuTesoreria", "mnuFicPagosNotas", "Pagos de &Notas de Compra"},

        {T::Menu, "", "mnuListados", "&Listados"},
        {T::Menu, "mnuListados", "mnuLisFicheros", "&Ficheros"},
        {T::Item, "mnuLisFicheros", "mnuLisArticulos", "&Artículos"},
        {T::Item, "mnuLisFicheros", "mnuLisClientes", "&Clientes"},
        {T::Item, "mnuLisFicheros", "mnuLisProveedores", "&Proveedores"},
        {T::Item, "mnuLisFicheros", "mnuLisRepresentantes", "&Representantes"},
        {T::Separador, "mnuListados", "mnuLisSepara1", "-"},
        {T::Menu, "mnuListados", "mnuLisGenerales", "Ficheros &Generales"},
        {T::Item, "mnuLisGenerales", "mnuLisFamilias", "&Familias de Artículos"},
        {T::Item, "mnuLisGenerales", "mnuLisOfertas", "&Ofertas"},
        {T::Item, "mnuLisGenerales", "mnuLisFormasPago", "Formas de &Pago"},
        {T::Item, "mnuLisGenerales", "mnuLisTiposImpuestos", "&Tipos de Impuestos"},
        {T::Item, "mnuLisGenerales", "mnuLisZonas", "&Zonas"},
        {T::Separador, "mnuListados", "mnuLisSepara2", "-"},
        {T::Menu, "mnuListados", "mnuLisServicio", "&Servicio"},
        {T::Item, "mnuLisServicio", "mnuLisMaquinas", "&Maquinas"},
        {T::Item, "mnuLisServicio", "mnuLisEmpleados", "&Empleados"},
        {T::Item, "mnuLisServicio", "mnuLisPartesAsistencia", "Partes de &Asistencia"},
        {T::Item, "mnuLisServicio", "mnuLisTiposMaquinas", "&Tipos de Maquinas"},
        {T::Separador, "mnuListados", "mnuLisSepara3", "-"},
        {T::Menu, "mnuListados", "mnuLisVentas", "&Ventas"},
        {T::Item, "mnuLisVentas", "mnuLisVenTickets", "&Tickets"},
        {T::Item, "mnuLisVentas", "mnuLisPresupuestos", "&Presupuestos"},
        {T::Item, "mnuLisVentas", "mnuLisProForma", "Facturas ProF&orma"},
        {T::Item, "mnuLisVentas", "mnuLisPedidosClientes", "P&edidos de Clientes"},
        {T::Item, "mnuLisVentas", "mnuLisAlbaranesVenta", "&Albaranes"},
        {T::Item, "mnuLisVentas", "mnuLisFacturasVenta", "&Facturas"},
        {T::Item, "mnuLisVentas", "mnuLisNotasVenta", "&Notas de Venta"},
        {T::Separador, "mnuListados", "mnuLisSepara4", "-"},
        {T::Menu, "mnuListados", "mnuLisCompras", "&Compras"},
        {T::Item, "mnuLisCompras", "mnuLisPedidosProveedores", "&Pedidos a Proveedores"},
        {T::Item, "mnuLisCompras", "mnuLisAlbaranesCompra", "&Albaranes"},
        {T::Item, "mnuLisCompras", "mnuLisFacturasCompra", "&Facturas"},
        {T::Item, "mnuLisCompras", "mnuLisNotasCompra", "&Notas de Compra"},
        {T::Separador, "mnuListados", "mnuLisSepara5", "-"},
        {T::Menu, "mnuListados", "mnuLisTesoreria", "&Tesorería"},
        {T::Item, "mnuLisTesoreria", "mnuLisCajaS", "&Cajas"},
        {T::Item, "mnuLisTesoreria", "mnuLisRecibos", "&Recibos de Clientes"},
        {T::Item, "mnuLisTesoreria", "mnuLisIngresos", "&Ingresos"},
        {T::Item, "mnuLisTesoreria", "mnuLisCobrosNotas", "Cobros de Notas de &Venta"},
        {T::Item, "mnuLisTesoreria", "mnuLisPagosProveedores", "&Pagos a Proveedores"},
        {T::Item, "mnuLisTesoreria", "mnuLisPagosRepresentantes", "Pago&s a Representantes"},
        {T::Item, "mnuLisTesoreria", "mnuLisPagosEmpleados", "Pagos a &Empleados"},
        {T::Item, "mnuLisTesoreria", "mnuLisGastos", "&Gastos"},
        {T::Item, "mnuLisTesoreria", "mnuLisPagosNotas", "Pagos de &Notas de Compra"},
        {T::Separador, "mnuListados", "mnuLisSepara6", "-"},
        {T::Menu, "mnuListados", "mnuLisEtiquetas", "&Etiquetas"},
        {T::Item, "mnuLisEtiquetas", "mnuLisEtiArticulos", "&Artículos"},
        {T::Item, "mnuLisEtiquetas", "mnuLisEtiClientes", "&Clientes"},
        {T::Item, "mnuLisEtiquetas", "mnuLisEtiProveedores", "&Proveedores"},
        {T::Item, "mnuLisEtiquetas", "mnuLisEtiEmpleados", "&Empleados"},
        {T::Item, "mnuLisEtiquetas", "mnuLisEtiRepresentantes", "&Representantes"},
        {T::Item, "mnuLisEtiquetas", "mnuLisEtiSolo", "&Solo Texto"},

        {T::Menu, "", "mnuInformes", "&Informes"},
        {T::Item, "mnuInformes", "mnuInfCierreCaja", "&Cierre de Caja"},
        {T::Separador, "mnuInformes", "mnuInfSepara0", "-"},
        {T::Menu, "mnuInformes", "mnuInfAlmacen", "&Almacen"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmInventario1", "Inventario valorado por coste promedio"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmInventario2", "Inventario valorado por último precio coste"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmUbicacion", "Ubicación de Artículos"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmTarifas", "Tarifas de Precios"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmPreciosTPV", "Precios TPV"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmBajoMinimo1", "Artículos bajo mínimo por Familia"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmBajoMinimo2", "Artículos bajo mínimo por Proveedor"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmSobreMaximo", "Artículos sobre máximo por Familia"},
        {T::Item, "mnuInfAlmacen", "mnuInfAlmCaducados", "Artículos Caducados"},
        {T::Separador, "mnuInfAlmacen", "mnuInfAlmSepara1", "-"},
        {T::Item, "mnuInfAlmacen", "mnuInfBeneficioArtGenero", "Beneficio de Artículos por &Familia"},
        {T::Separador, "mnuInformes", "mnuLisInformesSepara0", "-"},
        {T::Menu, "mnuInformes", "mnuInfTickets", "&Tickets"},
        {T::Item, "mnuInfTickets", "mnuInfTicketsFormaPago", "Tickets en &Efectivo"},
        {T::Item, "mnuInfTickets", "mnuInfTicketsTarjeta", "Tickets de &Tarjeta"},
        {T::Item, "mnuInfTickets", "mnuInfTicketsEmpleado", "Tickets por Em&pleado"},
        {T::Item, "mnuInfTickets", "mnuInfTicketsCaja", "Tickets por C&aja"},
        {T::Item, "mnuInfTickets", "mnuInfClientesTickets", "Tickets de &Clientes"},
        {T::Item, "mnuInfTickets", "mnuInfSituacionEmpleados", "&Situación de Empleados"},
        {T::Item, "mnuInfTickets", "mnuInfTicketsCierres", "&Histórico de Cierres de Caja"},
        {T::Separador, "mnuInformes", "mnuInfSepara6", "-"},
        {T::Menu, "mnuInformes", "mnuInfClientes", "Cli&entes"},
        {T::Item, "mnuInfClientes", "mnuInfClientesDeudores", "Clientes Deudores"},
        {T::Item, "mnuInfClientes", "mnuInfClientesRiesgo", "Clientes que superan su Riesgo Máximo"},
        {T::Item, "mnuInfClientes", "mnuInfGrandesClientes", "Grandes Clientes"},
        {T::Item, "mnuInfClientes", "mnuInfTarifasClientes", "Tarifas de Clientes"},
        {T::Item, "mnuInfClientes", "mnuInfClientesPago", "Clientes por Forma de Pago"},
        {T::Item, "mnuInfClientes", "mnuInfClientesZona", "Clientes por Zona"},
        {T::Separador, "mnuInformes", "mnuInfSepara1", "-"},
        {T::Menu, "mnuInformes", "mnuInfProveedores", "Pr&oveedores"},
        {T::Item, "mnuInfProveedores", "mnuInfAcreedores", "Proveedores Acreedores"},
        {T::Item, "mnuInfProveedores", "mnuInfProveedoresRiesgo", "Proveedores que hemos superado su Riesgo"},
        {T::Item, "mnuInfProveedores", "mnuInfGrandesProveedores", "Grandes Proveedores"},
        {T::Item, "mnuInfProveedores", "mnuInfProveedoresPago", "Proveedores por Forma de Pago"},
        {T::Separador, "mnuInformes", "mnuInfSepara2", "-"},
        {T::Menu, "mnuInformes", "mnuInfVentas", "&Ventas"},
        {T::Item, "mnuInfVentas", "mnuInfVentasSeleccion", "Selección de Ventas por &Artículo"},
        {T::Item, "mnuInfVentas", "mnuInfVenSelFamilia", "Selección de Ventas por &Familia"},
        {T::Item, "mnuInfVentas", "mnuInfVenFacturasEmitidas", "&Libro de Facturas Emitidas"},
        {T::Item, "mnuInfVentas", "mnuInfVenFacturasDesglose", "Facturas Emitidas con &desglose de IVA y RE"},
        {T::Item, "mnuInfVentas", "mnuInfVenPresuPendientes", "&Presupuestos Pendientes"},
        {T::Item, "mnuInfVentas", "mnuInfVenProFormaPendientes", "Facturas Pr&oForma Pendientes"},
        {T::Item, "mnuInfVentas", "mnuInfVenPedidosPendientes", "Pedidos a &Clientes Pendientes"},
        {T::Item, "mnuInfVentas", "mnuInfVenAlbaPendientes", "Alba&ranes Pendientes"},
        {T::Item, "mnuInfVentas", "mnuInfVenPendCobro", "Facturas Pendientes de Co&bro"},
        {T::Item, "mnuInfVentas", "mnuInfVenBenAlbaranes", "Beneficio obtenido en Albara&nes"},
        {T::Item, "mnuInfVentas", "mnuInfVenBenFacturas", "Beneficio obtenido en Fac&turas"},
        {T::Item, "mnuInfVentas", "mnuInfVenBenNotas", "Beneficio obtenido en Notas de &Venta"},
        {T::Separador, "mnuInformes", "mnuInfSepara4", "-"},
        {T::Menu, "mnuInformes", "mnuInfCompras", "Co&mpras"},
        {T::Item, "mnuInfCompras", "mnuInfComprasSeleccion", "Selección de Compras por Artículo"},
        {T::Item, "mnuInfCompras", "mnuInfComSelFamilia", "Selección de Compras por Familia"},
        {T::Item, "mnuInfCompras", "mnuInfComFacturasRecibidas", "Libro de Facturas Recibidas"},
        {T::Item, "mnuInfCompras", "mnuInfComFacturasDesglose", "Facturas Recibidas con desglose de IVA y RE"},
        {T::Item, "mnuInfCompras", "mnuInfComPedidosPendientes", "Pedidos a Proveedores Pendientes"},
        {T::Item, "mnuInfCompras", "mnuInfComAlbaPendientes", "Albaranes de Compra Pendientes"},
        {T::Item, "mnuInfCompras", "mnuInfComPendPago", "Facturas de Compra Pendientes de Pago"},
        {T::Separador, "mnuInformes", "mnuInfSepara5", "-"},
        {T::Menu, "mnuInformes", "mnuInfTesoreria", "Te&sorería"},
        {T::Item, "mnuInfTesoreria", "mnuInfSituacionCajas", "Situación de Cajas"},
        {T::Item, "mnuInfTesoreria", "mnuInfRecibosMensual", "Recibos de Clientes Mensual"},
        {T::Item, "mnuInfTesoreria", "mnuRecibosPendientes", "Recibos de Clientes Pendientes"},
        {T::Item, "mnuInfTesoreria", "mnuInfPagosMensual", "Pagos a Proveedores Mensual"},
        {T::Item, "mnuInfTesoreria", "mnuInfPagosPedientes", "Pagos a Proveedores Pendientes"},
        {T::Separador, "mnuInformes", "mnuInfSepara7", "-"},
        {T::Menu, "mnuInformes", "mnuInfRankings", "&Rankings"},
        {T::Item, "mnuInfRankings", "mnuInfRanArticulos", "Artículos más Vendidos"},
        {T::Item, "mnuInfRankings", "mnuInfRanArtComprados", "Artículos más Comprados"},
        {T::Item, "mnuInfRankings", "mnuInfRanClientes", "Clientes que más compran"},
        {T::Item, "mnuInfRankings", "mnuInfRanProveedores", "Proveedores a los que más se compra"},

        {T::Menu, "", "mnuUtilidades", "&Utilidades"},
        {T::Menu, "mnuUtilidades", "mnuUtiModificaciones", "&Modificaciones"},
        {T::Item, "mnuUtiModificaciones", "mnuUtiModArticulos", "Modificar &Artículos"},
        {T::Item, "mnuUtiModificaciones", "mnuUtiModClientes", "Modificar &Clientes"},
        {T::Item, "mnuUtiModificaciones", "mnuUtiModProveedores", "Modificar &Proveedores"},
        {T::Item, "mnuUtiModificaciones", "mnuUtiModRepresentantes", "Modificar &Representantes"},
        {T::Separador, "mnuUtiModificaciones", "mnuUtiModSepara1", "-"},
        {T::Item, "mnuUtiModificaciones", "mnuUtiModTarifas", "Modificar &Tarifas de Precios de Artículos"},
        {T::Item, "mnuUtiModificaciones", "mnuUtiModBeneficios", "Ajustar Precios de Artículos según &Beneficio"},
        {T::Item, "mnuUtiModificaciones", "mnuUtiModCompuestos", "Aj&ustar Precios de Artículos Compuestos según componentes"},
        {T::Separador, "mnuUtiModificaciones", "mnuUtiModSepara2", "-"},
        {T::Item, "mnuUtiModificaciones", "mnuUtiModMantenimiento", "&Mantenimiento de Stock y Precios de Artículos"},
        {T::Separador, "mnuUtilidades", "mnuUtiSepara1", "-"},
        {T::Item, "mnuUtilidades", "mnuUtiFormatosImpresion", "&Formatos de Impresión de Documentos"},
        {T::Item, "mnuUtilidades", "mnuUtiMensajesSMS", "&Enviar Mensajes SMS"},
        {T::Item, "mnuUtilidades", "mnuUtiTelefonos", "&Telefonos"},
        {T::Item, "mnuUtilidades", "mnuUtiAgenda", "&Agenda"},
        {T::Item, "mnuUtilidades", "mnuUtiCalculadora", "&Calculadora"},
        {T::Item, "mnuUtilidades", "mnuUtiImportacionDatos", "&Importación de Datos de otras Empresas"},
        {T::Item, "mnuUtilidades", "mnuUtiImportacionDocumentos", "Importación de &Documentos de otras Empresas"},
        {T::Item, "mnuUtilidades", "mnuUtiEmisionRecibos", "Emisión de Recibos para &Banco según norma 19"},
        {T::Item, "mnuUtilidades", "mnuUtiEnlaceContaplus", "E&nlace a ContaPlus"},
        {T::Item, "mnuUtilidades", "mnuHerReparar", "&Reparar Base de Datos"},
        {T::Separador, "mnuUtilidades", "mnuUtiSepara4", "-"},
        {T::Item, "mnuUtilidades", "mnuUtiDispositivos", "Di&positivos"},
        {T::Item, "mnuUtilidades", "mnuUtiOpcionesGenerales", "&Opciones Generales"},

        {T::Menu, "", "mnuVentana", "Venta&na"},
        {T::Item, "mnuVentana", "mnuVenOrganizar", "&Cerrar todas"},

        {T::Menu, "", "mnuAyuda", "&Ayuda"},
        {T::Item, "mnuAyuda", "mnuAyuContenido", "&Contenido ..."},
        {T::Item, "mnuAyuda", "mnuAyuBuscar", "&Buscar ..."},
        {T::Item, "mnuAyuda", "mnuAyuConexion", "&Soporte Remoto"},
        {T::Separador, "mnuAyuda", "mnuAyuSepara1", "-"},
        {T::Item, "mnuAyuda", "mnuAyuAcerca", "&Acerca de"},
    };
    QList<EntradaMenu> t;
    // The initialiser is positional: padre, nombre, titulo, tipo. The first three are strings, so
    // swapping two of them would still compile and yield a wrong menu. The captions hold accented
    // letters, as in "Artículos", and are decoded explicitly as UTF-8. An empty padre stays an
    // empty string, which crea_menus() tests to recognise the menus of the bar.
    for (const Fila &f : filas)
        t.append({QString::fromUtf8(f.padre), QString::fromUtf8(f.nombre), QString::fromUtf8(f.titulo), f.tipo});
    return t;
}

// The window that the lookups below search. It is read from the global on each call and not
// cached, so the lookups follow whatever window is set at that moment. It can be null, and the
// callers in this file check for that.
QMainWindow *principal() { return G.VentanaPrincipal; }

// Shows or hides a mixed list of menus, items, separators and toolbars by object name. It changes
// visibility only; whether an item is enabled is a separate state and is left as it was.
void pon_visible(const QStringList &nombres, bool visible)
{
    QMainWindow *v = principal();
    // Without a main window there is nothing to show or hide, so the request is dropped and not
    // remembered. A caller that runs before the window is set has to call again afterwards.
    if (!v)
        return;
    for (const QString &n : nombres) {
        // Actions are tried first, and they cover the whole table, since menus are found through
        // their menu action. A toolbar is looked for only when no action has the name, which is
        // how "toolLumbreta" in grupo_empresa() is reached. A name that matches neither is skipped
        // silently, so a misspelt entry in a group shows no error: its element just never changes.
        if (QAction *a = elemento_menu(n))
            a->setVisible(visible);
        else if (auto *barra = v->findChild<QToolBar *>(n))
            barra->setVisible(visible);
    }
}

} // namespace

// The menu table as shared, read-only data. The returned reference stays valid until the program
// ends, so callers may keep pointers to the entries.
const QList<EntradaMenu> &tabla_menus()
{
    // Built on the first call and reused afterwards. The initialisation of a local static runs
    // once, even with several threads calling.
    static const QList<EntradaMenu> t = construye_tabla();
    return t;
}

// Builds the bar in a single pass over the table, creating menus, separators and items under their
// parents and wiring the items to the dispatch. Call it once per window: a second call would
// append a second set of menus with the same object names. It works on the window it is given,
// whereas elemento_menu() and the show and hide functions go through G.VentanaPrincipal, so those
// find these entries only once the global points to the same window.
void crea_menus(QMainWindow *ventana)
{
    // Menus created so far, by name, so that later rows can find their parent. It is needed only
    // during the build; the menus themselves belong to their parent menu or to the bar, not to
    // this hash.
    QHash<QString, QMenu *> menus;
    // menuBar() creates an empty bar when the window has none yet, so the result is not null.
    QMenuBar *barra = ventana->menuBar();
    for (const EntradaMenu &e : tabla_menus()) {
        // Null for a menu of the bar, and also for a padre that has not been created yet, since
        // value() gives null for a missing key. The separator and item cases use the pointer
        // without a check, so their rows need a padre that is a Menu row placed earlier.
        QMenu *padre = e.padre.isEmpty() ? nullptr : menus.value(e.padre);
        switch (e.tipo) {
        case TipoMenu::Menu: {
            // With a parent this makes a submenu, without one a menu on the bar. For example,
            // mnuLisFicheros has padre mnuListados and opens inside it, while mnuListados has an
            // empty padre and goes on the bar. A submenu whose padre is not found would also land
            // on the bar.
            QMenu *m = padre ? padre->addMenu(e.titulo) : barra->addMenu(e.titulo);
            m->setObjectName(e.nombre);
            // The menu and its action share the name because they are found by different types.
            // The action is what the bar or the parent menu displays, so hiding a menu means
            // hiding this action: pon_visible() relies on it to reach names such as mnuFichero,
            // and menu_por_nombre() relies on the name of the QMenu.
            m->menuAction()->setObjectName(e.nombre);
            // Registered after creation so that the rows that follow can hang from it. With a
            // repeated name the last menu would replace the earlier one here and receive the later
            // children.
            menus.insert(e.nombre, m);
            break;
        }
        case TipoMenu::Separador: {
            // The caption "-" of the row is not used; the type alone makes the separator.
            QAction *s = padre->addSeparator();
            // Separators are named as well because the groups hide some of them along with the
            // items around them, for example mnuEmpSepara1 and mnuVenSepara2.
            s->setObjectName(e.nombre);
            break;
        }
        case TipoMenu::Item: {
            QAction *a = padre->addAction(e.titulo);
            a->setObjectName(e.nombre);
            // A copy for the lambda, which runs long after this loop has ended and so must not
            // depend on its variables.
            const QString nombre = e.nombre;
            // Every item goes through the same call, and its name selects the row of the dispatch
            // table, so an item needs no code of its own here. The window is the context object of
            // the connection, so Qt drops the connection when the window is destroyed. The checked
            // flag that the signal carries is ignored.
            QObject::connect(a, &QAction::triggered, ventana, [nombre] { ejecuta_item(nombre); });
            break;
        }
        }
    }
    // The only shortcut of the menu bar.
    if (QAction *salir = ventana->findChild<QAction *>(QStringLiteral("mnuFicSalir")))
        salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

// Finds the action of an item, a separator or a menu by its name in the table. The search goes
// through all descendants of the main window, so nested entries such as mnuInfRanClientes are
// found too. Returns null when no main window is set or no action has the name, so the result has
// to be checked.
QAction *elemento_menu(const QString &nombre)
{
    QMainWindow *v = principal();
    return v ? v->findChild<QAction *>(nombre) : nullptr;
}

// Gives the QMenu itself, for callers that need the menu and not the action that displays it. Of
// the names in the table, just the Menu rows have one: mnuVentana returns a menu, while
// mnuVenOrganizar, an item, returns null. It is also null without a main window.
QMenu *menu_por_nombre(const QString &nombre)
{
    QMainWindow *v = principal();
    return v ? v->findChild<QMenu *>(nombre) : nullptr;
}

// What oculta_menus() hides and muestra_menus() brings back. It holds the menus of the bar except
// mnuEmpresa, and part of the contents of that one. With the group hidden, mnuEmpresa still offers
// mnuEmpSeleccion, mnuEmpCrearNueva, mnuEmpEliminar and mnuFicSalir, so a company can still be
// chosen, created or deleted and the program closed. A new menu on the bar has to be added here if
// it should be hidden with the others.
const QStringList &grupo_empresa()
{
    // Naming a menu is enough to hide its whole contents, so its items and submenus are not
    // listed. "toolLumbreta" is not in the menu table; pon_visible() looks for it as a toolbar.
    static const QStringList g = {
        "mnuFicEmpresas", "mnuEmpSepara1", "mnuFicCopiasSeguridad", "mnuEmpSepara2", "mnuFichero",
        "mnuServicio", "mnuVentas", "mnuCompras", "mnuTesoreria", "mnuListados", "mnuInformes",
        "mnuUtilidades", "mnuVentana", "mnuAyuda", "toolLumbreta",
    };
    return g;
}

// The entries for the sales and purchase notes, spread over several menus, that are shown or
// hidden together. It shares no name with grupo_empresa(), so switching one group never undoes the
// other.
const QStringList &grupo_serie_b()
{
    // mnuVenSepara2 and mnuComSepara2 are included because nothing but entries of this group
    // follows them in their menus. mnuTesSepara2 is left out, since it still divides other entries
    // when mnuFicCobrosNotas is hidden.
    static const QStringList g = {
        "mnuFicCobrosNotas", "mnuFicPagosNotas", "mnuVenSepara2", "mnuVenNotas", "mnuVenNotasAlbaranes",
        "mnuComSepara2", "mnuComNotas", "mnuLisNotasVenta", "mnuLisNotasCompra", "mnuLisCobrosNotas",
        "mnuLisPagosNotas", "mnuInfVenBenNotas",
    };
    return g;
}

// Hiding a menu leaves the visibility of its entries as it was, so the entries of grupo_serie_b()
// keep their state until the menus return.
void oculta_menus() { pon_visible(grupo_empresa(), false); }

// Undoes oculta_menus(). It does not touch grupo_serie_b(): those entries reappear with their
// menus only if they were not hidden on their own.
void muestra_menus()
{
    // Runs before the menus are shown, so that they appear with their items already enabled or
    // disabled according to the registered windows.
    actualiza_items_disponibles();
    pon_visible(grupo_empresa(), true);
}

// Works in both directions: with the flag true the twelve entries of the group are shown, with
// false they are hidden. The flag is read only at the time of the call, so call it again whenever
// the flag changes. Actions are created visible, so until the first call the entries are shown
// whatever the flag says.
void muestra_menus_serie_b() { pon_visible(grupo_serie_b(), G.SerieBActiva); }

} // namespace shell
