// Pictures of toolbar buttons and commands: theme icons, and the few pictures drawn by the program.
#include "services/ventanas/iconos.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include <functional>

namespace servicios {

namespace {

// Finds a command's picture by trying theme icon names in order, then falling back on one painted
// here. The first call to icono_comando runs prepara_iconos, so the theme paths are set before any
// lookup. The fallback goes through icono_propio, which picks a drawing function by key, or a
// letter tile when the table has no such key, has it painted at five sizes and caches the finished
// icon for the rest of the run. The cache has no lock and pixmaps belong to the GUI thread, so
// call these functions from there.
const QString kTema = QStringLiteral("oxygen");

// Every drawing works on a 24 x 24 square; the painter is scaled to the size asked.
using Dibujo = std::function<void(QPainter &)>;

const QColor kTinta(40, 50, 70);

// A closed outline through the points given.
QPainterPath cerrado(std::initializer_list<QPointF> puntos)
{
    QPainterPath p;
    // The list must hold at least one point, since its first element is read straight away.
    // closeSubpath adds the edge back to that point, so callers do not repeat it.
    p.moveTo(*puntos.begin());
    for (auto it = puntos.begin() + 1; it != puntos.end(); ++it)
        p.lineTo(*it);
    p.closeSubpath();
    return p;
}

// A sheet of paper with a folded corner and a few ruled lines.
void hoja(QPainter &g, const QColor &borde)
{
    g.setPen(QPen(borde, 1));
    g.setBrush(Qt::white);
    // Coordinates ending in .5 put a pen 1 unit wide exactly on a pixel at 24 x 24: an edge at 4.5
    // covers 4 to 5 instead of blurring across two pixels.
    g.drawPath(cerrado({{4.5, 1.5}, {14.5, 1.5}, {19.5, 6.5}, {19.5, 22.5}, {4.5, 22.5}}));
    g.setBrush(QColor(225, 230, 240));
    g.drawPolygon(QPolygonF({QPointF(14.5, 1.5), QPointF(14.5, 6.5), QPointF(19.5, 6.5)}));
    g.setPen(QPen(QColor(150, 160, 180), 1));
    // Gives three rules, at 9.5, 11.5 and 13.5. Halves are exact in binary, so the last one is not
    // lost to rounding.
    for (double y = 9.5; y <= 13.5; y += 2)
        g.drawLine(QPointF(7, y), QPointF(17, y));
}

// A thick arrow across the lower half, pointing right (outgoing) or left (incoming).
void flecha(QPainter &g, bool derecha, const QColor &color)
{
    QPolygonF f({QPointF(0, 2.5), QPointF(7, 2.5), QPointF(7, 0), QPointF(12, 4.5), QPointF(7, 9), QPointF(7, 6.5), QPointF(0, 6.5)});
    g.save();
    // The arrow is 12 wide with its tail at 0. Pointing right it spans 11.5 to 23.5; pointing left
    // the origin moves to 23 and x is mirrored, so the tip lands on 23 - 12 = 11. The save and
    // restore around it keep the mirroring from reaching later drawing.
    g.translate(derecha ? 11.5 : 23, 13.5);
    if (!derecha)
        g.scale(-1, 1);
    g.setPen(QPen(color.darker(150), 1));
    g.setBrush(color);
    g.drawPolygon(f);
    g.restore();
}

// A coin with the euro sign at the lower right.
void moneda(QPainter &g, const QColor &color)
{
    g.setPen(QPen(color.darker(160), 1));
    g.setBrush(color);
    g.drawEllipse(QRectF(11.5, 11.5, 11, 11));
    QFont f = g.font();
    // A size in pixels follows the painter's scale, so the sign keeps its proportion to the coin:
    // 9 units become 18 pixels in the 48-pixel icon.
    f.setPixelSize(9);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(11.5, 11.5, 11, 11), Qt::AlignCenter, QString(QChar(0x20AC)));
}

void camion(QPainter &g)
{
    g.setPen(QPen(kTinta, 1));
    g.setBrush(QColor(70, 130, 200));
    g.drawRect(QRectF(1.5, 6.5, 13, 10));             // load box
    g.setBrush(QColor(230, 120, 40));
    g.drawPath(cerrado({{14.5, 9.5}, {19.5, 9.5}, {22.5, 13}, {22.5, 16.5}, {14.5, 16.5}})); // cab
    g.setBrush(QColor(200, 230, 250));
    g.drawRect(QRectF(16, 10.5, 3, 2.5));             // window
    g.setBrush(QColor(50, 50, 50));
    g.drawEllipse(QRectF(3.5, 15, 4.5, 4.5));
    g.drawEllipse(QRectF(16, 15, 4.5, 4.5));
}

void ticket(QPainter &g)
{
    QPainterPath p;
    p.moveTo(5.5, 1.5);
    p.lineTo(18.5, 1.5);
    p.lineTo(18.5, 21);
    for (int i = 0; i < 4; ++i) {   // torn edge
        // The 13-unit width is cut into four teeth of 3.25. The first has its point at 16.875 and
        // ends at 15.25; the last ends at 18.5 - 13 = 5.5, just under the starting corner, so
        // closing the path draws a straight left side.
        p.lineTo(18.5 - 1.625 - 3.25 * i, 22.5);
        p.lineTo(18.5 - 3.25 * (i + 1), 21);
    }
    p.closeSubpath();
    g.setPen(QPen(kTinta, 1));
    g.setBrush(QColor(255, 253, 235));
    g.drawPath(p);
    g.setPen(QPen(QColor(120, 130, 150), 1));
    for (double y = 5.5; y <= 13.5; y += 2.7)
        g.drawLine(QPointF(8, y), QPointF(16, y));
    g.setPen(QPen(QColor(200, 40, 40), 1.5));
    g.drawLine(QPointF(11, 17.5), QPointF(16, 17.5));
}

void caja_registradora(QPainter &g)
{
    g.setPen(QPen(kTinta, 1));
    g.setBrush(QColor(110, 120, 135));
    g.drawRect(QRectF(2.5, 17.5, 19, 5));             // drawer
    g.setBrush(QColor(170, 180, 195));
    g.drawPolygon(QPolygonF({QPointF(4.5, 17.5), QPointF(6.5, 9.5), QPointF(19.5, 9.5), QPointF(21.5, 17.5)}));
    g.setBrush(QColor(60, 170, 90));
    g.drawRect(QRectF(8.5, 3.5, 9, 5));               // display
    g.setPen(QPen(kTinta, 1.2));
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 4; ++c)
            g.drawPoint(QPointF(8 + 3 * c, 12.5 + 2.5 * f));
    g.drawLine(QPointF(10, 20), QPointF(14, 20));
}

