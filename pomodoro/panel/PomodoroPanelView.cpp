/*
 * Draws the Pomodoro panel from its controller and passes clicks and keys back to it. Each change
 * the controller signals leads to a refresh, which rewrites the texts and buttons and then lays
 * everything out again, because some positions depend on the texts. While the view is hidden a
 * refresh stops early and marks the rest stale, and the next show event catches up before telling
 * the controller that the panel has appeared. Language and colours are read separately and must be
 * set before a refresh uses them.
 */
#include "pomodoro/panel/PomodoroPanelView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <cmath>

#include "pomodoro/layout/PomodoroDurationArea.h"
#include "pomodoro/layout/PomodoroPanelLayout.h"
#include "pomodoro/panel/PomodoroDurationChoices.h"
#include "pomodoro/panel/PomodoroPanelController.h"
#include "pomodoro/panel/PomodoroPanelText.h"
#include "pomodoro/panel/PomodoroStopQuestion.h"
#include "pomodoro/panel/PomodoroStopRingingButton.h"
#include "pomodoro/panel/PomodoroTimeReadout.h"
#include "pomodoro/panel/PomodoroTodaySection.h"
#include "ui-kit/controls/TimerActionButton.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelBackground.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelEnvironmentDelivery.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/toast/PanelToastView.h"

