// The company data window: its description on the frame, the record's password, the totals
// setting, the global state after a save, and the statistics and monthly-totals tabs.
#include "admin/frmEmpresas.h"

#include "admin/estadisticas_empresa.h"
#include "admin/frmTeclas.h"
#include "masters/ventanas/pestanas.h"
#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/contrasenas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmContrasena.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "shell/ventanas/apertura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMdiSubWindow>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

using namespace maestros;
using namespace servicios;

namespace admin {

namespace {

// The boxes that are no bdCampo of the record's texts.
enum Control {
    // The numbers begin just past 29, the highest one a text box uses, so bdCampo(i) and
    // al_cambiar_campo(i) serve both kinds. The constructor walks the run from ChkDual (30) to
    // ComEstado (36) beside a list of names, so a new entry needs its place in both.
    ChkDual = 30,
    ChkRiesgo,
    ChkBeneficio,
    ChkContraseña,
    ChkRapidos,
    ComMonedaPrincipal,
    ComEstado,
};

// The two currency names: the secondary first, as the list shows them.
QStringList nombres_monedas()
{
    // Read from the settings at every call, so the labels built later follow the names set at that
    // moment. Index 0 of the result is the secondary currency and index 1 the main one; the
    // currency list, its stored values and the dual label all count on this order.
    QString secundaria = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
    QString principal = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
    // Each name falls back on its own: with only the main one set to "Dolares", the result is
    // {"Pesetas", "Dolares"}.
    if (secundaria.isEmpty())
        secundaria = QStringLiteral("Pesetas");
    if (principal.isEmpty())
        principal = QStringLiteral("Euros");
    return {secundaria, principal};
}

// Builds the description from which the frame makes the window's boxes. The number given to each
// field is its key in the rest of the class (texto, pon_texto, bdCampo), so changing one here
// means changing valores(), muestra_campos() and valores_nuevos() too.
DescripcionFichero descripcion_empresas()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    DescripcionFichero d = descripcion_de("Datos de Empresa", "Datos Empresa", "empresa", false, 2, {}, nullptr);
    d.mensaje_cambios = QStringLiteral("Los datos de la empresa han sufrido modificaciones. ¿Desea guardar los cambios?");
    d.propone_codigo = false;
    // The one record is the open company's: a new company's number is another company's file, which
    // its save checks, not a row of this table (which has no index to seek it by).
    d.muestra_codigo_guardado = false;
    // One record: no browsing, adding, deleting, searching, ordering, duplicating or screen printing.
    d.sin_comandos = {QStringLiteral("añadir"),       QStringLiteral("eliminar"),     QStringLiteral("primero"),
                      QStringLiteral("anterior"),     QStringLiteral("siguiente"),    QStringLiteral("ultimo"),
                      QStringLiteral("buscar"),       QStringLiteral("orden codigo"), QStringLiteral("orden nombre"),
                      QStringLiteral("imprimir"),     QStringLiteral("duplicar")};
    d.pestanas_datos = {QStringLiteral("&General"), QStringLiteral("&Configuración")};
    // One box number for each tab of pestanas_datos, in the same order: 2 is Razon Social, 17 the
    // first of the decimals boxes.
    d.foco_pestana = {2, 17};

