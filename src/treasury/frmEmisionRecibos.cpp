// The bank remittance window: its settings, the receipt selection and the SEPA file.
#include "treasury/frmEmisionRecibos.h"

#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/cuentas_bancarias.h"
#include "schema/tablas_tesoreria.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/puntero_espera.h"
#include "shell/frmCarpetas.h"
#include "treasury/frmCambioCuenta.h"
#include "treasury/norma_banco.h"
#include "treasury/remesas.h"

#include <QCheckBox>
#include <algorithm>
#include <exception>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace servicios;

namespace tesoreria {

namespace {

const QString kOpciones = QStringLiteral("Opciones");

QLineEdit *caja(int largo, bool activa = true)
{
    auto *c = new QLineEdit;
    c->setMaxLength(largo);
    c->setEnabled(activa);
    return c;
}

// A receipt's amount as plain text, whole: decimal comma, no thousands point, no trailing zeros;
// below the limit its single's digits, from it on the double's.
QString texto_importe(const Recibo &e)
{
    const double v = a_su_precision(e.importe, decimales_tipo(e.moneda == 1 ? 1 : 2));
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

const QString kCabecera =
    QStringLiteral(u"N. Recibo  Estado           Importe   Cliente  Vencimiento   Factura          Número de cuenta");

// A receipt's list row: fixed columns, its account at the end. The amount's column holds any
// amount a receipt may hold ("-9999999999,99"), a blank before it: no column runs into the next.
QString fila_recibo(const Recibo &e)
{
    return QStringLiteral("%1  %2 %3  %4  %5  %6      %7")
        .arg(QString::number(e.numero), 9)
        .arg(e.estado, -9)
        .arg(texto_importe(e), 14)
        .arg(QString::number(e.cliente), 8)
        .arg(e.vencimiento.toString(QStringLiteral("dd/MM/yyyy")), 11)
        .arg(QString::number(e.factura), 8)
        .arg(e.iban + e.entidad + e.sucursal + e.dc + e.cuenta);
}

} // namespace

// The list's rows over the receipts listed: the texts are made as rows are shown, and the heading
// row takes no mark.
class ModeloRecibos : public QAbstractListModel {
public:
    ModeloRecibos(const std::vector<Recibo> &recibos, QObject *parent)
        : QAbstractListModel(parent)
        , m_recibos(recibos)
    {
    }
    // The receipts changed by cambio: the heading is shown only over some receipt.
    template <typename F> void cambia(F &&cambio)
    {
        beginResetModel();
        cambio();
        endResetModel();
    }
    int rowCount(const QModelIndex &padre = {}) const override
    {
        return padre.isValid() || m_recibos.empty() ? 0 : int(m_recibos.size()) + 1;
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (rol != Qt::DisplayRole || i.row() < 0 || i.row() > int(m_recibos.size()))
            return {};
        return i.row() == 0 ? kCabecera : fila_recibo(m_recibos[size_t(i.row() - 1)]);
    }
    // The heading and a receipt no file may charge (nothing or less) take no mark.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        const bool marcable = i.row() > 0 && i.row() <= int(m_recibos.size()) &&
                              se_puede_cargar(m_recibos[size_t(i.row() - 1)], G.MonedaPrincipal);
        return marcable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
    }

private:
    const std::vector<Recibo> &m_recibos;
};

frmEmisionRecibos::frmEmisionRecibos(QWidget *parent)
    : Ventana(parent)
{
    setObjectName(QStringLiteral("frmEmisionRecibos"));
    setWindowTitle(QStringLiteral("Emisión de Recibos"));
    crea_controles();
    coloca_controles();
    carga_acreedor();
    FormularioCargado = true;
    conecta_acreedor();
    conecta_lista();
}

void frmEmisionRecibos::crea_controles()
{
    // Typing picks an entry; no stray key becomes a layout the file writer would refuse.
    cmbFormato = new QComboBox;
    cmbFormato->addItems({QStringLiteral("19-14"), QStringLiteral("19-14 Reducido")});
    cmbFormato->setPlaceholderText(QStringLiteral("Selecciones un Cuaderno"));
    cmbFormato->setCurrentIndex(-1);
    txtFechaInicio = caja_fecha(QDate::currentDate());
    txtFechaFin = caja_fecha(QDate::currentDate());
    txtFechaVencimiento = caja_fecha(QDate::currentDate());
    cmdMostrar = new QPushButton(QStringLiteral("&Mostrar en pantalla"));
    cmdProcesar = new QPushButton(QStringLiteral("&Procesar"));
    cmdProcesar->setEnabled(false);
    btnSalir = new QPushButton(QStringLiteral("&Salir"));
    pbListados = new QProgressBar;
    pbListados->hide();

    lstResultados = new QListView;
    m_modelo = new ModeloRecibos(RecibosMostrados, this);
    lstResultados->setModel(m_modelo);
    lstResultados->setSelectionMode(QAbstractItemView::MultiSelection);
    lstResultados->setUniformItemSizes(true);
    QFont fijo(QStringLiteral("Lucida Console"), 8);
    fijo.setStyleHint(QFont::Monospace);
    lstResultados->setFont(fijo);
    comEstado = new QComboBox;
    comEstado->addItems({QStringLiteral("Todos"), QStringLiteral("Pendiente"), QStringLiteral("Pagado"),
                         QStringLiteral("Remesa")});
    bdCampo = caja(250, false);
    cmdExaminar = new QPushButton(QStringLiteral("..."));
    txtNumeroMarcados = caja(20, false);
    txtImporteMarcados = caja(20, false);

    chkIdentificadorAcreedor = new QCheckBox(QStringLiteral("Identificador Personalizado"));
    txtIdentificadorAcreedor = caja(70, false);
    txtCodigoComercialAcreedor = caja(3);
    txtNombreAcreedor = caja(70, false);
    chk_RellenarBic = new QCheckBox(QStringLiteral("Rellenar Bic con X"));
    txtEntidad = caja(4);
    txtSucursal = caja(4);
    txtDC = caja(2);
    txtCuenta = caja(10);
    txtIban = caja(4);
    for (QLineEdit *c : {txtEntidad, txtSucursal, txtDC, txtCuenta})
        solo_enteros(c);
    cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"));
}

// The format, the dates and the buttons, along the top.
QHBoxLayout *frmEmisionRecibos::botonera()
{
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(cmbFormato);
    for (auto [etiqueta, d] : {std::pair{u"F. Inicio:", txtFechaInicio}, std::pair{u"F. Fin:", txtFechaFin},
                               std::pair{u"F. Emisión Remesa:", txtFechaVencimiento}}) {
        arriba->addWidget(new QLabel(QString::fromUtf16(etiqueta)));
        arriba->addWidget(d);
    }
    arriba->addWidget(cmdMostrar);
    arriba->addWidget(cmdProcesar);
    arriba->addWidget(btnSalir);
    return arriba;
}

// The state, the folder, the list and the marked totals.
QWidget *frmEmisionRecibos::pestana_recibos()
{
    auto *recibos = new QWidget;
    auto *lr = new QVBoxLayout(recibos);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(comEstado);
    filtro->addWidget(bdCampo, 1);
    filtro->addWidget(cmdExaminar);
    lr->addLayout(filtro);
    lr->addWidget(lstResultados, 1);
    auto *tot = new QHBoxLayout;
    tot->addWidget(new QLabel(QStringLiteral("Total marcados:")));
    tot->addWidget(txtNumeroMarcados);
    tot->addWidget(new QLabel(QStringLiteral("Total Importe:")));
    tot->addWidget(txtImporteMarcados);
    lr->addLayout(tot);
    return recibos;
}

// The creditor's identity and account.
QWidget *frmEmisionRecibos::pestana_configuracion()
{
    auto *config = new QWidget;
    auto *fc = new QFormLayout(config);
    fc->addRow(chkIdentificadorAcreedor);
    fc->addRow(QStringLiteral("Identificador del Acreedor:"), txtIdentificadorAcreedor);
    fc->addRow(QStringLiteral("Codigo Comercial Acreedor:"), txtCodigoComercialAcreedor);
    fc->addRow(QStringLiteral("Nombre Acreedor:"), txtNombreAcreedor);
    fc->addRow(chk_RellenarBic);
    auto *banco = new QGroupBox(QStringLiteral("&Datos Bancarios"));
    auto *fb = new QFormLayout(banco);
    fb->addRow(QStringLiteral("IBAN:"), txtIban);
    fb->addRow(QStringLiteral("Entidad"), txtEntidad);
    fb->addRow(QStringLiteral("Sucursal"), txtSucursal);
    fb->addRow(QStringLiteral("DC"), txtDC);
    fb->addRow(QStringLiteral("Cuenta"), txtCuenta);
    fb->addRow(cmdCalculoIban);
    fc->addRow(banco);
    return config;
}

void frmEmisionRecibos::coloca_controles()
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(pestana_recibos(), QStringLiteral("&Recibos"));
    tabs->addTab(pestana_configuracion(), QStringLiteral("&Configuración"));
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(botonera());
    todo->addWidget(tabs, 1);
    todo->addWidget(pbListados);
}

