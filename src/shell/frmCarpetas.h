// Folder chooser "Seleccionar Carpeta", and the two ways callers use to pick a folder.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QLabel;
class QPushButton;

namespace shell {

class frmCarpetas : public QDialog {
    Q_OBJECT
public:
    explicit frmCarpetas(QWidget *parent = nullptr);

    QString carpeta;          // in: start folder
    QString Resultado;        // out: chosen folder; "" when cancelled
    bool Eleccion = false;    // out: true when accepted

    QComboBox *driveCarpetas = nullptr;
    QListWidget *dirCarpetas = nullptr;
    QLabel *etiRuta = nullptr;
    QPushButton *btnAceptar = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The folder list's current path (the folder last opened in it).
    QString ruta() const { return m_ruta; }
    // Opens a folder in the list; false (reported) when it cannot be read.
    bool abre_ruta(const QString &ruta);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void coloca_en_carpeta();
    void cambia_unidad(int indice);
    QString m_ruta;
    bool m_situando = false;
};

// Lets the user pick a folder starting at the box's text; puts the choice into the box.
// The program folder is the current folder again afterwards.
void elige_carpeta(QLineEdit *caja);

// The system's folder dialog opened on inicial; the chosen folder, or "" when cancelled.
QString explora_carpeta(const QString &inicial, QWidget *propietario, const QString &titulo);

} // namespace shell
