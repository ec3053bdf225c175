/*
 * Turns the name of a menu item into the work behind it. construye_tabla describes each item once
 * as a row, ejecuta_item finds the row, checks that the windows it needs are registered and passes
 * it to ejecuta, which runs a single routine, a special sequence or the common way of opening a
 * window. The same rows decide which menu items and toolbar buttons are enabled. The rest shows
 * windows modally, and names, counts and closes the open ones, which the company and backup
 * options rely on before they start.
 */
#include "shell/ventanas/despacho.h"

#include "platform/settings/settings.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "services/puntero_espera.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/accesos_cajas.h"
#include "shell/ventanas/barra_herramientas.h"
#include "shell/ventanas/arranque.h"
#include "shell/frmAcerca.h"
#include "shell/frmOpcionesGenerales.h"
#include "shell/frmSeleccionEmpresa.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/menus.h"
#include "shell/ventanas/reparacion.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>

#include <utility>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QToolBar>

#include <memory>
#include <utility>

using namespace servicios;

namespace shell {

namespace {

using M = QList<Miembro>;

using schema::Tesoreria;
using schema::Tipo;

// The rows keep this address for the whole run, so it has to be an entry of the schema's own table
// and not a temporary.
const schema::TipoDocumento *doc(Tipo tipo) { return &schema::tipo_documento(tipo); }
Miembro tab(const QString &nombre) { return {QStringLiteral("tabla"), nombre}; }
// asigna_miembro has no field for this name, so the value reaches the window as a property called
// "tabla2".
Miembro tab2(const char *nombre) { return {QStringLiteral("tabla2"), QString::fromUtf8(nombre)}; }
// A listing or report of a document type: its header table, and the type as the second table.
M de_tipo(Tipo tipo) { return {{QStringLiteral("tabla"), schema::cabecera_de(tipo)}, {QStringLiteral("tabla2"), schema::nombre_tipo(tipo)}}; }
// Stored as an integer on purpose: asigna_miembro puts a numeric "modelo" in the window's field
// and a text one in a property.
Miembro mod(int numero) { return {QStringLiteral("modelo"), numero}; }

// Small local builders append the rows, one for each shape of menu item, and the calls below them
// follow the order of the menus. The item name is the key of the index in despacho, so a repeated
// name would leave only the later row reachable.
QList<Despacho> construye_tabla()
{
    QList<Despacho> t;
    // The common shape: a new window of the class, its members, shown modeless.
    auto ventana = [&](const char *item, const char *clase, M miembros = {}, int ayuda = 0, bool reloj = true) {
        Despacho d;
        d.item = QString::fromUtf8(item);
        d.ventana = QString::fromUtf8(clase);
        d.miembros = std::move(miembros);
        d.ayuda = ayuda;
        d.reloj = reloj;
        t.append(d);
        // The pointer leads into the list and holds only until the next append, which may move the
        // rows. Callers therefore finish their row before they start another.
        return &t.last();
    };
    auto modal = [&](const char *item, const char *clase, bool reloj) {
        Despacho *d = ventana(item, clase, {}, 0, reloj);
        d->modal = true;
        return d;
    };
    // By default there is neither a window nor an hourglass; actions that open a window give both
    // themselves.
    auto accion = [&](const char *item, Accion a, const char *clase = "", bool esModal = false, bool reloj = false) {
        Despacho *d = ventana(item, clase, {}, 0, reloj);
        d->accion = a;
        d->modal = esModal;
        return d;
    };
    // A document type's own window and help context, as the type's entry names them.
    auto documento = [&](const char *item, Tipo tipo) {
        const schema::TipoDocumento &t = schema::tipo_documento(tipo);
        // A topic of 0 leaves the help property unset, and contexto_ayuda then asks the window for
        // its own number.
        Despacho *d = ventana(item, "", {}, t.ayuda_menu ? t.ayuda : 0);
        d->ventana = t.ventana;
        // asigna_documento later hands this entry to the window, which is how a class that serves
        // several document types learns which one it shows.
        d->tipo = &t;
        return d;
    };
    auto informe = [&](const char *item, const QString &tabla, int modelo, const char *tabla2 = nullptr) {
        M m{tab(tabla)};
        if (tabla2)
            m.append(tab2(tabla2));
        // The number also takes part in the availability check: 8101 makes ventanas_necesarias ask
        // for "frmListados 8101" besides "frmListados".
        m.append(mod(modelo));
        // 2 is the access number that forma_comun checks before it builds the window.
        ventana(item, "frmListados", m)->contrasena = 2;
    };
    // A treasury table's window and help context, as the table's entry names them.
    auto tesoreria = [&](const char *item, Tesoreria tabla) {
        const schema::TablaTesoreria &t = schema::tabla_tesoreria(tabla);
        Despacho *d = ventana(item, "", {}, t.ayuda_menu ? t.ayuda : 0);
        d->ventana = t.ventana;
        d->tesoreria = &t;
    };
    auto informe_tipo = [&](const char *item, Tipo tipo, int modelo) {
        ventana(item, "frmListados", de_tipo(tipo) << mod(modelo))->contrasena = 2;
    };
    auto seleccion = [&](const char *item, const char *tipo, bool familia) {
        // This "tipo" is a member set on the window by name; it is not the document type held in
        // the row's own field.
        M m{{QStringLiteral("tipo"), QString::fromUtf8(tipo)}};
        if (familia)
            m.append({QStringLiteral("modelo"), QStringLiteral("Familia")});
        ventana(item, "frmSeleccionVentas", m)->contrasena = 2;
    };
    // The default of -1 stands for no password, since forma_comun asks only from 0 upwards. The
    // cash and treasury listings pass 1 instead.
    auto listado = [&](const char *item, const QString &tabla, const char *tabla2 = nullptr, int contrasena = -1) {
        M m{tab(tabla)};
        if (tabla2)
            m.append(tab2(tabla2));
        ventana(item, "frmListados", m)->contrasena = contrasena;
    };
    auto listado_tipo = [&](const char *item, Tipo tipo) { ventana(item, "frmListados", de_tipo(tipo))->contrasena = -1; };
    auto modificar = [&](const char *item, const char *tabla, int modelo = 0) {
        M m{tab(tabla)};
        // With 0 the member is left out altogether, and the window keeps the value it was built
        // with.
        if (modelo)
            m.append(mod(modelo));
        ventana(item, "frmModificar", m)->contrasena = 2;
    };

    // Empresa
    accion("mnuEmpSeleccion", Accion::Seleccion, "frmSeleccionEmpresa", true, true);
    ventana("mnuFicEmpresas", "frmEmpresas");
    // The value is left empty here and worked out by valor_miembro when the window opens; a number
    // fixed while the table is built would be out of date once a company is added.
    ventana("mnuEmpCrearNueva", "frmEmpresas",
            {{QStringLiteral("AltaRapida"), QVariant(), OrigenMiembro::PrimeraEmpresaLibre}});
    accion("mnuEmpEliminar", Accion::Eliminar, "frmSeleccionEmpresa", true, true)->miembros = {mod(1)};
    accion("mnuFicCopiasSeguridad", Accion::CopiasSeguridad, "frmCopiaSeguridad", true, true);
    accion("mnuFicSalir", Accion::Salir);

    // Fichero
    ventana("mnuFicArticulos", "frmArticulos");
    ventana("mnuFicClientes", "frmClientes");
    ventana("mnuFicProveedores", "frmProveedores");
    ventana("mnuFicRepresentantes", "frmRepresentantes");
    ventana("mnuFicFamilias", "frmFamilias");
    ventana("mnuFicOfertas", "frmOfertas");
    ventana("mnuFicFormasPago", "frmFormasPago");
    ventana("mnuFicTiposImpuestos", "frmTiposImpuestos");
    ventana("mnuFicZonas", "frmZonas");
    ventana("mnuFicTablaDescuentos", "frmTablaDescuentos");
    ventana("mnuBic", "frmBic");

    // Servicio
    ventana("mnuFicMaquinas", "frmMaquinas");
    ventana("mnuFicEmpleados", "frmEmpleados");
    documento("mnuFicPartesAsistencia", Tipo::Partes);
    ventana("mnuFicTiposMaquinas", "frmTiposMaquinas");

    // Ventas
    Despacho *tickets = documento("mnuVenTickets", Tipo::Tickets);
    // documento fills the row as a plain window; this turns it into the sequence that shows the
    // register dialog first.
    tickets->accion = Accion::Tickets;
    // Read from the settings at opening time, after the dialog has had its chance to change it.
    tickets->miembros.append({QStringLiteral("CajaActual"), QVariant(), OrigenMiembro::UltimaCaja});
    documento("mnuVenPresupuestos", Tipo::Presupuestos);
    documento("mnuVenProForma", Tipo::ProForma);
    documento("mnuVenPedidos", Tipo::PedidosClientes);
    // The window is not the type's own, so only the type is attached; the help topic stays with
    // the window.
    ventana("mnuVenServirPedidos", "frmServirPedidos")->tipo = doc(Tipo::PedidosClientes);
    documento("mnuVenAlbaranes", Tipo::AlbaranesVenta);
    ventana("mnuVenFacTicket", "frmFacturarTicket", {}, 0, false);
    documento("mnuVenFacturas", Tipo::FacturasVenta);
    ventana("mnuVenFacCliente", "frmFacturarCliente")->tipo = doc(Tipo::FacturasVenta);
    ventana("mnuVenFacGeneral", "frmFacturarTodo")->tipo = doc(Tipo::FacturasVenta);
    documento("mnuVenNotas", Tipo::NotasVenta);
    // The same class as mnuVenFacCliente above; the document type alone tells the two uses apart.
    ventana("mnuVenNotasAlbaranes", "frmFacturarCliente")->tipo = doc(Tipo::NotasVenta);

    // Compras
    documento("mnuComPedidos", Tipo::PedidosProveedores);
    ventana("mnuComRecibirPedidos", "frmRecibirPedidos")->tipo = doc(Tipo::PedidosProveedores);
    documento("mnuComAlbaranes", Tipo::AlbaranesCompra);
    documento("mnuComFacturas", Tipo::FacturasCompra);
    ventana("mnuComRegistrar", "frmFacturarProveedor")->tipo = doc(Tipo::FacturasCompra);
    documento("mnuComNotas", Tipo::NotasCompra);

    // Tesorería
    ventana("mnuFicCajas", "frmCajas");
    tesoreria("mnuFicRecibos", Tesoreria::Recibos);
    tesoreria("mnuFicIngresos", Tesoreria::Ingresos);
    tesoreria("mnuFicCobrosNotas", Tesoreria::CobrosNotas);
    tesoreria("mnuFicPagosProveedores", Tesoreria::PagosProveedores);
    tesoreria("mnuFicPagosRepresentantes", Tesoreria::PagosRepresentantes);
    tesoreria("mnuFicPagosEmpleados", Tesoreria::PagosEmpleados);
    tesoreria("mnuFicGastos", Tesoreria::Gastos);
    tesoreria("mnuFicPagosNotas", Tesoreria::PagosNotas);

    // Listados
    listado("mnuLisArticulos", "Articulos");
    listado("mnuLisClientes", "Clientes");
    listado("mnuLisProveedores", "Proveedores");
    listado("mnuLisRepresentantes", "Representantes");
    listado("mnuLisFamilias", "Familias");
    listado("mnuLisOfertas", "Ofertas");
    listado("mnuLisFormasPago", "Formas de Pago");
    listado("mnuLisTiposImpuestos", "Tipos de Impuestos");
    listado("mnuLisZonas", "Zonas");
    listado("mnuLisMaquinas", "Maquinas");
    listado("mnuLisEmpleados", "Empleados");
    listado_tipo("mnuLisPartesAsistencia", Tipo::Partes);
    listado("mnuLisTiposMaquinas", "Tipos de Maquinas");
    listado_tipo("mnuLisVenTickets", Tipo::Tickets);
    listado_tipo("mnuLisPresupuestos", Tipo::Presupuestos);
    listado_tipo("mnuLisProForma", Tipo::ProForma);
    listado_tipo("mnuLisPedidosClientes", Tipo::PedidosClientes);
    listado_tipo("mnuLisAlbaranesVenta", Tipo::AlbaranesVenta);
    listado_tipo("mnuLisFacturasVenta", Tipo::FacturasVenta);
    listado_tipo("mnuLisNotasVenta", Tipo::NotasVenta);
    listado_tipo("mnuLisPedidosProveedores", Tipo::PedidosProveedores);
    listado_tipo("mnuLisAlbaranesCompra", Tipo::AlbaranesCompra);
    listado_tipo("mnuLisFacturasCompra", Tipo::FacturasCompra);
    listado_tipo("mnuLisNotasCompra", Tipo::NotasCompra);
    // The last argument asks for access number 1, as for the treasury listings that follow; the
    // listings above it ask for none.
    listado("mnuLisCajaS", "Cajas", nullptr, 1);
    listado("mnuLisRecibos", schema::nombre_tesoreria(Tesoreria::Recibos), nullptr, 1);
    listado("mnuLisIngresos", schema::nombre_tesoreria(Tesoreria::Ingresos), nullptr, 1);
    listado("mnuLisCobrosNotas", schema::nombre_tesoreria(Tesoreria::CobrosNotas), nullptr, 1);
    listado("mnuLisPagosProveedores", schema::nombre_tesoreria(Tesoreria::PagosProveedores), nullptr, 1);
    listado("mnuLisPagosRepresentantes", schema::nombre_tesoreria(Tesoreria::PagosRepresentantes), nullptr, 1);
    listado("mnuLisPagosEmpleados", schema::nombre_tesoreria(Tesoreria::PagosEmpleados), nullptr, 1);
    listado("mnuLisGastos", schema::nombre_tesoreria(Tesoreria::Gastos), nullptr, 1);
    listado("mnuLisPagosNotas", schema::nombre_tesoreria(Tesoreria::PagosNotas), nullptr, 1);
    ventana("mnuLisEtiArticulos", "frmEtiquetasArticulos", {tab("Articulos")}, 0, false);
    ventana("mnuLisEtiClientes", "frmEtiquetas", {tab("Clientes")}, 0, false);
    ventana("mnuLisEtiProveedores", "frmEtiquetas", {tab("Proveedores")}, 0, false);
    ventana("mnuLisEtiEmpleados", "frmEtiquetas", {tab("Empleados")}, 0, false);
    ventana("mnuLisEtiRepresentantes", "frmEtiquetas", {tab("Representantes")}, 0, false);
    ventana("mnuLisEtiSolo", "frmEtiquetas", {tab("Solo")}, 0, false);

    // Informes
    accion("mnuInfCierreCaja", Accion::CierreCaja, "frmCierreCaja", false, true)->miembros =
        {{QStringLiteral("CajaActual"), QVariant(), OrigenMiembro::UltimaCaja}};
    informe("mnuInfAlmInventario1", "Articulos", 8101);
    informe("mnuInfAlmInventario2", "Articulos", 8102);
    informe("mnuInfAlmUbicacion", "Articulos", 8103);
    informe("mnuInfAlmTarifas", "Articulos", 8104);
    informe("mnuInfAlmPreciosTPV", "Articulos", 8111);
    informe("mnuInfAlmBajoMinimo1", "Articulos", 8105);
    informe("mnuInfAlmBajoMinimo2", "Articulos", 8106);
    informe("mnuInfAlmSobreMaximo", "Articulos", 8107);
    informe("mnuInfAlmCaducados", "Articulos", 8110);
    informe("mnuInfBeneficioArtGenero", "Articulos", 8108);
    informe_tipo("mnuInfTicketsFormaPago", Tipo::Tickets, 8801);
    informe_tipo("mnuInfTicketsTarjeta", Tipo::Tickets, 8804);
    informe_tipo("mnuInfTicketsEmpleado", Tipo::Tickets, 8802);
    informe_tipo("mnuInfTicketsCaja", Tipo::Tickets, 8803);
    informe_tipo("mnuInfClientesTickets", Tipo::Tickets, 8207);
    informe("mnuInfSituacionEmpleados", "Empleados", 8402);
    informe_tipo("mnuInfTicketsCierres", Tipo::FacturasVenta, 8805);
    informe("mnuInfClientesDeudores", "Clientes", 8201);
    informe("mnuInfClientesRiesgo", "Clientes", 8202);
    informe("mnuInfGrandesClientes", "Clientes", 8203);
    informe("mnuInfTarifasClientes", "Clientes", 8204);
    informe("mnuInfClientesPago", "Clientes", 8205);
    informe("mnuInfClientesZona", "Clientes", 8206);
    informe("mnuInfAcreedores", "Proveedores", 8301);
    informe("mnuInfProveedoresRiesgo", "Proveedores", 8302);
    informe("mnuInfGrandesProveedores", "Proveedores", 8303);
    informe("mnuInfProveedoresPago", "Proveedores", 8304);
    seleccion("mnuInfVentasSeleccion", "Ventas", false);
    // Differs from the row before it by the text member "modelo" = "Familia", which travels as a
    // property.
    seleccion("mnuInfVenSelFamilia", "Ventas", true);
    informe_tipo("mnuInfVenFacturasEmitidas", Tipo::FacturasVenta, 8501);
    informe_tipo("mnuInfVenFacturasDesglose", Tipo::FacturasVenta, 8510);
    informe_tipo("mnuInfVenPresuPendientes", Tipo::Presupuestos, 8502);
    informe_tipo("mnuInfVenProFormaPendientes", Tipo::ProForma, 8503);
    informe_tipo("mnuInfVenPedidosPendientes", Tipo::PedidosClientes, 8504);
    informe_tipo("mnuInfVenAlbaPendientes", Tipo::AlbaranesVenta, 8505);
    informe_tipo("mnuInfVenPendCobro", Tipo::FacturasVenta, 8506);
    informe_tipo("mnuInfVenBenAlbaranes", Tipo::AlbaranesVenta, 8507);
    informe_tipo("mnuInfVenBenFacturas", Tipo::FacturasVenta, 8508);
    informe_tipo("mnuInfVenBenNotas", Tipo::NotasVenta, 8509);
    seleccion("mnuInfComprasSeleccion", "Compras", false);
    seleccion("mnuInfComSelFamilia", "Compras", true);
    informe_tipo("mnuInfComFacturasRecibidas", Tipo::FacturasCompra, 8601);
    informe_tipo("mnuInfComFacturasDesglose", Tipo::FacturasCompra, 8605);
    informe_tipo("mnuInfComPedidosPendientes", Tipo::PedidosProveedores, 8602);
    informe_tipo("mnuInfComAlbaPendientes", Tipo::AlbaranesCompra, 8603);
    informe_tipo("mnuInfComPendPago", Tipo::FacturasCompra, 8604);
    informe("mnuInfSituacionCajas", "Cajas", 8701);
    informe("mnuInfRecibosMensual", schema::nombre_tesoreria(Tesoreria::Recibos), 8702);
    informe("mnuRecibosPendientes", schema::nombre_tesoreria(Tesoreria::Recibos), 8703);
    informe("mnuInfPagosMensual", schema::nombre_tesoreria(Tesoreria::PagosProveedores), 8704);
    informe("mnuInfPagosPedientes", schema::nombre_tesoreria(Tesoreria::PagosProveedores), 8705);
    informe("mnuInfRanArticulos", "Articulos", 8901);
    informe("mnuInfRanArtComprados", "Articulos", 8904);
    informe("mnuInfRanClientes", "Clientes", 8902);
    informe("mnuInfRanProveedores", "Proveedores", 8903);

    // Utilidades
    modificar("mnuUtiModArticulos", "Articulos");
    modificar("mnuUtiModClientes", "Clientes");
    modificar("mnuUtiModProveedores", "Proveedores");
    modificar("mnuUtiModRepresentantes", "Representantes");
    // Here the number only sets the window's modelo field. The extra registration under name and
    // number applies to frmListados alone.
    modificar("mnuUtiModTarifas", "Articulos", 9001);
    modificar("mnuUtiModBeneficios", "Articulos", 9005);
    modificar("mnuUtiModCompuestos", "Articulos", 9002);
    // The maintenance window is modal and guarded by access number 2; the hourglass stays off.
    modal("mnuUtiModMantenimiento", "frmArticulosMantenimiento", false)->contrasena = 2;
    ventana("mnuUtiFormatosImpresion", "frmFormatosImpresion");
    ventana("mnuUtiMensajesSMS", "frmUtiSMS");
    ventana("mnuUtiTelefonos", "frmTelefonos");
    ventana("mnuUtiAgenda", "frmUtiAgenda");
    ventana("mnuUtiCalculadora", "frmUtiCalculadora", {}, 0, false);
    ventana("mnuUtiImportacionDatos", "frmImportacionDatos");
    ventana("mnuUtiImportacionDocumentos", "frmImportacionDocumentos");
    ventana("mnuUtiEmisionRecibos", "frmEmisionRecibos", {}, 0, false);
    ventana("mnuUtiEnlaceContaplus", "frmEnlaceContaplus");
    accion("mnuHerReparar", Accion::Reparar);
    modal("mnuUtiDispositivos", "frmOpcionesTPV", false);
    ventana("mnuUtiOpcionesGenerales", "frmOpcionesGenerales", {}, 0, false);

    // Ventana
    accion("mnuVenOrganizar", Accion::CerrarTodas);

    // Ayuda
    accion("mnuAyuContenido", Accion::AyudaContenido);
    accion("mnuAyuBuscar", Accion::AyudaBuscar);
    accion("mnuAyuConexion", Accion::SoporteRemoto);
    accion("mnuAyuAcerca", Accion::Acerca, "frmAcerca", true);
    return t;
}

QMainWindow *principal() { return G.VentanaPrincipal; }

QString titulo_principal()
{
    return principal() ? principal()->windowTitle() : TituloAplicacion;
}

// The hourglass while the window loads: it goes back to normal as soon as the event loop runs
// again, that is once the window has loaded (a modal one inside its own loop).
void pon_reloj()
{
    // The lambda owns the hourglass through the shared pointer, so it outlives this function. A
    // zero timer fires only when an event loop runs, and the reset then lets go of it.
    QTimer::singleShot(0, qApp, [espera = std::make_shared<servicios::PunteroEspera>()]() mutable { espera.reset(); });
}

QVariant valor_miembro(const Miembro &m)
{
    // Members with an origin are worked out each time a window opens; the fixed ones return what
    // the table stored.
    switch (m.origen) {
    case OrigenMiembro::UltimaCaja:
        // The setting is text; it becomes a 64-bit number because asigna_miembro reads CajaActual
        // with toLongLong.
        return static_cast<qlonglong>(a_largo(settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"))));
    case OrigenMiembro::PrimeraEmpresaLibre:
        return primera_empresa_libre();
    case OrigenMiembro::Fijo:
        break;
    }
    return m.valor;
}

// New window of the class with its members and help context; null when not registered.
Ventana *nueva_ventana(const Despacho &d, const QString &clase)
{
    // The window is filled between its construction and its showing, so whatever it loads when
    // shown can already count on its document, its members and its help topic. The caller has to
    // show it, as nothing else takes charge of it here.
    Ventana *v = crea_ventana(clase);
    if (!v)
        return nullptr;
    if (clase == d.ventana) {
        asigna_documento(v, d);
        for (const Miembro &m : d.miembros)
            asigna_miembro(v, m.nombre, valor_miembro(m));
        // 0 means no topic in the row, and the property is then left unset.
        if (d.ayuda)
            v->setProperty(PropiedadContextoAyuda, d.ayuda);
    }
    return v;
}

void muestra(QWidget *v, bool esModal)
{
    if (esModal)
        muestra_modal(v);
    else
        muestra_ventana(v);
}

void forma_comun(const Despacho &d)
{
    // The check comes before the hourglass and the window: the prompt keeps the normal pointer and
    // a refusal leaves nothing to undo. With true as the last argument, a password given once is
    // not asked for again in the same run.
    if (d.contrasena >= 0 && !comprueba_acceso(d.contrasena, titulo_principal(), true))
        return;
    if (d.reloj)
        pon_reloj();
    // A class that is not registered gives null, and nothing is shown.
    if (Ventana *v = nueva_ventana(d, d.ventana))
        muestra(v, d.modal);
}

// Register entry dialog, then the window on the register it leaves in "UltimaCaja", whatever
// the dialog's outcome.
void entrada_de_caja(const Despacho &d)
{
    pon_reloj();
    if (Ventana *caja = crea_ventana(QStringLiteral("frmInicioTicket")))
        muestra_modal(caja);
    // Built only after the dialog has closed: filling CajaActual reads "UltimaCaja", which before
    // that would still name the previous register.
    if (Ventana *v = nueva_ventana(d, d.ventana))
        muestra_ventana(v);
}

// Works in two stages: actions that need nothing from the row are looked up among the plain
// routines, and the others go through the switch, each with its own checks and order of steps.
// ejecuta_item is the caller and catches what is thrown here.
void ejecuta(const Despacho &d)
{
    // The actions that are one routine each.
    static const std::pair<Accion, void (*)()> rutinas[] = {
        {Accion::Reparar, reparar_base_datos},   {Accion::AyudaContenido, ayuda_contenido},
        {Accion::AyudaBuscar, ayuda_buscar},     {Accion::SoporteRemoto, soporte_remoto},
        {Accion::Acerca, muestra_acerca},        {Accion::CerrarTodas, cierra_todas},
    };
    for (const auto &[accion, rutina] : rutinas)
        if (accion == d.accion)
            return rutina();
    switch (d.accion) {
    case Accion::Ventana:
        forma_comun(d);
        break;
    case Accion::Seleccion:
        // The count includes the main window, so 1 means nothing else is open; with one customer
        // window it is 2 and the change of company is refused.
        if (ventanas_cargadas() > 1) {
            mensaje(con_ventanas_abiertas(QStringLiteral("Debe salir primero de todas las ventanas abiertas.")),
                    Icono::Informacion, Botones::Aceptar, TituloAplicacion);
            return;
        }
        pon_reloj();
        muestra_seleccion_empresa();
        // Follows the dialog in every case, since its outcome is not tested here.
        activacion_principal();
        break;
    case Accion::Eliminar:
        pon_reloj();
        muestra_eliminar_empresa();
        break;
    case Accion::CopiasSeguridad:
        // Stricter than the test for the company selection: a count of 0, with no main window, is
        // refused as well.
        if (ventanas_cargadas() != 1) {
            mensaje(con_ventanas_abiertas(QStringLiteral("Debe cerrar primero todas las ventanas para hacer copias de seguridad.")),
                    Icono::Informacion, Botones::Aceptar, titulo_principal());
            return;
        }
        // From here on it opens like any other window; the row makes it modal.
        forma_comun(d);
        break;
    case Accion::Salir:
        if (principal())
            principal()->close();
        break;
    case Accion::Tickets:
        // Set before the dialog and not taken back if the user leaves it, so hay_tickets_abiertos
        // answers true from now on.
        G.TicketsAbiertos = true;
        entrada_de_caja(d);
        break;
    case Accion::CierreCaja:
        // The same register dialog as for tickets, but without marking the point of sale as
        // opened.
        entrada_de_caja(d);
        break;
    // Reached by no action of the routines table, because those have already returned.
    default:
        break;
    }
}

// Ends when the window closes, is hidden or is deleted.
class EsperaCierre : public QObject {
public:
    // Child of the window it watches, so it goes with the window; muestra_modal deletes it earlier
    // when the loop ends first.
    EsperaCierre(QWidget *w, QEventLoop *bucle) : QObject(w), m_bucle(bucle) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The end of the loop waits for its next turn, so the window finishes handling this event
        // first. The loop is the timer's context object, and a loop already destroyed cancels the
        // call.
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
            QTimer::singleShot(0, m_bucle, &QEventLoop::quit);
        // The window must still receive its own hide and close events.
        return false;
    }

private:
    // Not owned: it lives on the stack of muestra_modal.
    QEventLoop *m_bucle;
};

// Top-level Ventanas and the child windows of the MDI area.
QList<QWidget *> ventanas_sueltas()
{
    QList<QWidget *> lista;
    // A Ventana inside an MDI frame is not a window in Qt's sense and is left out here. The
    // callers take those from the area's own list, so none is listed twice. Hidden windows do
    // count.
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<Ventana *>(w) && w->isWindow())
            lista.append(w);
    return lista;
}

} // namespace

const QList<Despacho> &tabla_despacho()
{
    // Built once, on first use, and not changed afterwards; pointers to its rows stay valid for
    // the whole run.
    static const QList<Despacho> t = construye_tabla();
    return t;
}

const Despacho *despacho(const QString &item)
{
    // The lambda runs a single time and maps each item name to its place in the table, so finding
    // a row does not walk through the whole list.
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        for (int i = 0; i < tabla_despacho().size(); ++i)
            h.insert(tabla_despacho()[i].item, i);
        return h;
    }();
    // The match is exact, case included; an unknown name gives null.
    const auto it = indice.constFind(item);
    return it == indice.constEnd() ? nullptr : &tabla_despacho()[*it];
}