void frmEmisionRecibos::carga_acreedor()
{
    // Opening: the folder is the user's; the creditor's identity and account are the company's.
    const QString acreedor = seccion_acreedor();
    chkIdentificadorAcreedor->setChecked(settings::read(acreedor, QStringLiteral("chkIdentificadorAcreedor")) == QLatin1String("1"));
    txtIdentificadorAcreedor->setEnabled(chkIdentificadorAcreedor->isChecked());
    const QString carpeta = settings::read(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"));
    bdCampo->setText(carpeta.isEmpty() ? QDir::toNativeSeparators(carpeta_empresas()) : carpeta);
    for (const auto &[c, clave] : cuenta_acreedor())
        c->setText(settings::read(acreedor, clave));
    const QString codigo = settings::read(acreedor, QStringLiteral("CodigoComercialAcreedor"));
    txtCodigoComercialAcreedor->setText(codigo.isEmpty() ? QStringLiteral("000") : codigo);
    txtNombreAcreedor->setText(limpia_texto_banco(G.RazonSocialEmpresa.left(70), 0, QString(), pares_nombre_banco()));
    if (chkIdentificadorAcreedor->isChecked())
        txtIdentificadorAcreedor->setText(settings::read(acreedor, QStringLiteral("IdentificadorAcreedor")));
    else
        recalcula_identificador();
    comEstado->setCurrentIndex(1);
}

// The creditor's boxes: the identifier follows the business code and the account unless typed.
void frmEmisionRecibos::conecta_acreedor()
{
    connect(chkIdentificadorAcreedor, &QCheckBox::toggled, this, [this](bool marcado) {
        txtIdentificadorAcreedor->setEnabled(marcado);
        if (!marcado)
            recalcula_identificador();
    });
    connect(txtIdentificadorAcreedor, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString limpio = limpia_texto_banco(t, 3, QStringLiteral(" -/"), QString());
        if (limpio.size() > 6)
            txtCodigoComercialAcreedor->setText(limpio.mid(4, 3));
    });
    connect(txtCodigoComercialAcreedor, &QLineEdit::textChanged, this, [this] {
        if (!chkIdentificadorAcreedor->isChecked())
            recalcula_identificador();
    });
    connect(cmdCalculoIban, &QPushButton::clicked, this, [this] {
        const QString pais = pide_texto(QStringLiteral("Calculo IBAN"), QStringLiteral("Codigo Del pais España = ES"),
                                        QStringLiteral("ES"));
        txtIban->setText(calcula_iban(txtEntidad->text() + txtSucursal->text() + txtDC->text() + txtCuenta->text(), pais));
        if (!chkIdentificadorAcreedor->isChecked())
            recalcula_identificador();
    });
    // The zeros serve the check alone: the boxes keep what was typed.
    connect(txtCuenta, &QLineEdit::editingFinished, this, [this] {
        if (!txtCuenta->text().isEmpty())
            comprueba_cuenta_bancaria(txtDC,
                                      txtEntidad->text().rightJustified(4, u'0') + txtSucursal->text().rightJustified(4, u'0'),
                                      txtCuenta->text().rightJustified(10, u'0'));
    });
}

