// The print-format designer: its command rows, its header boxes from their table, the band grids
// and the record commands over the format logic.
#include "printing/frmFormatosImpresion.h"

#include "platform/db/database.h"
#include "platform/desktop/open.h"
#include "printing/catalogo.h"
#include "schema/tipos_documento.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/mensajes.h"
#include "services/ventanas/ventana_registro.h"

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace servicios;

namespace impresion {

// The first colour doubles as the default: lee_formato shows it for an item stored without one.
// The names themselves are what the "Color" column holds.
const QStringList frmFormatosImpresion::Colores{
    "Negro", "Azul",       "Verde",       "Aguamarina",       "Rojo",       "Fucsia",       "Amarillo",       "Blanco",
    "Gris",  "Azul Claro", "Verde claro", "Aguamarina claro", "Rojo claro", "Fucsia claro", "Amarillo claro",
    "Blanco brillante"};

namespace {

const QString Tabla = QStringLiteral("Formatos Impresion Documentos");
// The position in this list is the column number used all over the window: 0 field, 1 text, 2 and
// 3 position, 4 alignment, 5 font, 6 size, 7 to 9 the yes/no marks, 10 and 11 end position, 12
// colour. Moving an entry means changing the delegate, lee_formato and formato_en_pantalla too.
const QStringList Columnas{"Campo",    "Texto",   "Horizontal", "Vertical",       "Alineacion",   "Fuente", "Tamaño",
                           "Negrita",  "Cursiva", "Subrayado",  "Fin Horizontal", "Fin Vertical", "Color"};
// Widths in twips, by column; ancho_minimo divides them by 15, so 1800 gives 120 pixels.
const int AnchoColumna[13] = {1800, 1650, 850, 750, 900, 1500, 700, 750, 750, 850, 1050, 1000, 1300};

// The two positions and the two ends. The size, column 6, is not among them: it takes free text in
// the cell and is turned into a whole number when the screen is read.
bool columna_numerica(int c) { return c == 2 || c == 3 || c == 10 || c == 11; }

// Takes a comma or a point as the decimal mark. Every part is optional, so an empty text or a lone
// "-" also passes, and the conversion to a number is left to a_simple. The validator belongs to
// padre and goes with it.
QValidator *validador_decimal(QObject *padre)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*[,.]?\\d*")), padre);
}

// The in-cell editors of a band grid: a list for the columns that take a name, a text box for the
// others (the "Texto" column only on a "Texto Fijo" row; numbers filtered as decimals).
class EditorBanda : public QStyledItemDelegate {
public:
    // One delegate per grid: the band number selects the list of field names, and the view is
    // needed to move the current cell from the event filter.
    EditorBanda(frmFormatosImpresion *w, QTableView *vista, int banda)
        : QStyledItemDelegate(w), ventana(w), vista(vista), banda(banda)
    {
    }

    // Enter writes the value into the cell and moves the current cell one column right.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                auto *editor = qobject_cast<QWidget *>(o);
                // The value must be committed before the editor is closed, because closing
                // discards the editor and what was typed in it.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                QTableView *v = vista;
                // Queued, so the move happens after the view has finished with the closing editor.
                // Tying the call to the view drops it if the view is destroyed first.
                QMetaObject::invokeMethod(
                    v,
                    [v] {
                        const QModelIndex i = v->currentIndex();
                        // In the last column, 12, the current cell stays where it is.
                        if (i.isValid() && i.column() < 12)
                            v->setCurrentIndex(i.siblingAtColumn(i.column() + 1));
                    },
                    Qt::QueuedConnection);
                // The key ends here; passed on, the base class would handle Enter as well.
                return true;
            }
            // Up and Down leave a list too (its item written) and move one row, as in a text box.
            if ((k == Qt::Key_Up || k == Qt::Key_Down) && qobject_cast<QComboBox *>(o)) {
                // Left to itself, the list would take these keys to change its own selection.
                auto *editor = qobject_cast<QWidget *>(o);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                const QModelIndex i = vista->currentIndex();
                const int fila = i.row() + (k == Qt::Key_Up ? -1 : 1);
                // On the first row Up, and on the last row Down, still write and close the list
                // but leave the current cell in place.
                if (i.isValid() && fila >= 0 && fila < vista->model()->rowCount())
                    vista->setCurrentIndex(i.siblingAtRow(fila));
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

    // Columns with a list get a combo box. When the list turns out empty, as when no field names
    // could be loaded, the cell falls through to the text box below, so it can still be typed in.
    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &i) const override
    {
        const int c = i.column();
        QStringList lista;
        if (c == 0)
            lista = ventana->campos_banda(banda);
        else if (c == 4)
            lista = {QStringLiteral("Izquierda"), QStringLiteral("Derecha")};
        else if (c == 5)
            lista = ventana->fuentes_pantalla();
        else if (c >= 7 && c <= 9)
            lista = {QStringLiteral("No"), QStringLiteral("Si")};
        else if (c == 12)
            lista = frmFormatosImpresion::Colores;
        if (!lista.isEmpty()) {
            auto *combo = new QComboBox(padre);
            combo->addItems(lista);
            return combo;
        }
        // Returning no editor makes the cell read-only: the text belongs to fixed-text items, and
        // the other kinds take theirs from elsewhere.
        if (c == 1 && i.siblingAtColumn(0).data().toString() != TextoFijo)
            return nullptr;
        auto *texto = new QLineEdit(padre);
        // The same 40 characters that escribe_formato keeps of "Texto", so nothing typed in that
        // column is cut on saving.
        texto->setMaxLength(40);
        if (columna_numerica(c))
            texto->setValidator(validador_decimal(texto));
        return texto;
    }

    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        const QString v = i.data().toString();
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // A cell whose text is not in the list, an empty one included, opens on the first
            // entry.
            const int k = combo->findText(v, Qt::MatchExactly | Qt::MatchCaseSensitive);
            combo->setCurrentIndex(k >= 0 ? k : 0);
        } else if (auto *texto = qobject_cast<QLineEdit *>(editor)) {
            texto->setText(v);
        }
    }

    // Numbers are parsed and written back in the common format, so the cell shows the value as it
    // was understood. Setting the cell raises dataChanged, through which the window learns of the
    // edit.
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        QString v;
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            v = combo->currentText();
        else if (auto *texto = qobject_cast<QLineEdit *>(editor))
            v = columna_numerica(i.column()) ? formatea(QVariant(a_simple(texto->text()))) : texto->text();
        m->setData(i, v);
    }

private:
    frmFormatosImpresion *ventana;
    QTableView *vista;
    int banda;
};

QString texto_num(float v) { return formatea(QVariant(v)); }

} // namespace