namespace quillon {

namespace {

// The upper region, from its top.
constexpr int kHeaderTop = 15;
constexpr int kHeaderHeight = 32;
constexpr int kTitleTop = kHeaderTop + kHeaderHeight + 20;
constexpr int kTitleHeight = 24;
constexpr int kSubtitleTop = kTitleTop + kTitleHeight + 16;
constexpr int kSubtitleHeight = 14;
// Comes to 121: the header ends at 47, the title runs from 67 to 91 and the subtitle from 107 to
// 121, where the timer row follows without a gap.
constexpr int kTimerTop = kSubtitleTop + kSubtitleHeight;
constexpr int kActionSpacing = 8;
constexpr int kStopRingingSpacing = 8;
constexpr int kSummaryHeight = 15;
constexpr double kSummaryFontSize = 12;

QLabel* makeLabel(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    // QLabel would otherwise detect markup by itself and render such a string as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Compares each field that todayContent fills. A field added there has to be added here too, or a
// change in it would go unnoticed while the panel is closed. The row counts are compared before
// the loop, which indexes both lists with the same number.
bool sameToday(const PomodoroTodaySection::Content& a, const PomodoroTodaySection::Content& b) {
    if (a.caption != b.caption || a.totals != b.totals || a.accessibilityLabel != b.accessibilityLabel ||
        a.expanded != b.expanded || a.emptyText != b.emptyText || a.rows.size() != b.rows.size()) {
        return false;
    }
    for (qsizetype index = 0; index < a.rows.size(); ++index) {
        const auto& x = a.rows[index];
        const auto& y = b.rows[index];
        if (x.time != y.time || x.outcome != y.outcome || x.length != y.length) return false;
    }
    return true;
}

void setLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void showAction(TimerActionButton* button, const PomodoroPanelController::ActionButton& action) {
    button->setTitle(action.title);
    button->setSymbol(action.symbol);
    button->setColor(action.primary ? TimerActionStyle::primary() : TimerActionStyle::secondary());
    button->setEnabled(action.enabled);
    button->setAccessibleName(action.accessibilityLabel);
}

}  // namespace

// The controller is held twice: the reference serves the calls, and the QPointer tells the show
// and hide events whether it still exists.
PomodoroPanelView::PomodoroPanelView(PomodoroPanelController& controller,
                                     PanelToastPresentation::ReduceMotion reduceMotion, const Clock& clock,
                                     TimerSource& timers, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      driving_(&controller),
      toastPresentation_(std::move(reduceMotion), clock, timers) {
    setObjectName(QStringLiteral("pomodoro-panel"));
    setFixedWidth(kPanelWidth);
    // The panel takes the keys its controls leave (Escape), but is never a Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    new PanelBackground(this);

    // Everything but the toast and the question, in one piece that a question covers.
    content_ = new QWidget(this);
    cover_.add(content_);
    headerTitle_ = makeLabel(content_, PanelTypography::title());
    settings_ = new HeaderIcon(std::nullopt, QuillonIcon::general, 1.5, 20, QStringLiteral("番茄钟设置"), content_);
    settings_->setObjectName(QStringLiteral("pomodoro.settings"));
    connect(settings_, &QAbstractButton::clicked, &controller, &PomodoroPanelController::openSettings);
    stopRinging_ = new PomodoroStopRingingButton(content_);
    connect(stopRinging_, &QAbstractButton::clicked, &controller, &PomodoroPanelController::stopRinging);

    title_ = makeLabel(content_, ModuleTitleTypography::font());
    title_->setAccessibleDescription(QStringLiteral("heading"));
    subtitle_ = makeLabel(content_, fontOfPixelSize(11));
    time_ = new PomodoroTimeReadout(content_);
    // The title, symbol and colour given to the two buttons last only until showAction replaces
    // them in a full refresh.
    firstAction_ = new TimerActionButton(QStringLiteral("暂停"), QStringLiteral("pause.fill"),
                                         TimerActionStyle::secondary(), false, false, content_);
    firstAction_->setObjectName(QStringLiteral("pomodoro.first-action"));
    secondAction_ = new TimerActionButton(QStringLiteral("开始"), QStringLiteral("play.fill"),
                                          TimerActionStyle::primary(), false, false, content_);
    secondAction_->setObjectName(QStringLiteral("pomodoro.second-action"));
    // The action is asked for at the click, not remembered from the last drawing, so the button
    // performs what the controller offers at that moment. Without a first action the click does
    // nothing.
    connect(firstAction_, &QAbstractButton::clicked, this, [this] {
        if (const auto action = controller_.firstAction()) controller_.perform(action->action);
    });
    connect(secondAction_, &QAbstractButton::clicked, this,
            [this] { controller_.perform(controller_.secondAction().action); });

    // The duration area clips whatever does not fit its height.
    durationArea_ = new QWidget(content_);
    choices_ = new PomodoroDurationChoices(controller, durationArea_);
    summary_ = makeLabel(durationArea_, fontOfPixelSize(kSummaryFontSize));
    summary_->setObjectName(QStringLiteral("pomodoro.summary"));

    today_ = new PomodoroTodaySection(content_);
    connect(today_->disclosure(), &QAbstractButton::clicked, &controller, &PomodoroPanelController::toggleExpanded);
    // Connected before the first refresh below, so that a height signalled while the first content
    // is set already reaches the controller.
    connect(today_, &PomodoroTodaySection::measuredHeightChanged, &controller,
            &PomodoroPanelController::footerHeightChanged);

    connect(&controller, &PomodoroPanelController::changed, this, &PomodoroPanelView::refresh);
    // Goes first because refresh reads the language it stores. The view is not visible yet, so the
    // refresh that follows fills today's section and leaves the rest stale until the first show.
    applyLanguage();
    refresh();
}

PomodoroPanelView::~PomodoroPanelView() = default;

// Handed to the controller at once and also kept, because every show event passes the kept value
// on again.
void PomodoroPanelView::setQaExpanded(bool expanded) {
    qaExpanded_ = expanded;
    controller_.setQaExpanded(expanded);
}

// Sets the language, the palette colours and the texts that do not depend on the controller. The
// other texts are still in the old language afterwards, so a refresh has to follow.
void PomodoroPanelView::applyLanguage() {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    english_ = environment.english;
    const VisualPalette& colors = environment.colors();
    headerTitle_->setText(PomodoroPanelText::text(QStringLiteral("番茄钟"), english_));
    stopRinging_->setEnglish(english_);
    setLabelColor(headerTitle_, colors.ink);
    setLabelColor(title_, colors.ink);
    setLabelColor(subtitle_, colors.secondary);
    setLabelColor(summary_, colors.secondary);
}

void PomodoroPanelView::refresh() {
    if (!isVisible()) {
        // Closed: the countdown's every second is for nobody. Today's section keeps its
        // height (the next opening is sized by it) and the toast and the question keep
        // their timing; the rest is drawn when the view is shown.
        stale_ = true;
        const PomodoroTodaySection::Content today = todayContent();
        // Compared first, so that a tick which changes nothing in today's section does not set its
        // content again.
        if (!sameToday(today, today_->content())) today_->setContent(today);
        refreshToast();
        refreshQuestion();
        return;
    }
    stale_ = false;
    // Counts full redraws only; a refresh while hidden has returned before this.
    ++refreshCount_;
    title_->setText(controller_.title());
    title_->setAccessibleName(controller_.title());
    subtitle_->setText(PomodoroPanelText::text(controller_.subtitleKey(), english_));
    time_->setText(controller_.displayTime());
    time_->setAccessibleName(controller_.timeAccessibilityLabel());
    stopRinging_->setVisible(controller_.showsStopRinging());

    const auto first = controller_.firstAction();
    firstAction_->setVisible(first.has_value());
    if (first) showAction(firstAction_, *first);
    showAction(secondAction_, controller_.secondAction());
    // During a transition the mouse passes the buttons by. Their enabled state, and with it their
    // look, stays as the controller gave it.
    for (QWidget* slot : {static_cast<QWidget*>(firstAction_), static_cast<QWidget*>(secondAction_)}) {
        slot->setAttribute(Qt::WA_TransparentForMouseEvents, controller_.isTransitioning());
    }

    choices_->refresh();
    summary_->setText(PomodoroPanelText::plannedSummary(controller_.plannedFocusMinutes(),
                                                        controller_.plannedRestMinutes(), english_));
    const PomodoroDurationArea area{controller_.layoutReady()};
    // Only whether the opacity is above zero matters here: a part is either shown or hidden, with
    // nothing in between.
    choices_->setVisible(area.choices().opacity > 0);
    summary_->setVisible(area.summary().opacity > 0);

    refreshToday();
    refreshToast();
    refreshQuestion();
    // Has to come last: the summary's font depends on its text, the buttons' position on their
    // title's baseline, and the footer on the height of today's content.
    relayout();
}

void PomodoroPanelView::refreshToday() { today_->setContent(todayContent()); }

PomodoroTodaySection::Content PomodoroPanelView::todayContent() const {
    PomodoroTodaySection::Content content;
    content.caption = PomodoroPanelText::text(QStringLiteral("今日专注"), english_);
    content.totals = PomodoroPanelText::todayTotals(controller_.todayMinutes(), controller_.todayCompletions(), english_);
    content.accessibilityLabel = controller_.disclosureAccessibilityLabel();
    content.expanded = controller_.isExpanded();
    content.emptyText = PomodoroPanelText::text(QStringLiteral("今天还没有专注记录"), english_);
    // Collapsed content carries no rows, so the records are neither read nor formatted then.
    if (content.expanded) {
        const QTimeZone& zone = controller_.calendar().zone();
        for (const PomodoroRecord& record : controller_.shownRecords()) {
            const double seconds = record.seconds();
            PomodoroTodaySection::Content::Row row;
            // The time of day is that of the calendar's zone, while its format follows the
            // system's locale and not the panel's language.
            row.time = QLocale::system().toString(record.endedAt.toDateTime().toTimeZone(zone).time(),
                                                  QLocale::ShortFormat);
            row.outcome = PomodoroPanelText::text(
                record.completed ? QStringLiteral("专注完成") : QStringLiteral("提前结束"), english_);
            // Minutes are cut off, not rounded: 59 seconds give "under 1 minute", 60 give 1, and
            // 119 still give 1.
            row.length = seconds < 60 ? PomodoroPanelText::text(QStringLiteral("不足 1 分钟"), english_)
                                      : PomodoroPanelText::recordMinutes(qint64(std::trunc(seconds / 60)), english_);
            content.rows.append(row);
        }
    }
    return content;
}

// Brings the toast in line with the controller's error: none dismisses it, an error updates the
// toast that is still up, and otherwise a new one is presented. It runs on every refresh, so
// repeating it with the same error must not start another toast.
void PomodoroPanelView::refreshToast() {
    const auto error = controller_.errorToast();
    if (!error) {
        // A toast already sliding out is left alone, so that later refreshes do not dismiss it
        // again.
        if (toast_ && !toastPresentation_.isExiting()) toastPresentation_.dismiss();
        return;
    }
    PanelToastContent content;
    content.message = error->message;
    content.warning = true;
    if (error->offersRetry) content.actionTitle = QStringLiteral("重试");
    content.accessibilityMessage = error->accessibilityMessage;
    content.action = [this] { controller_.retrySettings(); };
    content.dismiss = [this] { controller_.dismissError(); };
    // Only a toast that is presented and not on its way out can take new content in place; an
    // error arriving during the exit gets a toast of its own. The QPointer reads as null once the
    // old view has been deleted.
    if (toast_ && toastPresentation_.presented() == toast_ && !toastPresentation_.isExiting()) {
        toast_->update(content);
        return;
    }
    toast_ = new PanelToastView(content);
    toast_->setObjectName(QStringLiteral("panel-toast"));
    toastPresentation_.present(toast_, this);
}

// The question exists exactly as long as the controller has an ending to confirm. Its buttons only
// call the controller, and it is removed here when a refresh finds no ending any more.
void PomodoroPanelView::refreshQuestion() {
    if (!controller_.endingID()) {
        if (question_) {
            // The focus goes back before the question goes, so that it never passes through the panel.
            cover_.uncover();
            question_->hide();
            // Deleted later because this can run inside a click on one of the question's own
            // buttons, which must outlive its handler. The pointer is cleared at once, so that a
            // new question can be made before the old one is gone.
            question_->deleteLater();
            question_ = nullptr;
        }
        return;
    }
    if (question_) return;
    // Covered before the question is shown, since showing it moves the focus to its cancel button.
    cover_.cover();
    question_ = new PomodoroStopQuestion([this] { controller_.cancelEnd(); }, [this] { controller_.confirmEnd(); }, this);
    question_->show();
    question_->raise();
}

// Places every part from the current height and the controller's layout state. It reads no new
// texts, so a resize can call it for each step without a refresh.
void PomodoroPanelView::relayout() {
    const PomodoroPanelLayout layout(controller_.layoutReady());
    content_->setGeometry(rect());
    // The inset on both sides leaves 344 - 40 = 304 points of width, from 20 to 324.
    const QRectF bounds(kHorizontalInset, 0, kPanelWidth - 2 * kHorizontalInset, height());
    const auto footer = [this](double) { return today_->measuredHeight(); };
    const PomodoroPanelLayout::Placement place = layout.place(bounds, footer);

    const QRect upper = place.upper.toAlignedRect();
    const int left = upper.left();
    const int right = kPanelWidth - kHorizontalInset;
    const int headerTop = upper.top() + kHeaderTop;
    settings_->setGeometry(right - HeaderIcon::targetWidth, headerTop, HeaderIcon::targetWidth, kHeaderHeight);
    // The header is filled from the right: settings, then stop-ringing, then the title in what
    // remains. The place of the stop-ringing button stays reserved while it is hidden, so the
    // title's width does not jump.
    stopRinging_->move(settings_->x() - kStopRingingSpacing - PomodoroStopRingingButton::kWidth, headerTop);
    headerTitle_->setGeometry(left, headerTop, stopRinging_->x() - left, kHeaderHeight);
    title_->setGeometry(left, upper.top() + kTitleTop, right - left, kTitleHeight);
    subtitle_->setGeometry(left, upper.top() + kSubtitleTop, right - left, kSubtitleHeight);

    const int timerTop = upper.top() + kTimerTop;
    const int width = int(TimerActionLayout::width);
    const int actionHeight = int(TimerActionLayout::height);
    // The buttons' words sit on the countdown's baseline.
    const double baseline = PomodoroTimeReadout::baseline();
    const auto actionTop = [&](TimerActionButton* button) {
        const double top = timerTop + baseline - button->currentLayout().titleBaseline.y();
        // The clamp keeps the button inside the timer row when its baseline would push it out.
        // std::clamp needs its lower bound not above the upper one, so the button's height may not
        // exceed the row's.
        return int(std::round(std::clamp(top, double(timerTop), double(timerTop + PomodoroTimeReadout::kRowHeight - actionHeight))));
    };
    secondAction_->setGeometry(right - width, actionTop(secondAction_), width, actionHeight);
    firstAction_->setGeometry(right - 2 * width - kActionSpacing, actionTop(firstAction_), width, actionHeight);
    // Ends 4 points before the first button's place, which is kept even when that button is
    // hidden; the countdown therefore has the same width in every state.
    time_->setGeometry(left, timerTop, firstAction_->x() - 4 - left, PomodoroTimeReadout::kRowHeight);

    durationArea_->setGeometry(place.durationArea.toAlignedRect());
    choices_->setGeometry(0, 0, durationArea_->width(), PomodoroDurationChoices::kHeight);
    summary_->setGeometry(0, 0, durationArea_->width(), kSummaryHeight);
    // The summary shrinks down to 85 % of its size before it would be cut off.
    const double natural = QFontMetricsF(fontOfPixelSize(kSummaryFontSize)).horizontalAdvance(summary_->text());
    const double fit = natural > summary_->width() ? std::max(0.85, summary_->width() / natural) : 1.0;
    summary_->setFont(fontOfPixelSize(kSummaryFontSize * fit));
    // The footer's height is rounded up so that a fractional measure does not cut off its last
    // line of pixels.
    today_->setGeometry(QRectF(place.footer.topLeft(), QSizeF(place.footer.width(), std::ceil(place.footer.height())))
                            .toAlignedRect());
    if (question_) question_->raise();
}

bool PomodoroPanelView::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        // A new host brings its own language and scheme: every part reads them again.
        deliverPanelEnvironmentChange(*this);
    }
    // Both a new host and a change of language or scheme in the same host come through here. The
    // language is applied first, as refresh builds its texts with it. The event still goes on to
    // QWidget.
    if (event->type() == PanelEnvironmentChangeEvent::type()) {
        applyLanguage();
        refresh();
    }
    return QWidget::event(event);
}

void PomodoroPanelView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        controller_.escape();
        // Accepting it keeps Escape from travelling on to the parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PomodoroPanelView::resizeEvent(QResizeEvent*) { relayout(); }

// Qt already counts the widget as visible here, so a refresh takes its full path. The stale parts
// are drawn before the controller hears of the appearance, which may bring further changes.
void PomodoroPanelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) refresh();
    if (driving_) controller_.appeared(qaExpanded_);
}

void PomodoroPanelView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A window closed after its driver was dropped (at the end of the process) has nothing to tell.
    if (driving_) controller_.disappeared();
}

}  // namespace quillon
