// The activity tabs of the master windows: statistics, monthly totals (list and chart),
// documents, and the list of related records. Each tab is filled only on request (F5).
#pragma once

#include "masters/ventanas/actividad_cajas.h"
#include "masters/frmFichero.h"

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QChartView;
class QChart;

namespace maestros {

// The check by access password 0 that every activity tab runs first.
bool acceso_actividad(const QString &titulo);

using CalculoEstadisticas = std::function<FilasEstadisticas(qint32 codigo, const RangoFechas &, const QStringList &)>;
// For a party whose code is a text (machines).
using CalculoEstadisticasTexto =
    std::function<FilasEstadisticas(const QString &codigo, const RangoFechas &, const QStringList &)>;
using CalculoColumnas = std::function<FilasColumnas(qint32 codigo, const RangoFechas &, const QStringList &)>;
// A machine filter: empty for "[Todos]".
using CalculoAcumuladosMaquina =
    std::function<std::vector<MesCalculado>(qint32 codigo, const std::optional<QString> &maquina, const QStringList &)>;

// "[Todos]" and the machines in code order, each entry standing for its code; the machines are
// read when the combo is first shown.
void llena_maquinas(QComboBox *combo);
std::optional<QString> maquina_elegida(const QComboBox *combo);

// Columns take their least widths in twips and grow to fit the rows' and the header's texts.
void ajusta_columnas(QTreeWidget *lista, const std::vector<int> &anchos_twips);
// The same from the rows' texts as they were put in the list.
void ajusta_columnas(QTreeWidget *lista, const std::vector<int> &anchos_twips, const std::vector<QStringList> &filas);

class PestanaEstadisticas : public PestanaActividad {
    Q_OBJECT
public:
    // palabras: the print title's words after "Estadísticas " ("del cliente ").
    PestanaEstadisticas(frmFichero *ventana, CalculoEstadisticas calculo, const QString &palabras);
    void limpia() override;
    QWidget *foco() override;
    bool tecla(int clave) override;
    void inicio_estadisticas();
    // The code is taken as typed, a text, rather than as a number.
    void calcula_por_texto(CalculoEstadisticasTexto calculo) { m_calculo_texto = std::move(calculo); }
    // One column of values per title after the first ("Maquina", "[Todos]", the machines...); the
    // titles are read when the tab is first shown or computed.
    void calcula_por_columnas(std::function<QStringList()> titulos, CalculoColumnas calculo);
    // The boxes whose texts follow the code in the print title, joined by blanks (the name by default).
    QList<int> campos_titulo = {1};
    // The print title names the record by those boxes alone, without the code (the company).
    bool titulo_sin_codigo = false;
    // The captions and least widths (twips) of the two columns; by default none and 2000 each.
    void columnas(const QStringList &cabeceras, const std::vector<int> &anchos);
    void muestra_estadisticas();
    void imprime_estadisticas(bool solo_seleccion);

    QTreeWidget *lvEstadisticas;
    QToolBar *toolEstadisticas;
    QCheckBox *chkFecha;
    QLabel *etiFecha[2];
    QLineEdit *texFecha[2];
    QCheckBox *chkIncluir;

private:
    frmFichero *m_ventana;
    CalculoEstadisticas m_calculo;
    CalculoEstadisticasTexto m_calculo_texto;
    CalculoColumnas m_calculo_columnas;
    std::function<QStringList()> m_lee_titulos;
    QStringList m_titulos;
    void lee_titulos();
    QString m_palabras;
    QStringList m_cabeceras;
    std::vector<int> m_anchos;

protected:
    void showEvent(QShowEvent *e) override;
};

using CalculoAcumulados = std::function<std::vector<MesCalculado>(qint32 codigo, const QStringList &)>;
using CalculoAcumuladosTexto = std::function<std::vector<MesCalculado>(const QString &codigo, const QStringList &)>;

class PestanaAcumulados : public PestanaActividad {
    Q_OBJECT
public:
    // formato_cantidad: the format kind of the quantity columns (none: counts).
    PestanaAcumulados(frmFichero *ventana, std::vector<SerieMensual> series, CalculoAcumulados calculo,
                      const QString &palabras, std::optional<int> formato_cantidad);
    void limpia() override;
    QWidget *foco() override;
    bool tecla(int clave) override;
    void inicio_acumulados();
    // The code is taken as typed, a text, rather than as a number.
    void calcula_por_texto(CalculoAcumuladosTexto calculo) { m_calculo_texto = std::move(calculo); }
    // The boxes whose texts follow the code in the print title, joined by blanks (the name by default);
    // with corto_teclas, F8 and F9 print the title up to the code.
    QList<int> campos_titulo = {1};
    bool corto_teclas = false;
    // The print title names the record by those boxes alone, without the code (the company).
    bool titulo_sin_codigo = false;
    void muestra_acumulados();
    void imprime(bool solo_seleccion, bool corto = false);
    void muestra_tabla(bool tabla);
    void dibuja_grafico();          // comAcumulados1_Click
    void tipo_grafico();            // comAcumulados2_Click
    // The chart's points (label and value), as drawn.
    QList<QPair<QString, double>> puntos() const { return m_puntos; }
    // The figures of one machine or of all, chosen in the tab ("Máquina:").
    void calcula_por_maquina(CalculoAcumuladosMaquina calculo);
    QLabel *etiMaquina = nullptr;
    QComboBox *comMaquina = nullptr;

