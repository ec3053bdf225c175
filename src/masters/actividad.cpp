// The activity tabs' figures: company clauses with their passwords, and the built windows' parties.
#include "masters/actividad.h"

#include "calculations/otra_empresa.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "services/contrasenas.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "shell/empresas.h"

#include <QLocale>
#include <QSet>

using namespace servicios;
using namespace shell;
using namespace calculos;

namespace maestros {

using calculos::Origen;
using calculos::origen_empresa;

namespace {

// File names, in upper case, of the companies already admitted in this run; the passwords
// themselves are not kept. It lives until the program ends or olvida_contraseñas_empresas empties
// it.
QSet<QString> &empresas_aceptadas()
{
    static QSet<QString> s;
    return s;
}

// The company password stored in a file; nullopt when its company record cannot be read.
// The stored password of another company; nothing when the file cannot be read now (held elsewhere,
// damaged), with the reason in error.
std::optional<QString> contraseña_guardada(const QString &clausula, QString &error)
{
    try {
        const Origen o = origen_empresa(clausula);
        db::Query c(o.bd, QStringLiteral("SELECT * FROM ") + o.tabla(QStringLiteral("Datos Empresa")) + QStringLiteral(" LIMIT 1"));
        // The field is looked for by name among all the columns, ignoring case; naming it in the
        // SELECT would make the query fail on a file that lacks it. campo stays -1 when it is not
        // found.
        int campo = -1;
        for (int i = 0; i < c.columnCount(); ++i)
            if (c.columnName(i).compare(QStringLiteral("Contraseña"), Qt::CaseInsensitive) == 0)
                campo = i;
        // An older file without the field has no password.
        if (!c.next() || campo < 0)
            return QString();
        return calculos::texto_de(c.value(campo));
    } catch (const db::Error &e) {
        // Only db::Error is turned into nullopt; other exceptions go on to the caller. An empty
        // text and nullopt differ: the first admits the company without a question, the second
        // leaves it out.
        error = e.text();
        return std::nullopt;
    }
}

} // namespace

// Without other companies the result is one empty clause, not an empty list: the statistics
// functions below take an empty list as a request for captions without values.
QStringList clausulas_empresas(bool otras_empresas, const PreguntasEmpresas &preguntas)
{
    if (!otras_empresas)
        return {QString()};
    QStringList r;
    // Reset before the walk, as siguiente_empresa takes no argument to say where to begin. The
    // walk ends at the first empty name.
    G.IndiceEmpresas = 0;
    for (QString f = siguiente_empresa(); !f.isEmpty(); f = siguiente_empresa()) {
        // The file name goes between spaces: "02.MDB" gives " IN 02.MDB ". The same text serves to
        // read the stored password and as the clause returned.
        const QString clausula = QStringLiteral(" IN ") + f + QLatin1Char(' ');
        // The open company is never asked for, nor one already admitted. Both comparisons ignore
        // case, so "02.mdb" and "02.MDB" count as the same file.
        if (f.compare(G.FicheroEmpresa, Qt::CaseInsensitive) != 0 && !empresas_aceptadas().contains(f.toUpper())) {
            QString error;
            const std::optional<QString> guardada = contraseña_guardada(clausula, error);
            if (!guardada) {
                // Left out, and asked again next time.
                preguntas.aviso(rechaza(QStringLiteral("No se puede comprobar la contraseña de la empresa ") + f
                                            + QStringLiteral(": ") + error + QStringLiteral("\nSus datos no se incluyen."),
                                        Icono::Exclamacion));
                continue;
            }
            if (!guardada->isEmpty()) {
                const QString respuesta =
                    preguntas.contraseña(QStringLiteral("Introduzca la contraseña para la empresa \n") + f);
                // An empty answer, which is what cancelling gives, is refused without being
                // compared. The continue skips the insertion below, so the next computation asks
                // for this company again.
                if (respuesta.isEmpty() || !comprueba_contrasena(respuesta, *guardada)) {
                    preguntas.aviso(rechaza(QStringLiteral("Contraseña de empresa incorrecta.")));
                    continue;
                }
            }
            // Reached by a right answer and also by a company with no password; from here on
            // neither is read or asked about again in this run.
            empresas_aceptadas().insert(f.toUpper());
        }
        r << clausula;
    }
    return r;
}

void olvida_contraseñas_empresas() { empresas_aceptadas().clear(); }

// The engine works on a list of keys and returns one set of figures per key. Only one key is
// given, so at(0) is its set.
FilasEstadisticas estadisticas_parte(const calculos::Parte &p, qint32 codigo, const RangoFechas &rango,
                                     const QStringList &clausulas)
{
    const auto f = calculos::figuras_parte(p, calculos::claves_numericas({codigo}), rango, clausulas, G.SerieBActiva);
    // The last argument is true only for an empty list of clauses; the single empty clause of the
    // open company counts as one and gives values.
    return calculos::filas_estadisticas(p, f.at(0), G.SerieBActiva, clausulas.isEmpty());
}

FilasEstadisticas estadisticas_lineas(const calculos::ParteLineas &p, const QVariant &codigo, const RangoFechas &rango,
                                      const QStringList &clausulas)
{
    // The party decides the type of its key: an article's code travels as text, a tax type's as a
    // number. Both end as a list of one, hence at(0) below.
    const calculos::Claves k = p.clave_texto ? calculos::claves_texto({codigo}) : calculos::claves_numericas({codigo});
    const auto f = calculos::figuras_lineas(p, k, rango, clausulas, G.SerieBActiva);
    return calculos::filas_estadisticas(p, f.at(0), G.SerieBActiva, clausulas.isEmpty());
}

namespace {

// Built on the first call and kept until the program ends, so the reference handed out stays valid
// and the client functions below share one definition.
const calculos::Parte &clientes()
{
    static const calculos::Parte p = calculos::parte_clientes();
    return p;
}

const calculos::ParteLineas &tipos_impuestos()
{
    static const calculos::ParteLineas p = calculos::parte_tipos_impuestos();
    return p;
}

} // namespace

FilasEstadisticas estadisticas_cliente(qint32 cliente, const RangoFechas &rango, const QStringList &clausulas)
{
    return estadisticas_parte(clientes(), cliente, rango, clausulas);
}

FilasEstadisticas estadisticas_tipo_impuesto(qint32 tipo, const RangoFechas &rango, const QStringList &clausulas)
{
    // The number is wrapped in a QVariant here, because estadisticas_lineas accepts text keys too.
    return estadisticas_lineas(tipos_impuestos(), tipo, rango, clausulas);
}

std::vector<SerieMensual> series_cliente() { return calculos::series_parte(clientes()); }
std::vector<SerieMensual> series_tipo_impuesto() { return calculos::series_lineas(tipos_impuestos()); }

// The last month comes from hoy, given by the caller and not read from the clock here, so the same
// data and date give the same months.
std::vector<MesCalculado> acumulados_cliente(qint32 cliente, const QStringList &clausulas, const QDate &hoy)
{
    return calculos::acumulados_parte(clientes(), cliente, clausulas, hoy);
}

std::vector<MesCalculado> acumulados_tipo_impuesto(qint32 tipo, const QStringList &clausulas, const QDate &hoy)
{
    return calculos::acumulados_lineas(tipos_impuestos(), tipo, clausulas, hoy);
}

std::vector<TipoDocumentoLista> tipos_documentos_cliente() { return calculos::tipos_visibles(clientes()); }

// The Spanish locale is fixed, so the name does not depend on the machine's language. The year is
// filled to four digits: month 1 of 987 gives "enero 0987". QLocale has no name for a month
// outside 1 to 12, which leaves only the space and the year.
QString etiqueta_mes(int mes, int anio)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).monthName(mes, QLocale::LongFormat) + QLatin1Char(' ')
           + QString::number(anio).rightJustified(4, QLatin1Char('0'));
}

