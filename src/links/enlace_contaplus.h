// The accounting link: the settings of section "ContaPlus", the kinds of data it exports, the
// sub-account rule, the layouts of the journal XDIARIO and the sub-accounts XSUBCTA, and the export
// run that writes both tables for a range of numbers and marks the exported invoices.
#pragma once

#include "platform/dbase/dbase.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace enlaces {

// The eleven settings of section "ContaPlus", as typed (never validated).
struct ConfiguracionContaplus {
    QString Directorio, Clientes, Proveedores, IVARepercutido, IVASoportado, Recargo, Nivel, Ventas, Compras,
        Tesoreria, Caja;
};
// The link folder when none is stored: "ContaPlus" in the companies folder.
QString carpeta_enlace_defecto();
// Whether the typed link folder is the proposed one, which a run makes when it is not there yet.
bool es_carpeta_defecto(const QString &carpeta);
// Each key read, a missing or empty one giving its default.
ConfiguracionContaplus lee_configuracion();
// Writes all eleven keys, "Directorio" first and "Caja" last, each text unchanged.
void guarda_configuracion(const ConfiguracionContaplus &c);

// A kind of data the window offers: its source table, number field and second search field.
struct ClaseDatos {
    QString nombre, tabla, campo_numero, campo_busqueda;
};
// The six kinds, in the list's order ("Facturas de Venta" first).
const std::vector<ClaseDatos> &clases_datos();
const ClaseDatos *clase_datos(const QString &nombre);

// The summary of the record of that number shown beside a range field ("Fecha: ... Total: ...").
QString resumen_registro(const QString &clase, const QString &numero);

// The sub-account lengths the tables hold ("Nivel Subcuenta:").
inline constexpr int NivelMinimo = 4, NivelMaximo = 12;

// prefijo, then nivel - len(codigo) - 3 zeros, then codigo. A level that is not a whole number
// from NivelMinimo to NivelMaximo, or a code too long for it, throws db::Error 5 naming the setting.
QString codigo_subcuenta(const QString &prefijo, const QString &nivel, const QString &codigo);

// The field layouts of the accounting program's import tables.
const std::vector<dbase::Field> &campos_diario();
const std::vector<dbase::Field> &campos_subcuenta();
inline const QString FicheroDiario = QStringLiteral("XDIARIO.DBF");
inline const QString FicheroSubcuenta = QStringLiteral("XSUBCTA.DBF");

// What a run did: the records exported, or the error that stopped it (nothing was changed then).
struct ResultadoExportacion {
    bool fallo = false;
    int numero_error = 0;
    QString texto_error;
    qint64 traspasados = 0;
    qint64 ya_traspasados = 0;   // invoices of the range left out, exported before
    bool escritas = false;       // false: nothing to write, the tables were left as they were
};

// The invoices of the range already exported (marked), for the question before a run.
qint64 ya_traspasados(const QString &clase, qint32 desde, qint32 hasta);

// The run: the rows of the kind from desde to hasta become journal entries; both tables are written
// whole in the program folder and, when c.Directorio is not empty, in the link folder, and take
// their names together with the marks of the invoices in one transaction. Invoices already
// exported are left out and counted unless de_nuevo. A run with nothing to write leaves both tables
// as they are. The account settings the kind uses are checked first (digits for an account, a
// level the tables hold).
ResultadoExportacion exporta_contaplus(const QString &clase, qint32 desde, qint32 hasta,
                                       const ConfiguracionContaplus &c, const QString &carpeta_programa,
                                       bool de_nuevo = false);

} // namespace enlaces