    const QStringList monedas = nombres_monedas();
    // A decimals box takes a single digit, which is why its steps stop at 9. The label is put in
    // afterwards because the currency names are known only at run time.
    const auto decimal = [](int i, const char *campo, const QString &etiqueta) {
        CampoFichero c = campo_fichero(i, campo, "", 1, 1, K::Digitos, T::Entero, "Decimales");
        c.etiqueta = etiqueta;
        c.paso_desde = 0;
        c.paso_hasta = 9;
        return c;
    };
    const auto casilla = [](int i, const char *campo, const char *texto) {
        return campo_fichero(i, campo, texto, 1, 1, K::Cualquiera, T::Casilla);
    };
    CampoFichero nif = campo_fichero(13, "NIF", "N.I.F:", 0, 15);
    nif.nif = true;
    // The password box names no column: muestra_campos() leaves it empty and escribe_campos()
    // hands its text on together with the stored password. Its tick box and the totals box (29)
    // are likewise filled by this class.
    CampoFichero contraseña = campo_fichero(26, "", "", 1, 25);
    CampoFichero imagen = campo_fichero(24, "Archivo Imagen", "Archivo Imagen:", 1, 100, K::Cualquiera, T::Imagen);
    imagen.tag = QStringLiteral("ULTIMO");
    // The order here is not that of the numbers: 28 and 27 follow 2. The address block starts at 3
    // and the telephone block at 8, which valores() reads as 3 to 7 and 8 to 11, so those numbers
    // are taken. The currency list shows the two names but stores "1" for the secondary and "2"
    // for the main one.
    d.campos = junta({{
        campo_fichero(0, "Codigo", "Código:", -1, 2, K::Cualquiera, T::Largo),
        campo_fichero(1, "Nombre", "Nombre:", -1, 40),
        campo_fichero(2, "Razon Social", "Razon Social:", 0, 40),
        campo_fichero(28, "Año", "Año:", 0, 4, K::Cualquiera, T::Largo),
        campo_fichero(27, "Actividad", "Actividad:", 0, 40),
    }, domicilio(3, 0), telefonos(8, 0), {
        campo_fichero(12, "Web", "Web:", 0, 50, K::Cualquiera, T::Web),
        nif,
        campo_fichero(14, "Afiliacion", "Afiliación Seg. Social:", 0, 15),
        campo_fichero(15, "Registro Mercantil", "Reg. Mercantil:", 0, 80),
        campo_fichero(16, "Observaciones", "Observaciones:", 0, 0),
        decimal(17, "Decimales Pesetas", monedas[0] + QLatin1Char(':')),
        decimal(18, "Decimales Euros", monedas[1] + QLatin1Char(':')),
        decimal(19, "Decimales Cantidades", QStringLiteral("Cantidades:")),
        decimal(20, "Decimales Descuento", QStringLiteral("Descuento:")),
        decimal(29, "", QStringLiteral("Totales:")),
        lista(ComMonedaPrincipal, "Moneda Principal", "Moneda Principal:", 1, "", monedas,
              {QStringLiteral("1"), QStringLiteral("2")}, "2", -1),
        casilla(ChkDual, "Dual", "Información Dual (Pesetas y Euros)"),
        casilla(ChkRiesgo, "Avisar Riesgo", "Avisar cuando un cliente supere su riesgo máximo"),
        casilla(ChkBeneficio, "Actualizar PVP", "Actualizar PVP's según Beneficio al comprar"),
        casilla(ChkContraseña, "", "Contraseña:"),
        contraseña,
        busqueda(campo_fichero(21, "Cliente Tickets", "Cliente Tickets Efectivo:", 1, 6, K::Digitos, T::Largo), "Clientes",
                 "  F4 Buscar Cliente "),
        busqueda(campo_fichero(25, "Cliente Tarjeta", "Cliente Tickets Tarjeta:", 1, 6, K::Digitos, T::Largo), "Clientes",
                 "  F4 Buscar Cliente "),
        busqueda(campo_fichero(22, "Caja Recibos", "Caja Predet. Recibos:", 1, 2, K::Digitos, T::Largo), "Cajas",
                 "  F4 Buscar Caja "),
        busqueda(campo_fichero(23, "Caja Pagos", "Caja Predet. Pagos:", 1, 2, K::Digitos, T::Largo), "Cajas",
                 "  F4 Buscar Caja "),
        lista(ComEstado, "Estado", "Predet. Rec. y Pagos:", 1, "", {QStringLiteral("Pagado"), QStringLiteral("Pendiente")},
              {QStringLiteral("Pagado"), QStringLiteral("Pendiente")}, "Pagado", -1),
        imagen,
        casilla(ChkRapidos, "Tickets Rapidos", "Tickets Rapidos"),
    }});
    // Only the two customer boxes search by company name; the cash box fields 22 and 23 keep what
    // busqueda() gave them.
    for (CampoFichero &c : d.campos)
        if (c.indice == 21 || c.indice == 25)
            c.nombre_busqueda = QStringLiteral("Razon Social");
    return d;
}

// The grid that holds the widget, searched from a layout down.
QGridLayout *rejilla_de(QLayout *l, QWidget *w)
{
    // Ends the recursion: an item that holds a widget or a space has no layout of its own and
    // arrives here as null.
    if (!l)
        return nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        // If the layout that holds the widget is no grid, the cast gives null and the search goes
        // on in the layouts above.
        if (it->widget() == w)
            return qobject_cast<QGridLayout *>(l);
        if (QGridLayout *g = rejilla_de(it->layout(), w))
            return g;
    }
    return nullptr;
}

