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

// Edits the settings of the ticket printer, cash drawer, scales and customer display, all stored
// as text in one section. Each field has a number under which campo() files it; loading, presets
// and saving find it by that number, which must therefore mean the same field in all three. The
// constructor builds the tabs, connects them, sets the keyboard order and loads last. Selecting a
// model writes its preset over the fields, so carga() selects models before it lays the stored
// values on top. guarda_opciones_tpv() writes everything back, on closing and before each device
// test.
const QString Seccion = QStringLiteral("OpcionesTPV");

QString lee(const char *clave) { return settings::read(Seccion, QString::fromLatin1(clave)); }
// Tells a key never written from one stored empty, which the text alone cannot show. The load
// needs the difference: a control code the user emptied must stay empty and not return to the
// preset.
bool guardada(const QString &clave) { return settings::contains(Seccion, clave); }
void escribe(const QString &clave, const QString &valor) { settings::write(Seccion, clave, valor); }
// Only an empty text gives way to the default; a blank space counts as a value and is kept.
QString o_bien(const QString &v, const char *defecto) { return v.isEmpty() ? QString::fromUtf8(defecto) : v; }

// A port's speed, stop bits, data bits and parity: their keys after the device's prefix, and what an
// empty one reads.
const char *const ClavesSerie[] = {"VelocidadPuerto", "ParadaPuerto", "DatosPuerto", "ParidadPuerto"};
// Runs in step with ClavesSerie, so index 3 is the parity, "N". The load and the save both use it,
// and an emptied speed is stored as 9600.
const char *const DefectosSerie[] = {"9600", "1", "8", "N"};
// "Ticket" with 0 gives "TicketVelocidadPuerto". The cash drawer's prefix is empty, so its key is
// plain "VelocidadPuerto".
QString clave_serie(const char *prefijo, int i) { return QString::fromLatin1(prefijo) + QString::fromLatin1(ClavesSerie[i]); }

// Not editable, so the text read back when saving is one of the entries, or empty if there are
// none. The widget has no parent until a layout places it.
QComboBox *lista(const char *nombre, const QStringList &entradas = {})
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(false);
    c->addItems(entradas);
    return c;
}

// Object names are read as Latin-1 and visible titles as UTF-8, because the titles carry accents.
QGroupBox *marco(const char *nombre, const char *titulo)
{
    auto *g = new QGroupBox(QString::fromUtf8(titulo));
    g->setObjectName(QString::fromLatin1(nombre));
    return g;
}

QCheckBox *casilla(const char *nombre, const char *texto)
{
    auto *c = new QCheckBox(QString::fromUtf8(texto));
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QPushButton *boton(const char *nombre, const char *texto, const char *pista = nullptr)
{
    auto *b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nombre));
    // Without a hint no status tip is set.
    if (pista)
        b->setStatusTip(QString::fromUtf8(pista));
    return b;
}

QFormLayout *formulario(QGroupBox *g) { return new QFormLayout(g); }

// A device's model list, in a form of its own at the top of its tab.
QComboBox *lista_modelo(QVBoxLayout *pestana, const char *nombre)
{
    auto *f = new QFormLayout;
    QComboBox *c = lista(nombre);
    f->addRow(QStringLiteral("Modelo:"), c);
    pestana->addLayout(f);
    return c;
}

} // namespace

frmOpcionesTPV::frmOpcionesTPV(QWidget *parent) : Ventana(parent, QStringLiteral("frmOpcionesTPV"), QStringLiteral("Dipositivos"))
{
    auto *v = new QVBoxLayout(this);
    btnAceptar = boton("btnAceptar", "&Aceptar", "Aceptar los valores marcados y abandona esta ventana");
    tabTPV = new QTabWidget;
    tabTPV->setObjectName(QStringLiteral("tabTPV"));
    v->addWidget(tabTPV);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnAceptar);
    v->addLayout(abajo);

    // The calls fix the order of the tabs. They also create the fields and lists that conecta(),
    // ordena_teclado() and carga() use, so those three must follow.
    pon_impresora(pagina(QStringLiteral("&Impresora Tickets")));
    pon_cajon(pagina(QStringLiteral("&Cajón Portamonedas")));
    pon_basculas(pagina(QStringLiteral("&Básculas")));
    pon_visor(pagina(QStringLiteral("&Visor")));

    conecta();
    ordena_teclado();
    m_teclado = new TecladoVentana(this);

    // Last, since it fills fields of all four tabs and its selections run the handlers that write
    // into others.
    carga();
}

