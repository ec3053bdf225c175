// What the desk-utility windows share: loading at first show, closing itself at the first
// activation when the load failed, the window's Ctrl shortcuts and the toolbar hints.
#pragma once

#include "services/ventanas/ventanas.h"

#include <functional>
#include <memory>

class QAction;
class QToolBar;

namespace db { class Database; }

namespace utilidades {

class VentanaUtilidad : public servicios::Ventana {
    Q_OBJECT
public:
    using servicios::Ventana::Ventana;

    bool Cargado = false;
    // Closes the window (its MDI frame too).
    void salir();

protected:
    // Builds the window's state; sets Cargado. Failures are the window's to report.
    virtual void carga() = 0;
    // Every activation after a successful load.
    virtual void activacion() {}
    // The frame has a minimize button (never a maximize one).
    virtual bool conMinimizar() const { return false; }

    void showEvent(QShowEvent *e) override;
    // A key for the whole window, seen before its controls.
    void atajo(const QKeySequence &tecla, std::function<void()> accion);
    // A text button of the toolbar, named clave, that runs accion.
    QAction *comando(QToolBar *barra, const char *clave, const QString &texto, const QString &consejo,
                     std::function<void()> accion);
    // The "Ayuda" (F1 on the window) and "Salir" buttons that end a utility's toolbar, under these
    // captions and the exit's tooltip.
    void comandos_ayuda_salir(QToolBar *barra, const QString &ayuda = QStringLiteral("Ayuda"),
                              const QString &salida = QStringLiteral("Salir"),
                              const QString &consejo_salida = QStringLiteral("Salir (Ctrl+S)"));
    // The window's toolbar of text buttons, "toolFichero", opened by a separator.
    QToolBar *barra_textos();
    // That toolbar with one command and its hint, a separator, then Ayuda and Salir, the exit
    // hinted by pista_salida.
    QToolBar *barra_un_comando(const char *clave, const QString &texto, const QString &consejo, std::function<void()> accion,
                               const QString &pista, const QString &pista_salida);
    // Toolbar hints by button position (from 1); positions without one empty the panel.
    void pistas_barra(QToolBar *barra, std::function<QString(int)> pista);
    bool eventFilter(QObject *o, QEvent *e) override;
    // Loading a window on the agenda file: centred, the file opened and its table tabla found, then
    // prepara; any failure leaves the window unloaded and without the file, told by error_general.
    // True when loaded.
    bool carga_agenda(std::shared_ptr<db::Database> &agenda, const QString &tabla, const std::function<void()> &prepara);
    // Closing a loaded window on the agenda file: the shown page written by guarda, then the file
    // closed, each failure told by error_general; the window is no longer loaded.
    void cierra_agenda(std::shared_ptr<db::Database> &agenda, const std::function<void()> &guarda);

private:
    void activa();
    bool m_mostrada = false;
    QToolBar *m_barra = nullptr;
    std::function<QString(int)> m_pista;
};

} // namespace utilidades
