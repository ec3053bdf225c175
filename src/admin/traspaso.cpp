// Copies between company files. Fields go by name, so a table whose columns stand in another
// order, or that has fields the other lacks, still copies each value into its own field.
#include "admin/traspaso.h"

#include "admin/copias.h"
#include "admin/empresa.h"

#include "schema/tipos_documento.h"
#include "services/contrasenas.h"
#include "services/formatos.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <memory>
#include <vector>

using namespace servicios;

namespace admin {

namespace {

const QString kDescuentos = QStringLiteral("Tabla Descuentos");

// A source row: its values by field name (lower case, as the engine matches names).
struct Fila {
    QHash<QString, QVariant> valores;
    QVariantList orden;   // values in column order
};

std::vector<Fila> lee_filas(db::Database &d, const QString &sql, const QVariantList &params = {})
{
    std::vector<Fila> filas;
    db::Query q(d.shared_from_this(), sql, params);
    while (q.next()) {
        Fila f;
        for (int i = 0; i < q.columnCount(); ++i) {
            f.valores.insert(q.columnName(i).toLower(), q.value(i));
            f.orden.append(q.value(i));
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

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
        if (campo.type == db::FieldType::Counter || (solo_precios && !campo_de_precios(campo.name)))
            continue;
        const auto it = f.valores.constFind(campo.name.toLower());
        if (it != f.valores.constEnd())
            t.setValue(campo.name, *it);
    }
}

// Rows of a dependent table (composition lines, format items) for one parent, each sought by the
// target's first index and always written.
void traspasa_dependientes(db::Database &origen, db::Database &destino, const QString &tabla, const QString &campo,
                           const QVariant &clave, const QStringList &orden)
{
    exige_tabla(origen, tabla);
    exige_tabla(destino, tabla);
    QString sql = QStringLiteral("SELECT * FROM ") + db::quoted(tabla) + QStringLiteral(" WHERE ") + db::quoted(campo)
                  + QStringLiteral(" = ? ORDER BY ");
    QStringList partes;
    for (const QString &o : orden)
        partes.append(db::quoted(o));
    sql += partes.join(QStringLiteral(", "));
    const auto filas = lee_filas(origen, sql, {clave});
    if (filas.empty())
        return;
    auto t = destino.openTable(tabla);
    t->setIndex(0);
    const QStringList claves = t->indexes().at(0).fields;
    for (const Fila &f : filas) {
        QVariantList k;
        for (QString c : claves) {
            if (c.startsWith(QLatin1Char('-')))
                c = c.mid(1);
            k.append(f.valores.value(c.toLower()));
        }
        if (t->seek(db::SeekOp::Equal, k))
            t->edit();
        else
            t->addNew();
        escribe_por_nombre(*t, f);
        t->update();
    }
}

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
    if (!nombre_fichero_empresa(origen))
        throw db::Error(db::ErrCannotOpen, QStringLiteral("'%1' no es un archivo de empresa.").arg(origen));
    return db::Database::open(origen, db::OpenMode::ReadOnly);
}

// Accepted sources by their full path, with the stored password they were accepted with.
QHash<QString, QString> &origenes_aceptados()
{
    static QHash<QString, QString> h;
    return h;
}

QString clave_origen(const QString &fichero)
{
    const QFileInfo f(fichero);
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
    return it != origenes_aceptados().constEnd() && *it == guardada;
}

// The source file, once its password (if any) has been given in this run.
std::shared_ptr<db::Database> abre_origen(const QString &origen)
{
    auto d = abre_fichero_origen(origen);
    if (!aceptado(origen, contraseña_guardada(*d)))
        throw db::Error(db::ErrCannotOpen, QStringLiteral("La empresa de '%1' tiene contraseña: no se lee sin ella.")
                                               .arg(QFileInfo(origen).fileName()));
    return d;
}

} // namespace

int traspasa_tabla(db::Database &origen, db::Database &destino, const QString &tabla, const OpcionesTraspaso &op)
{
    if (tabla == kDescuentos)
        return traspasa_descuentos(origen, destino, op);
    exige_tabla(origen, tabla);
    exige_tabla(destino, tabla);
    const QString clave = primer_campo_clave(origen, tabla);
    const auto filas = lee_filas(origen, QStringLiteral("SELECT * FROM ") + db::quoted(tabla) + QStringLiteral(" ORDER BY ")
                                             + db::quoted(clave));
    if (filas.empty())
        return 0;
    auto t = destino.openTable(tabla);
    t->setIndex(0);
    QString claveDestino = t->indexes().at(0).fields.value(0);
    if (claveDestino.startsWith(QLatin1Char('-')))
        claveDestino = claveDestino.mid(1);
    if (op.empieza)
        op.empieza(tabla);
    int escritas = 0;
    const int total = int(filas.size());
    for (int i = 0; i < total; ++i) {
        const Fila &f = filas[size_t(i)];
        if (op.progreso)
            op.progreso(i, total);
        const QVariant k = f.valores.value(claveDestino.toLower());
        if (t->seek(db::SeekOp::Equal, {k})) {
            if (op.sobreescribir == Sobreescribir::No)
                continue;
            if (op.sobreescribir == Sobreescribir::Preguntar && !(op.pregunta && op.pregunta(k)))
                continue;
            t->edit();
        } else {
            t->addNew();
        }
        escribe_por_nombre(*t, f, op.solo_precios && tabla == QLatin1String("Articulos"));
        t->update();
        ++escritas;
        if (tabla == QLatin1String("Articulos"))
            traspasa_dependientes(origen, destino, QStringLiteral("Articulos Compuestos"), QStringLiteral("Articulo"), k,
                                  {QStringLiteral("Linea")});
        else if (tabla == QLatin1String("Formatos Impresion Documentos"))
            traspasa_dependientes(origen, destino, QStringLiteral("Campos Impresion Documentos"), QStringLiteral("Codigo"), k,
                                  {QStringLiteral("Ubicacion"), QStringLiteral("Linea")});
    }
    return escritas;
}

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
    static const QStringList t{schema::nombre_tipo(schema::Tipo::Presupuestos), schema::nombre_tipo(schema::Tipo::ProForma),
                               schema::nombre_tipo(schema::Tipo::PedidosClientes), schema::nombre_tipo(schema::Tipo::AlbaranesVenta)};
    return t;
}