// A tab of the device book: its page's column, which its section fills.
QVBoxLayout *frmOpcionesTPV::pagina(const QString &titulo)
{
    auto *p = new QWidget;
    tabTPV->addTab(p, titulo);
    return new QVBoxLayout(p);
}

// The ticket printer's tab: model, format, columns, control codes and port.
void frmOpcionesTPV::pon_impresora(QVBoxLayout *lt)
{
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
    // The empty label text means that no label is filed for field 50; the one on screen is the
    // separate widget added just before.
    columnas->addWidget(campo(50, QString(), 3, true));
    chkTicketInmediato = casilla("chkTicketInmediato", "Impresión Inmediata");
    columnas->addWidget(chkTicketInmediato);
    columnas->addStretch();
    lt->addLayout(columnas);
    auto *filaTicket = new QHBoxLayout;
    frameTicket = marco("frameTicket", "Códigos de Control para Impresora de Tickets");
    auto *fc = formulario(frameTicket);
    const char *codigos[] = {"Inicio de Datos:", "Fin de Datos:", "Corte de Papel:", "Activa Letra Grande:", "Quita Letra Grande:",
                             "Activa Color:", "Quita Color:", "Activa Subrayado:", "Quita Subrayado:"};
    // The nine codes take fields 55 to 63, so the paper cut, third in the list, is field 57. The
    // order must match claves_codigos_ticket() and the codes of a printer preset, which are both
    // laid out from 55 on.
    for (int i = 0; i < 9; ++i)
        fila(fc, 55 + i, QString::fromUtf8(codigos[i]), 40, false);
    filaTicket->addWidget(frameTicket);
    frameComTicket = marco("frameComTicket", "Comunicación");
    comTicketPuerto = lista("comTicketPuerto");
    etiPuertoTicket = new QLabel(QStringLiteral("Puerto:"));
    btnProbarImpresora = boton("btnProbarImpresora", "Probar Impresora", "Pinche aquí para probar la impresora de tickets");
    // Fields 51 to 54 hold the speed, stop bits, data bits and parity of the printer's port.
    comunicacion(frameComTicket, etiPuertoTicket, comTicketPuerto, 51, btnProbarImpresora);
    filaTicket->addWidget(frameComTicket);
    lt->addLayout(filaTicket);
}

// The cash drawer's tab: model, opening with the tickets, its code and port.
void frmOpcionesTPV::pon_cajon(QVBoxLayout *lc)
{
    comModelo = lista_modelo(lc, "comModelo");
    chkAbrirTickets = casilla("chkAbrirTickets", "Abrir el cajón al finalizar tickets.");
    lc->addWidget(chkAbrirTickets);
    frameCajon = marco("frameCajon", "Códigos de control para Cajón");
    fila(formulario(frameCajon), 40, QStringLiteral("Apertura:"), 40, false);
    lc->addWidget(frameCajon);
    frameComCajon = marco("frameComCajon", "Comunicación");
    comPuerto = lista("comPuerto");
    btnProbar = boton("btnProbar", "&Probar Cajón", "Pinche aquí para probar la apertura del cajón");
    comunicacion(frameComCajon, nullptr, comPuerto, 41, btnProbar);
    lc->addWidget(frameComCajon);
    lc->addStretch();
}

// The scales' tab: the bar code's layout and the scales' identifiers.
void frmOpcionesTPV::pon_basculas(QVBoxLayout *lb)
{
    chkBasculas = casilla("chkBasculas", "Activar códigos de barras de básculas.");
    lb->addWidget(chkBasculas);
    auto *fb = new QFormLayout;
    const char *bascula[] = {"Longitud Cod. Barras:", "Dígito inicio Referencia:", "Longitud Referencia:",
                             "Dígito inicio Precio:", "Longitud Precio:", "Nº Decimales Precio:"};
    // Fields 3 to 8, in the order in which the keys and defaults are listed in the load and in the
    // save.
    for (int i = 0; i < 6; ++i)
        fila(fb, 3 + i, QString::fromUtf8(bascula[i]), 2, true);
    lb->addLayout(fb);
    Frame1 = marco("Frame1", "Identificadores Básculas");
    auto *g1 = new QGridLayout(Frame1);
    // Ten identifiers in two columns of five. With i = 6 the field is 15, its label reads "7:",
    // and the pair stands in row 1, grid columns 2 and 3.
    for (int i = 0; i < 10; ++i) {
        QLineEdit *c = campo(9 + i, QStringLiteral("%1:").arg(i + 1), 13, false);
        // The label exists only because campo() has just filed it, so that call must come first.
        g1->addWidget(m_etiquetas.value(9 + i), i % 5, (i / 5) * 2);
        g1->addWidget(c, i % 5, (i / 5) * 2 + 1);
    }
    lb->addWidget(Frame1);
    lb->addStretch();
}

