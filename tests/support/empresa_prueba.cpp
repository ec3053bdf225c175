// The test company and its writers.
#include "support/empresa_prueba.h"

#include "calculations/otra_empresa.h"
#include "schema/schema.h"
#include "services/dinero.h"
#include "services/globales.h"
#include "support/otro_proceso.h"

using namespace calculos;
using namespace servicios;


namespace prueba {

// The globals are reset before the folder, file and currency are set, as a later reset would undo
// them. `crea_empresa` hands back the path of a file already closed, which becomes the shared one,
// and `bd` then holds that shared database for the writers below. If the folder is not valid, the
// assertion leaves this method at once and `bd` is not set.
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

// Undoes `abre_empresa`: the fixture gives up its own hold in `bd` before the shared database is
// closed, and the globals are reset last.
void Empresa::cierra_empresa()
{
    calculos::libera_otras_empresas();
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

// Values are set in the order of `campos`. The writers below put their own fields first and
// `extra` after them, so a field named in both is set last from `extra`.
void Empresa::inserta(db::Database &d, const QString &tabla, const Campos &campos)
{
    auto t = d.openTable(tabla);
    t->addNew();
    for (const auto &[campo, valor] : campos)
        t->setValue(campo, valor);
    t->update();
}

// A row that already has this code is deleted first, so a test can call this again with the same
// code to replace the customer.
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
    // The table name cannot be a bound parameter, so it is quoted into the statement; the code is
    // bound.
    bd->execute(QStringLiteral("DELETE FROM ") + db::quoted(tabla) + QStringLiteral(" WHERE \"Codigo\" = ?"), {codigo});
    inserta(tabla, c);
}

// Unlike `cliente` and `maestro`, this deletes nothing first: a repeated reference does not
// replace the earlier article.
void Empresa::articulo(const QString &referencia, const QString &descripcion, Campos extra)
{
    Campos c{{"Referencia", referencia}, {"Descripcion", descripcion}};
    c.insert(c.end(), extra.begin(), extra.end());
    inserta(QStringLiteral("Articulos"), c);
}

// `tipo` is the part of the name that header and line tables share: "Tickets de Venta" writes here
// to "Cabecera Tickets de Venta" and in `linea` to "Lineas Tickets de Venta".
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
             {"Precio", servicios::como_importe(precio)}, {"Descuento", float(descuento)},
             {"IVA", float(iva)},         {"RE", float(re)},
             {"Coste", servicios::como_importe(coste)}};
    c.insert(c.end(), extra.begin(), extra.end());
    inserta(QStringLiteral("Lineas ") + tipo, c);
}

// The header goes in first, then the lines, numbered from 1 in the order given; with no lines only
// the header is written. A "Numero" in `extra` would change the header alone, as the lines take
// `numero`.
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

void Empresa::ticket(qint32 numero, const QDate &fecha, qint32 caja, const QString &forma_pago, double entrega,
                      const std::vector<Linea> &lineas, Campos extra)
{
    Campos c{{"Caja", caja}, {"Forma de Pago", forma_pago}, {"Entrega", servicios::como_importe(entrega)}, {"Facturado", false}};
    c.insert(c.end(), extra.begin(), extra.end());
    // The customer is 0 unless `extra` names one: {"Cliente", 5} comes after the 0 in the list and
    // is set over it.
    documento(QStringLiteral("Tickets de Venta"), numero, fecha, QStringLiteral("Cliente"), 0, lineas, c);
}

void Empresa::parte_asistencia(qint32 numero, const QDate &aviso, const QString &maquina,
                               const std::vector<std::tuple<qint32, double, double>> &trabajos, int moneda,
                               qint32 responsable)
{
    cabecera(QStringLiteral("Partes de Asistencia"), numero, moneda,
             {{"Fecha Aviso", aviso}, {"Maquina", maquina}, {"Responsable", responsable}});
    qint32 n = 0;
    // Hours go in as the quantity and the hourly price as the price, with no article and with
    // discount, taxes and cost at zero.
    for (const auto &[empleado, horas, precio] : trabajos)
        linea(QStringLiteral("Partes de Asistencia"), numero, ++n, QString(), horas, precio, 0, 0, 0, 0,
              {{"Tipo", QStringLiteral("Trabajo")}, {"Empleado", empleado}});
}

void Empresa::tesoreria(const QString &tabla, const QString &campo_numero, qint32 numero, const QString &campo_parte,
                        qint32 parte, double importe, const QString &estado, Campos extra)
{
    Campos c{{campo_numero, numero}, {campo_parte, parte}, {"Importe", float(importe)}, {"Moneda", 2}, {"Estado", estado}};
    c.insert(c.end(), extra.begin(), extra.end());
    inserta(tabla, c);
}

// Columns count from 1 and `k` from 0: instalments of 30 and 60 days give "Numero Pagos" 2, "Dias
// Pago 1" 30 and "Dias Pago 2" 60.
void Empresa::forma_pago(qint32 codigo, const QString &nombre, const std::vector<Plazo> &plazos)
{
    Campos c{{"Numero Pagos", int(plazos.size())}};
    for (size_t k = 0; k < plazos.size(); ++k) {
        c.emplace_back(QStringLiteral("Dias Pago %1").arg(k + 1), plazos[k].dias);
        c.emplace_back(QStringLiteral("Porcentaje Pago %1").arg(k + 1), float(plazos[k].porcentaje));
    }
    maestro(QStringLiteral("Formas de Pago"), codigo, nombre, c);
}

// This side lets go of the database before the other process opens it, and opens it again
// afterwards whatever the outcome. `bd` is then a new handle, so a test must not keep using one
// taken from it before the call.
bool Empresa::en_otro_puesto(const std::function<void(db::Database &)> &cambio)
{
    const QString ruta = carpeta.filePath(G.FicheroEmpresa);
    bd.reset();
    db::closeShared();
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        db::setSharedFile(ruta);
        cambio(*db::shared());
        db::closeShared();
        envia("hecho");
        return 0;
    });
    const bool hecho = otro.linea(60000) == "hecho";
    // Waited for on its own line, not inside the `&&`, so the process is also awaited when its
    // "hecho" did not come.
    const bool bien = otro.espera() == 0;
    db::setSharedFile(ruta);
    bd = db::shared();
    return hecho && bien;
}

// One string per row, the table's name first and the values joined by '|'. Ordering by rowid keeps
// rows in a fixed order, so dumps taken before and after an action can be compared; a table
// without rows adds nothing.
QStringList Empresa::volcado() const
{
    QStringList filas;
    for (const QString &tabla : bd->tables()) {
        db::Query q(bd, QStringLiteral("SELECT * FROM ") + db::quoted(tabla) + QStringLiteral(" ORDER BY rowid"));
        while (q.next()) {
            QStringList valores{tabla};
            for (int c = 0; c < q.columnCount(); ++c)
                valores << q.value(c).toString();
            filas << valores.join(QLatin1Char('|'));
        }
    }
    return filas;
}

} // namespace prueba
