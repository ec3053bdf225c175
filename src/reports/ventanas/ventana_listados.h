// What the listing and analysis windows share: the report list and its rows, the report list on a
// model of its own, and the frame of both windows with their common controls, their printing,
// selection printing, text export, font choice and command keys.
#pragma once

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/listas.h"
#include "services/ventanas/ventanas.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace informes {

// A report list in "Courier New" 9 pt, rows selectable, sorted by a click on a column header; a
// cell is aligned as its column's header unless it has an alignment of its own.
QTreeWidget *lista_informe(QWidget *padre, const QString &nombre);

// A row of a report list that keeps its texts as one list, shared with the run that made them,
// rather than a value per cell: a list of many thousand rows fills at once. A row made without
// texts composes them when one is first asked for (shown, printed, exported or sorted).
class FilaInforme : public servicios::FilaLista {
public:
    explicit FilaInforme(QStringList textos) : m_textos(std::move(textos)), m_compuesta(true) {}
    QVariant data(int columna, int rol) const override;
    void setData(int columna, int rol, const QVariant &valor) override;
    QTreeWidgetItem *clone() const override;

protected:
    FilaInforme() = default;
    virtual QStringList compone() const { return {}; }

private:
    const QStringList &textos() const;
    mutable QStringList m_textos;
    mutable bool m_compuesta = false;
};

// The rows of a report list kept by a model of its own, as the run made them, each cell's text
// composed when it is shown, printed, exported or sorted. A row's selection is a mark of the row
// in the model, which the run sets and the list's clicks and keys change: a byte a row however
// many rows are marked, where a selection model would keep a range for each.
class ModeloInforme : public QAbstractTableModel, public servicios::TextosCeldas {
public:
    explicit ModeloInforme(QObject *padre = nullptr) : QAbstractTableModel(padre) {}

    struct Columna {
        QString titulo;
        Qt::Alignment alineacion{};   // none: the cells take the list's default
    };
    // The columns, without rows.
    void pon_columnas(std::vector<Columna> columnas);
    // One more column at the end, the rows kept.
    void añade_columna(Columna columna);
    QString titulo(int columna) const   // "" for no column
    {
        return columna >= 0 && columna < int(m_columnas.size()) ? m_columnas[size_t(columna)].titulo : QString();
    }
    // The picture of a column's header: 1 ascending, 2 descending, 0 none.
    int imagen(int columna) const { return m_columnas.at(size_t(columna)).imagen; }
    void pon_imagen(int columna, int imagen, const QIcon &icono);
    // The rows in the order of one column's texts, compared without regard to case; rows of the
    // same text keep their order.
    void ordena(int columna, bool descendente);

    bool marcada(int fila) const { return m_marcas[size_t(m_orden[size_t(fila)])] != 0; }
    // The run's row shown at that place.
    int fila_corrida(int fila) const { return m_orden[size_t(fila)]; }
    // The marks of the rows shown from primera to ultima set, toggled or cleared: the first
    // and last rows whose mark changed, or an empty range.
    enum class Marca { Pon, Quita, Invierte };
    std::pair<int, int> marca(int primera, int ultima, Marca como);
    std::pair<int, int> quita_marcas();
    // The marks as they were of the rows a selection changed, by their place in the run.
    struct MarcaGuardada {
        int fila;
        char marca;
    };
    std::vector<MarcaGuardada> marcas_de(int primera, int ultima) const;
    std::pair<int, int> repone(const std::vector<MarcaGuardada> &marcas);
    // The view repaints the rows shown from primera to ultima.
    void marcas_cambiadas(std::pair<int, int> filas);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    void texto_celda(int fila, int columna, QString &texto) const override { texto_en(m_orden[size_t(fila)], columna, texto); }

protected:
    // The rows of a run in its own order, and their marks; between beginResetModel and endResetModel.
    void pon_filas(int filas, std::vector<char> marcas);
    // The text of a cell of the run's row fila.
    virtual QString texto(int fila, int columna) const = 0;
    // The same into a text given, which a model may fill reusing its room.
    virtual void texto_en(int fila, int columna, QString &t) const { t = texto(fila, columna); }

private:
    struct Cabecera : Columna {
        int imagen = 0;
        QIcon icono{};
    };
    std::vector<Cabecera> m_columnas;
    std::vector<int> m_orden;     // the run's row shown at each place
    std::vector<int> m_lugar;     // the place of each of the run's rows
    std::vector<char> m_marcas;   // by the run's row
};

