/*
 * Produces tray icons by painting into transparent square pixmaps at six fixed sizes and adding
 * them all to one QIcon, from which a tray can take the size it needs. Symbols come from SVG files
 * under :/icons/ in the Qt resources, and titles are drawn as outlined text.
 */
#include "app/qt/tray_icons.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

namespace vantari {

namespace {
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64};

// One antialiased pixmap per tray size, drawn by `draw` onto a transparent square.
template <typename Draw>
QIcon iconAtEverySize(Draw draw) {
    QIcon icon;
    for (const int size : kSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, size);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
}

QIcon symbolIcon(const QString& name) {
    const QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
    if (!QFile::exists(path)) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    // The size argument is ignored: render fills the whole painter, so the SVG scales to each
    // square.
    return iconAtEverySize([&renderer](QPainter& painter, int) { renderer.render(&painter); });
}

QIcon titleIcon(const QString& title) {
    return iconAtEverySize([&title](QPainter& painter, int size) {
        QFont font;
        font.setBold(true);
        font.setPixelSize(size);
        // Shrink until the whole title fits across the square.
        while (font.pixelSize() > 4 && QFontMetricsF(font).horizontalAdvance(title) > size * 0.95) {
            font.setPixelSize(font.pixelSize() - 1);
        }
        QPainterPath path;
        const QFontMetricsF metrics(font);
        const double x = (size - metrics.horizontalAdvance(title)) / 2.0;
        // Places the baseline so that the band between ascent and descent sits in the middle of
        // the square.
        const double y = (size + metrics.ascent() - metrics.descent()) / 2.0;
        path.addText(QPointF(x, y), font, title);
        // The outline grows with the icon: 1 px up to size 16 and 4 px at size 64.
        painter.setPen(QPen(QColor(0x1a, 0x1a, 0x1a), qMax(1.0, size / 16.0)));
        painter.setBrush(QColor(0xf2, 0xf2, 0xf2));
        painter.drawPath(path);
    });
}

}  // namespace vantari
