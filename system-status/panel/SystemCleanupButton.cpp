/*
 * Draws the Quick Clean capsule and passes its clicks on. setState() turns the given state into
 * shown_, fixes the size, places the spinner and asks for a repaint; paintEvent() then draws from
 * shown_, the palette and the pressed state. A click reaches `action` through QAbstractButton's
 * clicked signal and handleClick(), unless cleaning is under way. Both setState() and paintEvent()
 * work out where the content starts, and the two must agree or the spinner leaves the icon's
 * place.
 */
#include "system-status/panel/SystemCleanupButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "system-status/icons/SystemCleanupGlyph.h"
#include "system-status/icons/SystemCleanupSpinner.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kIconSide = 14;
constexpr double kSpacing = 6;

QFont titleFont() { return fontOfPixelSize(13, QFont::Medium); }

}  // namespace

SystemCleanupButton::Presentation SystemCleanupButton::presentation(const SystemCleanupState& state,
                                                                    std::uint64_t reclaimable, bool english) {
    using Phase = SystemCleanupState::Phase;
    switch (state.phase) {
    // The accent only chooses colours: an idle button with 0 reclaimable bytes looks muted but
    // still calls the action.
    case Phase::idle: return {english ? "Quick Clean" : "快速清理", reclaimable > 0, false};
    case Phase::cleaning: return {english ? "Cleaning..." : "清理中...", true, true};
    case Phase::completed: return {english ? "Cleaned" : "清理完成", false, false};
    case Phase::failed: return {english ? "Retry" : "重试清理", false, false};
    }
    return {};
}

QString SystemCleanupButton::tooltip(bool english) {
    return english ? QStringLiteral("Remove eligible old app caches, download caches, logs and temporary files. "
                                    "Active files are skipped.")
                   : QStringLiteral("清理过期应用缓存、下载缓存、日志和临时文件；跳过正在使用的文件。");
}

SystemCleanupButton::SystemCleanupButton(const Clock& clock, TimerSource& timers, QWidget* parent)
    : QAbstractButton(parent), spinner_(new SystemCleanupSpinner(clock, timers, false, this)) {
    setCursor(Qt::PointingHandCursor);
    spinner_->hide();
    connect(this, &QAbstractButton::clicked, this, [this] { handleClick(); });
    setState(SystemCleanupState::idle(), 0, true);
}

void SystemCleanupButton::setState(const SystemCleanupState& state, std::uint64_t reclaimable, bool english) {
    state_ = state;
    shown_ = presentation(state, reclaimable, english);
    // Comes before the centring below, which reads width(). With a 60 px title the content is 14 +
    // 6 + 60 = 80 px, so in a width of 112 it starts at 16.
    setFixedSize(english ? englishWidth : chineseWidth, labelHeight);
    setText(shown_.title);
    setAccessibleName(shown_.title);
    setToolTip(tooltip(english));
    // The icon box sits at the start of the centred content.
    const double contentWidth = kIconSide + kSpacing + QFontMetricsF(titleFont()).horizontalAdvance(shown_.title);
    const double left = (width() - contentWidth) / 2;
    spinner_->move(int(std::round(left)), (labelHeight - SystemCleanupSpinner::side) / 2);
    spinner_->setVisible(shown_.spinner);
    update();
}

void SystemCleanupButton::mousePressEvent(QMouseEvent* event) {
    if (state_.phase == SystemCleanupState::Phase::cleaning) {
        event->ignore();  // takes no clicks while cleaning
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

bool SystemCleanupButton::hitButton(const QPoint& position) const {
    QPainterPath capsule;
    // The radius is half the height, as in the painted background, so a press in a cut-off corner
    // is no hit.
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    return capsule.contains(QPointF(position));
}

void SystemCleanupButton::handleClick() {
    // Checked again because the keyboard and click() do not pass through mousePressEvent(), and
    // cleaning may begin between press and release.
    if (state_.phase == SystemCleanupState::Phase::cleaning) return;
    // Calling an empty std::function would throw.
    if (action) action();
}

void SystemCleanupButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so it dims background, icon and title alike.
    if (isDown()) painter.setOpacity(pressedOpacity);
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    const QColor foreground = shown_.accent ? colors.blue : colors.secondary;
    QColor background = colors.blue;
    background.setAlphaF(0.10f);
    if (!shown_.accent) background = SystemColors::of(environment.scheme).quaternaryFill;
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);

    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    const double contentWidth = kIconSide + kSpacing + metrics.horizontalAdvance(shown_.title);
    const double left = (width() - contentWidth) / 2;
    const QRectF iconBox(left, (height() - kIconSide) / 2, kIconSide, kIconSide);
    // While cleaning, the spinner widget takes this place; the box still counts in the width, so
    // the title keeps its distance.
    if (!shown_.spinner) {
        // The broom, stroked 1.05 with round ends, turned 18° clockwise and raised 0.5.
        const QPainterPath broom = SystemCleanupGlyph::path(QRectF(0, 0, kIconSide, kIconSide)).toPainterPath();
        painter.save();
        // Painter transforms act on the path in reverse order: its centre is moved to the origin,
        // it is turned there and then carried to the icon box. Without the shift it would swing
        // around its corner.
        painter.translate(iconBox.center() + QPointF(0, -0.5));
        painter.rotate(18);
        painter.translate(-kIconSide / 2, -kIconSide / 2);
        QPen pen(foreground, 1.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter.strokePath(broom, pen);
        painter.restore();
    }
    painter.setFont(font);
    painter.setPen(foreground);
    // Centres the line of text: height 28, ascent 13 and descent 3 give baseline 19, leaving 6 px
    // above and below.
    const double baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(iconBox.right() + kSpacing, baseline), shown_.title);
}

}  // namespace quillon
