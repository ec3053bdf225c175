// The listing window: its set-up from the table's definition, its ranges, its run into the list
// and the printing and text export of what it shows.
#include "reports/frmListados.h"

#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "reports/ventanas/impresoras_ventana.h"
#include "reports/ventanas/informes_numerados.h"
#include "services/ventanas/listas.h"
#include "reports/ventanas/ventana_listados.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/puntero_espera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace servicios;

namespace informes {

namespace {

// The width of a text in the list's font plus half a centimetre, in pixels (567 twips a centimetre).
int ancho_texto(const QFontMetrics &fm, const QString &texto)
{
    return fm.horizontalAdvance(texto) + 567 / 2 / 15;
}

} // namespace

// The rows of a run as it kept them, each cell's text written when it is shown.
class ModeloListado : public ModeloInforme {
public:
    using ModeloInforme::ModeloInforme;

    void pon(std::shared_ptr<const ResultadoListado> r, std::vector<Columna> columnas)
    {
        pon_columnas(std::move(columnas));
        beginResetModel();
        m_r = std::move(r);
        pon_filas(int(m_r->filas.size()), {});
        endResetModel();
    }

    void vacia()
    {
        m_r.reset();
        pon_columnas({});
    }

protected:
    QString texto(int fila, int columna) const override
    {
        return m_r && columna < m_r->filas.columnas() ? m_r->filas.texto(size_t(fila), columna) : QString();
    }
    void texto_en(int fila, int columna, QString &t) const override
    {
        if (m_r && columna < m_r->filas.columnas())
            m_r->filas.texto_en(size_t(fila), columna, t);
        else
            t.clear();
    }

private:
    std::shared_ptr<const ResultadoListado> m_r;
};

frmListados::frmListados(QWidget *parent) : VentanaListado(parent, 0)
{
    setObjectName(QStringLiteral("frmListados"));
    setWindowTitle(QStringLiteral("Listados de Registros"));
    m_modelo = new ModeloListado(this);
    lvListados = vista_informe(this, QStringLiteral("lvListados"), m_modelo);
    listaVentana = lvListados;
    for (int i = 0; i < 7; ++i) {
        etiCampo[i] = new QLabel(this);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo%1").arg(i));
    }
    etiCampo[0]->setText(QStringLiteral("Campos a listar:"));
    etiCampo[1]->setText(QStringLiteral("Selección de Registros:"));
    etiCampo[2]->setText(QStringLiteral("Orden:"));
    etiCampo[3]->setText(QStringLiteral("Copias:"));
    etiCampo[4]->setText(QStringLiteral("Opciones:"));
    etiCampo[5]->setText(QStringLiteral("Registros listados:"));
    etiCuenta = etiCampo[5];
    etiCampo[6]->setText(QStringLiteral("Calculados:"));
    listaCampos = new QListWidget(this);
    listaCampos->setObjectName(QStringLiteral("listaCampos"));
    listaCampos->setSelectionMode(QAbstractItemView::MultiSelection);

    auto *g = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        std::tie(chkSeleccion[i], etiDesde[i], txtDesde[i], etiHasta[i], txtHasta[i]) = linea_rango(i);
        comSeleccion[i] = new QComboBox(this);
        comSeleccion[i]->setObjectName(QStringLiteral("comSeleccion%1").arg(i));
        int col = 0;
        if (i == 3)
            g->addWidget(etiCampo[6], i, col++);
        g->addWidget(chkSeleccion[i], i, i == 3 ? col++ : col++);
        if (i != 3)
            ++col;
        g->addWidget(comSeleccion[i], i, col++);
        g->addWidget(etiDesde[i], i, col++);
        g->addWidget(txtDesde[i], i, col++);
        g->addWidget(etiHasta[i], i, col++);
        g->addWidget(txtHasta[i], i, col++);
        for (QWidget *w : {static_cast<QWidget *>(comSeleccion[i]), static_cast<QWidget *>(etiDesde[i]),
                           static_cast<QWidget *>(txtDesde[i]), static_cast<QWidget *>(etiHasta[i]),
                           static_cast<QWidget *>(txtHasta[i])})
            w->setVisible(false);
        connect(chkSeleccion[i], &QCheckBox::toggled, this, [this, i](bool on) {
            for (QWidget *w : {static_cast<QWidget *>(comSeleccion[i]), static_cast<QWidget *>(etiDesde[i]),
                               static_cast<QWidget *>(txtDesde[i]), static_cast<QWidget *>(etiHasta[i]),
                               static_cast<QWidget *>(txtHasta[i])})
                w->setVisible(on);
            if (on && modelo == 0)
                txtDesde[i]->setFocus();
        });
        connect(comSeleccion[i], &QComboBox::currentTextChanged, this, [this, i] { elige_campo_rango(i); });
        txtDesde[i]->installEventFilter(this);
        txtHasta[i]->installEventFilter(this);
    }

