#pragma once
// The picture of the menu-bar reminder alert: an orange capsule 24 px high with the
// to-do glyph (plain while a reminder is announced, with the due dot while reminders
// are counted) and the alert text in white. With an animation frame, an orange badge
// covers the glyph and carries the frame's ring and checkmark instead. Bars of
// square icons (the tray) get that badge alone.
//
// It keeps the last still picture under a key of everything it depends on, and the
// last animated picture with its frame, so asking again for an unchanged picture
// costs a string or a six-number comparison and hands back the very same image.
// Main thread only.
#include <QFont>
#include <QImage>
#include <QString>
#include <optional>

#include "reminders/menubar/TodoCheckmarkFrame.h"

class QPainter;

namespace quillon {

class TodoReminderMenuArtwork {
public:
    static constexpr double kHeight = 24;
    // Room around the text: the glyph on the left and the capsule's ends.
    static constexpr double kChromeWidth = 42;
    static constexpr double kTextX = 33;

    // The picture for `text`, `scale` pixels per point (its device pixel ratio), sRGB
    // premultiplied ARGB, not a template; null when it could not be made. Without
    // `motion` the still picture; with it, the still picture with the frame's badge.
    QImage image(const QString& text, bool announcing, const QFont& font, double scale,
                 const std::optional<TodoCheckmarkFrame>& motion = std::nullopt);

    // The square form for bars that show square icons only (the tray): the capsule's
    // badge alone, 24 px a side, with the white glyph, or with the frame's ring and
    // checkmark. The last one is kept with what it was drawn from.
    QImage squareImage(bool announcing, double scale, const std::optional<TodoCheckmarkFrame>& motion = std::nullopt);

    // Width of the capsule for `text` in `font`: its advance rounded up, plus 42.
    static double capsuleWidth(const QString& text, const QFont& font);
    // What the still picture is cached under: text|flag|font name|font size|scale.
    static QString cacheKey(const QString& text, bool announcing, const QFont& font, double scale);

private:
    QImage stillImage(const QString& text, bool announcing, const QFont& font, double scale);
    static QImage renderStill(const QString& text, bool announcing, const QFont& font, double scale);
    static QImage renderMotion(const QImage& still, bool announcing, const TodoCheckmarkFrame& frame);
    // The orange badge over the glyph with the frame's ring and mark (and the due dot when counting).
    static void drawBadge(QPainter& painter, bool announcing, const TodoCheckmarkFrame& frame);

    struct Motion {
        TodoCheckmarkFrame frame;
        QImage image;
    };

    struct Square {
        bool announcing;
        double scale;
        std::optional<TodoCheckmarkFrame> frame;
        QImage image;
    };

    QString cachedKey_;
    QImage cached_;  // null when the render under cachedKey_ failed
    std::optional<Motion> cachedMotion_;
    std::optional<Square> cachedSquare_;
};

}  // namespace quillon