// "Informacion Dual (Euros y Pesetas)": the first name, then the other.
QString texto_dual(const QString &palabra, const QString &primera, const QString &segunda)
{
    return palabra + QStringLiteral(" (") + primera + QStringLiteral(" y ") + segunda + QLatin1Char(')');
}

} // namespace

// The base class builds the boxes from the description first, so the body can already reach them
// by number. The body then names, sizes and labels them, and adds the two tabs of figures.
frmEmpresas::frmEmpresas(QWidget *parent) : frmFichero(descripcion_empresas(), parent)
{
    setObjectName(QStringLiteral("frmEmpresas"));
    const char *nombres[] = {"chkDual", "chkRiesgo", "chkBeneficio", "chkContraseña", "chkRapidos", "comMonedaPrincipal", "comEstado"};
    // The names stand in the order of the enum: ChkDual takes entry 0 and ComEstado entry 6.
    for (int i = ChkDual; i <= ComEstado; ++i)
        bdCampo(i)->setObjectName(QString::fromUtf8(nombres[i - ChkDual]));
    // Each box as wide as what it takes, in capitals, not the whole page: its text shows whole.
    for (const CampoFichero &c : descripcion().campos) {
        // Tick boxes, lists and other controls that are no line edit fail the cast and keep their
        // own width.
        if (auto *l = qobject_cast<QLineEdit *>(bdCampo(c.indice))) {
            QStyleOptionFrame o;
            o.initFrom(l);
            // The frame's share is the difference between the whole width and the width left for
            // text, both taken from the same option, so it comes from the style and not from the
            // text.
            const int marco = o.rect.width() - l->style()->subElementRect(QStyle::SE_LineEditContents, &o, l).width();
            // Room for between 3 and 50 capitals: a box limited to 2 characters gets 3, one
            // limited to 80 gets 50, and one left at Qt's default limit of 32767 gets 50 too.
            const int texto = l->fontMetrics().horizontalAdvance(QString(std::clamp(l->maxLength(), 3, 50), QLatin1Char('N')));
            // The text's own margins and the cursor beside it.
            l->setFixedWidth(texto + marco + 6);
        }
        // The room left over goes to the right of the boxes.
        if (QGridLayout *g = rejilla_de(bdCampo(c.indice)->parentWidget()->layout(), bdCampo(c.indice)))
            g->setColumnStretch(6, 1);
    }
    // The box starts disabled; muestra_campos() and al_cambiar_campo() enable it when the password
    // tick is set.
    auto *clave = qobject_cast<QLineEdit *>(bdCampo(26));
    clave->setEchoMode(QLineEdit::Password);
    clave->setEnabled(false);
    if (QLabel *vista = vista_imagen(24))
        vista->setToolTip(QStringLiteral("Vista previa de la imagen del título actual"));
    const QStringList monedas = nombres_monedas();
    chkDual()->setText(texto_dual(QStringLiteral("Informacion Dual"), monedas[1], monedas[0]));

    // The code the tab passes is ignored, since the figures are those of one company and not of a
    // row chosen by code.
    estadisticas = new PestanaEstadisticas(
        this, [](qint32, const RangoFechas &r, const QStringList &c) { return estadisticas_empresa(r, c); },
        QStringLiteral("de la empresa "));
    estadisticas->titulo_sin_codigo = true;
    estadisticas->columnas({QStringLiteral("Concepto"), QStringLiteral("Importe")}, {3000, 2300});
    añade_pestana(estadisticas, QStringLiteral("&Estadísticas"), estadisticas);
    // The current date is read inside the function, so each calculation uses the day on which it
    // runs, not the day the window was opened.
    acumulados = new PestanaAcumulados(
        this, series_empresa(), [](qint32, const QStringList &c) { return acumulados_empresa(c, QDate::currentDate()); },
        QStringLiteral("de la empresa "), std::nullopt);
    acumulados->titulo_sin_codigo = true;
    // With the two data tabs at 0 and 1, statistics and monthly totals are tabs 2 and 3.
    // prepara_nueva_empresa() disables them by those numbers, so a tab put in before them would
    // shift its target.
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
}