std::vector<std::pair<QString, QString>> articulos_de(const QString &campo, qint32 codigo)
{
    std::vector<std::pair<QString, QString>> r;
    // A column name cannot be a bound parameter, so campo is quoted into the statement, while the
    // code is bound to the question mark.
    db::Query c(G.BaseDatos(),
                QStringLiteral("SELECT \"Referencia\", \"Descripcion\" FROM \"Articulos\" WHERE ") + db::quoted(campo)
                    + QStringLiteral(" = ? ORDER BY \"Referencia\""),
                {codigo});
    while (c.next())
        r.emplace_back(formatea(c.value(0)), formatea(c.value(1)));
    return r;
}

// columnas must hold at least one name: the first also sets the order, and first() on an empty
// list is not valid. With {"Numero", "Fecha"} the rows come sorted by Numero.
std::vector<QStringList> registros_de(const QString &tabla, const QString &campo, qint32 codigo, const QStringList &columnas)
{
    QStringList nombres;
    for (const QString &c : columnas)
        nombres << db::quoted(c);
    std::vector<QStringList> r;
    db::Query c(G.BaseDatos(),
                QStringLiteral("SELECT ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + db::quoted(tabla)
                    + QStringLiteral(" WHERE ") + db::quoted(campo) + QStringLiteral(" = ? ORDER BY ") + nombres.first(),
                {codigo});
    while (c.next()) {
        QStringList fila;
        // Cells follow the order of columnas, so cell i of each row belongs to column i.
        for (int i = 0; i < columnas.size(); ++i)
            fila << formatea(c.value(i));
        r.push_back(fila);
    }
    return r;
}

} // namespace maestros
