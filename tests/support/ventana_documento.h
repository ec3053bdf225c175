// Helpers of the document window tests: a dialog answered as it appears, a window shown active,
// a box left as the user leaves it, a grid cell typed into, a window built for its type and a
// stored document walked through its party box.
#pragma once

#include "document_windows/frmDocumento.h"
#include "document_windows/frmLineasDocumento.h"
#include "platform/db/database.h"
#include "printing/formato.h"
#include "printing/motor.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "support/formato_pdf_prueba.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace prueba {

// Runs f on the next visible top-level window of type T (a modal dialog the code under test opens).
template <typename T> void cuando_aparezca(std::function<void(T *)> f)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, f] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                t->stop();
                t->deleteLater();
                f(d);
                return;
            }
    });
    t->start();
}

// The window crea makes, built at once when given its type and on its first showing when given
// none (as the registry makes it): each way named clase, titled tipo, its change question
// starting with pregunta.
inline void comprueba_construccion(const std::function<ventanas_documento::frmDocumento *(const QString &)> &crea, const QString &clase,
                                   const QString &tipo, const QString &pregunta)
{
    for (bool al_mostrar : {false, true}) {
        SCOPED_TRACE(al_mostrar ? "on its first showing" : "at once");
        std::unique_ptr<ventanas_documento::frmDocumento> w(crea(al_mostrar ? QString() : tipo));
        EXPECT_NE(w->preparada(), al_mostrar);
        if (al_mostrar) {
            EXPECT_EQ(w->objectName(), clase);
            w->NombreDocumento = schema::tipo_documento_de(tipo);
            w->show();
            QApplication::processEvents();
        }
        EXPECT_EQ(w->objectName(), clase);
        EXPECT_EQ(w->windowTitle(), tipo);
        EXPECT_TRUE(w->PreguntaModificado.startsWith(pregunta)) << w->PreguntaModificado.toStdString();
    }
}

// Shows the window at the size given and waits until it is the active one.
inline void muestra_activa(QWidget *w, const QSize &tam)
{
    w->resize(tam);
    w->show();
    EXPECT_TRUE(prueba::activa_ventana(w));
    QApplication::processEvents();
}

// Focus in, the text typed over the box's own, Tab out.
inline void escribe_caja(QLineEdit *c, const QString &texto)
{
    c->setFocus();
    QApplication::processEvents();
    c->selectAll();
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
}

// The cell made current, its editor opened by the first character, the rest typed and Enter.
inline void escribe_celda(ventanas_documento::RejillaLineas *g, int fila, int columna, const QString &texto)
{
    g->setFocus();
    g->situa(fila, columna);
    QTest::keyClicks(g, texto.left(1));
    ASSERT_TRUE(g->editando());
    QTest::keyClicks(g->txtEdit, texto.mid(1));
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    QApplication::processEvents();
}

// A line discount over 100 % typed into the cell: refused with one box, the line keeping its
// discount and the cell given back with the figure selected; 10 then typed over it goes in.
inline void descuento_de_linea_rechazado(ventanas_documento::RejillaLineas *g, int fila, int columna)
{
    namespace m = servicios::mensajes_prueba;
    const QString antes = g->modelo()->texto(fila, columna);
    const qsizetype cajas = m::registro().size();
    escribe_celda(g, fila, columna, QStringLiteral("150"));
    ASSERT_EQ(m::registro().size(), cajas + 1);
    EXPECT_EQ(m::ultima().texto, "El descuento no puede ser mayor del 100 %.");
    EXPECT_EQ(g->modelo()->texto(fila, columna), antes);
    ASSERT_TRUE(g->editando());
    EXPECT_EQ(QApplication::focusWidget(), g->txtEdit);
    EXPECT_EQ(g->fila(), fila);
    EXPECT_EQ(g->columna(), columna);
    EXPECT_EQ(g->txtEdit->text(), "150");
    EXPECT_EQ(g->txtEdit->selectedText(), "150");
    QTest::keyClicks(g->txtEdit, QStringLiteral("10"));
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(m::registro().size(), cajas + 1);
    EXPECT_EQ(g->modelo()->texto(fila, columna), "10,00");
}

// The credit-risk warnings shown since the boxes' log was last cleared.
inline QStringList avisos_riesgo()
{
    QStringList r;
    for (const servicios::mensajes_prueba::Caja &c : servicios::mensajes_prueba::registro())
        if (c.texto.startsWith(QStringLiteral("Riesgo máximo superado.")))
            r << c.texto;
    return r;
}