    comOrden = new QComboBox(this);
    comOrden->setObjectName(QStringLiteral("comOrden"));
    chkAsociados = new QCheckBox(QStringLiteral("Mostrar campos asociados"), this);
    chkAsociados->setObjectName(QStringLiteral("chkAsociados"));
    chkAsociados->setChecked(true);
    chkSumas = new QCheckBox(QStringLiteral("Mostrar sumas"), this);
    chkSumas->setObjectName(QStringLiteral("chkSumas"));
    chkDual = new QCheckBox(QStringLiteral("Importes en Pts. y Euros"), this);
    chkDual->setObjectName(QStringLiteral("chkDual"));
    lvSumas = lista_informe(this, QStringLiteral("lvSumas"));
    lvSumas->setHeaderHidden(true);
    lvSumas->setFixedHeight(600 / 15);
    lvSumas->hide();

    auto *arriba_izq = new QVBoxLayout;
    arriba_izq->addWidget(etiCampo[0]);
    arriba_izq->addWidget(listaCampos);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(etiCampo[1]);
    derecha->addLayout(g);
    auto *mandos = new QGridLayout;
    mandos->addWidget(toolListados, 0, 0, 1, 2);
    mandos->addWidget(etiCampo[2], 0, 2);
    mandos->addWidget(comOrden, 0, 3);
    mandos->addWidget(etiCampo[4], 0, 4);
    mandos->addWidget(chkCabecera, 0, 5);
    mandos->addWidget(comImpresora, 1, 0);
    mandos->addWidget(btnPropiedades, 1, 1);
    mandos->addWidget(etiCampo[3], 1, 2);
    mandos->addLayout(cajaCopias, 1, 3);
    mandos->addWidget(chkAsociados, 1, 4, 1, 2);
    mandos->addWidget(pbListados, 2, 0, 1, 2);
    mandos->addWidget(etiCampo[5], 2, 2, 1, 2);
    mandos->addWidget(chkSumas, 2, 4, 1, 2);
    mandos->addWidget(chkDual, 3, 4, 1, 2);
    derecha->addLayout(mandos);
    auto *arriba_todo = new QHBoxLayout;
    arriba_todo->addLayout(arriba_izq);
    arriba_todo->addLayout(derecha, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(arriba_todo);
    v->addWidget(lvListados, 1);
    v->addWidget(lvSumas);
    std::vector<QWidget *> orden{listaCampos};
    for (int i = 0; i < 4; ++i)
        orden.insert(orden.end(), std::initializer_list<QWidget *>{chkSeleccion[i], comSeleccion[i], txtDesde[i], txtHasta[i]});
    orden.insert(orden.end(), std::initializer_list<QWidget *>{comOrden, bdCampo0, comImpresora, btnPropiedades, chkCabecera, chkAsociados, chkSumas,
                               chkDual, lvListados, lvSumas});
    ordena_tabulacion(orden);
    instala_filtro_teclas(this, this);
}

void frmListados::inicia_listado()
{
    m_modelo->vacia();
    const QString nombre = nombre_listado();
    setWindowTitle(QStringLiteral("Listado de ") + nombre);
    etiCampo[1]->setText(QStringLiteral("Selección de ") + nombre + QLatin1Char(':'));
    listaCampos->clear();
    for (int i = 0; i < 3; ++i)
        comSeleccion[i]->clear();
    comOrden->clear();
    bdCampo0->setText(QStringLiteral("1"));
    const QStringList campos = campos_ofrecidos(*G.BaseDatos(), tabla);
    listaCampos->addItems(campos);
    for (int i = 0; i < 3; ++i)
        comSeleccion[i]->addItems(campos);
    comOrden->addItems(campos);
    const QStringList calculados = calculados_ofrecidos(tabla, tabla2);
    listaCampos->addItems(calculados);
    comSeleccion[3]->addItems(calculados);
    if (comSeleccion[3]->count() == 0) {
        etiCampo[6]->hide();
        chkSeleccion[3]->setEnabled(false);
    } else {
        comSeleccion[3]->setCurrentIndex(0);
    }
    etiCampo[5]->setText(nombre + QStringLiteral(" listados: "));
    for (int i = 0; i < 3; ++i)
        comSeleccion[i]->setCurrentIndex(0);
    comOrden->setCurrentIndex(0);
    llena_impresoras(comImpresora, btnPropiedades);
    const QString principal = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
    const QString secundaria = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
    const QString euros = principal.isEmpty() ? QStringLiteral("Euros") : principal;
    const QString pts = secundaria.isEmpty() ? QStringLiteral("Pts.") : secundaria;
    chkDual->setVisible(G.MonedaDual);
    chkDual->setText(G.MonedaPrincipal == 1 ? QStringLiteral("Importes en ") + pts + QStringLiteral(" y ") + euros
                                            : QStringLiteral("Importes en ") + euros + QStringLiteral(" y ") + pts);
    chkCabecera->setChecked(settings::read(QStringLiteral("Opciones"), QStringLiteral("CabeceraEmpresa")) ==
                            QLatin1String("Si"));
    if (modelo != 0)
        aplica_informe(*this, modelo);
}

void frmListados::carga_listado()
{
    inicia_listado();
    m_cargado = true;
}

// Loaded, the window gives the field list the focus each time it shows.
void frmListados::showEvent(QShowEvent *e)
{
    VentanaListado::showEvent(e);
    if (m_cargado)
        listaCampos->setFocus();
}

void frmListados::elige_campo_rango(int fila)
{
    const QString campo = comSeleccion[fila]->currentText();
    int largo = 9;
    if (fila == 3) {
        largo = tipo_columna(campo) == QLatin1String("fecha") ? 10 : 9;
    } else {
        for (const db::FieldDef &f : G.BaseDatos()->fields(tabla)) {
            if (f.name != campo)
                continue;
            switch (f.type) {
            case db::FieldType::Boolean: largo = 2; break;
            case db::FieldType::DateTime: largo = 10; break;
            case db::FieldType::Integer:
            case db::FieldType::Long:
            case db::FieldType::Single:
            case db::FieldType::Double: largo = 9; break;
            case db::FieldType::Text: largo = f.size; break;
            default: largo = 32767; break;
            }
        }
    }
    txtDesde[fila]->setMaxLength(largo);
    txtHasta[fila]->setMaxLength(largo);
}

namespace {

// The kind of bound a range row takes: 'd' decimal, 'e' integer, 'f' date, ' ' any text.
char clase_limite(const frmListados &w, int fila)
{
    const QString campo = w.comSeleccion[fila]->currentText();
    if (fila == 3) {
        const QString t = tipo_columna(campo);
        return t == QLatin1String("fecha") ? 'f' : (t.isEmpty() ? 'c' : 'd');
    }
    for (const db::FieldDef &f : G.BaseDatos()->fields(w.tabla)) {
        if (f.name != campo)
            continue;
        switch (f.type) {
        case db::FieldType::Single:
        case db::FieldType::Double: return 'd';
        case db::FieldType::Integer:
        case db::FieldType::Long: return 'e';
        case db::FieldType::DateTime: return 'f';
        default: return ' ';
        }
    }
    return ' ';
}

} // namespace

void frmListados::sale_de_limite(int fila, QLineEdit *caja)
{
    try {
        const char c = clase_limite(*this, fila);
        if (c == 'f') {
            valida_fecha(caja);
        } else if ((c == 'd' || c == 'c') && !caja->text().isEmpty()) {
            caja->setText(formatea(QVariant(a_simple(caja->text()))));
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
    quita_punteros_espera();
}

bool frmListados::eventFilter(QObject *o, QEvent *e)
{
    for (int i = 0; i < 4; ++i) {
        if (o != txtDesde[i] && o != txtHasta[i])
            continue;
        auto *caja = static_cast<QLineEdit *>(o);
        if (e->type() == QEvent::FocusIn)
            selecciona_texto();
        else if (e->type() == QEvent::FocusOut)
            sale_de_limite(i, caja);
        else if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            const QString t = k->text();
            if (t.size() == 1 && t.at(0).unicode() >= 32) {
                const char c = clase_limite(*this, i);
                const int codigo = t.at(0).unicode();
                int r = codigo;
                if (c == 'd')
                    r = filtra_decimal(codigo, true);
                else if (c == 'e')
                    r = filtra_entero(codigo);
                if (r == 0)
                    return true;
                if (r != codigo) {
                    caja->insert(QString(QChar(r)));
                    return true;
                }
            }
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (tecla_listado(k, o))
            return true;
    }
    return Ventana::eventFilter(o, e);
}

DefinicionListado frmListados::definicion() const
{
    DefinicionListado d;
    d.tabla = tabla;
    d.tabla2 = tabla2;
    d.modelo = modelo;
    for (int i = 0; i < listaCampos->count(); ++i)
        if (listaCampos->item(i)->isSelected())
            d.elegidos << listaCampos->item(i)->text();
    for (int i = 0; i < 3; ++i)
        if (chkSeleccion[i]->isChecked())
            d.rangos.push_back({comSeleccion[i]->currentText(), txtDesde[i]->text(), txtHasta[i]->text()});
    if (chkSeleccion[3]->isChecked())
        d.calculado = RangoListado{comSeleccion[3]->currentText(), txtDesde[3]->text(), txtHasta[3]->text()};
    d.orden = comOrden->currentText();
    d.asociados = chkAsociados->isChecked();
    d.dual = chkDual->isChecked();
    d.sumas = chkSumas->isChecked();
    return d;
}

void frmListados::ejecuta_listado()
{
    PunteroEspera espera;
    m_modelo->vacia();
    lvListados->header()->setSortIndicatorShown(false);
    lvSumas->clear();
    lvSumas->setColumnCount(0);
    corre_listado([this] {
        const auto r = std::make_shared<const ResultadoListado>(informes::ejecuta_listado(definicion()));
        const QFontMetrics fm(lvListados->font());
        const int columnas = int(r->columnas.size());
        std::vector<ModeloInforme::Columna> titulos;
        std::vector<int> anchos;
        for (const ColumnaListado &c : r->columnas) {
            titulos.push_back({c.titulo, (c.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter});
            anchos.push_back(ancho_texto(fm, c.titulo));
        }
        const int filas = int(r->filas.size());
        pbListados->setRange(0, std::max(1, filas));
        pbListados->setValue(0);
        pbListados->show();
        m_modelo->pon(r, std::move(titulos));
        // In a font of fixed pitch the longest text of a column is its widest: one measure a column.
        const bool fija = QFontInfo(lvListados->font()).fixedPitch();
        QString texto;
        for (int c = 0; c < columnas; ++c) {
            qsizetype largo = -1;
            QString mas_largo;
            for (int f = 0; f < filas; ++f) {
                r->filas.texto_en(size_t(f), c, texto);
                if (!fija)
                    anchos[size_t(c)] = std::max(anchos[size_t(c)], ancho_texto(fm, texto));
                else if (texto.size() > largo) {
                    largo = texto.size();
                    mas_largo = texto;
                }
            }
            if (fija)
                anchos[size_t(c)] = std::max(anchos[size_t(c)], ancho_texto(fm, mas_largo));
        }
        if (r->columna_orden >= 0 && r->ordenar)
            ordena_columna(lvListados, m_modelo, r->columna_orden, r->descendente);
        else if (r->columna_orden >= 0 && r->icono_orden)
            m_modelo->pon_imagen(r->columna_orden, r->descendente ? 2 : 1,
                                 style()->standardIcon(r->descendente ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
        etiCampo[5]->setText(texto_cuenta(tabla, tabla2, m_modelo->rowCount()));
        lvSumas->setColumnCount(columnas);
        if (chkSumas->isChecked()) {
            auto *guiones = new QTreeWidgetItem(lvSumas, r->guiones);
            auto *sumas = new QTreeWidgetItem(lvSumas, r->textos_sumas);
            for (int c = 0; c < columnas; ++c) {
                anchos[size_t(c)] = std::max(anchos[size_t(c)], ancho_texto(fm, r->guiones.value(c)));
                guiones->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
                sumas->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            }
            lvSumas->show();
        } else {
            lvSumas->hide();
        }
        for (int c = 0; c < columnas; ++c) {
            lvListados->setColumnWidth(c, anchos[size_t(c)]);
            lvSumas->setColumnWidth(c, anchos[size_t(c)]);
        }
    });
}

// The first range while it is ticked; the count as the footer.
VentanaListado::TextosListado frmListados::textos_listado() const
{
    return {chkSeleccion[0]->isChecked() ? subtitulo_rango(comSeleccion[0]->currentText(), txtDesde[0], txtHasta[0]) : QString(),
            etiCampo[5]->text(), QString(), QStringLiteral("Listado de ") + nombre_listado() + QStringLiteral(".txt")};
}

} // namespace informes
