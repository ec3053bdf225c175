// The Norma 19 bank file of the labels window: the receiving account and the run that writes it.
#include "treasury/ventanas/disco_norma19.h"

#include "platform/settings/settings.h"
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

bool es_numero(const QString &t)
{
    bool numero = false;
    t.trimmed().toDouble(&numero);
    return numero;
}

// One part of the receiving account: asked until it reads as a number; Cancel or an empty answer
// ends the run, so that the prompts always have a way out.
std::optional<QString> pide_digitos(const QString &titulo, const QString &prompt, const QString &defecto)
{
    for (;;) {
        bool aceptado = false;
        const QString t = pide_texto(titulo, prompt, defecto, &aceptado);
        // Tested before es_numero(): an empty answer is not a number either and would otherwise
        // bring the message and the prompt back again.
        if (!aceptado || t.trimmed().isEmpty())
            return std::nullopt;
        if (es_numero(t))
            return t;
        mensaje(QStringLiteral("Introduzca solo valores numéricos."), Icono::Ninguno);
    }
}

// The company's receiving account: the one its remittance window keeps, else asked once and kept
// there, so that the next file is not asked for it again.
bool cuenta_receptora(const QString &titulo, RemesaNorma19 &r)
{
    const QString acreedor = seccion_acreedor();
    // valor points into the caller's r, so the table below can fill its fields in a loop.
    struct Parte { QString *valor; const char *clave; const char16_t *prompt; int ancho; };
    const Parte partes[] = {
        {&r.entidad, "EntidadRemesaRecibos", u"Introduzca los 4 dígitos de la entidad: ", 4},
        {&r.oficina, "SucursalRemesaRecibos", u"Introduzca los 4 dígitos de la sucursal: ", 4},
        {&r.dc, "DCRemesaRecibos", u"Introduzca los 2 dígitos del dígito de control: ", 2},
        {&r.cuenta, "CuentaRemesaRecibos", u"Introduzca los 10 dígitos del número de cuenta: ", 10},
    };
    QStringList guardada;
    bool sabida = true;
    for (const Parte &p : partes) {
        // Every part is read even after one has failed, since guardada[i] is the default answer of
        // its prompt below.
        guardada << settings::read(acreedor, QString::fromLatin1(p.clave)).trimmed();
        sabida = sabida && es_numero(guardada.last());
    }
    QStringList dada = guardada;
    // One bad part is enough to ask for all four: with only the account number missing, the other
    // three prompts come already filled in.
    for (int i = 0; !sabida && i < 4; ++i) {
        const std::optional<QString> t = pide_digitos(titulo, QString::fromUtf16(partes[i].prompt), guardada[i]);
        // Leaves before anything is written, so a cancelled run keeps the settings as they were.
        if (!t)
            return false;
        dada[i] = t->trimmed();
    }
    // The record's field is cut or padded to its width, while the settings keep the text as given:
    // "12" for the entity goes to r as "12" and two blanks, and is stored as "12".
    for (int i = 0; i < 4; ++i) {
        *partes[i].valor = campo_banco(dada[i], partes[i].ancho);
        if (!sabida)
            settings::write(acreedor, QString::fromLatin1(partes[i].clave), dada[i]);
    }
    return true;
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
    // False means that the user gave up at a prompt, so the run ends without a message.
    if (!cuenta_receptora(titulo, r))
        return;
    // Asked before the destination is checked, because a drive with no disk in it could not pass
    // that check.
    if (carpeta == QLatin1String("a:\\"))
        mensaje(QStringLiteral("Introduzca un disco en la unidad A: "), Icono::Ninguno);
    // An empty text means that the file can be written; any other is the reason shown to the user.
    const QString destino = comprueba_destino_banco(carpeta, QStringLiteral("CSB19_80"));
    if (!destino.isEmpty()) {
        mensaje(destino, Icono::Critico, Botones::Aceptar, titulo);
        return;
    }
    const QString ruta = ruta_fichero_banco(carpeta, QStringLiteral("CSB19_80"));
    // Kept for the write below as its permission to replace: if the file appears only after this
    // test, escribe_fichero_banco() throws instead of overwriting a file the user was not asked
    // about.
    const bool existe = QFileInfo::exists(ruta);
    if (existe && mensaje(QStringLiteral("Ya existe el fichero %1. ¿Desea reemplazarlo?").arg(ruta), Icono::Pregunta,
                          Botones::SiNo, titulo, 2) != Si)
        return;
    QStringList fuera;
    try {
        // Declared outside the inner block so that its message is shown once espera has been
        // destroyed.
        QString grandes;   // amounts the records cannot hold: no file
        {
            PunteroEspera espera;
            auto bd = G.BaseDatos();
            const EmpresaBanco e = empresa_banco(*bd);
            r.nombre = e.nombre;
            r.nif = e.nif;
            const auto recibos = recibos_norma19(*bd, a_largo(v.bdCampo[1]->text()), a_largo(v.bdCampo[2]->text()),
                                                 v.comEstado->currentText(), &fuera);
            // Checked before the lines are built, since lineas_norma19() throws on an amount or a
            // sum that its records cannot hold.
            grandes = importes_fuera_norma19(recibos, r.euros);
            if (grandes.isEmpty())
                escribe_fichero_banco(ruta, lineas_norma19(r, recibos), existe);
        }
        if (!grandes.isEmpty()) {
            mensaje(grandes, Icono::Critico, Botones::Aceptar, titulo);
            return;
        }
        // Told only once the file is written; these receipts do not stop the run, and the closing
        // message follows all the same.
        if (!fuera.isEmpty()) {
            mensaje(QStringLiteral("No se han incluido en el fichero %1 recibos:\n").arg(fuera.size()) + lista_recibos(fuera),
                    Icono::Informacion, Botones::Aceptar, titulo);
        }
        mensaje(QStringLiteral("La generación del fichero fue completada correctamente."), Icono::Ninguno);
    } catch (const std::exception &ex) {
        // Failures of the database, of the line building and of the writing all end here, with no
        // completion message shown.
        error_general(ex);
    }
}

void registra_disco_norma19()
{
    // The window calls its writer through this hook, so it must be set before the window is asked
    // for the file; setting it again just replaces it.
    informes::frmEtiquetas::disco_norma19() = [](informes::frmEtiquetas &v) { disco_norma19(v); };
}

} // namespace tesoreria
