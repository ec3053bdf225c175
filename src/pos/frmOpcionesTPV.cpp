// The device settings window.
#include "pos/frmOpcionesTPV.h"

#include "platform/db/database.h"
#include "platform/devices/puertos.h"
#include "platform/settings/settings.h"
#include "pos/dispositivos_tpv.h"
#include "pos/presets.h"
#include "printing/ventanas/impresora.h"
#include "schema/tipos_documento.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/ventanas/teclado_ventana.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace servicios;

namespace tpv {

namespace {

const QString Seccion = QStringLiteral("OpcionesTPV");

QString lee(const char *clave) { return settings::read(Seccion, QString::fromLatin1(clave)); }
bool guardada(const QString &clave) { return settings::contains(Seccion, clave); }
void escribe(const QString &clave, const QString &valor) { settings::write(Seccion, clave, valor); }
QString o_bien(const QString &v, const char *defecto) { return v.isEmpty() ? QString::fromUtf8(defecto) : v; }

QComboBox *lista(const char *nombre, const QStringList &entradas = {})
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(false);
    c->addItems(entradas);
    return c;
}

QGroupBox *marco(const char *nombre, const char *titulo)
{
    auto *g = new QGroupBox(QString::fromUtf8(titulo));
    g->setObjectName(QString::fromLatin1(nombre));
    return g;
}

} // namespace

