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

QList<EntradaMenu> construye_tabla()
{
    QList<EntradaMenu> t;
    auto menu = [&](const char *padre, const char *nombre, const char *titulo) {
        t.append({QString::fromUtf8(padre), QString::fromUtf8(nombre), QString::fromUtf8(titulo), T::Menu});
    };
    auto item = [&](const char *padre, const char *nombre, const char *titulo) {
        t.append({QString::fromUtf8(padre), QString::fromUtf8(nombre), QString::fromUtf8(titulo), T::Item});
    };
    auto sep = [&](const char *padre, const char *nombre) {
        t.append({QString::fromUtf8(padre), QString::fromUtf8(nombre), QStringLiteral("-"), T::Separador});
    };

    menu("", "mnuEmpresa", "&Empresa");
    item("mnuEmpresa", "mnuEmpSeleccion", "&Selección de Empresa");
    item("mnuEmpresa", "mnuFicEmpresas", "Datos &Empresa");
    item("mnuEmpresa", "mnuEmpCrearNueva", "Crear &Nueva Empresa");
    item("mnuEmpresa", "mnuEmpEliminar", "Eli&minar Empresa");
    sep("mnuEmpresa", "mnuEmpSepara1");
    item("mnuEmpresa", "mnuFicCopiasSeguridad", "&Copias de Seguridad");
    sep("mnuEmpresa", "mnuEmpSepara2");
    item("mnuEmpresa", "mnuFicSalir", "&Salir");

    menu("", "mnuFichero", "&Fichero");
    item("mnuFichero", "mnuFicArticulos", "&Artículos");
    item("mnuFichero", "mnuFicClientes", "&Clientes");
    item("mnuFichero", "mnuFicProveedores", "&Proveedores");
    item("mnuFichero", "mnuFicRepresentantes", "&Representantes");
    sep("mnuFichero", "mnuFicSepara2");
    menu("mnuFichero", "mnuFicGenerales", "Ficheros &Generales");
    item("mnuFicGenerales", "mnuFicFamilias", "&Familias de Artículos");
    item("mnuFicGenerales", "mnuFicOfertas", "&Ofertas");
    item("mnuFicGenerales", "mnuFicFormasPago", "Formas de &Pago");
    item("mnuFicGenerales", "mnuFicTiposImpuestos", "&Tipos de Impuestos");
    item("mnuFicGenerales", "mnuFicZonas", "&Zonas");
    item("mnuFicGenerales", "mnuFicTablaDescuentos", "&Tabla de Descuentos");
    item("mnuFicGenerales", "mnuBic", "&BIC");

    menu("", "mnuServicio", "&Servicio");
    item("mnuServicio", "mnuFicMaquinas", "&Máquinas");
    item("mnuServicio", "mnuFicEmpleados", "&Empleados");
    item("mnuServicio", "mnuFicPartesAsistencia", "Partes de &Asistencia");
    item("mnuServicio", "mnuFicTiposMaquinas", "&Tipos de Maquinas");

    menu("", "mnuVentas", "&Ventas");
    item("mnuVentas", "mnuVenTickets", "&Tickets");
    item("mnuVentas", "mnuVenPresupuestos", "&Presupuestos");
    item("mnuVentas", "mnuVenProForma", "Facturas Pr&oForma");
    item("mnuVentas", "mnuVenPedidos", "P&edidos de Clientes");
    item("mnuVentas", "mnuVenServirPedidos", "&Servir Pedidos de Clientes");
    item("mnuVentas", "mnuVenAlbaranes", "&Albaranes");
    sep("mnuVentas", "mnuVenSepara1");
    item("mnuVentas", "mnuVenFacTicket", "Facturar un Tic&ket");
    item("mnuVentas", "mnuVenFacturas", "&Facturas de Venta");
    item("mnuVentas", "mnuVenFacCliente", "Facturar un &cliente");
    item("mnuVentas", "mnuVenFacGeneral", "Facturación &General");
    sep("mnuVentas", "mnuVenSepara2");
    item("mnuVentas", "mnuVenNotas", "&Notas de Venta");
    item("mnuVentas", "mnuVenNotasAlbaranes", "Generar Notas de Venta con Albaranes");

    menu("", "mnuCompras", "&Compras");
    item("mnuCompras", "mnuComPedidos", "&Pedidos a Proveedores");
    item("mnuCompras", "mnuComRecibirPedidos", "R&ecibir Pedidos de Proveedores");
    item("mnuCompras", "mnuComAlbaranes", "&Albaranes de Compra");
    sep("mnuCompras", "mnuComSepara1");
    item("mnuCompras", "mnuComFacturas", "&Facturas de Compra");
    item("mnuCompras", "mnuComRegistrar", "&Registrar Albaranes de Compra");
    sep("mnuCompras", "mnuComSepara2");
    item("mnuCompras", "mnuComNotas", "&Notas de Compra");

    menu("", "mnuTesoreria", "&Tesorería");
    item("mnuTesoreria", "mnuFicCajas", "&Cajas");
    sep("mnuTesoreria", "mnuTesSepara1");
    item("mnuTesoreria", "mnuFicRecibos", "&Recibos de Clientes");
    item("mnuTesoreria", "mnuFicIngresos", "&Ingresos");
    item("mnuTesoreria", "mnuFicCobrosNotas", "Cobros de Notas de &Venta");
    sep("mnuTesoreria", "mnuTesSepara2");
    item("mnuTesoreria", "mnuFicPagosProveedores", "&Pagos a Proveedores");
    item("mnuTesoreria", "mnuFicPagosRepresentantes", "Pago&s a Representantes");
    item("mnuTesoreria", "mnuFicPagosEmpleados", "Pagos a &Empleados");
    item("mnuTesoreria", "mnuFicGastos", "&Gastos");
    item("mnuTesoreria", "mnuFicPagosNotas", "Pagos de &Notas de Compra");

    menu("", "mnuListados", "&Listados");
    menu("mnuListados", "mnuLisFicheros", "&Ficheros");
    item("mnuLisFicheros", "mnuLisArticulos", "&Artículos");
    item("mnuLisFicheros", "mnuLisClientes", "&Clientes");
    item("mnuLisFicheros", "mnuLisProveedores", "&Proveedores");
    item("mnuLisFicheros", "mnuLisRepresentantes", "&Representantes");
    sep("mnuListados", "mnuLisSepara1");
    menu("mnuListados", "mnuLisGenerales", "Ficheros &Generales");
    item("mnuLisGenerales", "mnuLisFamilias", "&Familias de Artículos");
    item("mnuLisGenerales", "mnuLisOfertas", "&Ofertas");
    item("mnuLisGenerales", "mnuLisFormasPago", "Formas de &Pago");
    item("mnuLisGenerales", "mnuLisTiposImpuestos", "&Tipos de Impuestos");
    item("mnuLisGenerales", "mnuLisZonas", "&Zonas");
    sep("mnuListados", "mnuLisSepara2");
    menu("mnuListados", "mnuLisServicio", "&Servicio");
    item("mnuLisServicio", "mnuLisMaquinas", "&Maquinas");
    item("mnuLisServicio", "mnuLisEmpleados", "&Empleados");
    item("mnuLisServicio", "mnuLisPartesAsistencia", "Partes de &Asistencia");
    item("mnuLisServicio", "mnuLisTiposMaquinas", "&Tipos de Maquinas");
    sep("mnuListados", "mnuLisSepara3");
    menu("mnuListados", "mnuLisVentas", "&Ventas");
    item("mnuLisVentas", "mnuLisVenTickets", "&Tickets");
    item("mnuLisVentas", "mnuLisPresupuestos", "&Presupuestos");
    item("mnuLisVentas", "mnuLisProForma", "Facturas ProF&orma");
    item("mnuLisVentas", "mnuLisPedidosClientes", "P&edidos de Clientes");
    item("mnuLisVentas", "mnuLisAlbaranesVenta", "&Albaranes");
    item("mnuLisVentas", "mnuLisFacturasVenta", "&Facturas");
    item("mnuLisVentas", "mnuLisNotasVenta", "&Notas de Venta");
    sep("mnuListados", "mnuLisSepara4");
    menu("mnuListados", "mnuLisCompras", "&Compras");
    item("mnuLisCompras", "mnuLisPedidosProveedores", "&Pedidos a Proveedores");
    item("mnuLisCompras", "mnuLisAlbaranesCompra", "&Albaranes");
    item("mnuLisCompras", "mnuLisFacturasCompra", "&Facturas");
    item("mnuLisCompras", "mnuLisNotasCompra", "&Notas de Compra");
    sep("mnuListados", "mnuLisSepara5");
    menu("mnuListados", "mnuLisTesoreria", "&Tesorería");
    item("mnuLisTesoreria", "mnuLisCajaS", "&Cajas");
    item("mnuLisTesoreria", "mnuLisRecibos", "&Recibos de Clientes");
    item("mnuLisTesoreria", "mnuLisIngresos", "&Ingresos");
    item("mnuLisTesoreria", "mnuLisCobrosNotas", "Cobros de Notas de &Venta");
    item("mnuLisTesoreria", "mnuLisPagosProveedores", "&Pagos a Proveedores");
    item("mnuLisTesoreria", "mnuLisPagosRepresentantes", "Pago&s a Representantes");
    item("mnuLisTesoreria", "mnuLisPagosEmpleados", "Pagos a &Empleados");
    item("mnuLisTesoreria", "mnuLisGastos", "&Gastos");
    item("mnuLisTesoreria", "mnuLisPagosNotas", "Pagos de &Notas de Compra");
    sep("mnuListados", "mnuLisSepara6");
    menu("mnuListados", "mnuLisEtiquetas", "&Etiquetas");
    item("mnuLisEtiquetas", "mnuLisEtiArticulos", "&Artículos");
    item("mnuLisEtiquetas", "mnuLisEtiClientes", "&Clientes");
    item("mnuLisEtiquetas", "mnuLisEtiProveedores", "&Proveedores");
    item("mnuLisEtiquetas", "mnuLisEtiEmpleados", "&Empleados");
    item("mnuLisEtiquetas", "mnuLisEtiRepresentantes", "&Representantes");
    item("mnuLisEtiquetas", "mnuLisEtiSolo", "&Solo Texto");

    menu("", "mnuInformes", "&Informes");
    item("mnuInformes", "mnuInfCierreCaja", "&Cierre de Caja");
    sep("mnuInformes", "mnuInfSepara0");
    menu("mnuInformes", "mnuInfAlmacen", "&Almacen");
    item("mnuInfAlmacen", "mnuInfAlmInventario1", "Inventario valorado por coste promedio");
    item("mnuInfAlmacen", "mnuInfAlmInventario2", "Inventario valorado por último precio coste");
    item("mnuInfAlmacen", "mnuInfAlmUbicacion", "Ubicación de Artículos");
    item("mnuInfAlmacen", "mnuInfAlmTarifas", "Tarifas de Precios");
    item("mnuInfAlmacen", "mnuInfAlmPreciosTPV", "Precios TPV");
    item("mnuInfAlmacen", "mnuInfAlmBajoMinimo1", "Artículos bajo mínimo por Familia");
    item("mnuInfAlmacen", "mnuInfAlmBajoMinimo2", "Artículos bajo mínimo por Proveedor");
    item("mnuInfAlmacen", "mnuInfAlmSobreMaximo", "Artículos sobre máximo por Familia");
    item("mnuInfAlmacen", "mnuInfAlmCaducados", "Artículos Caducados");
    sep("mnuInfAlmacen", "mnuInfAlmSepara1");
    item("mnuInfAlmacen", "mnuInfBeneficioArtGenero", "Beneficio de Artículos por &Familia");
    sep("mnuInformes", "mnuLisInformesSepara0");
    menu("mnuInformes", "mnuInfTickets", "&Tickets");
    item("mnuInfTickets", "mnuInfTicketsFormaPago", "Tickets en &Efectivo");
    item("mnuInfTickets", "mnuInfTicketsTarjeta", "Tickets de &Tarjeta");
    item("mnuInfTickets", "mnuInfTicketsEmpleado", "Tickets por &Empleado");
    item("mnuInfTickets", "mnuInfTicketsCaja", "Tickets por C&aja");
    item("mnuInfTickets", "mnuInfClientesTickets", "Tickets de &Clientes");
    item("mnuInfTickets", "mnuInfSituacionEmpleados", "&Situación de Empleados");
    item("mnuInfTickets", "mnuInfTicketsCierres", "&Histórico de Cierres de Caja");
    sep("mnuInformes", "mnuInfSepara6");
    menu("mnuInformes", "mnuInfClientes", "Cli&entes");
    item("mnuInfClientes", "mnuInfClientesDeudores", "Clientes Deudores");
    item("mnuInfClientes", "mnuInfClientesRiesgo", "Clientes que superan su Riesgo Máximo");
    item("mnuInfClientes", "mnuInfGrandesClientes", "Grandes Clientes");
    item("mnuInfClientes", "mnuInfTarifasClientes", "Tarifas de Clientes");
    item("mnuInfClientes", "mnuInfClientesPago", "Clientes por Forma de Pago");
    item("mnuInfClientes", "mnuInfClientesZona", "Clientes por Zona");
    sep("mnuInformes", "mnuInfSepara1");
    menu("mnuInformes", "mnuInfProveedores", "Pr&oveedores");
    item("mnuInfProveedores", "mnuInfAcreedores", "Proveedores Acreedores");
    item("mnuInfProveedores", "mnuInfProveedoresRiesgo", "Proveedores que hemos superado su Riesgo");
    item("mnuInfProveedores", "mnuInfGrandesProveedores", "Grandes Proveedores");
    item("mnuInfProveedores", "mnuInfProveedoresPago", "Proveedores por Forma de Pago");
    sep("mnuInformes", "mnuInfSepara2");
    menu("mnuInformes", "mnuInfVentas", "&Ventas");
    item("mnuInfVentas", "mnuInfVentasSeleccion", "Selección de Ventas por Artículo");
    item("mnuInfVentas", "mnuInfVenSelFamilia", "Selección de Ventas por Familia");
    item("mnuInfVentas", "mnuInfVenFacturasEmitidas", "Libro de Facturas Emitidas");
    item("mnuInfVentas", "mnuInfVenFacturasDesglose", "Facturas Emitidas con desglose de IVA y RE");
    item("mnuInfVentas", "mnuInfVenPresuPendientes", "Presupuestos Pendientes");
    item("mnuInfVentas", "mnuInfVenProFormaPendientes", "Facturas ProForma Pendientes");
    item("mnuInfVentas", "mnuInfVenPedidosPendientes", "Pedidos a Clientes Pendientes");
    item("mnuInfVentas", "mnuInfVenAlbaPendientes", "Albaranes Pendientes");
    item("mnuInfVentas", "mnuInfVenPendCobro", "Facturas Pendientes de Cobro");
    item("mnuInfVentas", "mnuInfVenBenAlbaranes", "Beneficio obtenido en Albaranes");
    item("mnuInfVentas", "mnuInfVenBenFacturas", "Beneficio obtenido en Facturas");
    item("mnuInfVentas", "mnuInfVenBenNotas", "Beneficio obtenido en Notas de Venta");
    sep("mnuInformes", "mnuInfSepara4");
    menu("mnuInformes", "mnuInfCompras", "Co&mpras");
    item("mnuInfCompras", "mnuInfComprasSeleccion", "Selección de Compras por Artículo");
    item("mnuInfCompras", "mnuInfComSelFamilia", "Selección de Compras por Familia");
    item("mnuInfCompras", "mnuInfComFacturasRecibidas", "Libro de Facturas Recibidas");
    item("mnuInfCompras", "mnuInfComFacturasDesglose", "Facturas Recibidas con desglose de IVA y RE");
    item("mnuInfCompras", "mnuInfComPedidosPendientes", "Pedidos a Proveedores Pendientes");
    item("mnuInfCompras", "mnuInfComAlbaPendientes", "Albaranes de Compra Pendientes");
    item("mnuInfCompras", "mnuInfComPendPago", "Facturas de Compra Pendientes de Pago");
    sep("mnuInformes", "mnuInfSepara5");
    menu("mnuInformes", "mnuInfTesoreria", "&Tesorería");
    item("mnuInfTesoreria", "mnuInfSituacionCajas", "Situación de Cajas");
    item("mnuInfTesoreria", "mnuInfRecibosMensual", "Recibos de Clientes Mensual");
    item("mnuInfTesoreria", "mnuRecibosPendientes", "Recibos de Clientes Pendientes");
    item("mnuInfTesoreria", "mnuInfPagosMensual", "Pagos a Proveedores Mensual");
    item("mnuInfTesoreria", "mnuInfPagosPedientes", "Pagos a Proveedores Pendientes");
    sep("mnuInformes", "mnuInfSepara7");
    menu("mnuInformes", "mnuInfRankings", "&Rankings");
    item("mnuInfRankings", "mnuInfRanArticulos", "Artículos más Vendidos");
    item("mnuInfRankings", "mnuInfRanArtComprados", "Artículos más Comprados");
    item("mnuInfRankings", "mnuInfRanClientes", "Clientes que más compran");
    item("mnuInfRankings", "mnuInfRanProveedores", "Proveedores a los que más se compra");

    menu("", "mnuUtilidades", "&Utilidades");
    menu("mnuUtilidades", "mnuUtiModificaciones", "&Modificaciones");
    item("mnuUtiModificaciones", "mnuUtiModArticulos", "Modificar &Artículos");
    item("mnuUtiModificaciones", "mnuUtiModClientes", "Modificar &Clientes");
    item("mnuUtiModificaciones", "mnuUtiModProveedores", "Modificar &Proveedores");
    item("mnuUtiModificaciones", "mnuUtiModRepresentantes", "Modificar &Representantes");
    sep("mnuUtiModificaciones", "mnuUtiModSepara1");
    item("mnuUtiModificaciones", "mnuUtiModTarifas", "Modificar &Tarifas de Precios de Artículos");
    item("mnuUtiModificaciones", "mnuUtiModBeneficios", "Ajustar Precios de Artículos según &Beneficio");
    item("mnuUtiModificaciones", "mnuUtiModCompuestos", "Aj&ustar Precios de Artículos Compuestos según componentes");
    sep("mnuUtiModificaciones", "mnuUtiModSepara2");
    item("mnuUtiModificaciones", "mnuUtiModMantenimiento", "&Mantenimiento de Stock y Precios de Artículos");
    sep("mnuUtilidades", "mnuUtiSepara1");
    item("mnuUtilidades", "mnuUtiFormatosImpresion", "&Formatos de Impresión de Documentos");
    item("mnuUtilidades", "mnuUtiMensajesSMS", "&Enviar Mensajes SMS");
    item("mnuUtilidades", "mnuUtiTelefonos", "&Telefonos");
    item("mnuUtilidades", "mnuUtiAgenda", "&Agenda");
    item("mnuUtilidades", "mnuUtiCalculadora", "&Calculadora");
    item("mnuUtilidades", "mnuUtiImportacionDatos", "&Importación de Datos de otras Empresas");
    item("mnuUtilidades", "mnuUtiImportacionDocumentos", "Importación de &Documentos de otras Empresas");
    item("mnuUtilidades", "mnuUtiEmisionRecibos", "&Emisión de Recibos para Banco según norma 19");
    item("mnuUtilidades", "mnuUtiEnlaceContaplus", "E&nlace a ContaPlus");
    item("mnuUtilidades", "mnuHerReparar", "&Reparar Base de Datos");
    sep("mnuUtilidades", "mnuUtiSepara4");
    item("mnuUtilidades", "mnuUtiDispositivos", "&Dipositivos");
    item("mnuUtilidades", "mnuUtiOpcionesGenerales", "&Opciones Generales");

    menu("", "mnuVentana", "Venta&na");
    item("mnuVentana", "mnuVenOrganizar", "&Cerrar todas");

    menu("", "mnuAyuda", "&Ayuda");
    item("mnuAyuda", "mnuAyuContenido", "&Contenido ...");
    item("mnuAyuda", "mnuAyuBuscar", "&Buscar ...");
    item("mnuAyuda", "mnuAyuConexion", "&Soporte Remoto");
    sep("mnuAyuda", "mnuAyuSepara1");
    item("mnuAyuda", "mnuAyuAcerca", "&Acerca de");
    return t;
}