    QTreeWidget *lvAcumulados;
    QToolBar *toolAcumulados;
    QComboBox *comAcumulados1;
    QComboBox *comAcumulados2;
    QLabel *etiAcumulados[2];
    QCheckBox *chkIncluir;
    QChartView *graAcumulados;

private:
    int columna_importe(size_t serie) const;
    std::vector<int> anchos_columnas() const;
    frmFichero *m_ventana;
    std::vector<SerieMensual> m_series;
    CalculoAcumulados m_calculo;
    CalculoAcumuladosTexto m_calculo_texto;
    CalculoAcumuladosMaquina m_calculo_maquina;
    QHBoxLayout *m_fila_opciones = nullptr;
    QString m_palabras;
    std::optional<int> m_formato;
    QList<QPair<QString, double>> m_puntos;
    bool m_grafico_pendiente = false;   // redrawn when the tab is next shown
protected:
    void showEvent(QShowEvent *e) override;
};

// The keys of a tab listing records: F5 fills the list, F6 opens the selected row's record, F8
// prints the list and F9 its selected rows; true when the key is one of them.
bool teclas_lista(int clave, const std::function<void()> &lista, const std::function<void()> &abre,
                  const std::function<void(bool)> &imprime);

class PestanaDocumentos : public PestanaActividad {
    Q_OBJECT
public:
    // The party's documents: its types (with their classes) and the field tying them to the record.
    PestanaDocumentos(frmFichero *ventana, calculos::Parte parte, const QString &titulo_impresion);
    PestanaDocumentos(frmFichero *ventana, std::vector<TipoDocumentoLista> tipos, const QString &campo_parte,
                      const QString &titulo_impresion);
    void limpia() override;
    QWidget *foco() override;
    bool tecla(int clave) override;
    void inicio_documentos();
    void carga_documentos();
    // The next page of rows after those listed; false when every row is listed. ajusta: the
    // columns fitted to every row listed (a run of pages fits them once, after the last).
    bool muestra_documentos(bool ajusta = true);
    // Every row not yet listed (before sorting and printing).
    void muestra_todos();
    // The balance of every row is being added up, a stretch at a time, after the first page.
    bool sumando() const { return m_suma.activa; }
    // The selected rows' balance; with every row selected (Ctrl+A), the balance less the listed rows
    // taken out of the selection since.
    void suma_seleccionados();
    bool todos_seleccionados() const { return m_todos; }
    void abre_documento();
    void imprime_documentos(bool solo_seleccion);
    // The boxes whose texts follow the code in the print title (the name by default); with
    // rango_en_titulo the title ends with the date range while it is on.
    QList<int> campos_titulo = {1};
    bool rango_en_titulo = false;
    // The balance and the selected rows' balance, as numbers (quantities for a party of lines).
    double saldo() const { return m_saldo; }
    double saldo_seleccionados() const { return m_seleccionados; }
    // A machine filter and a "Maquina" column, without balances; the print names the machine.
    void con_maquinas();
    QLabel *etiMaquina = nullptr;
    QComboBox *comMaquina = nullptr;

