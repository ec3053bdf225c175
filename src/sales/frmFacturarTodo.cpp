// The general invoicing window: the run's four buttons over the invoice screen of the customer window.
#include "sales/frmFacturarTodo.h"

#include "documents/doc_facturacion.h"
#include "platform/db/database.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace servicios;

namespace ventas {

frmFacturarTodo::frmFacturarTodo(QWidget *parent) : frmFacturarCliente(true, parent)
{
    auto *b = new QHBoxLayout;
    static_cast<QVBoxLayout *>(layout())->addLayout(b);
    const struct {
        QPushButton *frmFacturarTodo::*boton;
        const char *nombre, *texto;
        void (frmFacturarTodo::*accion)();
    } botones_proceso[] = {
        // Their access keys are none of the tabs' (G, C, E, R).
        {&frmFacturarTodo::btnIniciar, "btnIniciar", "&Iniciar Proceso", &frmFacturarTodo::iniciar},
        {&frmFacturarTodo::btnFacturar, "btnFacturar", "&Facturar este cliente y continuar", &frmFacturarTodo::facturar_y_continuar},
        {&frmFacturarTodo::btnNoFacturar, "btnNoFacturar", "&No Facturar este cliente y continuar", &frmFacturarTodo::saltar_y_continuar},
        {&frmFacturarTodo::btnCancelar, "btnCancelar", "Cancelar &Proceso", &frmFacturarTodo::cancelar_proceso},
    };
    for (const auto &p : botones_proceso) {
        auto *boton = new QPushButton(QString::fromUtf8(p.texto));
        boton->setObjectName(QString::fromLatin1(p.nombre));
        boton->setAutoDefault(false);
        this->*p.boton = boton;
        b->addWidget(boton);
        connect(boton, &QPushButton::clicked, this, [this, accion = p.accion] {
            try {
                (this->*accion)();
            } catch (const std::exception &e) {
                // A lookup that failed leaves the run idle.
                cancelar();
                botones(false);
                error_general(e);
            }
        });
    }
    botones(false);
    prepara_teclado({btnIniciar, btnFacturar, btnNoFacturar, btnCancelar});
}

void frmFacturarTodo::botones(bool proponiendo)
{
    btnIniciar->setEnabled(!proponiendo);
    for (QPushButton *b : {btnFacturar, btnNoFacturar, btnCancelar})
        b->setEnabled(proponiendo);
}

std::optional<qint32> frmFacturarTodo::siguiente(qint32 mayor_que)
{
    return documentos::tercero_con_albaranes(*db::shared(), tipo(), mayor_que);
}

void frmFacturarTodo::propone(qint32 cliente)
{
    botones(true);
    nuevo_registro();
    QApplication::processEvents();
    // The next customer starts from its own record: nothing of the one before stays.
    limpia_propuesta();
    bdCampo(4)->setText(formatea(QVariant(cliente)));
    carga_cliente();
}

void frmFacturarTodo::continua(qint32 mayor_que, const QString &fin)
{
    botones(false);
    const std::optional<qint32> c = siguiente(mayor_que);
    if (!c) {
        cancelar();
        mensaje(fin, Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    propone(*c);
}

void frmFacturarTodo::iniciar()
{
    continua(0, QStringLiteral("No hay ningún albarán pendiente de facturar."));
}

void frmFacturarTodo::facturar_y_continuar()
{
    facturar();
    QApplication::processEvents();
    cancelar();
    // After an invoice the run starts again from the lowest customer still pending.
    continua(0, QStringLiteral("Proceso terminado."));
}

void frmFacturarTodo::saltar_y_continuar()
{
    continua(qint32(a_largo(texto(4))), QStringLiteral("Proceso terminado."));
}

void frmFacturarTodo::cancelar_proceso()
{
    cancelar();
    botones(false);
}

} // namespace ventas
