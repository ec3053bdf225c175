// The general invoicing window: the run's range, series and date, its progress and its summary.
#include "sales/frmFacturarTodo.h"

#include "documents/doc_facturacion.h"
#include "documents/doc_modelo.h"
#include "platform/db/database.h"
#include "sales/facturacion_albaranes.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace servicios;

namespace ventas {

frmFacturarTodo::frmFacturarTodo(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmFacturarTodo"));
    setWindowTitle(QStringLiteral("Facturación General"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    v->addLayout(f);
    const QDate hoy = QDate::currentDate();
    auto caja = [&](QLineEdit *&c, const char *nombre, const char *etiqueta, const QString &valor, int ancho) {
        c = new QLineEdit(valor);
        c->setObjectName(QString::fromUtf8(nombre));
        c->setMaxLength(ancho);
        f->addRow(QString::fromUtf8(etiqueta), c);
    };
    caja(txtDesde, "txtDesde", "Desde fecha:", QDate(hoy.year(), hoy.month(), 1).toString(QStringLiteral("dd-MM-yyyy")), 10);
    caja(txtHasta, "txtHasta", "Hasta fecha:", hoy.toString(QStringLiteral("dd-MM-yyyy")), 10);
    caja(txtSerie, "txtSerie", "Serie:", hoy.toString(QStringLiteral("yy")), 2);
    caja(txtFecha, "txtFecha", "Fecha de las facturas:", hoy.toString(QStringLiteral("dd-MM-yyyy")), 10);
    barProgreso = new QProgressBar;
    barProgreso->setObjectName(QStringLiteral("barProgreso"));
    barProgreso->setValue(0);
    v->addWidget(barProgreso);
    etiResumen = new QLabel;
    etiResumen->setObjectName(QStringLiteral("etiResumen"));
    v->addWidget(etiResumen);
    auto *b = new QHBoxLayout;
    v->addLayout(b);
    btnIniciar = new QPushButton(QStringLiteral("Iniciar Proceso"));
    btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar Proceso"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setEnabled(false);
    b->addWidget(btnIniciar);
    b->addWidget(btnCancelar);
    connect(btnIniciar, &QPushButton::clicked, this, &frmFacturarTodo::iniciar);
    // Stops before the next customer; the invoices already committed stay.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { m_detener = true; });
}

// Closing during a run only asks it to stop; the window stays until the run is over.
void frmFacturarTodo::closeEvent(QCloseEvent *e)
{
    if (m_en_marcha) {
        m_detener = true;
        e->ignore();
        return;
    }
    Ventana::closeEvent(e);
}

void frmFacturarTodo::iniciar()
{
    if (m_en_marcha)
        return;
    const QString titulo = windowTitle();
    for (QLineEdit *c : {txtDesde, txtHasta, txtFecha})
        if (!es_fecha(c->text())) {
            mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, titulo);
            c->setFocus();
            return;
        }
    const QDate desde = a_fecha(txtDesde->text()), hasta = a_fecha(txtHasta->text()), fecha = a_fecha(txtFecha->text());
    const qint32 serie = qint32(a_largo(txtSerie->text()));
    db::Database &bd = *db::shared();
    try {
        // The customers to go through, for the bar.
        const documentos::TipoDocumento t = documentos::tipo_documento(QStringLiteral("Facturas de Venta"));
        int clientes = 0;
        qint32 c = 0;
        while (const std::optional<qint32> s = documentos::tercero_con_albaranes(bd, t, c, desde, hasta)) {
            c = *s;
            ++clientes;
        }
        if (clientes == 0) {
            mensaje(QStringLiteral("No hay ningún albarán pendiente de facturar."), Icono::Informacion, Botones::Aceptar, titulo);
            return;
        }
        m_en_marcha = true;
        m_detener = false;
        btnIniciar->setEnabled(false);
        btnCancelar->setEnabled(true);
        etiResumen->clear();
        barProgreso->setRange(0, clientes);
        barProgreso->setValue(0);
        int vistos = 0;
        const ResumenFacturacion r = facturacion_general(bd, desde, hasta, serie, fecha, [&](PropuestaFactura &, const TotalesFactura &) {
            // A customer found after the count widens the bar.
            barProgreso->setMaximum(std::max(barProgreso->maximum(), ++vistos));
            barProgreso->setValue(vistos);
            QApplication::processEvents();
            return m_detener ? Decision::Abandonar : Decision::Facturar;
        });
        barProgreso->setValue(barProgreso->maximum());
        m_en_marcha = false;
        btnIniciar->setEnabled(true);
        btnCancelar->setEnabled(false);
        QString resumen = QStringLiteral("Facturas emitidas: %1").arg(r.facturas.size());
        if (!r.facturas.empty())
            resumen += QStringLiteral(" (de la %1 a la %2)").arg(r.facturas.front()).arg(r.facturas.back());
        resumen += QStringLiteral(".\nClientes saltados: %1.").arg(r.saltados);
        if (r.abandonado)
            resumen += QStringLiteral("\nProceso cancelado.");
        if (!r.rechazo.isEmpty())
            resumen += QStringLiteral("\nProceso detenido: ") + r.rechazo;
        etiResumen->setText(resumen);
        mensaje(QStringLiteral("Proceso terminado.\n") + resumen, Icono::Informacion, Botones::Aceptar, titulo);
    } catch (const db::Error &e) {
        m_en_marcha = false;
        btnIniciar->setEnabled(true);
        btnCancelar->setEnabled(false);
        error_general(e);
    }
}

} // namespace ventas