QStringList ventanas_necesarias(const Despacho &d)
{
    // Lists the names that must be registered before the item can run. mnuInfAlmInventario1 needs
    // "frmListados" and "frmListados 8101", mnuLisArticulos only "frmListados", and mnuVenTickets
    // the register dialog and its own window.
    switch (d.accion) {
    case Accion::Ventana:
    case Accion::CopiasSeguridad: {
        // A numbered report needs its definition too, registered as the window's name and its number.
        QStringList r{d.ventana};
        for (const Miembro &m : d.miembros)
            if (d.ventana == QLatin1String("frmListados") && m.nombre == QLatin1String("modelo"))
                r << d.ventana + QLatin1Char(' ') + m.valor.toString();
        return r;
    }
    case Accion::Tickets:
    case Accion::CierreCaja:
        return {QStringLiteral("frmInicioTicket"), d.ventana};
    default:
        // The remaining actions ask for nothing by name; the empty list makes item_disponible
        // answer true for them.
        return {};
    }
}

bool item_disponible(const QString &item)
{
    const Despacho *d = despacho(item);
    // An item without a row is never available, which also greys a toolbar button that names it.
    if (!d)
        return false;
    const QStringList necesarias = ventanas_necesarias(*d);
    return std::all_of(necesarias.begin(), necesarias.end(), [](const QString &n) { return ventana_registrada(n); });
}