// These casts are not checked at run time: they hold only while descripcion_empresas() declares
// the same numbers as tick boxes or lists.
QCheckBox *frmEmpresas::chkDual() const { return static_cast<QCheckBox *>(bdCampo(ChkDual)); }
QCheckBox *frmEmpresas::chkRiesgo() const { return static_cast<QCheckBox *>(bdCampo(ChkRiesgo)); }
QCheckBox *frmEmpresas::chkBeneficio() const { return static_cast<QCheckBox *>(bdCampo(ChkBeneficio)); }
QCheckBox *frmEmpresas::chkContraseña() const { return static_cast<QCheckBox *>(bdCampo(ChkContraseña)); }
QCheckBox *frmEmpresas::chkRapidos() const { return static_cast<QCheckBox *>(bdCampo(ChkRapidos)); }
QComboBox *frmEmpresas::comMonedaPrincipal() const { return static_cast<QComboBox *>(bdCampo(ComMonedaPrincipal)); }
QComboBox *frmEmpresas::comEstado() const { return static_cast<QComboBox *>(bdCampo(ComEstado)); }

// Gathers the controls as they stand, with the texts unconverted. Saving, the password check, the
// totals setting and the creation of a new company all start from this one reading, so a new box
// must be added here to reach them.
ValoresEmpresa frmEmpresas::valores() const
{
    ValoresEmpresa v;
    v.Codigo = texto(0);
    v.Nombre = texto(1);
    v.RazonSocial = texto(2);
    v.Año = texto(28);
    v.Actividad = texto(27);
    v.Domicilio = texto(3);
    v.CodigoPostal = texto(4);
    v.Poblacion = texto(5);
    v.Provincia = texto(6);
    v.Pais = texto(7);
    v.Telefono1 = texto(8);
    v.Telefono2 = texto(9);
    v.Fax = texto(10);
    v.EMail = texto(11);
    v.Web = texto(12);
    v.NIF = texto(13);
    v.Afiliacion = texto(14);
    v.RegistroMercantil = texto(15);
    v.Observaciones = texto(16);
    v.DecimalesPesetas = texto(17);
    v.DecimalesEuros = texto(18);
    v.DecimalesCantidades = texto(19);
    v.DecimalesDescuento = texto(20);
    v.DecimalesTotal = texto(29);
    // The list counts from 0 and the record from 1: the secondary currency, at index 0, becomes 1
    // and the main one 2.
    v.MonedaPrincipal = comMonedaPrincipal()->currentIndex() + 1;
    v.Dual = chkDual()->isChecked();
    v.AvisarRiesgo = chkRiesgo()->isChecked();
    v.ActualizarPVP = chkBeneficio()->isChecked();
    v.ConContraseña = chkContraseña()->isChecked();
    // Since the box is emptied when a record is shown, ConContraseña true with an empty Contraseña
    // is the state of a record whose password nobody has touched.
    v.Contraseña = texto(26);
    v.TicketsRapidos = chkRapidos()->isChecked();
    v.ClienteTickets = texto(21);
    v.ClienteTarjeta = texto(25);
    v.CajaRecibos = texto(22);
    v.CajaPagos = texto(23);
    // The text can go to the record as it is, because this list shows the same words that it
    // stores.
    v.Estado = comEstado()->currentText();
    v.ArchivoImagen = texto(24);
    return v;
}

