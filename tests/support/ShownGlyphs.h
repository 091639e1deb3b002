#pragma once
// The controls of a page of a panel that show a glyph and no words (a grip, a chevron,
// a close, more or add glyph, a checkbox's ring), read from a picture of the window:
// the contrast each one's strokes reach on the ground drawn behind them.
#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "tests/support/ShownContrast.h"

namespace quillon::test {

struct ShownGlyph {
    QString control;  // its class and accessible name
    double contrast = 1;
    QColor ink;  // the strongest colour of its strokes
    QColor ground;

    std::string describe() const {
        return (control + QStringLiteral(" in ") + ink.name() + QStringLiteral(" on ") + ground.name()).toStdString();
    }
};

// Every enabled part under `page` (itself included) shown in `shot`, a grab of `window`,
// that is a button without a title or of one of the `glyphs` classes; `marks` pixels
// must reach a contrast for it to count, so that a stray pixel of an edge does not. A
// disabled control is left out, and so is one faded through an opacity effect (a grip
// that cannot move its pinned row): both are dimmed on purpose.
inline std::vector<ShownGlyph> shownGlyphs(const QImage& shot, QWidget& window, QWidget& page,
                                           const QList<const QMetaObject*>& glyphs = {}, int marks = 6) {
    const double scale = shot.devicePixelRatio();
    std::vector<ShownGlyph> found;
    QList<QWidget*> parts = page.findChildren<QWidget*>();
    parts.prepend(&page);
    for (QWidget* part : parts) {
        if (!part->isVisible() || !part->isEnabled()) continue;
        const auto* button = qobject_cast<const QAbstractButton*>(part);
        const bool glyphButton = button && button->text().isEmpty();
        const bool glyph = std::any_of(glyphs.begin(), glyphs.end(),
                                       [part](const QMetaObject* kind) { return part->inherits(kind->className()); });
        if (!glyphButton && !glyph) continue;
        const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(part->graphicsEffect());
        if (fade && fade->isEnabled() && fade->opacity() < 1) continue;
        const QRect shown = part->visibleRegion().boundingRect();
        if (shown.width() < 6 || shown.height() < 6) continue;
        const QRect onWindow(part->mapTo(&window, shown.topLeft()), shown.size());
        const QRect area = QRect(QPoint(int(onWindow.left() * scale), int(onWindow.top() * scale)), onWindow.size() * scale)
                               .intersected(shot.rect());
        if (area.isEmpty()) continue;
        const ShownInk ink = shownInk(shot, area, marks);
        const QString name = QString::fromLatin1(part->metaObject()->className()) + QStringLiteral(" \"") +
                             part->accessibleName() + QStringLiteral("\"");
        found.push_back({name, ink.contrast, ink.ink, commonestColor(colorCounts(shot, area))});
    }
    return found;
}

// The glyph controls of `found` that read at less than `minimum`, described; empty when all read.
inline std::string faintGlyphs(const std::vector<ShownGlyph>& found, double minimum = 3.0) {
    std::string faint;
    for (const ShownGlyph& glyph : found) {
        if (glyph.contrast < minimum) faint += "\n  " + glyph.describe() + " at " + std::to_string(glyph.contrast) + ":1";
    }
    return faint;
}

}  // namespace quillon::test
