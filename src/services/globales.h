// Global state of the program: one struct, one instance G, members named as the system names them.
#pragma once

#include "platform/db/database.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QMainWindow;

namespace servicios {

// Title of the application: main window caption, message boxes without a title of their own,
// and the name of the settings store.
inline const QString TituloAplicacion = QStringLiteral("Tarvelis Vantoresca");

// Tax slots start with this many slots; a further distinct rate appends one more.
inline constexpr int SlotsImpuestos = 5;

struct Globales {
    // The open company's shared database. Opened lazily on FicheroEmpresa by the first data window
    // (db::setSharedFile / db::shared()); this accessor is the same object.
    std::shared_ptr<db::Database> BaseDatos() const { return db::shared(); }

    QString FicheroEmpresa;                 // "NN.MDB" of the open company, upper-cased; empty: none open
    QString CarpetaPrograma;                // current folder at start-up
    QPointer<QMainWindow> VentanaPrincipal; // the main window frmVantoresca (null once it is gone)

    qint16 MonedaPrincipal = 0;             // 1 pesetas, 2 euros; set at company opening
    float RelacionMonedas = 166.386f;       // pesetas per euro
    bool MonedaDual = true;                 // show amounts in both currencies
    bool AvisarRiesgo = false;
    bool ActualizarPVP = false;
    bool TicketsRapidos = false;

    quint8 DecimalesPesetas = 0;
    quint8 DecimalesEuros = 2;
    quint8 DecimalesCantidades = 2;
    quint8 DecimalesDescuento = 2;
    quint8 DecimalesTotal = 2;

    qint32 ClienteTickets = 0;
    qint32 ClienteTarjeta = 0;
    qint32 CajaRecibos = 0;
    qint32 CajaPagos = 0;
    QString EstadoRecibos;                  // default state of new collections and payments

    bool SerieBActiva = true;               // from "Opciones"/"ModoB" at start-up: "Si" or empty is on

    // Codes ticked in a multiple-selection search; element 1 of the system is [0].
    QStringList CodigosSeleccionados;
    // Company files of the last scan (at most 100); slot 1 of the system is [0], missing slots read empty.
    QStringList ListaEmpresas;
    qint16 IndiceEmpresas = 0;              // 0: the next siguiente_empresa rescans the folder
    qint32 PaginaActual = 0;                // page being printed
    // Screen fonts in the platform's order; slot 1 of the system is [0].
    QStringList FuentesPantalla;

    // Tax slots of the last totalled document, one per distinct rate from slot 1 ([0]) upwards;
    // a rate of 0 marks an empty slot. Five slots to start with; they grow for a sixth rate. Amounts
    // in double precision, so that they are exact to the cent at any size.
    std::vector<float> TiposIVA = std::vector<float>(SlotsImpuestos, 0.0f);
    std::vector<double> BasesImponibles = std::vector<double>(SlotsImpuestos, 0.0);
    std::vector<double> ImportesIVA = std::vector<double>(SlotsImpuestos, 0.0);
    std::vector<float> TiposRE = std::vector<float>(SlotsImpuestos, 0.0f);
    std::vector<double> BasesRE = std::vector<double>(SlotsImpuestos, 0.0);
    std::vector<double> ImportesRE = std::vector<double>(SlotsImpuestos, 0.0);

    // Shell's own state.
    bool PrimeraActivacion = true;          // the company selection has not been shown yet this run
    bool TicketsAbiertos = false;           // the point of sale has been opened this run
    QString RazonSocialEmpresa;             // "Razon Social" of the open company
    QString NIFEmpresa;                     // "NIF" of the open company
};

extern Globales G;

// Puts every member back to its start value (the program's start-up and the tests use it).
// The shared database is not touched, and VentanaPrincipal and CarpetaPrograma are cleared.
void restablece_globales();

// The companies folder: CarpetaPrograma, else the current folder. The default of every folder
// that receives the program's files.
QString carpeta_empresas();

// The path of a file of the companies folder (a company file, the agenda, a work file). A name
// that is not there as written is found letter case aside ("01.MDB" finds "01.mdb", as a company
// copied from another system may be named). The one rule by which the selection, the backup and
// the restore, the import, the transfer, the lock and the opening's mark reach a company's file.
QString ruta_programa(const QString &fichero);
// The same rule in another folder.
QString ruta_en_carpeta(const QString &carpeta, const QString &fichero);
// The open company's file (FicheroEmpresa): the file the selection opened.
QString ruta_empresa();

} // namespace servicios
