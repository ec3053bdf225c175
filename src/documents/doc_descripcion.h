// The description of a document window, without widgets: its type, its header boxes (what each
// holds, accepts and looks up, and where it stands), its tab pages and the columns of its line
// grid. The document frame builds the window from it.
#pragma once

#include "documents/doc_modelo.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace documentos {

enum class ClaseCaja {
    Texto,          // as typed
    Entero,         // digits only (codes, numbers)
    Decimal,        // digits, one comma and the minus sign; written as a discount (kind 4)
    Importe,        // as Decimal; written in the document's currency
    Fecha,          // checked on leaving, written dd-mm-yyyy
    Memo,           // several lines
    CodigoPostal,   // five digits, zeros in front
    Marca,          // a check box (Yes/No field)
    Lista,          // a drop-down list: opciones shown, codigos stored (the texts when empty)
};

// Where a box stands: the main area, a tab page (0, 1, ...) or the totals panel.
inline constexpr int LugarPrincipal = -1;
inline constexpr int LugarTotales = 99;

struct CajaDocumento {
    int indice = 0;               // bdCampo index (check boxes and lists from 100)
    QString titulo;               // caption beside it ("Cliente:")
    QString campo;                // header field; empty for the series and number boxes
    ClaseCaja clase = ClaseCaja::Texto;
    int ancho = 0;                // most characters; 0 no limit
    int lugar = LugarPrincipal;
    // Lookup: the master table, the field of its name label, and the search's own options.
    QString tabla;
    QString campo_nombre;
    QString campo_busqueda;
    bool actualiza = false;       // F4 fills the search list at once
    QString consejo;              // search button tooltip
    QString pista;                // function keys shown while the box has the focus
    QStringList opciones, codigos;
    bool ultimo = false;          // Enter here asks to save
    bool con_ficha = false;       // a button that opens the record (F10)
    QString consejo_ficha;
};

// What a grid column holds of the line.
enum class CampoLinea {
    Articulo, Descripcion, Coste, Cantidad, Precio, Descuento, Importe, IVA, RE,
    // Labour lines: the employee's code and name, the start and end times; the line's machine and
    // its description (shown, not stored); Nada holds nothing.
    Empleado, Nombre, HoraInicio, HoraFin, Maquina, NombreMaquina, Nada
};

struct ColumnaLinea {
    QString titulo;
    CampoLinea campo;
    int ancho = 1000;             // twips
    int maximo = 14;              // editor's maximum length; 0: not editable by typing
    bool solo_doble_clic = false; // edited by double click only
    QString pista{};
};

struct DescripcionDocumento {
    const TipoDocumento *tipo = &sin_tipo();   // the type's catalogue entry
    // The window's word for one of its documents, where it differs from its type's singular.
    QString singular_propio;
    const QString &singular() const { return singular_propio.isEmpty() ? tipo->singular : singular_propio; }
    QString sufijo_anchos;        // "DocVentas": settings "AnchoCol0DocVentas"...
    std::vector<CajaDocumento> cajas;
    QStringList pestanas;
    std::vector<ColumnaLinea> columnas;
    int ayuda = 0;                // help context
    bool busqueda_maquina = true; // the toolbar's search by machine
    bool etiquetas = false;       // the toolbar's labels of the document's articles

    const CajaDocumento *caja(int indice) const
    {
        for (const CajaDocumento &c : cajas)
            if (c.indice == indice)
                return &c;
        return nullptr;
    }
};

// Indices every document window shares.
inline constexpr int CajaNumero = 0, CajaFecha = 1, CajaSerie = 24, CajaCliente = 4, CajaDtoPP = 20,
                     CajaGastos = 21, CajaPortes = 22;

// Builders of a description: a header box, the same box with its lookup, and the name of a tax
// as the options call it (defecto when unset).
CajaDocumento caja(int indice, const char *titulo, const char *campo, ClaseCaja clase, int ancho, int lugar);
CajaDocumento busqueda(CajaDocumento c, const char *tabla, const char *nombre, const char *busca, bool actualiza,
                       const char *consejo, const char *pista);
QString impuesto(const char *clave, const char *defecto);

} // namespace documentos