bool nombre_fichero_empresa(const QString &ruta)
{
    static const QRegularExpression forma(QStringLiteral("^[^.]{2}\\.MDB$"), QRegularExpression::CaseInsensitiveOption);
    return forma.match(QFileInfo(ruta).fileName()).hasMatch();
}

namespace {

// An import writes only into a company that no other workstation has open. This program's own
// connection to it is let go first when no window holds it.
void exige_destino_libre(const QString &destino)
{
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
    const auto filas = lee_filas(*fuente, QStringLiteral("SELECT * FROM ") + db::quoted(cabecera)
                                              + QStringLiteral(" WHERE \"Numero\" BETWEEN ? AND ? ORDER BY \"Numero\""),
                                 {desde, hasta});
    int escritas = 0;
    if (!filas.empty()) {
        auto t = meta->openTable(cabecera);
        t->setIndex(0);
        if (op.empieza)
            op.empieza(tipo);
        const int total = int(filas.size());
        for (int i = 0; i < total; ++i) {
            const Fila &f = filas[size_t(i)];
            if (op.progreso)
                op.progreso(i, total);
            const QVariant numero = f.valores.value(QStringLiteral("numero"));
            if (t->seek(db::SeekOp::Equal, {numero}))
                continue;
            t->addNew();
            escribe_por_nombre(*t, f);
            t->update();
            ++escritas;
            traspasa_dependientes(*fuente, *meta, lineas, QStringLiteral("Numero"), numero, {QStringLiteral("Linea")});
        }
    }
    tx.commit();
    return escritas;
}

QString contraseña_origen(const QString &fichero) { return contraseña_guardada(*abre_fichero_origen(fichero)); }

bool origen_aceptado(const QString &fichero) { return aceptado(fichero, contraseña_origen(fichero)); }

bool acepta_origen(const QString &fichero, const QString &clave)
{
    const QString guardada = contraseña_origen(fichero);
    if (guardada.isEmpty())
        return true;
    if (clave.isEmpty() || !comprueba_contrasena(clave, guardada))
        return false;
    origenes_aceptados().insert(clave_origen(fichero), guardada);
    return true;
}

void olvida_origenes_aceptados() { origenes_aceptados().clear(); }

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
