// Copies between company files. Fields go by name, so a table whose columns stand in another
// order, or that has fields the other lacks, still copies each value into its own field.
#include "admin/traspaso.h"

#include "admin/copias.h"
#include "admin/empresa.h"

#include "schema/tipos_documento.h"
#include "services/contrasenas.h"
#include "platform/db/cursor.h"
#include "services/formatos.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <memory>
#include <optional>
#include <vector>

using namespace servicios;

namespace admin {

namespace {

// Copies master tables and documents from one company file into another. importa_datos and
// importa_documentos open the source read-only behind its password check, require the target to be
// free and open a transaction on it. An Escritura then matches fields by name and finds, inserts
// or updates each row, and a Dependientes does the same for the rows that hang from each parent
// just written. The discounts take their own path, as one record updated in place. Passwords
// accepted for a source are kept in one static table until they are forgotten.
const QString kDescuentos = QStringLiteral("Tabla Descuentos");

// A source row: its values by field name (lower case, as the engine matches names).
struct Fila {
    QHash<QString, QVariant> valores;
    QVariantList orden;   // values in column order
};

std::vector<Fila> lee_filas(db::Database &d, const QString &sql, const QVariantList &params = {})
{
    std::vector<Fila> filas;
    // shared_from_this needs d to be owned by a shared_ptr already; a database built on the stack
    // would throw here. The whole result is held in memory, so this suits short selections.
    db::Query q(d.shared_from_this(), sql, params);
    while (q.next()) {
        Fila f;
        for (int i = 0; i < q.columnCount(); ++i) {
            // Names go in as lower case, and escribe_por_nombre must look them up the same way. If
            // a statement returned two columns of one name, the later value would replace the
            // earlier.
            f.valores.insert(q.columnName(i).toLower(), q.value(i));
            f.orden.append(q.value(i));
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

// Finds the field that orders the reading of the source. A leading minus in an index field is not
// part of its name and is cut off, so "-Numero" gives "Numero". A table without indexes falls back
// on its first field.
QString primer_campo_clave(db::Database &d, const QString &tabla)
{
    const auto indices = d.indexes(tabla);
    if (!indices.empty() && !indices[0].fields.isEmpty()) {
        QString c = indices[0].fields[0];
        return c.startsWith(QLatin1Char('-')) ? c.mid(1) : c;
    }
    const auto campos = d.fields(tabla);
    if (campos.empty())
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
    return campos[0].name;
}

void exige_tabla(db::Database &d, const QString &tabla)
{
    if (!d.hasTable(tabla))
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se encuentra la tabla '%1' en %2.")
                                                .arg(tabla, QFileInfo(d.path()).fileName()));
}

// Decides what a prices-only import may write. An article already in the target keeps its other
// fields, and a new one gets no values from the source beyond these.
bool campo_de_precios(const QString &campo)
{
    return campo.startsWith(QLatin1String("PVP"), Qt::CaseInsensitive)
           || campo.compare(QLatin1String("Tipo Articulo"), Qt::CaseInsensitive) == 0
           || campo.compare(QLatin1String("Descripcion"), Qt::CaseInsensitive) == 0
           || campo.compare(QLatin1String("Referencia"), Qt::CaseInsensitive) == 0;
}

// Every field of the target row that the source has takes the source's value.
void escribe_por_nombre(db::TableRecordset &t, const Fila &f, bool solo_precios = false)
{
    for (const db::FieldDef &campo : t.fields()) {
        // Counter fields are passed over, so the target keeps its own numbering. A field the
        // source lacks is not touched either and keeps the value it had.
        if (campo.type == db::FieldType::Counter || (solo_precios && !campo_de_precios(campo.name)))
            continue;
        const auto it = f.valores.constFind(campo.name.toLower());
        if (it != f.valores.constEnd())
            t.setValue(campo.name, *it);
    }
}

// How the rows of a source statement go into a target table: each target field the source has
// (by name, as the engine matches names) takes its column, copied as stored where both fields are
// alike and converted otherwise. The statements are compiled once for the whole run.
class Escritura {
public:
    // clave: the target fields a row is sought by; solo: the fields written, when given.
    Escritura(db::Database &origen, db::Database &destino, const QString &tabla, const db::Cursor &fuente,
              const QStringList &clave, const std::function<bool(const QString &)> &solo = {})
    {
        QHash<QString, db::FieldDef> de_origen;
        for (const db::FieldDef &f : origen.fields(tabla))
            de_origen.insert(f.name.toLower(), f);
        QHash<QString, int> columnas;
        for (int i = 0; i < fuente.columnCount(); ++i)
            columnas.insert(fuente.columnName(i).toLower(), i);
        auto campo = [&](const db::FieldDef &f) {
            Campo c{f, columnas.value(f.name.toLower(), -1), std::nullopt};
            const auto o = de_origen.constFind(f.name.toLower());
            // A value may be copied raw when the types match, the source's size limit fits within
            // the target's, and a required target field is required in the source too. Text of 30
            // into Text of 50 is copied as stored; Text of 50 into Text of 30 goes through
            // toStorage, which is given the target's definition.
            const bool igual = o != de_origen.constEnd() && o->type == f.type
                               && (f.type != db::FieldType::Text || f.size <= 0 || (o->size > 0 && o->size <= f.size))
                               && (o->required || !f.required);
            // A set type is what marks the field for conversion. When the source table does not
            // define the field, the target's own type stands in.
            if (!igual)
                c.tipo_origen = o != de_origen.constEnd() ? std::optional(o->type) : std::optional(f.type);
            return c;
        };
        QStringList nombres, marcas, donde;
        for (const db::FieldDef &f : destino.fields(tabla)) {
            if (clave.contains(f.name, Qt::CaseInsensitive)) {
                // A key field enters both lists even when the source has no such column, so the
                // question marks and m_clave stay in step. This comes before the Counter test
                // below: a counter can be searched by, though it is not written.
                m_clave.push_back(campo(f));
                donde << db::quoted(f.name) + QStringLiteral(" = ?");
            }
            if (f.type == db::FieldType::Counter || (solo && !solo(f.name)))
                continue;
            Campo c = campo(f);
            // A target field with no column in the source is left out of both statements, so an
            // insert gives it the table's default and an update leaves it alone.
            if (c.columna < 0)
                continue;
            m_campos.push_back(c);
            nombres << db::quoted(f.name);
            // Numbered markers let the INSERT and the UPDATE share the same positions, so pon can
            // fill either one. The size is read after the push, so the first marker is ?1.
            marcas << QStringLiteral("?%1").arg(m_campos.size());
        }
        const QString t = db::quoted(tabla);
        m_busca.emplace(destino, QStringLiteral("SELECT rowid FROM ") + t + QStringLiteral(" WHERE ")
                                     + donde.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 1"));
        // With no writable field in common, the row is still created, from the table's defaults
        // alone.
        m_inserta.emplace(destino, nombres.isEmpty() ? QStringLiteral("INSERT INTO ") + t + QStringLiteral(" DEFAULT VALUES")
                                                     : QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (")
                                                           + nombres.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                                           + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // With nothing to set, the UPDATE would not be valid SQL, so m_actualiza stays empty and
        // actualiza returns at once. The rowid takes the marker after the fields: with three of
        // them it is ?4.
        if (!nombres.isEmpty()) {
            QStringList pares;
            for (int i = 0; i < nombres.size(); ++i)
                pares << nombres.at(i) + QStringLiteral(" = ") + marcas.at(i);
            m_actualiza.emplace(destino, QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + pares.join(QStringLiteral(", "))
                                             + QStringLiteral(" WHERE rowid = ?%1").arg(nombres.size() + 1));
        }
    }

    // The target row with the source row's key: its rowid, 0 when there is none.
    qint64 busca(const db::Cursor &fuente)
    {
        // The reset has to come first: SQLite refuses new bindings on a statement that has been
        // stepped and not reset.
        m_busca->reset({});
        for (size_t i = 0; i < m_clave.size(); ++i) {
            const Campo &c = m_clave[i];
            // In SQL nothing equals null, so a source without the key column finds no match and
            // its rows are treated as new.
            if (c.columna < 0)
                m_busca->bind(int(i) + 1, QVariant());
            else if (c.tipo_origen)
                m_busca->bind(int(i) + 1, db::toStorage(c.destino, db::fromStorage(*c.tipo_origen, fuente.value(c.columna))));
            else
                m_busca->bind(int(i) + 1, fuente, c.columna);
        }
        return m_busca->next() ? m_busca->integer(0) : 0;
    }

    void inserta(const db::Cursor &fuente)
    {
        m_inserta->reset({});
        pon(*m_inserta, fuente);
        m_inserta->run();
    }

    // fila is the rowid that busca returned for this same source row. The search and the update
    // are separate statements, so filling one does not disturb the other.
    void actualiza(qint64 fila, const db::Cursor &fuente)
    {
        if (!m_actualiza)
            return;
        m_actualiza->reset({});
        pon(*m_actualiza, fuente);
        m_actualiza->bind(int(m_campos.size()) + 1, fila);
        m_actualiza->run();
    }

private:
    // columna is the position in the source statement, or -1 when it has no such column. That can
    // stay in m_clave but not in m_campos, so pon reads its columns without checking.
    struct Campo {
        db::FieldDef destino;
        int columna = -1;
        std::optional<db::FieldType> tipo_origen;   // set when the value is converted
    };

    void pon(db::Cursor &st, const db::Cursor &fuente) const
    {
        for (size_t i = 0; i < m_campos.size(); ++i) {
            const Campo &c = m_campos[i];
            if (c.tipo_origen)
                st.bind(int(i) + 1, db::toStorage(c.destino, db::fromStorage(*c.tipo_origen, fuente.value(c.columna))));
            else
                st.bind(int(i) + 1, fuente, c.columna);
        }
    }

    std::vector<Campo> m_campos, m_clave;
    std::optional<db::Cursor> m_busca, m_inserta, m_actualiza;
};

// The rows of a dependent table (composition lines, format items) that go with each parent row,
// each sought by the target's first index and always written; set up at the first parent.
class Dependientes {
public:
    // No table is looked at here, so an import that writes no parent row does not fail for lack of
    // the dependent table. Both databases are held by reference and must outlive the object.
    Dependientes(db::Database &origen, db::Database &destino, const QString &tabla, const QString &campo,
                 const QStringList &orden)
        : m_origen(origen), m_destino(destino), m_tabla(tabla), m_campo(campo), m_orden(orden)
    {
    }

    // The rows of the parent whose key is the column columna of padre.
    void traspasa(const db::Cursor &padre, int columna)
    {
        if (!m_fuente) {
            exige_tabla(m_origen, m_tabla);
            exige_tabla(m_destino, m_tabla);
            QStringList partes;
            for (const QString &o : m_orden)
                partes.append(db::quoted(o));
            // The source statement must exist before the Escritura below, which reads the column
            // names from it.
            m_fuente.emplace(m_origen, QStringLiteral("SELECT * FROM ") + db::quoted(m_tabla) + QStringLiteral(" WHERE ")
                                           + db::quoted(m_campo) + QStringLiteral(" = ? ORDER BY ")
                                           + partes.join(QStringLiteral(", ")));
            QStringList claves;
            const auto indices = m_destino.indexes(m_tabla);
            // The target table needs at least one index, as there is no fallback to its first
            // field here. All the fields of that index form the key, so a line is found by its
            // parent and its own number when the index holds both.
            for (const QString &c : indices.at(0).fields)
                claves << (c.startsWith(QLatin1Char('-')) ? c.mid(1) : c);
            m_escritura.emplace(m_origen, m_destino, m_tabla, *m_fuente, claves);
        }
        m_fuente->reset({});
        // Without a key column the parameter is null, which matches no row, so nothing is copied
        // for this parent.
        if (columna < 0)
            m_fuente->bind(1, QVariant());
        else
            m_fuente->bind(1, padre, columna);
        while (m_fuente->next()) {
            if (const qint64 fila = m_escritura->busca(*m_fuente))
                m_escritura->actualiza(fila, *m_fuente);
            else
                m_escritura->inserta(*m_fuente);
        }
    }

private:
    db::Database &m_origen, &m_destino;
    QString m_tabla, m_campo;
    QStringList m_orden;
    std::optional<db::Cursor> m_fuente;
    std::optional<Escritura> m_escritura;
};

// The position of a column of the statement by name (any case); -1 when missing.
int columna_de(const db::Cursor &c, const QString &nombre)
{
    for (int i = 0; i < c.columnCount(); ++i)
        if (c.columnName(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The typed value of a column of the source row (null when missing), as the program reads it.
QVariant valor_de(db::Database &origen, const QString &tabla, const db::Cursor &c, int columna)
{
    if (columna < 0)
        return {};
    const QString nombre = c.columnName(columna);
    // Looks the field up on every call, which is acceptable because it is used for the overwrite
    // question and not for each row copied. A column the table does not define comes back
    // unconverted.
    for (const db::FieldDef &f : origen.fields(tabla))
        if (f.name.compare(nombre, Qt::CaseInsensitive) == 0)
            return db::fromStorage(f.type, c.value(columna));
    return c.value(columna);
}

// Replaces the values of the target's single discounts record. No row is ever added, so a target
// without one is an error, while an empty source leaves the target as it is and returns 0. The
// overwrite option is not consulted here.
int traspasa_descuentos(db::Database &origen, db::Database &destino, const OpcionesTraspaso &op)
{
    exige_tabla(origen, kDescuentos);
    exige_tabla(destino, kDescuentos);
    const auto filas = lee_filas(origen, QStringLiteral("SELECT * FROM ") + db::quoted(kDescuentos) + QStringLiteral(" LIMIT 1"));
    if (filas.empty())
        return 0;
    auto t = destino.openTable(kDescuentos);
    if (t->eof())
        throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("La tabla 'Tabla Descuentos' de %1 no tiene su registro.")
                                                    .arg(QFileInfo(destino.path()).fileName()));
    if (op.empieza)
        op.empieza(kDescuentos);
    if (op.progreso)
        op.progreso(0, 1);
    t->edit();
    escribe_por_nombre(*t, filas.front());
    t->update();
    return 1;
}

std::shared_ptr<db::Database> abre_fichero_origen(const QString &origen)
{
    // The name is tested before the file is opened, and the connection is read-only, so an import
    // cannot change its source.
    if (!nombre_fichero_empresa(origen))
        throw db::Error(db::ErrCannotOpen, QStringLiteral("'%1' no es un archivo de empresa.").arg(origen));
    return db::Database::open(origen, db::OpenMode::ReadOnly);
}

// Accepted sources by their full path, with the stored password they were accepted with.
QHash<QString, QString> &origenes_aceptados()
{
    // Lives as long as the program, so a password given once serves later imports until
    // olvida_origenes_aceptados clears it.
    static QHash<QString, QString> h;
    return h;
}

QString clave_origen(const QString &fichero)
{
    const QFileInfo f(fichero);
    // The canonical path makes a relative path or a symbolic link lead to the same entry as the
    // file itself. It is empty when the file does not exist, and then the absolute path is used.
    const QString canonica = f.canonicalFilePath();
    return canonica.isEmpty() ? f.absoluteFilePath() : canonica;
}

QString contraseña_guardada(db::Database &d)
{
    exige_tabla(d, QStringLiteral("Datos Empresa"));
    // An older file without the field has no password.
    if (!d.hasField(QStringLiteral("Datos Empresa"), QStringLiteral("Contraseña")))
        return QString();
    return d.scalar(QStringLiteral("SELECT \"Contraseña\" FROM \"Datos Empresa\" LIMIT 1")).toString();
}

bool aceptado(const QString &fichero, const QString &guardada)
{
    if (guardada.isEmpty())
        return true;
    const auto it = origenes_aceptados().constFind(clave_origen(fichero));
    // The stored password must still be the one seen at acceptance. If the company changes it
    // afterwards, the entry no longer matches and the password has to be given again.
    return it != origenes_aceptados().constEnd() && *it == guardada;
}

// The source file, once its password (if any) has been given in this run.
std::shared_ptr<db::Database> abre_origen(const QString &origen)
{
    // The password is read over the same connection that is then returned, so the file checked is
    // the file the caller reads.
    auto d = abre_fichero_origen(origen);
    if (!aceptado(origen, contraseña_guardada(*d)))
        throw db::Error(db::ErrCannotOpen, QStringLiteral("La empresa de '%1' tiene contraseña: no se lee sin ella.")
                                               .arg(QFileInfo(origen).fileName()));
    return d;
}

} // namespace

// Returns the number of main rows written, without counting dependent ones. It opens no
// transaction itself: the caller must hold one on destino, or a failure halfway would leave the
// rows already copied.
int traspasa_tabla(db::Database &origen, db::Database &destino, const QString &tabla, const OpcionesTraspaso &op)
{
    if (tabla == kDescuentos)
        return traspasa_descuentos(origen, destino, op);
    exige_tabla(origen, tabla);
    exige_tabla(destino, tabla);
    const QString clave = primer_campo_clave(origen, tabla);
    // The count serves the progress calls and lets an empty table end here, before any statement
    // on the target is prepared.
    const int total = int(origen.scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoted(tabla)).toLongLong());
    if (total == 0)
        return 0;
    // The source is read as it is written, row by row: never the whole table in memory.
    db::Cursor fuente(origen, QStringLiteral("SELECT * FROM ") + db::quoted(tabla) + QStringLiteral(" ORDER BY ")
                                  + db::quoted(clave));
    // Rows are matched by the first field of the target's first index, whatever field orders the
    // source. The table must have an index, or there is nothing to match by.
    QString claveDestino = destino.indexes(tabla).at(0).fields.value(0);
    if (claveDestino.startsWith(QLatin1Char('-')))
        claveDestino = claveDestino.mid(1);
    const bool articulos = tabla == QLatin1String("Articulos");
    std::function<bool(const QString &)> solo;
    // The restriction applies to articles alone; for other tables solo stays empty, and Escritura
    // takes that as every field.
    if (op.solo_precios && articulos)
        solo = campo_de_precios;
    Escritura escritura(origen, destino, tabla, fuente, {claveDestino}, solo);
    // Used twice below: it gives the value shown in the overwrite question and links each parent
    // to its dependent rows.
    const int columna_clave = columna_de(fuente, claveDestino);
    std::optional<Dependientes> dependientes;
    // Two tables bring rows of others with them: articles their composition lines, and print
    // formats their fields.
    if (articulos)
        dependientes.emplace(origen, destino, QStringLiteral("Articulos Compuestos"), QStringLiteral("Articulo"),
                             QStringList{QStringLiteral("Linea")});
    else if (tabla == QLatin1String("Formatos Impresion Documentos"))
        dependientes.emplace(origen, destino, QStringLiteral("Campos Impresion Documentos"), QStringLiteral("Codigo"),
                             QStringList{QStringLiteral("Ubicacion"), QStringLiteral("Linea")});
    int escritas = 0;
    for (int i = 0; fuente.next(); ++i) {
        // Announced once the first row has been read, so the callback is not called for a table
        // with no rows.
        if (i == 0 && op.empieza)
            op.empieza(tabla);
        if (op.progreso)
            op.progreso(i, total);
        // Skipping a row with continue also skips its dependent rows, so a parent that is kept
        // keeps its lines as well. Preguntar without a callback counts as a refusal.
        if (const qint64 fila = escritura.busca(fuente)) {
            if (op.sobreescribir == Sobreescribir::No)
                continue;
            if (op.sobreescribir == Sobreescribir::Preguntar
                && !(op.pregunta && op.pregunta(valor_de(origen, tabla, fuente, columna_clave))))
                continue;
            escritura.actualiza(fila, fuente);
        } else {
            escritura.inserta(fuente);
        }
        ++escritas;
        if (dependientes)
            dependientes->traspasa(fuente, columna_clave);
    }
    return escritas;
}

// Each call commits its own table, so a failure in a later call does not undo the tables already
// copied.
void importa_tabla_empresa(db::Database &origen, db::Database &destino, const QString &tabla)
{
    db::Transaction tx(destino);
    traspasa_tabla(origen, destino, tabla, {});
    tx.commit();
}

const QStringList &tablas_importables()
{
    // The masters a new company copies from its template.
    return tablas_maestras();
}

const QStringList &tipos_documentos_importables()
{
    // importa_documentos puts "Cabecera " and "Lineas " before these names to get its tables, so
    // an entry here must match the table names in the files.
    static const QStringList t{schema::nombre_tipo(schema::Tipo::Presupuestos), schema::nombre_tipo(schema::Tipo::ProForma),
                               schema::nombre_tipo(schema::Tipo::PedidosClientes), schema::nombre_tipo(schema::Tipo::AlbaranesVenta)};
    return t;
}

bool nombre_fichero_empresa(const QString &ruta)
{
    // Two characters other than a dot and then the extension, in any case: 01.MDB and ab.mdb pass,
    // 001.MDB does not. The folder is left out of the comparison.
    static const QRegularExpression forma(QStringLiteral("^[^.]{2}\\.MDB$"), QRegularExpression::CaseInsensitiveOption);
    return forma.match(QFileInfo(ruta).fileName()).hasMatch();
}

namespace {

// An import writes only into a company that no other workstation has open. This program's own
// connection to it is let go first when no window holds it.
void exige_destino_libre(const QString &destino)
{
    // Closing comes before the check below, so that a connection no window needs does not stand in
    // the way of the import.
    if (db::sharedOpen() && QFileInfo(db::sharedFile()) == QFileInfo(destino) && db::shared().use_count() <= 2)
        db::closeShared();
    if (empresa_abierta_en_otro_puesto(destino))
        throw db::Error(db::ErrLocked, QStringLiteral("La empresa '%1' está abierta en otro puesto de trabajo o en otra "
                                                      "ventana. Ciérrela antes de importar.")
                                           .arg(QFileInfo(destino).fileName()));
}

} // namespace

int importa_datos(const QString &origen, const QString &destino, const QString &tabla, const OpcionesTraspaso &op)
{
    // The table name is held to the list before either file is opened. The source's password is
    // checked next, so a refused source leaves the target unopened.
    if (!tablas_importables().contains(tabla))
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se pueden importar datos de '%1'.").arg(tabla));
    auto fuente = abre_origen(origen);
    exige_destino_libre(destino);
    auto meta = db::Database::open(destino, db::OpenMode::ReadWrite);
    db::Transaction tx(*meta);
    const int n = traspasa_tabla(*fuente, *meta, tabla, op);
    tx.commit();
    return n;
}

// Copies the documents numbered from desde to hasta, both included, with their lines, and returns
// how many were added. A range the wrong way round matches nothing and gives 0.
int importa_documentos(const QString &origen, const QString &destino, const QString &tipo, qint64 desde, qint64 hasta,
                       const OpcionesTraspaso &op)
{
    if (!tipos_documentos_importables().contains(tipo))
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se pueden importar documentos de '%1'.").arg(tipo));
    const QString cabecera = QStringLiteral("Cabecera ") + tipo;
    const QString lineas = QStringLiteral("Lineas ") + tipo;
    auto fuente = abre_origen(origen);
    exige_destino_libre(destino);
    auto meta = db::Database::open(destino, db::OpenMode::ReadWrite);
    exige_tabla(*fuente, cabecera);
    exige_tabla(*meta, cabecera);
    db::Transaction tx(*meta);
    const QVariantList rango{desde, hasta};
    const int total = int(fuente->scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoted(cabecera)
                                             + QStringLiteral(" WHERE \"Numero\" BETWEEN ? AND ?"),
                                         rango)
                              .toLongLong());
    int escritas = 0;
    if (total > 0) {
        db::Cursor filas(*fuente, QStringLiteral("SELECT * FROM ") + db::quoted(cabecera)
                                      + QStringLiteral(" WHERE \"Numero\" BETWEEN ? AND ? ORDER BY \"Numero\""),
                         rango);
        // Documents are sought by their number, the same column that ties the lines to their
        // header.
        Escritura escritura(*fuente, *meta, cabecera, filas, {QStringLiteral("Numero")});
        Dependientes dependientes(*fuente, *meta, lineas, QStringLiteral("Numero"), {QStringLiteral("Linea")});
        const int numero = columna_de(filas, QStringLiteral("Numero"));
        for (int i = 0; filas.next(); ++i) {
            if (i == 0 && op.empieza)
                op.empieza(tipo);
            if (op.progreso)
                op.progreso(i, total);
            // A number already in the target is left alone, header and lines, and the overwrite
            // options are not consulted. For 10 to 12 with 11 already there, 10 and 12 are written
            // and the result is 2.
            if (escritura.busca(filas))
                continue;
            escritura.inserta(filas);
            ++escritas;
            // Called after the header is inserted and for new documents only, so the lines always
            // follow a header written in this run.
            dependientes.traspasa(filas, numero);
        }
    }
    tx.commit();
    return escritas;
}

QString contraseña_origen(const QString &fichero) { return contraseña_guardada(*abre_fichero_origen(fichero)); }

// Opens the file afresh to read its present password. A company without one counts as accepted,
// with no need to call acepta_origen.
bool origen_aceptado(const QString &fichero) { return aceptado(fichero, contraseña_origen(fichero)); }

bool acepta_origen(const QString &fichero, const QString &clave)
{
    const QString guardada = contraseña_origen(fichero);
    // Nothing is remembered for a company without a password, since aceptado lets it through
    // anyway. If it gets one later, it will have to be given.
    if (guardada.isEmpty())
        return true;
    if (clave.isEmpty() || !comprueba_contrasena(clave, guardada))
        return false;
    // What is kept is the stored form, not what the user typed, because aceptado compares it with
    // the file's stored value.
    origenes_aceptados().insert(clave_origen(fichero), guardada);
    return true;
}

void olvida_origenes_aceptados() { origenes_aceptados().clear(); }

// Throws for a protected company until acepta_origen has succeeded for it. A company table without
// a record gives a result with its fields left at their defaults.
DatosOrigen datos_empresa_origen(const QString &fichero)
{
    auto d = abre_origen(fichero);
    auto t = d->openTable(QStringLiteral("Datos Empresa"));
    DatosOrigen r;
    if (t->eof())
        return r;
    r.Codigo = formatea(t->value(QStringLiteral("Codigo")));
    r.Nombre = formatea(t->value(QStringLiteral("Nombre")));
    r.RazonSocial = formatea(t->value(QStringLiteral("Razon Social")));
    r.Año = formatea(t->value(QStringLiteral("Año")));
    return r;
}

} // namespace admin