// Empty means that no password is set, and also stands for no record, no current row or a table
// without that column.
QString frmEmpresas::contraseña_guardada() const
{
    db::TableRecordset *r = registro();
    if (!r || !r->hasCurrent() || r->fieldIndex(QStringLiteral("Contraseña")) < 0)
        return {};
    return r->value(QStringLiteral("Contraseña")).toString();
}

void frmEmpresas::muestra_campos()
{
    // The base fills the boxes from the record first; what follows replaces those it cannot take
    // from there as they are.
    frmFichero::muestra_campos();
    // The stored password is never shown: the box stays empty, ticked while one is set.
    const bool con_clave = !contraseña_guardada().isEmpty();
    chkContraseña()->setChecked(con_clave);
    pon_texto(26, QString());
    bdCampo(26)->setEnabled(con_clave);
    // The decimals of totals are kept in the settings and not in the company's record; with
    // nothing stored the box shows 2. guardado() writes them back.
    const QString total = settings::read(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento"));
    pon_texto(29, total.isEmpty() ? QStringLiteral("2") : formatea(QVariant(total)));
}

void frmEmpresas::escribe_campos(db::TableRecordset &rs)
{
    // The old password is read from the row being written, before pon_registro() changes it. It
    // has to go along because the box, empty after each display, cannot supply it.
    const QString guardada = rs.fieldIndex(QStringLiteral("Contraseña")) >= 0 ? rs.value(QStringLiteral("Contraseña")).toString() : QString();
    pon_registro(rs, valores(), guardada);
}

bool frmEmpresas::comprueba_campos()
{
    if (!frmFichero::comprueba_campos())
        return false;
    // The frame's own checks have passed by now, so the user is not asked for a password over data
    // that would be refused anyway.
    const QString guardada = contraseña_guardada();
    if (!pide_contraseña_actual(valores(), guardada))
        return true;
    // Changing or removing the password needs the current one.
    const QString actual = pide_contraseña(QStringLiteral("Introduzca la contraseña actual de la empresa."), windowTitle());
    // An empty answer is refused without being compared. Returning false stops the save and leaves
    // the typed values in the boxes.
    if (actual.isEmpty() || !comprueba_contrasena(actual, guardada)) {
        mensaje(QStringLiteral("Contraseña de empresa incorrecta."), Icono::Informacion, Botones::Aceptar, windowTitle());
        return false;
    }
    return true;
}

void frmEmpresas::al_cambiar_campo(int i)
{
    // Changes made while the program itself fills the boxes are not the user's, and must not empty
    // the password or relabel anything.
    if (llenando())
        return;
    if (i == ChkContraseña) {
        // Unticking also wipes what was typed, so that valores() does not carry a password the
        // user has given up.
        const bool con_clave = chkContraseña()->isChecked();
        if (!con_clave)
            pon_texto(26, QString());
        bdCampo(26)->setEnabled(con_clave);
    } else if (i == ComMonedaPrincipal) {
        const QStringList monedas = nombres_monedas();
        // The chosen currency is named first: index 0 gives "Información Dual (Pesetas y Euros)",
        // anything else "Información Dual (Euros y Pesetas)", with the default names.
        const int elegida = comMonedaPrincipal()->currentIndex() == 0 ? 0 : 1;
        chkDual()->setText(texto_dual(QStringLiteral("Información Dual"), monedas[elegida], monedas[1 - elegida]));
    }
}

void frmEmpresas::guardado()
{
    // The totals setting lies outside the record, so saving the record does not cover it. It is
    // written before the reload, which thus runs with the new value in place.
    guarda_decimales_total(valores());
    shell::recarga_datos_empresa();
}

// A new company's figures are those the program starts with before any company is open.
void frmEmpresas::valores_nuevos()
{
    // Pairs of box number and decimals: none for the secondary currency (17), two for the main
    // one, quantities, discounts and totals.
    const std::pair<int, const char *> decimales[] = {{17, "0"}, {18, "2"}, {19, "2"}, {20, "2"}, {29, "2"}};
    for (const auto &[i, valor] : decimales)
        pon_texto(i, QString::fromLatin1(valor));
    // Index 1 is the main currency, stored as 2.
    comMonedaPrincipal()->setCurrentIndex(1);
    chkDual()->setChecked(true);
}

void frmEmpresas::antes_de_cargar()
{
    // The number to create is this window's own for its whole life; the frame's quick add, which
    // would add a row to the open company's record, is not taken.
    m_nueva = AltaRapida;
    AltaRapida.clear();
    // Opened without a number, this is the plain window on the open company, and nothing below is
    // set up.
    if (m_nueva.isEmpty())
        return;
    // Queued before the frame's own activation, so that a return from a quick add stays the frame's.
    QTimer::singleShot(0, this, [this] { prepara_nueva_empresa(); });
    // The signal comes before the activation, so the work is queued to run after it. With this
    // window as the timer's context, a call still waiting is dropped if the window is destroyed.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        connect(sub, &QMdiSubWindow::aboutToActivate, this,
                [this] { QTimer::singleShot(0, this, [this] { prepara_nueva_empresa(); }); });
}

