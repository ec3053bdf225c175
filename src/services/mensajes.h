// Message boxes and input boxes of the program: every window asks and tells through these
// routines, so that tests can answer the boxes and read what was shown. The boxes on screen are the
// windows library's (mensajes_cajas.h), installed here through establece_cajas_pantalla.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace servicios {

enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Critico };
// RepararRecuperarCancelar: the refusal of a damaged company, with what mends it; RecuperarCancelar:
// the refusal of a file that does not open as a company, which only a restore mends.
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, RepararRecuperarCancelar, RecuperarCancelar };

// Buttons a box answers with (the classic numbers: OK 1, Cancel 2, Yes 6, No 7; then our own).
enum Respuesta : int { Aceptar = 1, Cancelar = 2, Si = 6, No = 7, Reparar = 20, Recuperar = 21 };

// Shows a modal message box parented to the main window. An empty title gives the application
// title. defecto: the default button (0: the first button of the set). Returns the button pressed;
// closing the box with Esc or its close box answers Cancelar, or No when there is no Cancel.
// No box is shown while the program's database has a transaction open: in test mode the call
// throws std::logic_error, so the test fails; otherwise the fault is logged.
int mensaje(const QString &texto, Icono icono = Icono::Informacion, Botones botones = Botones::Aceptar,
            const QString &titulo = QString(), int defecto = 0);

// Modal input box: returns the text typed; *aceptado (when given) tells OK from Cancel.
// Cancel gives the empty text. An empty title gives the application title.
QString pide_texto(const QString &titulo, const QString &prompt, const QString &defecto = QString(),
                   bool *aceptado = nullptr);

// The password prompt: the typed answer, or the empty text when cancelled or closed (an empty
// answer is the same). Scripted answers (mensajes_prueba::responde_contraseña) come first.
QString pide_contraseña(const QString &pregunta, const QString &titulo, const QString &defecto = QString());

// Asks and compares with the stored hash: an empty answer is always wrong.
bool contraseña_correcta(const QString &pregunta, const QString &titulo, const QString &guardada);

// The program ends without questions (a shutdown, a logout, a session's end): from now on no box
// is shown, and a box still open when it comes (its loop ended) answers as the others: a
// question No (what was typed and never saved is not saved), Cancelar where there is no No, a
// notice Aceptar; an input box and the password prompt cancel.
void termina_sin_preguntas(bool on = true);
bool terminando_sin_preguntas();

// How the boxes are shown on screen, outside test mode. The windows library sets them; a program
// without them logs each box and takes its default (an input box and the password prompt cancel).
struct CajasPantalla {
    // Title, text, icon, buttons and default button given; answers the button pressed.
    std::function<int(const QString &titulo, const QString &texto, Icono icono, Botones botones, int defecto)> mensaje;
    // Title, prompt and proposed text given; answers the text and sets *aceptado.
    std::function<QString(const QString &titulo, const QString &prompt, const QString &defecto, bool *aceptado)> texto;
    // The password prompt: question, title and proposed text given; answers the text or "".
    std::function<QString(const QString &pregunta, const QString &titulo, const QString &defecto)> contraseña;
};
// Sets the members given (an empty member leaves the one set before).
void establece_cajas_pantalla(const CajasPantalla &cajas);

namespace mensajes_prueba {

// One box as shown.
struct Caja {
    bool entrada = false;         // input box (pide_texto) rather than message box
    QString titulo;
    QString texto;                // message, or the prompt of an input box
    Icono icono = Icono::Ninguno;
    Botones botones = Botones::Aceptar;
    QString defecto;              // proposed text of an input box
    int respuesta = 0;            // button answered
    QString textoRespuesta;       // text answered by an input box
    bool contraseña = false;      // the password prompt, answered from its own script
};

// Test mode: boxes never block. Each box takes the next scripted answer, else the responder,
// else its default (first or given default button; an input box accepts its proposed text).
// On by itself when the platform is "offscreen" or "minimal".
void activa(bool on = true);
bool activo();

// Scripted answers, taken in order by the next boxes.
void responde(int boton);                                   // for a message box
void responde_texto(const QString &texto, bool aceptar = true); // for an input box
int pendientes();                                           // scripted answers not yet taken

// Scripted answers of the password prompt (pide_contraseña), kept apart from the boxes' answers.
// Only while some are queued does the prompt take them instead of showing itself; each one taken
// is logged as a box. aceptar false answers as Cancel (the empty text).
void responde_contraseña(const QString &texto, bool aceptar = true);
int contraseñas_pendientes();
// The next scripted password answer, taken off the queue; none when the queue is empty.
std::optional<QString> toma_contraseña(const QString &titulo, const QString &pregunta, const QString &defecto);

// Called for a box when no scripted answer is left: returns the button (and may set
// c.textoRespuesta for an input box; a respuesta of Cancelar cancels it). Empty: defaults.
void responde_con(std::function<int(Caja &c)> f);

// Every box shown in test mode since the last limpia(), in order.
const QList<Caja> &registro();
Caja ultima();                                              // last box; empty Caja when none
// Empties the log and the scripted answers (the passwords' too), and drops the responder.
void limpia();

} // namespace mensajes_prueba

} // namespace servicios
