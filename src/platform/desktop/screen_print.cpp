/*
 * Grabs a window as a pixmap and paints it at the page's top left corner, shrunk only when the
 * page cannot hold it.
 */
#include "platform/desktop/screen_print.h"

#include <QApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>

namespace desktop {

QWidget *activeWindow(QWidget *fallback)
{
    QWidget *w = QApplication::activeWindow();
    return w ? w : fallback;
}

QPixmap grabWindow(QWidget *window)
{
    return window ? window->grab() : QPixmap();
}

bool printPicture(const QPixmap &picture, QPagedPaintDevice &device)
{
    if (picture.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Screen pixels at 96 dpi, as the window is seen.
    const double scale = device.logicalDpiX() / 96.0;
    // At 600 dpi the scale is 6.25, so 800 pixels take 5000 units; with a pixel ratio of 2 they
    // take 2500, their size on screen.
    QSizeF size = QSizeF(picture.size()) * scale / picture.devicePixelRatio();
    const QSizeF page(device.width(), device.height());
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page, Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), picture, QRectF(picture.rect()));
    return painter.end();
}

} // namespace desktop
