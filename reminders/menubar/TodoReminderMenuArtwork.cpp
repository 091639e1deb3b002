/*
 * Paints the alert in layers and reuses the results. image() first gets the still capsule,
 * rendered again when its key changes, and for a motion frame lays a badge over a copy of it, so
 * animating repaints neither text nor capsule. squareImage() draws the badge by itself and has its
 * own cache. Drawing is in points of the 24-high capsule, which the bitmap's device pixel ratio
 * turns into pixels.
 */
#include "reminders/menubar/TodoReminderMenuArtwork.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "platform/foundation/TextFormat.h"
#include "reminders/menubar/AlertBitmap.h"
#include "reminders/menubar/MenuBarAlertColors.h"
#include "reminders/menubar/TodoReminderStatusArtwork.h"

namespace quillon {

namespace {

constexpr double kIconX = 9;
constexpr double kIconY = 3;
const QRectF kBadge(7, 1, 22, 22);
// The due dot of `pending`, moved by the glyph's origin, drawn again over the badge.
const QRectF kDotRing(20.35, 3.35, 6.3, 6.3);
// Shares its centre (23.5, 6.5) with kDotRing, whose extra point of radius leaves an orange rim
// around the white dot.
const QRectF kDot(21.35, 4.35, 4.3, 4.3);
constexpr double kMarkLineWidth = 8.0 / 3.0;  // 2 px once the 24 box is shown 18 px wide

QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

QString decimal(double value) { return QString::fromStdString(shortestDecimal(value)); }

// Family plus what else tells two faces of it apart.
QString fontName(const QFont& font) {
    QString name = font.family();
    if (font.weight() != QFont::Normal) name += QStringLiteral("-w%1").arg(int(font.weight()));
    if (font.italic()) name += QStringLiteral("-italic");
    return name;
}

// The font's size as it was given: points when set in points, else pixels.
double fontSize(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize(); }

}  // namespace

double TodoReminderMenuArtwork::capsuleWidth(const QString& text, const QFont& font) {
    // An advance of 58.3 becomes 59, and the capsule 101 wide.
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text)) + kChromeWidth;
}

QString TodoReminderMenuArtwork::cacheKey(const QString& text, bool announcing, const QFont& font, double scale) {
    // Whatever varies the still picture has to be in the key, or a stale picture is returned; the
    // colours are fixed and need no place.
    return text + u'|' + flag(announcing) + u'|' + fontName(font) + u'|' + decimal(fontSize(font)) + u'|' +
           decimal(scale);
}

QImage TodoReminderMenuArtwork::image(const QString& text, bool announcing, const QFont& font, double scale,
                                      const std::optional<TodoCheckmarkFrame>& motion) {
    // Must come before the look at cachedMotion_: a changed key drops that picture, so afterwards
    // an equal frame is enough to reuse it.
    const QImage still = stillImage(text, announcing, font, scale);
    if (!motion || still.isNull()) return still;
    if (cachedMotion_ && cachedMotion_->frame == *motion) return cachedMotion_->image;
    QImage animated = renderMotion(still, announcing, *motion);
    // A failed picture is not kept: the next frame tries again.
    if (animated.isNull()) return {};
    cachedMotion_ = Motion{*motion, animated};
    return animated;
}

QImage TodoReminderMenuArtwork::stillImage(const QString& text, bool announcing, const QFont& font, double scale) {
    const QString key = cacheKey(text, announcing, font, scale);
    // cachedKey_ starts empty and a real key contains separators, so the first call renders.
    if (key == cachedKey_) return cached_;
    cached_ = renderStill(text, announcing, font, scale);
    cachedKey_ = key;
    // The animated picture was painted over the former still one.
    cachedMotion_.reset();
    return cached_;
}

QImage TodoReminderMenuArtwork::renderStill(const QString& text, bool announcing, const QFont& font, double scale) {
    const double width = capsuleWidth(text, font);
    QImage image = alertBitmap(QSizeF(width, kHeight), scale);
    if (image.isNull()) return {};

    const VectorImage& icon = announcing ? TodoReminderStatusArtwork::idle() : TodoReminderStatusArtwork::pending();
    // The glyph goes through a layer of its own, so that the due dot's hole shows the capsule.
    const QImage whiteIcon = icon.renderTinted(MenuBarAlertColors::foreground(), scale);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(0, 0, width, kHeight), kHeight / 2, kHeight / 2);
    painter.fillPath(capsule, MenuBarAlertColors::background());
    painter.drawImage(QRectF(kIconX, kIconY, TodoReminderStatusArtwork::kSide, TodoReminderStatusArtwork::kSide),
                      whiteIcon);

    // The glyphs' ink is centred on the capsule's middle line.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    // The ink rectangle is relative to the baseline, y down: ink from -9 to 0 has its middle at
    // -4.5, which puts the baseline at 12 + 4.5 = 16.5.
    const double middle = ink.isEmpty() ? 0 : ink.center().y();
    painter.setFont(font);
    painter.setPen(MenuBarAlertColors::foreground());
    painter.drawText(QPointF(kTextX, kHeight / 2 - middle), text);
    painter.end();
    return image;
}

