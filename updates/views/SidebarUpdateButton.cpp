/*
 * Paints a badge that widens into a labelled capsule, and passes clicks on to the controller. A
 * change of the controller runs refresh(), which renews title, enabled state and focus policy and
 * ends in follow(); hover, focus, preview and width changes go straight to follow(). There
 * expanded() is compared with lastExpanded_ to decide whether faceWidth_ glides or jumps to its
 * target. Painting takes height and contents from expanded() but the width from faceWidth_, so the
 * look switches at once while the width catches up.
 */
#include "updates/views/SidebarUpdateButton.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui-kit/style/Units.h"
#include "updates/controller/AppUpdater.h"
#include "updates/controller/UpdateTexts.h"

namespace quillon {

namespace {

constexpr double kCollapsed = 20;
constexpr double kLabelHeight = 32;

QFont titleFont(const QFont& base) {
    QFont font = base;
    setFontPixelSize(font, 11);
    return font;
}

}  // namespace

SidebarUpdateButton::SidebarUpdateButton(AppUpdater& updater, bool english, double maximumFaceWidth, QWidget* parent)
    : QAbstractButton(parent), updater_(&updater), english_(english), maximumFaceWidth_(maximumFaceWidth) {
    setObjectName(QStringLiteral("sidebar-update-action"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    animation_.setDuration(180);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // A spline easing curve has to end at (1, 1); the mirrored control points slow both ends
    // alike.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    animation_.setEasingCurve(curve);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        faceWidth_ = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (updater_) updater_->performPrimaryAction();
    });
    connect(&updater, &AppUpdater::changed, this, &SidebarUpdateButton::refresh);
    // Both are set before refresh(), so its follow() sees no flip and the button appears without
    // animating.
    faceWidth_ = targetFaceWidth();
    lastExpanded_ = expanded();
    refresh();
}

bool SidebarUpdateButton::isInstallable(const AppUpdater& updater) {
    return updater.status().kind == UpdateStatus::readyToInstall && updater.holdsImmediateInstallHandler();
}

// Hover, focus or preview count only while the update is installable, so a status that moves on
// closes the capsule even under the pointer.
bool SidebarUpdateButton::expanded() const {
    if (!updater_ || !isInstallable(*updater_)) return false;
    return hovered_ || focused_ || previewExpanded_;
}

double SidebarUpdateButton::targetFaceWidth() const {
    if (!expanded()) return kCollapsed;
    // In English a maximum of 100 gives 100, and one of 200 gives 132.
    return std::min(maximumFaceWidth_, english_ ? 132.0 : 108.0);
}

void SidebarUpdateButton::setMaximumFaceWidth(double width) {
    maximumFaceWidth_ = width;
    follow();
}

void SidebarUpdateButton::setPreviewExpanded(bool preview) {
    previewExpanded_ = preview;
    follow();
}

// Measures against the target width, not the animated one, so the wording stays the same while the
// capsule grows. The 16 is the 8-point inset paintEvent() leaves on both sides: a 132-point face
// has room for 116. In Chinese the fallback is the title itself.
QString SidebarUpdateButton::shownText() const {
    if (!updater_) return {};
    const QString title = updater_->primaryActionTitle(english_);
    const QString fallback = english_ ? QStringLiteral("Install") : title;
    const QFontMetricsF metrics(titleFont(font()));
    const double room = targetFaceWidth() - 16;
    return metrics.horizontalAdvance(title) <= room ? title : fallback;
}

QString SidebarUpdateButton::accessibilityValue() const {
    if (!updater_ || !updater_->downloadProgress()) return {};
    // Truncated, so 0.999 reads 99% and 100% waits for the full download. A value that is not
    // finite must be dropped before the cast to int, which would be undefined for it.
    const double percent = std::trunc(*updater_->downloadProgress() * 100);
    if (!std::isfinite(percent)) return {};
    return QString::number(static_cast<int>(percent)) + QLatin1Char('%');
}

QSize SidebarUpdateButton::sizeHint() const {
    const double width = expanded() ? targetFaceWidth() + 2 : 32;
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(kLabelHeight));
}

