// The descriptions of the machine and machine-type windows and the list of a type's machines.
#include "service/maquinas.h"

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "services/busquedas.h"
#include "services/formatos.h"

#include <QDate>

using namespace maestros;
using namespace servicios;

namespace servicio {

namespace {

using K = TeclasCampo;
using T = TipoCampo;

// Adds to the lookup field made by maestros the column that holds the found record's name, such as
// "Razon Social" for a customer. It arrives as UTF-8 bytes, hence the fromUtf8. The call below is
// qualified because this four-argument function has the same name as the maestros one.
CampoFichero busqueda(CampoFichero c, const char *tabla, const char *nombre, const char *pista)
{
    c = maestros::busqueda(std::move(c), tabla, pista);
    c.nombre_busqueda = QString::fromUtf8(nombre);
    return c;
}

} // namespace

DescripcionFichero descripcion_maquinas()
{
    DescripcionFichero d = descripcion_de("Máquinas", "Maquinas", "maquina", false, 15, {0});
    d.mensaje_existe = QStringLiteral("Esta maquina ya existe.");
    d.propone_codigo = false;       // the code is typed by the user
    d.nombre_obligatorio = false;   // only the code is required
    d.pestanas_datos = {QStringLiteral(" Datos &Generales")};
    d.foco_pestana = {2};
    d.anotaciones = 20;
    // Each field's number equals its position here, 0 to 20 without gaps. IndiceClienteMaquina
    // (5), IndiceImagenMaquina (19) and the 20 in anotaciones rely on these numbers, so a new
    // field belongs at the end with number 21.
    d.campos = {
        campo_fichero(0, "Codigo", "Código:", -1, 15),
        busqueda(campo_fichero(1, "Tipo Maquina", "Tipo Máquina:", -1, 4, K::Digitos, T::Largo), "Tipos de Maquinas", "Nombre",
                 "  F4 Buscar Tipo de Maquina"),
        campo_fichero(2, "Marca", "Marca:", -1, 30),
        campo_fichero(3, "Modelo", "Modelo:", -1, 50),
        campo_fichero(4, "Color", "Color:", -1, 25),
        busqueda(campo_fichero(5, "Cliente", "Cliente:", -1, 6, K::Digitos, T::Largo), "Clientes", "Razon Social",
                 "  F4 Buscar Cliente  F10 Ver Ficha Cliente"),
        campo_fichero(6, "Numero Serie", "Nº Serie:", -1, 50),
        campo_fichero(7, "Fecha Compra", "Fecha Compra:", -1, 10, K::Cualquiera, T::Fecha),
        campo_fichero(8, "Numero Chasis", "Nº Chasis:", 0, 50),
        campo_fichero(9, "Fecha Fabricacion", "F. Fabricación:", 0, 10, K::Cualquiera, T::Fecha),
        campo_fichero(10, "Numero Serie 2", "Nº Serie 2:", 0, 50),
        campo_fichero(11, "Numero Serie 3", "Nº Serie 3:", 0, 50),
        busqueda(campo_fichero(12, "Empleado", "Empleado:", 0, 6, K::Digitos, T::Largo), "Empleados", "Nombre",
                 "  F4 Buscar Empleado"),
        campo_fichero(13, "Numero Garantia", "Nº Garantía:", 0, 50),
        campo_fichero(14, "Fecha Inicio Garantia", "F. Inicio Garantía:", 0, 10, K::Cualquiera, T::Fecha),
        campo_fichero(15, "Fecha Fin Garantia", "F. Fin Garantía:", 0, 10, K::Cualquiera, T::Fecha),
        campo_fichero(16, "Numero Contrato", "Nº Contrato:", 0, 50),
        campo_fichero(17, "Fecha Inicio Contrato", "F. Inicio Contrato:", 0, 10, K::Cualquiera, T::Fecha),
        campo_fichero(18, "Fecha Fin Contrato", "F. Fin Contrato:", 0, 10, K::Cualquiera, T::Fecha),
        campo_fichero(19, "Archivo Imagen", "Archivo Imagen:", 0, 100, K::Cualquiera, T::Imagen),
        campo_fichero(20, "Observaciones", "Observaciones:", 0, 0),
    };
    // The tag goes to whichever field is last, so one appended after "Observaciones" would take it
    // over.
    d.campos.back().tag = QStringLiteral("ULTIMO");
    // These are positions in the list, not field numbers. They pick the right boxes only while
    // both agree; inserting a field before the technician would shift the mark to a neighbour.
    for (int i : {1, 5, 12})   // type, owner and technician: a code 0 without a record is missing too
        d.campos[i].marca_cero = true;
    return d;
}

DescripcionFichero descripcion_tipos_maquinas()
{
    // Built from an empty description rather than through descripcion_de, so the title, the
    // message words and the code width have to be filled in by hand.
    DescripcionFichero d;
    d.titulo = QStringLiteral("Tipos de Maquinas");
    // The words are taken by position, so their order matters, and the trailing blanks let them be
    // joined into a sentence without adding spaces.
    d.textos = {QStringLiteral("Tipos de Maquinas"), QStringLiteral("tipo de maquina "), QStringLiteral("de "),
                QStringLiteral("un "), QStringLiteral("el "), QStringLiteral("mostrado "), QStringLiteral("primer "),
                QStringLiteral("ultimo "), QStringLiteral("nuevo "), QStringLiteral("Codigo")};
    d.mensaje_cambios = QStringLiteral("El tipo de maquina actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.codigos_protegidos = {0};
    // Matches the two digits that the code field accepts, so codes run up to 99; change both
    // together.
    d.ancho_codigo = 2;
    d.pestanas_datos = {QStringLiteral("Datos &Generales")};
    d.campos = {campo_fichero(0, "Codigo", "Código:", -1, 2, K::Digitos, T::Largo), campo_fichero(1, "Nombre", "Nombre:", -1, 40),
                campo_fichero(3, "Observaciones", "Observaciones:", 0, 0)};
    d.campos.back().tag = QStringLiteral("ULTIMO");
    // This is the number of "Observaciones", not its position: the list has three fields and that
    // one sits at position 2, because number 2 is skipped.
    d.foco_pestana = {3};
    return d;
}

// Runs one query on the shared connection, which must already be open because the pointer is
// dereferenced unchecked. Every row has six cells in the order of the SELECT, and a type without
// machines gives an empty vector.
std::vector<QStringList> maquinas_de_tipo(qint32 tipo)
{
    std::vector<QStringList> filas;
    db::Cursor c(*db::shared(),
                 QStringLiteral("SELECT \"Codigo\", \"Marca\", \"Modelo\", \"Cliente\", \"Numero Serie\", \"Fecha Compra\" "
                                "FROM \"Maquinas\" WHERE \"Tipo Maquina\" = ? ORDER BY \"Codigo\""),
                 {tipo});
    while (c.next()) {
        // The owner's cell comes from a busca_campo call for each row, since the query reads only
        // the customer code. The date is cut to ten characters before parsing, so "2024-03-15
        // 00:00:00" is read as 2024-03-15; an empty text gives an invalid date, which is passed on
        // to formatea.
        filas.push_back({formatea(c.value(0)), formatea(c.value(1)), formatea(c.value(2)),
                         busca_campo(QStringLiteral("Clientes"), c.value(3), QStringLiteral("Razon Social"), true, true),
                         formatea(c.value(4)),
                         formatea(QVariant(QDate::fromString(c.text(5).left(10), Qt::ISODate)))});
    }
    return filas;
}

} // namespace servicio
