// Company files for the company-opening tests: a program folder of its own, companies made from
// the template or as older files without the fields the opening adds, and a clean global state.
#pragma once

#include "platform/db/database.h"
#include "platform/desktop/type_ahead.h"
#include "platform/settings/settings.h"
#include "schema/grupos.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/frmContrasena.h"
#include "services/mensajes.h"
#include "shell/ventanas/accesos_cajas.h"
#include "shell/ventanas/apertura.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace empresas_prueba {

inline void vacia_opciones()
{
    QSettings s(settings::filePath(), QSettings::IniFormat);
    s.clear();
    s.sync();
}

// Writes the company record of a company file.
inline void escribe_datos_empresa(const QString &ruta, int codigo, const QString &nombre,
                                  const QString &contrasena = QString())
{
    auto d = db::Database::open(ruta);
    auto t = d->openTable("Datos Empresa");
    t->addNew();
    t->setValue("Codigo", codigo);
    t->setValue("Nombre", nombre);
    t->setValue("Razon Social", nombre + " S.L.");
    t->setValue("NIF", "B12345678");
    t->setValue("Año", 2024);
    t->setValue("Decimales Pesetas", 0);
    t->setValue("Decimales Euros", 2);
    t->setValue("Decimales Cantidades", 3);
    t->setValue("Decimales Descuento", 1);
    t->setValue("Moneda Principal", 2);
    t->setValue("Dual", true);
    t->setValue("Cliente Tickets", 7);
    t->setValue("Estado", "Pendiente");
    t->update();
    t.reset();
    d->close();
    if (!contrasena.isEmpty())
        shell::establece_contraseña_empresa(ruta, contrasena);
}

// The tables of the schema less what the company opening adds to older files.
// The amounts an old file holds as singles.
inline bool importe_simple(const db::FieldDef &f)
{
    static const QStringList nombres = {"Precio", "Coste", "Gastos", "Portes", "Importe", "Entrega", "Riesgo",
                                        "Precio Hora", "Saldo Inicial", "Precio Medio Compra", "Ultimo Precio Compra"};
    return f.type == db::FieldType::Double &&
           (nombres.contains(f.name) || f.name.startsWith("PVP ") || f.name.startsWith("Precio Compra Proveedor "));
}

// tambienSimples: other fields the file holds as singles.
inline void crea_fichero_antiguo(const QString &ruta, const QStringList &sinTablas = {},
                                 const QStringList &tambienSimples = {})
{
    auto d = db::Database::open(ruta, db::OpenMode::Create);
    const QStringList anadidos = {"Publicidad", "IBAN", "BIC", "FechaFirma"};
    for (db::TableDef t : schema::tablas_empresa()) {
        if (t.name == "SMS" || t.name == "BIC" || sinTablas.contains(t.name))
            continue;
        std::erase_if(t.fields, [&](const db::FieldDef &f) { return anadidos.contains(f.name); });
        // The pending bank files as they were first kept: path, workstation, replacement and bytes.
        if (t.name == "Ficheros Banco Pendientes")
            t.fields.resize(5);
        for (db::FieldDef &f : t.fields)
            if (importe_simple(f) || tambienSimples.contains(f.name))
                f.type = db::FieldType::Single;
        d->createTable(t);
    }
    schema::filas_articulos(*d);
    d->close();
}

// Answers the password prompts (frmPreguntaContraseña) as they open: types the next answer and
// accepts, or cancels when none is left or the answer says so. Keeps what each prompt asked.
class RespondeContrasenas {
public:
    struct Vista {
        QString pregunta;
        QString titulo;
    };
    RespondeContrasenas()
    {
        QObject::connect(&m_temporizador, &QTimer::timeout, [this] { atiende(); });
        m_temporizador.start(5);
    }
    void responde(const QString &respuesta, bool aceptar = true) { m_cola.push_back({respuesta, aceptar}); }
    const QList<Vista> &vistas() const { return m_vistas; }
    void limpia()
    {
        m_cola.clear();
        m_vistas.clear();
    }

private:
    void atiende()
    {
        auto *p = dynamic_cast<servicios::frmPreguntaContraseña *>(desktop::activeModal());
        if (!p || !p->isVisible())
            return;
        m_vistas.append({p->etiPregunta->text(), p->windowTitle()});
        if (m_cola.empty() || !m_cola.front().second) {
            if (!m_cola.empty())
                m_cola.pop_front();
            p->btnCancelar->click();
            return;
        }
        p->texRespuesta->setText(m_cola.front().first);
        m_cola.pop_front();
        p->btnAceptar->click();
    }
    QTimer m_temporizador;
    std::deque<std::pair<QString, bool>> m_cola;
    QList<Vista> m_vistas;
};

// A program folder of its own, no company open, message boxes answered by the test.
class Carpeta : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        servicios::restablece_globales();
        db::setSharedFile(QString());
        servicios::G.CarpetaPrograma = carpeta.path();
        principal = std::make_unique<QMainWindow>();
        principal->setWindowTitle(servicios::TituloAplicacion);
        servicios::G.VentanaPrincipal = principal.get();
        servicios::mensajes_prueba::activa(true);
        servicios::mensajes_prueba::limpia();
        vacia_opciones();
        shell::olvida_contraseñas_recordadas();
        claves = std::make_unique<RespondeContrasenas>();
    }
    void TearDown() override
    {
        claves.reset();
        db::closeShared();
        db::setSharedFile(QString());
        servicios::mensajes_prueba::limpia();
        servicios::restablece_globales();
    }
    QString ruta(const QString &fichero) const { return carpeta.filePath(fichero); }
    // A company made from the template, with its record.
    void empresa(const QString &fichero, int codigo, const QString &nombre, const QString &contrasena = QString())
    {
        schema::crea_empresa_desde_modelo(carpeta.path(), fichero);
        escribe_datos_empresa(ruta(fichero), codigo, nombre, contrasena);
    }
    // Input boxes shown since the last limpia().
    int cajas_entrada() const
    {
        int n = 0;
        for (const auto &c : servicios::mensajes_prueba::registro())
            n += c.entrada ? 1 : 0;
        return n;
    }

    QTemporaryDir carpeta;
    std::unique_ptr<QMainWindow> principal;
    std::unique_ptr<RespondeContrasenas> claves;
};

} // namespace empresas_prueba
