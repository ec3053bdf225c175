// Company administration without windows: a new company, backup and restore, imports and the
// bulk modification, checked in the files they write.
#include "admin_prueba.h"

#include "admin/copias.h"
#include "admin/empresa.h"
#include "admin/modificar.h"
#include "admin/traspaso.h"
#include "platform/archive/archive.h"
#include "services/contrasenas.h"
#include "support/otro_proceso.h"

#include <QFile>
#include <QProcess>

using namespace admin;
using namespace servicios;

namespace {

ValoresEmpresa nueva(const QString &codigo, const QString &nombre)
{
    ValoresEmpresa v;
    v.Codigo = codigo;
    v.Nombre = nombre;
    v.Año = QStringLiteral("2026");
    v.DecimalesEuros = QStringLiteral("2");
    return v;
}

} // namespace

TEST_F(AdminPrueba, NewCompanyTakesTheOpenCompanysMastersByNameAndNoPassword)
{
    {
        auto d = db::Database::open(empresa);
        d->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Contraseña\" = ?"), {hash_contrasena("secreta")});
        inserta(*d, "Clientes", {{"Codigo", 5}, {"Razon Social", "Cliente Cinco"}});
        inserta(*d, "Articulos", {{"Referencia", "KIT'1"}, {"Descripcion", "Kit"}, {"PVP 1", 10.0f}, {"Compuesto", true}});
        inserta(*d, "Articulos Compuestos", {{"Articulo", "KIT'1"}, {"Linea", 1}, {"Referencia", "A"}, {"Cantidad", 2.0f}});
        inserta(*d, "Formatos Impresion Documentos", {{"Codigo", 3}, {"Descripcion", "Factura"}});
        inserta(*d, "Campos Impresion Documentos", {{"Codigo", 3}, {"Ubicacion", "Pie"}, {"Linea", 1}, {"Texto", "Gracias"}});
        d->execute(QStringLiteral("UPDATE \"Tabla Descuentos\" SET \"C05\" = 7.5"));
        // The open company's zones stand in another column order: they still copy by name.
        db::TableDef zonas = d->tableDef("Zonas");
        std::reverse(zonas.fields.begin(), zonas.fields.end());
        d->dropTable("Zonas");
        d->createTable(zonas);
        inserta(*d, "Zonas", {{"Codigo", 9}, {"Nombre", "Norte"}, {"Observaciones", "frío"}});
    }
    ValoresEmpresa v = nueva("7", "Taller Siete");
    const NuevaEmpresa r = crea_nueva_empresa(carpeta.path(), v, empresa);
    EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.join('\n').toStdString();
    const QString siete = ruta("07.MDB");
    ASSERT_TRUE(QFile::exists(siete));
    EXPECT_EQ(valor(siete, "SELECT count(*) FROM \"Datos Empresa\"").toInt(), 1);
    EXPECT_EQ(valor(siete, "SELECT \"Codigo\" FROM \"Datos Empresa\"").toInt(), 7);
    EXPECT_EQ(valor(siete, "SELECT \"Nombre\" FROM \"Datos Empresa\"").toString(), "Taller Siete");
    EXPECT_EQ(valor(siete, "SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString(), "");
    EXPECT_EQ(valor(siete, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 5").toString(), "Cliente Cinco");
    EXPECT_EQ(valor(siete, "SELECT \"Cantidad\" FROM \"Articulos Compuestos\" WHERE \"Articulo\" = ?", {"KIT'1"}).toDouble(), 2.0);
    EXPECT_EQ(valor(siete, "SELECT \"Texto\" FROM \"Campos Impresion Documentos\" WHERE \"Codigo\" = 3").toString(), "Gracias");
    EXPECT_DOUBLE_EQ(valor(siete, "SELECT \"C05\" FROM \"Tabla Descuentos\"").toDouble(), 7.5);
    EXPECT_EQ(valor(siete, "SELECT count(*) FROM \"Tabla Descuentos\"").toInt(), 1);
    EXPECT_EQ(valor(siete, "SELECT \"Nombre\" FROM \"Zonas\" WHERE \"Codigo\" = 9").toString(), "Norte");
    EXPECT_EQ(valor(siete, "SELECT \"Observaciones\" FROM \"Zonas\" WHERE \"Codigo\" = 9").toString(), "frío");
    // No work file is left beside the companies.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(".nueva").size(), 0);
}

TEST_F(AdminPrueba, NewCompanyCopiesOnlyFromACompanyFileAndATableThatFailsAlone)
{
    const QString ajeno = ruta("empresa.db");
    ASSERT_TRUE(QFile::copy(empresa, ajeno));
    EXPECT_THROW(crea_nueva_empresa(carpeta.path(), nueva("7", "Siete"), ajeno), db::Error);
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter("07").size(), 0);

    {
        auto d = db::Database::open(empresa);
        inserta(*d, "Clientes", {{"Codigo", 5}, {"Razon Social", "Cliente Cinco"}});
        d->dropTable("Zonas");
    }
    const NuevaEmpresa r = crea_nueva_empresa(carpeta.path(), nueva("7", "Siete"), empresa);
    ASSERT_EQ(r.fallos.size(), 1);
    EXPECT_TRUE(r.fallos[0].startsWith("Zonas: ")) << r.fallos[0].toStdString();
    EXPECT_EQ(valor(ruta("07.MDB"), "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 5").toString(), "Cliente Cinco");
    EXPECT_EQ(valor(ruta("07.MDB"), "SELECT count(*) FROM \"Zonas\"").toInt(), 0);
}

TEST_F(AdminPrueba, TwoWorkstationsCreatingOneCodeMakeOneWholeCompanyAndTellTheOther)
{
    {
        auto d = db::Database::open(empresa);
        inserta(*d, "Clientes", {{"Codigo", 5}, {"Razon Social", "Cliente Cinco"}});
    }
    db::closeShared();
    schema::asegura_modelo(carpeta.path());   // the folder's template, as a program folder has it
    constexpr int kRondas = 12;
    const auto crea = [&](const QString &nombre) -> QByteArray {
        try {
            crea_nueva_empresa(carpeta.path(), nueva("7", nombre), empresa);
            return "creada";
        } catch (const db::Error &e) {
            return e.text().toUtf8();
        }
    };
    // The other workstation creates the same code as soon as each round starts.
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            while (!QFile::exists(ruta(QStringLiteral("ronda-%1").arg(ronda))))
                ::usleep(100);
            envia(crea(QStringLiteral("Hijo")));
        }
        return 0;
    });
    int mias = 0;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        for (const char *sufijo : {"", "-wal", "-shm"})
            QFile::remove(ruta("07.MDB") + sufijo);
        QFile(ruta(QStringLiteral("ronda-%1").arg(ronda))).open(QIODevice::WriteOnly);
        const QByteArray mia = crea(QStringLiteral("Padre"));
        const QByteArray suya = otro.linea(60000);
        // One is told it was created, the other that the code exists; the file is the winner's, whole.
        ASSERT_NE(mia == "creada", suya == "creada") << ronda << ": " << mia.constData() << " / " << suya.constData();
        EXPECT_EQ(mia == "creada" ? suya : mia, QByteArray("Este código ya existe."));
        mias += mia == "creada";
        EXPECT_EQ(valor(ruta("07.MDB"), "SELECT \"Nombre\" FROM \"Datos Empresa\"").toString(), mia == "creada" ? "Padre" : "Hijo");
        EXPECT_EQ(valor(ruta("07.MDB"), "SELECT count(*) FROM \"Datos Empresa\"").toInt(), 1);
        EXPECT_EQ(valor(ruta("07.MDB"), "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 5").toString(), "Cliente Cinco");
    }
    EXPECT_EQ(otro.espera(), 0);
    std::printf("two workstations creating code 7, %d rounds: this one created it %d times\n", kRondas, mias);
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(".nueva").size(), 0);
}