// The format's boxes: length, keys taken, caption and place in the header grid (row -1: on a band
// page), the unit label after it.
const std::vector<CajaFormato> &cajas_cabecera()
{
    using Fi = FiltroCaja;
    // The first number of a row is the box's index in bdCampo; the numbers before the title and at
    // the end are label indexes in etiCampo, -1 for no unit. "Ancho:" is label 8 at row 1, column
    // 0, its box at column 1 and its "cm." label 2 at column 2. Box 9 has to stay last, since
    // construye_bandas takes its caption with back().
    static const std::vector<CajaFormato> c = {
        {0, 13, Fi::Digitos, true, 0, "Código:", 0, 0, 1, -1},
        {1, 40, Fi::Texto, true, 1, "Descripción:", 0, 2, 5, -1},
        {2, 17, Fi::Decimal, false, 8, "Ancho:", 1, 0, 1, 2},
        {3, 17, Fi::Decimal, false, 9, "Alto:", 1, 3, 1, 3},
        {4, 17, Fi::Decimal, false, 5, "Alto Cabecera:", 1, 6, 1, 4},
        {5, 17, Fi::Decimal, false, 7, "Alto Pie:", 1, 9, 1, 6},
        {6, 100, Fi::Texto, false, 20, "Arch. Imagen:", 2, 0, 4, -1},
        {7, 6, Fi::Decimal, false, 13, "Horizontal:", 2, 7, 1, 10},
        {8, 6, Fi::Decimal, false, 12, "Vertical:", 2, 10, 1, 11},
        {9, 2, Fi::Digitos, false, 14, "Longitud Descripción en Tickets (1-40):", -1, 0, 1, -1},
    };
    return c;
}

const std::vector<ComandoFormatos> &frmFormatosImpresion::comandos()
{
    using F = frmFormatosImpresion;
    // The order of the rows fixes the indexes in acciones: 0 save, 1 cancel, 2 add, 10 and 11 the
    // two sort orders, 13 help, 14 exit. A row inserted in the middle shifts them, and each use of
    // acciones must follow. The leading numbers are not those indexes.
    static const std::vector<ComandoFormatos> c = {
        {1, "guardar", "document-save", "guardar", "Guardar (Ctrl+G)", "Guarda los datos {2}{1 }actual en disco.", Qt::Key_G, false,
         &F::guardar},
        {2, "cancelar", "edit-undo", "cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar {3}{1}", Qt::Key_C,
         false, &F::cancelar},
        {4, "añadir", "list-add", "añadir", "Añadir (Ctrl+D)", "Permite añadir {3}{1 }nuevo.", Qt::Key_D, false, &F::añadir},
        {5, "eliminar", "list-remove", "eliminar", "Eliminar (Ctrl+M)", "Elimina {4}{1 }{5}actualmente.", Qt::Key_M, false,
         &F::eliminar},
        {7, "primero", "go-first", "primero", "Primero (Ctrl+Mayus+flecha izq.)", "Muestra los datos {2}{6}{1 }del fichero.",
         Qt::Key_Left, true, &F::primero},
        {8, "anterior", "go-previous", "anterior", "Anterior (Ctrl+flecha izq.)", "Muestra los datos {2}{1 }anterior.", Qt::Key_Left,
         false, &F::anterior},
        {9, "siguiente", "go-next", "siguiente", "Siguiente (Ctrl+flecha der.)", "Muestra los datos {2}siguiente {1}", Qt::Key_Right,
         false, &F::siguiente},
        {10, "ultimo", "go-last", "ultimo", "Ultimo (Ctrl+Mayus+flecha der.)", "Muestra los datos {2}{7}{1 }del fichero.",
         Qt::Key_Right, true, &F::ultimo},
        {12, "actualizar", "view-refresh", "actualizar", "Actualizar (Ctrl+Z)", "Actualizar.", Qt::Key_Z, false, &F::actualizar},
        {14, "buscar", "edit-find", "buscar", "Buscar (Ctrl+B)", "Buscar.", Qt::Key_B, false, &F::buscar},
        {16, "orden codigo", "view-sort-ascending", "orden codigo", "Orden por código (Ctrl+O)", "Orden por código.", Qt::Key_O,
         false, &F::orden_codigo},
        {17, "orden nombre", "view-sort-descending", "orden nombre", "Orden por nombre (Ctrl+R)", "Orden por nombre.", Qt::Key_R,
         false, &F::orden_nombre},
        {19, "duplicar", "edit-copy", "duplicar", "Duplicar", "Guarda los datos {2}{1 }actual con otro código.", 0, false,
         &F::duplicar},
        {21, "ayuda", "help-contents", "ayuda", "Ayuda (F1)", "Ayuda.", 0, false, &F::ayuda},
        {22, "salir", "application-exit", "salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal.", Qt::Key_S,
         false, &F::salir},
    };
    return c;
}

void frmFormatosImpresion::ayuda()
{
    // The main window opens the help at the window's topic.
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Delivered at once, before the call returns, which is why the event can live on the stack.
    QCoreApplication::sendEvent(this, &pulsada);
}

