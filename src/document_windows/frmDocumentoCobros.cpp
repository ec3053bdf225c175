// The collections or payments page of the document frame's invoices and notes: the schedule a new
// document's save will write, the stored rows of a saved one, their sum and what is pending, and
// the selected row opened in the treasury window or printed.
#include "document_windows/frmDocumento.h"

#include "documents/doc_cobros.h"
#include "printing/ventanas/impresora.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QGridLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

#include <functional>

using namespace servicios;
using namespace documentos;

namespace ventanas_documento {

// Widths come in twips at 15 to a pixel, with the fraction dropped: 1400 becomes 93 pixels and 800
// becomes 53. A column without an entry in twips keeps Qt's default width. The list is returned
// without a parent, and the layout it is added to gives it one.
QTreeWidget *lista_documento(const QString &nombre, const QStringList &columnas, const std::vector<int> &twips)
{
    auto *l = new QTreeWidget;
    l->setObjectName(nombre);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setHeaderLabels(columnas);
    for (size_t i = 0; i < twips.size(); ++i)
        l->setColumnWidth(int(i), twips[i] / 15);
    return l;
}

QPushButton *boton_lista(const QString &nombre, const QString &texto, const QString &consejo)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setToolTip(consejo);
    // A click leaves the focus where it was, so the box or cell being edited gets no focus-out
    // from the button.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The page must already have a QGridLayout: the list spans six columns of row 0, and row 1 holds
// the two figures and the two buttons. A window that never calls this keeps lvRecibos and
// etiSumaRecibos null, which is how the methods below tell that there is no such page.
void frmDocumento::prepara_cobros(QWidget *pagina, const TextosCobros &t)
{
    auto *g = qobject_cast<QGridLayout *>(pagina->layout());
    // The column order must match the rows made by fila_cobro. Column 0 is the key that
    // abre_recibo and imprimir_recibo use, and column 2 is the amount that suma_recibos reads
    // back.
    lvRecibos = lista_documento(t.lista,
                                {QStringLiteral("Num."), QStringLiteral("Vencimiento"), QStringLiteral("Importe"), QStringLiteral("Estado"),
                                 QStringLiteral("Banco"), QStringLiteral("Domicilio Banco"), QStringLiteral("Ent."), QStringLiteral("Suc."),
                                 QStringLiteral("DC"), QStringLiteral("Cuenta"), QStringLiteral("IBAN")},
                                {800, 1400, 1200, 1100, 2000, 2000, 700, 700, 500, 1400, 700});
    lvRecibos->setMinimumSize(880, 90);
    lvRecibos->setMaximumHeight(130);
    connect(lvRecibos, &QTreeWidget::itemDoubleClicked, this, [this] { abre_recibo(); });
    g->addWidget(lvRecibos, 0, 0, 1, 6);
    auto importe = [](const char *nombre) {
        auto *l = new QLabel;
        l->setObjectName(QString::fromLatin1(nombre));
        l->setMinimumWidth(90);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    g->addWidget(new QLabel(t.suma), 1, 0);
    etiSumaRecibos = importe("etiRecibos9");
    g->addWidget(etiSumaRecibos, 1, 1);
    g->addWidget(new QLabel(t.pendiente), 1, 2);
    etiPendienteCobro = importe("etiRecibos10");
    g->addWidget(etiPendienteCobro, 1, 3);
    btnBuscar9 = boton_lista(QStringLiteral("btnBuscar9"), t.ver, t.consejo_ver);
    btnBuscar10 = boton_lista(QStringLiteral("btnBuscar10"), QStringLiteral("Imprimir"), t.consejo_imprimir);
    connect(btnBuscar9, &QPushButton::clicked, this, [this] { abre_recibo(); });
    pulsa(btnBuscar10, [this] { imprimir_recibo(); });
    g->addWidget(btnBuscar9, 1, 4);
    g->addWidget(btnBuscar10, 1, 5);
    tecla(Qt::Key_F6, [this] { abre_recibo(); });
    tecla(Qt::Key_F8, [this] {
        if (lvRecibos->topLevelItemCount() > 0)
            imprimir_recibo();
    });
}

namespace {

// f, its failures told by error_general.
std::function<void()> con_errores(std::function<void()> f)
{
    // The closure owns f, because the connection runs it long after the caller has returned.
    // Exceptions derived from std::exception stop here, since Qt does not support one leaving a
    // slot run from the event loop.
    return [f = std::move(f)] {
        try {
            f();
        } catch (const std::exception &e) {
            error_general(e);
        }
    };
}

} // namespace

void frmDocumento::tecla(const QKeySequence &k, std::function<void()> f)
{
    auto *s = new QShortcut(k, this);
    // The key works only while the focus is in this window or one of its children. Qt's default
    // context covers the whole top-level window, where two document windows with the same key
    // would make it ambiguous.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, con_errores(std::move(f)));
}

void frmDocumento::pulsa(QPushButton *b, std::function<void()> f)
{
    connect(b, &QPushButton::clicked, this, con_errores(std::move(f)));
}

// Only creates the two controls; the caller places them in a layout. The first of destinos starts
// as the chosen one.
void frmDocumento::pon_conversion(const QStringList &destinos, const QString &texto)
{
    comConvertir = new QComboBox;
    comConvertir->setObjectName(QStringLiteral("comConvertir"));
    comConvertir->addItems(destinos);
    // Its access key is its first letter, which no page of the document windows takes.
    btnConvertir = new QPushButton(QLatin1Char('&') + texto);
    btnConvertir->setObjectName(QStringLiteral("btnConvertir"));
    pulsa(btnConvertir, [this] { convertir(); });
}

// Rebuilds the rows from the model's collections, so the list must exist. The list owns its items,
// and clear() deletes them: no item pointer may be kept across this call.
void frmDocumento::muestra_recibos()
{
    lvRecibos->clear();
    for (const Recibo &c : documento().cobros())
        new QTreeWidgetItem(lvRecibos, fila_cobro(c));
    // The buttons and keys act on the current row, so one is chosen as soon as there is any.
    if (lvRecibos->topLevelItemCount() > 0)
        lvRecibos->setCurrentItem(lvRecibos->topLevelItem(0));
    suma_recibos();
}

// The amount of the schedule is read back from the totals panel's label, so the totals must be
// worked out before this runs. A date box that holds no valid date passes a null QDate.
void frmDocumento::calcula_recibos()
{
    if (!lvRecibos)
        return;
    // A new document shows the schedule its save will write; a stored one keeps its collections.
    if (Añadiendo && documento().nuevo()) {
        const QString f = texto_caja(CajaFecha);
        documento().pon_cobros(calcula_cobros(*bd(), documento().tipo(), a_largo(texto_caja(8)), es_fecha(f) ? a_fecha(f) : QDate(),
                                              a_largo(texto_caja(CajaCliente)), importe_tecleado(panelTotales->etiImportes[8]->text())));
    }
    muestra_recibos();
}

// Works from the texts on screen: column 2 of each row and the total in the panel. It must
// therefore run after both have been filled.
void frmDocumento::suma_recibos()
{
    if (!etiSumaRecibos)
        return;
    const int k = moneda_principal();
    // In whole units of the currency, so that the sum is that of the rows shown.
    const int d = decimales_tipo(k);
    // With two decimals, three rows of 33.33 make 9999 units against 10000 for a total of 100.00,
    // and the 1 unit left is shown as 0.01. Integers keep the binary residue of adding doubles out
    // of the pending figure, which turns negative when the rows exceed the total.
    qint64 suma = 0;
    for (int i = 0; i < lvRecibos->topLevelItemCount(); ++i)
        suma += centimos_importe(importe_tecleado(lvRecibos->topLevelItem(i)->text(2)), d);
    const qint64 total = centimos_importe(importe_tecleado(panelTotales->etiImportes[8]->text()), d);
    etiSumaRecibos->setText(formatea(QVariant(de_centimos(suma, d)), k));
    etiPendienteCobro->setText(formatea(QVariant(de_centimos(total - suma, d)), k));
}

// Does nothing while adding, because the rows are then only a calculated schedule with nothing
// stored to open.
void frmDocumento::abre_recibo()
{
    QTreeWidgetItem *i = lvRecibos ? lvRecibos->currentItem() : nullptr;
    if (!i || Añadiendo || !ventana_registrada(QStringLiteral("frmRecibosPagos")))
        return;
    if (Ventana *v = crea_ventana(QStringLiteral("frmRecibosPagos"))) {
        // The row's number and its table are set before the window is shown, so that they are in
        // place by its first showing.
        v->CodigoBusqueda = i->text(0);
        v->NombreTabla = documento().tipo().tabla_cobros;
        muestra_ventana(v);
    }
}

// The format is looked up before the check for a new document, so a type with no format stays
// silent even while adding.
void frmDocumento::imprimir_recibo()
{
    QTreeWidgetItem *i = lvRecibos ? lvRecibos->currentItem() : nullptr;
    if (!i)
        return;
    const QString tabla = documento().tipo().tabla_cobros;
    // Without a format for the collection table there is nothing to print with.
    if (bd()->scalar(QStringLiteral("SELECT \"Codigo\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                                    "ORDER BY \"Codigo\" LIMIT 1"),
                     {tabla})
            .isNull())
        return;
    if (Añadiendo) {
        mensaje(QStringLiteral("No existe ninguna ") + Textos[1] + QStringLiteral(" activa.\nDebe de guardar la ") + Textos[1] +
                    QStringLiteral(" que se está creando."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    if (pregunta_guardar())
        return;
    impresion::abre_dialogo_impresion(this, tabla, a_largo(i->text(0)));
}

} // namespace ventanas_documento