frmOpcionesTPV::frmOpcionesTPV(QWidget *parent) : Ventana(parent, QStringLiteral("frmOpcionesTPV"), QStringLiteral("Dipositivos"))
{
    auto *v = new QVBoxLayout(this);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setStatusTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    tabTPV = new QTabWidget;
    tabTPV->setObjectName(QStringLiteral("tabTPV"));
    v->addWidget(tabTPV);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnAceptar);
    v->addLayout(abajo);

    auto formulario = [](QGroupBox *g) { return new QFormLayout(g); };

    // Ticket printer.
    auto *pTicket = new QWidget;
    auto *lt = new QVBoxLayout(pTicket);
    auto *ft = new QFormLayout;
    comTicketModelo = lista("comTicketModelo");
    comFormato1 = lista("comFormato1");
    comImprimirTickets = lista("comImprimirTickets");
    ft->addRow(QStringLiteral("Modelo:"), comTicketModelo);
    ft->addRow(QStringLiteral("Formato Impresión:"), comFormato1);
    ft->addRow(QStringLiteral("Imprimir al finalizar tickets:"), comImprimirTickets);
    lt->addLayout(ft);
    auto *columnas = new QHBoxLayout;
    columnas->addWidget(new QLabel(QStringLiteral("Num. Columnas:")));
    columnas->addWidget(campo(50, QString(), 3, true));
    chkTicketInmediato = new QCheckBox(QStringLiteral("Impresión Inmediata"));
    chkTicketInmediato->setObjectName(QStringLiteral("chkTicketInmediato"));
    columnas->addWidget(chkTicketInmediato);
    columnas->addStretch();
    lt->addLayout(columnas);
    auto *filaTicket = new QHBoxLayout;
    frameTicket = marco("frameTicket", "Códigos de Control para Impresora de Tickets");
    auto *fc = formulario(frameTicket);
    const char *codigos[] = {"Inicio de Datos:", "Fin de Datos:", "Corte de Papel:", "Activa Letra Grande:", "Quita Letra Grande:",
                             "Activa Color:", "Quita Color:", "Activa Subrayado:", "Quita Subrayado:"};
    for (int i = 0; i < 9; ++i) {
        QLineEdit *c = campo(55 + i, QString::fromUtf8(codigos[i]), 40, false);
        fc->addRow(m_etiquetas.value(55 + i), c);
    }
    filaTicket->addWidget(frameTicket);
    frameComTicket = marco("frameComTicket", "Comunicación");
    auto *fct = formulario(frameComTicket);
    comTicketPuerto = lista("comTicketPuerto");
    etiPuertoTicket = new QLabel(QStringLiteral("Puerto:"));
    fct->addRow(etiPuertoTicket, comTicketPuerto);
    const char *serie[] = {"Velocidad:", "Parada:", "Datos:", "Paridad:"};
    for (int i = 0; i < 4; ++i) {
        QLineEdit *c = campo(51 + i, QString::fromUtf8(serie[i]), 4, i < 3);
        fct->addRow(m_etiquetas.value(51 + i), c);
    }
    btnProbarImpresora = new QPushButton(QStringLiteral("Probar Impresora"));
    btnProbarImpresora->setObjectName(QStringLiteral("btnProbarImpresora"));
    btnProbarImpresora->setStatusTip(QStringLiteral("Pinche aquí para probar la impresora de tickets"));
    fct->addRow(btnProbarImpresora);
    filaTicket->addWidget(frameComTicket);
    lt->addLayout(filaTicket);
    tabTPV->addTab(pTicket, QStringLiteral("&Impresora Tickets"));

    // Cash drawer.
    auto *pCajon = new QWidget;
    auto *lc = new QVBoxLayout(pCajon);
    auto *fm = new QFormLayout;
    comModelo = lista("comModelo");
    fm->addRow(QStringLiteral("Modelo:"), comModelo);
    lc->addLayout(fm);
    chkAbrirTickets = new QCheckBox(QStringLiteral("Abrir el cajón al finalizar tickets."));
    chkAbrirTickets->setObjectName(QStringLiteral("chkAbrirTickets"));
    lc->addWidget(chkAbrirTickets);
    frameCajon = marco("frameCajon", "Códigos de control para Cajón");
    QLineEdit *apertura = campo(40, QStringLiteral("Apertura:"), 40, false);
    formulario(frameCajon)->addRow(m_etiquetas.value(40), apertura);
    lc->addWidget(frameCajon);
    frameComCajon = marco("frameComCajon", "Comunicación");
    auto *fcc = formulario(frameComCajon);
    comPuerto = lista("comPuerto");
    fcc->addRow(QStringLiteral("Puerto:"), comPuerto);
    for (int i = 0; i < 4; ++i) {
        QLineEdit *c = campo(41 + i, QString::fromUtf8(serie[i]), 4, i < 3);
        fcc->addRow(m_etiquetas.value(41 + i), c);
    }
    btnProbar = new QPushButton(QStringLiteral("&Probar Cajón"));
    btnProbar->setObjectName(QStringLiteral("btnProbar"));
    btnProbar->setStatusTip(QStringLiteral("Pinche aquí para probar la apertura del cajón"));
    fcc->addRow(btnProbar);
    lc->addWidget(frameComCajon);
    lc->addStretch();
    tabTPV->addTab(pCajon, QStringLiteral("&Cajón Portamonedas"));

    // Scales.
    auto *pBascula = new QWidget;
    auto *lb = new QVBoxLayout(pBascula);
    chkBasculas = new QCheckBox(QStringLiteral("Activar códigos de barras de básculas."));
    chkBasculas->setObjectName(QStringLiteral("chkBasculas"));
    lb->addWidget(chkBasculas);
    auto *fb = new QFormLayout;
    const char *bascula[] = {"Longitud Cod. Barras:", "Dígito inicio Referencia:", "Longitud Referencia:",
                             "Dígito inicio Precio:", "Longitud Precio:", "Nº Decimales Precio:"};
    for (int i = 0; i < 6; ++i) {
        QLineEdit *c = campo(3 + i, QString::fromUtf8(bascula[i]), 2, true);
        fb->addRow(m_etiquetas.value(3 + i), c);
    }
    lb->addLayout(fb);
    Frame1 = marco("Frame1", "Identificadores Básculas");
    auto *g1 = new QGridLayout(Frame1);
    for (int i = 0; i < 10; ++i) {
        QLineEdit *c = campo(9 + i, QStringLiteral("%1:").arg(i + 1), 13, false);
        g1->addWidget(m_etiquetas.value(9 + i), i % 5, (i / 5) * 2);
        g1->addWidget(c, i % 5, (i / 5) * 2 + 1);
    }
    lb->addWidget(Frame1);
    lb->addStretch();
    tabTPV->addTab(pBascula, QStringLiteral("&Básculas"));

    // Customer display.
    auto *pVisor = new QWidget;
    auto *lv = new QVBoxLayout(pVisor);
    auto *fv = new QFormLayout;
    comVisorModelo = lista("comVisorModelo");
    fv->addRow(QStringLiteral("Modelo:"), comVisorModelo);
    lv->addLayout(fv);
    chkVisor = new QCheckBox(QStringLiteral("Activar Visor"));
    chkVisor->setObjectName(QStringLiteral("chkVisor"));
    lv->addWidget(chkVisor);
    auto *filaVisor = new QHBoxLayout;
    frameVisor = marco("frameVisor", "Códigos de control para Visor ");
    auto *fcv = formulario(frameVisor);
    const std::pair<int, const char *> visor1[] = {{35, "Inicio de Datos:"}, {36, "Fin de Datos:"}, {37, "Borrado del Visor:"},
                                                   {71, "Juego Caracteres:"}};
    for (const auto &[i, t] : visor1) {
        QLineEdit *c = campo(i, QString::fromUtf8(t), 40, false);
        fcv->addRow(m_etiquetas.value(i), c);
    }
    filaVisor->addWidget(frameVisor);
    Frame2 = marco("Frame2", "Composición del Visor ");
    auto *fcv2 = formulario(Frame2);
    const std::pair<int, const char *> visor2[] = {{38, "Nº de líneas:"}, {39, "Caracteres por línea:"},
                                                   {72, "Posicionar 1ª línea:"}, {73, "Posicionar 2ª línea:"}};
    for (const auto &[i, t] : visor2) {
        QLineEdit *c = campo(i, QString::fromUtf8(t), 40, i == 38 || i == 39);
        fcv2->addRow(m_etiquetas.value(i), c);
    }
    filaVisor->addWidget(Frame2);
    lv->addLayout(filaVisor);
    frameComVisor = marco("frameComVisor", "Comunicación");
    auto *fcom = formulario(frameComVisor);
    comVisor = lista("comVisor");
    fcom->addRow(QStringLiteral("Puerto:"), comVisor);
    for (int i = 0; i < 4; ++i) {
        QLineEdit *c = campo(31 + i, QString::fromUtf8(serie[i]), 4, i < 3);
        fcom->addRow(m_etiquetas.value(31 + i), c);
    }
    btnVisor = new QPushButton(QStringLiteral("Probar Visor"));
    btnVisor->setObjectName(QStringLiteral("btnVisor"));
    fcom->addRow(btnVisor);
    lv->addWidget(frameComVisor);
    lv->addStretch();
    tabTPV->addTab(pVisor, QStringLiteral("&Visor"));

    // The lists' handlers run on the user's choice; the window's own selections call them itself.
    for (QComboBox *c : {comTicketModelo, comModelo, comVisorModelo, comTicketPuerto, comPuerto})
        connect(c, &QComboBox::activated, this, [this, c] { al_cambiar(c); });
    connect(btnAceptar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnProbarImpresora, &QPushButton::clicked, this, [this] { prueba([] { muestra_rechazo_impresora(imprime_ticket_prueba()); }); });
    connect(btnProbar, &QPushButton::clicked, this, [this] { prueba(abre_cajon); });
    connect(btnVisor, &QPushButton::clicked, this, [this] {
        prueba([] {
            try {
                visor_prueba();
            } catch (const std::exception &e) {
                error_general(e);
            }
        });
    });
    // Leaving the reference length limits what the identifiers take.
    connect(bdCampo(5), &QLineEdit::editingFinished, this, [this] {
        const int n = a_entero(bdCampo(5)->text());
        m_limite_ids = n > 0 ? n : 0;
    });
    // The identifiers' limit governs typing only: a longer identifier keeps its text.
    for (int i = 9; i <= 18; ++i) {
        bdCampo(i)->setMaxLength(32767);
        bdCampo(i)->installEventFilter(this);
    }

    // Keyboard order: Aceptar, the tabs' fields, the test buttons, the scale check box last.
    QList<QWidget *> orden{btnAceptar, comTicketModelo, comFormato1, comImprimirTickets, bdCampo(50), chkTicketInmediato};
    for (int i = 55; i <= 63; ++i)
        orden << bdCampo(i);
    orden << comTicketPuerto << bdCampo(51) << bdCampo(52) << bdCampo(53) << bdCampo(54) << comModelo << chkAbrirTickets
          << bdCampo(40) << comPuerto << bdCampo(41) << bdCampo(42) << bdCampo(43) << bdCampo(44);
    for (int i = 3; i <= 18; ++i)
        orden << bdCampo(i);
    orden << comVisorModelo << chkVisor << bdCampo(35) << bdCampo(36) << bdCampo(37) << bdCampo(71) << bdCampo(38)
          << bdCampo(39) << bdCampo(72) << bdCampo(73) << comVisor << bdCampo(31) << bdCampo(32) << bdCampo(33)
          << bdCampo(34) << btnProbar << btnVisor << btnProbarImpresora << chkBasculas;
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    m_teclado = new TecladoVentana(this);

    carga();
}