QImage TodoReminderMenuArtwork::renderMotion(const QImage& still, bool announcing, const TodoCheckmarkFrame& frame) {
    const double scale = still.devicePixelRatio();
    const QSizeF size = still.deviceIndependentSize();
    QImage image = alertBitmap(size, scale);
    if (image.isNull()) return {};

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source copies the still pixels as they are. SourceOver must be back before the badge, or the
    // fading checkmark's translucent white would replace the orange instead of blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), still);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    drawBadge(painter, announcing, frame);
    painter.end();
    return image;
}

void TodoReminderMenuArtwork::drawBadge(QPainter& painter, bool announcing, const TodoCheckmarkFrame& frame) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(MenuBarAlertColors::background());
    painter.drawEllipse(kBadge);

    painter.save();
    // The mark is drawn in a 24 box (y down) shown 18 px wide, centred on the glyph's middle.
    painter.translate(18, 12);
    // Box point (0, 0) lands on (9, 3) and (24, 24) on (27, 21). At its largest swell the ring's
    // radius is 11.6 * 0.75 = 8.7; with half the 2 px stroke it reaches 9.7, inside the badge's
    // 11.
    painter.scale(0.75, 0.75);
    painter.translate(-12, -12);
    QPen pen(MenuBarAlertColors::foreground(), kMarkLineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double radius = frame.ringScale * 10;
    const QRectF ring(12 - radius, 12 - radius, 2 * radius, 2 * radius);
    // The easing gives a closed ring a gap of exactly 0, so this test needs no tolerance.
    if (frame.ringGap != 0) {
        // Angles run from +x towards +y of the box; Qt's arcs count the other way round.
        const double from = frame.ringAngle + frame.ringGap * 0.5;
        const double sweep = 2 * std::numbers::pi - frame.ringGap;
        QPainterPath arc;
        // The opening is centred on ringAngle. For an angle of -90° and a gap of 120° the arc
        // starts at 30° in Qt's terms and sweeps -240°, leaving the opening at the top.
        arc.arcMoveTo(ring, -from * 180 / std::numbers::pi);
        arc.arcTo(ring, -from * 180 / std::numbers::pi, -sweep * 180 / std::numbers::pi);
        painter.drawPath(arc);
    } else {
        painter.drawEllipse(ring);
    }
    frame.draw(painter);
    painter.restore();

    // Painted after restore(), since the dot's rectangles are in capsule points, and last, so that
    // it lies over the badge and ring.
    if (!announcing) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(MenuBarAlertColors::background());
        painter.drawEllipse(kDotRing);
        painter.setBrush(MenuBarAlertColors::foreground());
        painter.drawEllipse(kDot);
    }
}

QImage TodoReminderMenuArtwork::squareImage(bool announcing, double scale,
                                            const std::optional<TodoCheckmarkFrame>& motion) {
    // Two absent frames compare equal, so still and animated squares share this one slot and
    // replace one another.
    if (cachedSquare_ && cachedSquare_->announcing == announcing && cachedSquare_->scale == scale &&
        cachedSquare_->frame == motion) {
        return cachedSquare_->image;
    }
    QImage image = alertBitmap(QSizeF(kHeight, kHeight), scale);
    if (image.isNull()) return {};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The capsule's badge alone: its centre (18, 12) moved to the square's (12, 12).
    painter.translate(-6, 0);
    if (motion) {
        drawBadge(painter, announcing, *motion);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(MenuBarAlertColors::background());
        painter.drawEllipse(kBadge);
        const VectorImage& icon = announcing ? TodoReminderStatusArtwork::idle() : TodoReminderStatusArtwork::pending();
        painter.drawImage(QRectF(kIconX, kIconY, TodoReminderStatusArtwork::kSide, TodoReminderStatusArtwork::kSide),
                          icon.renderTinted(MenuBarAlertColors::foreground(), scale));
    }
    // Copying a QImage while it is being painted on makes a deep copy; ending first lets the cache
    // and the caller share pixels.
    painter.end();
    cachedSquare_ = Square{announcing, scale, motion, image};
    return image;
}

}  // namespace quillon