// In the 9 by 11 box used for painting, the shaft runs down the middle from about 0.9 to 10.1, and
// the head joins (0.9, 6.4), the tip (4.5, 10.1) and (8.1, 6.4).
QPainterPath SidebarUpdateButton::arrowPath(const QRectF& rect) {
    const double w = rect.width();
    const double h = rect.height();
    const double midX = rect.left() + w / 2;
    QPainterPath path;
    path.moveTo(midX, rect.top() + h / 12);
    path.lineTo(midX, rect.bottom() - h / 12);
    path.moveTo(rect.left() + w / 10, rect.top() + 7 * h / 12);
    path.lineTo(midX, rect.bottom() - h / 12);
    path.lineTo(rect.right() - w / 10, rect.top() + 7 * h / 12);
    return path;
}

void SidebarUpdateButton::refresh() {
    if (!updater_) return;
    const QString title = updater_->primaryActionTitle(english_);
    setAccessibleName(title);
    setAccessibleDescription(accessibilityValue());
    setToolTip(title);
    setEnabled(updateTexts::isPrimaryActionEnabled(updater_->status(), updater_->canCheckForUpdates(),
                                                   updater_->holdsImmediateInstallHandler()));
    setFocusPolicy(isInstallable(*updater_) ? Qt::StrongFocus : Qt::NoFocus);
    follow();
}

void SidebarUpdateButton::follow() {
    const bool now = expanded();
    const double target = targetFaceWidth();
    // Only a flip of the expanded state starts an animation, and it starts from the width now
    // shown: a pointer leaving at 70 shrinks the face from 70 to 20 without a jump.
    if (now != lastExpanded_ && !reduceMotion_) {
        animation_.stop();
        animation_.setStartValue(faceWidth_);
        animation_.setEndValue(target);
        animation_.start();
    } else if (animation_.state() != QAbstractAnimation::Running || now == lastExpanded_) {
        if (animation_.state() != QAbstractAnimation::Running) faceWidth_ = target;
    }
    lastExpanded_ = now;
    // sizeHint() depends on expanded(), so the layout has to ask for it again.
    updateGeometry();
    update();
}

void SidebarUpdateButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool open = expanded();
    const double height = open ? 26 : kCollapsed;
    const double trailing = open ? 0 : 6;
    const double labelWidth = open ? faceWidth_ + 2 : 32;
    // Anchored to the right edge, so the capsule grows leftwards. Closed in a 32-point widget, the
    // centre lies at (32 - 6) / 2 = 13 and the badge spans 3 to 23.
    const double labelLeft = width() - labelWidth;
    const double centreX = labelLeft + (labelWidth - trailing) / 2;
    const QRectF capsule(centreX - faceWidth_ / 2, (kLabelHeight - height) / 2 + (rect().height() - kLabelHeight) / 2,
                         faceWidth_, height);
    // Keeps the contents inside the face while its width is still short of the target.
    painter.setClipRect(capsule);
    QPainterPath shape;
    shape.addRoundedRect(capsule, height / 2, height / 2);
    QColor accent = palette().color(QPalette::Highlight);
    if (!isEnabled()) accent.setAlphaF(0.5);
    painter.fillPath(shape, accent);
    painter.setPen(Qt::white);
    if (open) {
        painter.setFont(titleFont(font()));
        QRectF text = capsule.adjusted(8, 0, -8, 0);
        if (!english_) text.translate(0.5, 0);
        painter.drawText(text, Qt::AlignCenter, shownText());
    } else {
        const QRectF arrow(capsule.center().x() - 4.5, capsule.center().y() - 5.5, 9, 11);
        QPen pen(Qt::white, 1.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPath(arrowPath(arrow));
    }
}

void SidebarUpdateButton::enterEvent(QEnterEvent* event) {
    // Set ahead of follow(), which reads it through expanded().
    hovered_ = true;
    follow();
    QAbstractButton::enterEvent(event);
}

void SidebarUpdateButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    follow();
    QAbstractButton::leaveEvent(event);
}

void SidebarUpdateButton::focusInEvent(QFocusEvent* event) {
    focused_ = true;
    follow();
    QAbstractButton::focusInEvent(event);
}

void SidebarUpdateButton::focusOutEvent(QFocusEvent* event) {
    focused_ = false;
    follow();
    QAbstractButton::focusOutEvent(event);
}

}  // namespace quillon
