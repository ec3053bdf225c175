#include "shell/bic.h"

#include "schema/grupos.h"
#include "services/globales.h"
#include "services/puntero_espera.h"
#include "shell/actualizaciones.h"

#include <QCoreApplication>

#include <optional>

using namespace servicios;

namespace shell {

namespace {

const QString kBIC = QStringLiteral("BIC");
const QString kClientes = QStringLiteral("Clientes");

// The wanted field of the directory row of the code; nullopt when no row has it.
std::optional<QString> campo_banco(const QString &codigo, const char *campo)
{
    if (G.FicheroEmpresa.isEmpty())
        throw db::Error(db::ErrCannotOpen, QStringLiteral("No hay ningún archivo de empresa seleccionado."));
    auto d = db::Database::open(ruta_empresa());
    std::optional<QString> r;
    {
        // The code is compared as given: no case folding, no zeros added.
        db::Query q(d, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE BINARY")
                           .arg(db::quoted(QString::fromUtf8(campo)), db::quoted(kBIC), db::quoted("NRBE")),
                    {codigo});
        if (q.next()) {
            const QVariant v = q.value(0);
            if (v.isNull())
                throw db::Error(db::ErrTypeMismatch, QStringLiteral("El banco %1 no tiene %2.")
                                                         .arg(codigo, QString::fromUtf8(campo)));
            r = v.toString();
        }
    }
    d->close();
    return r;
}

} // namespace

void actualiza_tabla_bic()
{
    if (G.FicheroEmpresa.isEmpty())
        return;
    const bool hecho = con_base_empresa([](const std::shared_ptr<db::Database> &d) {
        if (!tiene_tabla_exacta(*d, kBIC)) {
            // The table and its built-in banks land together, so a half-filled directory never stays.
            db::Transaction tx(*d);
            d->createTable(definicion_tabla(kBIC));
            schema::filas_banco(*d);
            tx.commit();
            QCoreApplication::processEvents();
        }
        if (!tiene_campo_exacto(*d, kClientes, kBIC)) {
            db::Transaction tx(*d);
            d->addField(kClientes, definicion_campo(kClientes, kBIC));
            try {
                // Each customer takes the BIC of its entity; an entity the directory lacks gives "".
                d->execute(QStringLiteral("UPDATE %1 SET %2 = COALESCE((SELECT %3.%4 FROM %3 WHERE %3.%5 = %1.%6 "
                                          "COLLATE BINARY), '') WHERE %6 IS NOT NULL")
                               .arg(db::quoted(kClientes), db::quoted(kBIC), db::quoted(kBIC), db::quoted("Bic"),
                                    db::quoted("NRBE"), db::quoted("Entidad")));
            } catch (const db::Error &) {
            }
            tx.commit();
        }
        if (!tiene_campo_exacto(*d, kClientes, QStringLiteral("FechaFirma")))
            d->addField(kClientes, definicion_campo(kClientes, QStringLiteral("FechaFirma")));
    });
    if (!hecho) {
        quita_punteros_espera();
        return;
    }
    QCoreApplication::processEvents();
}

QString busca_bic(const QString &codigo, bool marca)
{
    const std::optional<QString> bic = campo_banco(codigo, "Bic");
    if (bic)
        return *bic;
    return marca ? QStringLiteral("XXXXXXXXXXX") : QString();
}

QString busca_nombre_banco(const QString &codigo)
{
    return campo_banco(codigo, "Nombre").value_or(QString());
}

} // namespace shell
