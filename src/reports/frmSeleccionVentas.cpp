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
#include "services/ventanas/colocacion.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

using namespace servicios;

namespace informes {

// The rows of a run, formatted from its numbers when they are shown; its subtotal rows marked.
class ModeloAnalisis : public ModeloInforme {
public:
    using ModeloInforme::ModeloInforme;

    // The marks are copied out of r first, because the move into m_r leaves r null. The new result
    // and the new row count are both set between the begin and end of the reset, so an attached
    // view never asks for a row of one run with the count of another.
    void pon(std::shared_ptr<const ResultadoAnalisis> r)
    {
        std::vector<char> marcas(r->filas.size());
        for (size_t i = 0; i < marcas.size(); ++i)
            marcas[i] = r->filas[i].subtotal;
        beginResetModel();
        m_r = std::move(r);
        pon_filas(int(m_r->filas.size()), std::move(marcas));
        endResetModel();
    }

    // The run's result and the row shown at that place; null when there is none.
    const ResultadoAnalisis *resultado() const { return m_r.get(); }
    const FilaAnalisis *fila(int mostrada) const
    {
        // The argument is a place on screen, which sorting can make differ from the place in the
        // run. It is checked against the row count first and then turned by fila_corrida into an
        // index of m_r->filas, so -1 or a place past the end gives null.
        return m_r && mostrada >= 0 && mostrada < int(m_r->filas.size()) ? &m_r->filas[size_t(fila_corrida(mostrada))]
                                                                         : nullptr;
    }