frmFormatosImpresion::frmFormatosImpresion(QWidget *padre) : Ventana(padre)
{
    // The load's numbered marks, shown when the "Debug" setting asks for them.
    auto marca = [](const char *m) { mensaje_depuracion(QString::fromLatin1(m)); };
    marca("1");
    setWindowTitle(QStringLiteral("Formatos de Impresión de Documentos"));
    setObjectName(QStringLiteral("frmFormatosImpresion"));
    auto *raiz = new QVBoxLayout(this);

    FormaBarra forma;
    forma.tamano_icono = 0;
    forma.atajos_en_botones = true;
    forma.pista_de_estado = true;
    forma.ordenes = {QStringLiteral("orden codigo"), QStringLiteral("orden nombre")};
    toolFichero = barra_comandos(this, filas_comandos(this, comandos(), palabras_registro(Tabla, QStringLiteral("formato "), true)),
                                 forma);
    int n = 0;
    // Separators are left out, so that an index in acciones is the position of the command in
    // comandos() whatever gaps the bar shows.
    for (QAction *a : toolFichero->actions())
        if (!a->isSeparator())
            acciones[n++] = a;
    marca("2");
    raiz->addWidget(toolFichero);

    db::shared();
    marca("3");
    // A table that cannot be opened counts as one without formats: the window still opens, with
    // its boxes off.
    try {
        abre_tabla(0);
        marca("4");
        HayRegistros = rs->recordCount() != 0;
    } catch (const db::Error &) {
        HayRegistros = false;
    }
    marca("5");

    // The header goes first: it creates all ten boxes, and the Detalle page takes box 9 from it.
    construye_cabecera(raiz);
    construye_bandas(raiz);
    marca("6");
    const QStringList &tipos = tipos_formato();
    // The pieces are consecutive, so the list keeps the order of tipos_formato(). pon_fichero
    // depends on that, as it uses a position in one as an index into the other.
    comFichero->addItems(tipos.mid(0, 7));
    marca("7");
    comFichero->addItems(tipos.mid(7, 10));
    marca("8");
    comFichero->addItems(tipos.mid(17));
    pon_atajos();

    // clicked comes from the user alone, so the setChecked calls of a load do not count as
    // changes.
    for (QCheckBox *c : {chkTicket, chkTamaño, chkDetalle})
        connect(c, &QCheckBox::clicked, this, [this] { marca_modificado(); });
    // toggled, unlike clicked, also fires when a load changes the mark, so captions and boxes
    // follow the format shown.
    connect(chkTicket, &QCheckBox::toggled, this, [this] { cambia_ticket(); });
    connect(btnAbrir, &QToolButton::clicked, this, [this] {
        const QString r = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir imagen"), bdCampo[6]->text(),
                                                       QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg *.png)"));
        if (!r.isEmpty()) {
            // Setting the text marks the format as changed through textChanged; a cancelled dialog
            // leaves the path alone.
            bdCampo[6]->setText(r);
            bdCampo[7]->setFocus();
        }
        // Puts the working folder back to the program's after the dialog, whether a file was
        // chosen or not.
        if (!G.CarpetaPrograma.isEmpty())
            QDir::setCurrent(G.CarpetaPrograma);
    });
    connect(btnEditar, &QToolButton::clicked, this, [this] {
        // Only an existing image file is handed to the desktop: a stored path never runs a program.
        if (!desktop::openPicture(bdCampo[6]->text()))
            mensaje(QStringLiteral("El archivo de imagen no existe o no es una imagen."));
    });

    // Enter moves to the next box and Esc to the previous one; Esc in the code, or in the
    // description while browsing, cancels the changes.
    for (QWidget *w : std::initializer_list<QWidget *>{bdCampo[0], bdCampo[1], comFichero, bdCampo[2], bdCampo[3],
                                                        bdCampo[4], bdCampo[5], chkTicket, bdCampo[6], bdCampo[7],
                                                        bdCampo[8], bdCampo[9]})
        w->installEventFilter(this);
    // The focus order: the header boxes, then the band grid of the page shown with its buttons and
    // boxes, then the image buttons.
    const std::vector<QWidget *> orden{bdCampo[0], bdCampo[1], comFichero, bdCampo[2], bdCampo[3], bdCampo[4],
                                       bdCampo[5], chkTicket, bdCampo[6], bdCampo[7], bdCampo[8],
                                       grid[0], btnNuevo[0], btnEliminar[0], chkTamaño,
                                       grid[1], btnNuevo[1], btnEliminar[1], chkDetalle, bdCampo[9],
                                       grid[2], btnNuevo[2], btnEliminar[2], btnAbrir, btnEditar};
    // Qt sets the order pair by pair, so the chain is built from each neighbour to the next. Enter
    // and Esc follow it too, through focusNextChild and focusPreviousChild.
    for (size_t i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    chkDetalle->setEnabled(false);
    // Needs the labels and boxes of both build steps, and gives the first type its field lists
    // before a record is shown.
    cambia_fichero();
    marca("9");
    fuentes = QFontDatabase::families();
    marca("10");
    // The alignment, yes/no and colour lists are the in-cell editors' own.
    marca("11");
    marca("12");
    marca("13");
    if (HayRegistros) {
        marca("14");
        // lee_formato shows the record the recordset is on, so it has to be placed first.
        rs->moveFirst();
    }
    lee_formato();
    marca("15");
}

// A caption of the header or of a band page, kept by its number.
QLabel *frmFormatosImpresion::etiqueta(int n, const QString &t)
{
    // The numbers come from the tables and calls that build the window; cambia_ticket and
    // cambia_fichero use them to grey out captions, so a number must stay with its caption.
    etiCampo[n] = new QLabel(t, this);
    return etiCampo[n];
}

// The header's boxes from their table, the file list, the ticket mark and the image buttons.
void frmFormatosImpresion::construye_cabecera(QVBoxLayout *raiz)
{
    auto *cab = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        bdCampo[i] = new QLineEdit(this);
        // textChanged also fires when the program fills a box, so marca_modificado tells the two
        // apart by the mostrando flag.
        connect(bdCampo[i], &QLineEdit::textChanged, this, [this] { marca_modificado(); });
    }
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    for (const CajaFormato &c : cajas_cabecera()) {
        QLineEdit *k = bdCampo[c.caja];
        k->setMaxLength(c.maximo);
        if (c.filtro == FiltroCaja::Digitos) {
            k->setValidator(digitos);
        } else if (c.filtro == FiltroCaja::Decimal) {
            k->setValidator(validador_decimal(k));
            // On leaving the box the number is rewritten in the common format; an empty box stays
            // empty instead of turning into a zero.
            connect(k, &QLineEdit::editingFinished, this, [k] {
                if (!k->text().isEmpty())
                    k->setText(formatea(QVariant(a_simple(k->text()))));
            });
        }
        if (c.negrita) {
            QFont negrita = k->font();
            negrita.setBold(true);
            k->setFont(negrita);
        }
        // Box 9 gets its length and validator in this loop like the others, and its place later.
        if (c.fila < 0)
            continue;   // placed on its band page
        cab->addWidget(etiqueta(c.etiqueta, QString::fromUtf8(c.titulo)), c.fila, c.columna);
        cab->addWidget(k, c.fila, c.columna + 1, 1, c.columnas);
        if (c.unidad >= 0)
            cab->addWidget(etiqueta(c.unidad, QStringLiteral("cm.")), c.fila, c.columna + 2);
    }
    connect(bdCampo[0], &QLineEdit::editingFinished, this, [this] {
        // A typed code of an existing format shows that format.
        if (!Añadiendo || bdCampo[0]->text().isEmpty())
            return;
        // Both steps must succeed, since lee_formato shows the record the recordset is on, not the
        // code typed. If the lookup fails or the database gives an error, adding simply goes on,
        // and guardar checks the code again.
        try {
            if (existe_formato(*db::shared(), a_largo(bdCampo[0]->text())) && rs &&
                rs->seek(db::SeekOp::Equal, {a_largo(bdCampo[0]->text())})) {
                Añadiendo = false;
                lee_formato();
            }
        } catch (const db::Error &) {
        }
    });
    comFichero = new QComboBox(this);
    // activated is raised by the user's choice and not by setCurrentIndex, so lee_formato and
    // limpia_todo call cambia_fichero themselves.
    connect(comFichero, &QComboBox::activated, this, [this] { cambia_fichero(); });
    cab->addWidget(etiqueta(15, QStringLiteral("Fichero:")), 0, 8);
    cab->addWidget(comFichero, 0, 9, 1, 3);
    chkTicket = new QCheckBox(QStringLiteral("Ticket"), this);
    cab->addWidget(chkTicket, 1, 12);
    btnAbrir = new QToolButton(this);
    btnAbrir->setIcon(icono_comando(QStringLiteral("document-open"), QStringLiteral("Ab")));
    btnAbrir->setToolTip(QStringLiteral("Busca un archivo de imagen"));
    btnEditar = new QToolButton(this);
    btnEditar->setIcon(icono_comando(QStringLiteral("document-edit,image-x-generic"), QStringLiteral("Ed")));
    btnEditar->setToolTip(QStringLiteral("Edita el archivo de imagen"));
    cab->addWidget(btnAbrir, 2, 5);
    cab->addWidget(btnEditar, 2, 6);
    raiz->addLayout(cab);
}

