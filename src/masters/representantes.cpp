// The representative window's description (table, words, boxes, commission base, tag, bank block)
// and the representative's figures.
#include "masters/representantes.h"

#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

using namespace servicios;

namespace maestros {

// The shared person description comes first and is then extended; boxes 24 and 48 are named both
// in its list and in the bank account group, so renumbering one means changing the other.
DescripcionFichero descripcion_representantes()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    DescripcionFichero d = descripcion_persona("Representantes", "representante", {24, 25, 26, 27, 48, -1, -1});
    d.ayuda = 2004;
    // The fields already in the description are an argument of the join, so they are read before
    // the assignment and stay at the front; leaving them out would lose the person's own boxes.
    d.campos = junta({d.campos, {
        campo_fichero(13, "NIF", "N.I.F:", 0, 15).con_nif(),
        campo_fichero(14, "Comision", "% Comisión:", 0, 6, K::Decimal, T::Simple).con_formato(),
        lista(IndiceAplicar, "Aplicar Comision", "Aplicar comisión a:", 0, "", {"Total", "Base Imponible"},
              {"Total", "Base Imponible"}, "Total", 0),
        campo_fichero(15, "Antiguedad", "Antigüedad:", 0, 10, K::Cualquiera, T::Fecha).con_nuevo("hoy"),
        campo_fichero(18, "Archivo Imagen", "Arch. Imagen:", 0, 100, K::Cualquiera, T::Imagen).con_vista("ImagenRepresentante"),
        campo_fichero(20, "Banco", "Banco:", 0, 40),
    }, domicilio(21, 0, "", " Banco", false, 3), cuenta_bancaria(48, 24, 0), {
        campo_fichero(19, "Observaciones", "Observaciones:", 0, 0).con_tag("ULTIMO"),
    }});
    return d;
}

const calculos::Parte &parte_representante()
{
    static const calculos::Parte p = calculos::parte_representantes();
    return p;
}

namespace {

// The same party with every document read by its total instead of its commission.
const calculos::Parte &parte_totales()
{
    // The changes are made on a separate copy, so the definition that parte_representante shares
    // keeps its commission flags. The types keep their order and number, which lets both results
    // be read with one index.
    static const calculos::Parte p = [] {
        calculos::Parte t = calculos::parte_representantes();
        for (calculos::TipoParte &x : t.tipos)
            x.comision = false;
        return t;
    }();
    return p;
}

} // namespace

// The figures are computed twice for the same key, dates and clauses, once by commission and once
// by document total, and then woven into one list of label and text pairs.
FilasEstadisticas estadisticas_representante(qint32 representante, const RangoFechas &rango, const QStringList &clausulas)
{
    const calculos::Parte &p = parte_representante();
    // One key goes in, so the first element of each result is this representative's.
    const auto k = calculos::claves_numericas({representante});
    const bool b = G.SerieBActiva;
    const bool vacias = clausulas.isEmpty();
    const calculos::FigurasParte c = calculos::figuras_parte(p, k, rango, clausulas, b).at(0);
    const calculos::FigurasParte t = calculos::figuras_parte(parte_totales(), k, rango, clausulas, b).at(0);
    // With no clauses the amounts are left blank rather than shown as zero, while their labels
    // still appear.
    auto dual = [&](double v) { return vacias ? QString() : texto_importe_dual(v); };
    FilasEstadisticas r;
    // The balance comes from the commission figures; the totals would give the value of the
    // documents instead.
    r.emplace_back(QStringLiteral("Saldo Actual"), dual(c.saldo()));
    for (size_t i = 0; i < p.tipos.size(); ++i) {
        const calculos::TipoParte &x = p.tipos[i];
        // A type that is not counted, or one of series B while that series is inactive, gives no
        // rows. The index still advances, so later types stay matched.
        if (!x.cuenta || (x.serie_b && !b))
            continue;
        r.emplace_back(QStringLiteral("Nº Total ") + x.palabra, vacias ? QString() : formatea(t.tipos[i].numero));
        r.emplace_back(QStringLiteral("Importe Total ") + x.palabra, dual(t.tipos[i].importe));
        // The flag is read from the original definition, since the totals copy has it cleared
        // everywhere. A type with it gives three rows, one without it two.
        if (x.comision)
            r.emplace_back(QStringLiteral("Importe Comisiones ") + x.palabra, dual(c.tipos[i].importe));
    }
    // The last document depends on its own found flag and not on the clauses. Date and total come
    // from the totals run, the commission from the other.
    r.emplace_back(QStringLiteral("Fecha ") + p.ultimo, t.ultimo.hay ? formatea(QVariant(t.ultimo.fecha)) : QString());
    r.emplace_back(QStringLiteral("Importe ") + p.ultimo, t.ultimo.hay ? texto_importe_dual(t.ultimo.importe) : QString());
    r.emplace_back(QStringLiteral("Comision ") + p.ultimo, c.ultimo.hay ? texto_importe_dual(c.ultimo.importe) : QString());
    return r;
}

std::vector<SerieMensual> series_representante() { return calculos::series_parte(parte_representante()); }

std::vector<MesCalculado> acumulados_representante(qint32 representante, const QStringList &clausulas, const QDate &hoy)
{
    return calculos::acumulados_parte(parte_representante(), representante, clausulas, hoy);
}

} // namespace maestros
