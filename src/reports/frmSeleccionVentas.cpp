// The sales and purchase analysis window: its ranges, its run into the list, its printing,
// export and the opening of a row's document.
#include "reports/frmSeleccionVentas.h"

#include "masters/ventanas/actividad_cajas.h"
#include "platform/settings/settings.h"
#include "reports/ventanas/impresoras_ventana.h"
#include "services/ventanas/listas.h"
#include "reports/ventanas/ventana_listados.h"
#include "services/ventanas/abrir.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/puntero_espera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace servicios;

namespace informes {

namespace {

// A row of the analysis, formatted from the run's numbers when it is first shown.
class FilaAnalisisLista : public FilaInforme {
public:
    FilaAnalisisLista(std::shared_ptr<const ResultadoAnalisis> r, size_t fila) : m_r(std::move(r)), m_fila(fila) {}

protected:
    QStringList compone() const override { return m_r->celdas(m_r->filas[m_fila]); }

private:
    std::shared_ptr<const ResultadoAnalisis> m_r;
    size_t m_fila;
};

} // namespace

frmSeleccionVentas::frmSeleccionVentas(QWidget *parent) : VentanaListado(parent, 1)
{
    setObjectName(QStringLiteral("frmSeleccionVentas"));
    auto *rangos = new QGridLayout;
    const char *const titulos[] = {"Cliente", "Artículo", "Fecha", "Máquina"};
    const int largos[] = {6, 13, 10, 35};
    for (int i = 0; i < 4; ++i) {
        std::tie(chkSeleccion[i], etiDesde[i], txtDesde[i], etiHasta[i], txtHasta[i]) = linea_rango(i);
        txtSeleccion[i] = new QLabel(QString::fromUtf8(titulos[i]), this);
        for (QLineEdit *c : {txtDesde[i], txtHasta[i]}) {
            c->setMaxLength(largos[i]);
            selecciona_al_entrar(c);
            if (i == 0)
                solo_enteros(c);
            if (i == 2)
                c->installEventFilter(this);
        }
        rangos->addWidget(chkSeleccion[i], i, 0);
        rangos->addWidget(txtSeleccion[i], i, 1);
        rangos->addWidget(etiDesde[i], i, 2);
        rangos->addWidget(txtDesde[i], i, 3);
        rangos->addWidget(etiHasta[i], i, 4);
        rangos->addWidget(txtHasta[i], i, 5);
        for (QWidget *w : {static_cast<QWidget *>(etiDesde[i]), static_cast<QWidget *>(txtDesde[i]),
                           static_cast<QWidget *>(etiHasta[i]), static_cast<QWidget *>(txtHasta[i])})
            w->hide();
        connect(chkSeleccion[i], &QCheckBox::toggled, this, [this, i](bool on) {
            for (QWidget *w : {static_cast<QWidget *>(etiDesde[i]), static_cast<QWidget *>(txtDesde[i]),
                               static_cast<QWidget *>(etiHasta[i]), static_cast<QWidget *>(txtHasta[i])})
                w->setVisible(on);
            if (on && EntradaMaquina.isEmpty())
                txtDesde[i]->setFocus();
        });
    }
    auto *opciones = new QVBoxLayout;
    opciones->addWidget(new QLabel(QStringLiteral("Opciones:"), this));
    chkSubtotales = new QCheckBox(QStringLiteral("Solo Subtotales de Artículos"), this);
    chkSubtotales->setObjectName(QStringLiteral("chkSubtotales"));
    chkIncluir = new QCheckBox(QStringLiteral("Incluir otras empresas."), this);
    chkIncluir->setObjectName(QStringLiteral("chkIncluir"));
    for (QCheckBox *c : {chkSubtotales, chkCabecera, chkIncluir})
        opciones->addWidget(c);
    auto *mandos = new QHBoxLayout;
    mandos->addWidget(toolListados);
    mandos->addWidget(comImpresora);
    mandos->addWidget(btnPropiedades);
    mandos->addWidget(new QLabel(QStringLiteral("Copias:"), this));
    mandos->addLayout(cajaCopias);
    etiCampo5 = new QLabel(QStringLiteral("Registros listados:"), this);
    etiCampo5->setObjectName(QStringLiteral("etiCampo5"));
    etiCuenta = etiCampo5;
    auto *cuenta = new QHBoxLayout;
    cuenta->addWidget(pbListados);
    cuenta->addWidget(etiCampo5);
    auto *sumas = new QGridLayout;
    const char *const sumas_titulos[] = {"Suma Cantidad:", "Suma Importe:", "Suma Imp. Coste:", "Suma Beneficio:"};
    for (int i = 0; i < 4; ++i) {
        etiCampo50[i] = new QLabel(QString::fromUtf8(sumas_titulos[i]), this);
        etiNombre50[i] = new QLabel(this);
        etiNombre50[i]->setObjectName(QStringLiteral("etiNombre%1").arg(50 + i));
        etiNombre50[i]->setMinimumWidth(1275 / 15);
        etiNombre50[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sumas->addWidget(etiCampo50[i], i, 0, Qt::AlignRight);
        sumas->addWidget(etiNombre50[i], i, 1);
    }
    connect(lvListados, &QTreeWidget::itemDoubleClicked, this, [this] { abre_documento(); });
    auto *izquierda = new QVBoxLayout;
    izquierda->addLayout(rangos);
    izquierda->addLayout(mandos);
    izquierda->addLayout(cuenta);
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(izquierda);
    arriba->addLayout(opciones);
    arriba->addLayout(sumas);
    auto *v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(lvListados, 1);
    std::vector<QWidget *> orden;
    for (int i = 0; i < 4; ++i)
        orden.insert(orden.end(), std::initializer_list<QWidget *>{chkSeleccion[i], txtDesde[i], txtHasta[i]});
    orden.insert(orden.end(), std::initializer_list<QWidget *>{chkSubtotales, chkCabecera, chkIncluir, comImpresora,
                                                               btnPropiedades, bdCampo0, lvListados});
    ordena_tabulacion(orden);
    instala_filtro_teclas(this, this);
}

void frmSeleccionVentas::prepara_listado()
{
    lvListados->clear();
    txtSeleccion[0]->setText(ventas() ? QStringLiteral("Cliente") : QStringLiteral("Prov."));
    if (!modelo_texto.isEmpty())
        txtSeleccion[1]->setText(modelo_texto);
    if (!EntradaMaquina.isEmpty()) {
        chkSeleccion[3]->setChecked(true);
        txtDesde[3]->setText(EntradaMaquina);
        txtHasta[3]->setText(EntradaMaquina);
        QCoreApplication::processEvents();
    }
    setWindowTitle(QStringLiteral("Selección de ") + tipo);
    bdCampo0->setText(QStringLiteral("1"));
    QStringList titulos;
    const std::vector<ColumnaAnalisis> columnas = columnas_analisis(ventas());
    for (const ColumnaAnalisis &c : columnas)
        titulos << c.titulo;
    lvListados->setColumnCount(int(titulos.size()));
    lvListados->setHeaderLabels(titulos);
    for (int c = 0; c < int(columnas.size()); ++c) {
        lvListados->setColumnWidth(c, columnas[size_t(c)].ancho / 15);
        lvListados->headerItem()->setTextAlignment(c, (columnas[size_t(c)].derecha ? Qt::AlignRight : Qt::AlignLeft) |
                                                          Qt::AlignVCenter);
    }
    llena_impresoras(comImpresora, btnPropiedades);
    chkCabecera->setChecked(settings::read(QStringLiteral("Opciones"), QStringLiteral("CabeceraEmpresa")) ==
                            QLatin1String("Si"));
}

void frmSeleccionVentas::selecciona_ventas()
{
    PunteroEspera espera;
    // The list unpainted while it is emptied and filled, so no change of the selection figures the
    // region it repaints; the old rows' selection dropped unannounced, the rows going with it.
    lvListados->setUpdatesEnabled(false);
    const auto pinta = qScopeGuard([this] { lvListados->setUpdatesEnabled(true); });
    {
        const QSignalBlocker b(lvListados->selectionModel());
        lvListados->selectionModel()->clear();
    }
    lvListados->clear();
    lvListados->setSortingEnabled(false);
    const int base = int(columnas_analisis(ventas()).size());
    if (chkIncluir->isChecked() && lvListados->headerItem()->text(lvListados->columnCount() - 1) != QLatin1String("Empresa")) {
        lvListados->setColumnCount(base + 1);
        lvListados->headerItem()->setText(base, QStringLiteral("Empresa"));
        lvListados->setColumnWidth(base, 2000 / 15);
    }
    for (QLabel *l : etiNombre50)
        l->clear();
    corre_listado([this] {
        SeleccionAnalisis s;
        s.ventas = ventas();
        s.familia = !modelo_texto.isEmpty();
        RangoTexto *rangos[] = {&s.parte, &s.articulo, &s.fecha, &s.maquina};
        for (int i = 0; i < 4; ++i)
            if (chkSeleccion[i]->isChecked())
                *rangos[i] = std::make_pair(txtDesde[i]->text(), txtHasta[i]->text());
        s.solo_subtotales = chkSubtotales->isChecked();
        s.clausulas = maestros::clausulas_empresas(chkIncluir->isChecked(), windowTitle());
        pbListados->show();
        const auto resultado = std::make_shared<const ResultadoAnalisis>(informes::selecciona_ventas(s));
        const ResultadoAnalisis &r = *resultado;
        QList<QTreeWidgetItem *> items;
        items.reserve(qsizetype(r.filas.size()));
        for (size_t i = 0; i < r.filas.size(); ++i)
            items << new FilaAnalisisLista(resultado, i);
        lvListados->addTopLevelItems(items);
        // The subtotal rows selected in one step, each run of them one range across every column:
        // row by row, or widened to rows by the selection model, each would be compared with every
        // one selected before it.
        const int ultima_columna = lvListados->columnCount() - 1;
        QItemSelection subtotales;
        for (int i = 0; i < int(r.filas.size()); ++i) {
            if (!r.filas[size_t(i)].subtotal)
                continue;
            int fin = i;
            while (fin + 1 < int(r.filas.size()) && r.filas[size_t(fin) + 1].subtotal)
                ++fin;
            subtotales.select(lvListados->model()->index(i, 0), lvListados->model()->index(fin, ultima_columna));
            i = fin;
        }
        lvListados->selectionModel()->select(subtotales, QItemSelectionModel::Select);
        etiNombre50[0]->setText(formatea(QVariant(r.cantidad), 3));
        etiNombre50[1]->setText(formatea(QVariant(r.importe), G.MonedaPrincipal));
        etiNombre50[2]->setText(formatea(QVariant(r.coste), G.MonedaPrincipal));
        etiNombre50[3]->setText(formatea(QVariant(r.beneficio), G.MonedaPrincipal));
        etiCampo5->setText(QStringLiteral("Documentos listados: ") +
                           formatea_entero(qint64(r.filas.size()) - r.subtotales));
    });
}

// The party range, ticked or not; the quantity and amount sums, then the line-cost and profit
// sums, with their captions.
VentanaListado::TextosListado frmSeleccionVentas::textos_listado() const
{
    auto par = [this](int a, int b) {
        return etiCampo50[a]->text() + QLatin1Char(' ') + etiNombre50[a]->text() + QStringLiteral("    ") +
               etiCampo50[b]->text() + QLatin1Char(' ') + etiNombre50[b]->text();
    };
    return {subtitulo_rango(txtSeleccion[0]->text(), txtDesde[0], txtHasta[0]), par(0, 1), par(2, 3),
            QStringLiteral("Seleccion de ") + tipo + QStringLiteral(".txt")};
}

void frmSeleccionVentas::abre_documento()
{
    QTreeWidgetItem *it = lvListados->currentItem();
    if (!it || lvListados->topLevelItemCount() == 0)
        return;
    const QString tipo_documento = it->text(0);
    const QString ventana = formulario_documento(tipo_documento);
    if (ventana.isEmpty()) {
        error_general(3265, QStringLiteral("No hay ventana para '") + tipo_documento + QLatin1Char('\''));
        return;
    }
    abre_formulario(ventana, it->text(1), tipo_documento);
}

bool frmSeleccionVentas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && (o == txtDesde[2] || o == txtHasta[2])) {
        try {
            valida_fecha(static_cast<QLineEdit *>(o));
        } catch (const std::exception &ex) {
            error_general(ex);
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (tecla_listado(k, o))
            return true;
    }
    return Ventana::eventFilter(o, e);
}

} // namespace informes
