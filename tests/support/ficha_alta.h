// The program's main window with its MDI area, where the windows open as in the program, and a
// quick-add article card that is a box showing what it is typed: for the tests of the keys that
// reach a card the program opens. While one lives, muestra_ventana opens into its area.
#pragma once

#include "services/ventanas/ventanas.h"
#include "support/mecanografo.h"
#include "support/ventana_documento.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <functional>

namespace prueba {

struct FichaDeAlta {
    QMainWindow principal;
    QMdiArea *area = new QMdiArea;
    // The card's box, once the card is open.
    static inline QPointer<QLineEdit> caja;

    FichaDeAlta()
    {
        servicios::registra_ventana(QStringLiteral("frmArticulos"), [] {
            auto *v = new servicios::Ventana;
            v->setObjectName(QStringLiteral("frmArticulos"));
            caja = new QLineEdit(v);
            return v;
        }, {{QStringLiteral("Articulos")}, {}});
        principal.setCentralWidget(area);
        muestra_activa(&principal, {1200, 1000});
        servicios::establece_area_mdi(area);
    }
    ~FichaDeAlta() { servicios::establece_area_mdi(nullptr); }

    // The keys typed at the pace given, the quick-add question on the article `codigo` answered Sí
    // (Enter) by the reader who stops at it: the card opens with nothing typed into it, and takes
    // what is typed once it could be read. Then guarda runs (the card saved) and it is closed.
    void teclea_y_da_de_alta(const Ritmo &r, const QString &teclas, const QString &codigo, const std::function<void()> &guarda = {})
    {
        const QString alta = QStringLiteral("El artículo con referencia ") + codigo + QStringLiteral(" no existe.\n¿Desea darlo de alta?");
        Mecanografo t(r.min, r.max, 10000);
        t.teclea(teclas);
        t.responde(alta, Qt::Key_Return);
        const bool hecho = t.acaba([] { return caja && caja->hasFocus(); });
        EXPECT_TRUE(hecho) << t.vistas.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(t.vistas.join(QLatin1String(" | ")).toStdString(), alta.toStdString());
        ASSERT_TRUE(caja);
        EXPECT_EQ(caja->text().toStdString(), "");
        QTest::qWait(600);
        QTest::keyClicks(caja, QStringLiteral("X"));
        EXPECT_EQ(caja->text().toStdString(), "X");
        if (guarda)
            guarda();
        area->activeSubWindow()->close();
        QTest::qWait(50);
    }
    FichaDeAlta(const FichaDeAlta &) = delete;
    FichaDeAlta &operator=(const FichaDeAlta &) = delete;
};

} // namespace prueba