void actualiza_items_disponibles()
{
    // Has to run after the windows are registered and the menus built, as it only reflects what is
    // there at this moment. Rows with no menu element are passed over.
    for (const Despacho &d : tabla_despacho())
        if (QAction *a = elemento_menu(d.item))
            a->setEnabled(item_disponible(d.item));
    actualiza_botones_disponibles();
}

void ejecuta_item(const QString &item)
{
    const Despacho *d = despacho(item);
    // Checked again although the menu is already greyed, because the toolbar and other callers
    // come here directly by name.
    if (!d || !item_disponible(item))
        return;
    // An exception must not travel out through Qt's event loop, so errors from any window opened
    // here end in this handler and the program goes on.
    try {
        ejecuta(*d);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void asigna_documento(Ventana *ventana, const Despacho &d)
{
    // A document type takes precedence over a treasury table; a row with neither leaves both
    // members of the window untouched.
    if (d.tipo)
        ventana->NombreDocumento = d.tipo;
    else if (d.tesoreria)
        ventana->NombreTabla = d.tesoreria->nombre;
}

void asigna_miembro(Ventana *ventana, const QString &nombre, const QVariant &valor)
{
    // Known names go to the fields of Ventana, anything else to a property of that name that the
    // window reads for itself. The type decides for "modelo": the number 8101 fills the field,
    // while the text "Familia" falls through to the property.
    if (nombre == QLatin1String("tabla"))
        ventana->tabla = valor.toString();
    else if (nombre == QLatin1String("AltaRapida"))
        ventana->AltaRapida = valor.toString();
    else if (nombre == QLatin1String("CodigoBusqueda"))
        ventana->CodigoBusqueda = valor.toString();
    else if (nombre == QLatin1String("CajaActual"))
        ventana->CajaActual = static_cast<long>(valor.toLongLong());
    else if (nombre == QLatin1String("modelo") && valor.typeId() != QMetaType::QString)
        ventana->modelo = static_cast<long>(valor.toLongLong());
    else
        ventana->setProperty(nombre.toUtf8().constData(), valor);
}

int contexto_ayuda(const QWidget *ventana)
{
    if (!ventana)
        return 0;
    // A property that was not set reads as 0, so the number from the dispatch row comes first and
    // the window's own is the fallback.
    const int n = ventana->property(PropiedadContextoAyuda).toInt();
    if (n > 0)
        return n;
    if (const auto *v = qobject_cast<const Ventana *>(ventana))
        return v->contextoAyuda();
    return 0;
}

void muestra_modal(QWidget *ventana)
{
    // A QDialog brings its own modal loop. Other widgets get one built by hand below. In both
    // cases the window deletes itself on closing, so callers must not use the pointer after this
    // call unless they guard it.
    if (auto *dialogo = qobject_cast<QDialog *>(ventana)) {
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->exec();
        return;
    }
    // Turns the widget into a separate dialog window above the main one. Changing the parent hides
    // a widget, so this has to come before show().
    ventana->setParent(principal(), Qt::Dialog);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowModality(Qt::ApplicationModal);
    QEventLoop bucle;
    // Showing the window runs its own code, which may close or even delete it; the guarded pointer
    // tells afterwards whether it still exists.
    QPointer<QWidget> viva(ventana);
    QPointer<EsperaCierre> espera = new EsperaCierre(ventana, &bucle);
    // Covers a window deleted directly, without a hide or close event reaching the watcher.
    QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    ventana->show();
    // Entered only while the window is really on screen. If it closed itself during show(), the
    // loop could be left waiting for an event that has already passed.
    if (viva && ventana->isVisible())
        bucle.exec(QEventLoop::DialogExec);
    // The program's end ends every loop at once, this one with the window still open: its close
    // later must not reach a loop that is gone.
    delete espera;
}

QStringList ventanas_abiertas()
{
    // Windows already closed are only waiting to be deleted: they are not loaded any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Named as the user knows it: its caption, else its frame's, else the document type that becomes
    // its caption once it is built; never its class.
    const auto titulo = [](const QWidget *w) {
        if (!w->windowTitle().isEmpty())
            return w->windowTitle();
        // Inside the MDI area the widget's parent is its frame, which may carry the caption when
        // the widget has none.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()); sub && !sub->windowTitle().isEmpty())
            return sub->windowTitle();
        if (auto *v = qobject_cast<const Ventana *>(w); v && v->NombreDocumento)
            return v->NombreDocumento->nombre;
        // Last resort when no caption and no document type are set.
        return w->objectName();
    };
    // Child windows come first, in the order they were opened, then the separate ones; the main
    // window itself is left out.
    QStringList abiertas;
    if (QMdiArea *area = area_mdi())
        for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
            // A frame whose window has gone holds nothing.
            if (QWidget *w = sub->widget())
                abiertas << titulo(w);
    for (QWidget *w : ventanas_sueltas())
        if (w != principal())
            abiertas << titulo(w);
    // An open device port counts like a window: it appears in the list and so holds back the
    // company selection and the backups too.
    if (anfitriones_con_puerto_abierto())
        abiertas << QStringLiteral("Puerto de dispositivo abierto desde \"Acerca de\"");
    return abiertas;
}

int ventanas_cargadas()
{
    // Asking for the count also carries out pending deletions, so a plain pointer to a window
    // closed earlier may be dead after this call.
    const int abiertas = int(ventanas_abiertas().size());
    return (principal() ? 1 : 0) + abiertas;
}

QString con_ventanas_abiertas(const QString &texto)
{
    // With two windows open, the text is followed by an empty line, the heading and two indented
    // lines, one caption on each. With none open it comes back unchanged.
    const QStringList abiertas = ventanas_abiertas();
    if (abiertas.isEmpty())
        return texto;
    return texto + QStringLiteral("\n\nVentanas abiertas:\n  ") + abiertas.join(QStringLiteral("\n  "));
}

void cierra_todas()
{
    if (QMdiArea *area = area_mdi()) {
        // A copy of the list, because closing a window changes the area's own.
        const QList<QMdiSubWindow *> hijas = area->subWindowList(QMdiArea::CreationOrder);
        // Newest first, so a window opened from another one closes before the one it came from.
        for (auto it = hijas.rbegin(); it != hijas.rend(); ++it) {
            QPointer<QMdiSubWindow> sub(*it);
            // A window that refuses to close stays. One that accepts but does not delete itself
            // would only be hidden and still count as loaded, so it is deleted here. The guarded
            // pointer covers a frame that vanished during close().
            if (sub->close() && sub && !sub->testAttribute(Qt::WA_DeleteOnClose))
                sub->deleteLater();
        }
    }
    for (QWidget *w : ventanas_sueltas()) {
        QPointer<QWidget> p(w);
        // The same treatment for separate windows, sparing the main one.
        if (w != principal() && w->close() && p && !w->testAttribute(Qt::WA_DeleteOnClose))
            w->deleteLater();
    }
    descarga_anfitriones();
    // Carries out the deletions now, so the closed windows are gone when this returns and not at
    // some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace shell