// The folder, the list, its marks and the buttons.
void frmEmisionRecibos::conecta_lista()
{
    connect(cmdExaminar, &QPushButton::clicked, this, [this] {
        const QString d = shell::explora_carpeta(bdCampo->text(), this, QStringLiteral("Seleccione una carpeta:"));
        if (!d.isEmpty())
            bdCampo->setText(d);
        if (!G.CarpetaPrograma.isEmpty())
            QDir::setCurrent(G.CarpetaPrograma);
        QCoreApplication::processEvents();
    });
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    connect(cmdMostrar, &QPushButton::clicked, this, [this] { cmdMostrar_Click(); });
    connect(comEstado, &QComboBox::activated, this, [this] {
        if (FormularioCargado)
            cmdMostrar_Click(true);
    });
    connect(lstResultados->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_marcando)
            totales();
    });
    connect(lstResultados, &QListView::doubleClicked, this, [this](const QModelIndex &i) {
        const int r = i.row();
        if (r < 1 || r > int(RecibosMostrados.size()))
            return;
        {
            frmCambioCuenta d(RecibosMostrados[size_t(r - 1)], this);
            d.exec();
        }
        cmdMostrar_Click();
    });
    connect(cmdProcesar, &QPushButton::clicked, this, &frmEmisionRecibos::genera_remesa);
}

