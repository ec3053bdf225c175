// The record of a master window without its widgets: the table recordset, the states of adding
// and editing, and the writes, each in one transaction, with protected codes and the password.
#pragma once

#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace maestros {

// The layer refuses an update or delete of a row that another connection changed since it was read.
inline constexpr int ErrRegistroCambiado = 3197;

class RegistroFichero {
public:
    enum class Resultado {
        Hecho,           // written and committed
        CodigoExiste,    // the code of a new record is taken (also when taken meanwhile)
        Cambiado,        // another workstation changed or deleted the record since it was read
        AccesoDenegado,  // the access password was refused
        Protegido,       // a protected code: not deleted
        Eliminado,       // the record being changed was deleted elsewhere since it was read
    };
    // Puts the field values into the recordset in add or edit mode.
    using Escritor = std::function<void(db::TableRecordset &)>;

    RegistroFichero(QString tabla, QList<qint32> protegidos = {}, int contrasena = -1);

    // A window that writes its record itself (a rule the recordset cannot keep, as stock moved by
    // difference): given the code and whether the record is new, it writes the controls in one
    // transaction, throwing db::ErrDuplicateKey for a taken code and ErrRegistroCambiado for a
    // record changed elsewhere. Empty: the recordset writes through the window's Escritor.
    using EscrituraPropia = std::function<void(const QString &codigo, bool nuevo)>;
    EscrituraPropia escritura_propia;

    // Asks the access password; the frame gives its dialog, tests their answer.
    std::function<bool(int numero)> comprueba_acceso = [](int) { return true; };

    void abre();   // the table on its code index, on the last record
    void reabre(bool por_codigo);
    void cierra() { m_rs.reset(); }
    db::TableRecordset *rs() const { return m_rs.get(); }
    QString tabla() const { return m_tabla; }
    // A window told its table after it was made (by NombreTabla), before it loads.
    void cambia_tabla(const QString &tabla) { m_tabla = tabla; }

    bool HayRegistros = false;
    bool Modificando = false;
    bool Añadiendo = false;
    db::Bookmark MarcadorActual = 0;

    // The record just shown: browsing.
    void mostrado();
    // A change of a shown record starts editing; true when the state changed.
    bool cambia();
    // The add starts: the recordset stays on the shown record.
    void empieza_alta(const QString &propuesto);
    QString codigo_propuesto() const { return m_propuesto; }

    bool codigo_numerico() const;
    QVariant clave(const QString &codigo) const;        // typed text as the key field's value
    bool existe(const QString &codigo) const;
    // Highest code + 1, "1" on an empty table; never a code in use: a text code moves its trailing
    // digits on, and a number too wide for the code box gives the lowest free code that fits ("" none).
    QString siguiente_codigo() const;
    int ancho_codigo = 0;                                 // characters of the code box; 0 unlimited
    bool propuesta_mas_alta = false;                      // the highest code + 1 even past ancho_codigo
    bool busca_codigo(const QString &codigo);            // on the code index, the order kept

    // The new record under its code: the code checked and the row inserted in one transaction.
    Resultado guarda_nuevo(const QString &codigo, const Escritor &escribe);
    // The shown record's changes, only while the row is as it was read.
    Resultado guarda_cambios(const Escritor &escribe);
    // A record deleted elsewhere while it was changed, written again as new under its code.
    Resultado guarda_eliminado(const QString &codigo, const Escritor &escribe);
    // The record with its notes.
    Resultado elimina();
    bool protegido() const;
    // Back to the record last shown (after a cancel or a refused change), read again from the table.
    void vuelve();

private:
    QString m_tabla;
    QList<qint32> m_protegidos;
    int m_contrasena;
    QString m_propuesto;
    std::unique_ptr<db::TableRecordset> m_rs;
};

} // namespace maestros
