// The company record: reading it for the window, writing it, and creating a new company.
#include "admin/empresa.h"

#include "admin/traspaso.h"
#include "platform/files/whole_file.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/contrasenas.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

using namespace servicios;

namespace admin {

namespace {

const QString kTabla = QStringLiteral("Datos Empresa");
const QString kContraseña = QStringLiteral("Contraseña");

QString opcion_decimales_total()
{
    const QString s = settings::read(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento"));
    return s.isEmpty() ? QStringLiteral("2") : s;
}

void quita_fichero(const QString &ruta)
{
    for (const char *sufijo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(ruta + QLatin1String(sufijo));
}

// The template's contents into the held work file.
void copia_modelo(const QString &modelo, const QString &temporal)
{
    QFile de(modelo), a(temporal);
    const auto falla = [&] {
        return db::Error(db::ErrCannotOpen, QStringLiteral("No se ha podido copiar %1.").arg(QDir::toNativeSeparators(modelo)));
    };
    if (!de.open(QIODevice::ReadOnly) || !a.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw falla();
    while (!de.atEnd()) {
        const QByteArray bloque = de.read(1 << 20);
        if (bloque.isEmpty() || a.write(bloque) != bloque.size())
            throw falla();
    }
    if (!a.flush())
        throw falla();
}

// The fields of a table that both files have, by name in any letter case, in the target's
// order; the target's counters are left to number themselves.
QStringList campos_comunes(db::Database &fuente, db::Database &nueva, const QString &tabla)
{
    QSet<QString> origen;
    for (const db::FieldDef &f : fuente.fields(tabla))
        origen.insert(f.name.toLower());
    QStringList r;
    for (const db::FieldDef &f : nueva.fields(tabla))
        if (f.type != db::FieldType::Counter && origen.contains(f.name.toLower()))
            r << db::quoted(f.name);
    return r;
}

void exige_tabla(db::Database &d, const QString &tabla)
{
    if (!d.hasTable(tabla))
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se encuentra la tabla '%1' en %2.")
                                                .arg(tabla, QFileInfo(d.path()).fileName()));
}

// The rows of a table of the attached source whose filter column the condition keeps, in one
// statement; a row of the template with the same key gives way to the source's.
void copia_filas(db::Database &fuente, db::Database &nueva, const QString &tabla, const QString &clave,
                 const QString &condicion = QString())
{
    exige_tabla(fuente, tabla);
    exige_tabla(nueva, tabla);
    const QString campos = campos_comunes(fuente, nueva, tabla).join(QStringLiteral(", "));
    const QString t = db::quoted(tabla), k = db::quoted(clave);
    const QString donde = condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion;
    if (!nueva.scalar(QStringLiteral("SELECT 1 FROM main.%1 LIMIT 1").arg(t)).isNull())
        nueva.execute(QStringLiteral("DELETE FROM main.%1 WHERE %2 IN (SELECT %2 FROM origen.%1%3)").arg(t, k, donde));
    nueva.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM origen.%1%3 ORDER BY %4")
                      .arg(t, campos, donde, k));
}

// The single row of "Tabla Descuentos" written over the template's.
void copia_descuentos(db::Database &fuente, db::Database &nueva)
{
    const QString tabla = QStringLiteral("Tabla Descuentos");
    exige_tabla(fuente, tabla);
    exige_tabla(nueva, tabla);
    if (!nueva.scalar(QStringLiteral("SELECT count(*) FROM main.\"Tabla Descuentos\"")).toLongLong())
        throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("La tabla 'Tabla Descuentos' de %1 no tiene su registro.")
                                                    .arg(QFileInfo(nueva.path()).fileName()));
    const QString campos = campos_comunes(fuente, nueva, tabla).join(QStringLiteral(", "));
    nueva.execute(QStringLiteral("UPDATE main.\"Tabla Descuentos\" SET (%1) = (SELECT %1 FROM origen.\"Tabla Descuentos\" "
                                 "LIMIT 1) WHERE EXISTS (SELECT 1 FROM origen.\"Tabla Descuentos\")")
                      .arg(campos));
}

// One master table and what goes with it: an article's composition, a print format's items.
void copia_maestra(db::Database &fuente, db::Database &nueva, const QString &tabla)
{
    if (tabla == QLatin1String("Tabla Descuentos"))
        return copia_descuentos(fuente, nueva);
    exige_tabla(fuente, tabla);
    const auto indices = fuente.indexes(tabla);
    QString clave = !indices.empty() && !indices.front().fields.isEmpty() ? indices.front().fields.front()
                                                                           : fuente.fields(tabla).front().name;
    if (clave.startsWith(QLatin1Char('-')))
        clave.remove(0, 1);
    copia_filas(fuente, nueva, tabla, clave);
    if (tabla == QLatin1String("Articulos"))
        copia_filas(fuente, nueva, QStringLiteral("Articulos Compuestos"), QStringLiteral("Articulo"),
                    QStringLiteral("\"Articulo\" IN (SELECT \"Referencia\" FROM origen.\"Articulos\")"));
    else if (tabla == QLatin1String("Formatos Impresion Documentos"))
        copia_filas(fuente, nueva, QStringLiteral("Campos Impresion Documentos"), QStringLiteral("Codigo"),
                    QStringLiteral("\"Codigo\" IN (SELECT \"Codigo\" FROM origen.\"Formatos Impresion Documentos\")"));
}

} // namespace

namespace {

// How a text box of the window is stored: as typed, as a Long, as a Byte, or a postal code (a Long
// shown with five digits).
enum class Conversion { Texto, Largo, Byte, Postal };

struct CampoEmpresa {
    const char *campo;
    QString ValoresEmpresa::*valor;
    Conversion conversion;
};

using C = Conversion;
using V = ValoresEmpresa;

// The text boxes in the record's order: those before the currency and the check boxes, and those after.
const CampoEmpresa kTextosAntes[] = {
    {"Codigo", &V::Codigo, C::Largo},
    {"Nombre", &V::Nombre, C::Texto},
    {"Razon Social", &V::RazonSocial, C::Texto},
    {"Año", &V::Año, C::Largo},
    {"Actividad", &V::Actividad, C::Texto},
    {"Domicilio", &V::Domicilio, C::Texto},
    {"Codigo Postal", &V::CodigoPostal, C::Postal},
    {"Poblacion", &V::Poblacion, C::Texto},
    {"Provincia", &V::Provincia, C::Texto},
    {"Pais", &V::Pais, C::Texto},
    {"Telefono 1", &V::Telefono1, C::Texto},
    {"Telefono 2", &V::Telefono2, C::Texto},
    {"Fax", &V::Fax, C::Texto},
    {"E-Mail", &V::EMail, C::Texto},
    {"Web", &V::Web, C::Texto},
    {"NIF", &V::NIF, C::Texto},
    {"Afiliacion", &V::Afiliacion, C::Texto},
    {"Registro Mercantil", &V::RegistroMercantil, C::Texto},
    {"Observaciones", &V::Observaciones, C::Texto},
    {"Decimales Pesetas", &V::DecimalesPesetas, C::Byte},
    {"Decimales Euros", &V::DecimalesEuros, C::Byte},
    {"Decimales Cantidades", &V::DecimalesCantidades, C::Byte},
    {"Decimales Descuento", &V::DecimalesDescuento, C::Byte},
};
const CampoEmpresa kTextosDespues[] = {
    {"Cliente Tickets", &V::ClienteTickets, C::Largo},
    {"Cliente Tarjeta", &V::ClienteTarjeta, C::Largo},
    {"Caja Recibos", &V::CajaRecibos, C::Largo},
    {"Caja Pagos", &V::CajaPagos, C::Largo},
    {"Estado", &V::Estado, C::Texto},
    {"Archivo Imagen", &V::ArchivoImagen, C::Texto},
};

// The check boxes, after the currency.
struct SiNoEmpresa {
    const char *campo;
    bool ValoresEmpresa::*valor;
};
const SiNoEmpresa kSiNoAntes[] = {{"Dual", &V::Dual}, {"Avisar Riesgo", &V::AvisarRiesgo}, {"Actualizar PVP", &V::ActualizarPVP}};

void lee_textos(const db::TableRecordset &t, ValoresEmpresa &v, const auto &campos)
{
    for (const CampoEmpresa &c : campos) {
        const QVariant valor = t.value(QString::fromUtf8(c.campo));
        v.*c.valor = c.conversion == C::Postal ? formatea(valor, FormatoCodigoPostal) : formatea(valor);
    }
}

void pon_textos(db::TableRecordset &t, const ValoresEmpresa &v, const auto &campos)
{
    for (const CampoEmpresa &c : campos) {
        const QString &texto = v.*c.valor;
        QVariant valor = texto;
        if (c.conversion == C::Largo || c.conversion == C::Postal)
            valor = a_largo(texto);
        else if (c.conversion == C::Byte)
            valor = a_byte(texto);
        t.setValue(QString::fromUtf8(c.campo), valor);
    }
}

} // namespace

ValoresEmpresa lee_valores_empresa(db::Database &d)
{
    ValoresEmpresa v;
    auto t = d.openTable(kTabla);
    v.DecimalesTotal = opcion_decimales_total();
    if (t->eof())
        return v;
    lee_textos(*t, v, kTextosAntes);
    v.MonedaPrincipal = t->value(QStringLiteral("Moneda Principal")).toInt();
    for (const SiNoEmpresa &c : kSiNoAntes)
        v.*c.valor = t->value(QString::fromUtf8(c.campo)).toBool();
    if (t->fieldIndex(kContraseña) >= 0)
        v.ConContraseña = !t->value(kContraseña).toString().isEmpty();
    v.TicketsRapidos = t->value(QStringLiteral("Tickets Rapidos")).toBool();
    lee_textos(*t, v, kTextosDespues);
    return v;
}

void pon_registro(db::TableRecordset &t, const ValoresEmpresa &v, const QString &guardada)
{
    pon_textos(t, v, kTextosAntes);
    t.setValue(QStringLiteral("Moneda Principal"), v.MonedaPrincipal);
    for (const SiNoEmpresa &c : kSiNoAntes)
        t.setValue(QString::fromUtf8(c.campo), v.*c.valor);
    // Only a salted hash is stored; a ticked box left empty keeps the password already set.
    QString contraseña;
    if (v.ConContraseña)
        contraseña = v.Contraseña.isEmpty() ? guardada : hash_contrasena(v.Contraseña);
    t.setValue(QStringLiteral("Contraseña"), contraseña);
    t.setValue(QStringLiteral("Tickets Rapidos"), v.TicketsRapidos);
    pon_textos(t, v, kTextosDespues);
}

void escribe_registro(db::TableRecordset &t, const ValoresEmpresa &v, const QString &guardada)
{
    pon_registro(t, v, guardada);
    t.update();
}

bool pide_contraseña_actual(const ValoresEmpresa &v, const QString &guardada)
{
    return !guardada.isEmpty() && (!v.ConContraseña || !v.Contraseña.isEmpty());
}

void guarda_decimales_total(const ValoresEmpresa &v)
{
    settings::write(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento"),
                    v.DecimalesTotal.isEmpty() ? QStringLiteral("2") : v.DecimalesTotal);
}

void guarda_registro_empresa(db::Database &d, const ValoresEmpresa &v)
{
    auto t = d.openTable(kTabla);
    if (t->eof())
        throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay datos de empresa que modificar."));
    const QString guardada = t->value(kContraseña).toString();
    t->edit();
    try {
        escribe_registro(*t, v, guardada);
    } catch (...) {
        t->cancelUpdate();
        throw;
    }
    guarda_decimales_total(v);
}

const QStringList &tablas_maestras()
{
    static const QStringList t{
        QStringLiteral("Articulos"),      QStringLiteral("Clientes"),         QStringLiteral("Proveedores"),
        QStringLiteral("Representantes"), QStringLiteral("Familias"),         QStringLiteral("Ofertas"),
        QStringLiteral("Formas de Pago"), QStringLiteral("Tipos de Impuestos"), QStringLiteral("Zonas"),
        QStringLiteral("Tabla Descuentos"), QStringLiteral("Maquinas"),       QStringLiteral("Empleados"),
        QStringLiteral("Tipos de Maquinas"), QStringLiteral("Cajas"),         QStringLiteral("Formatos Impresion Documentos"),
    };
    return t;
}

void limpia_creaciones_muertas(const QString &carpeta)
{
    db::removeLeftoverWorkFiles(carpeta, QStringLiteral(".nueva-*.MDB"));
    files::removeDeadTemporaries(carpeta);
}

QString fichero_de_codigo(const QString &codigo)
{
    return QStringLiteral("%1.MDB").arg(a_largo(codigo), 2, 10, QLatin1Char('0'));
}

NuevaEmpresa crea_nueva_empresa(const QString &carpeta, const ValoresEmpresa &v, const QString &origen)
{
    const qint32 numero = a_largo(v.Codigo);
    if (numero < 1 || numero > 99)
        throw db::Error(db::ErrTypeMismatch, QStringLiteral("El código de empresa debe ser un número de 1 a 99"));
    NuevaEmpresa r;
    r.fichero = ruta_en_carpeta(carpeta, fichero_de_codigo(v.Codigo));
    const auto existe = [&] { return QFileInfo::exists(r.fichero); };
    if (existe())
        throw db::Error(db::ErrCannotOpen, QStringLiteral("Este código ya existe."));

    // Built under a work name of its own, held by this process for as long as the creation runs, so
    // that two workstations creating the same code never build in one file, and a creation that
    // died is told from one still running. Put in place whole, under its name only if still free.
    limpia_creaciones_muertas(carpeta);
    const QString temporal = QDir(carpeta).filePath(
        QStringLiteral(".nueva-%1-%2.MDB")
            .arg(fichero_de_codigo(v.Codigo).chopped(4))
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
    db::WorkFile trabajo(temporal);
    const QString modelo = schema::asegura_modelo(carpeta);
    copia_modelo(modelo, temporal);
    files::givePrivateAccess(temporal);
    try {
        {
            auto nueva = db::Database::open(temporal, db::OpenMode::ReadWrite);
            // Older templates lack the password field; it is wide enough for a hash.
            if (!nueva->hasField(kTabla, kContraseña))
                nueva->addField(kTabla, db::text(kContraseña, 128, QString()));
            // The source is read through the new file's own connection, attached by a bound path
            // once its name passed the company-file rule: one statement per table, all in one
            // transaction, a table that fails rolled back alone.
            if (!nombre_fichero_empresa(origen))
                throw db::Error(db::ErrCannotOpen, QStringLiteral("'%1' no es un archivo de empresa.").arg(origen));
            auto fuente = db::Database::open(origen, db::OpenMode::ReadOnly);
            nueva->attach(origen, QStringLiteral("origen"));
            {
                db::Transaction tx(*nueva);
                auto t = nueva->openTable(kTabla);
                t->addNew();
                escribe_registro(*t, v);
                t.reset();
                for (const QString &tabla : tablas_maestras()) {
                    try {
                        db::Transaction parte(*nueva);
                        copia_maestra(*fuente, *nueva, tabla);
                        parte.commit();
                    } catch (const std::exception &e) {
                        r.fallos.append(tabla + QStringLiteral(": ") + QString::fromUtf8(e.what()));
                    }
                }
                tx.commit();
            }
            nueva->detach(QStringLiteral("origen"));
            // Whatever the template's journal, the company goes in place in the one its folder calls for.
            nueva->useFolderJournal();
            fuente->close();
            nueva->close();
        }
        if (existe() || !db::renameNoReplace(temporal, r.fichero))
            throw db::Error(db::ErrCannotOpen, QStringLiteral("Este código ya existe."));
        quita_fichero(temporal);   // its log and index, if the engine left them
    } catch (...) {
        quita_fichero(temporal);
        throw;
    }
    guarda_decimales_total(v);
    return r;
}

} // namespace admin
