/*
 * Draws an add row whose title colour follows hover, press and enabled state. Events and the
 * pressed and released signals all lead to followInteraction, which compares the current
 * interaction with the one last shown and starts a fade between their colours. The animation
 * carries only a progress value from 0 to 1; paintEvent mixes the two end colours with it.
 */
#include "todo-panel/card/TodoAddButton.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "ui-kit/controls/PanelAddIcon.h"
#include "ui-kit/icons/GlyphPainting.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kIconFrame = 28;
constexpr int kFadeMilliseconds = 120;

QColor grey(int level) { return QColor(level, level, level); }

// Linear blend of each channel, alpha included: t of 0 gives a and 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

}  // namespace

TodoAddButton::TodoAddButton(const QString& title, bool isChild, QWidget* parent)
    : QAbstractButton(parent), isChild_(isChild), fade_(new QVariantAnimation(this)) {
    setText(title);
    setAccessibleName(title);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    // These control points make a curve that starts fast and slows towards the end.
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    fade_->setEasingCurve(easeOut);
    fade_->setDuration(kFadeMilliseconds);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::pressed, this, &TodoAddButton::followInteraction);
    connect(this, &QAbstractButton::released, this, &TodoAddButton::followInteraction);
}

QColor TodoAddButton::titleColor(ColorScheme scheme, TodoAddInteraction interaction, const QColor& ink) {
    if (scheme == ColorScheme::dark) {
        if (interaction != TodoAddInteraction::pressed) return ink;
        QColor dimmed = ink;
        // Scales the ink's own alpha, so an ink that is already translucent at 0.5 becomes 0.46.
        dimmed.setAlphaF(ink.alphaF() * 0.92f);
        return dimmed;
    }
    switch (interaction) {
    case TodoAddInteraction::idle:
        return grey(104);
    case TodoAddInteraction::hovered:
        return grey(77);
    case TodoAddInteraction::pressed:
        return grey(72);
    }
    return grey(104);
}

// The order sets the priority: disabled wins over pressed, and pressed over hovered.
TodoAddInteraction TodoAddButton::interaction() const {
    if (!isEnabled()) return TodoAddInteraction::idle;
    if (isDown()) return TodoAddInteraction::pressed;
    if (hovered_) return TodoAddInteraction::hovered;
    return TodoAddInteraction::idle;
}

bool TodoAddButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
        hovered_ = true;
        followInteraction();
        break;
    case QEvent::HoverLeave:
        hovered_ = false;
        followInteraction();
        break;
    case QEvent::EnabledChange:
        followInteraction();
        break;
    default:
        break;
    }
    // Each event still goes on to the base class, which does the button's own press, focus and
    // click handling.
    return QAbstractButton::event(event);
}

void TodoAddButton::followInteraction() {
    const TodoAddInteraction next = interaction();
    if (next == shown_) return;
    const PanelEnvironment environment = PanelEnvironment::of(this);
    // Must run before shown_, to_ and the animation change, since it captures the colour now on
    // screen. A fade from grey 104 to 77 interrupted halfway leaves off at about 90, and the next
    // fade starts there instead of jumping.
    from_ = fade_->state() == QAbstractAnimation::Running
                ? mix(from_, to_, fade_->currentValue().toDouble())
                : titleColor(environment.scheme, shown_, environment.colors().ink);
    shown_ = next;
    to_ = titleColor(environment.scheme, shown_, environment.colors().ink);
    fade_->stop();
    // Starting after a stop runs the fade from 0 again. With reduced motion it stays stopped, and
    // the update below shows the new colour at once.
    if (!reduceMotion_) fade_->start();
    update();
}

void TodoAddButton::paintEvent(QPaintEvent*) {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled only in sort mode, where the row stays visible but faded.
    painter.setOpacity(isEnabled() ? 1 : 0.7);
    const QRectF iconFrame(0, (height() - kIconFrame) / 2, kIconFrame, kIconFrame);
    const QPointF canvas(iconFrame.center().x() - PanelAddIcon::canvasSide / 2,
                         iconFrame.center().y() - PanelAddIcon::canvasSide / 2);
    painter.save();
    painter.translate(canvas);
    strokeGlyph(painter, PanelAddIcon::path(), PanelAddIcon::strokeWidth, environment.colors().blue);
    painter.restore();

    QColor color = titleColor(environment.scheme, shown_, environment.colors().ink);
    // The stored end colours count only while the fade runs; otherwise the colour is worked out
    // afresh, so a new scheme or ink takes effect on the next repaint.
    if (fade_->state() == QAbstractAnimation::Running) color = mix(from_, to_, fade_->currentValue().toDouble());
    painter.setPen(color);
    painter.setFont(fontOfPixelSize(15));
    // The title starts at 35 for a subtask row and at 35.5 for a to-do row.
    const double spacing = isChild_ ? 7 : 7.5;
    const QRectF titleRect(kIconFrame + spacing, 0, width() - kIconFrame - spacing, height());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace quillon