// A page per band: its grid of fields with its add and remove buttons, and the page's own boxes.
void frmFormatosImpresion::construye_bandas(QVBoxLayout *raiz)
{
    tabFichero = new QTabWidget(this);
    const QStringList bandas{BandaCabecera, BandaDetalle, BandaPie};
    chkTamaño = new QCheckBox(QStringLiteral("Tamaño Página según Impresora"), this);
    chkDetalle = new QCheckBox(QStringLiteral("Detalle de Albaranes en Factura"), this);
    for (int b = 0; b < 3; ++b) {
        auto *pagina = new QWidget(tabFichero);
        auto *l = new QGridLayout(pagina);
        // A grid starts with one blank row and keeps at least one from then on, so there is a row
        // to type the first item into.
        modelo_banda[b] = new QStandardItemModel(1, 13, this);
        modelo_banda[b]->setHorizontalHeaderLabels(Columnas);
        grid[b] = new QTableView(pagina);
        grid[b]->setObjectName(QStringLiteral("grid") + bandas.at(b));
        grid[b]->setModel(modelo_banda[b]);
        grid[b]->setItemDelegate(new EditorBanda(this, grid[b], b));
        // A single click just selects. Typing a character opens the editor too, besides a double
        // click and the platform's edit key.
        grid[b]->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::EditKeyPressed);
        grid[b]->verticalHeader()->setDefaultSectionSize(22);
        ajusta_columnas(b);
        // A column may be widened, never narrowed below its least width.
        connect(grid[b]->horizontalHeader(), &QHeaderView::sectionResized, this, [this, b](int c, int, int nuevo) {
            // Setting the width inside the handler raises the signal again, but the second time
            // the width equals the minimum and the handler does nothing.
            if (nuevo < ancho_minimo(b, c))
                grid[b]->horizontalHeader()->resizeSection(c, ancho_minimo(b, c));
        });
        connect(modelo_banda[b], &QStandardItemModel::dataChanged, this, [this] { marca_modificado(); });
        btnNuevo[b] = new QPushButton(icono_comando(QStringLiteral("list-add")), QString(), pagina);
        btnNuevo[b]->setToolTip(QStringLiteral("Nueva Línea (Ctrl+N)"));
        btnEliminar[b] = new QPushButton(icono_comando(QStringLiteral("list-remove")), QString(), pagina);
        btnEliminar[b]->setToolTip(QStringLiteral("Eliminar Línea"));
        // Inserting or removing rows does not raise dataChanged, so the buttons report the change
        // themselves.
        connect(btnNuevo[b], &QPushButton::clicked, this, [this, b] {
            nueva_linea(b);
            marca_modificado();
        });
        connect(btnEliminar[b], &QPushButton::clicked, this, [this, b] {
            borra_linea(b);
            marca_modificado();
        });
        l->addWidget(grid[b], 0, 0, 3, 1);
        l->addWidget(btnNuevo[b], 0, 1);
        l->addWidget(btnEliminar[b], 1, 1);
        if (b == 0)
            l->addWidget(chkTamaño, 3, 0);
        if (b == 1) {
            auto *fila = new QHBoxLayout;
            fila->addWidget(chkDetalle);
            fila->addStretch();
            // The caption comes from the last row of the box table, which is the one for box 9.
            fila->addWidget(etiqueta(14, QString::fromUtf8(cajas_cabecera().back().titulo)));
            fila->addWidget(bdCampo[9]);
            l->addLayout(fila, 3, 0);
        }
        // The grid keeps Tab for the window's order; Enter, Esc and Backspace open its editor.
        grid[b]->setTabKeyNavigation(false);
        grid[b]->installEventFilter(this);
        // The "&" makes the first letter the page's access key: Alt with C, D or P. eventFilter
        // catches the resulting shortcut on the tab bar.
        tabFichero->addTab(pagina, QLatin1Char('&') + bandas.at(b));
    }
    raiz->addWidget(tabFichero, 1);
}

// The window's shortcuts: Ctrl+N adds a line to the band shown.
void frmFormatosImpresion::pon_atajos()
{
    auto *nueva = new QAction(this);
    nueva->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    // Limited to focus inside this window, so the same keys in another open window do not reach
    // it.
    nueva->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(nueva, &QAction::triggered, this, [this] {
        const int b = tabFichero->currentIndex();
        // The button's state decides, so the shortcut cannot add a line where the button is off.
        if (btnNuevo[b]->isEnabled())
            nueva_linea(b);
    });
    addAction(nueva);
    // Ctrl+Tab and Ctrl+Shift+Tab, and the pages' access keys, go to a band page and its grid.
    tabFichero->setFocusPolicy(Qt::NoFocus);
    tabFichero->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabFichero->tabBar()->installEventFilter(this);
    // Shift with Tab can arrive as Backtab or as Tab with the Shift modifier, so the backward step
    // registers both.
    for (const auto &[teclas, paso] : {std::pair{QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Tab)}, 1},
                                       std::pair{QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
                                                 -1}}) {
        auto *a = new QAction(this);
        a->setShortcuts(teclas);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        const int p = paso;
        connect(a, &QAction::triggered, this, [this, p] { pasa_pagina(p); });
        addAction(a);
    }
}

frmFormatosImpresion::~frmFormatosImpresion() = default;

void frmFormatosImpresion::pasa_pagina(int paso)
{
    const int n = tabFichero->count();
    int i = tabFichero->currentIndex();
    for (int k = 0; k < n; ++k) {
        // Adding n keeps the remainder from going negative: from page 0 one step back is (0 - 1 +
        // 3) % 3 = 2. With the other pages disabled the loop comes round to the page it started
        // from.
        i = (i + paso + n) % n;
        if (tabFichero->isTabEnabled(i))
            break;
    }
    tabFichero->setCurrentIndex(i);
    grid[i]->setFocus();
}

bool frmFormatosImpresion::eventFilter(QObject *o, QEvent *e)
{
    if (o == tabFichero->tabBar() && e->type() == QEvent::Shortcut) {
        // A page's access key: the page, then its grid.
        o->event(e);
        grid[tabFichero->currentIndex()]->setFocus();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return Ventana::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // Combinations with Ctrl or Alt are left to the shortcuts and to the widget itself.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    for (QTableView *g : grid)
        if (o == g) {
            const int t = k->key();
            // Only the grid's own keys: an open editor holds the focus.
            if (!g->hasFocus() ||
                (t != Qt::Key_Return && t != Qt::Key_Enter && t != Qt::Key_Escape && t != Qt::Key_Backspace))
                return false;
            // The key that opens the editor is used up here, so a Backspace opens the cell without
            // deleting anything in it.
            g->edit(g->currentIndex());
            return true;
        }
    // Reached by the header boxes, the type list, the ticket mark and box 9, as a key on a grid
    // has been dealt with above.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        // While browsing, the code box is disabled and the description is the first one reachable,
        // so Esc there has nowhere to go back to and cancels instead.
        if (o == bdCampo[0] || (o == bdCampo[1] && !Añadiendo))
            cancelar();
        else
            focusPreviousChild();
        return true;
    }
    return false;
}

int frmFormatosImpresion::ancho_minimo(int banda, int columna) const
{
    // On Detalle and Pie, bold and italic get 850 twips, 56 pixels, where Cabecera has 750, 50
    // pixels.
    const int twips = banda > 0 && (columna == 7 || columna == 8) ? 850 : AnchoColumna[columna];
    // Never narrower than its caption.
    return std::max({twips / 15, grid[banda]->horizontalHeader()->sectionSizeHint(columna), columna == 0 ? 150 : 0});
}

