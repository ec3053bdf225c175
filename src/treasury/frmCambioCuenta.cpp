#include "treasury/frmCambioCuenta.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "schema/tablas_tesoreria.h"
#include "services/errores.h"
#include "services/globales.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace servicios;

namespace tesoreria {

frmCambioCuenta::frmCambioCuenta(qint32 recibo, const QStringList &partes, QWidget *parent)
    : QDialog(parent)
    , Recibo(recibo)
{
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
    if (!calcula_dc_ccc(txtDCFila, txtEntidadFila->text() + txtSucursalFila->text(), txtCuentaFila->text()))
        return;
    try {
        G.BaseDatos()->execute(QStringLiteral("UPDATE ") + schema::sql_tesoreria(schema::Tesoreria::Recibos)
                                   + QStringLiteral(" SET Entidad = ?, Sucursal = ?, DC = ?, Cuenta = ? WHERE [Numero Recibo] = ?"),
                               {txtEntidadFila->text(), txtSucursalFila->text(), txtDCFila->text(),
                                txtCuentaFila->text(), Recibo});
    } catch (const std::exception &ex) {
        error_general(ex);
        return;
    }
    accept();
}

} // namespace tesoreria
