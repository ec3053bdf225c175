// The article window on the master-record frame, and the registry of this folder's windows.
#include "articles/frmArticulos.h"

#include "articles/codigo_barras.h"
#include "articles/frmArticulosCompuestos.h"
#include "articles/frmZonas.h"
#include "calculations/figuras.h"
#include "articles/precios_articulo.h"
#include "masters/ventanas/pestanas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas/estilo_cajas.h"
#include "services/ventanas/ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace calculos;
using namespace maestros;
using namespace servicios;

namespace articulos {

namespace {

// Turns the article field table into the description of a master-record card and runs the window
// built on it. The constructor finds boxes by the indices given in that description, then adds the
// second-currency labels, price adjustment, bar code, figures tabs and composition. Showing a
// record keeps the row as read in m_leido and the price behind the tariff 1 box in m_pvp1; editing
// that box drops the latter, and saving uses both. Prices from the composition window wait in
// ActualizaPVP until they are put in their boxes.
constexpr int PrimeraCasilla = 100;
constexpr int CajaOferta = 26;
constexpr int CajaMedida = 27;
constexpr int CajaImagen = 25;
constexpr int IndiceTipoArticulo = 110;

// Where a box goes on the card: the tab's position and the group inside it. A pestana of -1 means
// above the tabs.
struct Lugar {
    int pestana;
    const char *grupo;
};

// The first match wins, and a number in no range falls to the first tab without a group: 24 passes
// every test and gives {0, ""}. A negative number would match the first test and land above the
// tabs, so callers must check for caja >= 0 before asking.
Lugar lugar(int caja)
{
    if (caja <= 3)
        return {-1, ""};
    if ((caja >= 4 && caja <= 6) || caja == 14 || (caja >= 50 && caja <= 54))
        return {0, "Proveedores"};
    if ((caja >= 7 && caja <= 13) || caja == 31)
        return {0, "Almacén"};
    if ((caja >= 15 && caja <= 23) || caja == 30 || caja == 37 || caja == 60)
        return {0, "Precios"};
    if (caja == 25 || caja == 26)
        return {1, ""};
    if (caja >= 38 && caja <= 46)
        return {1, "Beneficios"};
    if ((caja >= 27 && caja <= 29) || (caja >= 32 && caja <= 36))
        return {1, "Características"};
    return {0, ""};
}

CampoFichero campo_de(const CampoArticulo &a, int indice)
{
    using K = TeclasCampo;
    using T = TipoCampo;
    // Fields without a box number start under Almacén on the first tab; descripcion_articulos then
    // moves some of them to other groups.
    const Lugar l = a.caja >= 0 ? lugar(a.caja) : Lugar{0, "Almacén"};
    CampoFichero c = campo_fichero(indice, a.campo, a.etiqueta, l.pestana, a.ancho, K::Cualquiera, T::Texto, l.grupo);
    switch (a.muestra) {
    case Muestra::Digitos:
    case Muestra::DigitosOferta: c.teclas = K::Digitos; c.tipo = T::Largo; break;
    // Only amounts carry the money mark; quantities and free numbers share the keys and the type
    // but not the mark.
    case Muestra::Importe: c.teclas = K::Decimal; c.tipo = T::Simple; c.dinero = true; break;
    case Muestra::Cantidad:
    case Muestra::Libre: c.teclas = K::Decimal; c.tipo = T::Simple; break;
    case Muestra::Fecha: c.tipo = T::Fecha; break;
    case Muestra::Casilla: c.tipo = T::Casilla; break;
    case Muestra::Lista:
        c.tipo = T::Lista;
        // Options and codes are the same words, so the text shown in the list is also its code.
        c.opciones = c.codigos = {QStringLiteral("Material"), QStringLiteral("Mano de Obra")};
        c.valor_nuevo = QStringLiteral("Material");
        break;
    case Muestra::Texto: break;
    }
    return c;
}

} // namespace

// The field table is walked once and each field is put in the list of its group; the lists are
// joined at the end. The order of d.campos therefore comes from the joins, and the table's order
// counts only inside a group.
DescripcionFichero descripcion_articulos()
{
    DescripcionFichero d;
    d.titulo = QStringLiteral("Artículos");
    d.textos = {"Articulos", "articulo ", "del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo ", "Referencia"};
    d.mensaje_cambios = QStringLiteral("El artículo actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.ancho_codigo = 13;
    d.pregunta_duplicado = QStringLiteral("Introduzca la referencia ");
    d.contrasena = 4;
    d.pestanas_datos = {QStringLiteral(" Datos &Generales"), QStringLiteral("&Varios")};

    // The card in Enter order: the boxes above the tabs, the general tab ending with the
    // observations, then the other tab ending with the units per package.
    std::vector<CampoFichero> arriba, general, varios, precios, almacen, proveedores, beneficios, caracteristicas, sueltos, notas;
    int casilla = PrimeraCasilla;
    CampoFichero observaciones, compuesto;
    for (const CampoArticulo &a : campos_articulo()) {
        const QString control = QString::fromUtf8(a.control);
        // A numbered box keeps its number as index, and the list takes 110. The rest are numbered
        // from 100 in table order, so the first is 100 and the second 101; 100 to 109 are free
        // before the list's index. Since these indices shift when the table changes, such controls
        // are found by object name instead.
        const int indice = a.caja >= 0 ? a.caja : a.muestra == Muestra::Lista ? IndiceTipoArticulo : casilla++;
        CampoFichero c = campo_de(a, indice);
        c.etiqueta = QString::fromUtf8(a.etiqueta);
        // Held aside because it must open its group, ahead of boxes that may come earlier in the
        // table; it is inserted at the front after the loop.
        if (control == QLatin1String("chkCompuesto")) {
            c.pestana = 1;
            c.grupo = QStringLiteral("Características");
            compuesto = c;
            continue;
        }
        if (control == QLatin1String("chkPreguntarPrecio") || control == QLatin1String("chkModificarDescripcion")
            || control == QLatin1String("chkObservaciones")) {
            c.grupo = QStringLiteral("Notas");
            sueltos.push_back(c);
            continue;
        }
        // Held aside so that it can be added after every other field of the first tab.
        if (a.caja == 24) {
            observaciones = c;
            observaciones.grupo = QStringLiteral("Notas");
            continue;
        }
        if (a.caja == CajaPVP1) {
            precios.push_back(c);
            // This box has no table field behind it: its price is worked out from P.V.P. 1 and the
            // tax rate, and typing in it works P.V.P. 1 back. It is added right after P.V.P. 1 so
            // that the two stay neighbours.
            CampoFichero iva = campo_fichero(CajaPVP1IVA, "", "P.V.P. 1 + IVA:", 0, 14, TeclasCampo::Decimal,
                                             TipoCampo::Simple, "Precios").con_dinero();
            precios.push_back(iva);
            continue;
        }
        const Lugar l = a.caja >= 0 ? lugar(a.caja) : Lugar{0, "Almacén"};
        // Group names with accents are compared through QStringLiteral: QLatin1String would read
        // each UTF-8 byte of the accented letter as a character of its own and the comparison
        // would fail.
        const QString g = QString::fromUtf8(l.grupo);
        if (l.pestana < 0)
            arriba.push_back(c);
        else if (g == QLatin1String("Proveedores"))
            proveedores.push_back(c);
        else if (g == QStringLiteral("Almacén"))
            almacen.push_back(c);
        else if (g == QLatin1String("Precios"))
            precios.push_back(c);
        else if (g == QLatin1String("Beneficios"))
            beneficios.push_back(c);
        else if (g == QStringLiteral("Características"))
            caracteristicas.push_back(c);
        else if (l.pestana == 1) {
            // Only boxes 25 and 26 arrive here, being the ones that lugar puts on the second tab
            // without a group.
            c.grupo = QStringLiteral("Imagen");
            varios.push_back(c);
        } else {
            c.grupo = QStringLiteral("Notas");
            notas.push_back(c);
        }
    }
    // Ungrouped boxes of the first tab go ahead of the three loose check boxes, so both share the
    // Notas group in that order.
    sueltos.insert(sueltos.begin(), notas.begin(), notas.end());
    // The lists hold copies of the fields, so search tables, hints and tags have to be set before
    // the lists are joined into d.campos; a later change to a list would not reach the card.
    const auto busqueda = [](CampoFichero &c, const char *tabla, const char *pista, const char *nombre = "Nombre") {
        c.tabla_busqueda = QString::fromUtf8(tabla);
        c.pista = QString::fromUtf8(pista);
        c.nombre_busqueda = QString::fromUtf8(nombre);
    };
    for (CampoFichero &c : arriba) {
        if (c.indice == CajaFamilia)
            busqueda(c, "Familias", "  F4 Buscar Familia ");
        if (c.indice == CajaTipoImpuesto)
            busqueda(c, "Tipos de Impuestos", "  F4 Buscar Tipo de Impuesto ");
    }
    for (CampoFichero &c : varios)
        if (c.indice == CajaOferta) {
            busqueda(c, "Ofertas", "  F4 Buscar Oferta ");
            c.sin_alta = true;   // an unknown offer is only marked
        }
    for (CampoFichero &c : proveedores)
        if (c.indice >= 4 && c.indice <= 6)
            busqueda(c, "Proveedores", "  F4 Buscar Proveedor ", "Razon Social");
    for (CampoFichero &c : varios)
        if (c.indice == 25) {
            c.tag = QStringLiteral("PRIMERO1");
            c.tipo = TipoCampo::Imagen;
        }
    for (CampoFichero &c : caracteristicas)
        if (c.indice == 36)
            c.tag = QStringLiteral("ULTIMO");
    caracteristicas.insert(caracteristicas.begin(), compuesto);

    for (auto *parte : {&arriba, &proveedores, &almacen, &precios, &sueltos})
        d.campos.insert(d.campos.end(), parte->begin(), parte->end());
    d.campos.push_back(observaciones);
    for (auto *parte : {&varios, &beneficios, &caracteristicas})
        d.campos.insert(d.campos.end(), parte->begin(), parte->end());
    // One box for each data tab, in the order of pestanas_datos: 4 is on the first and 25 on the
    // second.
    d.foco_pestana = {4, 25};
    d.anotaciones = 24;
    return d;
}

// The frame's constructor runs first with the full description, so bdCampo and rejilla_datos can
// be used from the first line on.
frmArticulos::frmArticulos(QWidget *parent) : frmFichero(descripcion_articulos(), parent)
{
    setObjectName(QStringLiteral("frmArticulos"));
    for (const CampoFichero &c : descripcion().campos)
        if (auto *caja = qobject_cast<QLineEdit *>(bdCampo(c.indice)))
            caja->setStyle(estilo_cajas());
    // Check boxes and the type list get the control name from the field table, matched by field
    // because their indices are handed out in passing. This must come before the first call to
    // casilla, which searches by that name and remembers a failed search as well.
    for (const CampoArticulo &a : campos_articulo())
        if (a.caja < 0)
            for (const CampoFichero &c : descripcion().campos)
                if (c.campo == QString::fromUtf8(a.campo))
                    bdCampo(c.indice)->setObjectName(QString::fromUtf8(a.control));
    comTipoArticulo = qobject_cast<QComboBox *>(bdCampo(IndiceTipoArticulo));
    // The activated signal comes only from a choice made by the user, not from setCurrentText.
    // Showing a record therefore does not run the type's rule, which could empty the stock boxes.
    connect(comTipoArticulo, &QComboBox::activated, this, [this] { tipo_articulo_elegido(); });

    // The amount of each price box in the other currency, beside it, when the company works in two.
    m_segunda_moneda = G.MonedaDual;
    for (int i = 15; i <= 60; ++i) {
        if (!tiene_segunda_moneda(i) || !bdCampo(i))
            continue;
        // The label goes in column 2 of the row where the price box stands, so the row is asked of
        // the box's own grid. Labels are made with one currency too, only hidden.
        auto *rejilla = qobject_cast<QGridLayout *>(bdCampo(i)->parentWidget()->layout());
        int fila = 0, columna, filas, columnas;
        rejilla->getItemPosition(rejilla->indexOf(bdCampo(i)), &fila, &columna, &filas, &columnas);
        auto *euro = new QLabel;
        euro->setObjectName(QStringLiteral("etiEuro%1").arg(i));
        euro->setMinimumWidth(90);
        rejilla->addWidget(euro, fila, 2);
        euro->setVisible(m_segunda_moneda);   // once in the window: never shown as a window of its own
        m_euros.insert(i, euro);
    }

    QGridLayout *beneficios = rejilla_datos(1, QStringLiteral("Beneficios"));
    comPVP = new QComboBox;
    comPVP->setObjectName(QStringLiteral("comPVP"));
    for (int n = 1; n <= 9; ++n)
        comPVP->addItem(QStringLiteral("PVP %1").arg(n));
    btnAjustar = new QPushButton(QStringLiteral("A&justar Precio"));   // Alt+A is the tab "&Acumulados"
    btnAjustar->setObjectName(QStringLiteral("btnAjustar"));
    // Taken once before adding anything: the grid grows with the first widget, and a second call
    // to rowCount would put the button one row lower than the list.
    const int fila = beneficios->rowCount();
    beneficios->addWidget(comPVP, fila, 0);
    beneficios->addWidget(btnAjustar, fila, 1);
    connect(btnAjustar, &QPushButton::clicked, this, &frmArticulos::ajusta_precio);

    picBarras = new QLabel;
    picBarras->setObjectName(QStringLiteral("picBarras"));
    picBarras->setFixedSize(300, 60);
    picBarras->setFrameShape(QFrame::Box);
    // The filter catches the moment the picture is shown, when a drawing put off while its tab was
    // hidden is made.
    picBarras->installEventFilter(this);
    QGridLayout *imagen = rejilla_datos(1, QStringLiteral("Imagen"));
    auto *etiBarras = new QLabel(QStringLiteral("Código de Barras:"));
    etiBarras->setObjectName(QStringLiteral("etiBarras"));
    imagen->addWidget(etiBarras, imagen->rowCount(), 0, 1, 4, Qt::AlignLeft);
    imagen->addWidget(picBarras, imagen->rowCount(), 0, 1, 4, Qt::AlignLeft);
    nombra_ordenes(QStringLiteral("referencia"), QStringLiteral("descripción"));

    controlador().escritura_propia = [this](const QString &referencia, bool nuevo) { escribe_articulo(referencia, nuevo); };

    // Static, so it is built once for all article windows, outlives the callbacks below and can be
    // used in them without being captured.
    static const calculos::ParteLineas parte = calculos::parte_articulos_ventana();
    estadisticas = new PestanaEstadisticas(
        this,
        [this](qint32, const RangoFechas &r, const QStringList &clausulas) { return estadisticas_lineas(parte, texto(0), r, clausulas); },
        QStringLiteral("del articulo "));
    añade_pestana(estadisticas, QStringLiteral("&Estadísticas"), estadisticas);

    // The calculation by numeric key is left empty because calcula_por_texto supplies one that
    // works by reference.
    acumulados = new PestanaAcumulados(this, calculos::series_lineas(parte), CalculoAcumulados(), QStringLiteral("del articulo "),
                                       int(FormatoCantidades));
    acumulados->calcula_por_texto([](const QString &referencia, const QStringList &clausulas) {
        return calculos::acumulados_lineas(parte, calculos::claves_texto({referencia}), clausulas, QDate::currentDate());
    });
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
    documentos = new PestanaDocumentos(this, calculos::parte_lineas_articulo(), QStringLiteral("Documentos del Artículo: "));
    añade_pestana(documentos, QStringLiteral("&Documentos"), documentos);

    // The composition: its button beside "Compuesto", enabled with it, and its two totals.
    QGridLayout *rejilla = rejilla_datos(1, QStringLiteral("Características"));
    btnComposicion = new QPushButton(QStringLiteral("Co&mposición"));
    btnComposicion->setObjectName(QStringLiteral("btnComposicion"));
    btnComposicion->setEnabled(false);
    // A new row at the end is the fallback; when the check box is in this grid, its own row
    // replaces it.
    int fila_c = rejilla->rowCount();
    if (QCheckBox *c = casilla(QStringLiteral("chkCompuesto"))) {
        if (const int i = rejilla->indexOf(c); i >= 0) {
            int columna, filas, columnas;
            rejilla->getItemPosition(i, &fila_c, &columna, &filas, &columnas);
        }
        // The toggled signal also fires when code changes the box, so the button follows a record
        // being shown as well as a click. While adding, it stays enabled even with the box
        // unmarked.
        connect(c, &QCheckBox::toggled, this, [this](bool marcada) { btnComposicion->setEnabled(marcada || Añadiendo); });
    }
    rejilla->addWidget(btnComposicion, fila_c, 2);
    // Tab goes from "Compuesto" to its button, which is made after the card's order was laid; Enter
    // walks the boxes and passes it by, since Enter on a button presses it.
    if (QCheckBox *c = casilla(QStringLiteral("chkCompuesto")))
        QWidget::setTabOrder(c, btnComposicion);
    const char *rotulos[2] = {"Total PVP Composición:", "Total Coste Composición:"};
    for (int i = 0; i < 2; ++i) {
        auto *rotulo = new QLabel(QString::fromUtf8(rotulos[i]));
        rotulo->setObjectName(QStringLiteral("etiCampo%1").arg(70 + i));
        etiComposicion[i] = new QLabel;
        etiComposicion[i]->setObjectName(QStringLiteral("etiNombre%1").arg(70 + i));
        const int f = rejilla->rowCount();
        rejilla->addWidget(rotulo, f, 0);
        rejilla->addWidget(etiComposicion[i], f, 1);
        m_rotulos_composicion[i] = rotulo;
    }
    connect(btnComposicion, &QPushButton::clicked, this, &frmArticulos::composicion);
    btnComposicion->installEventFilter(this);
    bdCampo(CajaMedida)->installEventFilter(this);
    // No record is shown yet, so both totals start empty and hidden.
    muestra_composicion(nullptr);
}

// A null view, or an article that is not composed, empties and hides both totals together with
// their captions. Nothing is done until the second total's label, the last one made, exists.
void frmArticulos::muestra_composicion(const VistaArticulo *v)
{
    if (!etiComposicion[1])
        return;
    for (int i = 0; i < 2; ++i) {
        etiComposicion[i]->setText(v && v->compuesto ? (i == 0 ? v->total_pvp_composicion : v->total_coste_composicion) : QString());
        etiComposicion[i]->setVisible(v && v->compuesto);
        m_rotulos_composicion[i]->setVisible(v && v->compuesto);
    }
}

void frmArticulos::habilita_extra(bool activo)
{
    if (!btnComposicion)
        return;
    const QCheckBox *c = casilla(QStringLiteral("chkCompuesto"));
    // An inactive card always locks the button. On an active one a marked box is enough, and so is
    // adding a record: the same rule as in the toggled handler.
    btnComposicion->setEnabled(activo && ((c && c->isChecked()) || Añadiendo));
}

// One composition window for the whole run; only this window receives its price.
void frmArticulos::composicion()
{
    // The guarded pointer turns null when the window is destroyed along with its parent, and the
    // next call makes another one.
    static QPointer<frmArticulosCompuestos> ventana;
    if (!ventana)
        ventana = new frmArticulosCompuestos(window());
    ventana->ArticuloPadre = texto(CajaReferencia);
    ventana->DescripcionPadre = texto(CajaDescripcion);
    // The dialog runs its own event loop, during which this window may be destroyed. The guarded
    // pointer lets the callback and the code after exec notice it and not touch a dead object.
    QPointer<frmArticulos> yo(this);
    ventana->AjustaPrecio = [yo](int tarifa, const QString &total) {
        // The range check protects the array of nine: tariff 3 goes to position 2, while 0 or 10
        // would fall outside it.
        if (yo && tarifa >= 1 && tarifa <= 9)
            yo->ActualizaPVP[tarifa - 1] = total;
    };
    ventana->exec();
    // Cleared before the check on this window, so the shared dialog never keeps a callback that
    // belongs to an earlier caller.
    ventana->AjustaPrecio = nullptr;
    if (!yo)
        return;
    btnComposicion->setFocus();
    // Focus reaching the button already applies the prices through eventFilter, but a button that
    // had the focus gets no new event. Calling it again does no harm, because applied prices have
    // been cleared.
    aplica_precios_composicion();
}

// An empty text means that no price is waiting for that tariff. Each price is cleared once used,
// so a later return of the focus to the button does not overwrite what the user typed meanwhile.
void frmArticulos::aplica_precios_composicion()
{
    for (int n = 1; n <= 9; ++n) {
        if (ActualizaPVP[n - 1].isEmpty())
            continue;
        pon_texto(caja_pvp(n), ActualizaPVP[n - 1]);
        ActualizaPVP[n - 1].clear();
    }
}

bool frmArticulos::eventFilter(QObject *o, QEvent *e)
{
    if (o == picBarras && e->type() == QEvent::Show)
        dibuja_barras(true);
    if (e->type() == QEvent::FocusIn) {
        if (o == btnComposicion)
            aplica_precios_composicion();
        // Medida reached from the first tab brings "Varios" to the front at its picture.
        if (o == bdCampo(CajaMedida) && tabFichero()->currentIndex() == 0) {
            // With the second tab in front the test on the current tab fails, so reaching Medida
            // from inside that tab leaves the focus there. Returning false lets the box handle its
            // own focus event.
            tabFichero()->setCurrentIndex(1);
            bdCampo(CajaImagen)->setFocus();
            return false;
        }
    }
    return frmFichero::eventFilter(o, e);
}

// Found by name once: the card's check boxes are set on every step.
QCheckBox *frmArticulos::casilla(const QString &control) const
{
    auto it = m_casillas.constFind(control);
    if (it == m_casillas.constEnd())
        it = m_casillas.insert(control, findChild<QCheckBox *>(control));
    return it.value();
}

// Uses the tax type now in its box, so prices follow a type the user has just changed and not yet
// saved.
float frmArticulos::iva() const { return iva_tipo_impuesto(db::shared(), a_largo(texto(CajaTipoImpuesto))); }

// The record set gives only the reference; the whole row is read again by it and kept in m_leido,
// which escribe_articulo later hands over as the row the user was looking at.
void frmArticulos::muestra_campos()
{
    std::optional<FilaArticulo> r = lee_fila_articulo(db::shared(), registro()->value(0).toString());
    // The row may be gone since the record set was opened, and then there is nothing to show.
    if (!r)
        throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay registro activo."));
    m_leido = std::move(r);
    vista_articulo(db::shared(), *m_leido, m_segunda_moneda, m_vista);
    const VistaArticulo &v = m_vista;
    for (const auto &[i, t] : v.cajas)
        pon_texto(i, t);
    // Has to come after the boxes are filled: a change in the P.V.P. 1 box resets m_pvp1, and set
    // earlier it could be lost, leaving the save with the rounded text.
    m_pvp1 = v.pvp1;
    for (const auto &[control, marcada] : v.casillas)
        if (QCheckBox *c = casilla(control))
            c->setChecked(marcada);
    // The list's items differ, so the one shown already is the one the text names.
    if (comTipoArticulo->currentText() != v.tipo_articulo)
        comTipoArticulo->setCurrentText(v.tipo_articulo);
    // Needs the type list already set, since the locks are decided by its text.
    habilita_stock();
    for (const auto &[i, n] : v.nombres)
        if (QLabel *l = etiNombre(i))
            l->setText(n);
    for (const auto &[i, t] : v.segunda_moneda)
        if (QLabel *l = m_euros.value(i))
            l->setText(t);
    dibuja_barras();
    muestra_composicion(&v);
    // Set here as well because toggled does not fire when the check box keeps its state. After a
    // new article that left the button enabled with the box unmarked, showing a plain article
    // would otherwise leave it enabled.
    btnComposicion->setEnabled(v.compuesto);
    // A picture that cannot be read leaves the preview empty; the record is still shown.
    try {
        carga_imagen(25);
    } catch (const std::exception &) {
    }
}

void frmArticulos::valores_nuevos()
{
    // Forgets the row shown before, which has nothing to do with the article being added.
    m_leido.reset();
    pon_texto(0, propuesta_referencia(db::shared(), true));
    const RegistroArticulo n = articulo_nuevo(QDate::currentDate());
    pon_texto(CajaTipoImpuesto, QStringLiteral("1"));
    etiNombre(CajaTipoImpuesto)->setText(nombre_relacionado(db::shared(), QStringLiteral("Tipos de Impuestos"),
                                                            QStringLiteral("Nombre"), 1));
    comTipoArticulo->setCurrentText(n.value(QStringLiteral("Tipo Articulo")).toString());
    // Called by hand because setting the list from code does not run the handler of a user's
    // choice.
    habilita_stock();
    pon_texto(32, QStringLiteral("0"));
    pon_texto(33, formatea(QVariant(QDate::currentDate())));
    // A new article's composition can be typed before it is saved.
    btnComposicion->setEnabled(true);
}

// Clears what this window adds to the card; the frame does not know these controls.
void frmArticulos::limpia_extra()
{
    m_pvp1.reset();
    for (QLabel *l : m_euros)
        l->clear();
    picBarras->clear();
    // Emptying the image along with the label forces the next drawing. If it stayed, dibuja_barras
    // would find the same reference and size, return early and leave the label blank.
    m_barras = QImage();
    comPVP->setCurrentIndex(0);
    muestra_composicion(nullptr);
}

void frmArticulos::al_cambiar_campo(int i)
{
    // Once the box changes, the price kept behind it no longer matches, and saving falls back to
    // the box's text.
    if (i == CajaPVP1)
        m_pvp1.reset();
    if (i == 0)
        dibuja_barras();
    // Typing a description rewrites the short one, including one typed by hand. A record being
    // filled in is left out, as it brings its own short description.
    if (i == CajaDescripcion && !llenando())
        pon_texto(CajaDescripcionCorta, descripcion_corta(texto(CajaDescripcion)));
    // A record being shown sets the labels from its own figures.
    if (QLabel *l = m_euros.value(i); l && !llenando())
        l->setText(texto(i).isEmpty() ? QString() : texto_segunda_moneda(texto(i)));
}

// Leaving either tariff 1 box rewrites both, and m_pvp1 is assigned last because writing the
// P.V.P. 1 box resets it. The value kept is the computed figure, not the text, so saving does not
// depend on the rounding shown.
void frmArticulos::al_salir_campo(int i)
{
    // A price left as it was keeps the other one as it stands.
    if ((i == CajaPVP1 || i == CajaPVP1IVA) && sin_cambio(i))
        return;
    if (i == CajaPVP1) {
        const PreciosTarifa1 p = sale_pvp1(texto(CajaPVP1), iva());
        pon_texto(CajaPVP1, p.pvp1);
        pon_texto(CajaPVP1IVA, p.pvp1_iva);
        // An emptied price leaves m_pvp1 without a value, so the empty text is what gets saved.
        if (!p.pvp1.isEmpty())
            m_pvp1 = p.valor;
        return;
    }
    if (i == CajaPVP1IVA) {
        const PreciosTarifa1 p = sale_pvp1_iva(texto(CajaPVP1IVA), iva());
        pon_texto(CajaPVP1IVA, p.pvp1_iva);
        pon_texto(CajaPVP1, p.pvp1);
        m_pvp1 = p.valor;
        return;
    }
    // The remaining boxes are put in their format on leaving; empty ones stay empty, and dates and
    // boxes without a format are left as typed.
    if (formato_caja(i) != FormatoCaja::Ninguno && formato_caja(i) != FormatoCaja::Fecha && !texto(i).isEmpty())
        pon_texto(i, texto_al_salir(i, texto(i)));
}

void frmArticulos::ajusta_precio()
{
    const std::optional<int> n = tarifa_elegida(comPVP->currentText());
    if (!n)
        return;
    // Qualified with the namespace because this method's name hides the free function. The result
    // only goes into the tariff's box and reaches the table when the record is saved.
    pon_texto(caja_pvp(*n), articulos::ajusta_precio(texto(CajaUltimoPrecioCompra), texto(caja_beneficio(*n))));
}

// Runs only when the user picks a type. A type without a rule changes nothing, not even the locks.
void frmArticulos::tipo_articulo_elegido()
{
    const auto regla = regla_tipo_articulo(comTipoArticulo->currentText());
    if (!regla)
        return;
    pon_texto(CajaUnidadMedida, regla->unidad_medida);
    for (const char *c : {"chkNoActualizar", "chkNoAvisar"})
        casilla(QString::fromUtf8(c))->setChecked(regla->marcas_stock);
    // Boxes 7 to 11 are emptied only if the rule asks for it; box 31 keeps its text, although
    // habilita_stock locks it with them.
    if (regla->vacia_stock)
        for (int i : {7, 8, 9, 10, 11})
            pon_texto(i, QString());
    habilita_stock();
}

// The stock boxes and flags open or locked as the shown article type says.
void frmArticulos::habilita_stock()
{
    const auto regla = regla_tipo_articulo(comTipoArticulo->currentText());
    // A type without a rule leaves the stock boxes open.
    const bool activo = !regla || regla->stock_activo;
    for (const char *c : {"chkNoActualizar", "chkNoAvisar"})
        casilla(QString::fromUtf8(c))->setEnabled(activo);
    for (int i : {7, 8, 9, 10, 11, 31})
        bdCampo(i)->setEnabled(activo);
}

// Drawn again only when the reference or the room for it changed; while its tab is hidden, when
// the tab is shown.
void frmArticulos::dibuja_barras(bool aunque_oculta)
{
    // The caller answering the Show event passes true to skip this test; the others leave a hidden
    // picture for that event.
    if (!aunque_oculta && !picBarras->isVisible())
        return;
    const QSize tamano = picBarras->contentsRect().size();
    // Reference, size and an existing image must all agree to skip the work; stepping through
    // records would otherwise draw the same code again.
    if (!m_barras.isNull() && m_barras_de == texto(0) && m_barras_tamano == tamano)
        return;
    m_barras = imagen_codigo_barras(tamano, texto(0));
    m_barras_de = texto(0);
    m_barras_tamano = tamano;
    picBarras->setPixmap(QPixmap::fromImage(m_barras));
}

// The controls written with the article's own rules: the stock of a stored article moves by what
// the user changed, and a row changed elsewhere since it was shown is refused.
void frmArticulos::escribe_articulo(const QString &referencia, bool nuevo)
{
    RegistroArticulo valores;
    for (const CampoFichero &c : descripcion().campos) {
        // Boxes that match no article field are not written.
        const CampoArticulo *a = campo_articulo(c.campo);
        if (!a)
            continue;
        // Tariff 1 as it stands behind its rounded box, unless the box was changed.
        if (c.indice == CajaPVP1 && m_pvp1) {
            // Saves the kept price instead of the box's text, so storing an article whose price
            // was not touched does not replace it with its rounded form.
            valores.insert(c.campo, como_importe(*m_pvp1));
            continue;
        }
        QVariant control;
        if (auto *k = qobject_cast<QCheckBox *>(bdCampo(c.indice)))
            control = k->isChecked();
        else
            control = texto(c.indice);
        // Without a value the field is left out of the record altogether, which is different from
        // storing it empty.
        if (const std::optional<QVariant> v = valor_de_control(*a, control))
            valores.insert(c.campo, *v);
    }
    // Comes after the loop so that the reference received replaces the one read from the box.
    valores.insert(QStringLiteral("Referencia"), referencia);
    if (nuevo) {
        guarda_articulo(db::shared(), valores, std::nullopt);
        return;
    }
    try {
        // The row as it was shown goes along with the new values; it is the base for telling what
        // the user changed from what was changed elsewhere.
        guarda_articulo(db::shared(), valores, m_leido ? std::optional(m_leido->registro()) : std::nullopt);
    } catch (const db::Error &e) {
        // Only the changed-article error gets another number, keeping its text, so the caller sees
        // the master windows' changed-record error; the others go on as they came.
        if (e.number() == ErrArticuloCambiado)
            throw db::Error(ErrRegistroCambiado, e.text());
        throw;
    }
}

} // namespace articulos