QLineEdit *frmOpcionesTPV::campo(int indice, const QString &etiqueta, int largo, bool digitos)
{
    auto *c = new QLineEdit;
    c->setObjectName(QStringLiteral("bdCampo%1").arg(indice));
    c->setMaxLength(largo);
    if (digitos)
        c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), c));
    m_campos.insert(indice, c);
    if (!etiqueta.isEmpty()) {
        auto *l = new QLabel(etiqueta);
        l->setObjectName(QStringLiteral("etiCampo%1").arg(indice));
        l->setBuddy(c);
        m_etiquetas.insert(indice, l);
    }
    return c;
}

void frmOpcionesTPV::selecciona(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return;
    lista->setCurrentIndex(i);
    al_cambiar(lista);
}

void frmOpcionesTPV::al_cambiar(QComboBox *lista)
{
    if (lista == comTicketModelo)
        modelo_ticket();
    else if (lista == comModelo)
        modelo_cajon();
    else if (lista == comVisorModelo)
        modelo_visor();
    else if (lista == comTicketPuerto)
        puerto_ticket();
    else if (lista == comPuerto)
        puerto_cajon();
}

void frmOpcionesTPV::carga()
{
    auto paso = [](const std::function<void()> &f) {
        try {
            f();
        } catch (...) {
            // A step that fails is skipped: the load goes on.
        }
    };
    // A code key never written keeps what the model's preset put in its field.
    auto codigo = [&](int caja, const QString &clave) {
        if (guardada(clave))
            bdCampo(caja)->setText(settings::read(Seccion, clave));
    };
    paso([&] { comTicketPuerto->addItems(puertos_ticket()); selecciona(comTicketPuerto, QStringLiteral("LPT1")); });
    paso([&] {
        comTicketModelo->addItems(modelos_ticket());
        for (const QPrinterInfo &p : QPrinterInfo::availablePrinters())
            comTicketModelo->addItem(QStringLiteral("[Windows]. ") + p.printerName() + QStringLiteral(" en ")
                                     + (p.location().isEmpty() ? p.printerName() : p.location()));
        selecciona(comTicketModelo, comTicketModelo->itemText(0));
    });
    paso([&] {
        const QString m = lee("TicketModelo");
        selecciona(comTicketModelo, m.isEmpty() ? comTicketModelo->itemText(0) : m);
    });
    paso([&] { bdCampo(50)->setText(o_bien(lee("TicketNumeroColumnas"), "40")); });
    paso([&] { chkTicketInmediato->setChecked(lee("TicketInmediato") == QLatin1String("Si")); });
    paso([&] {
        comFormato1->clear();
        db::Query q(db::shared(),
                    QStringLiteral("SELECT \"Codigo\", \"Descripcion\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                                   "ORDER BY \"Codigo\""),
                    {schema::nombre_tipo(schema::Tipo::Tickets)});
        while (q.next())
            comFormato1->addItem(formatea(q.value(0)) + QStringLiteral(" - ") + formatea(q.value(1)).trimmed());
        comFormato1->setCurrentIndex(comFormato1->count() > 0 ? 0 : -1);
    });
    paso([&] { selecciona(comFormato1, lee("FormatoImpresora1")); });
    paso([&] {
        comImprimirTickets->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
        selecciona(comImprimirTickets, o_bien(lee("ImprimirTickets"), "Si"));
    });
    paso([&] { selecciona(comTicketPuerto, o_bien(lee("TicketPuerto"), "LPT1")); });
    paso([&] {
        bdCampo(51)->setText(o_bien(lee("TicketVelocidadPuerto"), "9600"));
        bdCampo(52)->setText(o_bien(lee("TicketParadaPuerto"), "1"));
        bdCampo(53)->setText(o_bien(lee("TicketDatosPuerto"), "8"));
        bdCampo(54)->setText(o_bien(lee("TicketParidadPuerto"), "N"));
    });
    paso([&] {
        const QStringList claves = claves_codigos_ticket();
        for (int i = 0; i < claves.size(); ++i)
            codigo(55 + i, claves[i]);
    });
    paso([&] {
        comPuerto->addItems(puertos_ticket());
        selecciona(comPuerto, QStringLiteral("LPT1"));
        comModelo->addItems(modelos_cajon());
        selecciona(comModelo, QStringLiteral("Impresora Epson"));
        selecciona(comModelo, o_bien(lee("ModeloCajon"), "Impresora Epson"));
    });
    paso([&] { chkAbrirTickets->setChecked(lee("AbrirTickets") == QLatin1String("Si")); });
    paso([&] { codigo(40, QStringLiteral("Texto")); });
    paso([&] {
        const QString p = lee("PuertoCajon");
        selecciona(comPuerto, (p.isEmpty() || p == QLatin1String("Impresora")) ? QStringLiteral("LPT1") : p);
    });
    paso([&] {
        bdCampo(41)->setText(o_bien(lee("VelocidadPuerto"), "9600"));
        bdCampo(42)->setText(o_bien(lee("ParadaPuerto"), "1"));
        bdCampo(43)->setText(o_bien(lee("DatosPuerto"), "8"));
        bdCampo(44)->setText(o_bien(lee("ParidadPuerto"), "N"));
    });
    paso([&] { chkBasculas->setChecked(lee("ActivarBascula") == QLatin1String("Si")); });
    paso([&] {
        const char *claves[] = {"Longitud1Bascula", "Digito2Bascula", "Longitud2Bascula", "Digito3Bascula", "Longitud3Bascula",
                                "DecimalesBascula"};
        const char *defectos[] = {"13", "1", "2", "8", "5", "2"};
        for (int i = 0; i < 6; ++i)
            bdCampo(3 + i)->setText(o_bien(lee(claves[i]), defectos[i]));
    });
    paso([&] {
        bdCampo(9)->setText(o_bien(lee("Id1Bascula"), "23"));
        bdCampo(10)->setText(o_bien(lee("Id2Bascula"), "24"));
        for (int i = 3; i <= 10; ++i)
            bdCampo(8 + i)->setText(settings::read(Seccion, QStringLiteral("Id%1Bascula").arg(i)));
    });
    paso([&] {
        comVisor->addItems(puertos_visor());
        selecciona(comVisor, QStringLiteral("COM 1"));
        comVisorModelo->addItems(modelos_visor());
        selecciona(comVisorModelo, QStringLiteral("Visor BPM 2 líneas"));
        const QString m = lee("VisorModelo");
        selecciona(comVisorModelo, m.isEmpty() ? comVisorModelo->itemText(0) : m);
    });
    paso([&] { chkVisor->setChecked(lee("ActivarVisor") == QLatin1String("Si")); });
    paso([&] {
        selecciona(comVisor, o_bien(lee("PuertoVisor"), "COM 1"));
    });
    paso([&] {
        bdCampo(31)->setText(o_bien(lee("VisorVelocidadPuerto"), "9600"));
        bdCampo(32)->setText(o_bien(lee("VisorParadaPuerto"), "1"));
        bdCampo(33)->setText(o_bien(lee("VisorDatosPuerto"), "8"));
        bdCampo(34)->setText(o_bien(lee("VisorParidadPuerto"), "N"));
    });
    paso([&] {
        const QStringList claves = claves_visor();
        const int cajas[] = {35, 36, 37, 71, 38, 39, 72, 73};
        for (int i = 0; i < claves.size(); ++i)
            codigo(cajas[i], claves[i]);
    });
}