TEST_F(AdminPrueba, ACreationThatDiedLeavesNoWorkFileAndOneRunningKeepsItsOwn)
{
    // One left by a creation killed long ago, and one that a creation still running holds.
    for (const char *f : {".nueva-08.MDB", ".nueva-08.MDB-journal", ".nueva-09-00ab.MDB-wal"})
        QFile(ruta(f)).open(QIODevice::WriteOnly);
    const QString viva = ruta(".nueva-08-0001.MDB");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        db::WorkFile trabajo(viva);
        envia("listo");
        ::pause();
        return 0;
    });
    ASSERT_EQ(otro.linea(), QByteArray("listo"));
    crea_nueva_empresa(carpeta.path(), nueva("7", "Siete"), empresa);
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(".nueva"), QStringList{".nueva-08-0001.MDB"});
    // Once that workstation is switched off, the start-up takes its file away too.
    otro.mata();
    limpia_creaciones_muertas(carpeta.path());
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(".nueva").isEmpty());
}

TEST_F(AdminPrueba, NewCompanyWithATakenCodeOrABadValueWritesNothing)
{
    const QStringList antes = volcado(otra);
    EXPECT_THROW(crea_nueva_empresa(carpeta.path(), nueva("2", "Otra"), empresa), db::Error);
    EXPECT_EQ(volcado(otra), antes);
    ValoresEmpresa v = nueva("8", "Mala");
    v.DecimalesEuros = QStringLiteral("x");
    EXPECT_THROW(crea_nueva_empresa(carpeta.path(), v, empresa), db::Error);
    EXPECT_FALSE(QFile::exists(ruta("08.MDB")));
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter("08").size(), 0);
}

