#include "services/errores.h"

#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "services/puntero_espera.h"

#include <QPrinterInfo>

#include <new>
#include <stdexcept>

namespace servicios {

QString texto_error_general(int numero, const QString &descripcion)
{
    return QStringLiteral("Se ha producido el error nº ") + QString::number(numero) + QLatin1Char('.')
           + QLatin1Char('\n') + descripcion
           + (descripcion.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

void error_general(int numero, const QString &descripcion)
{
    // A failure in a long operation must not leave the hourglass behind.
    quita_punteros_espera();
    mensaje(texto_error_general(numero, descripcion), Icono::Informacion, Botones::Aceptar, QString());
}

QString texto_error_general(const db::Error &e)
{
    // A full series is the user's to mend (another series), not a fault; a refusal of the program's
    // own says what happened in its words.
    if (dynamic_cast<const SerieCompleta *>(&e) || dynamic_cast<const db::Refusal *>(&e))
        return e.text();
    return texto_error_general(e.number(), e.text());
}

void error_general(const db::Error &e)
{
    if (dynamic_cast<const SerieCompleta *>(&e) || dynamic_cast<const db::Refusal *>(&e)) {
        quita_punteros_espera();
        mensaje(e.text(), Icono::Exclamacion, Botones::Aceptar, QString());
        return;
    }
    error_general(e.number(), e.text());
}

void error_general(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const db::Error *>(&e)) {
        error_general(*d);
        return;
    }
    // A size beyond what can be held (a container asked for too much) is the same failure.
    if (dynamic_cast<const std::bad_alloc *>(&e) || dynamic_cast<const std::length_error *>(&e)) {
        error_general(7, QStringLiteral("Memoria insuficiente"));
        return;
    }
    error_general(0, QString::fromLocal8Bit(e.what()));
}

void mensaje_depuracion(const QString &texto)
{
    if (settings::read(QStringLiteral("Opciones"), QStringLiteral("Debug")) == QLatin1String("1"))
        mensaje(texto, Icono::Ninguno, Botones::Aceptar, QString());
}

bool hay_impresora()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString impresora_en(const QString &nombre, const QString &lugar, const QString &descripcion)
{
    // A queue with no location describes itself by its own name, which is not a place.
    const QString donde = !lugar.isEmpty() ? lugar : descripcion != nombre ? descripcion : QString();
    return donde.isEmpty() ? nombre : nombre + QStringLiteral(" en ") + donde;
}

QString impresora_en(const QPrinterInfo &impresora)
{
    return impresora_en(impresora.printerName(), impresora.location(), impresora.description());
}

Rechazo rechazo_sin_impresora()
{
    return rechaza(QStringLiteral("No existe ninguna impresora instalada en este equipo."));
}

void aviso_sin_impresora()
{
    muestra_rechazo(rechazo_sin_impresora());
}

} // namespace servicios