    void vacia()
    {
        beginResetModel();
        m_r.reset();
        pon_filas(0, {});
        endResetModel();
    }

protected:
    // A column the run has not (the "Empresa" of an earlier run) stays empty.
    QString texto(int fila, int columna) const override
    {
        if (!m_r || columna >= m_r->columnas)
            return {};
        // Here fila indexes the run's rows directly, unlike the argument of fila(), which goes
        // through fila_corrida.
        return m_r->texto(m_r->filas[size_t(fila)], columna);
    }

private:
    // Shared with selecciona_ventas, which still reads the sums after handing the result over. It
    // is const because both sides look at the same object.
    std::shared_ptr<const ResultadoAnalisis> m_r;
};

// Builds the widgets and connections that are the same for both kinds of analysis. Whatever
// depends on tipo, modelo_texto or EntradaMaquina waits for prepara_listado, since those are still
// empty while the constructor runs.
frmSeleccionVentas::frmSeleccionVentas(QWidget *parent) : VentanaListado(parent, 1)
{
    setObjectName(QStringLiteral("frmSeleccionVentas"));
    m_modelo = new ModeloAnalisis(this);
    lvListados = vista_informe(this, QStringLiteral("lvListados"), m_modelo);
    listaVentana = lvListados;
    auto *rangos = new QGridLayout;
    const char *const titulos[] = {"Cliente", "Artículo", "Fecha", "Máquina"};
    const int largos[] = {6, 13, 10, 35};
    for (int i = 0; i < 4; ++i) {
        // The same index means the same range in all the arrays: 0 party, 1 article or family, 2
        // date, 3 machine. prepara_listado, selecciona_ventas and eventFilter rely on these
        // positions.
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
        pon_fila(rangos, i, {chkSeleccion[i], txtSeleccion[i], etiDesde[i], txtDesde[i], etiHasta[i], txtHasta[i]});
        // The bounds are hidden by hand to match the unticked box: toggled fires on a change of
        // state, so it would not do this at the start.
        for (QWidget *w : {static_cast<QWidget *>(etiDesde[i]), static_cast<QWidget *>(txtDesde[i]),
                           static_cast<QWidget *>(etiHasta[i]), static_cast<QWidget *>(txtHasta[i])})
            w->hide();
        connect(chkSeleccion[i], &QCheckBox::toggled, this, [this, i](bool on) {
            for (QWidget *w : {static_cast<QWidget *>(etiDesde[i]), static_cast<QWidget *>(txtDesde[i]),
                               static_cast<QWidget *>(etiHasta[i]), static_cast<QWidget *>(txtHasta[i])})
                w->setVisible(on);
            // With a machine given from outside, prepara_listado ticks the box itself and fills
            // both bounds, so the focus is not pulled into the field.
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
        // Widths are divided by 15 here and for the list columns, so 1275 becomes 85 pixels.
        etiNombre50[i]->setMinimumWidth(1275 / 15);
        etiNombre50[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sumas->addWidget(etiCampo50[i], i, 0, Qt::AlignRight);
        sumas->addWidget(etiNombre50[i], i, 1);
    }
    // The clicked index is not passed on; abre_documento works on the current row, so it can also
    // be called without a click.
    connect(lvListados, &QAbstractItemView::doubleClicked, this, [this] { abre_documento(); });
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

// Finishes the set-up once the window's properties have their values; the base class reaches it
// through carga_listado.
void frmSeleccionVentas::prepara_listado()
{
    // The rows go before the columns are replaced below, so that no row of an earlier run is shown
    // under new titles.
    m_modelo->vacia();
    txtSeleccion[0]->setText(ventas() ? QStringLiteral("Cliente") : QStringLiteral("Prov."));
    if (!modelo_texto.isEmpty())
        txtSeleccion[1]->setText(modelo_texto);
    if (!EntradaMaquina.isEmpty()) {
        // Ticking the box fires toggled, which shows the bound fields. The same text in both
        // bounds then limits the run to that one machine.
        chkSeleccion[3]->setChecked(true);
        txtDesde[3]->setText(EntradaMaquina);
        txtHasta[3]->setText(EntradaMaquina);
        // Lets pending events, such as the layout of the fields just shown, be handled before
        // going on. Other handlers can run at this point.
        QCoreApplication::processEvents();
    }
    setWindowTitle(QStringLiteral("Selección de ") + tipo);
    bdCampo0->setText(QStringLiteral("1"));
    const std::vector<ColumnaAnalisis> columnas = columnas_analisis(ventas());
    std::vector<ModeloInforme::Columna> titulos;
    for (const ColumnaAnalisis &c : columnas)
        titulos.push_back({c.titulo, (c.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter});
    // The model must have its columns before the view is given their widths in the loop below.
    m_modelo->pon_columnas(std::move(titulos));
    for (int c = 0; c < int(columnas.size()); ++c)
        lvListados->setColumnWidth(c, columnas[size_t(c)].ancho / 15);
    llena_impresoras(comImpresora, btnPropiedades);
    chkCabecera->setChecked(settings::read(QStringLiteral("Opciones"), QStringLiteral("CabeceraEmpresa")) ==
                            QLatin1String("Si"));
}

// Reached through llena_listado. It empties the list and the sums, makes room for the company
// column and then gives corre_listado the work itself: gather the ranges, run the selection, show
// the rows and write the sums.
void frmSeleccionVentas::selecciona_ventas()
{
    PunteroEspera espera;
    m_modelo->vacia();
    lvListados->header()->setSortIndicatorShown(false);
    // The number of fixed columns is also the zero-based index of the column that follows them,
    // which is where "Empresa" lands.
    const int base = int(columnas_analisis(ventas()).size());
    // Looking at the last title keeps "Empresa" from being added again on a second run. Once added
    // it stays, and a later run without other companies leaves its cells empty.
    if (chkIncluir->isChecked() && m_modelo->titulo(m_modelo->columnCount() - 1) != QLatin1String("Empresa")) {
        m_modelo->añade_columna({QStringLiteral("Empresa"), {}});
        lvListados->setColumnWidth(base, 2000 / 15);
    }
    // Cleared before the run, so that a run that fails does not leave the previous sums beside an
    // empty list.
    for (QLabel *l : etiNombre50)
        l->clear();
    corre_listado([this] {
        SeleccionAnalisis s;
        s.ventas = ventas();
        // With modelo_texto set, the second range carries that text as its caption and its bounds
        // are taken as families, not articles.
        s.familia = !modelo_texto.isEmpty();
        // The pointers follow the order of the range rows. An unticked row leaves its range as it
        // was made, even when its hidden fields still hold text from an earlier run.
        RangoTexto *rangos[] = {&s.parte, &s.articulo, &s.fecha, &s.maquina};
        for (int i = 0; i < 4; ++i)
            if (chkSeleccion[i]->isChecked())
                *rangos[i] = std::make_pair(txtDesde[i]->text(), txtHasta[i]->text());
        s.solo_subtotales = chkSubtotales->isChecked();
        s.clausulas = maestros::clausulas_empresas(chkIncluir->isChecked(), windowTitle());
        pbListados->show();
        // The qualified name is needed: inside the class, selecciona_ventas alone would find this
        // method and not the free function that takes the selection.
        const auto resultado = std::make_shared<const ResultadoAnalisis>(informes::selecciona_ventas(s));
        m_modelo->pon(resultado);
        const ResultadoAnalisis &r = *resultado;
        etiNombre50[0]->setText(formatea(QVariant(r.cantidad), 3));
        etiNombre50[1]->setText(formatea(QVariant(r.importe), G.MonedaPrincipal));
        etiNombre50[2]->setText(formatea(QVariant(r.coste), G.MonedaPrincipal));
        etiNombre50[3]->setText(formatea(QVariant(r.beneficio), G.MonedaPrincipal));
        // Subtotal rows are not documents: 12 rows with 3 subtotals are counted as 9. The cast to
        // a signed number comes before the subtraction.
        etiCampo5->setText(QStringLiteral("Documentos listados: ") +
                           formatea_entero(qint64(r.filas.size()) - r.subtotales));
    });
}

// The party range, ticked or not; the quantity and amount sums, then the line-cost and profit
// sums, with their captions.
VentanaListado::TextosListado frmSeleccionVentas::textos_listado() const
{
    // Joins two sums on one line from the labels themselves, so the printed figures are those on
    // screen; before a run the values are blank.
    auto par = [this](int a, int b) {
        return etiCampo50[a]->text() + QLatin1Char(' ') + etiNombre50[a]->text() + QStringLiteral("    ") +
               etiCampo50[b]->text() + QLatin1Char(' ') + etiNombre50[b]->text();
    };
    return {subtitulo_rango(txtSeleccion[0]->text(), txtDesde[0], txtHasta[0]), par(0, 1), par(2, 3),
            QStringLiteral("Seleccion de ") + tipo + QStringLiteral(".txt")};
}

// Reads the document's type from column 0 and what identifies it from column 1 of the current row,
// so these two columns have to keep their places in columnas_analisis.
void frmSeleccionVentas::abre_documento()
{
    const QModelIndex i = lvListados->currentIndex();
    if (!i.isValid() || m_modelo->rowCount() == 0)
        return;
    // A row of another company's file names that company rather than open this one's document.
    const ResultadoAnalisis *r = m_modelo->resultado();
    const FilaAnalisis *f = m_modelo->fila(i.row());
    // A row is taken as foreign when the run covered several companies and the row has a company
    // index. The file names are compared without regard to case, so a difference in capitals alone
    // does not make a company foreign.
    if (r && f && r->con_empresa && f->empresa >= 0 &&
        r->ficheros.value(f->empresa).compare(G.FicheroEmpresa, Qt::CaseInsensitive) != 0) {
        mensaje(QStringLiteral("Este documento pertenece a la empresa ") + r->empresas.value(f->empresa) +
                    QStringLiteral(". Abra esa empresa para verlo."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    const QString tipo_documento = i.sibling(i.row(), 0).data().toString();
    const QString ventana = formulario_documento(tipo_documento);
    // An empty window name means the type has no form to open; this is reported with the type's
    // text instead of passing an empty name on.
    if (ventana.isEmpty()) {
        error_general(3265, QStringLiteral("No hay ventana para '") + tipo_documento + QLatin1Char('\''));
        return;
    }
    abre_formulario(ventana, i.sibling(i.row(), 1).data().toString(), tipo_documento);
}

// Checks a date when the focus leaves its field and offers key presses to tecla_listado before the
// base class sees them.
bool frmSeleccionVentas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && (o == txtDesde[2] || o == txtHasta[2])) {
        // The error is shown here because an exception must not leave an event handler and travel
        // through Qt's event loop. The event is not consumed, so the focus still moves on.
        try {
            valida_fecha(static_cast<QLineEdit *>(o));
        } catch (const std::exception &ex) {
            error_general(ex);
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Returning true consumes the key, so the widget does not act on it a second time.
        if (tecla_listado(k, o))
            return true;
    }
    return Ventana::eventFilter(o, e);
}

} // namespace informes