// A report list on such a model, as lista_informe makes one: its rows painted as selected from
// their marks, selected by the mouse and the keys as that list's rows, sorted by a click on a
// column header.
QTreeView *vista_informe(QWidget *padre, const QString &nombre, ModeloInforme *modelo);
// Such a list sorted by one column's texts, as a click on its header sorts it: the other columns
// lose their picture, this one shows the direction.
void ordena_columna(QTreeView *lista, ModeloInforme *modelo, int columna, bool descendente);

// The frame of the listing and analysis windows. It makes the toolbar ("pantalla", "impresora",
// "archivo", "fuente", "seleccion", "salir"), the printer list and its set-up button, the copies
// box with its arrows, "Cabecera Emp." and the progress bar, and prints, exports and changes the
// font of what the window's list shows. A window makes its list, lays these out and gives its
// run, the subtitle and footers of its printed list, its count label and the file name it proposes.
class VentanaListado : public servicios::Ventana {
    Q_OBJECT
public:
    // copias_minimas: the lowest number the down arrow of the copies box reaches.
    VentanaListado(QWidget *parent, int copias_minimas);

    QToolBar *toolListados = nullptr;
    QComboBox *comImpresora = nullptr;
    QPushButton *btnPropiedades = nullptr;
    QLineEdit *bdCampo0 = nullptr;
    QCheckBox *chkCabecera = nullptr;
    QProgressBar *pbListados = nullptr;
    QTreeWidget *lvSumas = nullptr;   // the sums list printed after the list while it shows; none by default

    // The list once per copy, with the window's subtitle and footers and, while shown, the sums.
    void imprime_listado();
    // The selected rows once per copy, with the page heading alone.
    void imprime_seleccion();
    // The save dialog "Listado en Fichero", then the text file.
    void exporta_listado();
    // The text file of the list at ruta, the count label as its footer.
    void exporta_en(const QString &ruta);
    // The font dialog on the list (and the sums list).
    void cambia_fuente();

protected:
    // What the printed list and the text file carry besides the rows.
    struct TextosListado {
        QString subtitulo;          // the printed list's first subtitle
        QString pie1, pie2;         // its footer lines
        QString fichero;            // the name the save dialog proposes
    };
    virtual void carga_listado() = 0;                            // the set-up at the first showing
    virtual void llena_listado() = 0;                            // the "pantalla" command
    virtual TextosListado textos_listado() const = 0;

    // The first showing runs carga_listado, sizes the window to the screen and centres it; a failure is told and the
    // window closes itself.
    void showEvent(QShowEvent *e) override;
    void toma_tamano_pantalla();
    // A run into the list: the focus on the list once it is filled; a failure told, the progress
    // bar hidden and the pointer back.
    void corre_listado(const std::function<void()> &llena);
    // The controls of range line i, named with its number: its check box, "Desde:", the from-box,
    // "Hasta:" and the to-box.
    std::tuple<QCheckBox *, QLabel *, QLineEdit *, QLabel *, QLineEdit *> linea_rango(int i);
    // A range as a printed subtitle shows it: its caption, "Desde:" and "Hasta:" with its bounds.
    static QString subtitulo_rango(const QString &titulo, const QLineEdit *desde, const QLineEdit *hasta);

    // F5, F8, F9, Ctrl+S run their command, Ctrl+F does nothing, Enter and Esc move to the next
    // or the previous control (but on a button): true when the key was taken.
    bool tecla_listado(const QKeyEvent *k, const QObject *control);
    // The tab order of the window's controls, the frame's among them, in this order.
    static void ordena_tabulacion(const std::vector<QWidget *> &controles);

    // The window's list, which the frame prints, exports and gives the font and the focus.
    QTreeView *listaVentana = nullptr;
    QHBoxLayout *cajaCopias = nullptr;   // the copies box and its arrows, for the window's layout
    QLabel *etiCuenta = nullptr;         // the count label, the window's own: the text file's last line

private:
    bool m_primera = true;
};

} // namespace informes
