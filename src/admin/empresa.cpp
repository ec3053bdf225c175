// The company record: reading it for the window, writing it, and creating a new company.
#include "admin/empresa.h"

#include "admin/traspaso.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/contrasenas.h"
#include "services/formatos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace

ValoresEmpresa lee_valores_empresa(db::Database &d)
{
    ValoresEmpresa v;
    auto t = d.openTable(kTabla);
    v.DecimalesTotal = opcion_decimales_total();
    if (t->eof())
        return v;
    const auto f = [&](const char *campo) { return formatea(t->value(QString::fromUtf8(campo))); };
    v.Codigo = f("Codigo");
    v.Nombre = f("Nombre");
    v.RazonSocial = f("Razon Social");
    v.Año = f("Año");
    v.Actividad = f("Actividad");
    v.Domicilio = f("Domicilio");
    v.CodigoPostal = formatea(t->value(QStringLiteral("Codigo Postal")), FormatoCodigoPostal);
    v.Poblacion = f("Poblacion");
    v.Provincia = f("Provincia");
    v.Pais = f("Pais");
    v.Telefono1 = f("Telefono 1");
    v.Telefono2 = f("Telefono 2");
    v.Fax = f("Fax");
    v.EMail = f("E-Mail");
    v.Web = f("Web");
    v.NIF = f("NIF");
    v.Afiliacion = f("Afiliacion");
    v.RegistroMercantil = f("Registro Mercantil");
    v.Observaciones = f("Observaciones");
    v.DecimalesPesetas = f("Decimales Pesetas");
    v.DecimalesEuros = f("Decimales Euros");
    v.DecimalesCantidades = f("Decimales Cantidades");
    v.DecimalesDescuento = f("Decimales Descuento");
    v.MonedaPrincipal = t->value(QStringLiteral("Moneda Principal")).toInt();
    v.Dual = t->value(QStringLiteral("Dual")).toBool();
    v.AvisarRiesgo = t->value(QStringLiteral("Avisar Riesgo")).toBool();
    v.ActualizarPVP = t->value(QStringLiteral("Actualizar PVP")).toBool();
    if (t->fieldIndex(kContraseña) >= 0)
        v.ConContraseña = !t->value(kContraseña).toString().isEmpty();
    v.TicketsRapidos = t->value(QStringLiteral("Tickets Rapidos")).toBool();
    v.ClienteTickets = f("Cliente Tickets");
    v.ClienteTarjeta = f("Cliente Tarjeta");
    v.CajaRecibos = f("Caja Recibos");
    v.CajaPagos = f("Caja Pagos");
    v.Estado = f("Estado");
    v.ArchivoImagen = f("Archivo Imagen");
    return v;
}

void pon_registro(db::TableRecordset &t, const ValoresEmpresa &v, const QString &guardada)
{
    const auto pon = [&](const char *campo, const QVariant &valor) { t.setValue(QString::fromUtf8(campo), valor); };
    pon("Codigo", a_largo(v.Codigo));
    pon("Nombre", v.Nombre);
    pon("Razon Social", v.RazonSocial);
    pon("Año", a_largo(v.Año));
    pon("Actividad", v.Actividad);
    pon("Domicilio", v.Domicilio);
    pon("Codigo Postal", a_largo(v.CodigoPostal));
    pon("Poblacion", v.Poblacion);
    pon("Provincia", v.Provincia);
    pon("Pais", v.Pais);
    pon("Telefono 1", v.Telefono1);
    pon("Telefono 2", v.Telefono2);
    pon("Fax", v.Fax);
    pon("E-Mail", v.EMail);
    pon("Web", v.Web);
    pon("NIF", v.NIF);
    pon("Afiliacion", v.Afiliacion);
    pon("Registro Mercantil", v.RegistroMercantil);
    pon("Observaciones", v.Observaciones);
    pon("Decimales Pesetas", a_byte(v.DecimalesPesetas));
    pon("Decimales Euros", a_byte(v.DecimalesEuros));
    pon("Decimales Cantidades", a_byte(v.DecimalesCantidades));
    pon("Decimales Descuento", a_byte(v.DecimalesDescuento));
    pon("Moneda Principal", v.MonedaPrincipal);
    pon("Dual", v.Dual);
    pon("Avisar Riesgo", v.AvisarRiesgo);
    pon("Actualizar PVP", v.ActualizarPVP);
    // Only a salted hash is stored; a ticked box left empty keeps the password already set.
    QString contraseña;
    if (v.ConContraseña)
        contraseña = v.Contraseña.isEmpty() ? guardada : hash_contrasena(v.Contraseña);
    pon("Contraseña", contraseña);
    pon("Tickets Rapidos", v.TicketsRapidos);
    pon("Cliente Tickets", a_largo(v.ClienteTickets));
    pon("Cliente Tarjeta", a_largo(v.ClienteTarjeta));
    pon("Caja Recibos", a_largo(v.CajaRecibos));
    pon("Caja Pagos", a_largo(v.CajaPagos));
    pon("Estado", v.Estado);
    pon("Archivo Imagen", v.ArchivoImagen);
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
    r.fichero = QDir(carpeta).filePath(fichero_de_codigo(v.Codigo));
    const auto existe = [&] { return QFileInfo::exists(r.fichero); };
    if (existe())
        throw db::Error(db::ErrCannotOpen, QStringLiteral("Este código ya existe."));

    // Built under a name no company list shows, and put in place whole.
    const QString temporal = QDir(carpeta).filePath(QStringLiteral(".nueva-") + fichero_de_codigo(v.Codigo));
    quita_fichero(temporal);
    const QString modelo = schema::asegura_modelo(carpeta);
    if (!QFile::copy(modelo, temporal))
        throw db::Error(db::ErrCannotOpen, QStringLiteral("No se ha podido copiar %1.").arg(QDir::toNativeSeparators(modelo)));
    try {
        {
            auto nueva = db::Database::open(temporal, db::OpenMode::ReadWrite);
            // Older templates lack the password field; it is wide enough for a hash.
            if (!nueva->hasField(kTabla, kContraseña))
                nueva->addField(kTabla, db::text(kContraseña, 128, QString()));
            db::Transaction tx(*nueva);
            auto t = nueva->openTable(kTabla);
            t->addNew();
            escribe_registro(*t, v);
            t.reset();
            tx.commit();

            auto fuente = db::Database::open(origen, db::OpenMode::ReadOnly);
            for (const QString &tabla : tablas_maestras()) {
                try {
                    importa_tabla_empresa(*fuente, *nueva, tabla);
                } catch (const std::exception &e) {
                    r.fallos.append(tabla + QStringLiteral(": ") + QString::fromUtf8(e.what()));
                }
            }
            fuente->close();
            nueva->close();
        }
        if (existe() || !QFile::rename(temporal, r.fichero))
            throw db::Error(db::ErrCannotOpen, QStringLiteral("Este código ya existe."));
    } catch (...) {
        quita_fichero(temporal);
        throw;
    }
    guarda_decimales_total(v);
    return r;
}

} // namespace admin
