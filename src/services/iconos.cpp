// Pictures of toolbar buttons and commands.
#include "services/iconos.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

// The square and its letters have fixed pixel sizes, which is why the text is cut to two
// characters: "Guardar" is drawn as "Gu".
QIcon dibuja(const QString &texto)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(40, 70, 120));
    g.setBrush(QColor(210, 225, 245));
    g.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont f = g.font();
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, texto.left(2));
    return QIcon(p);
}

}  // namespace

QIcon icono_comando(const QString &tema, const QString &respaldo)
{
    // Without respaldo the theme name supplies the letters, so "document-save" becomes "do" when
    // the theme has no such icon.
    if (!tema.isEmpty() && QIcon::hasThemeIcon(tema))
        return QIcon::fromTheme(tema);
    return dibuja(respaldo.isEmpty() ? tema : respaldo);
}
