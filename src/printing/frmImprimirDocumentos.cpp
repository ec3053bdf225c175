#include "printing/frmImprimirDocumentos.h"

#include "printing/formato.h"
#include "printing/html.h"
#include "printing/ventanas/impresora.h"
#include "platform/db/database.h"
#include "platform/desktop/mail.h"
#include "platform/desktop/open.h"
#include "services/ventanas/abrir.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/busquedas_cajas.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace servicios;

namespace impresion {

namespace {

const QStringList Operadores{"=", ">=", "<=", ">", "<", "<>"};

bool es_numero(db::FieldType t)
{
    using db::FieldType;
    return t == FieldType::Byte || t == FieldType::Integer || t == FieldType::Long || t == FieldType::Currency ||
           t == FieldType::Single || t == FieldType::Double || t == FieldType::Counter;
}

} // namespace

frmImprimirDocumentos::frmImprimirDocumentos(QWidget *padre) : QDialog(padre)
{
    setModal(true);
    auto *raiz = new QVBoxLayout(this);

    auto *formato = new QHBoxLayout;
    etiFormato1 = new QLabel(QStringLiteral("Formato:"), this);
    etiFormato2 = new QLabel(this);
    etiFormato2->setStyleSheet(QStringLiteral("font-weight: bold"));
    formato->addWidget(etiFormato1);
    formato->addWidget(etiFormato2, 1);
    raiz->addLayout(formato);

    auto *impresora = new QHBoxLayout;
    impresora->addWidget(new QLabel(QStringLiteral("Impresora"), this));
    comImpresora = new QComboBox(this);
    comImpresora->setMinimumWidth(280);
    impresora->addWidget(comImpresora, 1);
    btnPropiedades = new QPushButton(QStringLiteral("Propiedades"), this);
    impresora->addWidget(btnPropiedades);
    impresora->addWidget(new QLabel(QStringLiteral("Copias:"), this));
    texCopias = new QLineEdit(this);
    texCopias->setMaxLength(2);
    texCopias->setMaximumWidth(40);
    texCopias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), texCopias));
    impresora->addWidget(texCopias);
    auto *flechas = new QVBoxLayout;
    flechas->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        updownCopias[i] = new QToolButton(this);
        updownCopias[i]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        updownCopias[i]->setFixedSize(18, 12);
        flechas->addWidget(updownCopias[i]);
        connect(updownCopias[i], &QToolButton::clicked, this, [this, i] {
            const int n = qBound(0, texCopias->text().toInt() + (i == 0 ? 1 : -1), 99);
            texCopias->setText(QString::number(n));
        });
    }
    impresora->addLayout(flechas);
    raiz->addLayout(impresora);

    auto *grupo = new QGroupBox(this);
    auto *opciones_l = new QHBoxLayout(grupo);
    optActual = new QRadioButton(grupo);
    optTodos = new QRadioButton(grupo);
    optSeleccion = new QRadioButton(grupo);
    optBusqueda = new QRadioButton(grupo);
    for (QRadioButton *o : {optActual, optTodos, optSeleccion, optBusqueda})
        opciones_l->addWidget(o);
    optActual->setChecked(true);
    raiz->addWidget(grupo);

    frameSeleccion = new QGroupBox(this);
    auto *sel = new QGridLayout(frameSeleccion);
    for (int i = 0; i < 2; ++i) {
        chkSeleccion[i] = new QCheckBox(QStringLiteral("Condición %1").arg(i + 1), frameSeleccion);
        comCampoSeleccion[i] = new QComboBox(frameSeleccion);
        comOperador1[i] = new QComboBox(frameSeleccion);
        texSeleccion[i] = new QLineEdit(frameSeleccion);
        texSeleccion[i]->setMaxLength(13);
        sel->addWidget(chkSeleccion[i], i, 0);
        sel->addWidget(comCampoSeleccion[i], i, 1);
        sel->addWidget(comOperador1[i], i, 2);
        sel->addWidget(texSeleccion[i], i, 3);
        connect(chkSeleccion[i], &QCheckBox::clicked, this, [this, i] { condicion(i); });
    }
    comOperador2 = new QComboBox(frameSeleccion);
    sel->addWidget(comOperador2, 0, 4);
    raiz->addWidget(frameSeleccion);

    frameBusqueda = new QGroupBox(this);
    auto *bus = new QGridLayout(frameBusqueda);
    comCampoBusqueda = new QComboBox(frameBusqueda);
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setMaxLength(13);
    optBusEmpieza = new QRadioButton(QStringLiteral("Empieza por"), frameBusqueda);
    optBusContiene = new QRadioButton(QStringLiteral("Contiene"), frameBusqueda);
    optBusTermina = new QRadioButton(QStringLiteral("Termina por"), frameBusqueda);
    chkBusMayusculas = new QCheckBox(QStringLiteral("Mayus/Minus"), frameBusqueda);
    optBusEmpieza->setChecked(true);
    bus->addWidget(comCampoBusqueda, 0, 0);
    bus->addWidget(texBusqueda, 0, 1);
    bus->addWidget(chkBusMayusculas, 0, 2);
    bus->addWidget(optBusEmpieza, 1, 0);
    bus->addWidget(optBusContiene, 1, 1);
    bus->addWidget(optBusTermina, 1, 2);
    raiz->addWidget(frameBusqueda);

    auto *botones = new QHBoxLayout;
    btnWeb = new QPushButton(QStringLiteral("web"), this);
    btnEmail = new QPushButton(QStringLiteral("e-mail"), this);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    botones->addWidget(btnWeb);
    botones->addWidget(btnEmail);
    botones->addStretch();
    botones->addWidget(btnImprimir);
    botones->addWidget(btnSalir);
    raiz->addLayout(botones);
    btnImprimir->setDefault(true);

    for (QRadioButton *o : {optActual, optTodos, optSeleccion, optBusqueda})
        connect(o, &QRadioButton::toggled, this, [this] { opciones(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnWeb, &QPushButton::clicked, this, [this] { web(); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { email(); });
    connect(btnPropiedades, &QPushButton::clicked, this, [this] {
        QPageSetupDialog d(&impresora_actual(), this);
        d.exec();
    });
    connect(comImpresora, &QComboBox::activated, this, [this](int i) {
        const QList<QPrinterInfo> lista = QPrinterInfo::availablePrinters();
        if (!pdf_elegido() && i >= 0 && i < lista.size())
            impresora_actual().setPrinterName(lista.at(i).printerName());
    });
}

QString frmImprimirDocumentos::documento() const
{
    if (tabla.size() > 9 && tabla.left(8) == QLatin1String("Cabecera"))
        return tabla.mid(9);
    return tabla;
}

void frmImprimirDocumentos::carga()
{
    const QString d = documento();
    const QString dm = d.toLower();
    setWindowTitle(QStringLiteral("Imprimir ") + d);
    optActual->setText(d + QStringLiteral(" actual"));
    optSeleccion->setText(QStringLiteral("Selección de ") + dm);
    optBusqueda->setText(QStringLiteral("Búsqueda de ") + dm);
    // The article agrees with the noun, the name's first word ("Facturas de Venta": "Todas las").
    optTodos->setText((es_masculino(d.section(QLatin1Char(' '), 0, 0)) ? QStringLiteral("Todos los ")
                                                                        : QStringLiteral("Todas las ")) +
                      dm);
    for (QComboBox *c : {comCampoSeleccion[0], comCampoSeleccion[1], comCampoBusqueda})
        llena_campos_tabla(c, tabla);
    for (int i = 0; i < 2; ++i) {
        comOperador1[i]->clear();
        comOperador1[i]->addItems(Operadores);
    }
    comOperador2->clear();
    comOperador2->addItems({QStringLiteral("Y"), QStringLiteral("O")});

    comImpresora->clear();
    if (hay_impresora()) {
        int actual = 0;
        const QList<QPrinterInfo> lista = QPrinterInfo::availablePrinters();
        for (int i = 0; i < lista.size(); ++i) {
            comImpresora->addItem(impresora_en(lista.at(i)));
            if (lista.at(i).printerName() == impresora_actual().printerName())
                actual = i;
        }
        comImpresora->setCurrentIndex(actual);
    }
    // A shop without a printer still keeps its documents, as PDF files.
    comImpresora->addItem(ImpresoraPdf);
    btnPropiedades->setEnabled(true);
    texCopias->setText(QStringLiteral("1"));
    for (int i = 0; i < 2; ++i)
        condicion(i);
    opciones();
}

void frmImprimirDocumentos::opciones()
{
    const bool seleccion = optSeleccion->isChecked();
    const bool busqueda = optBusqueda->isChecked();
    frameSeleccion->setEnabled(seleccion);
    for (QCheckBox *c : chkSeleccion)
        c->setEnabled(seleccion);
    frameBusqueda->setEnabled(busqueda);
    for (QWidget *w : std::initializer_list<QWidget *>{comCampoBusqueda, optBusEmpieza, optBusContiene, optBusTermina,
                                                       texBusqueda, chkBusMayusculas})
        w->setEnabled(busqueda);
}

void frmImprimirDocumentos::condicion(int i)
{
    const bool marcada = chkSeleccion[i]->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{comCampoSeleccion[i], comOperador1[i], texSeleccion[i]})
        w->setVisible(marcada);
    if (marcada) {
        comCampoSeleccion[i]->setCurrentIndex(0);
        comOperador1[i]->setCurrentIndex(0);
    }
    if (i == 0) {
        comOperador2->setVisible(marcada);
        if (marcada)
            comOperador2->setCurrentIndex(0);
    }
}

int frmImprimirDocumentos::copias() const
{
    const QString t = texCopias->text();
    return t.isEmpty() || t == QLatin1String("0") ? 1 : a_entero(t);
}

std::vector<qint32> frmImprimirDocumentos::registros_elegidos() const
{
    std::vector<qint32> r;
    auto base = db::shared();
    const QString clave = clave_tabla::campos(*base, tabla).value(0);
    if (optActual->isChecked()) {
        r.push_back(a_largo(CodigoRegistro));
        return r;
    }
    QString donde;
    QVariantList valores;
    if (optSeleccion->isChecked()) {
        const std::vector<db::FieldDef> campos = base->fields(tabla);
        for (int i = 0; i < 2; ++i) {
            if (!chkSeleccion[i]->isChecked())
                continue;
            const QString nombre = comCampoSeleccion[i]->currentText();
            const auto def = std::find_if(campos.begin(), campos.end(), [&](const db::FieldDef &f) { return f.name == nombre; });
            const QString op = comOperador1[i]->currentText();
            if (def == campos.end() || !Operadores.contains(op))
                return {};
            const QString texto = texSeleccion[i]->text();
            QVariant valor;
            if (es_numero(def->type)) {
                const auto n = numero_de(texto);
                if (!n)
                    return {};   // not a number for a numeric field: nothing to print
                valor = *n;
            } else if (def->type == db::FieldType::DateTime) {
                if (!es_fecha(texto))
                    return {};
                valor = a_fecha(texto);
            } else {
                valor = texto;
            }
            if (!donde.isEmpty())
                donde += comOperador2->currentText() == QLatin1String("Y") ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            donde += db::quoted(nombre) + QLatin1Char(' ') + op + QStringLiteral(" ?");
            valores << valor;
        }
    }
    auto s = base->openSnapshot(QStringLiteral("SELECT * FROM %1%2 ORDER BY %3")
                                    .arg(db::quoted(tabla), donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde,
                                         db::quoted(clave)),
                                valores);
    const bool busqueda = optBusqueda->isChecked();
    const bool exacta = chkBusMayusculas->isChecked();
    QString t = texBusqueda->text();
    if (!exacta)
        t = t.toUpper();
    for (; !s->eof(); s->moveNext()) {
        if (busqueda) {
            QString v = formatea(s->value(comCampoBusqueda->currentText()));
            if (!exacta)
                v = v.toUpper();
            const bool elegido = optBusEmpieza->isChecked()   ? v.startsWith(t)
                                 : optBusTermina->isChecked() ? v.endsWith(t)
                                                              : !v.isEmpty() && v.contains(t);
            if (!elegido)
                continue;
        }
        r.push_back(a_largo(formatea(s->value(0))));
    }
    return r;
}

void frmImprimirDocumentos::imprimir()
{
    const int c = copias();
    std::vector<qint32> registros;
    try {
        registros = registros_elegidos();
    } catch (const std::exception &) {
        return;   // a selection that fails prints nothing
    }
    // The PDF printer keeps each record in its own file "<document> <number>.pdf" of its folder.
    const bool pdf = pdf_elegido();
    const QString carpeta = pdf && !registros.empty() ? carpeta_pdf() : QString();
    if (pdf && carpeta.isEmpty())
        return;
    QPrinter &p = impresora_actual();
    const QString impresora = p.printerName();
    for (qint32 numero : registros)
        for (int k = 0; k < c; ++k) {
            if (pdf) {
                const QString n = es_tipo_documento(documento()) ? QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'))
                                                                 : QString::number(numero);
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(QDir(carpeta).filePath(documento() + QLatin1Char(' ') + n + QStringLiteral(".pdf")));
            }
            imprime_documento(CodigoFormato, numero);
            QCoreApplication::processEvents();
        }
    if (pdf) {
        // Later prints go to the printer again.
        p.setOutputFileName(QString());
        p.setOutputFormat(QPrinter::NativeFormat);
        if (!impresora.isEmpty())
            p.setPrinterName(impresora);
    }
}

bool frmImprimirDocumentos::pdf_elegido() const { return comImpresora->currentText() == ImpresoraPdf; }

QString frmImprimirDocumentos::carpeta_pdf()
{
    if (!m_carpeta_pdf.isEmpty())
        return m_carpeta_pdf;
    bool aceptado = false;
    const QString carpeta =
        pide_texto(windowTitle(), QStringLiteral("Carpeta de los archivos PDF:"),
                   QDir::toNativeSeparators(G.CarpetaPrograma.isEmpty() ? QDir::currentPath() : G.CarpetaPrograma), &aceptado)
            .trimmed();
    if (!aceptado || carpeta.isEmpty())
        return {};
    if (!carpeta_escribible(carpeta, QString()))
        return {};
    m_carpeta_pdf = carpeta;
    return carpeta;
}

// The HTML copy of the record in the program folder; empty, with the reason told, when it could not
// be written (an older file of that name is then never used).
QString frmImprimirDocumentos::copia_html()
{
    const QString carpeta = G.CarpetaPrograma.isEmpty() ? QDir::currentPath() : G.CarpetaPrograma;
    QString fichero;
    if (documento_html(CodigoFormato, a_largo(CodigoRegistro), carpeta, &fichero))
        return fichero;
    if (fichero.isEmpty())
        mensaje(QStringLiteral("No existe el formato ") + QString::number(CodigoFormato) + QStringLiteral("."),
                Icono::Exclamacion);
    else
        mensaje(QStringLiteral("No se ha podido escribir la página ") + QDir::toNativeSeparators(fichero) +
                    QStringLiteral("."),
                Icono::Exclamacion);
    return {};
}

void frmImprimirDocumentos::web()
{
    const QString fichero = copia_html();
    if (fichero.isEmpty())
        return;
    if (!desktop::open(fichero))
        aviso_sin_programa(QDir::toNativeSeparators(fichero), QStringLiteral("el navegador"));
}

void frmImprimirDocumentos::email()
{
    const QString fichero = copia_html();
    if (fichero.isEmpty())
        return;
    QString para;
    try {
        para = correo_tercero(documento(), a_largo(CodigoRegistro));
    } catch (const std::exception &e) {
        error_general(e);
    }
    if (!desktop::sendMail(documento() + QStringLiteral(" nº ") + CodigoRegistro, fichero, para))
        mensaje(QStringLiteral("No se ha podido enviar ") + QDir::toNativeSeparators(fichero) +
                    QStringLiteral(" por correo electrónico."),
                Icono::Exclamacion);
}

} // namespace impresion
