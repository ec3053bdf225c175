// Company files of the program folder: which files count, the walk over them, the identity
// read from each one, the first company of a new installation and deleting a company.
#pragma once

#include "platform/db/database.h"
#include "services/globales.h"

#include <QString>

#include <functional>
#include <optional>

namespace shell {

// True when the name has exactly two characters before its first "." and "MDB" after it (any case).
bool es_fichero_empresa(const QString &nombre);

// Rescans the program folder into ListaEmpresas (at most 100 names, upper-cased).
void carga_lista_empresas();

// The next company file of the walk, or "" when none is left. Set IndiceEmpresas to 0 to start
// a new walk (which rescans the folder).
QString siguiente_empresa();

// One datum of a company's identity record. modo 0: fuente is a file name; any other modo: fuente
// is the clause " IN " + file + " " that names another company's file. dato 1 code, 2 name,
// 3 year, anything else "code - name (file)".
QString dato_empresa_fichero(const QString &fuente, int modo, int dato);

// Full path of a company file (or any work file) in the program folder.
using servicios::ruta_programa;

// The companies folder is there and cannot be written: its text says which folder, why, and what to
// do, whole (shown as it is, never as an error number).
class CarpetaNoEscribible : public db::Error {
public:
    CarpetaNoEscribible(const QString &carpeta, const QString &causa);
};

// A companies folder that cannot be written goes to falla as CarpetaNoEscribible, and nothing is
// made. First start: writes "AGENDA.MDB" when it is missing and, when the program folder holds no
// company file and crear() answers true, creates company "01" from the template (written from the
// schema when "MODELO.MDB" is missing). True when company 01 was created. Each failure goes to
// falla, the window's report, in the order met: the agenda's does not stop the offer.
bool ofrece_empresa_inicial(const std::function<bool()> &crear, const std::function<void(const db::Error &)> &falla);

// What deleting a company came to: whether the file went, and the message to show (empty: none).
struct EliminacionEmpresa {
    bool eliminada = false;
    QString mensaje;
    std::optional<db::Error> error;   // a failure for the window's error report
};
// Deletes a company file once confirma, asked its question, answers true. Refused with its
// message while that company is open, or while another workstation has it open.
EliminacionEmpresa elimina_empresa(const QString &fichero, const QString &codigo, const QString &nombre,
                                   const std::function<bool(const QString &pregunta)> &confirma);

} // namespace shell
