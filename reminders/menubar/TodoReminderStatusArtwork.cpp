#include "reminders/menubar/TodoReminderStatusArtwork.h"

#include <QPainter>

#include "ui-kit/icons/QuillonIcon.h"

namespace quillon {

namespace {

// The due dot sits in the top-right corner of the 18 px box (y down): a hole of
// 6.3 px punched through the glyph and a dot of 4.3 px inside it.
const QRectF kDueHole(11.35, 0.35, 6.3, 6.3);
const QRectF kDueDot(12.35, 1.35, 4.3, 4.3);

QRectF scaled(const QRectF& box, const QRectF& rect) {
    const double sx = rect.width() / TodoReminderStatusArtwork::kSide;
    const double sy = rect.height() / TodoReminderStatusArtwork::kSide;
    return {rect.x() + box.x() * sx, rect.y() + box.y() * sy, box.width() * sx, box.height() * sy};
}

}  // namespace

const VectorImage& TodoReminderStatusArtwork::idle() {
    static const VectorImage image = QuillonIcons::image(QuillonIcon::todo, kSide, idleDescription());
    return image;
}

const VectorImage& TodoReminderStatusArtwork::pending() {
    static const VectorImage image(
        QSizeF(kSide, kSide),
        [](QPainter& painter, const QRectF& rect) {
            if (!idle().draw(painter, rect)) return false;
            painter.save();
            painter.setPen(Qt::NoPen);
            // Clearing only punches a hole where the glyph is drawn into a layer of its
            // own; the capsule renders this image on its own before tinting it.
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.setBrush(Qt::black);
            painter.drawEllipse(scaled(kDueHole, rect));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawEllipse(scaled(kDueDot, rect));
            painter.restore();
            return true;
        },
        /*isTemplate*/ true, pendingDescription());
    return image;
}

StatusImage TodoReminderStatusArtwork::idleStatusImage(double scale) {
    return StatusImage{idle().render(scale), true};
}

}  // namespace quillon