// The customer display's tab: model, its codes, its layout and port.
void frmOpcionesTPV::pon_visor(QVBoxLayout *lv)
{
    comVisorModelo = lista_modelo(lv, "comVisorModelo");
    chkVisor = casilla("chkVisor", "Activar Visor");
    lv->addWidget(chkVisor);
    auto *filaVisor = new QHBoxLayout;
    frameVisor = marco("frameVisor", "Códigos de control para Visor ");
    auto *fcv = formulario(frameVisor);
    // The display's field numbers are not consecutive, so each is written beside its title instead
    // of being counted from a first one.
    const std::pair<int, const char *> visor1[] = {{35, "Inicio de Datos:"}, {36, "Fin de Datos:"}, {37, "Borrado del Visor:"},
                                                   {71, "Juego Caracteres:"}};
    for (const auto &[i, t] : visor1)
        fila(fcv, i, QString::fromUtf8(t), 40, false);
    filaVisor->addWidget(frameVisor);
    Frame2 = marco("Frame2", "Composición del Visor ");
    auto *fcv2 = formulario(Frame2);
    const std::pair<int, const char *> visor2[] = {{38, "Nº de líneas:"}, {39, "Caracteres por línea:"},
                                                   {72, "Posicionar 1ª línea:"}, {73, "Posicionar 2ª línea:"}};
    // Only the number of lines and the characters per line are restricted to digits; the two
    // positioning fields hold codes.
    for (const auto &[i, t] : visor2)
        fila(fcv2, i, QString::fromUtf8(t), 40, i == 38 || i == 39);
    filaVisor->addWidget(Frame2);
    lv->addLayout(filaVisor);
    frameComVisor = marco("frameComVisor", "Comunicación");
    comVisor = lista("comVisor");
    btnVisor = boton("btnVisor", "Probar Visor");
    comunicacion(frameComVisor, nullptr, comVisor, 31, btnVisor);
    lv->addWidget(frameComVisor);
    lv->addStretch();
}

void frmOpcionesTPV::conecta()
{
    // The lists' handlers run on the user's choice; the window's own selections call them itself.
    for (QComboBox *c : {comTicketModelo, comModelo, comVisorModelo, comTicketPuerto, comPuerto})
        connect(c, &QComboBox::activated, this, [this, c] { al_cambiar(c); });
    // The button only closes the window. Saving belongs to closeEvent, so closing from the title
    // bar stores the settings just the same.
    connect(btnAceptar, &QPushButton::clicked, this, &QWidget::close);
    // These lambdas capture nothing, which is what lets them pass as the plain function pointer
    // that prueba() takes.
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
        // A length that is not positive becomes 0, which eventFilter reads as no limit.
        const int n = a_entero(bdCampo(5)->text());
        m_limite_ids = n > 0 ? n : 0;
    });
    // The identifiers' limit governs typing only: a longer identifier keeps its text.
    for (int i = 9; i <= 18; ++i) {
        // Lifts the 13 characters set when the field was built, since a maximum length would also
        // cut a text set by the load. The filter installed next does the limiting instead.
        bdCampo(i)->setMaxLength(32767);
        bdCampo(i)->installEventFilter(this);
    }
}

void frmOpcionesTPV::ordena_teclado()
{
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
    // Each widget is hooked behind the one before it, so the pairs must be taken from first to
    // last. It also needs the widgets to be in the window already, hence its place after the tabs
    // are built.
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
}

// A form row: the field beside its label.
void frmOpcionesTPV::fila(QFormLayout *f, int indice, const QString &etiqueta, int largo, bool digitos)
{
    // campo() runs first because it files the label that addRow() then looks up.
    QLineEdit *c = campo(indice, etiqueta, largo, digitos);
    f->addRow(m_etiquetas.value(indice), c);
}