void frmFormatosImpresion::ajusta_columnas(int banda)
{
    QTableView *g = grid[banda];
    const QFontMetrics fm(g->font());
    const int margen = 2 * g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 8;
    for (int c = 0; c < 13; ++c) {
        int ancho = ancho_minimo(banda, c);
        // Looks at every row, so a column fits its longest text; the margin adds the cell's inner
        // frame. Widths are worked out after a load, not while typing.
        for (int r = 0; r < modelo_banda[banda]->rowCount(); ++r)
            ancho = std::max(ancho, fm.horizontalAdvance(modelo_banda[banda]->index(r, c).data().toString()) + margen);
        g->setColumnWidth(c, ancho);
    }
}

void frmFormatosImpresion::abre_tabla(int indice)
{
    // The recordset is replaced, and with it the position. Callers that must stay on a format seek
    // it again afterwards.
    rs = db::shared()->openTable(Tabla);
    rs->setIndex(indice);
}

void frmFormatosImpresion::marca_modificado()
{
    // Leaves early while the program itself fills the window, and when the state is already set: a
    // new format has its save and cancel buttons on from the start.
    if (mostrando || Modificado || Añadiendo)
        return;
    Modificado = true;
    // The code identifies the stored row the changes belong to, so it cannot be edited along with
    // them.
    bdCampo[0]->setEnabled(false);
    botones_edicion(true);
}

void frmFormatosImpresion::botones_edicion(bool si)
{
    acciones[0]->setEnabled(si);
    acciones[1]->setEnabled(si);
}

void frmFormatosImpresion::habilita(bool si)
{
    // Turns on the code box and the save and cancel commands as well, so lee_formato has to switch
    // those off again once the record is shown. Slots of the array without a command are skipped.
    for (QAction *a : acciones)
        if (a)
            a->setEnabled(si);
    for (QLineEdit *b : bdCampo)
        b->setEnabled(si);
    comFichero->setEnabled(si);
}

void frmFormatosImpresion::cambia_ticket()
{
    const bool t = chkTicket->isChecked();
    // The captions of paper size and band heights with their "cm." labels: a ticket is measured in
    // columns and rows, and has no use for them.
    for (int i : {8, 9, 5, 7, 2, 3, 4, 6})
        etiCampo[i]->setEnabled(!t);
    // The type list doubles as the sign that the window is enabled: with no format loaded these
    // boxes stay off, ticket or not.
    for (int i = 2; i <= 5; ++i)
        bdCampo[i]->setEnabled(!t && comFichero->isEnabled());
    for (QStandardItemModel *m : modelo_banda) {
        // Header texts are not cell data, so renaming them does not mark the format as changed.
        m->setHeaderData(2, Qt::Horizontal, t ? QStringLiteral("Columna") : QStringLiteral("Horizontal"));
        m->setHeaderData(3, Qt::Horizontal, t ? QStringLiteral("Linea") : QStringLiteral("Vertical"));
    }
}

void frmFormatosImpresion::cambia_fichero()
{
    const QString tipo = comFichero->currentText();
    for (int b = 0; b < 3; ++b) {
        // Each band is tried by itself: an error empties that band's list and the other two are
        // still loaded.
        try {
            catalogo[b] = campos_catalogo(*db::shared(), tipo, b);
        } catch (const db::Error &) {
            catalogo[b].clear();
        }
    }
    const QString tabla = tabla_registro(tipo);
    // The mark makes sense for sales invoices and sales notes. For other types it is disabled, and
    // formato_en_pantalla then saves it as off even if it is still ticked.
    chkDetalle->setEnabled(tabla == schema::cabecera_de(schema::Tipo::FacturasVenta) ||
                           tabla == schema::cabecera_de(schema::Tipo::NotasVenta));
    const bool tickets = tipo == schema::nombre_tipo(schema::Tipo::Tickets);
    etiCampo[14]->setEnabled(tickets);
    bdCampo[9]->setEnabled(tickets);
    // The description length applies to tickets; with the box off, formato_en_pantalla uses 16.
    if (!tickets)
        bdCampo[9]->clear();
}

void frmFormatosImpresion::pon_fichero(const QString &fichero)
{
    // A stored Fichero out of the list is shown as an item of its own after the list, so that
    // saving the format keeps it.
    const QStringList &tipos = tipos_formato();
    // Removes the extra item of the previous format first. Otherwise such names would pile up, and
    // the list would no longer match tipos_formato() with at most one item after it.
    while (comFichero->count() > tipos.size())
        comFichero->removeItem(comFichero->count() - 1);
    int i = int(tipos.indexOf(fichero));
    if (i < 0) {
        comFichero->addItem(fichero);
        i = comFichero->count() - 1;
    }
    comFichero->setCurrentIndex(i);
}

void frmFormatosImpresion::limpia_todo()
{
    // The flag is put back rather than cleared, because lee_formato calls this with its own load
    // still under way.
    const bool antes = mostrando;
    mostrando = true;
    for (QLineEdit *b : bdCampo)
        b->clear();
    chkTicket->setChecked(false);
    chkTamaño->setChecked(false);
    chkDetalle->setChecked(false);
    pon_fichero(tipos_formato().front());
    for (QStandardItemModel *m : modelo_banda) {
        // Going through zero rows discards the old cells; the single row added after that is
        // blank.
        m->setRowCount(0);
        m->setRowCount(1);
    }
    for (QTableView *g : grid)
        g->setCurrentIndex(g->model()->index(0, 0));
    // Changing the list from code does not trigger this, and the field lists must match the type
    // just set.
    cambia_fichero();
    mostrando = antes;
}