void frmOpcionesTPV::activa_campos_ticket(bool activo)
{
    frameComTicket->setEnabled(activo);
    frameTicket->setEnabled(activo);
    if (activo)
        puerto_ticket();
}

void frmOpcionesTPV::modelo_ticket()
{
    const QString m = comTicketModelo->currentText();
    if (const auto p = preset_ticket(m)) {
        activa_campos_ticket(true);
        selecciona(comTicketPuerto, p->puerto);
        bdCampo(50)->setText(QStringLiteral("40"));
        for (int i = 0; i < p->codigos.size(); ++i)
            bdCampo(55 + i)->setText(p->codigos[i]);
    } else if (dispositivos::es_impresora_windows(m)) {
        activa_campos_ticket(false);
    }
}

void frmOpcionesTPV::modelo_cajon()
{
    if (const auto p = preset_cajon(comModelo->currentText())) {
        selecciona(comPuerto, p->puerto);
        bdCampo(40)->setText(p->apertura);
    }
}

void frmOpcionesTPV::modelo_visor()
{
    if (const auto p = preset_visor(comVisorModelo->currentText())) {
        selecciona(comVisor, p->puerto);
        const int cajas[] = {35, 36, 37, 71, 38, 39, 72, 73};
        for (int i = 0; i < p->valores.size(); ++i)
            bdCampo(cajas[i])->setText(p->valores[i]);
    }
}