void frmEmisionRecibos::recalcula_identificador()
{
    txtIdentificadorAcreedor->setText(
        identificador_acreedor(G.NIFEmpresa, txtCodigoComercialAcreedor->text(), txtIban->text().left(2), true));
}

std::vector<std::pair<QLineEdit *, QString>> frmEmisionRecibos::cuenta_acreedor() const
{
    return {{txtIban, QStringLiteral("ibanRemesaRecibos")},
            {txtEntidad, QStringLiteral("EntidadRemesaRecibos")},
            {txtSucursal, QStringLiteral("SucursalRemesaRecibos")},
            {txtDC, QStringLiteral("DCRemesaRecibos")},
            {txtCuenta, QStringLiteral("CuentaRemesaRecibos")}};
}

void frmEmisionRecibos::closeEvent(QCloseEvent *e)
{
    const QString acreedor = seccion_acreedor();
    const bool propio = chkIdentificadorAcreedor->isChecked();
    if (propio)
        settings::write(acreedor, QStringLiteral("IdentificadorAcreedor"), txtIdentificadorAcreedor->text());
    settings::write(acreedor, QStringLiteral("chkIdentificadorAcreedor"), propio ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto &[c, clave] : cuenta_acreedor())
        settings::write(acreedor, clave, c->text());
    settings::write(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"), bdCampo->text());
    settings::write(acreedor, QStringLiteral("CodigoComercialAcreedor"), txtCodigoComercialAcreedor->text());
    e->accept();
}

void frmEmisionRecibos::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    // Once the window stands on screen, so the boxes come over it.
    if (!m_mostrada) {
        m_mostrada = true;
        QTimer::singleShot(0, this, &frmEmisionRecibos::completa_pendientes);
    }
}

void frmEmisionRecibos::completa_pendientes()
{
    QStringList avisos;
    try {
        auto bd = G.BaseDatos();
        for (const FicheroPendiente &p : ficheros_pendientes(*bd)) {
            const QString carpeta = bdCampo->text();
            const QString destino = destino_pendiente(p, carpeta);
            if (p.tomado_por.isEmpty() && destino != p.fichero) {
                const QFileInfo f(p.fichero);
                const QString texto = QStringLiteral("El fichero %1 de una remesa anterior, cuyos recibos están en la remesa, "
                                                     "no llegó a su sitio, y su carpeta %2 no se alcanza desde este equipo.")
                                          .arg(describe_pendiente(p), QDir::toNativeSeparators(f.absolutePath()));
                const QString motivo = comprueba_destino_banco(carpeta, f.fileName());
                if (!motivo.isEmpty()) {
                    avisos << texto + u'\n' + motivo;
                    continue;
                }
                // The user may know the file stands there: the question says where it was going.
                if (mensaje(texto + QStringLiteral("\nSi no está en esa carpeta, ¿desea escribirlo en la carpeta %1 de este "
                                                   "equipo?\n(Si contesta No, se le preguntará de nuevo en la próxima "
                                                   "remesa.)")
                                        .arg(QDir::toNativeSeparators(carpeta)),
                            Icono::Pregunta, Botones::SiNo) != Si)
                    continue;
            }
            const QString hecho = completa_fichero_banco(*bd, p, destino);
            if (!hecho.isEmpty())
                avisos << hecho;
        }
    } catch (const std::exception &ex) {
        error_general(ex);
    }
    if (!avisos.isEmpty())
        mensaje(avisos.join(QStringLiteral("\n\n")), Icono::Exclamacion);
}

