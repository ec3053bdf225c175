// "Importación de Datos de otras Empresas": one master table of another company's file into the
// open company, rows matched by key.
#pragma once

#include "admin/traspaso.h"
#include "services/ventanas/ventanas.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace admin {

class frmImportacionDatos : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmImportacionDatos(QWidget *parent = nullptr);

    QLineEdit *bdCampo[3] = {};        // 0 the source file; 1 and 2 the document numbers (documents only)
    QToolButton *btnAbrir = nullptr;
    QLabel *etiNombre[4] = {};         // code, name, legal name, year of the source company
    QComboBox *comFichero = nullptr;
    QComboBox *comSobreescribir = nullptr;
    QCheckBox *chkPrecios = nullptr;
    QCheckBox *chkResumen = nullptr;
    QPushButton *btnProcesar = nullptr;
    QPushButton *btnCerrar = nullptr;
    QProgressBar *pbTraspaso = nullptr;

    void actualiza_emp_origen();
    // The run of the Click of "&Procesar".
    virtual void procesa();

protected:
    frmImportacionDatos(QWidget *parent, bool documentos);
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    virtual void carga_ficheros();
    void elige_fichero();
    QString ruta_destino() const;
    // Runs corre with op, the progress bar and the status bar following it, then says how it ended
    // (with the count of que imported when the summary is asked); an error is shown instead.
    void importa(OpcionesTraspaso op, const QString &que, const std::function<int(const OpcionesTraspaso &)> &corre);
    // The source company's password, asked once per run before anything of it is read or shown;
    // false (told) when it was not given or the file cannot be read.
    bool origen_permitido();
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGridLayout *m_opciones = nullptr;
    QLabel *m_etiSobreescribir = nullptr;
    bool m_documentos = false;
    QString m_rechazado;   // the source whose password was last refused

private:
    void construye();
};

} // namespace admin
