// The supplier invoicing window ("Registrar Albaranes de un Proveedor"): a supplier's delivery
// notes not registered yet, moved into the list of those the new purchase invoice includes, their
// totals and the invoice's payment schedule, and the registration of the chosen notes.
#pragma once

#include "documents/doc_cobros.h"
#include "documents/doc_modelo.h"
#include "documents/frmDocumento.h"
#include "platform/db/database.h"
#include "purchases/registro.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/mensajes.h"
#include "services/ventanas.h"

#include <QAction>
#include <QLineEdit>
#include <QMap>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace compras {

// What the invoicing windows of both sides share: their record commands on the toolbar (each run
// through the error handler), and the list of the invoice's schedule.
struct OrdenFacturacion {
    const char *clave, *texto, *consejo;
    Qt::Key tecla;
    std::function<void()> accion;
};
inline void pon_ordenes(QWidget *ventana, QToolBar *barra, std::initializer_list<OrdenFacturacion> ordenes)
{
    for (const OrdenFacturacion &o : ordenes) {
        QAction *a = barra->addAction(QString::fromUtf8(o.texto));
        a->setObjectName(QString::fromUtf8(o.clave));
        a->setToolTip(QString::fromUtf8(o.consejo));
        a->setShortcut(QKeySequence(Qt::CTRL | o.tecla));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ventana->addAction(a);
        QObject::connect(a, &QAction::triggered, ventana, [accion = o.accion] {
            try {
                accion();
            } catch (const std::exception &e) {
                servicios::error_general(e);
            }
        });
    }
}
// Writes the invoice through escribe: a failure reported, a refusal shown (a number taken
// meanwhile proposing the next free one of the series); true when written.
inline bool escribe_factura(const std::function<documentos::Rechazo()> &escribe, QLineEdit *serie, QLineEdit *numero,
                            const QString &cabecera, const QString &titulo)
{
    documentos::Rechazo rechazo;
    try {
        rechazo = escribe();
    } catch (const std::exception &e) {
        servicios::error_general(e);
        return false;
    }
    if (!rechazo)
        return true;
    servicios::mensaje(rechazo.mensaje, servicios::Icono::Informacion, servicios::Botones::Aceptar, titulo);
    if (rechazo.mensaje == QLatin1String("Este número ya existe.")) {
        const qint32 siguiente = documentos::siguiente_contador(*db::shared(), cabecera, servicios::a_largo(serie->text()));
        numero->setText(QStringLiteral("%1").arg(siguiente, 5, 10, QLatin1Char('0')));
        serie->setFocus();
    }
    return false;
}
inline QTreeWidget *lista_plazos(const QString &nombre)
{
    return documentos::lista_documento(
        nombre,
        {QStringLiteral("Num."), QStringLiteral("Vencimiento"), QStringLiteral("Importe"), QStringLiteral("Estado"), QStringLiteral("Banco"),
         QStringLiteral("Domicilio Banco"), QStringLiteral("Ent."), QStringLiteral("Suc."), QStringLiteral("DC"), QStringLiteral("Cuenta"),
         QStringLiteral("IBAN")},
        {550, 1050, 1050, 900, 1450, 1400, 575, 575, 400, 1300, 700});
}

class frmFacturarProveedor : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmFacturarProveedor(QWidget *parent = nullptr);

    bool Añadiendo = false, Modificado = false;
    int CreandoAlta = 0;

    QLineEdit *bdCampo(int i) const { return m_cajas.value(i); }
    QLabel *etiNombre(int i) const { return m_nombres.value(i); }
    QPlainTextEdit *txtObservaciones = nullptr;
    QComboBox *comPortes = nullptr;
    QTreeWidget *gridAlbaranesDisponibles = nullptr, *gridAlbaranesSeleccionados = nullptr, *lvPagos = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    QLabel *etiImportes[11] = {};
    QToolBar *toolFichero = nullptr;

    void nuevo_registro();
    bool valida_guardar();
    void cancelar();
    void salir();
    void agregar(bool todos);
    void quitar(bool todos);
    void calcula_totales();
    void calcula_pagos();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void sale_caja(int indice);
    void carga_albaranes();
    void mueve(QTreeWidget *de, QTreeWidget *a, bool todos);
    void refresca();
    void limpia_documento();
    void habilita_todo(bool si);
    QString texto(int i) const;

    QMap<int, QLineEdit *> m_cajas;
    QMap<int, QLabel *> m_nombres;
    std::map<qint32, AlbaranPendiente> m_albaranes;   // the supplier's notes listed
    std::vector<documentos::Cobro> m_pagos;
};

} // namespace compras
