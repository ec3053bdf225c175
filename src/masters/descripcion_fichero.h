// What a master window is made of, without its widgets: its table, word list, fields of every kind,
// tabs, bank block and notes, so that a window of the family is its description and its own checks.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace maestros {

// Keys a field box accepts.
enum class TeclasCampo { Cualquiera, Digitos, Decimal };
// How a field is shown and written back. Fecha is checked when the box is left; Simple is shown again
// in the standard number form; Lista is a drop-down list whose positions stand for stored codes;
// Imagen a path with its open and edit buttons and a preview; Correo and Web open on a double-click.
enum class TipoCampo { Texto, Entero, Largo, Simple, Fecha, CodigoPostal, Lista, Casilla, Imagen, Correo, Web };

struct CampoFichero {
    int indice = 0;                 // bdCampo(indice)
    QString campo;                  // field of the table; empty: a box the window fills itself
    QString etiqueta;               // caption, as "Código:"
    int pestana = -1;               // -1 above the tab strip, else the data tab
    int ancho = 0;                  // most characters; 0: unlimited, several lines
    TeclasCampo teclas = TeclasCampo::Cualquiera;
    TipoCampo tipo = TipoCampo::Texto;
    QString tabla_busqueda;         // lookup: the table of the code (F4, name label, quick add)
    QString pista;                  // F4 hint of a lookup field
    QString nombre_busqueda = QStringLiteral("Nombre");   // lookup: the name field shown beside the code
    QString grupo;                  // frame of the tab holding the box ("" none)
    QString tag;                    // "PRIMERO1", "PRIMERO2", "ULTIMO"
    QStringList opciones;           // Lista: the captions in list order
    QStringList codigos;            // Lista: the stored code of each caption
    int opcion_otra = -1;           // Lista: the position for any other stored code; -1 leaves the list
    QString valor_nuevo;            // shown in a new record; "hoy" is today's date
    int cero_como = 0;              // an integer written as 0 is written as this instead (0: kept)
    int provincia = -1;             // a postal code fills this box's province ("ComprobarProvincia")
    bool nif = false;               // checked as a tax number on leaving ("ComprobarNIF")
    bool formato_al_salir = false;  // a number shown again in the standard form when the box is left
    bool sin_alta = false;          // a lookup left with an unknown code marks it, asking nothing
    bool marca_cero = false;        // lookup: a code 0 without a record shows the missing mark too
    QString vista;                  // Imagen: the preview's name; "" vistaImagen and the box's index
    bool importe = false;           // with formato_al_salir: in the main currency's form ("10,00")
    bool dinero = false;            // Simple: an amount of money, read to the cent at any size
    QString sufijo;                 // a caption after the box, as "%"
    int atras = -1;                 // Esc from this box goes to that box (the last of the tab before)
    bool junto = false;             // on the row of the box before, to its right
    int paso_desde = 0, paso_hasta = -1;   // an up-down pair beside the box steps it by 1 in this range (none when hasta < desde)
    QString campo_nombre() const { return nombre_busqueda.isEmpty() ? QStringLiteral("Nombre") : nombre_busqueda; }

    // The same field with one more property, so that a description states it beside the field.
    CampoFichero &con_nif() { nif = true; return *this; }
    CampoFichero &con_formato() { formato_al_salir = true; return *this; }
    CampoFichero &con_dinero() { dinero = true; return *this; }
    CampoFichero &con_sufijo(const char *texto) { sufijo = QString::fromUtf8(texto); return *this; }
    CampoFichero &con_nuevo(const char *valor) { valor_nuevo = QString::fromUtf8(valor); return *this; }
    CampoFichero &con_vista(const char *nombre) { vista = QString::fromUtf8(nombre); return *this; }
    CampoFichero &con_tag(const char *marca, int esc_a = -1) { tag = QString::fromUtf8(marca); atras = esc_a; return *this; }
    // A digit from desde to 9: a new record shows desde, a 0 is written as desde, an up-down pair steps it.
    CampoFichero &con_digito(int desde)
    {
        valor_nuevo = QString::number(desde);
        cero_como = desde;
        paso_desde = desde;
        paso_hasta = 9;
        return *this;
    }
};

// A field of a description, without lookup or tag.
CampoFichero campo_fichero(int indice, const char *campo, const char *etiqueta, int pestana, int ancho,
                           TeclasCampo teclas = TeclasCampo::Cualquiera, TipoCampo tipo = TipoCampo::Texto,
                           const char *grupo = "");
// The field as a lookup on the code of that table, with its F4 hint.
CampoFichero busqueda(CampoFichero c, const char *tabla, const char *pista);
// A drop-down list: its captions, the stored code of each, the new record's code and the position
// any other stored code shows.
CampoFichero lista(int indice, const char *campo, const char *etiqueta, int pestana, const char *grupo,
                   QStringList opciones, QStringList codigos, const char *nuevo, int otra);

// The code box (digits, as wide as ancho) and the name box above the tabs, fields 0 and 1.
std::vector<CampoFichero> codigo_y_nombre(int ancho, const char *campo = "Nombre", const char *etiqueta = "Nombre:");
// The fields of several parts of a description, in order, as one list.
std::vector<CampoFichero> junta(std::initializer_list<std::vector<CampoFichero>> partes);
// The address boxes Domicilio, Codigo Postal, Poblacion, Provincia and Pais (the first n of them) at
// the field positions from primero on, their fields ending in sufijo (" Banco", " Envio"); with
// rellena_provincia the postal code fills the province.
std::vector<CampoFichero> domicilio(int primero, int pestana, const char *grupo = "", const char *sufijo = "",
                                    bool rellena_provincia = true, int n = 5);
