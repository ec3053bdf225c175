// Company opening without widgets: the password, the upgrades and the company record into the
// global state; the caption the main window takes is returned to the windows.
#include "shell/apertura.h"

#include "platform/settings/settings.h"
#include "services/comprobaciones.h"
#include "services/contrasenas.h"
#include "services/empresa_danada.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/puntero_espera.h"
#include "services/trabajo_largo.h"
#include "shell/actualizaciones.h"
#include "shell/bic.h"
#include "shell/empresas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace servicios;

namespace shell {

namespace {

const QString kDatosEmpresa = QStringLiteral("Datos Empresa");
const QString kContrasena = QStringLiteral("Contraseña");

enum class Contrasena { Aceptada, Rechazada, SinComprobar };

// The first row of "Datos Empresa" on a connection of its own.
struct Registro {
    std::shared_ptr<db::Database> d;
    std::unique_ptr<db::TableRecordset> t;

    Registro()
    {
        // Read only: a file refused as a company is left as it was.
        d = db::Database::open(ruta_empresa(), db::OpenMode::ReadOnly);
        t = d->openTable(kDatosEmpresa);
        t->moveFirst();
        if (t->eof())
            throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay un registro actual"));
    }
    ~Registro()
    {
        t.reset();
        if (d)
            d->close();
    }
    QVariant campo(const QString &nombre) const { return t->value(nombre); }
};

bool verdadero(const QVariant &v) { return !v.isNull() && v.toBool(); }

// A number read from a field; a null is an error, as the record's readers expect a value.
qlonglong numero(const QVariant &v, const QString &campo)
{
    if (v.isNull())
        throw db::Error(94, QStringLiteral("Uso no válido de Null (campo '%1')").arg(campo));
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        throw db::Error(db::ErrTypeMismatch, QStringLiteral("No coinciden los tipos (campo '%1')").arg(campo));
    return n;
}

quint8 byte_de(const QVariant &v, const QString &campo)
{
    const qlonglong n = numero(v, campo);
    if (n < 0 || n > 255)
        throw db::Error(db::ErrOverflow, QStringLiteral("Desbordamiento (campo '%1')").arg(campo));
    return quint8(n);
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

quint8 decimales_total()
{
    const QString t = settings::read(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento"));
    return t.isEmpty() ? quint8(2) : a_byte(t);
}

// The fields read at every opening and by the reload, in their order, up to "Moneda Principal".
void lee_comunes(const Registro &r)
{
    G.MonedaDual = verdadero(r.campo(QStringLiteral("Dual")));
    G.AvisarRiesgo = verdadero(r.campo(QStringLiteral("Avisar Riesgo")));
    G.ActualizarPVP = verdadero(r.campo(QStringLiteral("Actualizar PVP")));
    G.TicketsRapidos = verdadero(r.campo(QStringLiteral("Tickets Rapidos")));
    G.ClienteTickets = qint32(numero(r.campo(QStringLiteral("Cliente Tickets")), QStringLiteral("Cliente Tickets")));
    G.ClienteTarjeta = qint32(numero(r.campo(QStringLiteral("Cliente Tarjeta")), QStringLiteral("Cliente Tarjeta")));
    G.CajaRecibos = qint32(numero(r.campo(QStringLiteral("Caja Recibos")), QStringLiteral("Caja Recibos")));
    G.CajaPagos = qint32(numero(r.campo(QStringLiteral("Caja Pagos")), QStringLiteral("Caja Pagos")));
    G.EstadoRecibos = texto(r.campo(QStringLiteral("Estado")));
    G.DecimalesPesetas = byte_de(r.campo(QStringLiteral("Decimales Pesetas")), QStringLiteral("Decimales Pesetas"));
    G.DecimalesEuros = byte_de(r.campo(QStringLiteral("Decimales Euros")), QStringLiteral("Decimales Euros"));
    G.DecimalesCantidades =
        byte_de(r.campo(QStringLiteral("Decimales Cantidades")), QStringLiteral("Decimales Cantidades"));
    G.DecimalesDescuento = byte_de(r.campo(QStringLiteral("Decimales Descuento")), QStringLiteral("Decimales Descuento"));
}

Contrasena verifica_contrasena(QString &motivo)
{
    try {
        Registro r;
        if (r.t->fieldIndex(kContrasena) < 0) {
            motivo = QStringLiteral("su tabla \"Datos Empresa\" no tiene el campo \"Contraseña\"");
            return Contrasena::SinComprobar;
        }
        const QString guardada = texto(r.campo(kContrasena));
        if (guardada.isEmpty())
            return Contrasena::Aceptada;
        const QString pregunta = QStringLiteral("Introduzca la contraseña para la empresa \n")
                                 + formatea(r.campo(QStringLiteral("Codigo"))) + QStringLiteral(" - ")
                                 + formatea(r.campo(QStringLiteral("Nombre")));
        r.t.reset();
        r.d->close();
        const QString respuesta = pide_contraseña(pregunta, TituloAplicacion);
        if (respuesta.isEmpty())
            return Contrasena::Rechazada;
        if (es_hash_contrasena(guardada))
            return comprueba_contrasena(respuesta, guardada) ? Contrasena::Aceptada : Contrasena::Rechazada;
        // A password left in the clear by an older file: compared as it is, then stored as a hash.
        if (respuesta != guardada)
            return Contrasena::Rechazada;
        establece_contraseña_empresa(ruta_empresa(), respuesta);
        return Contrasena::Aceptada;
    } catch (const db::Error &e) {
        motivo = e.number() == db::ErrNoCurrentRecord ? QStringLiteral("no tiene datos de empresa") : e.text();
        return Contrasena::SinComprobar;
    }
}

void aviso_sin_comprobar(QString motivo, const QString &titulo)
{
    while (motivo.endsWith(QLatin1Char('.')))
        motivo.chop(1);
    mensaje(QStringLiteral("No se puede comprobar la contraseña de la empresa ") + G.FicheroEmpresa
                + QStringLiteral(": ") + motivo + QStringLiteral(".\nLa empresa no se abre."),
            Icono::Exclamacion, Botones::Aceptar, titulo);
}

// The company file for this workstation. A lock that its holder cannot free (another computer's,
// or a file that names nobody) is taken over once the user says nobody has the company open;
// nullptr when the user says otherwise.
std::shared_ptr<db::Database> abre_tomando_reserva(const QString &titulo)
{
    try {
        return db::openForWorkstation(ruta_empresa());
    } catch (const db::WorkstationLocked &e) {
        const db::WorkstationLockHolder &h = e.holder();
        if (h.reachable)
            throw;
        const QString pregunta =
            h.computer.isEmpty() ? QStringLiteral("¿Está seguro de que ningún equipo tiene abierta la empresa?")
                                 : QStringLiteral("¿Está seguro de que el equipo %1 no tiene abierta la empresa?").arg(h.computer);
        if (mensaje(e.text()
                        + QStringLiteral("\n\nSi ese equipo está apagado o ya no la tiene abierta, puede abrirla aquí. "
                                         "Si la abren a la vez dos equipos, la empresa se puede dañar.\n")
                        + pregunta,
                    Icono::Pregunta, Botones::SiNo, titulo, No)
            != Si)
            return nullptr;
        if (!db::takeOverWorkstationLock(h))
            throw db::Refusal(db::ErrLocked, QStringLiteral("No se puede quitar la reserva de la empresa desde este equipo. "
                                                            "Cuando esté seguro de que ningún equipo la tiene abierta, "
                                                            "borre el fichero '%1'.")
                                                 .arg(h.lockFile));
        return db::openForWorkstation(ruta_empresa());
    }
}

// Why a company file was refused where a restore mends it: damaged (a repair may mend it too), or
// no company file at all.
enum class Dano { Ninguno, Danada, NoEsEmpresa };

// The company file for this workstation, or why it cannot be used now: held by another
// workstation, not a company file, or damaged (dano); nothing said when the user chose not to
// open it.
std::shared_ptr<db::Database> abre_para_este_puesto(QString &motivo, Dano &dano_hallado, const QString &titulo)
{
    dano_hallado = Dano::Ninguno;
    const QString &fichero = G.FicheroEmpresa;
    try {
        auto d = abre_tomando_reserva(titulo);
        if (!d)
            return nullptr;
        const QString ruta = ruta_empresa();
        const QString dano = d->damageAtOpening(carpeta_marcas(), [&] {
            return comprueba_empresa_entera(
                ruta, QStringLiteral("La empresa %1 no se cerró bien la última vez que se usó, o se encontró dañada: se "
                                     "comprueba entera antes de abrirla. No cierre el programa.")
                          .arg(fichero));
        });
        if (dano.isEmpty())
            return d;
        d->close();
        dano_hallado = Dano::Danada;
        motivo = QStringLiteral("El fichero de empresa %1 está dañado (%2). Repárelo o recupere una copia de seguridad.")
                     .arg(fichero, dano);
    } catch (const db::Error &e) {
        if (e.number() == db::ErrNotDatabase || e.number() == db::ErrCorrupt) {
            dano_hallado = Dano::NoEsEmpresa;
            motivo = QStringLiteral("El fichero %1 está dañado o no es un fichero de empresa.").arg(fichero);
        } else {
            motivo = e.text();
        }
    }
    return nullptr;
}

} // namespace

QString titulo_empresa(const QString &codigo, const QString &nombre)
{
    return TituloAplicacion + QStringLiteral(". Empresa: ") + codigo + QStringLiteral(" - ") + nombre;
}

std::optional<QString> entra_en_empresa(const QString &fichero, const QString &codigo, const QString &nombre,
                                        const QString &titulo, const ArreglaEmpresa &arregla)
{
    const QString anterior = G.FicheroEmpresa;
    G.FicheroEmpresa = fichero.toUpper();

    // Whether this workstation may use the file comes first, then the password: a refused
    // company is neither read, upgraded nor loaded, so the open company's state stays as it was.
    // A damaged one, or one that is no company, is tried again once what the user chose has mended it.
    QString motivo;
    Dano dano = Dano::Ninguno;
    std::shared_ptr<db::Database> elegida;
    while (!(elegida = abre_para_este_puesto(motivo, dano, titulo))) {
        const QString rechazo = motivo + QStringLiteral("\nLa empresa no se abre.");
        if (dano != Dano::Ninguno && arregla) {
            if (arregla(rechazo, titulo, dano == Dano::Danada))
                continue;
        } else if (!motivo.isEmpty()) {
            mensaje(rechazo, Icono::Exclamacion, Botones::Aceptar, titulo);
        }
        G.FicheroEmpresa = anterior;
        return std::nullopt;
    }
    const Contrasena r = verifica_contrasena(motivo);
    if (r != Contrasena::Aceptada) {
        elegida->close();
        if (r == Contrasena::SinComprobar)
            aviso_sin_comprobar(motivo, titulo);
        else
            mensaje(QStringLiteral("Contraseña de empresa incorrecta."), Icono::Informacion, Botones::Aceptar, titulo);
        G.FicheroEmpresa = anterior;
        return std::nullopt;
    }

    // The structure first, while the open company is still the previous one: a company whose
    // amounts could not be widened is not opened, so nothing works on it half upgraded.
    const QString fallo = actualiza_estructura_bd();
    if (!fallo.isEmpty()) {
        elegida->close();
        mensaje(fallo + QStringLiteral("\nLa empresa no se abre."), Icono::Exclamacion, Botones::Aceptar, titulo);
        G.FicheroEmpresa = anterior;
        return std::nullopt;
    }
    db::adoptShared(elegida);
    actualiza_iban_tablas(pide_pais_iban);
    carga_datos_empresa();
    QCoreApplication::processEvents();
    // A row listed while another workstation held the company shows the file's name for its code
    // and name: read now that the company is this workstation's.
    const QString provisional = QLatin1Char('(') + fichero + QLatin1Char(')');
    if (codigo == provisional || nombre == provisional)
        return titulo_empresa(dato_empresa_fichero(fichero, 0, 1), dato_empresa_fichero(fichero, 0, 2));
    return titulo_empresa(codigo, nombre);
}

bool comprueba_fichero_empresa()
{
    try {
        auto d = db::Database::open(ruta_empresa());
        d->close();
        return true;
    } catch (const db::Error &e) {
        quita_punteros_espera();
        error_general(e);
        return false;
    }
}

void actualiza_base_datos()
{
    comprueba_fichero_empresa();
    actualiza_estructura_bd();
    actualiza_iban_tablas(pide_pais_iban);
    actualiza_tabla_bic();
}

void carga_datos_empresa()
{
    try {
        Registro r;
        lee_comunes(r);
        G.RazonSocialEmpresa = texto(r.campo(QStringLiteral("Razon Social")));
        G.NIFEmpresa = texto(r.campo(QStringLiteral("NIF")));
        G.DecimalesTotal = decimales_total();
        G.MonedaPrincipal = qint16(numero(r.campo(QStringLiteral("Moneda Principal")), QStringLiteral("Moneda Principal")));
        const QString relacion = settings::read(QStringLiteral("Opciones"), QStringLiteral("RelacionPrincipalSecundaria"));
        if (!relacion.isEmpty())
            G.RelacionMonedas = a_simple(relacion);
    } catch (const db::Error &e) {
        error_general(e);
    }
    actualiza_base_datos();
}

bool comprueba_contraseña_empresa()
{
    QString motivo;
    const Contrasena r = verifica_contrasena(motivo);
    if (r == Contrasena::SinComprobar)
        aviso_sin_comprobar(motivo, QString());
    return r == Contrasena::Aceptada;
}

std::optional<QString> relee_datos_empresa()
{
    try {
        Registro r;
        lee_comunes(r);
        G.DecimalesTotal = decimales_total();
        G.MonedaPrincipal = qint16(numero(r.campo(QStringLiteral("Moneda Principal")), QStringLiteral("Moneda Principal")));
        // The caption keeps the company code the opening gave it ("01.MDB" is company 1).
        const QString nombre = texto(r.campo(QStringLiteral("Nombre")));
        bool es_numero = false;
        const int codigo = G.FicheroEmpresa.left(2).toInt(&es_numero);
        return TituloAplicacion + QStringLiteral(". Empresa: ")
               + (es_numero ? QString::number(codigo) + QStringLiteral(" - ") : QString()) + nombre;
    } catch (const db::Error &e) {
        error_general(e);
        return std::nullopt;
    }
}

void establece_contraseña_empresa(const QString &ruta, const QString &clave)
{
    auto d = db::Database::open(ruta);
    {
        db::Transaction tx(*d);
        auto t = d->openTable(kDatosEmpresa);
        t->moveFirst();
        if (t->eof())
            throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay un registro actual"));
        t->edit();
        t->setValue(kContrasena, hash_contrasena(clave));
        t->update();
        t.reset();
        tx.commit();
    }
    d->close();
}

} // namespace shell