// A communication frame: the port list (beside its own label, or "Puerto:"), the speed, stop bits,
// data bits and parity from the first field on, then the device's test button.
void frmOpcionesTPV::comunicacion(QGroupBox *g, QLabel *etiqueta, QComboBox *puerto, int primero, QPushButton *prueba)
{
    auto *f = new QFormLayout(g);
    if (etiqueta)
        f->addRow(etiqueta, puerto);
    else
        f->addRow(QStringLiteral("Puerto:"), puerto);
    const char *serie[] = {"Velocidad:", "Parada:", "Datos:", "Paridad:"};
    // The four fields follow each other from primero, so 51 gives 51 to 54. Speed, stop bits and
    // data bits take digits only; the parity, with i = 3, also takes letters.
    for (int i = 0; i < 4; ++i)
        fila(f, primero + i, QString::fromUtf8(serie[i]), 4, i < 3);
    f->addRow(prueba);
}

// Creates a field and files it under its number, from where the rest of the window reaches it. The
// caller must put it in a layout, which gives it a parent. The digit rule binds what the user
// types: setText() does not apply the validator, though it does respect the maximum length.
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

// Selects by exact text, case included, and then runs the list's handler itself, because
// setCurrentIndex() does not raise the activated signal. The handler runs even if the entry was
// already current, so a preset is applied again. A text not in the list, such as a printer since
// removed, changes nothing and runs no handler.
void frmOpcionesTPV::selecciona(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return;
    lista->setCurrentIndex(i);
    al_cambiar(lista);
}

// Leads each list to what depends on it. A list not named here, such as the print format or the
// display's port, has no follow-up, which lets selecciona() be used on any of them.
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

