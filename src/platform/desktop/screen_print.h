// Printing a picture of a window: the active window grabbed as it is on screen.
#pragma once

#include <QPixmap>

class QPagedPaintDevice;
class QWidget;

namespace desktop {

// The window the user works in: the application's active window, or the given fallback.
QWidget *activeWindow(QWidget *fallback = nullptr);

// A picture of the window, frame excluded, at its own size.
QPixmap grabWindow(QWidget *window);

// Paints the picture at the top left of the page, at its own size (scaled down only when it
// does not fit), and ends the page. False when the device could not be painted on.
bool printPicture(const QPixmap &picture, QPagedPaintDevice &device);

} // namespace desktop
