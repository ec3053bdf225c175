// Building the rows of a master window's description.
#include "masters/descripcion_fichero.h"

#include "services/busquedas.h"
#include "services/formatos.h"

namespace maestros {

CampoFichero campo_fichero(int indice, const char *campo, const char *etiqueta, int pestana, int ancho,
                           TeclasCampo teclas, TipoCampo tipo, const char *grupo)
{
    CampoFichero c;
    c.indice = indice;
    c.campo = QString::fromUtf8(campo);
    c.etiqueta = QString::fromUtf8(etiqueta);
    c.pestana = pestana;
    c.ancho = ancho;
    c.teclas = teclas;
    c.tipo = tipo;
    c.grupo = QString::fromUtf8(grupo);
    return c;
}

CampoFichero busqueda(CampoFichero c, const char *tabla, const char *pista)
{
    c.tabla_busqueda = QString::fromUtf8(tabla);
    c.pista = QString::fromUtf8(pista);
    return c;
}

CampoFichero lista(int indice, const char *campo, const char *etiqueta, int pestana, const char *grupo,
                   QStringList opciones, QStringList codigos, const char *nuevo, int otra)
{
    CampoFichero c = campo_fichero(indice, campo, etiqueta, pestana, 1, TeclasCampo::Cualquiera, TipoCampo::Lista, grupo);
    c.opciones = std::move(opciones);
    c.codigos = std::move(codigos);
    c.valor_nuevo = QString::fromUtf8(nuevo);
    c.opcion_otra = otra;
    return c;
}

std::vector<CampoFichero> junta(std::initializer_list<std::vector<CampoFichero>> partes)
{
    std::vector<CampoFichero> campos;
    for (const auto &p : partes)
        campos.insert(campos.end(), p.begin(), p.end());
    return campos;
}

std::vector<CampoFichero> domicilio(int primero, int pestana, const char *grupo, const char *sufijo, bool rellena_provincia, int n)
{
    using K = TeclasCampo;
    using T = TipoCampo;
    struct Caja {
        const char *campo, *etiqueta;
        int ancho;
        TeclasCampo teclas;
        TipoCampo tipo;
    };
    static const Caja cajas[] = {
        {"Domicilio", "Domicilio:", 40, K::Cualquiera, T::Texto},
        {"Codigo Postal", "Cod. Postal:", 5, K::Digitos, T::CodigoPostal},
        {"Poblacion", "Población:", 40, K::Cualquiera, T::Texto},
        {"Provincia", "Provincia:", 25, K::Cualquiera, T::Texto},
        {"Pais", "País:", 25, K::Cualquiera, T::Texto},
    };
    std::vector<CampoFichero> campos;
    for (int i = 0; i < n; ++i) {
        const QByteArray campo = QByteArray(cajas[i].campo) + sufijo;
        campos.push_back(campo_fichero(primero + i, campo.constData(), cajas[i].etiqueta, pestana, cajas[i].ancho, cajas[i].teclas,
                                       cajas[i].tipo, grupo));
    }
    if (rellena_provincia && n > 3)
        campos[1].provincia = primero + 3;
    return campos;
}

std::vector<CampoFichero> telefonos(int primero, int pestana)
{
    return {campo_fichero(primero, "Telefono 1", "Telefono 1:", pestana, 17), campo_fichero(primero + 1, "Telefono 2", "Telefono 2:", pestana, 17),
            campo_fichero(primero + 2, "Fax", "Fax:", pestana, 17),
            campo_fichero(primero + 3, "E-Mail", "E-Mail:", pestana, 50, TeclasCampo::Cualquiera, TipoCampo::Correo)};
}

std::vector<CampoFichero> cuenta_bancaria(int iban, int primero, int pestana, const char *grupo)
{
    using K = TeclasCampo;
    using T = TipoCampo;
    return {campo_fichero(iban, "IBAN", "IBAN:", pestana, 4, K::Cualquiera, T::Texto, grupo),
            campo_fichero(primero, "Entidad", "Entidad:", pestana, 4, K::Cualquiera, T::Texto, grupo),
            campo_fichero(primero + 1, "Sucursal", "Sucursal:", pestana, 4, K::Cualquiera, T::Texto, grupo),
            campo_fichero(primero + 2, "DC", "D.C:", pestana, 2, K::Cualquiera, T::Texto, grupo),
            campo_fichero(primero + 3, "Cuenta", "Cuenta:", pestana, 10, K::Cualquiera, T::Texto, grupo)};
}

DescripcionFichero descripcion_de(const char *titulo, const char *tabla, const char *registro, bool masculino, const char *codigo)
{
    DescripcionFichero d;
    d.titulo = QString::fromUtf8(titulo);
    const QString r = QString::fromUtf8(registro) + QLatin1Char(' ');
    if (masculino)
        d.textos = {QString::fromUtf8(tabla), r, "del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo "};
    else
        d.textos = {QString::fromUtf8(tabla), r, "de la ", "una ", "la ", "mostrada ", "primera ", "ultima ", "nueva "};
    if (codigo)
        d.textos << QString::fromUtf8(codigo);
    d.mensaje_cambios = (masculino ? QStringLiteral("El ") : QStringLiteral("La ")) + r +
                        QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    return d;
}

QString nombre_de_codigo(const QString &tabla, const QVariant &codigo, const QString &campo, bool con_codigo)
{
    const QString texto = servicios::formatea(codigo).trimmed();
    if (texto.isEmpty())
        return QString();
    if (texto != QLatin1String("0"))
        return servicios::busca_campo(tabla, codigo, campo, con_codigo, true);
    // No code at all, unless a record 0 is stored.
    if (!servicios::existe_registro(tabla, codigo))
        return QString();
    return servicios::busca_campo(tabla, codigo, campo, con_codigo);
}

} // namespace maestros
