// The bank directory window: add, browse, change and delete banks by their text entity code, with
// the list of banks beside the boxes, the function keys and the window's own status bar.
#include "maestros_fixture.h"
#include "masters/frmBic.h"

#include "platform/desktop/type_ahead.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/frmBuscar.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using namespace maestros;
using namespace servicios;

namespace {

class Bic : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        bd->execute(QStringLiteral("DELETE FROM \"BIC\""));
        banco("0049", "BSCHESMMXXX", "BANCO SANTANDER");
        banco("2100", "CAIXESBBXXX", "CAIXABANK");
    }
    void banco(const char *nrbe, const char *bic, const char *nombre)
    {
        bd->execute(QStringLiteral("INSERT INTO \"BIC\" (\"NRBE\", \"Bic\", \"Nombre\") VALUES (?, ?, ?)"),
                    {QString::fromUtf8(nrbe), QString::fromUtf8(bic), QString::fromUtf8(nombre)});
    }
    QVariant dato(const QString &campo, const QString &nrbe)
    {
        return bd->scalar(QStringLiteral("SELECT ") + db::quoted(campo) + QStringLiteral(" FROM \"BIC\" WHERE \"NRBE\" = ?"),
                          {nrbe});
    }
    int filas() { return bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"BIC\"")).toInt(); }
    // Types into box i of the open window and leaves it with Tab.
    void escribe(int i, const QString &t)
    {
        QLineEdit *c = caja(v, i);
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    QPointer<frmBic> v;
};

} // namespace

TEST_F(Bic, AddBrowseChangeAndDeleteBanks)
{
    v = abre<frmBic>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Directorio de Bancos (BIC)"));
    EXPECT_EQ(v->boton(QStringLiteral("duplicar")), nullptr);
    // Opens on the highest code; browsing walks the codes in text order, leading zero kept.
    EXPECT_EQ(v->texto(0), QStringLiteral("2100"));
    ctrl(v->tabFichero(), Qt::Key_Left);
    EXPECT_EQ(v->texto(0), QStringLiteral("0049"));
    EXPECT_EQ(v->texto(1), QStringLiteral("BSCHESMMXXX"));
    EXPECT_EQ(v->texto(2), QStringLiteral("BANCO SANTANDER"));

    // A new bank: letters in the code are ignored, the BIC is required, the name may stay empty.
    ctrl(v->tabFichero(), Qt::Key_D);
    ASSERT_TRUE(v->Añadiendo);
    escribe(0, QStringLiteral("3a0x58"));
    EXPECT_EQ(v->texto(0), QStringLiteral("3058"));
    m::limpia();
    ctrl(v->bdCampo(2), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("BIC:. Campo a rellenar obligatorio."));
    EXPECT_EQ(filas(), 2);
    escribe(1, QStringLiteral("CCRIES2AXXX"));
    ctrl(v->bdCampo(2), Qt::Key_G);
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(filas(), 3);
    EXPECT_EQ(dato(QStringLiteral("Bic"), QStringLiteral("3058")).toString(), QStringLiteral("CCRIES2AXXX"));
    EXPECT_EQ(v->texto(0), QStringLiteral("3058"));

    // A change of the shown bank's name.
    ctrl(v->tabFichero(), Qt::Key_Left);
    EXPECT_EQ(v->texto(0), QStringLiteral("2100"));
    escribe(2, QStringLiteral("CAIXABANK S.A."));
    EXPECT_TRUE(v->Modificando);
    ctrl(v->bdCampo(2), Qt::Key_G);
    EXPECT_FALSE(v->Modificando);
    EXPECT_EQ(dato(QStringLiteral("Nombre"), QStringLiteral("2100")).toString(), QStringLiteral("CAIXABANK S.A."));

    // Deleting it after the confirmation leaves the other rows.
    m::limpia();
    m::responde(Si);
    ctrl(v->tabFichero(), Qt::Key_M);
    EXPECT_EQ(filas(), 2);
    EXPECT_FALSE(dato(QStringLiteral("NRBE"), QStringLiteral("2100")).isValid());
    EXPECT_EQ(dato(QStringLiteral("NRBE"), QStringLiteral("0049")).toString(), QStringLiteral("0049"));
    v->close();
}