void frmEmisionRecibos::cmdMostrar_Click(bool solo_cuenta)
{
    const std::optional<QDate> inicio = fecha_caja(txtFechaInicio);
    const std::optional<QDate> fin = inicio ? fecha_caja(txtFechaFin) : std::nullopt;
    if (!fin)
        return;
    const QString estado = comEstado->currentText();
    // Read into the rows shown before, their room kept; a failure leaves the list empty.
    std::exception_ptr fallo;
    m_modelo->cambia([&] {
        try {
            recibos_remesa(*G.BaseDatos(), *inicio, *fin, estado, RecibosMostrados);
        } catch (const std::exception &) {
            RecibosMostrados.clear();
            fallo = std::current_exception();
        }
    });
    if (fallo) {
        try {
            std::rethrow_exception(fallo);
        } catch (const std::exception &ex) {
            error_general(ex);
        }
        totales();
        return;
    }
    // No receipt in the range: the list stays empty, without its heading.
    if (RecibosMostrados.empty()) {
        totales();
        return;
    }
    pbListados->show();
    pbListados->setValue(0);
    m_pintado.start();
    // The marks go in as runs of rows, in one step.
    QItemSelection marcas;
    bool sin_datos = false;
    int desde = -1;
    const int n = int(RecibosMostrados.size());
    for (int i = 0; i <= n; ++i) {
        bool marca = false;
        if (i < n) {
            avanza(i, n);
            const Recibo &e = RecibosMostrados[size_t(i)];
            const bool datos =
                !e.iban.isEmpty() || !e.entidad.isEmpty() || !e.sucursal.isEmpty() || !e.dc.isEmpty() || !e.cuenta.isEmpty();
            sin_datos = sin_datos || !datos;
            // A direct debit is never negative nor zero: such a receipt is not marked.
            marca = (solo_cuenta ? (estado == QLatin1String("Todos") || e.estado == estado) && !e.cuenta.isEmpty() : datos) &&
                    se_puede_cargar(e, G.MonedaPrincipal);
        }
        if (marca && desde < 0)
            desde = i;
        if (!marca && desde >= 0) {
            marcas.select(m_modelo->index(desde + 1), m_modelo->index(i));
            desde = -1;
        }
    }
    m_marcando = true;
    lstResultados->selectionModel()->select(marcas, QItemSelectionModel::ClearAndSelect);
    m_marcando = false;
    pbListados->hide();
    totales();
    if (sin_datos)
        mensaje(QStringLiteral(u"ATENCIÓN, HAY FILAS DE RECIBOS NO MARCADAS DEBIDO A QUE ESOS RECIBOS TIENEN LOS DATOS "
                               u"BANCARIOS INCOMPLETOS."),
                Icono::Informacion, Botones::Aceptar, QStringLiteral("Aviso"));
    cmdProcesar->setEnabled(true);
}

void frmEmisionRecibos::avanza(qint64 paso, qint64 pasos)
{
    const int valor = pasos > 0 ? int(std::clamp<qint64>(100 * paso / pasos, 0, 100)) : 0;
    if (valor == pbListados->value())
        return;
    // The bar takes every value, but is painted at most every 40 ms: painting it at each
    // percent cost more than the run itself.
    const bool pinta = !m_pintado.isValid() || m_pintado.elapsed() >= 40;
    pbListados->setUpdatesEnabled(pinta);
    pbListados->setValue(valor);
    if (pinta)
        m_pintado.start();
    pbListados->setUpdatesEnabled(true);
}

