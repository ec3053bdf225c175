// The account change of one receipt: its account stored whole, its IBAN check digits computed again.
#include "treasury/frmCambioCuenta.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/cuentas_bancarias.h"
#include "schema/tablas_tesoreria.h"
#include "services/errores.h"
#include "services/mensajes.h"
#include "services/globales.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace servicios;

namespace tesoreria {

frmCambioCuenta::frmCambioCuenta(const servicios::Recibo &recibo, QWidget *parent)
    : QDialog(parent)
    , Recibo(recibo.numero)
    , m_listado(recibo)
{
    const QStringList partes{recibo.entidad, recibo.sucursal, recibo.dc, recibo.cuenta};
    setObjectName(QStringLiteral("frmCambioCuenta"));
    setWindowTitle(QStringLiteral("Cambio de número de cuenta"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto *marco = new QGroupBox(QStringLiteral("&Datos Bancarios"));
    auto *rejilla = new QGridLayout(marco);
    const char *etiquetas[] = {"Entidad", "Sucursal", "DC", "Cuenta"};
    const char *ceros[] = {"0000", "0000", "00", "0000000000"};
    QLineEdit **cajas[] = {&txtEntidadFila, &txtSucursalFila, &txtDCFila, &txtCuentaFila};
    for (int i = 0; i < 4; ++i) {
        auto *c = new QLineEdit;
        c->setMaxLength(QString::fromLatin1(ceros[i]).size());
        solo_enteros(c);
        const QString parte = partes.value(i);
        c->setText(parte.isEmpty() ? QString::fromLatin1(ceros[i]) : parte);
        *cajas[i] = c;
        rejilla->addWidget(new QLabel(QString::fromLatin1(etiquetas[i])), 0, i);
        rejilla->addWidget(c, 1, i);
    }
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    btnAceptar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addWidget(btnAceptar);
    botones->addStretch();
    botones->addWidget(btnCancelar);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(botones);
    connect(btnAceptar, &QPushButton::clicked, this, &frmCambioCuenta::acepta);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCambioCuenta::acepta()
{
    // Stored with their zeros, as the check reads them: a bank code typed 49 is the entity 0049.
    const QString entidad = txtEntidadFila->text().rightJustified(4, u'0');
    const QString sucursal = txtSucursalFila->text().rightJustified(4, u'0');
    const QString cuenta = txtCuentaFila->text().rightJustified(10, u'0');
    if (!calcula_dc_ccc(txtDCFila, entidad + sucursal, cuenta))
        return;
    const QString dc = txtDCFila->text().rightJustified(2, u'0');
    // The check digits follow the new account; the country stays the receipt's.
    const QString pais = m_listado.iban.size() >= 2 ? m_listado.iban.left(2) : QStringLiteral("ES");
    const QString iban = calcula_iban(entidad + sucursal + dc + cuenta, pais);
    try {
        // Written only over the account that was listed: a change made elsewhere meanwhile stands.
        const qint64 n = G.BaseDatos()->execute(
            QStringLiteral("UPDATE ") + schema::sql_tesoreria(schema::Tesoreria::Recibos) + QStringLiteral(" SET Entidad = ?, Sucursal = ?, DC = ?, Cuenta = ?, IBAN = ? "
                           "WHERE [Numero Recibo] = ? AND COALESCE(Entidad, '') = ? AND COALESCE(Sucursal, '') = ? "
                           "AND COALESCE(DC, '') = ? AND COALESCE(Cuenta, '') = ? AND COALESCE(IBAN, '') = ?"),
            {entidad, sucursal, dc, cuenta, iban, Recibo, m_listado.entidad, m_listado.sucursal, m_listado.dc,
             m_listado.cuenta, m_listado.iban});
        if (n == 0 && G.BaseDatos()->scalar(QStringLiteral("SELECT count(*) FROM ") + schema::sql_tesoreria(schema::Tesoreria::Recibos) + QStringLiteral(" WHERE [Numero Recibo] = ?"),
                                            {Recibo}).toInt() > 0) {
            mensaje(QStringLiteral("La cuenta del recibo %1 ha cambiado en otro puesto desde que se listó: no se ha "
                                   "modificado.").arg(Recibo),
                    Icono::Informacion);
        }
    } catch (const std::exception &ex) {
        error_general(ex);
        return;
    }
    accept();
}

} // namespace tesoreria