TEST_F(Bic, ListFunctionKeysAndOwnStatusBar)
{
    v = abre<frmBic>();
    QTreeWidget *lista = v->lvLista();
    ASSERT_TRUE(lista);
    EXPECT_EQ(v->etiCampo(17)->text(), QStringLiteral("Lista (F12)"));
    EXPECT_EQ(lista->headerItem()->text(0), QStringLiteral("Cod."));
    EXPECT_EQ(lista->headerItem()->text(1), QStringLiteral("Nombre"));
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->currentItem()->text(0), QStringLiteral("2100"));   // the shown bank

    // The tooltips name the function keys beside the Ctrl ones.
    const std::pair<const char *, const char *> consejos[] = {
        {"guardar", "Guardar (F9, Ctrl+G)"},   {"cancelar", "Cancelar (F10, Ctrl+C)"},
        {"añadir", "Añadir (F2, Ctrl+D)"},     {"eliminar", "Eliminar (F7, Ctrl+M)"},
        {"primero", "Primero (Ctrl+Mayus+flecha izq.)"}, {"anterior", "Anterior (Re Pag, Ctrl+flecha izq.)"},
        {"siguiente", "Siguiente (Av Pag, Ctrl+flecha der.)"}, {"actualizar", "Actualizar (Ctrl+Z)"},
        {"buscar", "Buscar (F3, Ctrl+B)"},     {"salir", "Salir (F8, Ctrl+S)"}};
    for (const auto &[clave, consejo] : consejos)
        EXPECT_EQ(v->boton(QString::fromUtf8(clave))->toolTip(), QString::fromUtf8(consejo)) << clave;

    // Page Up and Down browse; the shown bank's item follows, leading zero included.
    QTest::keyClick(v->bdCampo(1), Qt::Key_PageUp);
    EXPECT_EQ(v->texto(0), QStringLiteral("0049"));
    EXPECT_EQ(lista->currentItem()->text(0), QStringLiteral("0049"));
    QTest::keyClick(v->bdCampo(1), Qt::Key_PageDown);
    EXPECT_EQ(v->texto(0), QStringLiteral("2100"));

    // A click on an item shows its bank.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->topLevelItem(0)).center());
    EXPECT_EQ(v->texto(1), QStringLiteral("BSCHESMMXXX"));

    // F12 goes to the list and from it to the BIC box.
    v->bdCampo(1)->setFocus();
    QTest::keyClick(v->bdCampo(1), Qt::Key_F12);
    EXPECT_TRUE(lista->hasFocus());
    QTest::keyClick(lista, Qt::Key_F12);
    EXPECT_TRUE(v->bdCampo(1)->hasFocus());

    // F2 proposes the next code, F9 saves and the list gains the bank.
    QTest::keyClick(v->bdCampo(1), Qt::Key_F2);
    ASSERT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("2101"));
    escribe(0, QStringLiteral("3058"));
    escribe(1, QStringLiteral("CCRIES2AXXX"));
    escribe(2, QStringLiteral("CAJAMAR"));
    QTest::keyClick(v->bdCampo(2), Qt::Key_F9);
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(filas(), 3);
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(lista->currentItem()->text(0), QStringLiteral("3058"));
    EXPECT_EQ(lista->currentItem()->text(1), QStringLiteral("CAJAMAR"));

    // A changed name shows in its item; F10 drops a change not saved.
    escribe(2, QStringLiteral("CAJAMAR CAJA RURAL"));
    QTest::keyClick(v->bdCampo(2), Qt::Key_F9);
    EXPECT_EQ(lista->currentItem()->text(1), QStringLiteral("CAJAMAR CAJA RURAL"));
    escribe(1, QStringLiteral("OTRO"));
    QTest::keyClick(v->bdCampo(2), Qt::Key_F10);
    EXPECT_FALSE(v->Modificando);
    EXPECT_EQ(v->texto(1), QStringLiteral("CCRIES2AXXX"));

    // Headers sort: "Cod." first descending, "Nombre" first ascending.
    emit lista->header()->sectionClicked(0);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QStringLiteral("3058"));
    emit lista->header()->sectionClicked(1);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), QStringLiteral("BANCO SANTANDER"));

    // The hints go to the window's own bar, not the main window's.
    limpia_mensaje();
    QWidget *boton = v->toolFichero()->widgetForAction(v->boton(QStringLiteral("guardar")));
    const QPoint en = boton->mapTo(v->toolFichero(), boton->rect().center());
    QMouseEvent mueve(QEvent::MouseMove, QPointF(en), v->toolFichero()->mapToGlobal(QPointF(en)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->toolFichero(), &mueve);
    EXPECT_EQ(v->texto_panel(), QStringLiteral("Guarda los datos de la Codigos BIC actual en disco."));
    EXPECT_EQ(texto_mensaje(), QString());
    v->limpia_panel_fichero();
    EXPECT_EQ(v->texto_panel(), QString());

    // F3 searches by BIC, the banks listed at once; the chosen one is shown.
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmBuscar *>(desktop::activeModal());
        ASSERT_TRUE(d);
        visto = true;
        EXPECT_EQ(d->tabla, QStringLiteral("BIC"));
        EXPECT_EQ(d->Campo1, QStringLiteral("NRBE"));
        EXPECT_EQ(d->Campo2, QStringLiteral("Bic"));
        EXPECT_EQ(d->CampoBusqueda, QStringLiteral("Bic"));
        EXPECT_TRUE(d->Actualiza);
        d->reject();
    });
    QTest::keyClick(v->bdCampo(1), Qt::Key_F3);
    EXPECT_TRUE(visto);

    // F7 deletes after the confirmation and takes the item away; F8 closes.
    m::limpia();
    m::responde(Si);
    QTest::keyClick(v->bdCampo(1), Qt::Key_F7);
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    QTest::keyClick(v->bdCampo(1), Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_TRUE(v.isNull() || !v->isVisible());
}
