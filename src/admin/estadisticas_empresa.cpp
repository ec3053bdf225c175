// The company's statistics and monthly totals.
#include "admin/estadisticas_empresa.h"

#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

using namespace servicios;
using namespace calculos;

namespace admin {

namespace {

// The party description is built by parte_empresa on the first call and kept until the program
// ends, so the references handed out stay valid and later calls reuse the same object.
const Parte &empresa()
{
    static const Parte p = parte_empresa();
    return p;
}

// The company is the one key of every query.
Claves clave_empresa() { return claves_numericas({QVariant(qint64(0))}); }

} // namespace

// One key goes in, so the first set of figures is the one wanted; at(0) throws if the engine
// returns none.
FilasTexto estadisticas_empresa(const Rango &rango, const QStringList &clausulas)
{
    const Parte &p = empresa();
    // The flag is read once, so that the query and the row filter below agree.
    const bool serie_b = G.SerieBActiva;
    const FigurasParte f = figuras_parte(p, clave_empresa(), rango, clausulas, serie_b).at(0);
    FilasTexto r;
    r.emplace_back(QStringLiteral("Saldo Actual"), texto_importe_dual(f.saldo()));
    r.emplace_back(QStringLiteral("Saldo Tesoreria"), texto_importe_dual(f.saldo_tesoreria()));
    r.emplace_back(QStringLiteral("Fecha Ultima Factura"), f.ultimo.hay ? formatea(QVariant(f.ultimo.fecha)) : QString());
    r.emplace_back(QStringLiteral("Importe Ultima Factura"), f.ultimo.hay ? texto_importe_dual(f.ultimo.importe) : QString());
    // The figures are matched to the tables by position, so a skipped series B table must still
    // advance i.
    for (size_t i = 0; i < p.tipos.size(); ++i) {
        const TipoParte &t = p.tipos[i];
        if (t.serie_b && !serie_b)
            continue;
        r.emplace_back(QStringLiteral("Nº Total ") + t.palabra, formatea(QVariant(f.tipos[i].numero)));
        r.emplace_back(QStringLiteral("Importe Total ") + t.palabra, texto_importe_dual(f.tipos[i].importe));
    }
    return r;
}

std::vector<SerieMensualParte> series_empresa() { return series_parte(empresa()); }

std::vector<Mes> acumulados_empresa(const QStringList &clausulas, const QDate &hoy)
{
    return acumulados_parte(empresa(), clave_empresa(), clausulas, hoy);
}

} // namespace admin