    QComboBox *comTipDocumentos;
    QCheckBox *chkIncluir;
    QCheckBox *chkFecha;
    QLabel *etiFecha[2];
    QLineEdit *texFecha[2];
    QToolBar *toolDocumentos;
    QTreeWidget *lvDocumentos;
    QLabel *Label50, *Label51;
    QLabel *etiNombre50, *etiNombre51, *etiEuro50, *etiEuro51;

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    void muestra_saldo(QLabel *principal, QLabel *otra, double valor);
    // What a row adds to a balance: by its type's class with "[Todos]", its amount with one type;
    // tickets less what was handed over.
    double efecto(const TipoDocumentoLista &tipo, double importe, double entrega) const;
    frmFichero *m_ventana;
    calculos::Parte m_parte;
    std::vector<TipoDocumentoLista> m_tipos;
    QString m_titulo;
    bool m_con_empresa = false;
    bool m_maquinas = false;
    QHBoxLayout *m_fila_tipos = nullptr;
    bool m_comision = false;   // parties paid by commission: "% Comisión" and "Imp. Total" as well
    bool m_lineas = false;     // rows of document lines: "Cantidad" and "Precio", totals of quantities
    bool m_con_tercero = false;   // "Cliente/Proveedor" after the date
    int m_col_importe = 3, m_col_entrega = 4;
    std::vector<int> m_anchos;   // least widths in twips
    double m_saldo = 0, m_seleccionados = 0;
    struct Fila {
        int tipo;
        double importe, entrega;
    };
    std::vector<Fila> m_filas;   // the figures of the listed rows
    // The list's passes (a company file and a type each, in the list's order) and where a reading
    // of them stands: the rows are listed a page at a time and the balance added up apart.
    struct Paso {
        QString clausula;
        int tipo;
    };
    std::vector<Paso> m_pasos;
    struct Lectura {
        size_t paso = 0;
        calculos::Tramo tramo;
        bool activa = false;
    };
    struct Tramo {
        std::vector<calculos::FilaParte> filas;
        size_t paso = 0;
        bool fin_paso = false;
    };
    Tramo lee(Lectura &l, int limite, bool solo_importes);
    void suma_tramo();
    void prepara_lectura();
    calculos::Claves m_claves;
    RangoFechas m_rango;
    Lectura m_lista, m_suma;
    double m_suma_paso = 0;
    int m_generacion = 0;   // a clearing stops a balance being added up
    // Every row stands selected, listed or not, but for the listed rows unselected since; kept while
    // the selection changes only by keys and clicks with Ctrl.
    bool m_todos = false;
    bool m_con_control = false;   // the latest key or click held Ctrl
};

// Records of a table that name the shown one in a field, and the window that opens them.
struct ListaRelacionada {
    QString tabla, campo;
    QStringList campos, cabeceras;   // the columns: fields read and header texts
    std::vector<int> anchos;         // least widths in twips
    QString ventana;                 // opened on the first column's text
    QString consejo_ver;             // tooltip of the "ver" button
};

// What a list of related records shows: its columns, its rows for the shown code, and the window
// that opens a row by its first column.
struct Relacionados {
    QStringList titulos;
    std::vector<int> anchos;        // twips
    std::function<std::vector<QStringList>(qint32 codigo)> filas;
    QString ventana;                // "frmArticulos"
    QString consejo_ver;            // tooltip of the button "ver"
};

// The list of records related to the shown one (the articles of a tax type or a family, the
// machines of a machine type).
class PestanaRelacionados : public PestanaActividad {
    Q_OBJECT
public:
    PestanaRelacionados(frmFichero *ventana, const QString &campo_articulo, const QString &titulo_impresion);
    PestanaRelacionados(frmFichero *ventana, ListaRelacionada lista, const QString &titulo_impresion);
    PestanaRelacionados(frmFichero *ventana, Relacionados relacion, const QString &titulo_impresion);
    void limpia() override;
    QWidget *foco() override;
    bool tecla(int clave) override;
    void lista_relacionados();
    void abre_relacionado();
    void imprime_relacionados(bool solo_seleccion);

    QToolBar *toolArticulos;
    QTreeWidget *lvArticulos;

private:
    frmFichero *m_ventana;
    Relacionados m_relacion;
    QString m_titulo;
};

} // namespace maestros