QMainWindow *principal() { return G.VentanaPrincipal; }

void pon_visible(const QStringList &nombres, bool visible)
{
    QMainWindow *v = principal();
    if (!v)
        return;
    for (const QString &n : nombres) {
        if (QAction *a = elemento_menu(n))
            a->setVisible(visible);
        else if (auto *barra = v->findChild<QToolBar *>(n))
            barra->setVisible(visible);
    }
}

} // namespace

const QList<EntradaMenu> &tabla_menus()
{
    static const QList<EntradaMenu> t = construye_tabla();
    return t;
}

void crea_menus(QMainWindow *ventana)
{
    QHash<QString, QMenu *> menus;
    QMenuBar *barra = ventana->menuBar();
    for (const EntradaMenu &e : tabla_menus()) {
        QMenu *padre = e.padre.isEmpty() ? nullptr : menus.value(e.padre);
        switch (e.tipo) {
        case TipoMenu::Menu: {
            QMenu *m = padre ? padre->addMenu(e.titulo) : barra->addMenu(e.titulo);
            m->setObjectName(e.nombre);
            m->menuAction()->setObjectName(e.nombre);
            menus.insert(e.nombre, m);
            break;
        }
        case TipoMenu::Separador: {
            QAction *s = padre->addSeparator();
            s->setObjectName(e.nombre);
            break;
        }
        case TipoMenu::Item: {
            QAction *a = padre->addAction(e.titulo);
            a->setObjectName(e.nombre);
            const QString nombre = e.nombre;
            QObject::connect(a, &QAction::triggered, ventana, [nombre] { ejecuta_item(nombre); });
            break;
        }
        }
    }
    // The only shortcut of the menu bar.
    if (QAction *salir = ventana->findChild<QAction *>(QStringLiteral("mnuFicSalir")))
        salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

QAction *elemento_menu(const QString &nombre)
{
    QMainWindow *v = principal();
    return v ? v->findChild<QAction *>(nombre) : nullptr;
}

QMenu *menu_por_nombre(const QString &nombre)
{
    QMainWindow *v = principal();
    return v ? v->findChild<QMenu *>(nombre) : nullptr;
}

const QStringList &grupo_empresa()
{
    static const QStringList g = {
        "mnuFicEmpresas", "mnuEmpSepara1", "mnuFicCopiasSeguridad", "mnuEmpSepara2", "mnuFichero",
        "mnuServicio", "mnuVentas", "mnuCompras", "mnuTesoreria", "mnuListados", "mnuInformes",
        "mnuUtilidades", "mnuVentana", "mnuAyuda", "toolLumbreta",
    };
    return g;
}

const QStringList &grupo_serie_b()
{
    static const QStringList g = {
        "mnuFicCobrosNotas", "mnuFicPagosNotas", "mnuVenSepara2", "mnuVenNotas", "mnuVenNotasAlbaranes",
        "mnuComSepara2", "mnuComNotas", "mnuLisNotasVenta", "mnuLisNotasCompra", "mnuLisCobrosNotas",
        "mnuLisPagosNotas", "mnuInfVenBenNotas",
    };
    return g;
}

void oculta_menus() { pon_visible(grupo_empresa(), false); }

void muestra_menus()
{
    actualiza_items_disponibles();
    pon_visible(grupo_empresa(), true);
}

void muestra_menus_serie_b() { pon_visible(grupo_serie_b(), G.SerieBActiva); }

} // namespace shell
