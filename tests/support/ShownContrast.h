#pragma once
// How a text or a glyph reads where it is drawn: within an area of a rendered
// picture, the commonest colour is the ground and the pixels furthest from it the
// ink; their contrast ratio (1 to 21) is what a reader sees.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QMenu>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ui-kit/style/Contrast.h"

namespace quillon::test {

// How often each colour shows in `area` of `picture`.
inline std::map<QRgb, int> colorCounts(const QImage& picture, const QRect& area) {
    const QImage part = picture.copy(area).convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) ++counts[part.pixel(x, y)];
    return counts;
}

inline QColor commonestColor(const std::map<QRgb, int>& counts) {
    QRgb ground = counts.empty() ? QRgb(0) : counts.begin()->first;
    for (const auto& [color, count] : counts)
        if (count > counts.at(ground)) ground = color;
    return QColor::fromRgb(ground);
}

// The contrast that at least `marks` pixels of `area` reach against its ground (one:
// the strongest pixel; more: a stroke, not a stray pixel of an edge).
inline double shownContrast(const QImage& picture, const QRect& area, int marks = 1) {
    const std::map<QRgb, int> counts = colorCounts(picture, area);
    const QColor ground = commonestColor(counts);
    std::vector<std::pair<double, int>> ratios;
    for (const auto& [color, count] : counts) ratios.emplace_back(contrastRatio(QColor::fromRgb(color), ground), count);
    std::sort(ratios.begin(), ratios.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int seen = 0;
    for (const auto& [ratio, count] : ratios) {
        seen += count;
        if (seen >= marks) return ratio;
    }
    return 1;
}

// Each entry's icon as `menu` draws it: the contrast its stroke (a dozen pixels)
// reaches on the entry's ground, in the entry's leading icon column (clear of its title).
inline std::vector<std::pair<QString, double>> menuIconContrasts(QMenu& menu) {
    menu.ensurePolished();
    menu.adjustSize();
    const QImage shot = menu.grab().toImage();
    const double scale = shot.devicePixelRatio();
    std::vector<std::pair<QString, double>> found;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || action->icon().isNull()) continue;
        const QRect entry = menu.actionGeometry(action);
        // Clear of the menu's frame, which an entry may touch.
        const QRect column(entry.left() + 2, entry.top() + 1, 20, entry.height() - 2);
        const QRect area(QPoint(int(column.left() * scale), int(column.top() * scale)), column.size() * scale);
        found.emplace_back(action->text(), shownContrast(shot, area, 12));
    }
    return found;
}

// The commonest colour of `menu` as drawn: its ground.
inline QColor menuGround(QMenu& menu) {
    menu.ensurePolished();
    menu.adjustSize();
    const QImage shot = menu.grab().toImage();
    return commonestColor(colorCounts(shot, shot.rect()));
}

}  // namespace quillon::test
