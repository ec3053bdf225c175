#include "shell/empresas.h"

#include "schema/schema.h"
#include "services/comprobaciones.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "shell/actualizaciones.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>

using namespace servicios;

namespace shell {

namespace {

constexpr int kMaxEmpresas = 100;

// The first row of a company file's identity record: code, name, year; nullopt when unreadable.
std::optional<std::array<QVariant, 3>> identidad(const QString &fichero)
{
    try {
        // A look: listing the folder makes no file in it and keeps no workstation out.
        auto d = db::Database::open(ruta_programa(fichero), db::OpenMode::Look);
        std::optional<std::array<QVariant, 3>> r;
        {
            db::Query q(d, QStringLiteral("SELECT M.%1, M.%2, M.%3 FROM %4 AS M ORDER BY M.rowid LIMIT 1")
                               .arg(db::quoted("Codigo"), db::quoted("Nombre"), db::quoted("Año"),
                                    db::quoted("Datos Empresa")));
            if (q.next())
                r = std::array<QVariant, 3>{q.value(0), q.value(1), q.value(2)};
        }
        d->close();
        return r;
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

// Writes the company record of a new company: code 1 and the start-up defaults, the rest to be
// filled in the company data window.
void escribe_datos_iniciales(const QString &ruta)
{
    auto d = db::Database::open(ruta);
    db::Transaction tx(*d);
    auto t = d->openTable(QStringLiteral("Datos Empresa"));
    t->addNew();
    t->setValue(QStringLiteral("Codigo"), 1);
    t->setValue(QStringLiteral("Año"), QDate::currentDate().year());
    t->setValue(QStringLiteral("Decimales Pesetas"), 0);
    t->setValue(QStringLiteral("Decimales Euros"), 2);
    t->setValue(QStringLiteral("Decimales Cantidades"), 2);
    t->setValue(QStringLiteral("Decimales Descuento"), 2);
    t->setValue(QStringLiteral("Moneda Principal"), 2);
    t->setValue(QStringLiteral("Dual"), true);
    t->setValue(QStringLiteral("Estado"), QStringLiteral("Pendiente"));
    t->update();
    t.reset();
    tx.commit();
    d->close();
}

void borra_fichero_bd(const QString &ruta)
{
    QFile::remove(ruta);
    QFile::remove(ruta + QStringLiteral("-wal"));
    QFile::remove(ruta + QStringLiteral("-shm"));
}

} // namespace

bool es_fichero_empresa(const QString &nombre)
{
    const int punto = nombre.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return false;
    return nombre.mid(punto + 1).toUpper() == QLatin1String("MDB") && punto == 2;
}

void carga_lista_empresas()
{
    G.ListaEmpresas.clear();
    // Sorted by name, so the list and every walk over the companies agree.
    const QStringList nombres = QDir(carpeta_empresas()).entryList({QStringLiteral("*.MDB")}, QDir::Files, QDir::Name);
    for (const QString &n : nombres) {
        const QString mayusculas = n.toUpper();
        if (!es_fichero_empresa(mayusculas) || G.ListaEmpresas.contains(mayusculas))
            continue;
        if (G.ListaEmpresas.size() < kMaxEmpresas)
            G.ListaEmpresas << mayusculas;
    }
}

QString siguiente_empresa()
{
    if (G.IndiceEmpresas == 0)
        carga_lista_empresas();
    if (G.IndiceEmpresas <= kMaxEmpresas)
        ++G.IndiceEmpresas;
    return G.ListaEmpresas.value(G.IndiceEmpresas - 1);
}

QString dato_empresa_fichero(const QString &fuente, int modo, int dato)
{
    if (fuente.isEmpty())
        return QString();
    QString origen = fuente;
    while (origen.endsWith(QLatin1Char(' ')))
        origen.chop(1);

    // Either way the file is read on a connection of its own: the open company's shared database
    // is left alone.
    QString fichero = origen;
    if (modo != 0)
        fichero = origen.mid(origen.lastIndexOf(QLatin1Char(' ')) + 1);
    const QString provisional = QLatin1Char('(') + fichero + QLatin1Char(')');
    if (modo != 0 && !es_fichero_empresa(fichero))
        return provisional;

    const auto fila = identidad(fichero);
    if (!fila)
        return provisional;
    const QString codigo = formatea((*fila)[0]);
    const QString nombre = formatea((*fila)[1]);
    switch (dato) {
    case 1: return codigo;
    case 2: return nombre;
    case 3: return formatea((*fila)[2]);
    default: return codigo + QStringLiteral(" - ") + nombre + QLatin1Char(' ') + provisional;
    }
}

CarpetaNoEscribible::CarpetaNoEscribible(const QString &carpeta, const QString &causa)
    : db::Error(db::ErrCannotOpen,
                QStringLiteral("No se puede escribir en la carpeta de empresas \"%1\": %2.\n"
                               "El programa guarda en esa carpeta las empresas y su agenda, y no puede trabajar en "
                               "ella. Pida permiso de escritura en esa carpeta para su usuario y vuelva a iniciar el "
                               "programa.")
                    .arg(QDir::toNativeSeparators(carpeta), causa))
{
}

bool ofrece_empresa_inicial(const std::function<bool()> &crear, const std::function<void(const db::Error &)> &falla)
{
    const QString carpeta = carpeta_empresas();
    // A folder nothing can be written in takes no agenda and no company: said once, in words.
    if (const EscrituraCarpeta c = estado_carpeta(carpeta); c.estado == EstadoCarpeta::NoEscribible) {
        falla(CarpetaNoEscribible(carpeta, c.causa));
        return false;
    }
    try {
        schema::asegura_agenda(carpeta);
    } catch (const db::Error &e) {
        falla(e);
    }

    G.IndiceEmpresas = 0;
    if (!siguiente_empresa().isEmpty()) {
        G.IndiceEmpresas = 0;
        return false;
    }
    G.IndiceEmpresas = 0;

    if (!crear())
        return false;

    const QString fichero = QStringLiteral("01.MDB");
    try {
        schema::crea_empresa_desde_modelo(carpeta, fichero);
    } catch (const db::Error &e) {
        falla(e);
        return false;
    }
    const QString ruta = QDir(carpeta).filePath(fichero);
    try {
        escribe_datos_iniciales(ruta);
    } catch (const db::Error &e) {
        // A company without its record would not open: take the half-made file away.
        borra_fichero_bd(ruta);
        falla(e);
        return false;
    }
    return true;
}

EliminacionEmpresa elimina_empresa(const QString &fichero, const QString &codigo, const QString &nombre,
                                   const std::function<bool(const QString &pregunta)> &confirma)
{
    // Names ignore case: "01.mdb" is the open "01.MDB" as well.
    if (fichero.compare(G.FicheroEmpresa, Qt::CaseInsensitive) == 0
        || (!G.FicheroEmpresa.isEmpty() && QFileInfo(ruta_programa(fichero)) == QFileInfo(ruta_empresa())))
        return {false, QStringLiteral("Imposible eliminar la empresa activa."), std::nullopt};
    // Only a file of the program folder itself: no folder in the name.
    if (!es_fichero_empresa(fichero) || fichero.contains(QLatin1Char('/')) || fichero.contains(QLatin1Char('\\'))
        || fichero.contains(QLatin1Char(':')))
        return {};
    if (!confirma(QStringLiteral("¿Está seguro de que quiere eliminar la empresa ") + codigo + QStringLiteral(" - ")
                  + nombre + QStringLiteral("?\nSe borrarán todos sus datos.")))
        return {};

    const QString ruta = ruta_programa(fichero);
    try {
        db::removeFile(ruta);
    } catch (const db::Error &e) {
        if (e.number() == db::ErrLocked)
            return {false, QStringLiteral("Imposible eliminar la empresa ") + codigo + QStringLiteral(" - ") + nombre
                               + QStringLiteral(": está abierta en otro puesto o ventana."),
                    std::nullopt};
        return {false, QString(), e};
    }
    return {true, QStringLiteral("Empresa ") + codigo + QStringLiteral(" - ") + nombre
                      + QStringLiteral(" eliminada correctamente."),
            std::nullopt};
}

} // namespace shell
