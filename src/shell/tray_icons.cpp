/*
 * Builds and caches the tray's icons: a theme icon where present, else a compiled-in SVG rendered
 * at fixed tray sizes, and text tiles for titles. TrayIcons keeps one QIcon per symbol name and
 * per title, so a repeated state returns the same object and cache key. applicationIcon uses the
 * same theme-then-resource fallback but caches nothing.
 */
#include "shell/tray_icons.h"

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
        // The painter must end before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon compiledIn(const QString& name) {
    const QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
    // A missing resource gives a null icon, which symbol then caches and returns as null.
    if (!QFile::exists(path)) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    // The SVG is stretched over each whole square, so the size argument goes unused.
    return iconAtEverySize([&renderer](QPainter& painter, int) { renderer.render(&painter); });
}
}  // namespace

const QIcon& TrayIcons::symbol(const QString& name) {
    auto found = symbols_.find(name);
    if (found != symbols_.end()) return *found;
    QIcon icon = QIcon::fromTheme(QStringLiteral("vantari-") + name);
    if (icon.isNull()) icon = compiledIn(name);
    // Counted even when the result is null, so a missing symbol is looked up only once.
    ++drawn_;
    return *symbols_.insert(name, icon);
}

const QIcon& TrayIcons::title(const QString& title) {
    auto found = titles_.find(title);
    if (found != titles_.end()) return *found;
    ++drawn_;
    return *titles_.insert(title, iconAtEverySize([&title](QPainter& painter, int size) {
                               QFont font;
                               font.setBold(true);
                               font.setPixelSize(size);
                               // Shrink until the whole title fits across the square.
                               while (font.pixelSize() > 4 &&
                                      QFontMetricsF(font).horizontalAdvance(title) > size * 0.95) {
                                   // Example: a title 30 pixels wide on a 24-pixel square shrinks
                                   // until its advance is at most 22.8 pixels, but never below
                                   // 4-pixel type.
                                   font.setPixelSize(font.pixelSize() - 1);
                               }
                               QPainterPath path;
                               const QFontMetricsF metrics(font);
                               const double x = (size - metrics.horizontalAdvance(title)) / 2.0;
                               // Centres the text: the baseline sits half of ascent minus descent
                               // below the middle of the square.
                               const double y = (size + metrics.ascent() - metrics.descent()) / 2.0;
                               path.addText(QPointF(x, y), font, title);
                               // White text on a dark tile reads on light and dark panels alike.
                               painter.setPen(Qt::NoPen);
                               painter.setBrush(QColor(0x30, 0x36, 0x3d));
                               // The corner radius is a fifth of the side, 4.4 pixels on a
                               // 22-pixel icon.
                               painter.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0,
                                                       size / 5.0);
                               painter.setBrush(Qt::white);
                               painter.drawPath(path);
                           }));
}

QIcon applicationIcon() {
    QIcon themed = QIcon::fromTheme(QStringLiteral("vantari"));
    if (!themed.isNull()) return themed;
    return compiledIn(QStringLiteral("vantari"));
}

}  // namespace vantari
