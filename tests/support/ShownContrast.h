#pragma once
// How a text or a glyph reads where it is drawn: within an area of a rendered
// picture, the commonest colour is the ground and the pixels furthest from it the
// ink; their contrast ratio (1 to 21) is what a reader sees.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <string>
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

// The strongest ink of `area` that at least `marks` pixels show (one: the strongest
// pixel; more: a stroke, not a stray pixel of an edge), and its contrast on the ground,
// the commonest colour.
struct ShownInk {
    QColor ink;
    double contrast = 1;
};
inline ShownInk shownInk(const QImage& picture, const QRect& area, int marks = 1) {
    const std::map<QRgb, int> counts = colorCounts(picture, area);
    const QColor ground = commonestColor(counts);
    std::vector<std::pair<double, QRgb>> ratios;
    for (const auto& [color, count] : counts) ratios.emplace_back(contrastRatio(QColor::fromRgb(color), ground), color);
    std::sort(ratios.begin(), ratios.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int seen = 0;
    for (const auto& [ratio, color] : ratios) {
        seen += counts.at(color);
        if (seen >= marks) return {QColor::fromRgb(color), ratio};
    }
    return {ground, 1};
}

// The contrast that at least `marks` pixels of `area` reach against its ground.
inline double shownContrast(const QImage& picture, const QRect& area, int marks = 1) {
    return shownInk(picture, area, marks).contrast;
}

// Each entry of `menu` as drawn: the ink of its icon column and of its title (clear of
// the icon), by the entry's text.
struct ShownEntry {
    QString title;
    ShownInk icon;
    ShownInk text;
};
inline std::vector<ShownEntry> menuEntryInks(QMenu& menu) {
    menu.ensurePolished();
    menu.adjustSize();
    const QImage shot = menu.grab().toImage();
    const double scale = shot.devicePixelRatio();
    const auto device = [scale](const QRect& r) {
        return QRect(QPoint(int(r.left() * scale), int(r.top() * scale)), r.size() * scale);
    };
    std::vector<ShownEntry> found;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        const QRect entry = menu.actionGeometry(action);
        const QRect iconColumn(entry.left() + 2, entry.top() + 1, 20, entry.height() - 2);
        const QRect titleArea(entry.left() + 26, entry.top() + 1, entry.width() - 30, entry.height() - 2);
        found.push_back({action->text(), shownInk(shot, device(iconColumn), 12), shownInk(shot, device(titleArea), 6)});
    }
    return found;
}

// How `red` reads where `menu` draws the entry `title`: its words at least 4.5:1 on the
// menu and both words and icon in `red`'s hue; empty when so, else what is wrong.
inline std::string destructiveEntryFault(QMenu& menu, const QString& title, const QColor& red) {
    for (const ShownEntry& entry : menuEntryInks(menu)) {
        if (entry.title != title) continue;
        std::string fault;
        if (entry.text.contrast < 4.5) fault += " words at " + std::to_string(entry.text.contrast) + ":1";
        for (const auto& [part, ink] : {std::pair{"words", entry.text.ink}, std::pair{"icon", entry.icon.ink}}) {
            if (ink.hslHueF() < 0 || std::abs(ink.hslHueF() - red.hslHueF()) > 0.03) {
                fault += std::string(" ") + part + " in " + ink.name().toStdString();
            }
        }
        return fault;
    }
    return "no entry " + title.toStdString();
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