void frmOpcionesTPV::puerto_ticket()
{
    const bool serie = !puerto_sin_serie(comTicketPuerto->currentText());
    for (int i = 51; i <= 54; ++i) {
        bdCampo(i)->setEnabled(serie);
        etiCampo(i)->setEnabled(serie);
    }
}

void frmOpcionesTPV::puerto_cajon()
{
    const bool serie = !puerto_sin_serie(comPuerto->currentText());
    for (int i = 41; i <= 44; ++i) {
        bdCampo(i)->setEnabled(serie);
        etiCampo(i)->setEnabled(serie);
    }
}

void frmOpcionesTPV::guarda_opciones_tpv()
{
    auto texto = [&](int i, const char *vacio = "") { return o_bien(bdCampo(i)->text(), vacio); };
    auto marca = [](QCheckBox *c) { return c->isChecked() ? QStringLiteral("Si") : QStringLiteral("No"); };
    auto k = [](const char *c) { return QString::fromLatin1(c); };
    escribe(k("TicketModelo"), comTicketModelo->currentText());
    escribe(k("TicketNumeroColumnas"), texto(50, "40"));
    escribe(k("TicketInmediato"), marca(chkTicketInmediato));
    escribe(k("FormatoImpresora1"), comFormato1->count() ? comFormato1->currentText() : QString());
    escribe(k("ImprimirTickets"), comImprimirTickets->currentText());
    escribe(k("TicketPuerto"), comTicketPuerto->currentText());
    escribe(k("TicketVelocidadPuerto"), texto(51, "9600"));
    escribe(k("TicketParadaPuerto"), texto(52, "1"));
    escribe(k("TicketDatosPuerto"), texto(53, "8"));
    escribe(k("TicketParidadPuerto"), texto(54, "N"));
    const QStringList claves = claves_codigos_ticket();
    for (int i = 0; i < claves.size(); ++i)
        escribe(claves[i], texto(55 + i));
    escribe(k("ModeloCajon"), comModelo->currentText());
    escribe(k("AbrirTickets"), marca(chkAbrirTickets));
    escribe(k("Texto"), texto(40));
    escribe(k("PuertoCajon"), comPuerto->currentText());
    escribe(k("VelocidadPuerto"), texto(41, "9600"));
    escribe(k("ParadaPuerto"), texto(42, "1"));
    escribe(k("DatosPuerto"), texto(43, "8"));
    escribe(k("ParidadPuerto"), texto(44, "N"));
    escribe(k("ActivarBascula"), marca(chkBasculas));
    const char *bascula[] = {"Longitud1Bascula", "Digito2Bascula", "Longitud2Bascula", "Digito3Bascula", "Longitud3Bascula",
                             "DecimalesBascula"};
    const char *defectos[] = {"13", "1", "2", "8", "5", "2"};
    for (int i = 0; i < 6; ++i)
        escribe(k(bascula[i]), texto(3 + i, defectos[i]));
    for (int i = 1; i <= 10; ++i)
        escribe(QStringLiteral("Id%1Bascula").arg(i), texto(8 + i));
    escribe(k("VisorModelo"), comVisorModelo->currentText());
    escribe(k("ActivarVisor"), marca(chkVisor));
    escribe(k("PuertoVisor"), comVisor->currentText());
    escribe(k("VisorVelocidadPuerto"), texto(31, "9600"));
    escribe(k("VisorParadaPuerto"), texto(32, "1"));
    escribe(k("VisorDatosPuerto"), texto(33, "8"));
    escribe(k("VisorParidadPuerto"), texto(34, "N"));
    const QStringList visor = claves_visor();
    const int cajas[] = {35, 36, 37, 71, 38, 39, 72, 73};
    for (int i = 0; i < visor.size(); ++i)
        escribe(visor[i], texto(cajas[i]));
}

void frmOpcionesTPV::prueba(void (*rutina)())
{
    guarda_opciones_tpv();
    QCoreApplication::processEvents();
    try {
        rutina();
    } catch (const std::exception &e) {
        error_general(e);
    }
    QCoreApplication::processEvents();
}

bool frmOpcionesTPV::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && m_limite_ids > 0) {
        auto *c = qobject_cast<QLineEdit *>(o);
        const auto *k = static_cast<QKeyEvent *>(e);
        if (c && m_campos.key(c, -1) >= 9 && m_campos.key(c, -1) <= 18 && !k->text().isEmpty() && k->text().at(0).isPrint()
            && !c->hasSelectedText() && c->text().size() >= m_limite_ids)
            return true;
    }
    return Ventana::eventFilter(o, e);
}

void frmOpcionesTPV::closeEvent(QCloseEvent *e)
{
    guarda_opciones_tpv();
    e->accept();
}

} // namespace tpv