// Initials of a short text on a coloured tile: the picture of a command with no drawing of its own.
void letras(QPainter &g, const QString &texto)
{
    g.setPen(QColor(40, 70, 120));
    g.setBrush(QColor(210, 225, 245));
    g.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont f = g.font();
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, texto.left(2));
}

const QHash<QString, Dibujo> &dibujos()
{
    // Keys match exactly, case included. The table is built on first use and then stays unchanged,
    // so iterators taken from separate calls can be compared. In the combined pictures the sheet
    // must come first, because the arrow or coin is painted over it.
    static const QHash<QString, Dibujo> d = {
        {QStringLiteral("proveedores"), camion},
        {QStringLiteral("ticketsventa"), ticket},
        {QStringLiteral("cajas"), caja_registradora},
        {QStringLiteral("albaranesventa"), [](QPainter &g) { hoja(g, kTinta); flecha(g, true, QColor(60, 170, 80)); }},
        {QStringLiteral("albaranescompra"), [](QPainter &g) { hoja(g, kTinta); flecha(g, false, QColor(60, 120, 210)); }},
        {QStringLiteral("facturasventa"), [](QPainter &g) { hoja(g, kTinta); moneda(g, QColor(50, 160, 70)); }},
        {QStringLiteral("facturascompra"), [](QPainter &g) { hoja(g, kTinta); moneda(g, QColor(200, 70, 50)); }},
    };
    return d;
}

QIcon dibuja(const Dibujo &dibujo)
{
    QIcon icono;
    // The drawing is run again for each size instead of shrinking one bitmap, which keeps outlines
    // and letters sharp. Side 16 gives a scale of 16 / 24 = 0.67.
    for (const int lado : {16, 22, 24, 32, 48}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::TextAntialiasing);
        g.scale(lado / 24.0, lado / 24.0);
        dibujo(g);
        // The painter has to let go of the pixmap before the icon takes its copy.
        g.end();
        icono.addPixmap(p);
    }
    return icono;
}

} // namespace

QIcon icono_propio(const QString &respaldo)
{
    // Cached under the whole text, not the two letters shown, so two keys with the same initials
    // have separate entries.
    static QHash<QString, QIcon> hechos;
    auto it = hechos.constFind(respaldo);
    if (it != hechos.constEnd())
        return *it;
    const auto d = dibujos().constFind(respaldo);
    const QIcon icono = d != dibujos().constEnd() ? dibuja(*d) : dibuja([respaldo](QPainter &g) { letras(g, respaldo); });
    hechos.insert(respaldo, icono);
    return icono;
}

QIcon icono_comando(const QString &tema, const QString &respaldo)
{
    // The comma expression makes the initialiser of a static run prepara_iconos on the first call
    // only. An earlier call at start-up does no harm, since that function has its own guard.
    static const bool preparado = (prepara_iconos(), true);
    Q_UNUSED(preparado);
    for (const QString &nombre : tema.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (QIcon::hasThemeIcon(nombre.trimmed()))
            return QIcon::fromTheme(nombre.trimmed());
    // Without a fallback key the whole theme string serves as one: "document-save" is not in the
    // table, so it becomes a tile reading "do".
    return icono_propio(respaldo.isEmpty() ? tema : respaldo);
}

QString tema_iconos() { return kTema; }

void prepara_iconos()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    // Some platforms (offscreen, minimal) give Qt no theme folders: add the system's own.
    QStringList rutas = QIcon::themeSearchPaths();
    QStringList datos = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    datos << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    for (const QString &d : datos) {
        const QString r = QDir(d).filePath(QStringLiteral("icons"));
        // Folders Qt already knows are skipped, as are those that do not exist, so no path is
        // added twice.
        if (!rutas.contains(r) && QFileInfo(r).isDir())
            rutas << r;
    }
    QIcon::setThemeSearchPaths(rutas);
    for (const QString &r : rutas)
        if (QFileInfo::exists(QDir(r).filePath(kTema + QStringLiteral("/index.theme")))) {
            // The desktop's theme name must be read before setThemeName replaces it. The first
            // folder holding the program's theme ends the search; if none does, the desktop's
            // theme stays in force with the wider search paths.
            const QString del_escritorio = QIcon::themeName();
            if (!del_escritorio.isEmpty() && del_escritorio != kTema)
                QIcon::setFallbackThemeName(del_escritorio);
            QIcon::setThemeName(kTema);
            return;
        }
}

} // namespace servicios