TEST_F(AdminPrueba, NewCompanyPasswordIsStoredAsAHash)
{
    ValoresEmpresa v = nueva("9", "Con clave");
    v.ConContraseña = true;
    v.Contraseña = QStringLiteral("abc");
    crea_nueva_empresa(carpeta.path(), v, empresa);
    const QString guardada = valor(ruta("09.MDB"), "SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString();
    EXPECT_NE(guardada, "abc");
    EXPECT_TRUE(comprueba_contrasena("abc", guardada));
}

TEST_F(AdminPrueba, SavingTheRecordKeepsOrClearsThePassword)
{
    auto d = db::Database::open(empresa);
    d->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Contraseña\" = ?"), {hash_contrasena("vieja")});
    ValoresEmpresa v = lee_valores_empresa(*d);
    EXPECT_TRUE(v.ConContraseña);
    EXPECT_TRUE(v.Contraseña.isEmpty());
    v.Nombre = QStringLiteral("Nuevo nombre");
    v.CodigoPostal = QStringLiteral("08001");
    guarda_registro_empresa(*d, v);
    EXPECT_TRUE(comprueba_contrasena("vieja", d->scalar("SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString()));
    EXPECT_EQ(d->scalar("SELECT \"Codigo Postal\" FROM \"Datos Empresa\"").toInt(), 8001);
    EXPECT_EQ(lee_valores_empresa(*d).CodigoPostal, "08001");
    v.ConContraseña = false;
    guarda_registro_empresa(*d, v);
    EXPECT_EQ(d->scalar("SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString(), "");
    v.DecimalesPesetas = QStringLiteral("abc");
    EXPECT_THROW(guarda_registro_empresa(*d, v), db::Error);
    EXPECT_EQ(d->scalar("SELECT \"Nombre\" FROM \"Datos Empresa\"").toString(), "Nuevo nombre");
}

TEST_F(AdminPrueba, BackupAndRestoreGiveBackEveryTable)
{
    inserta(empresa, "Clientes", {{"Codigo", 1}, {"Razon Social", "Uno"}});
    inserta(empresa, "Clientes", {{"Codigo", 2}, {"Razon Social", "Dos"}});
    const QStringList antes = volcado(empresa);
    QDir(carpeta.path()).mkdir("copias");
    // The shared database stays open and in use during the backup.
    db::shared()->execute(QStringLiteral("UPDATE \"Clientes\" SET \"Titular\" = 'x' WHERE 0"));
    const QString zip = hace_copia(empresa, ruta("copias"));
    EXPECT_EQ(zip, ruta("copias/01.ZIP"));
    EXPECT_EQ(archive::list(zip), QStringList{"01.MDB"});
    QProcess unzip;
    unzip.start("unzip", {"-t", zip});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0);

    inserta(empresa, "Clientes", {{"Codigo", 3}, {"Razon Social", "Tres"}});
    db::shared()->execute(QStringLiteral("DELETE FROM \"Clientes\" WHERE \"Codigo\" = 1"));
    ASSERT_NE(volcado(empresa), antes);
    restaura_copia(empresa, ruta("copias"));
    EXPECT_FALSE(db::sharedOpen());
    EXPECT_EQ(volcado(empresa), antes);
    // The next data window works on the restored file.
    EXPECT_EQ(db::shared()->scalar("SELECT count(*) FROM \"Clientes\"").toInt(), 2);
}

TEST_F(AdminPrueba, BackupIntoAMissingFolderFails)
{
    EXPECT_THROW(hace_copia(empresa, ruta("no-existe")), db::Error);
}

TEST_F(AdminPrueba, HostileOrWrongArchiveIsRefusedAndTheCompanyStays)
{
    QDir(carpeta.path()).mkpath("copias/dentro");
    const QString zip = ruta("copias/dentro/01.ZIP");
    QFile x(ruta("x"));
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("malo");
    x.close();
    archive::create(zip, {{"../x", ruta("x")}, {"01.MDB", ruta("02.MDB")}});
    QFile::remove(ruta("x"));
    const QStringList antes = volcado(empresa);
    EXPECT_THROW(restaura_copia(empresa, ruta("copias/dentro")), db::Error);
    EXPECT_FALSE(QFile::exists(ruta("copias/x")));
    EXPECT_EQ(volcado(empresa), antes);

    // An archive without the company's entry, or whose entry is no database.
    archive::create(zip, {{"02.MDB", ruta("02.MDB")}});
    EXPECT_THROW(restaura_copia(empresa, ruta("copias/dentro")), db::Error);
    QFile basura(ruta("basura"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(5000, 'q'));
    basura.close();
    archive::create(zip, {{"01.mdb", ruta("basura")}});
    EXPECT_THROW(restaura_copia(empresa, ruta("copias/dentro")), db::Error);
    EXPECT_EQ(volcado(empresa), antes);
}

// Another workstation: the sqlite3 shell holding the company open in WAL mode until its input ends.
bool abre_en_otro_proceso(QProcess &otro, const QString &empresa)
{
    otro.start("sqlite3", {empresa});
    if (!otro.waitForStarted(10000))
        return false;
    otro.write("PRAGMA journal_mode=WAL;\nSELECT 'abierta', count(*) FROM \"Clientes\";\n");
    QByteArray salida;
    while (!salida.contains("abierta") && otro.waitForReadyRead(10000))
        salida += otro.readAllStandardOutput();
    return salida.contains("abierta");
}

TEST_F(AdminPrueba, RestoreIsRefusedWhileAnotherProcessHoldsTheCompanyOpen)
{
    QDir(carpeta.path()).mkdir("copias");
    hace_copia(empresa, ruta("copias"));
    inserta(empresa, "Clientes", {{"Codigo", 4}, {"Razon Social", "Nuevo"}});
    const QStringList antes = volcado(empresa);

    QProcess otro;
    ASSERT_TRUE(abre_en_otro_proceso(otro, empresa));

    EXPECT_TRUE(empresa_abierta_en_otro_puesto(empresa));
    EXPECT_THROW(restaura_copia(empresa, ruta("copias")), db::Error);
    EXPECT_EQ(volcado(empresa), antes);

    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(10000));
    EXPECT_FALSE(empresa_abierta_en_otro_puesto(empresa));
    restaura_copia(empresa, ruta("copias"));
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Clientes\" WHERE \"Codigo\" = 4").toInt(), 0);
}

TEST_F(AdminPrueba, ImportIsRefusedWhileAnotherProcessHoldsTheCompanyOpen)
{
    inserta(otra, "Clientes", {{"Codigo", 1}, {"Razon Social", "Origen Uno"}});
    inserta(otra, "Cabecera Albaranes de Venta", {{"Numero", 2600001}, {"Cliente", 5}});
    const QStringList antes = volcado(empresa);

    QProcess otro;
    ASSERT_TRUE(abre_en_otro_proceso(otro, empresa));

    try {
        importa_datos(otra, empresa, "Clientes", {});
        ADD_FAILURE() << "import written into a company open elsewhere";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrLocked);
        EXPECT_TRUE(e.text().contains(QStringLiteral("abierta en otro puesto"))) << e.text().toStdString();
    }
    EXPECT_THROW(importa_documentos(otra, empresa, "Albaranes de Venta", 2600001, 2600001, {}), db::Error);
    EXPECT_EQ(volcado(empresa), antes);

    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(10000));
    EXPECT_EQ(importa_datos(otra, empresa, "Clientes", {}), 1);
    EXPECT_EQ(importa_documentos(otra, empresa, "Albaranes de Venta", 2600001, 2600001, {}), 1);
}