void frmFormatosImpresion::lee_formato()
{
    auto marca = [](const QString &m) { mensaje_depuracion(m); };
    marca(QStringLiteral("0"));
    mostrando = true;
    // With no formats the window is cleared and switched off except for adding, help and exit, the
    // commands 2, 13 and 14.
    if (!HayRegistros) {
        limpia_todo();
        habilita(false);
        Modificado = Añadiendo = false;
        acciones[2]->setEnabled(true);
        acciones[13]->setEnabled(true);
        acciones[14]->setEnabled(true);
        mostrando = false;
        return;
    }
    try {
        habilita(true);
        // The recordset supplies just the code; the contents are read afresh with their items. The
        // namespace is spelled out because this method hides the free function of the same name.
        const std::optional<FormatoImpresion> f = impresion::lee_formato(*db::shared(), rs->value("Codigo").toInt());
        if (!f)
            throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay registro activo."));
        // The copy that escribe_registro later hands to the checked save, to find out whether
        // another workstation changed the format in the meantime. It must stay exactly as read.
        leido = f;
        bdCampo[0]->setText(formatea(f->codigo));
        marca(QStringLiteral("Codigo"));
        bdCampo[1]->setText(f->descripcion);
        pon_fichero(f->fichero);
        const float medidas[] = {f->ancho, f->alto, f->alto_cabecera, f->alto_pie};
        for (int i = 0; i < 4; ++i) {
            bdCampo[2 + i]->setText(texto_num(medidas[i]));
            if (i == 2)
                marca(QStringLiteral("1"));
        }
        bdCampo[6]->setText(f->archivo_imagen);
        bdCampo[7]->setText(texto_num(f->horizontal_imagen));
        bdCampo[8]->setText(texto_num(f->vertical_imagen));
        marca(QStringLiteral("2"));
        chkTicket->setChecked(f->ticket);
        marca(QStringLiteral("3"));
        marca(QStringLiteral("4"));
        chkTamaño->setChecked(f->pagina_predeterminada);
        // Has to come before the two steps below: it decides whether the detail mark is available,
        // and it empties box 9 for types other than tickets.
        cambia_fichero();
        chkDetalle->setChecked(chkDetalle->isEnabled() && f->detalle);
        marca(QStringLiteral("5"));
        if (f->fichero == schema::nombre_tipo(schema::Tipo::Tickets))
            bdCampo[9]->setText(formatea(f->longitud_descripcion));
        marca(QStringLiteral("6"));
        // Formats of treasury tables have a header band alone, so their other two pages are
        // closed.
        const bool con_lineas = es_tipo_documento(f->fichero);
        tabFichero->setTabEnabled(1, con_lineas);
        tabFichero->setTabEnabled(2, con_lineas);
        marca(QStringLiteral("7"));
        const QStringList bandas{BandaCabecera, BandaDetalle, BandaPie};
        // Per band: the mark when its items are read (or when it has none), the mark of each item,
        // and the header's closing mark.
        const char *const marcas[3][3] = {{"8", "9", "8"}, {"11", "12", "13"}, {"14", "15", "16"}};
        for (int b = 0; b < 3; ++b) {
            const auto &items = f->banda(bandas.at(b));
            marca(QString::fromLatin1(marcas[b][items.empty() && b > 0 ? 2 : 0]));
            QStandardItemModel *m = modelo_banda[b];
            m->setRowCount(0);
            m->setRowCount(std::max<int>(1, int(items.size())));
            for (size_t k = 0; k < items.size(); ++k) {
                marca(QString::fromLatin1(marcas[b][1]));
                const ElementoFormato &e = items[k];
                // Follows the order of Columnas, one text per column. An item without a colour
                // appears as the first of Colores.
                const QStringList celdas{e.campo,
                                         e.texto,
                                         texto_num(e.horizontal),
                                         texto_num(e.vertical),
                                         e.alineacion,
                                         e.fuente,
                                         formatea(e.tamano),
                                         e.negrita ? "Si" : "No",
                                         e.cursiva ? "Si" : "No",
                                         e.subrayado ? "Si" : "No",
                                         texto_num(e.fin_horizontal),
                                         texto_num(e.fin_vertical),
                                         e.color.isEmpty() ? Colores.front() : e.color};
                for (int c = 0; c < 13; ++c) {
                    auto *celda = new QStandardItem(celdas.at(c));
                    // The numeric columns and the size are aligned to the right.
                    if (c == 2 || c == 3 || c == 6 || c == 10 || c == 11)
                        celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    m->setItem(int(k), c, celda);
                }
            }
            if (b == 0)
                marca(QStringLiteral("10"));
            grid[b]->setCurrentIndex(m->index(0, 0));
            ajusta_columnas(b);
        }
        // Called even if the ticket mark did not change: habilita turned the paper boxes on again,
        // and toggled fires on a change alone, so two tickets in a row would leave them enabled.
        cambia_ticket();
        marca(QStringLiteral("17"));
        // The place cancelar returns to when the adding of a new format is given up.
        MarcadorActual = rs->bookmark();
        Modificado = Añadiendo = false;
        marca(QStringLiteral("18"));
        bdCampo[0]->setEnabled(false);
        botones_edicion(false);
    } catch (const db::Error &e) {
        error_general(e);
    }
    mostrando = false;
}

// What the window shows, as a format ready to write. Saving, duplicating and the limits check all
// use it, so they judge and store the same values.
FormatoImpresion frmFormatosImpresion::formato_en_pantalla() const
{
    FormatoImpresion f;
    f.codigo = a_largo(bdCampo[0]->text());
    f.descripcion = bdCampo[1]->text();
    f.fichero = comFichero->currentText();
    f.ancho = a_simple(bdCampo[2]->text());
    f.alto = a_simple(bdCampo[3]->text());
    f.alto_cabecera = a_simple(bdCampo[4]->text());
    f.alto_pie = a_simple(bdCampo[5]->text());
    f.archivo_imagen = bdCampo[6]->text();
    f.horizontal_imagen = a_simple(bdCampo[7]->text());
    f.vertical_imagen = a_simple(bdCampo[8]->text());
    f.pagina_predeterminada = chkTamaño->isChecked();
    f.ticket = chkTicket->isEnabled() && chkTicket->isChecked();
    f.detalle = chkDetalle->isEnabled() && chkDetalle->isChecked();
    // Held between 1 and 40, so 90 is saved as 40.
    f.longitud_descripcion = bdCampo[9]->isEnabled() ? std::clamp<qint32>(a_largo(bdCampo[9]->text()), 1, 40) : 16;
    const QStringList bandas{BandaCabecera, BandaDetalle, BandaPie};
    for (int b = 0; b < 3; ++b) {
        const QStandardItemModel *m = modelo_banda[b];
        for (int r = 0; r < m->rowCount(); ++r) {
            auto celda = [&](int c) { return m->index(r, c).data().toString(); };
            ElementoFormato e;
            e.linea = r + 1;
            e.campo = celda(0);
            if (e.campo.isEmpty())
                continue;
            e.texto = celda(1);
            e.horizontal = a_simple(celda(2));
            e.vertical = a_simple(celda(3));
            e.alineacion = celda(4);
            e.fuente = celda(5);
            // The size is cut to the range 0 to 255 here as well as in the writer, so a stray
            // figure in this cell does not stop the save.
            e.tamano = qBound(0, int(a_largo(celda(6))), 255);
            e.negrita = celda(7) == QLatin1String("Si");
            e.cursiva = celda(8) == QLatin1String("Si");
            e.subrayado = celda(9) == QLatin1String("Si");
            e.fin_horizontal = a_simple(celda(10));
            e.fin_vertical = a_simple(celda(11));
            e.color = celda(12);
            f.banda(bandas.at(b)).push_back(e);
        }
    }
    return f;
}

void frmFormatosImpresion::escribe_registro(bool nuevo)
{
    // For a new format nothing is passed as read, and the save then refuses a code that is taken.
    // Otherwise the copy kept by lee_formato is compared with the stored one.
    guarda_formato(*db::shared(), formato_en_pantalla(), nuevo ? std::nullopt : leido);
}

