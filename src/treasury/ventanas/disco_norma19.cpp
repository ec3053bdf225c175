#include "treasury/ventanas/disco_norma19.h"

#include "reports/frmEtiquetas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/puntero_espera.h"
#include "treasury/remesas.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <optional>

using namespace servicios;

namespace tesoreria {

namespace {

// One part of the receiving account: asked until it reads as a number; Cancel or an empty answer
// ends the run, so that the prompts always have a way out.
std::optional<QString> pide_digitos(const QString &titulo, const QString &prompt, int ancho)
{
    for (;;) {
        bool aceptado = false;
        const QString t = pide_texto(titulo, prompt, QString(), &aceptado);
        if (!aceptado || t.trimmed().isEmpty())
            return std::nullopt;
        bool numero = false;
        t.trimmed().toDouble(&numero);
        if (numero)
            return campo_banco(t, ancho);
        mensaje(QStringLiteral("Introduzca solo valores numéricos."), Icono::Ninguno);
    }
}

} // namespace

void disco_norma19(informes::frmEtiquetas &v)
{
    const QString titulo = v.windowTitle();
    const QString carpeta = v.bdCampo[5]->text();
    if (carpeta.isEmpty()) {
        mensaje(QStringLiteral("Debe especificar una carpeta de destino."), Icono::Informacion, Botones::Aceptar, titulo);
        return;
    }
    RemesaNorma19 r;
    r.euros = v.etiNombre[0]->text() != QLatin1String("Pesetas");
    r.creacion = QDate::currentDate();
    QString *partes[] = {&r.entidad, &r.oficina, &r.dc, &r.cuenta};
    const std::pair<const char16_t *, int> preguntas[] = {
        {u"Introduzca los 4 dígitos de la entidad: ", 4},
        {u"Introduzca los 4 dígitos de la sucursal: ", 4},
        {u"Introduzca los 2 dígitos del dígito de control: ", 2},
        {u"Introduzca los 10 dígitos del número de cuenta: ", 10},
    };
    for (int i = 0; i < 4; ++i) {
        const std::optional<QString> t = pide_digitos(titulo, QString::fromUtf16(preguntas[i].first), preguntas[i].second);
        if (!t)
            return;
        *partes[i] = *t;
    }
    if (carpeta == QLatin1String("a:\\"))
        mensaje(QStringLiteral("Introduzca un disco en la unidad A: "), Icono::Ninguno);
    const QString destino = comprueba_destino_banco(carpeta, QStringLiteral("CSB19_80"));
    if (!destino.isEmpty()) {
        mensaje(destino, Icono::Critico, Botones::Aceptar, titulo);
        return;
    }
    const QString ruta = ruta_fichero_banco(carpeta, QStringLiteral("CSB19_80"));
    const bool existe = QFileInfo::exists(ruta);
    if (existe && mensaje(QStringLiteral("Ya existe el fichero %1. ¿Desea reemplazarlo?").arg(ruta), Icono::Pregunta,
                          Botones::SiNo, titulo, 2) != Si)
        return;
    QStringList fuera;
    try {
        {
            PunteroEspera espera;
            auto bd = G.BaseDatos();
            const EmpresaBanco e = empresa_banco(*bd);
            r.nombre = e.nombre;
            r.nif = e.nif;
            const auto recibos = recibos_norma19(*bd, a_largo(v.bdCampo[1]->text()), a_largo(v.bdCampo[2]->text()),
                                                 v.comEstado->currentText(), &fuera);
            escribe_fichero_banco(ruta, lineas_norma19(r, recibos), existe);
        }
        if (!fuera.isEmpty()) {
            mensaje(QStringLiteral("No se han incluido en el fichero %1 recibos:\n").arg(fuera.size()) + lista_recibos(fuera),
                    Icono::Informacion, Botones::Aceptar, titulo);
        }
        mensaje(QStringLiteral("La generación del fichero fue completada correctamente."), Icono::Ninguno);
    } catch (const std::exception &ex) {
        error_general(ex);
    }
}

void registra_disco_norma19()
{
    informes::frmEtiquetas::disco_norma19() = [](informes::frmEtiquetas &v) { disco_norma19(v); };
}

} // namespace tesoreria