TEST_F(AdminPrueba, ImportOfCustomersFollowsTheOverwriteChoice)
{
    inserta(otra, "Clientes", {{"Codigo", 1}, {"Razon Social", "Origen Uno"}});
    inserta(otra, "Clientes", {{"Codigo", 2}, {"Razon Social", "Origen Dos"}, {"Poblacion", "Vigo"}});
    inserta(empresa, "Clientes", {{"Codigo", 1}, {"Razon Social", "Mío Uno"}});
    OpcionesTraspaso no;
    no.sobreescribir = Sobreescribir::No;
    EXPECT_EQ(importa_datos(otra, empresa, "Clientes", no), 1);
    EXPECT_EQ(valor(empresa, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 1").toString(), "Mío Uno");
    EXPECT_EQ(valor(empresa, "SELECT \"Poblacion\" FROM \"Clientes\" WHERE \"Codigo\" = 2").toString(), "Vigo");

    OpcionesTraspaso preguntar;
    preguntar.sobreescribir = Sobreescribir::Preguntar;
    QVariantList preguntadas;
    preguntar.pregunta = [&](const QVariant &k) { preguntadas.append(k); return k.toInt() == 1; };
    EXPECT_EQ(importa_datos(otra, empresa, "Clientes", preguntar), 1);
    EXPECT_EQ(preguntadas, (QVariantList{1, 2}));
    EXPECT_EQ(valor(empresa, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 1").toString(), "Origen Uno");
}

TEST_F(AdminPrueba, ImportOfOneDocumentBringsItsLinesAndSkipsNumbersTaken)
{
    inserta(otra, "Cabecera Albaranes de Venta", {{"Numero", 2600001}, {"Cliente", 5}, {"Facturado", true}});
    inserta(otra, "Lineas Albaranes de Venta", {{"Numero", 2600001}, {"Linea", 1}, {"Articulo", "A"}, {"Cantidad", 3.0f}});
    inserta(otra, "Lineas Albaranes de Venta", {{"Numero", 2600001}, {"Linea", 2}, {"Articulo", "B"}, {"Cantidad", 1.0f}});
    inserta(otra, "Cabecera Albaranes de Venta", {{"Numero", 2600002}, {"Cliente", 6}});
    inserta(otra, "Cabecera Albaranes de Venta", {{"Numero", 2600009}, {"Cliente", 7}});
    inserta(empresa, "Cabecera Albaranes de Venta", {{"Numero", 2600002}, {"Cliente", 99}});
    inserta(empresa, "Articulos", {{"Referencia", "A"}, {"Stock", 10.0f}});

    EXPECT_EQ(importa_documentos(otra, empresa, "Albaranes de Venta", 2600001, 2600002, {}), 1);
    EXPECT_EQ(valor(empresa, "SELECT \"Cliente\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001").toInt(), 5);
    EXPECT_EQ(valor(empresa, "SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001").toBool(), true);
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = 2600001").toInt(), 2);
    EXPECT_EQ(valor(empresa, "SELECT \"Cliente\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600002").toInt(), 99);
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600009").toInt(), 0);
    EXPECT_DOUBLE_EQ(valor(empresa, "SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = 'A'").toDouble(), 10.0);
}

TEST_F(AdminPrueba, ImportFromAFileThatIsNoCompanyIsRefused)
{
    EXPECT_THROW(importa_datos(ruta("MODELO.XYZ"), empresa, "Clientes", {}), db::Error);
    EXPECT_THROW(importa_datos(otra, empresa, "Datos Empresa", {}), db::Error);
}

class Modificaciones : public AdminPrueba {
protected:
    void SetUp() override
    {
        AdminPrueba::SetUp();
        auto d = db::shared();
        inserta(*d, "Articulos", {{"Referencia", "A1"}, {"Descripcion", "Uno"}, {"PVP 1", 100.0f}, {"PVP 2", 1.0f},
                                  {"Ultimo Precio Compra", 10.0f}, {"Beneficio PVP 2", 25.0f}});
        inserta(*d, "Articulos", {{"Referencia", "A2"}, {"Descripcion", "Dos"}, {"PVP 1", 200.0f}, {"Compuesto", true}});
        inserta(*d, "Articulos Compuestos", {{"Articulo", "A2"}, {"Linea", 1}, {"Cantidad", 2.0f}, {"Precio", 1.5f}});
        inserta(*d, "Articulos Compuestos", {{"Articulo", "A2"}, {"Linea", 2}, {"Cantidad", 1.0f}, {"Precio", 4.0f}});
        inserta(*d, "Clientes", {{"Codigo", 1}, {"Razon Social", "Uno"}, {"Copias", 1}});
        inserta(*d, "Clientes", {{"Codigo", 2}, {"Razon Social", "Dos"}, {"Copias", 30000}});
        G.DecimalesEuros = 2;
    }
    double pvp(const char *ref, const char *campo = "PVP 1")
    {
        return db::shared()->scalar(QStringLiteral("SELECT %1 FROM \"Articulos\" WHERE \"Referencia\" = ?").arg(db::quoted(campo)), {ref}).toDouble();
    }
};

TEST_F(Modificaciones, OffersNumericFieldsWithoutTheKey)
{
    const QStringList c = campos_modificables(*db::shared(), "Clientes", ModoLibre);
    EXPECT_FALSE(c.contains("Codigo"));
    EXPECT_TRUE(c.contains("Copias"));
    EXPECT_FALSE(c.contains("Razon Social"));
    const QStringList t = campos_modificables(*db::shared(), "Articulos", ModoTarifas);
    ASSERT_EQ(t.size(), 9);
    EXPECT_EQ(t.front(), "PVP 1");
}

TEST_F(Modificaciones, NewValuesByOptionAndMode)
{
    struct Caso { NuevoValor opcion; const char *valor; long modelo; const char *campo; const char *ref; double esperado; };
    const Caso casos[] = {
        {NuevoValor::AumentaPorcentaje, "10", ModoLibre, "PVP 1", "A1", 110},
        {NuevoValor::DisminuyePorcentaje, "10", ModoLibre, "PVP 1", "A1", 99},
        {NuevoValor::AumentaFijo, "2,5", ModoLibre, "PVP 1", "A1", 101.5},
        {NuevoValor::EstableceFijo, "12,345", ModoLibre, "PVP 1", "A1", 12.345},
        {NuevoValor::EstableceFijo, "0", ModoBeneficio, "PVP 2", "A1", 12.5},
        {NuevoValor::EstableceFijo, "0", ModoCompuestos, "PVP 1", "A2", 7},
    };
    for (const Caso &c : casos) {
        Modificacion m;
        m.tabla = "Articulos";
        m.modelo = c.modelo;
        m.campo = c.campo;
        m.opcion = c.opcion;
        m.valor = c.valor;
        std::vector<FilaModificada> filas;
        procesa_modificacion(*db::shared(), m, filas);
        EXPECT_NEAR(pvp(c.ref, c.campo), c.esperado, 1e-4) << c.valor << " " << c.modelo;
    }
}

TEST_F(Modificaciones, RangeSelectsAndListsBeforeAndAfter)
{
    Modificacion m;
    m.tabla = "Articulos";
    m.campo = "PVP 1";
    m.opcion = NuevoValor::AumentaFijo;
    m.valor = "1";
    m.seleccion = Seleccion::Rangos;
    m.rangos = {{"Referencia", "A2", "A9"}};
    std::vector<FilaModificada> filas;
    procesa_modificacion(*db::shared(), m, filas);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].primero, "A2");
    EXPECT_EQ(filas[0].antes, "200");
    EXPECT_EQ(filas[0].despues, "201,00");
    EXPECT_DOUBLE_EQ(pvp("A1"), 100);
}

TEST_F(Modificaciones, BadValueOrOverflowChangesNoRecord)
{
    Modificacion m;
    m.tabla = "Clientes";
    m.campo = "Copias";
    m.opcion = NuevoValor::EstableceFijo;
    m.valor = "abc";
    std::vector<FilaModificada> filas;
    EXPECT_THROW(procesa_modificacion(*db::shared(), m, filas), db::Error);
    // The second customer's value no longer fits a 16-bit field: the first stays as it was.
    m.opcion = NuevoValor::AumentaPorcentaje;
    m.valor = "200";
    EXPECT_THROW(procesa_modificacion(*db::shared(), m, filas), db::Error);
    EXPECT_EQ(filas.size(), 1u);
    EXPECT_EQ(db::shared()->scalar("SELECT \"Copias\" FROM \"Clientes\" WHERE \"Codigo\" = 1").toInt(), 1);
    EXPECT_EQ(db::shared()->scalar("SELECT \"Copias\" FROM \"Clientes\" WHERE \"Codigo\" = 2").toInt(), 30000);
    m.opcion = NuevoValor::Funcion;
    m.campo_funcion = "Copias";
    m.operador = "/";
    m.valor = "0";
    EXPECT_THROW(procesa_modificacion(*db::shared(), m, filas), db::Error);
    m.campo = "Razon Social\" = 1; --";
    EXPECT_THROW(procesa_modificacion(*db::shared(), m, filas), db::Error);
}

TEST_F(AdminPrueba, ImportOfArticlesPricesOnlyAndCompositionsByLine)
{
    inserta(otra, "Articulos", {{"Referencia", "K"}, {"Descripcion", "Nueva"}, {"PVP 1", 5.0f}, {"Stock", 99.0f}});
    for (int l = 1; l <= 3; ++l)
        inserta(otra, "Articulos Compuestos", {{"Articulo", "K"}, {"Linea", l}, {"Referencia", "S"}, {"Cantidad", float(l)}});
    inserta(empresa, "Articulos", {{"Referencia", "K"}, {"Descripcion", "Vieja"}, {"PVP 1", 1.0f}, {"Stock", 7.0f}});
    for (int l = 1; l <= 5; ++l)
        inserta(empresa, "Articulos Compuestos", {{"Articulo", "K"}, {"Linea", l}, {"Referencia", "M"}, {"Cantidad", 10.0f}});
    OpcionesTraspaso op;
    op.solo_precios = true;
    EXPECT_EQ(importa_datos(otra, empresa, "Articulos", op), 1);
    EXPECT_EQ(valor(empresa, "SELECT \"Descripcion\" FROM \"Articulos\"").toString(), "Nueva");
    EXPECT_DOUBLE_EQ(valor(empresa, "SELECT \"PVP 1\" FROM \"Articulos\"").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(valor(empresa, "SELECT \"Stock\" FROM \"Articulos\"").toDouble(), 7.0);
    EXPECT_EQ(valor(empresa, "SELECT group_concat(\"Referencia\", '') FROM (SELECT \"Referencia\" FROM \"Articulos Compuestos\" "
                             "ORDER BY \"Linea\")").toString(), "SSSMM");
    // The discount table's one row is written over whatever the choice: it counts 1.
    OpcionesTraspaso no;
    no.sobreescribir = Sobreescribir::No;
    EXPECT_EQ(importa_datos(otra, empresa, "Tabla Descuentos", no), 1);
}

TEST_F(Modificaciones, SearchSelectsByPatternAndCompoundModeSkipsPlainArticles)
{
    Modificacion m;
    m.tabla = "Articulos";
    m.campo = "PVP 1";
    m.opcion = NuevoValor::EstableceFijo;
    m.valor = "50";
    m.seleccion = Seleccion::Busqueda;
    m.campo_busqueda = "Descripcion";
    m.texto_busqueda = "Do";
    m.busqueda = ModoBusqueda::Empieza;
    std::vector<FilaModificada> filas;
    procesa_modificacion(*db::shared(), m, filas);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].primero, "A2");
    EXPECT_DOUBLE_EQ(pvp("A1"), 100);

    m.modelo = ModoCompuestos;
    m.seleccion = Seleccion::Todos;
    procesa_modificacion(*db::shared(), m, filas);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].despues, "7,00");
    EXPECT_DOUBLE_EQ(pvp("A1"), 100);
}