void frmFormatosImpresion::muestra_actual()
{
    // The recordset on the format just written, and the window showing it.
    const qint32 codigo = a_largo(bdCampo[0]->text());
    // Opened again so that the row just written, or its new name, takes its place in the order.
    abre_tabla(acciones[10]->isChecked() ? 0 : 1);
    HayRegistros = rs->recordCount() != 0;
    // The search by code needs the code index. The bookmark then carries the position over to the
    // order the user had chosen.
    rs->setIndex(0);
    rs->seek(db::SeekOp::Equal, {codigo});
    const db::Bookmark b = rs->bookmark();
    rs->setIndex(acciones[10]->isChecked() ? 0 : 1);
    rs->setBookmark(b);
    lee_formato();
}

bool frmFormatosImpresion::campos_rellenos()
{
    for (int i : {0, 1}) {
        // The code is required while adding; at other times it belongs to a stored format and
        // cannot be edited. For boxes 0 and 1 the caption has the same number as the box.
        if ((i == 0 && !Añadiendo) || !bdCampo[i]->text().isEmpty())
            continue;
        mensaje(etiCampo[i]->text() + QStringLiteral(". Campo a rellenar obligatorio."), Icono::Informacion,
                Botones::Aceptar, windowTitle());
        bdCampo[i]->setFocus();
        return false;
    }
    return true;
}

void frmFormatosImpresion::guardar()
{
    const QString titulo = windowTitle();
    if (!campos_rellenos())
        return;
    if (!Añadiendo && !Modificado)
        return;
    // Checked before the database is touched; the method itself has shown the message and put the
    // focus on the value.
    if (!dentro_de_limites())
        return;
    try {
        // The code is checked again inside the save: another workstation may take it meanwhile.
        if (Añadiendo && existe_formato(*db::shared(), a_largo(bdCampo[0]->text())))
            throw db::Error(db::ErrDuplicateKey, QStringLiteral("Este código ya existe."));
        escribe_registro(Añadiendo);
        // Cleared once the write has succeeded. pregunta_guardar looks at these flags after
        // calling guardar to learn whether the save was refused.
        Añadiendo = Modificado = false;
        muestra_actual();
    } catch (const db::Error &e) {
        // The edits stay on screen; nothing was stored.
        if (Añadiendo && e.number() == db::ErrDuplicateKey) {
            mensaje(QStringLiteral("Este código ya existe."), Icono::Informacion, Botones::Aceptar, titulo);
            // Offers the next code, worked out again now that the other format is in the table,
            // and leaves the rest of the entry as it was.
            bdCampo[0]->setText(siguiente_codigo());
            bdCampo[0]->setFocus();
            return;
        }
        error_general(e);
    }
}

bool frmFormatosImpresion::dentro_de_limites()
{
    const std::optional<FueraDeLimites> fuera = fuera_de_limites(formato_en_pantalla());
    if (!fuera)
        return true;
    mensaje(fuera->texto, Icono::Informacion, Botones::Aceptar, windowTitle());
    // A band of -1 means a header box, and columna is then its index in bdCampo.
    if (fuera->banda < 0) {
        bdCampo[fuera->columna]->setFocus();
    } else {
        tabFichero->setCurrentIndex(fuera->banda);
        grid[fuera->banda]->setCurrentIndex(modelo_banda[fuera->banda]->index(fuera->linea - 1, fuera->columna));
        grid[fuera->banda]->setFocus();
    }
    return false;
}

QString frmFormatosImpresion::siguiente_codigo() const
{
    // A proposal, not a reservation: two workstations can be offered the same code, which is why
    // the save checks it again.
    return QString::number(siguiente_codigo_formato(*db::shared()));
}

// True tells the caller to stop: the user cancelled, or a save was refused. False means there was
// nothing to save, it was saved, or the changes are given up.
bool frmFormatosImpresion::pregunta_guardar()
{
    if (!Añadiendo && !Modificado)
        return false;
    const int r = mensaje(QStringLiteral("El formato actual ha sufrido modificaciones. ¿Desea guardar los cambios?"),
                          Icono::Pregunta, Botones::SiNoCancelar, windowTitle());
    if (r == Si) {
        guardar();
        // A refused save keeps the edits: the caller does not go on.
        if (Añadiendo || Modificado)
            return true;
        return false;
    }
    if (r == No) {
        // The edits remain in the boxes; they go when the caller shows another format or closes
        // the window.
        Añadiendo = Modificado = false;
        return false;
    }
    return true;
}

void frmFormatosImpresion::cancelar()
{
    if (Añadiendo) {
        Añadiendo = false;
        // With no formats there is no bookmark to return to, and lee_formato clears the window by
        // itself.
        if (!HayRegistros) {
            lee_formato();
            return;
        }
        // Back to the format that was shown when adding began.
        rs->setBookmark(MarcadorActual);
        lee_formato();
    } else if (Modificado) {
        Modificado = false;
        lee_formato();
    }
}

void frmFormatosImpresion::añadir()
{
    if (Añadiendo || pregunta_guardar())
        return;
    // Enabling comes before clearing, because limpia_todo goes on to switch off what the default
    // type does not use; the other way round habilita would undo that.
    habilita(true);
    limpia_todo();
    tabFichero->setTabEnabled(1, true);
    tabFichero->setTabEnabled(2, true);
    // Called directly, since clearing a ticket mark that was already off raises no signal.
    cambia_ticket();
    // Set after the window has been cleared and before the code is filled in. From here on the
    // boxes no longer mark a change, and guardar treats the format as new.
    Añadiendo = true;
    mostrando = true;
    try {
        bdCampo[0]->setText(siguiente_codigo());
    } catch (const db::Error &e) {
        error_general(e);
    }
    mostrando = false;
    bdCampo[0]->setEnabled(true);
    botones_edicion(true);
    bdCampo[0]->setFocus();
}

void frmFormatosImpresion::eliminar()
{
    if (Añadiendo || !HayRegistros)
        return;
    if (mensaje(QStringLiteral("Confirma la eliminación del formato \n") + bdCampo[0]->text() + QStringLiteral(" - ") +
                    bdCampo[1]->text(),
                Icono::Pregunta, Botones::SiNo, windowTitle()) != Si)
        return;
    try {
        const qint32 codigo = a_largo(bdCampo[0]->text());
        // The neighbour is looked up while the format still exists, as it is the one to show
        // afterwards.
        rs->movePrevious();
        const bool hay_anterior = !rs->bof();
        // 0 when the deleted format was the first in the order; the reopened table is then shown
        // from where opening leaves it.
        const qint32 mostrar = hay_anterior ? rs->value("Codigo").toInt() : 0;
        borra_formato(*db::shared(), codigo);
        abre_tabla(acciones[10]->isChecked() ? 0 : 1);
        HayRegistros = rs->recordCount() != 0;
        if (HayRegistros && hay_anterior) {
            // Same route as in muestra_actual: found through the code index, then carried by
            // bookmark to the order in use.
            rs->setIndex(0);
            rs->seek(db::SeekOp::Equal, {mostrar});
            const db::Bookmark b = rs->bookmark();
            rs->setIndex(acciones[10]->isChecked() ? 0 : 1);
            rs->setBookmark(b);
        }
        Modificado = false;
        lee_formato();
    } catch (const db::Error &e) {
        error_general(e);
    }
}

