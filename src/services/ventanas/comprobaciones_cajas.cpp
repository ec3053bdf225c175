// The field checks on the fields themselves.
#include "services/ventanas/comprobaciones_cajas.h"

#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"

#include <QLineEdit>

namespace servicios {

bool comprueba_nif(QLineEdit *campo)
{
    if (!campo)
        return true;
    QString texto = campo->text();
    const bool rechazado = muestra_rechazo(comprueba_nif(texto));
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
    QString texto = dc ? dc->text() : QString();
    if (muestra_rechazo(calcula_dc_ccc(texto, banco_sucursal, cuenta)))
        return false;
    if (dc && dc->text() != texto)
        dc->setText(texto);
    return true;
}

bool valida_fecha(QLineEdit *campo)
{
    if (!campo)
        return true;
    const QString escrito = campo->text();
    QString t = escrito;
    if (!es_fecha(t) && t.size() >= 6)
        t = t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4);
    if (!es_fecha(t)) {
        if (escrito.isEmpty())
            return true;
        // The caption of the window that holds the field (a data window inside the MDI area).
        QString titulo;
        for (QWidget *w = campo->parentWidget(); w; w = w->parentWidget()) {
            if (qobject_cast<Ventana *>(w) || w->isWindow()) {
                titulo = w->windowTitle();
                break;
            }
        }
        mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, titulo);
        campo->setFocus();
        return false;
    }
    campo->setText(formatea(a_fecha(t)));
    return true;
}

} // namespace servicios