void frmEmpresas::prepara_nueva_empresa()
{
    // Nothing is prepared when the load failed or while CreandoAlta is not zero.
    if (!CargaCorrecta || CreandoAlta != 0)
        return;
    try {
        // Both tabs show figures of the open company, which would be misleading beside the data of
        // one still to be created.
        tabFichero()->setTabEnabled(2, false);
        tabFichero()->setTabEnabled(3, false);
        // Only the first activation starts the new record; repeating it would clear all that has
        // been typed since.
        if (!Añadiendo) {
            // A new company starts clean: nothing of the open company's record (its register line,
            // its tax number, its password) is taken along.
            añadir();
            chkContraseña()->setChecked(false);
        }
        pon_texto(28, QString::number(QDate::currentDate().year()));
        // Events left pending by the steps above run now, so that they cannot overwrite the number
        // and the name set next.
        QCoreApplication::processEvents();
        pon_texto(0, m_nueva);
        pon_texto(1, QString());
        bdCampo(1)->setFocus();
    } catch (const std::exception &) {
        // A failing step of the activation is passed over.
    }
}

std::optional<bool> frmEmpresas::guarda_alta()
{
    // Without a number there is no company to create, so the answer is false before anything is
    // touched.
    if (m_nueva.isEmpty())
        return false;
    // Shared by the check before the creation and by the clash found during it: both end with the
    // code box focused for another number.
    const auto ya_existe = [this] {
        mensaje(QStringLiteral("Este código ya existe."), Icono::Informacion, Botones::Aceptar, windowTitle());
        bdCampo(0)->setFocus();
        return false;
    };
    // Checks the code now in the box, which need not be m_nueva.
    if (existe_empresa(texto(0)))
        return ya_existe();
    NuevaEmpresa r;
    try {
        // Lives only inside the try, so the normal pointer is back before any message appears.
        servicios::PunteroEspera espera;
        r = crea_nueva_empresa(G.CarpetaPrograma, valores(), ruta_empresa());
    } catch (const db::Error &e) {
        // Another workstation created the same code meanwhile.
        if (e.text() == QStringLiteral("Este código ya existe."))
            return ya_existe();
        error_general(e);
        return false;
    } catch (const std::exception &e) {
        error_general(e);
        return false;
    }
    // These failures did not stop the creation: each one is reported, and the window still goes on
    // to announce the new company.
    for (const QString &fallo : r.fallos)
        error_general(0, fallo);
    controlador().mostrado();
    // The company exists from here on, so its code is locked before the message lets events in
    // again.
    bdCampo(0)->setEnabled(false);
    activa_botones(toolFichero(), 2, false);
    mensaje(QStringLiteral("Nueva Empresa ") + texto(0) + QStringLiteral(" - ") + texto(1) + QStringLiteral(" creada correctamente."),
            Icono::Informacion, Botones::Aceptar, QStringLiteral("Crear Nueva Empresa"));
    QCoreApplication::processEvents();
    salir();
    return true;
}

} // namespace admin