// The argument is 0 for first, 1 for previous, 2 for next and 3 for last.
void frmFormatosImpresion::mueve(int hacia)
{
    if (!HayRegistros || pregunta_guardar())
        return;
    if (hacia == 0)
        rs->moveFirst();
    else if (hacia == 3)
        rs->moveLast();
    else if (hacia == 1) {
        rs->movePrevious();
        // A step past either end leaves the recordset on no record, so it goes back to the first
        // or the last one before lee_formato reads it.
        if (rs->bof())
            rs->moveFirst();
    } else {
        rs->moveNext();
        if (rs->eof())
            rs->moveLast();
    }
    lee_formato();
}

void frmFormatosImpresion::primero() { mueve(0); }
void frmFormatosImpresion::anterior() { mueve(1); }
void frmFormatosImpresion::siguiente() { mueve(2); }
void frmFormatosImpresion::ultimo() { mueve(3); }

void frmFormatosImpresion::actualizar()
{
    if (pregunta_guardar())
        return;
    try {
        const bool por_codigo = acciones[10]->isChecked();
        abre_tabla(por_codigo ? 0 : 1);
        HayRegistros = rs->recordCount() != 0;
        if (HayRegistros) {
            // The key must suit the index just opened: the code in code order, the description in
            // name order. If format 7 has been deleted and 9 follows, 9 is shown; with nothing
            // after it, the first.
            const QVariant clave = por_codigo ? QVariant(a_largo(bdCampo[0]->text())) : QVariant(bdCampo[1]->text());
            if (!rs->seek(db::SeekOp::GreaterEqual, {clave}))
                rs->moveFirst();
        }
        lee_formato();
    } catch (const db::Error &e) {
        error_general(e);
        // Without its table the window has nothing to show, so it closes after the message.
        close();
    }
}

void frmFormatosImpresion::buscar()
{
    if (pregunta_guardar())
        return;
    frmBuscar b(this);
    b.tabla = Tabla;
    b.Campo1 = QStringLiteral("Codigo");
    b.Campo2 = QStringLiteral("Descripcion");
    b.Actualiza = true;
    b.exec();
    if (!b.Eleccion)
        return;
    const bool por_codigo = acciones[10]->isChecked();
    // The key follows the order in use, as the recordset searches its current index. If the choice
    // is not found the window goes on showing what it had.
    if (rs->seek(db::SeekOp::Equal, {por_codigo ? QVariant(a_largo(b.Resultado1)) : QVariant(b.Resultado2)}))
        lee_formato();
}

void frmFormatosImpresion::orden_codigo()
{
    if (pregunta_guardar())
        return;
    acciones[10]->setChecked(true);
    // Compared by name, so that choosing the order already in use does not jump to the first
    // format. The recordset is empty if the table could not be opened.
    if (rs && rs->index() != rs->indexes().at(0).name) {
        rs->setIndex(0);
        primero();
    }
}

void frmFormatosImpresion::orden_nombre()
{
    if (pregunta_guardar())
        return;
    acciones[11]->setChecked(true);
    // A table with a single index has no second order to change to; the size is tested before
    // at(1) is read.
    if (rs && rs->indexes().size() > 1 && rs->index() != rs->indexes().at(1).name) {
        rs->setIndex(1);
        primero();
    }
}

// Saves what is on screen, unsaved edits included, as a new format. The one it came from keeps its
// stored contents, and the window moves on to the copy.
void frmFormatosImpresion::duplicar()
{
    const QString titulo = windowTitle();
    if (!campos_rellenos())
        return;
    if (!dentro_de_limites())
        return;
    try {
        const QString propuesta = siguiente_codigo();
        QString codigo;
        for (;;) {
            bool aceptado = false;
            // Cut to six characters, so "1234567" is taken as 123456; six digits also fit the
            // integer conversion below. The question is repeated until the answer is all digits,
            // and an empty or cancelled one ends the command.
            codigo = pide_texto(titulo, QStringLiteral("Introduzca el código del nuevo formato"), propuesta, &aceptado)
                         .left(6);
            if (!aceptado || codigo.isEmpty())
                return;
            if (QRegularExpression(QStringLiteral("^\\d+$")).match(codigo).hasMatch())
                break;
            mensaje(QStringLiteral("Solo se permiten códigos numéricos"), Icono::Informacion, Botones::Aceptar, titulo);
        }
        const QString mostrado = bdCampo[0]->text();
        // escribe_registro takes the code from the box, so the new one is put there for the write.
        // The flag keeps this from counting as an edit.
        auto pon_codigo = [this](const QString &c) {
            mostrando = true;
            bdCampo[0]->setText(c);
            mostrando = false;
        };
        try {
            // The text stays empty because the handler below shows its own message for a
            // duplicate.
            if (existe_formato(*db::shared(), codigo.toInt()))
                throw db::Error(db::ErrDuplicateKey, QString());
            pon_codigo(codigo);
            escribe_registro(true);
        } catch (const db::Error &e) {
            // On any failure the box gets back the code of the format on screen, or a later save
            // would go to the wrong one. Errors other than a duplicate go on to the outer handler.
            pon_codigo(mostrado);
            if (e.number() != db::ErrDuplicateKey)
                throw;
            mensaje(QStringLiteral("Ya existe un formato con ese código."), Icono::Informacion, Botones::Aceptar, titulo);
            return;
        }
        Añadiendo = Modificado = false;
        muestra_actual();
    } catch (const db::Error &e) {
        error_general(e);
    }
}

void frmFormatosImpresion::salir()
{
    if (pregunta_guardar())
        return;
    // Inside the main window the frame around this widget is what has to close; on its own, the
    // widget closes itself.
    if (auto *sub = qobject_cast<QWidget *>(parentWidget()); sub && sub->inherits("QMdiSubWindow"))
        sub->close();
    else
        close();
}

void frmFormatosImpresion::nueva_linea(int banda)
{
    QTableView *g = grid[banda];
    QStandardItemModel *m = modelo_banda[banda];
    // Without a current cell the row is -1, which is taken as the first row.
    const int r = std::max(0, g->currentIndex().row());
    // A current row without a field is still free, so no further one is added and blank rows do
    // not pile up.
    if (m->index(r, 0).data().toString().isEmpty())
        return;
    // The new row goes below the current one; lines are numbered by grid row on saving, so the
    // items after it move up by one.
    m->insertRow(r + 1);
    g->setCurrentIndex(m->index(r + 1, 0));
    g->setFocus();
}

void frmFormatosImpresion::borra_linea(int banda)
{
    QTableView *g = grid[banda];
    QStandardItemModel *m = modelo_banda[banda];
    const int r = std::max(0, g->currentIndex().row());
    // The last remaining row is emptied instead of removed, which keeps the rule that a grid has
    // at least one.
    if (m->rowCount() <= 1) {
        for (int c = 0; c < 13; ++c)
            m->setItem(0, c, new QStandardItem);
    } else {
        m->removeRow(r);
    }
    // Stays at the same place, or on the new last row when the last was removed: deleting row 4 of
    // rows 0 to 4 leads to row 3.
    g->setCurrentIndex(m->index(std::min(r, m->rowCount() - 1), 0));
    g->setFocus();
}

} // namespace impresion
