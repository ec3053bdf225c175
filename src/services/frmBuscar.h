// The record search dialog: lists a table's records (all, a range of one field, or a text pattern
// on one field), sorts by any column, and returns the chosen record's first two columns, or the
// ticked codes in multiple-selection mode. Rows are read a page at a time as the list scrolls, and
// a cell that looks other records up is worked out only when it is shown.
#pragma once

#include "services/columnas_busqueda.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace servicios {

class ModeloBusqueda;

class frmBuscar : public QDialog {
    Q_OBJECT
public:
    explicit frmBuscar(QWidget *parent = nullptr);
    ~frmBuscar() override;

    // Set by the opening window before showing the dialog.
    QString tabla;
    QString Campo1;
    QString Campo2;
    bool Actualiza = false;
    QString CampoBusqueda;
    bool SeleccionMultiple = false;
    bool NoCompuestos = false;
    bool SoloMaterial = false;
    bool SoloManodeObra = false;
    long modelo = 0;                  // 100: the deferred tickets of the point of sale
    // The usual setup: the codes of campo1 and the texts of campo2 of tabla, searched in busqueda,
    // nothing written back, several chosen at once when multiple.
    void busca_en(const QString &tabla, const QString &campo1, const QString &campo2, const QString &busqueda,
                  bool multiple = false);

    // Read by the opening window after the dialog has closed.
    bool Eleccion = false;
    QString Resultado1;
    QString Resultado2;

    // Controls.
    QRadioButton *optTodos;
    QRadioButton *optSeleccion;
    QGroupBox *frameSeleccion;
    QComboBox *comCampoSeleccion;
    QLabel *etiCampo[2];
    QLineEdit *texSeleccion[2];
    QRadioButton *optBusqueda;
    QGroupBox *frameBusqueda;
    QComboBox *comCampoBusqueda;
    QRadioButton *optBusEmpieza;
    QRadioButton *optBusContiene;
    QRadioButton *optBusTermina;
    QLineEdit *texBusqueda;
    QTableView *lvRegistros;
    QPushButton *btnSeleccionar;
    QPushButton *btnCancelar;
    QPushButton *btnActualizar;

    // Refreshes the list with the current mode and criteria (F5).
    void llena_lista();
    // Chooses the highlighted row (Enter in the list, double click, "&Seleccionar").
    void selecciona_registro();
    void cancelar();
    // A click on a column header: ascending, then descending.
    void ordena_columna(int columna);

    // What the list shows, for the windows that read it and for tests.
    int filas() const;
    QString texto(int fila, int columna) const;
    int imagen_columna(int columna) const;   // 1 ascending, 2 descending, 0 none
    void marca_fila(int fila, bool marcada); // ticks a row in multiple-selection mode

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void primera_activacion();
    void modo_seleccion();
    void modo_busqueda();
    void modo_todos();
    void activa_controles(bool seleccion, bool busqueda);   // of the selection and of the search
    bool criterios(QString &donde, QVariantList &parametros);

    bool m_cargada = false;
    bool m_activada = false;
    std::shared_ptr<db::Database> m_base;   // the company, or the agenda file for "Telefonos"
    ModeloBusqueda *m_modelo = nullptr;
};

// Opens the search on a table for a code field: on a choice the code and the name are written
// into the two controls and the focus leaves the code field, so that its own check runs.
void busca_registro(QLineEdit *codigo, QWidget *nombre, const QString &tabla, const QString &campo1,
                    const QString &campo2, bool actualiza = true, const QString &campo_busqueda = QString(),
                    bool seleccion_multiple = false);

// A text pattern of the search (wildcards "*", "?", "#", "[...]" and "[!...]") as a GLOB pattern.
QString patron_glob(const QString &patron);

} // namespace servicios
