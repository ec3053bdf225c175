// The label sheet options dialog: reads and writes the nineteen keys of "Etiquetas".
#include "reports/frmOpcionesEtiquetas.h"

#include "platform/settings/settings.h"
#include "reports/ventanas/impresoras_ventana.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace servicios;

namespace informes {

namespace {

const QString Seccion = QStringLiteral("Etiquetas");

struct Medida {
    const char *clave;
    int marco;        // frame it stands in
    const char *titulo;
    int defecto, minimo, maximo;
};

// Fields 0 to 14 in their order.
constexpr Medida Medidas[] = {
    {"EtiTamañoPagAncho", 0, "Ancho:", 210, 1, 999},        {"EtiTamañoPagAlto", 0, "Alto:", 297, 1, 999},
    {"EtiMargenPagSuperior", 1, "Superior:", 9, 0, 99},     {"EtiMargenPagIzquierdo", 1, "Izquierdo:", 0, 0, 99},
    {"EtiMargenPagDerecho", 1, "Derecho:", 0, 0, 99},       {"EtiMargenPagInferior", 1, "Inferior:", 8, 0, 99},
    {"EtiTamañoEtiAncho", 2, "Ancho:", 70, 1, 999},         {"EtiTamañoEtiAlto", 2, "Alto:", 35, 1, 999},
    {"EtiMargenEtiSuperior", 3, "Superior:", 1, 0, 99},     {"EtiMargenEtiIzquierdo", 3, "Izquierdo:", 1, 0, 99},
    {"EtiMargenEtiDerecho", 3, "Derecho:", 1, 0, 99},       {"EtiMargenEtiInferior", 3, "Inferior:", 1, 0, 99},
    {"EtiDistanciaHorizontal", 5, "Horizontal:", 0, 0, 999}, {"EtiDistanciaVertical", 5, "Vertical:", 0, 0, 999},
    {"EtiTamañoFuente", 4, "Tamaño:", 10, 6, 99},
};

const char *const Marcos[] = {"Tamaño de la página",   "Márgenes de la página", "Tamaño de la etiqueta",
                              "Márgenes de la etiqueta", "Tipo de letra",         "Distancia entre etiquetas"};

QString clave(int i) { return QString::fromUtf8(Medidas[i].clave); }

} // namespace

frmOpcionesEtiquetas::frmOpcionesEtiquetas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpcionesEtiquetas"));
    setWindowTitle(QStringLiteral("Opciones de Etiquetas"));
    auto *g = new QGridLayout(this);
    std::array<QGroupBox *, 6> marco{};
    std::array<QGridLayout *, 6> rejilla{};
    for (int m = 0; m < 6; ++m) {
        marco[m] = new QGroupBox(QString::fromUtf8(Marcos[m]), this);
        marco[m]->setObjectName(QStringLiteral("frameCampo%1").arg(m));
        rejilla[m] = new QGridLayout(marco[m]);
        g->addWidget(marco[m], m / 2, m % 2);
    }
    comFuente = new QComboBox(marco[4]);
    comFuente->setObjectName(QStringLiteral("comFuente"));
    comFuente->setEditable(true);
    rejilla[4]->addWidget(new QLabel(QStringLiteral("Fuente:"), marco[4]), 0, 0);
    rejilla[4]->addWidget(comFuente, 0, 1, 1, 3);
    std::array<int, 6> usados{};
    for (int i = 0; i < 15; ++i) {
        const Medida &md = Medidas[i];
        QWidget *padre = marco[md.marco];
        bdCampo[i] = new QLineEdit(padre);
        bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        bdCampo[i]->setMaxLength(i == 14 ? 2 : 6);
        selecciona_al_entrar(bdCampo[i]);
        // A measure in millimetres is read as every figure box reads one of three decimals: its
        // point is the keypad's comma.
        if (i == 14)
            solo_enteros(bdCampo[i]);
        else
            solo_importes(bdCampo[i], [] { return 3; });
        auto *spin = new QToolButton(padre);
        spin->setObjectName(QStringLiteral("updownCampo%1").arg(i));
        spin->setArrowType(Qt::UpArrow);
        spin->setFocusPolicy(Qt::NoFocus);
        auto *baja = new QToolButton(padre);
        baja->setArrowType(Qt::DownArrow);
        baja->setFocusPolicy(Qt::NoFocus);
        auto paso = [this, i](int d) {
            const int v = std::clamp(int(a_simple(bdCampo[i]->text())) + d, Medidas[i].minimo, Medidas[i].maximo);
            bdCampo[i]->setText(formatea(QVariant(double(v))));
        };
        connect(spin, &QToolButton::clicked, this, [paso] { paso(1); });
        connect(baja, &QToolButton::clicked, this, [paso] { paso(-1); });
        // The margin frames stand as a cross: top, left and right, bottom.
        int fila = usados[md.marco], col = 0;
        if (md.marco == 1 || md.marco == 3) {
            const int k = usados[md.marco];
            fila = k == 0 ? 0 : k == 3 ? 2 : 1;
            col = k == 2 ? 5 : 0;
        } else if (md.marco == 4) {
            fila = 1;
        }
        ++usados[md.marco];
        rejilla[md.marco]->addWidget(new QLabel(QString::fromUtf8(md.titulo), padre), fila, col);
        rejilla[md.marco]->addWidget(bdCampo[i], fila, col + 1);
        rejilla[md.marco]->addWidget(spin, fila, col + 2);
        rejilla[md.marco]->addWidget(baja, fila, col + 3);
        if (i != 14)
            rejilla[md.marco]->addWidget(new QLabel(QStringLiteral("mm."), padre), fila, col + 4);
    }
    chkNegrita = new QCheckBox(QStringLiteral("Negrita"), marco[4]);
    chkNegrita->setObjectName(QStringLiteral("chkNegrita"));
    chkCursiva = new QCheckBox(QStringLiteral("Cursiva"), marco[4]);
    chkCursiva->setObjectName(QStringLiteral("chkCursiva"));
    chkSubrayado = new QCheckBox(QStringLiteral("Subrayado"), marco[4]);
    chkSubrayado->setObjectName(QStringLiteral("chkSubrayado"));
    rejilla[4]->addWidget(chkNegrita, 2, 0);
    rejilla[4]->addWidget(chkCursiva, 2, 1);
    rejilla[4]->addWidget(chkSubrayado, 2, 2);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAceptar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    g->addWidget(btnAceptar, 3, 0, Qt::AlignRight);
    g->addWidget(btnCancelar, 3, 1, Qt::AlignLeft);
    for (int i = 0; i < 13; ++i)
        setTabOrder(bdCampo[i], bdCampo[i + 1]);
    setTabOrder(bdCampo[13], comFuente);
    setTabOrder(comFuente, bdCampo[14]);
    setTabOrder(bdCampo[14], chkNegrita);
    setTabOrder(chkNegrita, chkCursiva);
    setTabOrder(chkCursiva, chkSubrayado);
    setTabOrder(chkSubrayado, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        guarda_opciones();
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    instala_filtro_teclas(this, this);
    try {
        carga_fuentes();
        centra_formulario(this);
    } catch (const std::exception &e) {
        error_general(e);
    }
    lee_opciones();
}

void frmOpcionesEtiquetas::carga_fuentes()
{
    comFuente->clear();
    if (!hay_impresora())
        return;
    comFuente->addItems(QFontDatabase::families());
    if (comFuente->count() > 0)
        comFuente->setCurrentIndex(0);
}

void frmOpcionesEtiquetas::lee_opciones()
{
    try {
        for (int i = 0; i < 14; ++i)
            bdCampo[i]->setText(settings::read(Seccion, clave(i)));
        const QString primera = comFuente->count() ? comFuente->itemText(0) : QString();
        const QString fuente = settings::read(Seccion, QStringLiteral("EtiNombreFuente"));
        comFuente->setEditText(fuente.isEmpty() ? primera : fuente);
        bdCampo[14]->setText(settings::read(Seccion, clave(14)));
        chkNegrita->setChecked(settings::read(Seccion, QStringLiteral("EtiNegritaFuente")) == QLatin1String("Si"));
        chkCursiva->setChecked(settings::read(Seccion, QStringLiteral("EtiCursivaFuente")) == QLatin1String("Si"));
        chkSubrayado->setChecked(settings::read(Seccion, QStringLiteral("EtiSubrayadoFuente")) == QLatin1String("Si"));
        for (int i = 0; i < 14; ++i)
            if (bdCampo[i]->text().isEmpty())
                bdCampo[i]->setText(formatea(QVariant(double(Medidas[i].defecto))));
        if (comFuente->currentText() == primera)
            comFuente->setEditText(QStringLiteral("Arial"));
        if (bdCampo[14]->text().isEmpty())
            bdCampo[14]->setText(formatea(QVariant(10.0)));
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmOpcionesEtiquetas::guarda_opciones()
{
    try {
        for (int i = 0; i < 14; ++i)
            settings::write(Seccion, clave(i), bdCampo[i]->text());
        settings::write(Seccion, QStringLiteral("EtiNombreFuente"), comFuente->currentText());
        settings::write(Seccion, clave(14), bdCampo[14]->text());
        auto si = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("Si") : QStringLiteral("No"); };
        settings::write(Seccion, QStringLiteral("EtiNegritaFuente"), si(chkNegrita));
        settings::write(Seccion, QStringLiteral("EtiCursivaFuente"), si(chkCursiva));
        settings::write(Seccion, QStringLiteral("EtiSubrayadoFuente"), si(chkSubrayado));
    } catch (const std::exception &e) {
        error_general(e);
    }
}

bool frmOpcionesEtiquetas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            !qobject_cast<QPushButton *>(o)) {
            tecla_tabulador(TeclaEnter);
            return true;
        }
    }
    for (int i = 0; i < 14; ++i)
        if (o == bdCampo[i] && e->type() == QEvent::FocusOut && !bdCampo[i]->text().isEmpty())
            bdCampo[i]->setText(formatea(QVariant(a_simple(bdCampo[i]->text()))));
    return QDialog::eventFilter(o, e);
}

void conecta_botones_etiquetas(QWidget *ventana, QPushButton *imprimir, QPushButton *salir, QPushButton *opciones,
                               QComboBox *impresoras, QPushButton *propiedades, std::function<void()> imprime)
{
    QObject::connect(imprimir, &QPushButton::clicked, ventana, std::move(imprime));
    QObject::connect(salir, &QPushButton::clicked, ventana, &QWidget::close);
    QObject::connect(opciones, &QPushButton::clicked, ventana, [ventana] {
        frmOpcionesEtiquetas d(ventana);
        d.exec();
    });
    conecta_impresoras(impresoras, propiedades);
}

} // namespace informes
