// The program's end asked from outside: SIGTERM (a shutdown, a logout, "kill"), SIGHUP (a session
// ending), SIGINT and SIGQUIT (Ctrl+C and Ctrl+\ in the terminal that started it) and the desktop
// session's end close the program as "Salir" does, without its question.
#pragma once

class QGuiApplication;
class QWidget;

namespace app {

// Catches those signals: the handler only writes a byte, read once the event loop runs. First
// thing in main, so that a signal while the application is being made (its connection to the
// display and the session manager) is not lost.
void catchEndingSignals();
// Reads those bytes, and the session manager's end, from the event loop: each asks for the end as
// requestEnding() does. Once, when the application has been made.
void installEndingRequests(QGuiApplication &application);

// From now on no box asks (servicios::termina_sin_preguntas); the boxes and windows open over the
// main window give way, then the main loop (or the splash's) ends, and main closes the program.
void requestEnding();

// Whether the end has been asked for this way.
bool endingRequested();

// After the loop: the main window closes as "Salir" closes it, each window with its questions
// answered as unasked (a record typed and never saved is not saved), and what they left to be
// deleted goes.
void closeForEnding(QWidget *principal);

} // namespace app
