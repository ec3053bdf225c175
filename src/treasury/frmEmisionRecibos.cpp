// The bank remittance window: its settings, the receipt selection and the SEPA file.
#include "treasury/frmEmisionRecibos.h"

#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/cuentas_bancarias.h"
#include "services/errores.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/puntero_espera.h"
#include "shell/bic.h"
#include "shell/frmCarpetas.h"
#include "treasury/frmCambioCuenta.h"
#include "treasury/norma_banco.h"
#include "treasury/remesas.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace servicios;

namespace tesoreria {

namespace {

const QString kOpciones = QStringLiteral("Opciones");

QDateEdit *fecha()
{
    auto *d = new QDateEdit(QDate::currentDate());
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QLineEdit *caja(int largo, bool activa = true)
{
    auto *c = new QLineEdit;
    c->setMaxLength(largo);
    c->setEnabled(activa);
    return c;
}

// A single-precision amount as plain text: seven significant digits, decimal comma, no trailing zeros.
QString texto_importe(float importe)
{
    return QString::number(importe, 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

frmEmisionRecibos::frmEmisionRecibos(QWidget *parent)
    : Ventana(parent)
{
    setObjectName(QStringLiteral("frmEmisionRecibos"));
    setWindowTitle(QStringLiteral("Emisión de Recibos"));
    cmbFormato = new QComboBox;
    cmbFormato->setEditable(true);
    cmbFormato->addItems({QStringLiteral("19-14"), QStringLiteral("19-14 Reducido")});
    cmbFormato->setEditText(QStringLiteral("Selecciones un Cuaderno"));
    txtFechaInicio = fecha();
    txtFechaFin = fecha();
    txtFechaVencimiento = fecha();
    cmdMostrar = new QPushButton(QStringLiteral("&Mostrar en pantalla"));
    cmdProcesar = new QPushButton(QStringLiteral("&Procesar"));
    cmdProcesar->setEnabled(false);
    btnSalir = new QPushButton(QStringLiteral("&Salir"));
    pbListados = new QProgressBar;
    pbListados->hide();

    lstResultados = new QListWidget;
    lstResultados->setSelectionMode(QAbstractItemView::MultiSelection);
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

    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(recibos, QStringLiteral("Recibos"));
    tabs->addTab(config, QStringLiteral("&Configuración"));
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(tabs, 1);
    todo->addWidget(pbListados);

    // Opening: the folder is the user's; the creditor's identity and account are the company's.
    const QString acreedor = seccion_acreedor();
    chkIdentificadorAcreedor->setChecked(settings::read(acreedor, QStringLiteral("chkIdentificadorAcreedor")) == QLatin1String("1"));
    txtIdentificadorAcreedor->setEnabled(chkIdentificadorAcreedor->isChecked());
    const QString carpeta = settings::read(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"));
    bdCampo->setText(carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : carpeta);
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
    FormularioCargado = true;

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
    connect(lstResultados, &QListWidget::itemSelectionChanged, this, &frmEmisionRecibos::totales);
    connect(lstResultados, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        const int r = lstResultados->row(item);
        if (r < 1 || r > RecibosMostrados.size())
            return;
        {
            frmCambioCuenta d(RecibosMostrados[r - 1], CuentasMostradas[r - 1], this);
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

void frmEmisionRecibos::cmdMostrar_Click(bool solo_cuenta)
{
    lstResultados->clear();
    RecibosMostrados.clear();
    ImportesMostrados.clear();
    CuentasMostradas.clear();
    QString sql = QStringLiteral(
        "SELECT [Numero Recibo], Entidad, Sucursal, DC, Cuenta, Importe, Cliente, Factura, Vencimiento, Estado, IBAN "
        "FROM [Recibos de Clientes] WHERE Vencimiento >= ? AND Vencimiento < ?");
    // Both bounds are whole days.
    QVariantList p{txtFechaInicio->date(), txtFechaFin->date().addDays(1)};
    if (comEstado->currentText() != QLatin1String("Todos")) {
        sql += QStringLiteral(" AND Estado = ?");
        p << comEstado->currentText();
    }
    bool sin_datos = false;
    try {
        db::Snapshot s(G.BaseDatos(), sql, p);
        const qint64 filas = s.recordCount();
        // No receipt in the range: the list stays empty, without its heading.
        if (filas == 0) {
            totales();
            return;
        }
        pbListados->show();
        pbListados->setValue(0);
        auto *cabecera = new QListWidgetItem(QStringLiteral(u"N. Recibo  Estado        Importe   Cliente  Vencimiento   Factura          Número de cuenta"));
        cabecera->setFlags(Qt::ItemIsEnabled);
        lstResultados->addItem(cabecera);
        for (; !s.eof(); s.moveNext()) {
            avanza(s.position(), filas);
            QString cuenta;
            for (const char *c : {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"})
                cuenta += texto(s.value(QString::fromLatin1(c)));
            const float importe = s.value(QStringLiteral("Importe")).toFloat();
            const QString vence = s.value(QStringLiteral("Vencimiento")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            auto *fila = new QListWidgetItem(QStringLiteral("%1  %2%3  %4  %5  %6      %7")
                                                 .arg(s.value(0).toString(), 9)
                                                 .arg(texto(s.value(QStringLiteral("Estado"))), -9)
                                                 .arg(texto_importe(importe), 12)
                                                 .arg(texto(s.value(QStringLiteral("Cliente"))), 8)
                                                 .arg(vence, 11)
                                                 .arg(texto(s.value(QStringLiteral("Factura"))), 8)
                                                 .arg(cuenta));
            lstResultados->addItem(fila);
            RecibosMostrados << s.value(0).toInt();
            ImportesMostrados << importe;
            CuentasMostradas << QStringList{texto(s.value(QStringLiteral("Entidad"))), texto(s.value(QStringLiteral("Sucursal"))),
                                            texto(s.value(QStringLiteral("DC"))), texto(s.value(QStringLiteral("Cuenta")))};
            const bool marca = solo_cuenta ? !texto(s.value(QStringLiteral("Cuenta"))).isEmpty() : !cuenta.isEmpty();
            fila->setSelected(marca);
            if (cuenta.isEmpty())
                sin_datos = true;
        }
    } catch (const std::exception &ex) {
        pbListados->hide();
        error_general(ex);
    }
    pbListados->hide();
    totales();
    if (sin_datos)
        mensaje(QStringLiteral(u"ATENCIÓN, HAY FILAS DE RECIBOS NO MARCADAS DEBIDO A QUE ESOS RECIBOS TIENEN LOS DATOS "
                               u"BANCARIOS INCOMPLETOS."),
                Icono::Informacion, Botones::Aceptar, QStringLiteral("Aviso"));
    if (!RecibosMostrados.isEmpty())
        cmdProcesar->setEnabled(true);
}

void frmEmisionRecibos::avanza(qint64 paso, qint64 pasos)
{
    pbListados->setValue(pasos > 0 ? int(std::clamp<qint64>(100 * paso / pasos, 0, 100)) : 0);
}

void frmEmisionRecibos::totales()
{
    int n = 0;
    float total = 0;   // single precision, as the amounts
    for (int r = 1; r < lstResultados->count() && r - 1 < RecibosMostrados.size(); ++r)
        if (lstResultados->item(r)->isSelected()) {
            ++n;
            total += ImportesMostrados[r - 1];
        }
    txtNumeroMarcados->setText(QString::number(n));
    txtImporteMarcados->setText(texto_importe(total));
}

void frmEmisionRecibos::genera_remesa()
{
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
    std::vector<qint32> numeros;
    std::vector<int> filas;   // the list row of each
    for (int f = 1; f < lstResultados->count() && f - 1 < RecibosMostrados.size(); ++f)
        if (lstResultados->item(f)->isSelected()) {
            numeros.push_back(RecibosMostrados[f - 1]);
            filas.push_back(f);
        }
    const QString ruta = ruta_fichero_banco(bdCampo->text(), nombre);
    const bool existe = QFileInfo::exists(ruta);
    if (existe && mensaje(QStringLiteral("Ya existe el fichero %1. ¿Desea reemplazarlo?").arg(ruta), Icono::Pregunta,
                          Botones::SiNo, QString(), 2) != Si)
        return;
    r.cargo = txtFechaVencimiento->date();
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
    r.busca_bic = [](const QString &entidad, bool marca) { return shell::busca_bic(entidad, marca); };
    // The bar follows the list rows: one short of the share of the rows passed.
    r.avance = [this, &filas](int i) { avanza(std::max<qint64>(0, 100 * filas[i] / lstResultados->count() - 1), 100); };
    auto bd = G.BaseDatos();
    try {
        PunteroEspera espera;
        const EmpresaBanco e = empresa_banco(*bd);
        r.nif_empresa = e.nif;
        r.domicilio = e.domicilio;
        r.poblacion = e.poblacion;
        r.provincia = e.provincia;
        r.codigo_postal = e.codigo_postal;
        pbListados->show();
        pbListados->setValue(0);
        const QStringList lineas = lineas_sepa(r, recibos_sepa(*bd, numeros));
        pbListados->hide();
        escribe_fichero_banco(ruta, lineas, existe);
    } catch (const std::exception &ex) {
        pbListados->hide();
        error_general(ex);
        return;
    }
    const int pagados = mensaje(QStringLiteral("La generación del fichero fue completada correctamente.\n"
                                               "¿Desea marcar todos los registros como pagados?"),
                                Icono::Ninguno, Botones::SiNo, QStringLiteral("Proceso finalizado"));
    try {
        marca_recibos_remesa(*bd, numeros, pagados == Si ? QStringLiteral("Pagado") : QStringLiteral("Remesa"),
                             nota_remesa(r.cargo, nombre));
    } catch (const std::exception &ex) {
        error_general(ex);
        cmdMostrar_Click();
        return;
    }
    mensaje(QStringLiteral("Proceso finalizado"), Icono::Informacion);
    cmdMostrar_Click();
}

} // namespace tesoreria
