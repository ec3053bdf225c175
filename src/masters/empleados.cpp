// The employee window's description (its table, words, boxes, tags and bank block) and the
// employee's figures per machine and per month.
#include "masters/empleados.h"

#include "platform/db/database.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

using namespace servicios;

namespace maestros {

DescripcionFichero descripcion_empleados()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    DescripcionFichero d = descripcion_persona("Empleados", "empleado", {26, 27, 28, 29, 48, -1, 20});
    d.ayuda = 3002;
    const char *ban = "Datos Bancarios";
    d.campos = junta({d.campos, {
        campo_fichero(12, "NIF", "N.I.F:", 0, 15).con_nif(),
        campo_fichero(13, "Antiguedad", "Antigüedad:", 0, 10, K::Cualquiera, T::Fecha).con_nuevo("hoy"),
        campo_fichero(18, "Archivo Imagen", "Archivo Imagen:", 0, 100, K::Cualquiera, T::Imagen).con_vista("ImagenEmpleado"),
        campo_fichero(IndicePrecioHora, "Precio Hora", "Pr. Hora:", 0, 14, K::Decimal, T::Simple).con_formato().con_dinero(),
        campo_fichero(17, "Afiliacion", "N. Afiliación:", 0, 15),
        campo_fichero(15, "Registro", "Registro:", 0, 25),
        campo_fichero(20, "Banco", "Banco:", 0, 40, K::Cualquiera, T::Texto, ban),
    }, domicilio(21, 0, ban, " Banco"), cuenta_bancaria(48, 26, 0, ban), {
        campo_fichero(19, "Observaciones", "Observaciones:", 0, 0).con_tag("ULTIMO"),
    }});
    return d;
}

// The description is built on the first call and then kept in a function-level static, so the
// returned reference stays valid until the program ends. The statistics, the series and the
// monthly totals below read this one object.
const calculos::Parte &parte_tecnico()
{
    static const calculos::Parte p = calculos::parte_tecnicos();
    return p;
}

QStringList columnas_maquinas(QStringList &codigos)
{
    codigos.clear();
    QStringList titulos{QStringLiteral("Maquina"), QStringLiteral("[Todos]")};
    db::Query q(G.BaseDatos(), QStringLiteral("SELECT \"Codigo\", \"Marca\", \"Modelo\" FROM \"Maquinas\" ORDER BY \"Codigo\""));
    while (q.next()) {
        // The code is kept as the plain text of its value, while the title shows it through
        // formatea.
        codigos << q.value(0).toString();
        titulos << formatea(q.value(0)) + QStringLiteral(". ") + formatea(q.value(1)) + QLatin1Char(' ') + formatea(q.value(2));
    }
    return titulos;
}

// Each row begins with its title and gets one cell from every block of figures, so the cells keep
// the order in which figuras_por_maquina returns the blocks.
FilasColumnas estadisticas_empleado(qint32 empleado, const QStringList &maquinas, const RangoFechas &rango,
                                    const QStringList &clausulas)
{
    const calculos::Parte &p = parte_tecnico();
    const auto k = calculos::claves_numericas({empleado});
    FilasColumnas filas = {{QStringLiteral("Nº Total P. Asistencia")},    {QStringLiteral("Suma Horas P. Asistencia")},
                           {QStringLiteral("Nº Total Pagos")},            {QStringLiteral("Importe Total Pagos")},
                           {QStringLiteral("Fecha Ultimo P. Asistencia")}, {QStringLiteral("Fecha Primer P. Asistencia")}};
    for (const calculos::FigurasParte &f : calculos::figuras_por_maquina(p, k, rango, clausulas, maquinas)) {
        // Type 0 of the parts is the assistance reports and type 1 the payments, so this relies on
        // the order set in parte_tecnicos. A missing type makes at() throw.
        const auto &partes = f.tipos.at(0), &pagos = f.tipos.at(1);
        filas[0] << formatea(partes.numero);
        filas[1] << formatea(QVariant(partes.cantidad));
        filas[2] << formatea(pagos.numero);
        filas[3] << texto_importe_dual(pagos.importe);
        // With no report there is no date, and an empty cell is added instead, which keeps the
        // later machines under their own column.
        filas[4] << (f.ultimo.hay ? formatea(QVariant(f.ultimo.fecha)) : QString());
        filas[5] << (f.primero.hay ? formatea(QVariant(f.primero.fecha)) : QString());
    }
    return filas;
}

std::vector<SerieMensual> series_empleado() { return calculos::series_parte(parte_tecnico()); }

std::vector<MesCalculado> acumulados_empleado(qint32 empleado, const std::optional<QString> &maquina,
                                              const QStringList &clausulas, const QDate &hoy)
{
    // Only the machine is set in the filter; without a value in maquina, filtro.maquina has none
    // either.
    RangoFechas filtro;
    filtro.maquina = maquina;
    return calculos::acumulados_parte(parte_tecnico(), empleado, clausulas, hoy, filtro);
}

} // namespace maestros
