// The mouse as the tests drive it: a double click that ends with the button up, as a hand's does.
#pragma once

#include <QPointer>
#include <QTest>
#include <QWidget>

namespace prueba {

// QTest::mouseDClick on a widget leaves the button down in QTest's memory (Qt 6.4), so every later
// QTest::mouseMove of the run would drag instead of move; the release ends the double click.
inline void doble_clic(QWidget *w, QPoint pos = QPoint())
{
    QPointer<QWidget> sobre(w);
    QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
    if (sobre && sobre->isVisible())
        QTest::mouseRelease(sobre, Qt::LeftButton, {}, pos);
    else
        QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);
}

} // namespace prueba
