// The party windows' activity tabs and their other-currency labels.
#include "masters/frmParte.h"

#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QGridLayout>
#include <QLabel>

using namespace servicios;

namespace maestros {

// Adds the activity tabs to the frame and keeps the other-currency labels in step with their
// boxes. The longer overload builds the statistics and monthly tabs and passes them to this one,
// which stores the three pointers, null or not, and adds a tab for those present. The labels sit
// in a hash keyed by box index, filled by etiqueta_otra_moneda and read at each box change.
void frmParte::añade_actividad(PestanaEstadisticas *e, PestanaAcumulados *a, PestanaDocumentos *d)
{
    estadisticas = e;
    acumulados = a;
    documentos = d;
    if (e)
        añade_pestana(e, QStringLiteral("&Estadísticas"), e);
    if (a)
        añade_pestana(a, QStringLiteral("&Acumulados"), a);
    if (d)
        añade_pestana(d, QStringLiteral("&Documentos"), d);
}

void frmParte::añade_actividad(CalculoEstadisticas calcula, std::vector<SerieMensual> series, AcumuladosAl acumula,
                               const QString &palabras, PestanaDocumentos *d)
{
    auto *e = new PestanaEstadisticas(this, std::move(calcula), palabras);
    // The date is read inside the lambda at each calculation, so a window left open past midnight
    // uses the new day.
    auto *a = new PestanaAcumulados(
        this, std::move(series), [acumula](qint32 codigo, const QStringList &c) { return acumula(codigo, c, QDate::currentDate()); },
        palabras, std::nullopt);
    añade_actividad(e, a, d);
}

QLabel *frmParte::etiqueta_otra_moneda(int caja, const char *nombre, QGridLayout *rejilla, int fila, int columna)
{
    auto *l = new QLabel;
    l->setObjectName(QString::fromUtf8(nombre));
    rejilla->addWidget(l, fila, columna);
    l->setVisible(G.MonedaDual);
    m_otra_moneda.insert(caja, l);
    return l;
}

void frmParte::al_cambiar_campo(int i)
{
    // A box without a label gives a null pointer here.
    QLabel *l = m_otra_moneda.value(i);
    if (!l)
        return;
    l->setText(servicios::importe_otra_moneda(servicios::importe_tecleado(texto(i)), G.MonedaPrincipal));
}

} // namespace maestros
