// The menu dispatch: every item of the menu bar against its expected caption, window, members,
// modal or not, access password, help context and busy pointer; then the items opened for real.
#include "ventana_principal_prueba.h"

#include "services/frmContrasena.h"
#include "shell/accesos.h"
#include "shell/ventanas/barra_herramientas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmAcerca.h"
#include "shell/frmOpcionesGenerales.h"
#include "shell/frmSeleccionEmpresa.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/menus.h"
#include "shell/ventanas/reparacion.h"

#include "platform/desktop/help.h"
#include "platform/desktop/type_ahead.h"

#include <QAction>
#include <QBuffer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <gtest/gtest.h>

#include <set>

using namespace servicios;
using namespace shell;

using namespace principal_prueba;

namespace {

// Checks the menu dispatch first as data, comparing the menus and the dispatch table with a list
// of expected rows, and then by triggering items and looking at what opens. Windows of other
// subsystems are played by VentanaPrueba, which registra_prueba() registers under their class
// names; each one adds an Apertura to g_aperturas when built and completes it when shown. A
// typical test registers its classes, creates a Principal, refreshes the enabled items, triggers
// one and reads the last record. Principal empties the records and the messages, so it has to come
// before the first trigger.
struct Esperado {
    // The object name of the menu action, which is also the key that despacho() looks up.
    const char *item;
    // The caption as stored, with the & that marks the access key; it is compared character by
    // character.
    const char *titulo;
    // The class name under which the window is registered. It is empty for items that run a
    // routine instead, such as closing all windows.
    const char *ventana;
    const char *miembros;   // "name=value; ..." in the order they are set
    // Modal windows stand on their own and hold the caller until they close; the others become
    // children of the MDI area.
    bool modal;
    int contrasena;         // -1 none
    int ayuda;              // 0 none
    // Whether the busy pointer is shown while the window is being created.
    bool reloj;
};

// Words for the two flag columns, so that a row can be read without counting its fields.
constexpr bool MODAL = true, MODELESS = false, RELOJ = true, SIN_RELOJ = false;
// Not 0, so that "no password" cannot be mistaken for a password number; the rows below use 1 and
// 2.
constexpr int NO = -1;

// One row for each menu item. Rows are found by name, so their order does not matter, but the
// count does: adding or removing a menu item without doing the same here makes
// EveryMenuItemAsExpected fail. Values that are only known when the window opens are written as
// markers in angle brackets, exactly as describe() prints them. The captions repeat across menus,
// for instance "&Clientes" under files, listings and labels, so only the item name identifies a
// row.
const Esperado kEsperados[] = {
    // Empresa
    {"mnuEmpSeleccion", "&Selección de Empresa", "frmSeleccionEmpresa", "", MODAL, NO, 0, RELOJ},
    {"mnuFicEmpresas", "Datos &Empresa", "frmEmpresas", "", MODELESS, NO, 0, RELOJ},
    {"mnuEmpCrearNueva", "Crear &Nueva Empresa", "frmEmpresas", "AltaRapida=<primera_empresa_libre>", MODELESS, NO, 0, RELOJ},
    {"mnuEmpEliminar", "Eli&minar Empresa", "frmSeleccionEmpresa", "modelo=1", MODAL, NO, 0, RELOJ},
    {"mnuFicCopiasSeguridad", "&Copias de Seguridad", "frmCopiaSeguridad", "", MODAL, NO, 0, RELOJ},
    {"mnuFicSalir", "Sa&lir", "", "", MODELESS, NO, 0, SIN_RELOJ},
    // Fichero
    {"mnuFicArticulos", "&Artículos", "frmArticulos", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicClientes", "&Clientes", "frmClientes", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicProveedores", "&Proveedores", "frmProveedores", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicRepresentantes", "&Representantes", "frmRepresentantes", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicFamilias", "&Familias de Artículos", "frmFamilias", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicOfertas", "&Ofertas", "frmOfertas", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicFormasPago", "Formas de &Pago", "frmFormasPago", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicTiposImpuestos", "&Tipos de Impuestos", "frmTiposImpuestos", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicZonas", "&Zonas", "frmZonas", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicTablaDescuentos", "Tabla de &Descuentos", "frmTablaDescuentos", "", MODELESS, NO, 0, RELOJ},
    {"mnuBic", "&BIC", "frmBic", "", MODELESS, NO, 0, RELOJ},
    // Servicio
    {"mnuFicMaquinas", "&Máquinas", "frmMaquinas", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicEmpleados", "&Empleados", "frmEmpleados", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicPartesAsistencia", "Partes de &Asistencia", "frmPartesAsistencia", "NombreDocumento=Partes de Asistencia", MODELESS, NO, 0, RELOJ},
    {"mnuFicTiposMaquinas", "&Tipos de Maquinas", "frmTiposMaquinas", "", MODELESS, NO, 0, RELOJ},
    // Ventas
    {"mnuVenTickets", "&Tickets", "frmTicketVentas", "NombreDocumento=Tickets de Venta; CajaActual=<UltimaCaja>", MODELESS, NO, 0, RELOJ},
    {"mnuVenPresupuestos", "&Presupuestos", "frmDocVentas", "NombreDocumento=Presupuestos de Venta", MODELESS, NO, 4001, RELOJ},
    {"mnuVenProForma", "Facturas Pr&oForma", "frmDocVentas", "NombreDocumento=Facturas ProForma", MODELESS, NO, 4002, RELOJ},
    {"mnuVenPedidos", "P&edidos de Clientes", "frmDocVentas", "NombreDocumento=Pedidos de Clientes", MODELESS, NO, 4003, RELOJ},
    {"mnuVenServirPedidos", "&Servir Pedidos de Clientes", "frmServirPedidos", "NombreDocumento=Pedidos de Clientes", MODELESS, NO, 0, RELOJ},
    {"mnuVenAlbaranes", "&Albaranes", "frmDocVentas", "NombreDocumento=Albaranes de Venta", MODELESS, NO, 4004, RELOJ},
    {"mnuVenFacTicket", "Facturar un Tic&ket", "frmFacturarTicket", "", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuVenFacturas", "&Facturas de Venta", "frmFacVentas", "NombreDocumento=Facturas de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuVenFacCliente", "Facturar un &cliente", "frmFacturarCliente", "NombreDocumento=Facturas de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuVenFacGeneral", "Facturación &General", "frmFacturarTodo", "NombreDocumento=Facturas de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuVenNotas", "&Notas de Venta", "frmFacVentas", "NombreDocumento=Notas de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuVenNotasAlbaranes", "Generar Notas de Venta con Albaranes", "frmFacturarCliente", "NombreDocumento=Notas de Venta", MODELESS, NO, 0, RELOJ},
    // Compras
    {"mnuComPedidos", "&Pedidos a Proveedores", "frmDocCompras", "NombreDocumento=Pedidos a Proveedores", MODELESS, NO, 5001, RELOJ},
    {"mnuComRecibirPedidos", "R&ecibir Pedidos de Proveedores", "frmRecibirPedidos", "NombreDocumento=Pedidos a Proveedores", MODELESS, NO, 0, RELOJ},
    {"mnuComAlbaranes", "&Albaranes de Compra", "frmDocCompras", "NombreDocumento=Albaranes de Compra", MODELESS, NO, 5002, RELOJ},
    {"mnuComFacturas", "&Facturas de Compra", "frmFacCompras", "NombreDocumento=Facturas de Compra", MODELESS, NO, 0, RELOJ},
    {"mnuComRegistrar", "&Registrar Albaranes de Compra", "frmFacturarProveedor", "NombreDocumento=Facturas de Compra", MODELESS, NO, 0, RELOJ},
    {"mnuComNotas", "&Notas de Compra", "frmFacCompras", "NombreDocumento=Notas de Compra", MODELESS, NO, 0, RELOJ},
    // Tesorería
    {"mnuFicCajas", "&Cajas", "frmCajas", "", MODELESS, NO, 0, RELOJ},
    {"mnuFicRecibos", "&Recibos de Clientes", "frmRecibosPagos", "NombreTabla=Recibos de Clientes", MODELESS, NO, 6002, RELOJ},
    {"mnuFicIngresos", "&Ingresos", "frmIngresosGastos", "NombreTabla=Ingresos", MODELESS, NO, 6003, RELOJ},
    {"mnuFicCobrosNotas", "Cobros de Notas de &Venta", "frmRecibosPagos", "NombreTabla=Cobros de Notas de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuFicPagosProveedores", "&Pagos a Proveedores", "frmRecibosPagos", "NombreTabla=Pagos a Proveedores", MODELESS, NO, 6005, RELOJ},
    {"mnuFicPagosRepresentantes", "Pago&s a Representantes", "frmRecibosPagos", "NombreTabla=Pagos a Representantes", MODELESS, NO, 6006, RELOJ},
    {"mnuFicPagosEmpleados", "Pagos a &Empleados", "frmRecibosPagos", "NombreTabla=Pagos a Empleados", MODELESS, NO, 6007, RELOJ},
    {"mnuFicGastos", "&Gastos", "frmIngresosGastos", "NombreTabla=Gastos", MODELESS, NO, 6008, RELOJ},
    {"mnuFicPagosNotas", "Pagos de &Notas de Compra", "frmRecibosPagos", "NombreTabla=Pagos de Notas de Compra", MODELESS, NO, 0, RELOJ},
    // Listados: free listings
    {"mnuLisArticulos", "&Artículos", "frmListados", "tabla=Articulos", MODELESS, NO, 0, RELOJ},
    {"mnuLisClientes", "&Clientes", "frmListados", "tabla=Clientes", MODELESS, NO, 0, RELOJ},
    {"mnuLisProveedores", "&Proveedores", "frmListados", "tabla=Proveedores", MODELESS, NO, 0, RELOJ},
    {"mnuLisRepresentantes", "&Representantes", "frmListados", "tabla=Representantes", MODELESS, NO, 0, RELOJ},
    {"mnuLisFamilias", "&Familias de Artículos", "frmListados", "tabla=Familias", MODELESS, NO, 0, RELOJ},
    {"mnuLisOfertas", "&Ofertas", "frmListados", "tabla=Ofertas", MODELESS, NO, 0, RELOJ},
    {"mnuLisFormasPago", "Formas de &Pago", "frmListados", "tabla=Formas de Pago", MODELESS, NO, 0, RELOJ},
    {"mnuLisTiposImpuestos", "&Tipos de Impuestos", "frmListados", "tabla=Tipos de Impuestos", MODELESS, NO, 0, RELOJ},
    {"mnuLisZonas", "&Zonas", "frmListados", "tabla=Zonas", MODELESS, NO, 0, RELOJ},
    {"mnuLisMaquinas", "&Maquinas", "frmListados", "tabla=Maquinas", MODELESS, NO, 0, RELOJ},
    {"mnuLisEmpleados", "&Empleados", "frmListados", "tabla=Empleados", MODELESS, NO, 0, RELOJ},
    {"mnuLisPartesAsistencia", "Partes de &Asistencia", "frmListados", "tabla=Cabecera Partes de Asistencia; tabla2=Partes de Asistencia", MODELESS, NO, 0, RELOJ},
    {"mnuLisTiposMaquinas", "&Tipos de Maquinas", "frmListados", "tabla=Tipos de Maquinas", MODELESS, NO, 0, RELOJ},
    {"mnuLisVenTickets", "&Tickets", "frmListados", "tabla=Cabecera Tickets de Venta; tabla2=Tickets de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuLisPresupuestos", "&Presupuestos", "frmListados", "tabla=Cabecera Presupuestos de Venta; tabla2=Presupuestos de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuLisProForma", "Facturas ProF&orma", "frmListados", "tabla=Cabecera Facturas ProForma; tabla2=Facturas ProForma", MODELESS, NO, 0, RELOJ},
    {"mnuLisPedidosClientes", "P&edidos de Clientes", "frmListados", "tabla=Cabecera Pedidos de Clientes; tabla2=Pedidos de Clientes", MODELESS, NO, 0, RELOJ},
    {"mnuLisAlbaranesVenta", "&Albaranes", "frmListados", "tabla=Cabecera Albaranes de Venta; tabla2=Albaranes de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuLisFacturasVenta", "&Facturas", "frmListados", "tabla=Cabecera Facturas de Venta; tabla2=Facturas de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuLisNotasVenta", "&Notas de Venta", "frmListados", "tabla=Cabecera Notas de Venta; tabla2=Notas de Venta", MODELESS, NO, 0, RELOJ},
    {"mnuLisPedidosProveedores", "&Pedidos a Proveedores", "frmListados", "tabla=Cabecera Pedidos a Proveedores; tabla2=Pedidos a Proveedores", MODELESS, NO, 0, RELOJ},
    {"mnuLisAlbaranesCompra", "&Albaranes", "frmListados", "tabla=Cabecera Albaranes de Compra; tabla2=Albaranes de Compra", MODELESS, NO, 0, RELOJ},
    {"mnuLisFacturasCompra", "&Facturas", "frmListados", "tabla=Cabecera Facturas de Compra; tabla2=Facturas de Compra", MODELESS, NO, 0, RELOJ},
    {"mnuLisNotasCompra", "&Notas de Compra", "frmListados", "tabla=Cabecera Notas de Compra; tabla2=Notas de Compra", MODELESS, NO, 0, RELOJ},
    // Listados: treasury, behind password 1
    {"mnuLisCajaS", "&Cajas", "frmListados", "tabla=Cajas", MODELESS, 1, 0, RELOJ},
    {"mnuLisRecibos", "&Recibos de Clientes", "frmListados", "tabla=Recibos de Clientes", MODELESS, 1, 0, RELOJ},
    {"mnuLisIngresos", "&Ingresos", "frmListados", "tabla=Ingresos", MODELESS, 1, 0, RELOJ},
    {"mnuLisCobrosNotas", "Cobros de Notas de &Venta", "frmListados", "tabla=Cobros de Notas de Venta", MODELESS, 1, 0, RELOJ},
    {"mnuLisPagosProveedores", "&Pagos a Proveedores", "frmListados", "tabla=Pagos a Proveedores", MODELESS, 1, 0, RELOJ},
    {"mnuLisPagosRepresentantes", "Pago&s a Representantes", "frmListados", "tabla=Pagos a Representantes", MODELESS, 1, 0, RELOJ},
    {"mnuLisPagosEmpleados", "Pagos a &Empleados", "frmListados", "tabla=Pagos a Empleados", MODELESS, 1, 0, RELOJ},
    {"mnuLisGastos", "&Gastos", "frmListados", "tabla=Gastos", MODELESS, 1, 0, RELOJ},
    {"mnuLisPagosNotas", "Pagos de &Notas de Compra", "frmListados", "tabla=Pagos de Notas de Compra", MODELESS, 1, 0, RELOJ},
    // Listados: labels
    {"mnuLisEtiArticulos", "&Artículos", "frmEtiquetasArticulos", "tabla=Articulos", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuLisEtiClientes", "&Clientes", "frmEtiquetas", "tabla=Clientes", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuLisEtiProveedores", "&Proveedores", "frmEtiquetas", "tabla=Proveedores", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuLisEtiEmpleados", "&Empleados", "frmEtiquetas", "tabla=Empleados", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuLisEtiRepresentantes", "&Representantes", "frmEtiquetas", "tabla=Representantes", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuLisEtiSolo", "&Solo Texto", "frmEtiquetas", "tabla=Solo", MODELESS, NO, 0, SIN_RELOJ},
    // Informes
    {"mnuInfCierreCaja", "&Cierre de Caja", "frmCierreCaja", "CajaActual=<UltimaCaja>", MODELESS, NO, 0, RELOJ},
    {"mnuInfAlmInventario1", "Inventario valorado por coste promedio", "frmListados", "tabla=Articulos; modelo=8101", MODELESS, 2, 0, RELOJ},
    {"mnuInfAlmInventario2", "Inventario valorado por último precio coste", "frmListados", "tabla=Articulos; modelo=8102", MODELESS, 2, 0, RELOJ},
    {"mnuInfAlmUbicacion", "Ubicación de Artículos", "frmListados", "tabla=Articulos; modelo=8103", MODELESS, 2, 0, RELOJ},
    {"mnuInfAlmTarifas", "Tarifas de Precios", "frmListados", "tabla=Articulos; modelo=8104", MODELESS, 2, 0, RELOJ},
    {"mnuInfAlmPreciosTPV", "Precios TPV", "frmListados", "tabla=Articulos; modelo=8111", MODELESS, 2, 0, RELOJ},
    {"mnuInfAlmBajoMinimo1", "Artículos bajo mínimo por Familia", "frmListados", "tabla=Articulos; modelo=8105", MODELESS, 2, 0, RELOJ},
    {"mnuInfAlmBajoMinimo2", "Artículos bajo mínimo por Proveedor", "frmListados", "tabla=Articulos; modelo=8106", MODELESS, 2, 0, RELOJ},
    {"mnuInfAlmSobreMaximo", "Artículos sobre máximo por Familia", "frmListados", "tabla=Articulos; modelo=8107", MODELESS, 2, 0, RELOJ},
    {"mnuInfAlmCaducados", "Artículos Caducados", "frmListados", "tabla=Articulos; modelo=8110", MODELESS, 2, 0, RELOJ},
    {"mnuInfBeneficioArtGenero", "Beneficio de Artículos por &Familia", "frmListados", "tabla=Articulos; modelo=8108", MODELESS, 2, 0, RELOJ},
    {"mnuInfTicketsFormaPago", "Tickets en &Efectivo", "frmListados", "tabla=Cabecera Tickets de Venta; tabla2=Tickets de Venta; modelo=8801", MODELESS, 2, 0, RELOJ},
    {"mnuInfTicketsTarjeta", "Tickets de &Tarjeta", "frmListados", "tabla=Cabecera Tickets de Venta; tabla2=Tickets de Venta; modelo=8804", MODELESS, 2, 0, RELOJ},
    {"mnuInfTicketsEmpleado", "Tickets por Em&pleado", "frmListados", "tabla=Cabecera Tickets de Venta; tabla2=Tickets de Venta; modelo=8802", MODELESS, 2, 0, RELOJ},
    {"mnuInfTicketsCaja", "Tickets por C&aja", "frmListados", "tabla=Cabecera Tickets de Venta; tabla2=Tickets de Venta; modelo=8803", MODELESS, 2, 0, RELOJ},
    {"mnuInfClientesTickets", "Tickets de &Clientes", "frmListados", "tabla=Cabecera Tickets de Venta; tabla2=Tickets de Venta; modelo=8207", MODELESS, 2, 0, RELOJ},
    {"mnuInfSituacionEmpleados", "&Situación de Empleados", "frmListados", "tabla=Empleados; modelo=8402", MODELESS, 2, 0, RELOJ},
    {"mnuInfTicketsCierres", "&Histórico de Cierres de Caja", "frmListados", "tabla=Cabecera Facturas de Venta; tabla2=Facturas de Venta; modelo=8805", MODELESS, 2, 0, RELOJ},
    {"mnuInfClientesDeudores", "Clientes Deudores", "frmListados", "tabla=Clientes; modelo=8201", MODELESS, 2, 0, RELOJ},
    {"mnuInfClientesRiesgo", "Clientes que superan su Riesgo Máximo", "frmListados", "tabla=Clientes; modelo=8202", MODELESS, 2, 0, RELOJ},
    {"mnuInfGrandesClientes", "Grandes Clientes", "frmListados", "tabla=Clientes; modelo=8203", MODELESS, 2, 0, RELOJ},
    {"mnuInfTarifasClientes", "Tarifas de Clientes", "frmListados", "tabla=Clientes; modelo=8204", MODELESS, 2, 0, RELOJ},
    {"mnuInfClientesPago", "Clientes por Forma de Pago", "frmListados", "tabla=Clientes; modelo=8205", MODELESS, 2, 0, RELOJ},
    {"mnuInfClientesZona", "Clientes por Zona", "frmListados", "tabla=Clientes; modelo=8206", MODELESS, 2, 0, RELOJ},
    {"mnuInfAcreedores", "Proveedores Acreedores", "frmListados", "tabla=Proveedores; modelo=8301", MODELESS, 2, 0, RELOJ},
    {"mnuInfProveedoresRiesgo", "Proveedores que hemos superado su Riesgo", "frmListados", "tabla=Proveedores; modelo=8302", MODELESS, 2, 0, RELOJ},
    {"mnuInfGrandesProveedores", "Grandes Proveedores", "frmListados", "tabla=Proveedores; modelo=8303", MODELESS, 2, 0, RELOJ},
    {"mnuInfProveedoresPago", "Proveedores por Forma de Pago", "frmListados", "tabla=Proveedores; modelo=8304", MODELESS, 2, 0, RELOJ},
    {"mnuInfVentasSeleccion", "Selección de Ventas por &Artículo", "frmSeleccionVentas", "tipo=Ventas", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenSelFamilia", "Selección de Ventas por &Familia", "frmSeleccionVentas", "tipo=Ventas; modelo=Familia", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenFacturasEmitidas", "&Libro de Facturas Emitidas", "frmListados", "tabla=Cabecera Facturas de Venta; tabla2=Facturas de Venta; modelo=8501", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenFacturasDesglose", "Facturas Emitidas con &desglose de IVA y RE", "frmListados", "tabla=Cabecera Facturas de Venta; tabla2=Facturas de Venta; modelo=8510", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenPresuPendientes", "&Presupuestos Pendientes", "frmListados", "tabla=Cabecera Presupuestos de Venta; tabla2=Presupuestos de Venta; modelo=8502", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenProFormaPendientes", "Facturas Pr&oForma Pendientes", "frmListados", "tabla=Cabecera Facturas ProForma; tabla2=Facturas ProForma; modelo=8503", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenPedidosPendientes", "Pedidos a &Clientes Pendientes", "frmListados", "tabla=Cabecera Pedidos de Clientes; tabla2=Pedidos de Clientes; modelo=8504", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenAlbaPendientes", "Alba&ranes Pendientes", "frmListados", "tabla=Cabecera Albaranes de Venta; tabla2=Albaranes de Venta; modelo=8505", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenPendCobro", "Facturas Pendientes de Co&bro", "frmListados", "tabla=Cabecera Facturas de Venta; tabla2=Facturas de Venta; modelo=8506", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenBenAlbaranes", "Beneficio obtenido en Albara&nes", "frmListados", "tabla=Cabecera Albaranes de Venta; tabla2=Albaranes de Venta; modelo=8507", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenBenFacturas", "Beneficio obtenido en Fac&turas", "frmListados", "tabla=Cabecera Facturas de Venta; tabla2=Facturas de Venta; modelo=8508", MODELESS, 2, 0, RELOJ},
    {"mnuInfVenBenNotas", "Beneficio obtenido en Notas de &Venta", "frmListados", "tabla=Cabecera Notas de Venta; tabla2=Notas de Venta; modelo=8509", MODELESS, 2, 0, RELOJ},
    {"mnuInfComprasSeleccion", "Selección de Compras por Artículo", "frmSeleccionVentas", "tipo=Compras", MODELESS, 2, 0, RELOJ},
    {"mnuInfComSelFamilia", "Selección de Compras por Familia", "frmSeleccionVentas", "tipo=Compras; modelo=Familia", MODELESS, 2, 0, RELOJ},
    {"mnuInfComFacturasRecibidas", "Libro de Facturas Recibidas", "frmListados", "tabla=Cabecera Facturas de Compra; tabla2=Facturas de Compra; modelo=8601", MODELESS, 2, 0, RELOJ},
    {"mnuInfComFacturasDesglose", "Facturas Recibidas con desglose de IVA y RE", "frmListados", "tabla=Cabecera Facturas de Compra; tabla2=Facturas de Compra; modelo=8605", MODELESS, 2, 0, RELOJ},
    {"mnuInfComPedidosPendientes", "Pedidos a Proveedores Pendientes", "frmListados", "tabla=Cabecera Pedidos a Proveedores; tabla2=Pedidos a Proveedores; modelo=8602", MODELESS, 2, 0, RELOJ},
    {"mnuInfComAlbaPendientes", "Albaranes de Compra Pendientes", "frmListados", "tabla=Cabecera Albaranes de Compra; tabla2=Albaranes de Compra; modelo=8603", MODELESS, 2, 0, RELOJ},
    {"mnuInfComPendPago", "Facturas de Compra Pendientes de Pago", "frmListados", "tabla=Cabecera Facturas de Compra; tabla2=Facturas de Compra; modelo=8604", MODELESS, 2, 0, RELOJ},
    {"mnuInfSituacionCajas", "Situación de Cajas", "frmListados", "tabla=Cajas; modelo=8701", MODELESS, 2, 0, RELOJ},
    {"mnuInfRecibosMensual", "Recibos de Clientes Mensual", "frmListados", "tabla=Recibos de Clientes; modelo=8702", MODELESS, 2, 0, RELOJ},
    {"mnuRecibosPendientes", "Recibos de Clientes Pendientes", "frmListados", "tabla=Recibos de Clientes; modelo=8703", MODELESS, 2, 0, RELOJ},
    {"mnuInfPagosMensual", "Pagos a Proveedores Mensual", "frmListados", "tabla=Pagos a Proveedores; modelo=8704", MODELESS, 2, 0, RELOJ},
    {"mnuInfPagosPedientes", "Pagos a Proveedores Pendientes", "frmListados", "tabla=Pagos a Proveedores; modelo=8705", MODELESS, 2, 0, RELOJ},
    {"mnuInfRanArticulos", "Artículos más Vendidos", "frmListados", "tabla=Articulos; modelo=8901", MODELESS, 2, 0, RELOJ},
    {"mnuInfRanArtComprados", "Artículos más Comprados", "frmListados", "tabla=Articulos; modelo=8904", MODELESS, 2, 0, RELOJ},
    {"mnuInfRanClientes", "Clientes que más compran", "frmListados", "tabla=Clientes; modelo=8902", MODELESS, 2, 0, RELOJ},
    {"mnuInfRanProveedores", "Proveedores a los que más se compra", "frmListados", "tabla=Proveedores; modelo=8903", MODELESS, 2, 0, RELOJ},
    // Utilidades
    {"mnuUtiModArticulos", "Modificar &Artículos", "frmModificar", "tabla=Articulos", MODELESS, 2, 0, RELOJ},
    {"mnuUtiModClientes", "Modificar &Clientes", "frmModificar", "tabla=Clientes", MODELESS, 2, 0, RELOJ},
    {"mnuUtiModProveedores", "Modificar &Proveedores", "frmModificar", "tabla=Proveedores", MODELESS, 2, 0, RELOJ},
    {"mnuUtiModRepresentantes", "Modificar &Representantes", "frmModificar", "tabla=Representantes", MODELESS, 2, 0, RELOJ},
    {"mnuUtiModTarifas", "Modificar &Tarifas de Precios de Artículos", "frmModificar", "tabla=Articulos; modelo=9001", MODELESS, 2, 0, RELOJ},
    {"mnuUtiModBeneficios", "Ajustar Precios de Artículos según &Beneficio", "frmModificar", "tabla=Articulos; modelo=9005", MODELESS, 2, 0, RELOJ},
    {"mnuUtiModCompuestos", "Aj&ustar Precios de Artículos Compuestos según componentes", "frmModificar", "tabla=Articulos; modelo=9002", MODELESS, 2, 0, RELOJ},
    {"mnuUtiModMantenimiento", "&Mantenimiento de Stock y Precios de Artículos", "frmArticulosMantenimiento", "", MODAL, 2, 0, SIN_RELOJ},
    {"mnuUtiFormatosImpresion", "&Formatos de Impresión de Documentos", "frmFormatosImpresion", "", MODELESS, NO, 0, RELOJ},
    {"mnuUtiMensajesSMS", "&Enviar Mensajes SMS", "frmUtiSMS", "", MODELESS, NO, 0, RELOJ},
    {"mnuUtiTelefonos", "&Telefonos", "frmTelefonos", "", MODELESS, NO, 0, RELOJ},
    {"mnuUtiAgenda", "&Agenda", "frmUtiAgenda", "", MODELESS, NO, 0, RELOJ},
    {"mnuUtiCalculadora", "&Calculadora", "frmUtiCalculadora", "", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuUtiImportacionDatos", "&Importación de Datos de otras Empresas", "frmImportacionDatos", "", MODELESS, NO, 0, RELOJ},
    {"mnuUtiImportacionDocumentos", "Importación de &Documentos de otras Empresas", "frmImportacionDocumentos", "", MODELESS, NO, 0, RELOJ},
    {"mnuUtiEmisionRecibos", "Emisión de Recibos para &Banco según norma 19", "frmEmisionRecibos", "", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuUtiEnlaceContaplus", "E&nlace a ContaPlus", "frmEnlaceContaplus", "", MODELESS, NO, 0, RELOJ},
    {"mnuHerReparar", "&Reparar Base de Datos", "", "", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuUtiDispositivos", "Di&positivos", "frmOpcionesTPV", "", MODAL, NO, 0, SIN_RELOJ},
    {"mnuUtiOpcionesGenerales", "&Opciones Generales", "frmOpcionesGenerales", "", MODELESS, NO, 0, SIN_RELOJ},
    // Ventana
    {"mnuVenOrganizar", "&Cerrar todas", "", "", MODELESS, NO, 0, SIN_RELOJ},
    // Ayuda
    {"mnuAyuContenido", "&Contenido ...", "", "", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuAyuBuscar", "&Buscar ...", "", "", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuAyuConexion", "&Soporte Remoto", "", "", MODELESS, NO, 0, SIN_RELOJ},
    {"mnuAyuAcerca", "&Acerca de", "frmAcerca", "", MODAL, NO, 0, SIN_RELOJ},
};

// Writes a dispatch entry in the notation of the miembros column, so that one string comparison
// covers names, values and order. The document type comes first, then the treasury table, then the
// other members as they stand in the entry. For mnuVenTickets the type gives
// "NombreDocumento=Tickets de Venta" and the member gives "CajaActual=<UltimaCaja>", joined by ";
// ". An entry with none of these gives an empty string, as in the row of mnuFicClientes.
QString describe(const Despacho &d)
{
    QStringList partes;
    // A pointer that is null for items that do not work on a document type; the treasury pointer
    // below is used in the same way.
    if (d.tipo)
        partes << QStringLiteral("NombreDocumento=") + d.tipo->nombre;
    if (d.tesoreria)
        partes << QStringLiteral("NombreTabla=") + d.tesoreria->nombre;
    for (const Miembro &m : d.miembros) {
        QString valor = m.valor.toString();
        // A member with a computed origin has no fixed value to compare, so a marker for its
        // origin takes its place.
        if (m.origen == OrigenMiembro::UltimaCaja)
            valor = QStringLiteral("<UltimaCaja>");
        else if (m.origen == OrigenMiembro::PrimeraEmpresaLibre)
            valor = QStringLiteral("<primera_empresa_libre>");
        partes << m.nombre + QLatin1Char('=') + valor;
    }
    return partes.join(QStringLiteral("; "));
}

// A stand-in for the windows of subsystems not in this library: records how it was opened.
struct Apertura {
    // The name the test window was registered under, set in its constructor.
    QString clase;
    // The members found at show time, in the notation of the expected tables; it stays empty until
    // the window is shown.
    QString miembros;
    bool reloj = false;     // busy pointer while it was created
    // Filled at show time, like the two fields below, because the constructor runs before the
    // window has been given its place.
    bool modal = false;
    // The help context that contexto_ayuda() finds for the window, 0 when it has none.
    int ayuda = 0;
    // True when the window sits inside a sub-window of the MDI area.
    bool enMdi = false;
};
// Shared by all the test windows. Each window keeps its position in this list, so records are only
// added during a test; the list is emptied as a whole when the next Principal is built.
QList<Apertura> g_aperturas;

// Takes the place of a real window and records its opening in two steps. The constructor notes
// what is true only during creation, the busy pointer; showEvent() notes what is set between
// creation and showing, such as the members, the modality and the parent.
class VentanaPrueba : public Ventana {
public:
    // Adds the record at once, so a window that is created but never shown still counts as an
    // opening.
    explicit VentanaPrueba(const QString &clase) : m_clase(clase)
    {
        Apertura a;
        a.clase = clase;
        // overrideCursor() is null when no override is active, hence the test before its shape is
        // read.
        a.reloj = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        g_aperturas.append(a);
        // A position and not a pointer: the list may move its elements when another window adds a
        // record, as happens when a dialog is followed by the window it leads to.
        m_indice = g_aperturas.size() - 1;
        // The caption is the class name, so the window menu and the messages that list open
        // windows can be checked by it.
        setWindowTitle(clase);
    }
    QString m_clase;
    int m_indice;

protected:
    // Collects the members that were set and writes them in the same notation as describe(), so
    // the expected strings of the opening tests look like those of the table. The order here is
    // fixed by this code and not by the order in which members were set, so a new member has to be
    // placed where the expected strings want it.
    void showEvent(QShowEvent *e) override
    {
        Apertura &a = g_aperturas[m_indice];
        QStringList m;
        // Null when the item sets no document type, in which case the name must not be asked for.
        if (NombreDocumento)
            m << "NombreDocumento=" + nombre_documento();
        if (!NombreTabla.isEmpty())
            m << "NombreTabla=" + NombreTabla;
        if (!tabla.isEmpty())
            m << "tabla=" + tabla;
        // tabla2 and tipo are read as properties by name; an invalid value means that nobody set
        // them, so they leave no trace in the text.
        if (property("tabla2").isValid())
            m << "tabla2=" + property("tabla2").toString();
        if (property("tipo").isValid())
            m << "tipo=" + property("tipo").toString();
        // The numeric modelo is a member of Ventana, where 0 means not set.
        if (modelo)
            m << "modelo=" + QString::number(modelo);
        // A modelo given as text arrives as a property instead, as for mnuInfComSelFamilia, which
        // ends up as "tipo=Compras; modelo=Familia".
        if (property("modelo").isValid())
            m << "modelo=" + property("modelo").toString();
        if (!AltaRapida.isEmpty())
            m << "AltaRapida=" + AltaRapida;
        // Register 0 is a value the tests expect, so zero cannot mean "not set" here. The member
        // is written for the two classes that take a register and for no others.
        if (m_clase == "frmTicketVentas" || m_clase == "frmCierreCaja")
            m << "CajaActual=" + QString::number(CajaActual);
        a.miembros = m.join("; ");
        // A child of the MDI area is not a top-level window, so it counts as not modal whatever
        // its flags say.
        a.modal = isWindow() && desktop::isModal(this);
        // A window added to the MDI area gets a QMdiSubWindow as its parent, and a window opened
        // on its own does not.
        a.enMdi = qobject_cast<QMdiSubWindow *>(parentWidget()) != nullptr;
        a.ayuda = contexto_ayuda(this);
        Ventana::showEvent(e);
        // A modal window keeps the triggering call waiting until it closes, and there is no user
        // to close it. The zero timer closes it on the next turn of the event loop, so trigger()
        // can return.
        if (a.modal)
            QTimer::singleShot(0, this, &QWidget::close);
    }
};

// Registers a factory for each name, so every opening builds a new VentanaPrueba. Besides plain
// class names the list may hold a name with a number, such as "frmListados 8805", which stands for
// the definition of one numbered report.
void registra_prueba(const QStringList &clases)
{
    // The name is captured by value, because the factory is called long after this loop and its
    // list are gone.
    for (const QString &c : clases)
        registra_ventana(c, [c] { return new VentanaPrueba(c); });
}

// The main window of a test, shown, with its company selection already past.
struct Principal : Entorno {
    // A member of a struct derived from Entorno, so the window is built after the environment and
    // destroyed before it.
    frmVantoresca v;
    // Brings the program to the point where a company is open and the menus can be used. The
    // records are emptied before the window is shown and the messages only at the end, after
    // pending events have run, so whatever the start itself reports does not count in the test.
    Principal()
    {
        g_aperturas.clear();
        v.show();
        G.PrimeraActivacion = false;
        G.FicheroEmpresa = "01.MDB";
        muestra_menus();
        // Lets the events of showing the window run before the messages are cleared; a message
        // that came later would be taken for the result of the first item.
        QTest::qWait(20);
        mensajes_prueba::limpia();
    }
    // Looks the action up by its object name, so a test can trigger it as a click in the menu
    // would.
    QAction *item(const char *nombre) { return elemento_menu(nombre); }
};

// Counts the children of the MDI area only. Modal windows and hidden ones are not among them;
// ventanas_cargadas() is the count that includes the hidden ones and the main window.
int ventanas_mdi() { return area_mdi()->subWindowList().size(); }

} // namespace

// Works in both directions. Each expected row is looked up in the dispatch table and in the menus
// and compared field by field; then each menu item must have a row, and the number of items and of
// table entries must equal the number of rows. Together these leave no room for an extra, missing
// or repeated entry. No window is opened, so nothing needs to be registered.
TEST(Despacho, EveryMenuItemAsExpected)
{
    Entorno entorno;
    frmVantoresca v;
    std::set<std::string> vistos;
    for (const Esperado &e : kEsperados) {
        // Adds the item name to every failure inside the loop, since the checks themselves look
        // alike for all rows.
        SCOPED_TRACE(e.item);
        // insert() reports false for a name already present. A repeated row could otherwise make
        // up for a forgotten one in the counts below.
        EXPECT_TRUE(vistos.insert(e.item).second) << "listed twice";
        const Despacho *d = despacho(e.item);
        // An ASSERT, because the entry is dereferenced below; the same holds for the action.
        ASSERT_NE(d, nullptr);
        QAction *a = elemento_menu(e.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), e.titulo);
        EXPECT_EQ(d->ventana.toStdString(), e.ventana);
        EXPECT_EQ(describe(*d).toStdString(), e.miembros);
        EXPECT_EQ(d->modal, e.modal);
        EXPECT_EQ(d->contrasena, e.contrasena);
        EXPECT_EQ(d->ayuda, e.ayuda);
        EXPECT_EQ(d->reloj, e.reloj);
    }
    // Nothing in the menus or the table beyond the expectations.
    int items = 0;
    // The menu table also describes entries that are not items, such as separators, and those have
    // no dispatch entry.
    for (const EntradaMenu &m : tabla_menus())
        if (m.tipo == TipoMenu::Item) {
            ++items;
            EXPECT_TRUE(vistos.count(m.nombre.toStdString())) << m.nombre.toStdString();
        }
    EXPECT_EQ(items, int(std::size(kEsperados)));
    // Every row was found in the table and no row is repeated, so equal sizes mean that the table
    // has no entry without a row.
    EXPECT_EQ(tabla_despacho().size(), int(std::size(kEsperados)));
    int informes = 0;
    for (const Esperado &e : kEsperados) {
        const QString item = e.item;
        // Counts the reports behind password 2. mnuRecibosPendientes is a report whose name lacks
        // the usual prefix, so it is matched apart; the modification items use the same password
        // but are not reports. The cash closing starts with "mnuInf" but has no password, so it is
        // not counted. That gives 54 names with the prefix and 1 without.
        if (e.contrasena == 2 && (item.startsWith("mnuInf") || item.startsWith("mnuRecibos")))
            ++informes;
    }
    EXPECT_EQ(informes, 55);
}

// Compares names in the order in which the menus hold them, which the test by rows above does not
// look at. Each menu is joined into one string, so a moved entry shows up at once in the failure
// text.
TEST(Despacho, MenuBarInOrder)
{
    Entorno entorno;
    frmVantoresca v;
    QStringList barra;
    for (QAction *a : v.menuBar()->actions())
        barra << a->objectName() + "=" + a->text();
    EXPECT_EQ(barra.join(", ").toStdString(),
              "mnuEmpresa=&Empresa, mnuFichero=&Fichero, mnuServicio=&Servicio, mnuVentas=&Ventas, "
              "mnuCompras=&Compras, mnuTesoreria=&Tesorería, mnuListados=&Listados, mnuInformes=&Informes, "
              "mnuUtilidades=&Utilidades, mnuVentana=Venta&na, mnuAyuda=&Ayuda");
    // Lists the object names of a menu's direct entries. Separators and submenus are named too, so
    // their positions are checked along with the items.
    auto nombres = [](const char *menu) {
        QStringList l;
        for (QAction *a : menu_por_nombre(menu)->actions())
            l << a->objectName();
        return l.join(" ").toStdString();
    };
    EXPECT_EQ(nombres("mnuEmpresa"), "mnuEmpSeleccion mnuFicEmpresas mnuEmpCrearNueva mnuEmpEliminar mnuEmpSepara1 "
                                     "mnuFicCopiasSeguridad mnuEmpSepara2 mnuFicSalir");
    EXPECT_EQ(nombres("mnuVentas"), "mnuVenTickets mnuVenPresupuestos mnuVenProForma mnuVenPedidos mnuVenServirPedidos "
                                    "mnuVenAlbaranes mnuVenSepara1 mnuVenFacTicket mnuVenFacturas mnuVenFacCliente "
                                    "mnuVenFacGeneral mnuVenSepara2 mnuVenNotas mnuVenNotasAlbaranes");
    EXPECT_EQ(nombres("mnuFicGenerales"), "mnuFicFamilias mnuFicOfertas mnuFicFormasPago mnuFicTiposImpuestos "
                                          "mnuFicZonas mnuFicTablaDescuentos mnuBic");
    EXPECT_EQ(nombres("mnuInformes"), "mnuInfCierreCaja mnuInfSepara0 mnuInfAlmacen mnuLisInformesSepara0 mnuInfTickets "
                                      "mnuInfSepara6 mnuInfClientes mnuInfSepara1 mnuInfProveedores mnuInfSepara2 "
                                      "mnuInfVentas mnuInfSepara4 mnuInfCompras mnuInfSepara5 mnuInfTesoreria "
                                      "mnuInfSepara7 mnuInfRankings");
    EXPECT_EQ(nombres("mnuListados"), "mnuLisFicheros mnuLisSepara1 mnuLisGenerales mnuLisSepara2 mnuLisServicio "
                                      "mnuLisSepara3 mnuLisVentas mnuLisSepara4 mnuLisCompras mnuLisSepara5 "
                                      "mnuLisTesoreria mnuLisSepara6 mnuLisEtiquetas");
    // The first 19 characters are the name, 18 letters long, and the space after it; the space
    // shows that the name ends there and that another entry follows.
    EXPECT_EQ(nombres("mnuUtiModificaciones").substr(0, 19), "mnuUtiModArticulos ");
    // Counts every entry of the menu, whatever its kind, not just the items that open a window.
    EXPECT_EQ(menu_por_nombre("mnuUtiModificaciones")->actions().size(), 10);
    EXPECT_EQ(nombres("mnuAyuda"), "mnuAyuContenido mnuAyuBuscar mnuAyuConexion mnuAyuSepara1 mnuAyuAcerca");
}

// Items of subsystems not built yet stand in the menus, disabled, and open nothing.
TEST(Despacho, ItemsWithoutTheirWindowsAreDisabled)
{
    Principal p;
    // The rest of the test relies on this class having no window, and registrations last longer
    // than one test. Registering "frmArticulos" in another test would stop this one here.
    ASSERT_FALSE(ventana_registrada("frmArticulos"));
    EXPECT_FALSE(p.item("mnuFicArticulos")->isEnabled());
    // The toolbar button must follow the state of the menu item that does the same thing.
    EXPECT_FALSE(p.v.toolLumbreta->findChild<QAction *>("articulos")->isEnabled());
    // Calls the dispatch directly. Triggering the disabled action would do nothing whatever the
    // dispatch did, so it would not show that the dispatch itself refuses.
    ejecuta_item("mnuFicArticulos");
    EXPECT_EQ(ventanas_mdi(), 0);
    // The refusal is silent: no window and no message either.
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    // These items are carried out by this library itself, so they are enabled without any
    // registered test window.
    for (const char *propio : {"mnuEmpSeleccion", "mnuEmpEliminar", "mnuFicSalir", "mnuHerReparar", "mnuVenOrganizar",
                               "mnuAyuContenido", "mnuAyuBuscar", "mnuAyuConexion", "mnuAyuAcerca",
                               "mnuUtiOpcionesGenerales"})
        EXPECT_TRUE(p.item(propio)->isEnabled()) << propio;
    // The cash closing needs the register entry dialog too.
    registra_prueba({"frmCierreCaja"});
    actualiza_items_disponibles();
    // The expected value is asked for and not written as false, because another test in the same
    // process may already have registered the register dialog.
    EXPECT_EQ(p.item("mnuInfCierreCaja")->isEnabled(), ventana_registrada("frmInicioTicket"));
}

// Triggers items as a user would and compares the record left by the test window with the expected
// values. The cases cover the different ways a member reaches a window: document type, treasury
// table, listing tables, numeric and textual modelo, and none at all.
TEST(Despacho, OpensWindowsWithTheirMembersHelpAndPointer)
{
    // "frmListados" alone serves the free listings. A numbered report also needs its own entry,
    // here the one for 8805, which is why another report stays disabled below.
    registra_prueba({"frmClientes", "frmDocVentas", "frmListados", "frmListados 8805", "frmSeleccionVentas", "frmModificar",
                     "frmArticulosMantenimiento", "frmEtiquetas", "frmRecibosPagos"});
    Principal p;
    actualiza_items_disponibles();
    // A numbered report without its registered definition stands disabled.
    EXPECT_FALSE(p.item("mnuInfClientesDeudores")->isEnabled());
    // The same facts as a row of kEsperados, but as seen from the opened window, so the values
    // have been through the whole opening and not only through the table.
    struct Case { const char *item; const char *clase; const char *miembros; bool modal; int ayuda; bool reloj; };
    const Case cases[] = {
        {"mnuFicClientes", "frmClientes", "", false, 0, true},
        {"mnuVenPresupuestos", "frmDocVentas", "NombreDocumento=Presupuestos de Venta", false, 4001, true},
        {"mnuVenAlbaranes", "frmDocVentas", "NombreDocumento=Albaranes de Venta", false, 4004, true},
        {"mnuFicPagosEmpleados", "frmRecibosPagos", "NombreTabla=Pagos a Empleados", false, 6007, true},
        {"mnuLisFacturasVenta", "frmListados", "tabla=Cabecera Facturas de Venta; tabla2=Facturas de Venta", false, 0, true},
        {"mnuInfTicketsCierres", "frmListados", "tabla=Cabecera Facturas de Venta; tabla2=Facturas de Venta; modelo=8805", false, 0, true},
        {"mnuInfComSelFamilia", "frmSeleccionVentas", "tipo=Compras; modelo=Familia", false, 0, true},
        {"mnuUtiModCompuestos", "frmModificar", "tabla=Articulos; modelo=9002", false, 0, true},
        {"mnuLisEtiSolo", "frmEtiquetas", "tabla=Solo", false, 0, false},
        {"mnuUtiModMantenimiento", "frmArticulosMantenimiento", "", true, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // The size is taken before each trigger, so the check below shows that exactly one window
        // was built and not just that one exists.
        const int antes = g_aperturas.size();
        p.item(c.item)->trigger();
        // Leaves time for pending events, so that a window shown late is also complete when its
        // record is read.
        QTest::qWait(10);
        ASSERT_EQ(g_aperturas.size(), antes + 1);
        // A reference into the list holds only until the next window adds a record, so it is taken
        // anew in each turn.
        const Apertura &a = g_aperturas.last();
        EXPECT_EQ(a.clase.toStdString(), c.clase);
        EXPECT_EQ(a.miembros.toStdString(), c.miembros);
        EXPECT_EQ(a.modal, c.modal);
        // There is no third way: a window that is not modal has to be in the MDI area.
        EXPECT_EQ(a.enMdi, !c.modal);
        EXPECT_EQ(a.ayuda, c.ayuda);
        EXPECT_EQ(a.reloj, c.reloj);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);   // back to normal once it has loaded
    }
    // Each choice opens another window; the toolbar button does as the menu item.
    cierra_todas();
    // The cases above left children open; they have just been closed, so the count below starts
    // from zero.
    p.item("mnuFicClientes")->trigger();
    p.item("mnuFicClientes")->trigger();
    p.v.toolLumbreta->findChild<QAction *>("clientes")->trigger();
    // Two triggers from the menu and one from the toolbar give three children. An already open
    // window of the same class is neither reused nor brought to the front instead.
    EXPECT_EQ(ventanas_mdi(), 3);

    // The window menu lists them below "&Cerrar todas".
    QMenu *ventana = menu_por_nombre("mnuVentana");
    // The list of windows is brought up to date when the menu is about to show. Emitting the
    // signal by hand does this without popping up the menu, which would wait for a user.
    emit ventana->aboutToShow();
    int listadas = 0;
    for (QAction *a : ventana->actions())
        listadas += a->text().endsWith(" frmClientes");
    EXPECT_EQ(listadas, 3);
}

// Both items first show the register dialog, and only then the window that was asked for. The
// dialog is played by a test window too, which closes itself, so each trigger leaves two records:
// the dialog and then the window.
TEST(Despacho, TicketsAndCashClosingGoThroughTheRegisterDialog)
{
    registra_prueba({"frmInicioTicket", "frmTicketVentas", "frmCierreCaja"});
    Principal p;
    actualiza_items_disponibles();
    establece_contraseña_acceso(2, "clave");   // the cash closing never asks for it
    // The register used last is read from the settings when the item opens, so "7" here must come
    // out as CajaActual=7 below.
    settings::write("Tickets", "UltimaCaja", "7");
    p.item("mnuVenTickets")->trigger();
    QTest::qWait(10);
    // Opening the tickets also raises this global flag.
    EXPECT_TRUE(G.TicketsAbiertos);
    // An ASSERT, because both records are read by position below.
    ASSERT_EQ(g_aperturas.size(), 2);
    EXPECT_EQ(g_aperturas[0].clase.toStdString(), "frmInicioTicket");
    EXPECT_TRUE(g_aperturas[0].modal);
    EXPECT_EQ(g_aperturas[1].clase.toStdString(), "frmTicketVentas");
    EXPECT_EQ(g_aperturas[1].miembros.toStdString(), "NombreDocumento=Tickets de Venta; CajaActual=7");
    EXPECT_TRUE(g_aperturas[1].enMdi);

    // With no stored register the member must come out as 0, as the last record of this test
    // shows.
    settings::remove("Tickets", "UltimaCaja");
    p.item("mnuInfCierreCaja")->trigger();
    QTest::qWait(10);
    // Two records from the tickets and two more from the cash closing; the dialog is shown again
    // and not skipped the second time.
    ASSERT_EQ(g_aperturas.size(), 4);
    EXPECT_EQ(g_aperturas[2].clase.toStdString(), "frmInicioTicket");
    EXPECT_EQ(g_aperturas[3].clase.toStdString(), "frmCierreCaja");
    EXPECT_EQ(g_aperturas[3].miembros.toStdString(), "CajaActual=0");
    // A password is set and no answer has been prepared, so an empty message list shows that
    // nobody was refused on the way.
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    // Access passwords outlive the test, so this one is emptied again; otherwise the guarded items
    // of later tests would ask for it.
    establece_contraseña_acceso(2, "");
}

// Follows one password through refusal, acceptance and being remembered, and then shows that the
// other password is a separate matter.
TEST(Despacho, PasswordGuardedItemsAskOncePerRun)
{
    // "frmListados 8902" is the report definition behind mnuInfRanClientes; without it that item
    // would stay disabled.
    registra_prueba({"frmModificar", "frmListados", "frmListados 8902"});
    Principal p;
    actualiza_items_disponibles();
    establece_contraseña_acceso(2, "clave");
    // Prepares the answer to the next password question. It has to be called before the trigger,
    // because the question is modal and the trigger does not return until it is closed. The text
    // is captured as a pointer, which is fine for the string literals passed here.
    auto responde = [](const char *texto) {
        cuando_modal<frmPreguntaContraseña>([texto](frmPreguntaContraseña *w) {
            w->texRespuesta->setText(texto);
            w->btnAceptar->click();
        });
    };
    responde("CLAVE");   // letter case counts
    p.item("mnuUtiModArticulos")->trigger();
    // A wrong answer leaves no record at all: the window is not even created, not merely kept
    // hidden.
    EXPECT_TRUE(g_aperturas.isEmpty());
    EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), "Contraseña incorrecta. Acceso denegado.");
    // The message carries the caption of the main window, as that caption stands at the time.
    EXPECT_EQ(mensajes_prueba::ultima().titulo, p.v.windowTitle());

    responde("clave");
    p.item("mnuUtiModArticulos")->trigger();
    QTest::qWait(10);
    // The refusal before did not lock the item; the right answer on a second try opens it.
    ASSERT_EQ(g_aperturas.size(), 1);
    // Now remembered: a report behind the same password opens at once; the treasury listings still ask.
    p.item("mnuInfRanClientes")->trigger();
    QTest::qWait(10);
    // No answer was prepared for this report, so it opened without a question.
    EXPECT_EQ(g_aperturas.size(), 2);
    // Password 1 is set only now and has not been answered in this test, so the next listing has
    // to ask although password 2 is already remembered.
    establece_contraseña_acceso(1, "otra");
    bool pedida = false;
    // The flag is passed by address and set when the question appears. It separates "asked and
    // cancelled" from "never asked", since in both cases the number of windows could stay the
    // same.
    cuando_modal<frmPreguntaContraseña>([](frmPreguntaContraseña *w) { w->btnCancelar->click(); }, &pedida);
    p.item("mnuLisGastos")->trigger();
    EXPECT_TRUE(pedida);
    // Cancelling opens nothing, so the count stays at the two windows from before.
    EXPECT_EQ(g_aperturas.size(), 2);
    // Both passwords are emptied, because they are kept outside this test.
    establece_contraseña_acceso(1, "");
    establece_contraseña_acceso(2, "");
}

// Changing the company and making backups are refused while another window is loaded, with a
// message that lists the windows. The test goes from one visible child to a hidden window and then
// to none, when both items work.
TEST(Despacho, CompanyChangeAndBackupsNeedTheMainWindowAlone)
{
    registra_prueba({"frmClientes", "frmCopiaSeguridad"});
    Principal p;
    actualiza_items_disponibles();
    p.item("mnuFicClientes")->trigger();
    QTest::qWait(10);

    // One child is open, so this must be answered with a message and not with the selection
    // dialog.
    p.item("mnuEmpSeleccion")->trigger();
    auto caja = mensajes_prueba::ultima();
    // Named by its caption (the stand-in's caption is its class).
    EXPECT_EQ(caja.texto.toStdString(), "Debe salir primero de todas las ventanas abiertas.\n\nVentanas abiertas:\n  frmClientes");
    EXPECT_EQ(caja.titulo.toStdString(), "Tarvelis Vantoresca");
    EXPECT_EQ(caja.icono, Icono::Informacion);
    // Changes the caption to one with a company name, to see that the backup message takes its
    // title from the main window as it is at that moment.
    p.v.setWindowTitle("Tarvelis Vantoresca. Empresa: 1 - Taller");
    p.item("mnuFicCopiasSeguridad")->trigger();
    caja = mensajes_prueba::ultima();
    EXPECT_EQ(caja.texto.toStdString(),
              "Debe cerrar primero todas las ventanas para hacer copias de seguridad.\n\nVentanas abiertas:\n  frmClientes");
    EXPECT_EQ(caja.titulo.toStdString(), "Tarvelis Vantoresca. Empresa: 1 - Taller");
    // The only record is still that of the client window; the backup window was never built.
    EXPECT_EQ(g_aperturas.size(), 1);

    // A hidden window counts too.
    p.item("mnuVenOrganizar")->trigger();
    // The main window counts itself, so 1 means that no other window is left.
    EXPECT_EQ(ventanas_cargadas(), 1);
    // Never shown: being constructed is enough for a window to count as loaded.
    auto *oculta = new Ventana;
    EXPECT_EQ(ventanas_cargadas(), 2);
    p.item("mnuFicCopiasSeguridad")->trigger();
    // Refused again, although no other window can be seen on the screen.
    EXPECT_EQ(g_aperturas.size(), 1);
    // Closing all reaches the hidden window as well, and the pointer to it is not used after this.
    p.item("mnuVenOrganizar")->trigger();
    Q_UNUSED(oculta);
    EXPECT_EQ(ventanas_cargadas(), 1);

    // Drops the refusals from above, so the loop at the end looks only at the attempts that should
    // succeed.
    mensajes_prueba::limpia();
    p.item("mnuFicCopiasSeguridad")->trigger();
    QTest::qWait(10);
    // The second record is the backup window, opened now that the main window is alone.
    ASSERT_EQ(g_aperturas.size(), 2);
    EXPECT_TRUE(g_aperturas.last().modal);
    bool mostrada = false;
    // The real selection dialog is used here and not a test window, so it has to be cancelled from
    // outside or the trigger below would never return.
    cuando_modal<frmSeleccionEmpresa>([](frmSeleccionEmpresa *s) { s->btnCancelar->click(); }, &mostrada);
    p.item("mnuEmpSeleccion")->trigger();
    EXPECT_TRUE(mostrada);
    // Only the refusal is ruled out; the check does not depend on what else may have been
    // reported.
    for (const auto &c : mensajes_prueba::registro())
        EXPECT_NE(c.texto.toStdString(), "Debe salir primero de todas las ventanas abiertas.");
}

// Covers two items that reuse an existing window with one member changed: creating a company opens
// the companies window with a number already chosen, and deleting one opens the selection dialog
// with modelo set to 1.
TEST(Despacho, DeletionModeAndNewCompanyNumber)
{
    registra_prueba({"frmEmpresas", "frmClientes"});
    Principal p;
    // Companies 1 and 2 exist, so the first free number is 3, and this must take the place of the
    // marker <primera_empresa_libre> of the table.
    p.crea_empresa("01.MDB", 1, "Uno");
    p.crea_empresa("02.MDB", 2, "Dos");
    actualiza_items_disponibles();
    p.item("mnuEmpCrearNueva")->trigger();
    QTest::qWait(10);
    ASSERT_EQ(g_aperturas.size(), 1);
    // The number reaches the window as text in AltaRapida, worked out when the item was triggered.
    EXPECT_EQ(g_aperturas[0].miembros.toStdString(), "AltaRapida=3");

    // Deletion opens even with other windows loaded, in its own mode.
    bool mostrada = false;
    // The checks run inside the callback because the dialog exists only while the trigger below is
    // waiting for it. The companies window is still open at this point, which would be enough to
    // refuse a change of company.
    cuando_modal<frmSeleccionEmpresa>([](frmSeleccionEmpresa *s) {
        EXPECT_EQ(s->modelo, 1);
        EXPECT_EQ(s->windowTitle().toStdString(), "Eliminar Empresa");
        s->btnCancelar->click();
    }, &mostrada);
    p.item("mnuEmpEliminar")->trigger();
    EXPECT_TRUE(mostrada);
}

// Closing all has to reach everything that counts as loaded: children, hidden windows and the
// hosts of the device routines, whose open ports must be closed too. It also has to do nothing
// when there is nothing to close.
TEST(Despacho, CloseAllLeavesTheMainWindowAlone)
{
    registra_prueba({"frmClientes"});
    Principal p;
    actualiza_items_disponibles();
    p.item("mnuVenOrganizar")->trigger();   // nothing to close
    // The main window survives its own command and is the one that remains.
    EXPECT_EQ(ventanas_cargadas(), 1);
    for (int i = 0; i < 3; ++i)
        p.item("mnuFicClientes")->trigger();
    new Ventana;   // a hidden window
    // Plays the part of an open serial port. It lives on the stack, so the routine may close it
    // but must not delete it.
    QBuffer puerto;
    puerto.open(QIODevice::ReadWrite);
    // Asking for the hosts also creates them, and they count as one more loaded window.
    anfitriones_acerca().comTicket = &puerto;   // a device routine holds a port open
    // The main window, three client windows, the hidden one and the hosts make 6.
    EXPECT_EQ(ventanas_cargadas(), 6);
    p.item("mnuVenOrganizar")->trigger();
    EXPECT_EQ(ventanas_cargadas(), 1);
    // The device itself was closed, not just forgotten along with its host.
    EXPECT_FALSE(puerto.isOpen());
    // The hosts are gone as well, and asking for them again would load them anew, so the check
    // uses the function that only looks.
    EXPECT_FALSE(anfitriones_cargados());
}

// Opens a real window of this library through the menu, where the tests above use test windows;
// nothing has to be registered first.
TEST(Despacho, GeneralOptionsOpenAsAChildWindow)
{
    Principal p;
    p.item("mnuUtiOpcionesGenerales")->trigger();
    ASSERT_EQ(ventanas_mdi(), 1);
    // The child of the MDI area is the sub-window frame, so the form is reached through widget().
    // The cast gives null if any other class was opened.
    EXPECT_NE(qobject_cast<frmOpcionesGenerales *>(area_mdi()->subWindowList().first()->widget()), nullptr);
    // This item does not use the busy pointer, so no override may be left over.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The help page follows the active child window through the help context that was set when the
// window opened, and falls back to the index when there is no child.
TEST(Despacho, F1OpensTheHelpOfTheActiveWindow)
{
    registra_prueba({"frmDocVentas"});
    Principal p;
    actualiza_items_disponibles();
    p.item("mnuVenProForma")->trigger();
    QTest::qWait(10);
    // Made active by hand, because the page depends on the active child and activation is not
    // certain without a user at the window.
    area_mdi()->setActiveSubWindow(area_mdi()->subWindowList().first());
    // Calls the function directly, so the test does not depend on the key press reaching the right
    // widget.
    ayuda_ventana_activa();
    // Shows that the call above made the viewer; the lines below use it, hence the ASSERT.
    ASSERT_TRUE(desktop::HelpViewer::exists());
    // The context of the pro forma invoices is 4002 in the table, and the page name is that number
    // with ".html" added.
    EXPECT_EQ(desktop::HelpViewer::instance()->currentPage().toStdString(), "4002.html");
    cierra_todas();
    ayuda_ventana_activa();
    // The same viewer is reused and moved to the index; the page of the closed window must not
    // stay.
    EXPECT_EQ(desktop::HelpViewer::instance()->currentPage().toStdString(), "index.html");
    // The viewer is a single shared window that closing all the children did not take away, so the
    // test closes it itself.
    desktop::HelpViewer::instance()->close();
}
