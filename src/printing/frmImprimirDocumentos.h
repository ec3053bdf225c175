// The print dialog of documents and treasury records: the current record, all of them, a selection
// by one or two conditions or a text search; copies; the printer; the HTML copy to the browser or
// by e-mail.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace impresion {

class frmImprimirDocumentos : public QDialog {
    Q_OBJECT
public:
    explicit frmImprimirDocumentos(QWidget *padre = nullptr);

    // Set by the opening window before carga().
    QString tabla;             // "Cabecera " + document type, or a treasury table
    qint32 CodigoFormato = 0;
    QString CodigoRegistro;    // seven digits for documents (series and counter)

    // The window's load: captions, field lists, operators, printers, copies.
    void carga();
    // The document name: tabla less its "Cabecera ".
    QString documento() const;

    QLabel *etiFormato1, *etiFormato2;
    QComboBox *comImpresora;
    QPushButton *btnPropiedades;
    QLineEdit *texCopias;
    QToolButton *updownCopias[2];
    QRadioButton *optActual, *optTodos, *optSeleccion, *optBusqueda;
    QGroupBox *frameSeleccion, *frameBusqueda;
    QCheckBox *chkSeleccion[2];
    QComboBox *comCampoSeleccion[2], *comOperador1[2], *comOperador2;
    QLineEdit *texSeleccion[2];
    QComboBox *comCampoBusqueda;
    QLineEdit *texBusqueda;
    QRadioButton *optBusEmpieza, *optBusContiene, *optBusTermina;
    QCheckBox *chkBusMayusculas;
    QPushButton *btnImprimir, *btnSalir, *btnWeb, *btnEmail;

    // The records the chosen option prints, in key order (the print loop's numbers).
    std::vector<qint32> registros_elegidos() const;

    // The entry of the printer list that prints into PDF files, after the installed printers.
    static inline const QString ImpresoraPdf = QStringLiteral("Archivo PDF en carpeta");
    bool pdf_elegido() const;

private:
    void opciones();
    void condicion(int i);
    int copias() const;
    void imprimir();
    // The PDF printer's folder, asked at its first print; empty when the user gave none.
    QString carpeta_pdf();
    QString m_carpeta_pdf;
    QString copia_html();
    void web();
    void email();
};

} // namespace impresion