// The order of the steps is the rule here: a port list is filled before a model is selected,
// because the preset picks a port in it, and stored values come after the model, because the
// preset would overwrite them. Each step stands alone, so one that fails leaves its own fields as
// they were and the following ones still load.
void frmOpcionesTPV::carga()
{
    auto paso = [](const std::function<void()> &f) {
        try {
            f();
        } catch (...) {
            // A step that fails is skipped: the load goes on.
        }
    };
    // A port's speed, stop bits, data bits and parity from the first field on, under the device's prefix.
    auto serie = [&](int primero, const char *prefijo) {
        // An empty prefix serves the cash drawer. A value read as empty shows its default, so all
        // four fields end up filled.
        for (int i = 0; i < 4; ++i)
            bdCampo(primero + i)->setText(o_bien(settings::read(Seccion, clave_serie(prefijo, i)), DefectosSerie[i]));
    };
    // A code key never written keeps what the model's preset put in its field.
    auto codigo = [&](int caja, const QString &clave) {
        if (guardada(clave))
            bdCampo(caja)->setText(settings::read(Seccion, clave));
    };
    paso([&] { comTicketPuerto->addItems(puertos_ticket()); selecciona(comTicketPuerto, QStringLiteral("LPT1")); });
    paso([&] {
        comTicketModelo->addItems(modelos_ticket());
        // Installed printers follow the preset models. One named Caja with no location is listed
        // as "[Windows]. Caja en Caja", the name standing in for the location.
        for (const QPrinterInfo &p : QPrinterInfo::availablePrinters())
            comTicketModelo->addItem(QStringLiteral("[Windows]. ") + p.printerName() + QStringLiteral(" en ")
                                     + (p.location().isEmpty() ? p.printerName() : p.location()));
        // Adding entries to an empty list already makes the first current but runs no handler;
        // selecting it by text applies its preset.
        selecciona(comTicketModelo, comTicketModelo->itemText(0));
    });
    paso([&] {
        // A stored model not in the list leaves the first one selected, with its preset in the
        // fields.
        const QString m = lee("TicketModelo");
        selecciona(comTicketModelo, m.isEmpty() ? comTicketModelo->itemText(0) : m);
    });
    paso([&] { bdCampo(50)->setText(o_bien(lee("TicketNumeroColumnas"), "40")); });
    // Only the exact text "Si" ticks the box; a missing value or any other leaves it clear.
    paso([&] { chkTicketInmediato->setChecked(lee("TicketInmediato") == QLatin1String("Si")); });
    paso([&] {
        comFormato1->clear();
        db::Query q(db::shared(),
                    QStringLiteral("SELECT \"Codigo\", \"Descripcion\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                                   "ORDER BY \"Codigo\""),
                    {schema::nombre_tipo(schema::Tipo::Tickets)});
        // Entries read as code, dash and description. That whole text is what is saved and
        // compared later, not the code alone.
        while (q.next())
            comFormato1->addItem(formatea(q.value(0)) + QStringLiteral(" - ") + formatea(q.value(1)).trimmed());
        // The first format is the starting choice, and -1 leaves the list without one when the
        // query returned no rows.
        comFormato1->setCurrentIndex(comFormato1->count() > 0 ? 0 : -1);
    });
    paso([&] { selecciona(comFormato1, lee("FormatoImpresora1")); });
    paso([&] {
        comImprimirTickets->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
        selecciona(comImprimirTickets, o_bien(lee("ImprimirTickets"), "Si"));
    });
    // After the model, so the stored port wins over the preset's; its handler then enables or
    // disables the serial fields to suit.
    paso([&] { selecciona(comTicketPuerto, o_bien(lee("TicketPuerto"), "LPT1")); });
    paso([&] { serie(51, "Ticket"); });
    paso([&] {
        const QStringList claves = claves_codigos_ticket();
        for (int i = 0; i < claves.size(); ++i)
            codigo(55 + i, claves[i]);
    });
    paso([&] {
        comPuerto->addItems(puertos_ticket());
        selecciona(comPuerto, QStringLiteral("LPT1"));
        comModelo->addItems(modelos_cajon());
        // The default model goes in first, so a stored name that is not listed still leaves a
        // model and its preset in place.
        selecciona(comModelo, QStringLiteral("Impresora Epson"));
        selecciona(comModelo, o_bien(lee("ModeloCajon"), "Impresora Epson"));
    });
    paso([&] { chkAbrirTickets->setChecked(lee("AbrirTickets") == QLatin1String("Si")); });
    paso([&] { codigo(40, QStringLiteral("Texto")); });
    paso([&] {
        const QString p = lee("PuertoCajon");
        // The stored text "Impresora" is shown as LPT1, the same as no stored port at all.
        selecciona(comPuerto, (p.isEmpty() || p == QLatin1String("Impresora")) ? QStringLiteral("LPT1") : p);
    });
    paso([&] { serie(41, ""); });
    paso([&] { chkBasculas->setChecked(lee("ActivarBascula") == QLatin1String("Si")); });
    paso([&] {
        const char *claves[] = {"Longitud1Bascula", "Digito2Bascula", "Longitud2Bascula", "Digito3Bascula", "Longitud3Bascula",
                                "DecimalesBascula"};
        const char *defectos[] = {"13", "1", "2", "8", "5", "2"};
        // With the defaults the price starts at digit 8 and has 5 digits, so it takes digits 8 to
        // 12 of a code of 13.
        for (int i = 0; i < 6; ++i)
            bdCampo(3 + i)->setText(o_bien(lee(claves[i]), defectos[i]));
    });
    paso([&] {
        // Only the first two identifiers have a default. The loop below covers 3 to 10, fields 11
        // to 18, and an empty one stays blank.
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
    paso([&] { serie(31, "Visor"); });
    paso([&] {
        const QStringList claves = claves_visor();
        // Gives the field for each key of claves_visor(), by position: index 3 goes to field 71.
        // The preset and the save repeat this list, and all three must agree or values would land
        // in the wrong fields.
        const int cajas[] = {35, 36, 37, 71, 38, 39, 72, 73};
        for (int i = 0; i < claves.size(); ++i)
            codigo(cajas[i], claves[i]);
    });
}

// Enabling a frame brings back every child not disabled by itself, so the port's handler runs
// afterwards to settle the serial fields for the current port.
void frmOpcionesTPV::activa_campos_ticket(bool activo)
{
    frameComTicket->setEnabled(activo);
    frameTicket->setEnabled(activo);
    if (activo)
        puerto_ticket();
}

// A model with a preset enables both frames and fills them. A Windows printer disables them,
// leaving their texts in place. Any other model changes nothing.
void frmOpcionesTPV::modelo_ticket()
{
    const QString m = comTicketModelo->currentText();
    if (const auto p = preset_ticket(m)) {
        activa_campos_ticket(true);
        selecciona(comTicketPuerto, p->puerto);
        // A preset always brings 40 columns; during the load the stored number is written over it
        // in a later step.
        bdCampo(50)->setText(QStringLiteral("40"));
        for (int i = 0; i < p->codigos.size(); ++i)
            bdCampo(55 + i)->setText(p->codigos[i]);
    } else if (dispositivos::es_impresora_windows(m)) {
        activa_campos_ticket(false);
    }
}

// A model without a preset leaves the port and the opening code as they are.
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

// Speed, stop bits, data bits and parity apply to serial ports only, so they are disabled with
// their labels for the others. Their texts remain and are still saved.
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

// Counterpart of carga(): each key is written from the field the load puts it in, so a change of
// key, number or order must be made in both. Disabled fields are written too, and no field is
// skipped for being unchanged.
void frmOpcionesTPV::guarda_opciones_tpv()
{
    // Without a second argument an empty field is saved empty. For a control code this matters:
    // the key then exists, and the next load shows a blank instead of the preset.
    auto texto = [&](int i, const char *vacio = "") { return o_bien(bdCampo(i)->text(), vacio); };
    auto marca = [](QCheckBox *c) { return c->isChecked() ? QStringLiteral("Si") : QStringLiteral("No"); };
    auto k = [](const char *c) { return QString::fromLatin1(c); };
    auto serie = [&](int primero, const char *prefijo) {
        for (int i = 0; i < 4; ++i)
            escribe(clave_serie(prefijo, i), texto(primero + i, DefectosSerie[i]));
    };
    escribe(k("TicketModelo"), comTicketModelo->currentText());
    escribe(k("TicketNumeroColumnas"), texto(50, "40"));
    escribe(k("TicketInmediato"), marca(chkTicketInmediato));
    // With no formats listed the key is written with an empty text.
    escribe(k("FormatoImpresora1"), comFormato1->count() ? comFormato1->currentText() : QString());
    escribe(k("ImprimirTickets"), comImprimirTickets->currentText());
    escribe(k("TicketPuerto"), comTicketPuerto->currentText());
    serie(51, "Ticket");
    const QStringList claves = claves_codigos_ticket();
    for (int i = 0; i < claves.size(); ++i)
        escribe(claves[i], texto(55 + i));
    escribe(k("ModeloCajon"), comModelo->currentText());
    escribe(k("AbrirTickets"), marca(chkAbrirTickets));
    escribe(k("Texto"), texto(40));
    escribe(k("PuertoCajon"), comPuerto->currentText());
    serie(41, "");
    escribe(k("ActivarBascula"), marca(chkBasculas));
    const char *bascula[] = {"Longitud1Bascula", "Digito2Bascula", "Longitud2Bascula", "Digito3Bascula", "Longitud3Bascula",
                             "DecimalesBascula"};
    const char *defectos[] = {"13", "1", "2", "8", "5", "2"};
    for (int i = 0; i < 6; ++i)
        escribe(k(bascula[i]), texto(3 + i, defectos[i]));
    // Identifier 1 is field 9 and identifier 10 is field 18. Emptied ones are stored empty, with
    // no default here.
    for (int i = 1; i <= 10; ++i)
        escribe(QStringLiteral("Id%1Bascula").arg(i), texto(8 + i));
    escribe(k("VisorModelo"), comVisorModelo->currentText());
    escribe(k("ActivarVisor"), marca(chkVisor));
    escribe(k("PuertoVisor"), comVisor->currentText());
    serie(31, "Visor");
    const QStringList visor = claves_visor();
    const int cajas[] = {35, 36, 37, 71, 38, 39, 72, 73};
    for (int i = 0; i < visor.size(); ++i)
        escribe(visor[i], texto(cajas[i]));
}

// Saves first because the routine takes no arguments: what is on screen can reach the device
// through the stored settings. A test therefore keeps the changes even before the window is
// closed.
void frmOpcionesTPV::prueba(void (*rutina)())
{
    guarda_opciones_tpv();
    // Handles pending events, such as repainting the pressed button, before a device call that may
    // hold the window.
    QCoreApplication::processEvents();
    try {
        rutina();
    } catch (const std::exception &e) {
        error_general(e);
    }
    QCoreApplication::processEvents();
}

// Swallows a printable key once an identifier, fields 9 to 18, has reached the limit: with a limit
// of 2, a third character after "23" is dropped. Backspace and the arrows carry no printable text
// and pass, and so does a key that would replace a selection, since it need not lengthen the text.
// A text already longer is left alone.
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

// Every way of closing saves, and none discards the changes; the event is then accepted without
// asking.
void frmOpcionesTPV::closeEvent(QCloseEvent *e)
{
    guarda_opciones_tpv();
    e->accept();
}

} // namespace tpv
