// The print-format designer: creates, browses, changes, duplicates and deletes the print formats
// of every document type, with the items of their three bands edited in grids.
#pragma once

#include "printing/formato.h"
#include "services/comandos.h"
#include "services/ventanas/ventanas.h"

#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace db { class TableRecordset; }

namespace impresion {

class frmFormatosImpresion;

// A box of the format's header: the keys it takes, its length, its caption and its place.
enum class FiltroCaja { Texto, Digitos, Decimal };
struct CajaFormato {
    int caja, maximo;
    FiltroCaja filtro;
    bool negrita;
    int etiqueta;               // its caption's label
    const char *titulo;
    int fila, columna, columnas;   // the caption's cell in the header grid, the box in the next; row -1: a band page's
    int unidad;                 // the "cm." label after the box; -1 none
};
const std::vector<CajaFormato> &cajas_cabecera();

// A command of the designer: its toolbar button, its key, its hint and the member it runs.
using ComandoFormatos = servicios::Comando<frmFormatosImpresion>;

class frmFormatosImpresion : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmFormatosImpresion(QWidget *padre = nullptr);
    ~frmFormatosImpresion() override;
    int contextoAyuda() const override { return 9200; }

    // Window state.
    bool Añadiendo = false;
    bool Modificado = false;
    bool HayRegistros = false;

    // Record commands.
    void guardar();
    void cancelar();
    void añadir();
    void eliminar();
    void primero();
    void anterior();
    void siguiente();
    void ultimo();
    void actualizar();
    void buscar();
    void orden_codigo();
    void orden_nombre();
    void duplicar();
    void salir();
    void ayuda();
    // The designer's commands, in toolbar order.
    static const std::vector<ComandoFormatos> &comandos();
    // True when the user answered Cancel to the change question.
    bool pregunta_guardar();

    // The fonts the "Fuente" column offers, read at the load.
    const QStringList &fuentes_pantalla() const { return fuentes; }
    // The field names the "Campo" column offers for the type shown and a band (0, 1, 2).
    QStringList campos_banda(int banda) const { return catalogo[banda]; }
    // A blank row below the current one of a band's grid; deleting the current row.
    void nueva_linea(int banda);
    void borra_linea(int banda);

    QToolBar *toolFichero;
    QAction *acciones[16] = {};
    QLineEdit *bdCampo[10];
    QLabel *etiCampo[21] = {};
    QComboBox *comFichero;
    QCheckBox *chkTicket, *chkTamaño, *chkDetalle;
    QToolButton *btnAbrir, *btnEditar;
    QTabWidget *tabFichero;
    QTableView *grid[3];
    QStandardItemModel *modelo_banda[3];
    QPushButton *btnNuevo[3], *btnEliminar[3];

    static const QStringList Colores;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLabel *etiqueta(int n, const QString &t);
    void construye_cabecera(QVBoxLayout *raiz);
    void construye_bandas(QVBoxLayout *raiz);
    void pon_atajos();
    // The code (of a new format) and the name are filled; else it says which is not, on its box.
    bool campos_rellenos();
    void lee_formato();
    // Writes the window's format: a new one (its code must still be free) or the one shown (it
    // must still be as it was read). Throws db::Error.
    void escribe_registro(bool nuevo);
    FormatoImpresion formato_en_pantalla() const;
    void limpia_todo();
    void pon_fichero(const QString &fichero);
    void habilita(bool si);
    void botones_edicion(bool si);
    void cambia_fichero();
    void marca_modificado();
    void cambia_ticket();
    void muestra_actual();
    void abre_tabla(int indice);
    // The next (1) or previous (-1) enabled band page, with the focus in its grid.
    void pasa_pagina(int paso);
    // 0 first, 1 previous, 2 next, 3 last; after the change question.
    void mueve(int hacia);
    QString siguiente_codigo() const;
    // A band grid's columns: each at least its layout width (and its caption), wider for what it shows.
    int ancho_minimo(int banda, int columna) const;
    void ajusta_columnas(int banda);
    // False, having told the user and put the focus on it, when a position or size on screen falls
    // outside the format's paper or ticket.
    bool dentro_de_limites();

    std::unique_ptr<db::TableRecordset> rs;
    std::optional<FormatoImpresion> leido;   // the shown format as it was read
    db::Bookmark MarcadorActual = 0;
    QStringList catalogo[3];
    QStringList fuentes;
    bool mostrando = false;   // filling the window: changes are not the user's
};

} // namespace impresion
