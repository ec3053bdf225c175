// Services of the main window that open no data window: repairing the open company's database,
// the help, and remote support.
#pragma once

#include <QString>

namespace shell {

// The repair item: refused with "Debe salir primero de todas las ventanas abiertas." while any
// other window is loaded; otherwise repararBD.
void reparar_base_datos();
// Compacts the company's file (FicheroEmpresa) after the user's confirmation: refused while the
// company is open anywhere else, or when its disk has not twice the company's size free (said with
// how much it needs); the company is held as an opening holds it, its lock saying it is being
// repaired, and the compacted copy is made in a work file of this run alone
// (".repara-<empresa>~…") and copied back into the locked file, which is never replaced. The
// company is marked open meanwhile (carpeta_marcas).
void repararBD();
// At start-up: the work files that repairs of this computer killed midway left in the companies
// folder go; another computer's, or a live run's, stay.
void limpia_reparacion_muerta(const QString &carpeta);

// The program's help at its contents, at its search, and at a help context (contents for 0).
void ayuda_contenido();
void ayuda_buscar();
void ayuda_contexto(int contexto);
// F1: the help of the active child window (its context), or the contents.
void ayuda_ventana_activa();

// Settings of remote support, section "Opciones": the program to start (a relative path is taken
// in the program folder) and the support page opened when there is none.
inline const QString ClaveProgramaSoporte = QStringLiteral("ProgramaSoporteRemoto");
inline const QString ClavePaginaSoporte = QStringLiteral("PaginaSoporteRemoto");
inline const QString PaginaSoportePorDefecto = QStringLiteral("https://www.tarvelis.es/soporte");
// Starts the remote-support program; when none is set or it cannot be started, opens the page.
void soporte_remoto();

} // namespace shell
