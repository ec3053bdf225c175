// The cash-register window's description and the register's figures.
#include "pos/cajas.h"

#include "schema/tipos_documento.h"
#include "services/globales.h"

using namespace maestros;
using namespace servicios;

namespace tpv {

DescripcionFichero descripcion_cajas()
{
    DescripcionFichero d = descripcion_de("Cajas", "Cajas", "caja", false, 6, {0});
    d.foco_pestana = {2};
    d.ayuda = 6001;
    // importe is set by assignment after the con_ chain, so the field is finished here before the
    // list takes it. Its number, 4, is not its place: it stands ahead of fields 2 and 3.
    CampoFichero saldo = campo_fichero(CajaSaldoInicial, "Saldo Inicial", "Saldo Inicial:", 0, 14, TeclasCampo::Decimal,
                                       TipoCampo::Simple)
                             .con_formato()
                             .con_dinero();
    saldo.importe = true;
    d.campos = junta({codigo_y_nombre(6), {
        saldo,
        campo_fichero(2, "Ubicacion", "Ubicación:", 0, 40),
        campo_fichero(3, "Observaciones", "Observaciones:", 0, 0).con_tag("ULTIMO"),
    }});
    return d;
}

namespace {

// Takes the engine's register figures and gives the kinds their monthly entries and column titles.
// tickets_suman is the one difference between the two variants built below.
calculos::Parte parte_caja(bool tickets_suman)
{
    calculos::Parte p = calculos::parte_cajas();
    struct Serie {
        const char *entrada, *cantidad, *importe;
    };
    // The monthly totals' entries and columns, in the order of the kinds; no entry: the kind's own name.
    const Serie series[] = {{"Tickets", "Nº Tickets", "Importe Tickets"},
                            {"Recibos", "Nº Recibos", "Importe Recibos"},
                            {nullptr, "Nº Ingresos", "Importe Ingresos"},
                            {nullptr, "Nº Pagos Proveedores", "Importe Pagos Proveedores"},
                            {nullptr, "Nº Pagos Representantes", "Importe Pagos Representantes"},
                            {nullptr, "Nº Pagos Empleados", "Importe Pagos Empleados"},
                            {nullptr, "Nº Gastos", "Importe Gastos"},
                            {"Cobros Notas de Venta", "Nº Cobros Notas Venta", "Importe Cobros Notas Venta"},
                            {"Pagos Notas de Compra", "Nº Pagos Notas Compra", "Importe Pagos Notas Compra"}};
    // Rows and kinds are paired by position alone, so a kind inserted or moved in parte_cajas
    // needs the same change in series. The double bound stops at the shorter of the two.
    for (size_t i = 0; i < p.tipos.size() && i < std::size(series); ++i) {
        calculos::TipoParte &t = p.tipos[i];
        t.entrada_mensual = series[i].entrada ? QString::fromUtf8(series[i].entrada) : t.tipo;
        t.titulo_cantidad = QString::fromUtf8(series[i].cantidad);
        t.titulo_importe = QString::fromUtf8(series[i].importe);
        t.primer_mes = i < 2;   // the months start at the first ticket or receipt
        // Tickets are found by name, not by position. cobrado is set in both variants; clase
        // becomes 1 only with tickets_suman and otherwise keeps the engine's value.
        if (t.tipo == schema::nombre_tipo(schema::Tipo::Tickets)) {
            t.cobrado = true;
            if (tickets_suman)
                t.clase = 1;
        }
    }
    return p;
}

} // namespace

const calculos::Parte &parte_caja_estadisticas()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const calculos::Parte p = parte_caja(false);
    return p;
}

const calculos::Parte &parte_caja_documentos()
{
    static const calculos::Parte p = parte_caja(true);
    return p;
}

FilasEstadisticas estadisticas_caja(qint32 caja, const RangoFechas &rango, const QStringList &clausulas)
{
    return estadisticas_parte(parte_caja_estadisticas(), caja, rango, clausulas);
}

// Reads the same description as acumulados_caja, so the series and the calculated months rest on
// the same kinds and entries.
std::vector<SerieMensual> series_caja() { return calculos::series_parte(parte_caja_estadisticas()); }

std::vector<MesCalculado> acumulados_caja(qint32 caja, const QStringList &clausulas, const QDate &hoy)
{
    return calculos::acumulados_parte(parte_caja_estadisticas(), caja, clausulas, hoy);
}

} // namespace tpv