std::vector<int> frmEmisionRecibos::filas_marcadas() const
{
    std::vector<char> marca(RecibosMostrados.size() + 1, 0);
    for (const QItemSelectionRange &rango : lstResultados->selectionModel()->selection())
        for (int r = std::max(1, rango.top()); r <= rango.bottom() && r <= int(RecibosMostrados.size()); ++r)
            marca[size_t(r)] = 1;
    // A range of the selection may span a row that takes no mark: it is not marked.
    std::vector<int> v;
    for (size_t r = 1; r < marca.size(); ++r)
        if (marca[r] && se_puede_cargar(RecibosMostrados[r - 1], G.MonedaPrincipal))
            v.push_back(int(r));
    return v;
}

std::vector<Recibo> frmEmisionRecibos::marcados() const
{
    std::vector<Recibo> v;
    for (const int r : filas_marcadas())
        v.push_back(RecibosMostrados[size_t(r - 1)]);
    return v;
}

void frmEmisionRecibos::totales()
{
    const std::vector<int> filas = filas_marcadas();
    // The sum of the amounts as each is shown, in the main currency, added in exact units.
    const int moneda = moneda_principal();
    const int decimales = decimales_tipo(moneda);
    qint64 total = 0;
    for (const int r : filas) {
        const Recibo &e = RecibosMostrados[size_t(r - 1)];
        total += centimos(importe_registro(e.importe, e.moneda), decimales);
    }
    txtNumeroMarcados->setText(QString::number(filas.size()));
    txtImporteMarcados->setText(formatea(QVariant(de_centimos(total, decimales)), moneda));
}

