/*
 * Puts the name of the record a typed code points to beside the code, and offers to create the
 * record when there is none. The path goes from the code field up its parents to the window that
 * takes the quick add, with the field's index read from a property on the control. That index goes
 * into CreandoAlta before the master window shows, because it is what later tells which field gets
 * the focus back. Over a modal dialog, the destruction of the master window sets off that return.
 */
#include "services/ventanas/validacion.h"

#include "services/ventanas/ayudas_ventana.h"
#include "platform/desktop/type_ahead.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>

#include <utility>

namespace servicios {

namespace {

const char *const kIndice = "indiceCampo";

// AltaPendiente is no QObject, so only dynamic_cast finds it. The search starts at the field
// itself and the nearest parent wins.
AltaPendiente *ventana_con_alta(QWidget *campo)
{
    for (QWidget *w = campo; w; w = w->parentWidget())
        if (auto *a = dynamic_cast<AltaPendiente *>(w))
            return a;
    return nullptr;
}

} // namespace

void AltaPendiente::muestra_alta(Ventana *alta)
{
    muestra_ventana(alta);
}

void muestra_alta_sobre(QWidget *dialogo, AltaPendiente &pendiente, Ventana *alta, QLineEdit *campo,
                        std::function<void()> muestra)
{
    // A window of its own, not a child: the dialog may go first.
    alta->setWindowModality(Qt::ApplicationModal);
    // Closing must destroy the window, since the handler below hangs on destroyed; a window merely
    // hidden would leave CreandoAlta set and the name not refreshed.
    alta->setAttribute(Qt::WA_DeleteOnClose);
    // With dialogo as context the connection goes when the dialog does, so the handler never runs
    // for a dialog already destroyed.
    QObject::connect(alta, &QObject::destroyed, dialogo, [&pendiente, campo, muestra = std::move(muestra)] {
        if (pendiente.CreandoAlta == 1)
            campo->setFocus();
        pendiente.CreandoAlta = 0;
        // The signal comes from the destructor of alta, which no exception may leave.
        try {
            if (muestra)
                muestra();
        } catch (const std::exception &e) {
            error_general(e);
        }
    });
    // The card takes what is typed once it showed; what was typed before it for the dialog is not
    // the card's, and the dialog has moved on to the card's code.
    const desktop::AnsweredModal aparte(dialogo);
    alta->show();
    desktop::dropUnread(dialogo);
}

void pon_indice_campo(QWidget *campo, int indice)
{
    campo->setProperty(kIndice, indice);
}

int indice_campo(const QWidget *campo)
{
    const QVariant v = campo->property(kIndice);
    return v.isValid() ? v.toInt() : -1;
}

QString ventana_maestra(const QString &tabla)
{
    return ventana_de_tabla(tabla);
}

void valida_codigo(QLineEdit *codigo, QWidget *nombre, const QString &tabla, const QString &campo_nombre)
{
    pon_texto_control(nombre, QString());
    const QString texto = codigo->text();
    if (texto.isEmpty())
        return;
    // The quick-add question follows the code typed; the keys typed after the code are not its answer.
    const desktop::UnaskedWork propio(codigo);
    try {
        db::Database &base = *G.BaseDatos();
        const bool maquinas = tabla == QLatin1String("Maquinas");
        QStringList leidos{campo_nombre};
        // The order matters below: 0 is the name, 1 the type and 2 the model, the last two read
        // for Maquinas alone.
        if (maquinas)
            leidos << QStringLiteral("Tipo Maquina") << QStringLiteral("Modelo");
        const std::optional<QVariantList> fila = clave_tabla::lee(base, tabla, texto, leidos);
        if (fila) {
            pon_texto_control(nombre, maquinas ? clave_tabla::descripcion_maquina(base, fila->at(1),
                                                                                  formatea(fila->at(0)),
                                                                                  formatea(fila->at(2)))
                                               : formatea(fila->at(0)));
            return;
        }

        AltaPendiente *llamante = ventana_con_alta(codigo);
        const int indice = indice_campo(codigo);
        const QString maestra = ventana_maestra(tabla);
        if (llamante && indice > 0 && !maestra.isEmpty()) {
            const int r = mensaje(QStringLiteral("El código ") + texto + QStringLiteral(" no existe.") + QLatin1Char('\n')
                                      + QStringLiteral("¿Desea darlo de alta?"),
                                  Icono::Pregunta, Botones::SiNo, tabla, Si);
            if (r == Si) {
                PunteroEspera espera;
                Ventana *alta = crea_ventana(maestra);
                if (!alta)
                    throw db::Error(0, QStringLiteral("No existe ninguna ventana llamada '%1'").arg(maestra));
                // Set before the window shows, as its closing or the caller's next activation may
                // read it.
                llamante->CreandoAlta = indice;
                alta->AltaRapida = texto;
                QCoreApplication::processEvents();
                llamante->muestra_alta(alta);
                quita_punteros_espera();
            }
        }
        // A name filled in during the quick add is kept.
        if (texto_control(nombre).isEmpty())
            pon_texto_control(nombre, MarcaNoExiste);
    } catch (const std::exception &e) {
        // An error skips the mark, so a failed read is not shown as a missing record.
        quita_punteros_espera();
        error_general(e);
    }
}

} // namespace servicios