// The text of every header box and list of a document window, by name: "bdCampo12=Calle Mayor 1; ...".
inline std::string cabecera_en_pantalla(const ventanas_documento::frmDocumento *w)
{
    QMap<QString, QString> t;
    for (const QLineEdit *c : w->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^bdCampo"))))
        t.insert(c->objectName(), c->text());
    for (const QComboBox *c : w->findChildren<QComboBox *>(QRegularExpression(QStringLiteral("^bdCampo"))))
        t.insert(c->objectName(), c->currentText());
    QStringList r;
    for (auto i = t.cbegin(); i != t.cend(); ++i)
        r << i.key() + QLatin1Char('=') + i.value();
    return r.join(QStringLiteral("; ")).toStdString();
}

// The stored document shown in w (of the table tipo, its collections or payments in cobros), with
// its party's card changed since it was issued, walked by the keyboard through its party box: the
// header, its TOTAL and the state stay as issued, and so do the paper and, once a remark is typed
// and saved with Ctrl+G, the record and its pending collections.
inline void pasa_por_el_tercero(ventanas_documento::frmDocumento *w, db::Database &bd, const QString &tipo, const QString &cobros)
{
    impresion::FormatoImpresion f = formato_hoja(901, tipo, 2, 4);
    ElementosFormato item;
    f.pie = {item(impresion::TextoFijo, 0.5f, 0.5f, QStringLiteral("TOTAL")), item(QStringLiteral("Total"), 3, 0.5f)};
    impresion::guarda_formato(bd, f);
    QTemporaryDir papel;
    const qint32 n = w->documento().numero();
    const auto en_papel = [&] {
        const QString pdf = papel.filePath(QStringLiteral("%1.pdf").arg(n));
        EXPECT_TRUE(impresion::imprime_documento_pdf(f.codigo, n, pdf));
        return filas_pdf(pdf).filter(QStringLiteral("TOTAL")).join(QLatin1Char('|')).toStdString();
    };
    // The terms and the collections stored: "0/2 | 60.50 60.50".
    const auto guardado = [&] {
        const QString terminos =
            bd.scalar(QStringLiteral("SELECT printf('%g', \"Descuento PP\") || '/' || \"Forma de Pago\" FROM \"Cabecera %1\" WHERE \"Numero\" = ?").arg(tipo), {n})
                .toString();
        const QString importes =
            bd.scalar(QStringLiteral("SELECT group_concat(printf('%.2f', \"Importe\"), ' ') FROM (SELECT \"Importe\" FROM %1 WHERE \"Factura\" = ? ORDER BY 1)")
                          .arg(db::quoted(cobros)),
                      {n})
                .toString();
        return (terminos + QStringLiteral(" | ") + importes).toStdString();
    };
    const auto total = [&] { return w->panelTotales->etiImportes[8]->text().toStdString(); };
    const std::string cabecera = cabecera_en_pantalla(w), emitido = total(), registro = guardado();
    ASSERT_EQ(en_papel(), "TOTAL " + emitido);
    ASSERT_FALSE(w->Modificado);
    // Into the party box and out of it, its notices answered as they come.
    w->bdCampo(documentos::CajaCliente)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(cabecera_en_pantalla(w), cabecera);
    EXPECT_EQ(total(), emitido);
    EXPECT_FALSE(w->Modificado);
    EXPECT_EQ(en_papel(), "TOTAL " + emitido);
    // A remark typed and saved: the rest of the record as it was.
    auto *observaciones = qobject_cast<QPlainTextEdit *>(w->bdCampo(5));
    ASSERT_TRUE(observaciones);
    observaciones->setFocus();
    QTest::keyClicks(observaciones, QStringLiteral("Revisada"));
    EXPECT_TRUE(w->Modificado);
    QTest::keyClick(observaciones, Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(w->Modificado) << servicios::mensajes_prueba::ultima().texto.toStdString();
    EXPECT_EQ(bd.scalar(QStringLiteral("SELECT \"Observaciones\" FROM \"Cabecera %1\" WHERE \"Numero\" = ?").arg(tipo), {n}).toString(),
              QStringLiteral("Revisada"));
    EXPECT_EQ(guardado(), registro);
    EXPECT_EQ(total(), emitido);
    EXPECT_EQ(en_papel(), "TOTAL " + emitido);
}

// A new document's first line typed by keys at the focus: an unknown code and Enter, No to its
// quick add, then the code given, Enter, 3 and Enter, and the document saved with Ctrl+G. The
// lines stored, "Articulo|Descripcion|Cantidad|Precio" each.
inline std::string no_al_alta_y_el_codigo_siguiente(ventanas_documento::frmDocumento *w, db::Database &bd, const QString &codigo)
{
    namespace m = servicios::mensajes_prueba;
    // The question is asked where an article window can take the quick add.
    if (!servicios::ventana_registrada(QStringLiteral("frmArticulos")))
        servicios::registra_ventana(QStringLiteral("frmArticulos"), [] {
            auto *v = new servicios::Ventana;
            v->setObjectName(QStringLiteral("frmArticulos"));
            return v;
        }, {{QStringLiteral("Articulos")}, {}});
    const auto teclea = [](const QString &t) {
        for (const QChar c : t) {
            if (c == QLatin1Char('\r'))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QApplication::processEvents();
        }
    };
    w->gridArticulos->setFocus();
    w->gridArticulos->situa(0, 0);
    QApplication::processEvents();
    m::limpia();
    m::responde(servicios::No);
    teclea(QStringLiteral("ZZQ9\r"));
    EXPECT_EQ(m::ultima().texto, QStringLiteral("El artículo con referencia ZZQ9 no existe.\n¿Desea darlo de alta?"));
    teclea(codigo + QStringLiteral("\r3\r"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    return bd.scalar(QStringLiteral("SELECT group_concat(t, ' / ') FROM (SELECT printf('%s|%s|%g|%.2f', \"Articulo\", \"Descripcion\", "
                                    "\"Cantidad\", \"Precio\") AS t FROM %1 WHERE \"Numero\" = ? ORDER BY \"Linea\")")
                         .arg(db::quoted(w->documento().tipo().tabla_lineas())),
                     {w->documento().numero()})
        .toString()
        .toStdString();
}

} // namespace prueba