void frmEmisionRecibos::genera_remesa()
{
    const std::optional<QDate> cargo = fecha_caja(txtFechaVencimiento);
    if (!cargo || !carpeta_escribible(bdCampo->text(), windowTitle()))
        return;
    QString defecto = settings::read(kOpciones, QStringLiteral("NombreRemesa"));
    if (defecto.isEmpty())
        defecto = QStringLiteral("Remesa");
    const QString nombre = pide_texto(QStringLiteral("Nombre Remesa"), QStringLiteral("Nombre de la Remesa"), defecto);
    if (nombre.isEmpty())
        return;
    settings::write(kOpciones, QStringLiteral("NombreRemesa"), nombre);
    RemesaSepa r;
    r.version = version_sepa(cmbFormato->currentText());
    if (r.version.isEmpty()) {
        mensaje(QStringLiteral("Seleccione un formato"), Icono::Informacion);
        return;
    }
    const QString destino = comprueba_destino_banco(bdCampo->text(), nombre);
    if (!destino.isEmpty()) {
        mensaje(destino, Icono::Critico);
        return;
    }
    completa_pendientes();
    std::vector<Recibo> lista = marcados();
    // The receipts listed that no file may charge, named once the file is written.
    QStringList sin_importe;
    {
        QSet<qint32> tomados;
        for (const Recibo &e : lista)
            tomados.insert(e.numero);
        for (const Recibo &e : RecibosMostrados)
            if (!tomados.contains(e.numero))
                if (const QString motivo = sin_cargo(e, G.MonedaPrincipal); !motivo.isEmpty())
                    sin_importe << motivo;
    }
    QHash<qint32, int> filas;   // the list row of each receipt, for the bar
    for (int f = 1; f <= int(RecibosMostrados.size()); ++f)
        filas.insert(RecibosMostrados[size_t(f - 1)].numero, f);
    const QString ruta = ruta_fichero_banco(bdCampo->text(), nombre);
    const bool existe = QFileInfo::exists(ruta);
    if (existe && mensaje(QStringLiteral("Ya existe el fichero %1. ¿Desea reemplazarlo?").arg(ruta), Icono::Pregunta,
                          Botones::SiNo, QString(), 2) != Si)
        return;
    r.cargo = *cargo;
    r.ahora = QDateTime::currentDateTime();
    r.identificador = chkIdentificadorAcreedor->isChecked()
                          ? limpia_texto_banco(txtIdentificadorAcreedor->text(), 3, QStringLiteral(" -/"), QString())
                          : identificador_acreedor(G.NIFEmpresa, txtCodigoComercialAcreedor->text(), txtIban->text().left(2), false);
    r.codigo_comercial = txtCodigoComercialAcreedor->text();
    r.nombre = txtNombreAcreedor->text();
    r.iban = txtIban->text();
    r.entidad = txtEntidad->text();
    r.sucursal = txtSucursal->text();
    r.dc = txtDC->text();
    r.cuenta = txtCuenta->text();
    r.moneda_fichero = G.MonedaPrincipal;
    r.rellenar_bic = chk_RellenarBic->isChecked();
    // The bar follows the list rows: one short of the share of the rows passed.
    const qint64 total_filas = qint64(RecibosMostrados.size()) + 1;
    r.avance = [this, &filas, total_filas](qint32 recibo) {
        avanza(std::max<qint64>(0, 100 * filas.value(recibo) / total_filas - 1), 100);
    };
    const QString nota = nota_remesa(r.cargo, nombre);
    auto bd = G.BaseDatos();
    ResultadoRemesa res;
    QStringList avisos;   // files of earlier runs, said once the run is over
    bool repetir = false;
    for (;;) {
        try {
            PunteroEspera espera;
            pbListados->show();
            pbListados->setValue(0);
            res = genera_remesa_sepa(*bd, r, lista, comEstado->currentText(), ruta, nota, existe, repetir);
            avisos += res.avisos;
            pbListados->hide();
        } catch (const std::exception &ex) {
            pbListados->hide();
            error_general(ex);
            return;
        }
        if (res.ya_remesados.empty())
            break;
        // Asked with no transaction open; the run then reads every receipt again.
        QStringList numeros;
        for (const qint32 n : res.ya_remesados)
            numeros << QString::number(n);
        const bool otra_vez =
            mensaje(QStringLiteral("Los recibos %1 ya están pagados o incluidos en una remesa.\n"
                                   "¿Desea cargarlos de nuevo en este fichero?")
                        .arg(numeros.join(QStringLiteral(", "))),
                    Icono::Pregunta, Botones::SiNo, QString(), 2) == Si;
        if (otra_vez) {
            repetir = true;
        } else {
            std::erase_if(lista, [&res](const Recibo &e) {
                return std::find(res.ya_remesados.begin(), res.ya_remesados.end(), e.numero) != res.ya_remesados.end();
            });
        }
        if (lista.empty())
            return;
    }
    if (!avisos.isEmpty())
        mensaje(avisos.join(u'\n'), Icono::Exclamacion);
    if (!res.rechazo.isEmpty()) {
        mensaje(res.fuera.isEmpty() ? res.rechazo : res.rechazo + u'\n' + lista_recibos(res.fuera), Icono::Critico);
        if (!res.fuera.isEmpty())
            cmdMostrar_Click();
        return;
    }
    QStringList fuera;
    if (!res.fuera.isEmpty())
        fuera << QStringLiteral("No se han incluido en el fichero %1 de los recibos marcados:\n").arg(res.fuera.size()) +
                     lista_recibos(res.fuera);
    if (!sin_importe.isEmpty())
        fuera << QStringLiteral("No van en el fichero %1 recibos de la lista, de importe negativo o cero:\n")
                         .arg(sin_importe.size()) +
                     lista_recibos(sin_importe);
    if (!fuera.isEmpty())
        mensaje(fuera.join(QStringLiteral("\n\n")), Icono::Informacion);
    const int pagados = mensaje(QStringLiteral("La generación del fichero fue completada correctamente.\n"
                                               "¿Desea marcar todos los registros como pagados?"),
                                Icono::Ninguno, Botones::SiNo, QStringLiteral("Proceso finalizado"));
    if (pagados == Si) {
        try {
            const QStringList fuera = marca_pagados_remesa(*bd, res.escritos);
            if (!fuera.isEmpty())
                mensaje(QStringLiteral("No se han marcado como pagados %1 recibos, que quedan en estado «Remesa» o como "
                                       "estén:\n").arg(fuera.size()) + lista_recibos(fuera),
                        Icono::Informacion);
        } catch (const std::exception &ex) {
            error_general(ex);
            cmdMostrar_Click();
            return;
        }
    }
    mensaje(QStringLiteral("Proceso finalizado"), Icono::Informacion);
    cmdMostrar_Click();
}

} // namespace tesoreria
