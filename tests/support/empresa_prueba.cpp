// The test company and its writers.
#include "support/empresa_prueba.h"

#include "documents/otra_empresa.h"
#include "schema/schema.h"
#include "services/globales.h"

using namespace documentos;
using namespace servicios;


namespace prueba {

void Empresa::abre_empresa()
{
    ASSERT_TRUE(carpeta.isValid());
    restablece_globales();
    G.CarpetaPrograma = carpeta.path();
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    G.MonedaPrincipal = 2;
    db::setSharedFile(crea_empresa(G.FicheroEmpresa));
    bd = db::shared();
}

void Empresa::cierra_empresa()
{
    documentos::libera_otras_empresas();
    bd.reset();
    db::closeShared();
    restablece_globales();
}

QString Empresa::crea_empresa(const QString &nombre)
{
    const QString fichero = carpeta.filePath(nombre);
    auto d = db::Database::open(fichero, db::OpenMode::Create);
    schema::crea_estructura_empresa(*d);
    d->close();
    return fichero;
}

void Empresa::inserta(db::Database &d, const QString &tabla, const Campos &campos)
{
    auto t = d.openTable(tabla);
    t->addNew();
    for (const auto &[campo, valor] : campos)
        t->setValue(campo, valor);
    t->update();
}

void Empresa::cliente(qint32 codigo, const QString &nombre, Campos extra)
{
    Campos c{{"Codigo", codigo}, {"Razon Social", nombre}};
    c.insert(c.end(), extra.begin(), extra.end());
    bd->execute(QStringLiteral("DELETE FROM \"Clientes\" WHERE \"Codigo\" = ?"), {codigo});
    inserta(QStringLiteral("Clientes"), c);
}

void Empresa::maestro(const QString &tabla, qint32 codigo, const QString &nombre, Campos extra)
{
    Campos c{{"Codigo", codigo}, {"Nombre", nombre}};
    c.insert(c.end(), extra.begin(), extra.end());
    bd->execute(QStringLiteral("DELETE FROM ") + db::quoted(tabla) + QStringLiteral(" WHERE \"Codigo\" = ?"), {codigo});
    inserta(tabla, c);
}

void Empresa::articulo(const QString &referencia, const QString &descripcion, Campos extra)
{
    Campos c{{"Referencia", referencia}, {"Descripcion", descripcion}};
    c.insert(c.end(), extra.begin(), extra.end());
    inserta(QStringLiteral("Articulos"), c);
}

void Empresa::cabecera(const QString &tipo, qint32 numero, int moneda, Campos extra)
{
    Campos c{{"Numero", numero}, {"Moneda", moneda}};
    c.insert(c.end(), extra.begin(), extra.end());
    inserta(QStringLiteral("Cabecera ") + tipo, c);
}

void Empresa::linea(const QString &tipo, qint32 numero, qint32 n, const QString &articulo, double cantidad, double precio,
                    double descuento, double iva, double re, double coste, Campos extra)
{
    Campos c{{"Numero", numero},          {"Linea", n},
             {"Articulo", articulo},      {"Cantidad", float(cantidad)},
             {"Precio", float(precio)},   {"Descuento", float(descuento)},
             {"IVA", float(iva)},         {"RE", float(re)},
             {"Coste", float(coste)}};
    c.insert(c.end(), extra.begin(), extra.end());
    inserta(QStringLiteral("Lineas ") + tipo, c);
}

void Empresa::documento(const QString &tipo, qint32 numero, const QDate &fecha, const QString &campo_parte, qint32 parte,
                        const std::vector<Linea> &lineas, Campos extra, int moneda)
{
    Campos c{{"Fecha", fecha}, {campo_parte, parte}};
    c.insert(c.end(), extra.begin(), extra.end());
    cabecera(tipo, numero, moneda, c);
    qint32 n = 0;
    for (const Linea &l : lineas)
        linea(tipo, numero, ++n, l.articulo, l.cantidad, l.precio, l.descuento, l.iva);
}

void Empresa::tesoreria(const QString &tabla, const QString &campo_numero, qint32 numero, const QString &campo_parte,
                        qint32 parte, double importe, const QString &estado, Campos extra)
{
    Campos c{{campo_numero, numero}, {campo_parte, parte}, {"Importe", float(importe)}, {"Moneda", 2}, {"Estado", estado}};
    c.insert(c.end(), extra.begin(), extra.end());
    inserta(tabla, c);
}

} // namespace prueba
