// The field checks on the fields themselves.
#include "services/ventanas/comprobaciones_cajas.h"

#include "platform/desktop/type_ahead.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace servicios {

// Runs text checks on line edits and folder checks on paths, telling refusals in message boxes.
// The bank and postcode wrappers copy the box's text, let the text overload rewrite the copy and
// write it back. Date boxes go through comprueba_fecha, both when left and when their value is
// about to be used. A counter held up by DevuelveFoco silences the leaving checks of other date
// boxes while a refused one gets the focus back.
bool comprueba_nif(QLineEdit *campo)
{
    if (!campo)
        return true;
    QString texto = campo->text();
    const bool rechazado = muestra_rechazo(comprueba_nif(texto));
    // Written back even after a refusal, but only when the text differs: setText moves the cursor
    // and clears the undo history.
    if (campo->text() != texto)
        campo->setText(texto);
    return !rechazado;
}

bool comprueba_cuenta_bancaria(QLineEdit *dc, const QString &banco_sucursal, const QString &cuenta)
{
    return calcula_dc_ccc(dc, banco_sucursal, cuenta);
}

void provincia_codigo_postal(QLineEdit *codigo_postal, QLineEdit *provincia)
{
    if (!codigo_postal || !provincia)
        return;
    QString texto = provincia->text();
    provincia_codigo_postal(codigo_postal->text(), texto);
    if (texto != provincia->text())
        provincia->setText(texto);
}

bool calcula_dc_ccc(QLineEdit *dc, const QString &banco_sucursal, const QString &cuenta)
{
    // Without a dc box the check still runs, on an empty text, and only its verdict is used.
    QString texto = dc ? dc->text() : QString();
    if (muestra_rechazo(calcula_dc_ccc(texto, banco_sucursal, cuenta)))
        return false;
    if (dc && dc->text() != texto)
        dc->setText(texto);
    return true;
}

namespace {

// A counter and not a flag, so guards can nest: with two alive it is 2, and the end of the inner
// one leaves 1, still active.
int g_devolviendo_foco = 0;

// The caption of the window that holds the field (a data window inside the MDI area).
QString titulo_de(const QLineEdit *campo)
{
    for (QWidget *w = campo->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<Ventana *>(w) || w->isWindow())
            return w->windowTitle();
    return QString();
}

// valida_fecha, with the empty text refused too when vacia_mal; al_salir: the box is being left.
bool comprueba_fecha(QLineEdit *campo, bool vacia_mal, bool al_salir)
{
    // Only the leaving check gives way to the guard; fecha_caja passes al_salir as false, so a
    // date about to be used is checked regardless.
    if (!campo || (al_salir && DevuelveFoco::activo()))
        return true;
    const QString escrito = campo->text();
    const QString t = completa_fecha(escrito);
    if (!es_fecha(t)) {
        // Tests what was typed, not the completed text: an optional date may be left blank.
        if (escrito.isEmpty() && !vacia_mal)
            return true;
        // Must live until the return: the message box and setFocus both take the focus from
        // another box, whose editingFinished would otherwise start its own check.
        const DevuelveFoco devuelve;
        mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, titulo_de(campo));
        campo->setFocus();
        return false;
    }
    // setText does not emit editingFinished, so the handler set in caja_fecha is not entered
    // again.
    campo->setText(formatea(a_fecha(t)));
    return true;
}

} // namespace

void rechaza_al_salir(QLineEdit *campo, const QString &texto)
{
    const DevuelveFoco devuelve;
    mensaje(texto, Icono::Informacion, Botones::Aceptar, titulo_de(campo));
    // What was typed before the refusal could be read is not typed into the refused box.
    desktop::dropUnread(campo);
    campo->setFocus();
    // Also once the box's own leaving is over (called while it is being left, that would unselect it).
    campo->selectAll();
    // With campo as context the queued call is dropped if the box is destroyed first; the focus is
    // tested again because it may have moved on by then.
    QMetaObject::invokeMethod(campo, [campo] {
        if (campo->hasFocus())
            campo->selectAll();
    }, Qt::QueuedConnection);
}

DevuelveFoco::DevuelveFoco() { ++g_devolviendo_foco; }
DevuelveFoco::~DevuelveFoco() { --g_devolviendo_foco; }
bool DevuelveFoco::activo() { return g_devolviendo_foco > 0; }

bool valida_fecha(QLineEdit *campo)
{
    return comprueba_fecha(campo, false, true);
}

QLineEdit *caja_fecha(const QDate &fecha, QWidget *padre)
{
    auto *c = new QLineEdit(formatea(fecha), padre);
    c->setMaxLength(10);
    // editingFinished also comes on Enter, so the check can run without the focus leaving.
    QObject::connect(c, &QLineEdit::editingFinished, c, [c] { valida_fecha(c); });
    return c;
}

std::optional<QDate> fecha_caja(QLineEdit *campo)
{
    if (!comprueba_fecha(campo, true, false))
        return std::nullopt;
    // Read again from the box, which now holds the completed date.
    return a_fecha(campo->text());
}

namespace {

void carpeta_no_existe(const QString &carpeta, const QString &titulo)
{
    mensaje(QStringLiteral("La carpeta ") + QDir::toNativeSeparators(carpeta) + QStringLiteral(" no existe."),
            Icono::Exclamacion, Botones::Aceptar, titulo);
}

} // namespace

bool carpeta_existente(const QString &carpeta, const QString &titulo)
{
    if (QFileInfo(carpeta).isDir())
        return true;
    carpeta_no_existe(carpeta, titulo);
    return false;
}

bool carpeta_escribible(const QString &carpeta, const QString &titulo)
{
    const EscrituraCarpeta c = estado_carpeta(carpeta);
    if (c.estado == EstadoCarpeta::Escribible)
        return true;
    if (c.estado == EstadoCarpeta::NoExiste)
        carpeta_no_existe(carpeta, titulo);
    else
        mensaje(QStringLiteral("No se puede escribir en la carpeta %1: %2.").arg(QDir::toNativeSeparators(carpeta), c.causa),
                Icono::Exclamacion, Botones::Aceptar, titulo);
    return false;
}

bool crea_carpeta(const QString &carpeta, const QString &titulo, bool preguntar)
{
    if (QFileInfo(carpeta).isDir())
        return true;
    const QString nombre = QDir::toNativeSeparators(carpeta);
    // Any answer but Si ends here with no further message; without preguntar the folder is created
    // unasked.
    if (preguntar && mensaje(QStringLiteral("La carpeta ") + nombre + QStringLiteral(" no existe. ¿Desea crearla?"), Icono::Pregunta,
                             Botones::SiNo, titulo) != Si)
        return false;
    // mkpath also makes missing parent folders, and succeeds if the folder has appeared in the
    // meantime.
    if (QDir().mkpath(carpeta))
        return true;
    mensaje(QStringLiteral("No se puede crear la carpeta ") + nombre + u'.', Icono::Exclamacion, Botones::Aceptar, titulo);
    return false;
}

} // namespace servicios
