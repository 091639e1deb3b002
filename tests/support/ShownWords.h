#pragma once
// The words a page of a panel shows, read from a picture of the window: each visible
// part under the page that carries words (a label's or a button's text, a field's
// text, a part that draws its own words under an accessible name) and the contrast
// its strokes reach on the ground drawn behind them.
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "tests/support/ShownContrast.h"

namespace quillon::test {

struct ShownWords {
    QString words;
    double contrast = 1;
    QColor ink;  // the strongest colour of its strokes
};

// What `part` says, if it says anything in words: empty for a part that carries none
// or holds further parts that carry them.
inline QString wordsOf(const QWidget& part) {
    if (const auto* label = qobject_cast<const QLabel*>(&part)) return label->pixmap().isNull() ? label->text() : QString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&part)) {
        return button->text().isEmpty() && button->icon().isNull() ? part.accessibleName() : button->text();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&part)) {
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    }
    for (const QWidget* child : part.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) return {};
    }
    return part.accessibleName();
}

// Every enabled part under `page` (itself included) that shows words in `shot`, a grab
// of `window`; `marks` pixels must reach a contrast for it to count, so that a stray
// pixel of an edge does not. A disabled control is left out: it is dimmed on purpose; so
// are parts of the `glyphs` classes, which draw a glyph, not words, under their name
// (unless, as a button, they carry a title).
inline std::vector<ShownWords> shownWords(const QImage& shot, QWidget& window, QWidget& page,
                                          const QList<const QMetaObject*>& glyphs = {}, int marks = 6) {
    const double scale = shot.devicePixelRatio();
    std::vector<ShownWords> found;
    QList<QWidget*> parts = page.findChildren<QWidget*>();
    parts.prepend(&page);
    for (QWidget* part : parts) {
        if (!part->isVisible() || !part->isEnabled()) continue;
        const auto* button = qobject_cast<const QAbstractButton*>(part);
        const bool titled = button && !button->text().isEmpty();
        if (!titled && std::any_of(glyphs.begin(), glyphs.end(),
                                   [part](const QMetaObject* kind) { return part->inherits(kind->className()); }))
            continue;
        const QString words = wordsOf(*part).trimmed();
        if (words.isEmpty()) continue;
        const QRect shown = part->visibleRegion().boundingRect();
        if (shown.width() < 6 || shown.height() < 6) continue;
        const QRect onWindow(part->mapTo(&window, shown.topLeft()), shown.size());
        const QRect area = QRect(QPoint(int(onWindow.left() * scale), int(onWindow.top() * scale)), onWindow.size() * scale)
                               .intersected(shot.rect());
        if (area.isEmpty()) continue;
        const ShownInk ink = shownInk(shot, area, marks);
        found.push_back({words, ink.contrast, ink.ink});
    }
    return found;
}

}  // namespace quillon::test