// Telefono 1, Telefono 2, Fax and E-Mail at the field positions from primero on.
std::vector<CampoFichero> telefonos(int primero, int pestana);
// The IBAN box at iban, then Entidad, Sucursal, DC and Cuenta from primero on.
std::vector<CampoFichero> cuenta_bancaria(int iban, int primero, int pestana, const char *grupo = "");

// The boxes customers and suppliers share, at the same positions of both tables: the prompt-payment
// discount and the tax list (invoicing frame of the second tab); the payment method, days, bank and
// its address and account (bank frame of the second tab); the carriage list, the delivery address,
// the seniority, the risk and the warning (third tab).
std::vector<CampoFichero> descuento_impuestos(int impuestos);
std::vector<CampoFichero> pago_banco();
std::vector<CampoFichero> envio_varios(int portes);

// The boxes of a Spanish bank account: leaving the entity fills the BIC and the bank's name, leaving the
// account computes its control digits, and the IBAN button computes the IBAN prefix.
struct BloqueBancario {
    int entidad = -1, sucursal = -1, dc = -1, cuenta = -1, iban = -1, bic = -1, banco = -1;
    bool comprueba = true;          // false: leaving the boxes checks and fills nothing (the IBAN button stays)
};

struct DescripcionFichero {
    QString titulo;                 // the window's caption
    int ayuda = 0;                  // the help page F1 opens; 0 none
    QStringList textos;             // the word list, 0 to 9
    QString mensaje_cambios;
    QString mensaje_existe = QStringLiteral("Este código ya existe.");   // a new record's code is taken
    bool propone_codigo = true;     // a new record starts with the next free code; else an empty box
    bool muestra_codigo_guardado = true;  // a code typed while adding that is stored shows that record
    bool nombre_obligatorio = true; // box 1 is the name: filled to save or duplicate, shown in the delete question
    bool eliminacion_caja1 = false; // box 1 in the delete question all the same (an amount)
    QList<qint32> codigos_protegidos;
    int ancho_codigo = 6;           // a duplicate's code is cut to it
    bool propuesta_mas_alta = false;   // a new record proposes the highest code + 1 even when wider, shown whole
    QString pregunta_duplicado = QStringLiteral("Introduzca el código ");   // the duplicate's prompt before its words
    int contrasena = -1;            // access password guarding changes, delete and duplicate; -1 none
    QStringList pestanas_datos;     // captions of the data tabs
    std::vector<CampoFichero> campos;   // in tab order
    QList<int> foco_pestana;        // per data tab, the box that takes the focus (-1 none)
    BloqueBancario banco;           // none when entidad is -1
    int anotaciones = -1;           // the notes button (F7) goes beside this box; -1 none
    QList<int> obligatorios = {1};  // boxes a save needs filled, besides the code of a new record
    int posicion_nombre = 1;        // field (and box) of the name: the name order and the search
    int caja_orden = -1;            // the box of that field when it is not posicion_nombre (a date: the due date)
    QStringList sin_comandos;       // commands (by their button's name) the window leaves out
    QString titulo_grande;          // a title label under the toolbar (etiCampo(18)); "" none
    int lista_lateral = -1;         // a list of every record (F12) beside the boxes: code and this box's field; -1 none
    QString titulo_lista = QStringLiteral("Lista (F12)");
    QStringList columnas_lista = {QStringLiteral("Cod."), QStringLiteral("Nombre")};
    bool teclas_funcion = false;    // F2, F3, F7 to F10, Page Up and Page Down run the commands
    bool barra_propia = false;      // hints go to the window's own status bar (PanelFichero)
    int campo_busqueda = -1;        // the field the search dialog searches first; -1 the name's
    bool busqueda_llena = false;    // the search dialog lists the records as it opens
};

// A customer's or supplier's description: the access password 4 guards it, its tabs are general,
// commercial and various data, the notes button goes beside the remarks; bic and banco are the boxes
// of the bank block's BIC and bank name (-1 none).
DescripcionFichero descripcion_comercial(const char *tabla, const char *registro, QList<int> foco, int bic, int banco);
// A person's description (an employee, a representative): code and name, the address from box 3
// and the telephones from box 8 on the one data tab, the focus on the address, the notes button
// beside the remarks; the window adds its own boxes after these.
DescripcionFichero descripcion_persona(const char *tabla, const char *registro, BloqueBancario banco);

// A description with its caption, one data tab "Datos &Generales", the word list of its records from
// the table's caption and the record's word ("cliente", "forma de pago"), masculine or feminine,
// ending with the code's field (none when codigo is null), the question on unsaved changes ("El
// cliente actual ..."), and its code's width and the codes that cannot be deleted.
DescripcionFichero descripcion_de(const char *titulo, const char *tabla, const char *registro, bool masculino, int ancho_codigo,
                                  QList<qint32> protegidos = {}, const char *codigo = "Codigo");

// The name a lookup label or a list shows for a code: the record's name (after the code when
// con_codigo), the missing mark for a code with no record, and nothing for an empty code or a
// code 0 that has none.
QString nombre_de_codigo(const QString &tabla, const QVariant &codigo, const QString &campo, bool con_codigo = false);

} // namespace maestros
