/*
 * Builds the page on which a reminder is set as a duration from now, with labels above a slider
 * and a row leading to the calendar. A slider movement writes the duration to the model and then
 * calls changed_, whose owner is expected to call refresh(). That reads the texts back from the
 * model and sets the knob again. Children are placed once, in the constructor, at fixed positions.
 */
#include "reminders/editor/TodoReminderQuickPage.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

#include "reminders/editor/ReminderEditorButtons.h"
#include "reminders/editor/TodoReminderDurationSlider.h"
#include "reminders/editor/TodoReminderEditorLayout.h"
#include "reminders/editor/TodoReminderEditorModel.h"
#include "reminders/editor/TodoReminderEditorText.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

using namespace TodoReminderEditorLayout;

// Tops in points from the page's upper edge, each built on the one before, so changing one moves
// everything below it. By the layout header's figures the last row ends at 200.5 + 45.5 = 246, the
// page height; the two must be changed together.
constexpr double kTitleTop = 12;
constexpr double kDurationTop = kTitleTop + 32 + 20;     // 64
constexpr double kPreviewTop = kDurationTop + 28 + 6;    // 98
constexpr double kSliderTop = kPreviewTop + 16 + 16;     // 130
constexpr double kScaleTop = kSliderTop + 36 + 4;        // 170
constexpr double kDividerTop = kScaleTop + 16 + 14;      // 200
constexpr double kRowTop = kDividerTop + 0.5;            // 200.5

QRect frame(double top, double height) { return QRect(px(kInset), px(top), px(kPageWidth), px(height)); }

// The milestone names under the slider; plain text that takes no clicks.
class ScaleLabels final : public QWidget {
public:
    explicit ScaleLabels(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("reminder-scale"));
        // A click on a label passes through to the widget beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const PanelEnvironment environment = PanelEnvironment::of(this);
        const auto text = [&](const char* key) {
            return TodoReminderEditorText::localized(QString::fromUtf8(key), environment.english);
        };
        QPainter painter(this);
        painter.setFont(fontOfPixelSize(11));
        painter.setPen(environment.colors().secondary);
        const double w = width();
        const double h = height();
        const TodoReminderScalePositions at = TodoReminderScalePositions::forWidth(w);
        const auto centred = [&](double x, const QString& label) {
            // The 80 wide box is centred on x, so the label's middle stays on its mark whatever
            // the text's length in either language.
            painter.drawText(QRectF(x - 40, 0, 80, h), Qt::AlignCenter, label);
        };
        // The first and last labels are aligned to the edges, because a box centred near an edge
        // would reach outside the widget and its text could be cut off.
        painter.drawText(QRectF(0, 0, w, h), Qt::AlignLeft | Qt::AlignVCenter, text("1 分钟"));
        centred(at.quarter, text("15 分钟"));
        centred(at.half, text("1 小时"));
        centred(at.threeQuarters, text("6 小时"));
        painter.drawText(QRectF(0, 0, w, h), Qt::AlignRight | Qt::AlignVCenter, text("24 小时"));
    }
};

}  // namespace

TodoReminderScalePositions TodoReminderScalePositions::forWidth(double width) {
    // The marks span the width less 8 at each end. For a width of 272 they fall at 256 * 0.25 + 8
    // = 72, at 136 and at 256 * 0.75 + 8 = 200.
    return {(width - 16) * 0.25 + 8, width * 0.5, (width - 16) * 0.75 + 8};
}

TodoReminderQuickPage::TodoReminderQuickPage(TodoReminderEditorModel& model, std::function<void()> changed,
                                             std::function<void()> openCalendar, QWidget* parent)
    : QWidget(parent), model_(model), changed_(std::move(changed)) {
    const bool english = PanelEnvironment::of(this).english;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("reminder-title"));
    title_->setFont(fontOfPixelSize(15, QFont::Medium));
    title_->setGeometry(frame(kTitleTop, 32));

    duration_ = new QLabel(this);
    duration_->setObjectName(QStringLiteral("reminder-duration"));
    // Tabular digits: the label does not jiggle while the slider moves.
    duration_->setFont(MenuBarTypography::font(22));
    duration_->setGeometry(frame(kDurationTop, 28));

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("reminder-preview"));
    preview_->setFont(fontOfPixelSize(12));
    preview_->setGeometry(frame(kPreviewTop, 16));

    slider_ = new TodoReminderDurationSlider(this);
    slider_->setGeometry(frame(kSliderTop, 36));
    connect(slider_, &TodoReminderDurationSlider::minutesChanged, this, [this](double minutes) {
        // The model is updated before changed_ runs, since the refresh that follows reads the
        // duration from it.
        model_.setMinutes(minutes);
        changed_();
    });

    scale_ = new ScaleLabels(this);
    scale_->setGeometry(frame(kScaleTop, 16));

    customDate_ = new ReminderCustomDateRow(
        TodoReminderEditorText::localized(QStringLiteral("指定日期和时间…"), english), this);
    customDate_->setGeometry(px(kInset), px(kRowTop), px(kPageWidth), px(ReminderCustomDateRow::kHeight));
    connect(customDate_, &QAbstractButton::clicked, this, [open = std::move(openCalendar)] { open(); });
}

void TodoReminderQuickPage::refresh(Date now) {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    title_->setText(model_.title());
    duration_->setText(model_.durationText());
    preview_->setText(model_.preview(now));
    QPalette palette = preview_->palette();
    // Set on each refresh, so the colour follows the current environment.
    palette.setColor(QPalette::WindowText, environment.colors().secondary);
    preview_->setPalette(palette);
    // While the knob is held it is left to the slider's own snapping, so a refresh from a clock
    // tick does not interfere with a drag. Otherwise the draft's duration is put back silently,
    // which cannot start another round of changes.
    if (!slider_->isSliderDown()) slider_->setMinutes(model_.draft().minutes());
}

void TodoReminderQuickPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn with fractional coordinates because px() would round the 0.5 high line to a full
    // pixel.
    painter.fillRect(QRectF(kInset, kDividerTop, kPageWidth, 0.5), PanelEnvironment::of(this).colors().line);
}

}  // namespace quillon
