/*
 * Asks the user through message boxes, text prompts and password prompts, but draws none of them.
 * When the program is ending, the answer is made up at once and nothing is shown. In tests it
 * comes from queued answers, a responder or the default, and the box is recorded; otherwise the
 * screen functions installed by establece_cajas_pantalla are called. Where no such function is
 * installed, the text goes to the log and the default or a cancelled answer is returned. Queues,
 * record and screen functions live in one shared state object.
 */
#include "services/mensajes.h"

#include "platform/db/transaction.h"
#include "services/botones_mensaje.h"
#include "services/contrasenas.h"
#include "services/globales.h"
#include "services/rechazo.h"

#include <QGuiApplication>

#include <deque>
#include <optional>
#include <stdexcept>

namespace servicios {

namespace {

// One queue holds answers to both kinds of box; entrada marks those meant for a text prompt.
struct RespuestaGuionada {
    bool entrada = false;
    int boton = Aceptar;
    QString texto;
};

// forzado without a value lets the platform's name decide on test mode. Passwords have their own
// queue, so an ordinary box cannot use up an answer meant for a password prompt.
struct EstadoPrueba {
    std::optional<bool> forzado;
    std::deque<RespuestaGuionada> guion;
    std::deque<RespuestaGuionada> contraseñas;
    std::function<int(mensajes_prueba::Caja &)> respondedor;
    QList<mensajes_prueba::Caja> registro;
    CajasPantalla pantalla;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
EstadoPrueba &estado()
{
    static EstadoPrueba e;
    return e;
}

bool g_terminando = false;

// Picks the answer that commits to least: No when offered, even beside Cancelar, then Cancelar,
// and Aceptar only when neither exists.
int respuesta_al_terminar(Botones b)
{
    const QList<int> posibles = botones_de(b);
    return posibles.contains(No) ? No : posibles.contains(Cancelar) ? Cancelar : Aceptar;
}

QString titulo_o_aplicacion(const QString &titulo)
{
    return titulo.isEmpty() ? TituloAplicacion : titulo;
}

// A default that the box does not offer becomes its first button: No on a box with only Aceptar
// gives Aceptar.
int boton_por_defecto(Botones b, int defecto)
{
    const QList<int> posibles = botones_de(b);
    return posibles.contains(defecto) ? defecto : posibles.first();
}

// Answer of a box in test mode: the next scripted answer, the responder, or the default.
void responde_en_prueba(mensajes_prueba::Caja &c, int defecto)
{
    EstadoPrueba &e = estado();
    if (!e.guion.empty()) {
        const RespuestaGuionada r = e.guion.front();
        e.guion.pop_front();
        // An answer of the other kind is adapted. A queued Si on a text prompt accepts its default
        // text; a queued text on a button box counts as Aceptar, or as Cancelar if it was queued
        // as not accepted.
        if (c.entrada) {
            c.respuesta = r.entrada ? r.boton : (r.boton == Cancelar ? Cancelar : Aceptar);
            c.textoRespuesta = r.entrada ? r.texto : c.defecto;
        } else {
            c.respuesta = r.entrada ? (r.boton == Cancelar ? Cancelar : Aceptar) : r.boton;
        }
    } else if (e.respondedor) {
        // The default text is set before the call, so a responder that only returns a button keeps
        // it, and one that wants another text writes it into c.
        c.textoRespuesta = c.defecto;
        c.respuesta = e.respondedor(c);
    } else {
        c.respuesta = defecto;
        c.textoRespuesta = c.defecto;
    }
    if (c.entrada && c.respuesta == Cancelar)
        c.textoRespuesta.clear();
}

// No box waits while the program's database holds a transaction open (and so the company file's
// write lock): the work is finished or rolled back first. A test that shows one fails.
void comprueba_sin_transaccion(const QString &texto)
{
    // In test mode this throws before the box is recorded; elsewhere it logs the text and the box
    // still goes ahead.
    if (!db::sharedInTransaction())
        return;
    const QString aviso = QStringLiteral("Se ha pedido un mensaje con una transacción abierta: ") + texto;
    if (mensajes_prueba::activo())
        throw std::logic_error(aviso.toStdString());
    qCritical("%s", qUtf8Printable(aviso));
}

} // namespace

// The order matters: the first button is the fallback default of boton_por_defecto, so no list may
// be empty.
QList<int> botones_de(Botones b)
{
    switch (b) {
    case Botones::Aceptar: return {Aceptar};
    case Botones::AceptarCancelar: return {Aceptar, Cancelar};
    case Botones::SiNo: return {Si, No};
    case Botones::SiNoCancelar: return {Si, No, Cancelar};
    case Botones::RepararRecuperarCancelar: return {Reparar, Recuperar, Cancelar};
    case Botones::RecuperarCancelar: return {Recuperar, Cancelar};
    }
    return {Aceptar};
}

int mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo, int defecto)
{
    mensajes_prueba::Caja c;
    c.titulo = titulo_o_aplicacion(titulo);
    c.texto = texto;
    c.icono = icono;
    c.botones = botones;
    const int porDefecto = boton_por_defecto(botones, defecto);
    // Checked ahead of the transaction test, because no box will wait once the program is ending.
    if (g_terminando)
        return respuesta_al_terminar(botones);
    comprueba_sin_transaccion(texto);

    if (mensajes_prueba::activo()) {
        responde_en_prueba(c, porDefecto);
        estado().registro.append(c);
        return c.respuesta;
    }

    if (estado().pantalla.mensaje) {
        const int r = estado().pantalla.mensaje(c.titulo, texto, icono, botones, porDefecto);
        // Taken away unanswered by the program's end.
        return g_terminando ? respuesta_al_terminar(botones) : r;
    }
    qWarning("%s: %s", qUtf8Printable(c.titulo), qUtf8Printable(texto));
    return porDefecto;
}

// aceptado may be null; it is what tells a cancelled prompt from an empty text that was accepted.
QString pide_texto(const QString &titulo, const QString &prompt, const QString &defecto, bool *aceptado)
{
    mensajes_prueba::Caja c;
    c.entrada = true;
    c.titulo = titulo_o_aplicacion(titulo);
    c.texto = prompt;
    c.botones = Botones::AceptarCancelar;
    c.defecto = defecto;
    if (g_terminando) {
        if (aceptado)
            *aceptado = false;
        return QString();
    }
    comprueba_sin_transaccion(prompt);

    if (mensajes_prueba::activo()) {
        responde_en_prueba(c, Aceptar);
        estado().registro.append(c);
    } else {
        // ok starts false, so a missing screen function counts as cancelled. So does a prompt
        // still open when the program begins to end, whatever was typed.
        bool ok = false;
        const QString t = estado().pantalla.texto ? estado().pantalla.texto(c.titulo, prompt, defecto, &ok) : QString();
        if (!estado().pantalla.texto)
            qWarning("%s: %s", qUtf8Printable(c.titulo), qUtf8Printable(prompt));
        c.respuesta = ok && !g_terminando ? Aceptar : Cancelar;
        c.textoRespuesta = c.respuesta == Aceptar ? t : QString();
    }
    if (aceptado)
        *aceptado = c.respuesta != Cancelar;
    return c.textoRespuesta;
}

// Cancelling and accepting an empty password both give the empty text, so a caller cannot tell
// them apart.
QString pide_contraseña(const QString &pregunta, const QString &titulo, const QString &defecto)
{
    if (g_terminando)
        return QString();
    // Tests queue the answers; the prompt is shown only when none is waiting.
    if (const std::optional<QString> guion = mensajes_prueba::toma_contraseña(titulo, pregunta, defecto))
        return *guion;
    if (estado().pantalla.contraseña) {
        const QString r = estado().pantalla.contraseña(pregunta, titulo, defecto);
        return g_terminando ? QString() : r;
    }
    qWarning("%s: %s", qUtf8Printable(titulo), qUtf8Printable(pregunta));
    return QString();
}

// Returns true when there was a refusal and it was shown, so a caller can stop on it.
bool muestra_rechazo(const Rechazo &r, const QString &titulo)
{
    if (!r)
        return false;
    mensaje(r.mensaje, r.icono, Botones::Aceptar, titulo);
    return true;
}

bool contraseña_correcta(const QString &pregunta, const QString &titulo, const QString &guardada)
{
    const QString respuesta = pide_contraseña(pregunta, titulo);
    // An empty or cancelled answer fails without being compared with guardada.
    return !respuesta.isEmpty() && comprueba_contrasena(respuesta, guardada);
}

void termina_sin_preguntas(bool on) { g_terminando = on; }

bool terminando_sin_preguntas() { return g_terminando; }

// Only the functions that are filled in replace the installed ones, so the three can be set by
// separate calls; an empty one removes nothing.
void establece_cajas_pantalla(const CajasPantalla &cajas)
{
    CajasPantalla &p = estado().pantalla;
    if (cajas.mensaje)
        p.mensaje = cajas.mensaje;
    if (cajas.texto)
        p.texto = cajas.texto;
    if (cajas.contraseña)
        p.contraseña = cajas.contraseña;
}

namespace mensajes_prueba {

// Overrides the platform check in both directions: false brings the screen functions into use even
// on "offscreen".
void activa(bool on) { estado().forzado = on; }

bool activo()
{
    if (estado().forzado)
        return *estado().forzado;
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}

void responde(int boton) { estado().guion.push_back({false, boton, {}}); }

void responde_texto(const QString &texto, bool aceptar)
{
    estado().guion.push_back({true, aceptar ? Aceptar : Cancelar, texto});
}

int pendientes() { return int(estado().guion.size()); }

void responde_contraseña(const QString &texto, bool aceptar)
{
    estado().contraseñas.push_back({true, aceptar ? Aceptar : Cancelar, texto});
}

int contraseñas_pendientes() { return int(estado().contraseñas.size()); }

// No value means that nothing is queued and the caller goes on to the screen, whereas a queued
// cancellation gives an empty text. The queue is used whether or not test mode is active.
std::optional<QString> toma_contraseña(const QString &titulo, const QString &pregunta, const QString &defecto)
{
    EstadoPrueba &e = estado();
    if (e.contraseñas.empty())
        return std::nullopt;
    const RespuestaGuionada r = e.contraseñas.front();
    e.contraseñas.pop_front();
    Caja c;
    c.entrada = true;
    c.contraseña = true;
    c.titulo = titulo;
    c.texto = pregunta;
    c.botones = Botones::AceptarCancelar;
    c.defecto = defecto;
    c.respuesta = r.boton;
    c.textoRespuesta = r.boton == Cancelar ? QString() : r.texto;
    e.registro.append(c);
    return c.textoRespuesta;
}

// The responder is asked only once the queue of scripted answers is empty, and never for
// passwords.
void responde_con(std::function<int(Caja &c)> f) { estado().respondedor = std::move(f); }

const QList<Caja> &registro() { return estado().registro; }

// With nothing recorded, a default Caja is returned.
Caja ultima() { return estado().registro.isEmpty() ? Caja() : estado().registro.last(); }

// Forced test mode and the installed screen functions are kept; only answers, responder and record
// are emptied.
void limpia()
{
    estado().guion.clear();
    estado().contraseñas.clear();
    estado().respondedor = nullptr;
    estado().registro.clear();
}

} // namespace mensajes_prueba

} // namespace servicios
