/*
 * Draws the countdown set-up and turns clicks and typing into changes of one selection value. Each
 * chooser callback edits a copy of `selection_` and passes it to apply(), which stores it,
 * refreshes the controls, moves the focus if asked and then tells the owner. refresh() also runs
 * for a selection set from outside and for a changed panel environment, and ends in relayout().
 * That computes `guide_`, the baseline that the preview, painted by hand, shares with the two
 * button titles.
 */
#include "todo-panel/timer/TodoCountdownSetupView.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "todo-panel/model/TodoPanelText.h"
#include "todo-panel/timer/TodoGlyphInk.h"
#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/controls/DurationSelector.h"
#include "ui-kit/controls/TimerActionButton.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kSetupLeading = 55.5;
constexpr double kSetupTrailing = 22;
constexpr double kCaptionTop = 18;
constexpr double kSetupCaptionHeight = 14;
// 18 + 14 + 2 = 34, which puts the selector's top at 34 + 60 + 22 = 116.
constexpr double kRowTop = kCaptionTop + kSetupCaptionHeight + 2;
constexpr double kSetupRowHeight = 60;
constexpr double kSelectorTop = kRowTop + kSetupRowHeight + 22;
constexpr double kSetupButtonSpacing = 8;
constexpr double kCancelWidth = 60;
constexpr double kCancelHeight = 36;
constexpr double kDisabledOpacity = 0.35;

// "取消": secondary text of 14 medium in a 60 × 36 target clickable everywhere.
class CountdownCancelButton final : public QAbstractButton {
public:
    explicit CountdownCancelButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(int(kCancelWidth), int(kCancelHeight));
        // Tab reaches the button, but a click does not move the focus to it.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }
    // Shared by painting and relayout(), so the computed baseline matches the text as drawn.
    static QFont font() { return fontOfPixelSize(14, QFont::Medium); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font());
        painter.setPen(PanelEnvironment::of(this).colors().secondary);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

TodoCountdownSetupView::TodoCountdownSetupView(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setFixedHeight(int(kHeight));

    cancel_ = new CountdownCancelButton(this);
    cancel_->setObjectName(QStringLiteral("todo.countdown.cancel"));
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        if (actions_.cancel) actions_.cancel();
    });

    start_ = new TimerActionButton(QStringLiteral("开始"), QStringLiteral("play.fill"),
                                   DynamicColor::named(&VisualPalette::blue), false, true, this);
    start_->setObjectName(QStringLiteral("todo.countdown.start"));
    // refresh() changes this effect's opacity to dim the button while the selection cannot be
    // started.
    start_->setGraphicsEffect(new QGraphicsOpacityEffect(start_));
    connect(start_, &QAbstractButton::clicked, this, [this] { start(); });

    DurationSelector::Actions selectorActions;
    // Picking a preset passes false for editing, which takes the focus out of the custom field if
    // it is there.
    selectorActions.select = [this](int minutes) {
        TodoCountdownSelection next = selection_;
        next.select(minutes);
        apply(next, false);
    };
    selectorActions.begin = [this] {
        TodoCountdownSelection next = selection_;
        next.begin();
        apply(next, true);
    };
    selectorActions.commit = [this] {
        TodoCountdownSelection next = selection_;
        if (!next.commit()) return;  // refused: the field keeps the focus
        apply(next, false);
    };
    selectorActions.cancel = [this] {
        TodoCountdownSelection next = selection_;
        next.cancel();
        apply(next, false);
    };
    selectorActions.draftChanged = [this](const QString& text) {
        TodoCountdownSelection next = selection_;
        next.writeDraft(text);
        // No focus request: while the user types, the focus must stay where it is.
        apply(next, std::nullopt);
    };
    selector_ = new DurationSelector(
        {std::vector<int>(TodoCountdownSelection::presets.begin(), TodoCountdownSelection::presets.end()),
         QStringLiteral("倒计时 "), QStringLiteral("todo.countdown"), std::nullopt},
        std::move(selectorActions), this);

    hint_ = new QLabel(this);
    QFont hintFont = hint_->font();
    setFontPixelSize(hintFont, 10);
    hint_->setFont(hintFont);
    // Clicks on the hint go through to whatever lies beneath it.
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint_->setAlignment(Qt::AlignRight | Qt::AlignBottom);

    // Has to come last, because it uses the buttons, the selector and the hint created above.
    refresh();
}

void TodoCountdownSetupView::setSelection(const TodoCountdownSelection& selection) {
    // An owner that hands back the selection it was just given causes no second refresh. `changed`
    // is not called from here, so the two sides cannot call each other in a loop.
    if (selection == selection_) return;
    selection_ = selection;
    refresh();
}

// `editing` has three cases: true puts the focus into the custom field, false takes it out, and
// none leaves it alone.
void TodoCountdownSetupView::apply(const TodoCountdownSelection& next, std::optional<bool> editing) {
    selection_ = next;
    refresh();
    if (editing) setEditing(*editing);
    // Told last, when the view already shows the new selection; a selection the owner sends back
    // from inside this call meets a settled view.
    if (actions_.changed) actions_.changed(selection_);
}

void TodoCountdownSetupView::start() {
    if (!selection_.startEnabled()) return;
    // Read before the focus moves, so nothing the focus change sets off can alter the value that
    // is started.
    const int minutes = selection_.currentValue();
    setEditing(false);
    if (actions_.start) actions_.start(minutes);
}

void TodoCountdownSetupView::setEditing(bool editing) {
    if (editing) {
        selector_->focusCustomField();
    } else if (selector_->customFieldHasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

void TodoCountdownSetupView::refresh() {
    const bool english = PanelEnvironment::of(this).english;
    selector_->setSelection({selection_.minutes, selection_.customMinutes, selection_.customSelected, selection_.draft});

    const bool enabled = selection_.startEnabled();
    start_->setEnabled(enabled);
    // The cast relies on the opacity effect installed in the constructor; another kind of effect
    // on this button would break it.
    static_cast<QGraphicsOpacityEffect*>(start_->graphicsEffect())->setOpacity(enabled ? 1.0 : kDisabledOpacity);
    start_->setAccessibleName(todoPanelText(QStringLiteral("开始倒计时"), english));
    cancel_->setText(todoPanelText(QStringLiteral("取消"), english));
    setAccessibleName(todoPanelText(QStringLiteral("倒计时"), english));
    setAccessibleDescription(english ? QStringLiteral("Countdown preview %1 minutes").arg(selection_.currentValue())
                                     : QStringLiteral("倒计时预览 %1 分钟").arg(selection_.currentValue()));

    if (const auto hint = selection_.hint()) {
        hint_->setText(todoPanelText(hint->key, english));
        const PanelEnvironment environment = PanelEnvironment::of(this);
        QPalette palette = hint_->palette();
        palette.setColor(QPalette::WindowText, hint->isError ? environment.colors().red : environment.colors().secondary);
        hint_->setPalette(palette);
        hint_->setVisible(true);
    } else {
        hint_->setVisible(false);
    }
    // Follows the text changes, since the hint is placed by the size its new text needs.
    relayout();
    update();
}

void TodoCountdownSetupView::relayout() {
    const double right = width() - kSetupTrailing;
    // "取消" and "开始" sit side by side, their text baselines on the preview's baseline.
    const QFont previewFont = TodoTimerTypography::font();
    const QFontMetricsF previewMetrics(previewFont);
    // The title is centred in the button's height: with a font height of 20 and an ascent of 15,
    // the baseline lies (36 - 20) / 2 + 15 = 23 below the button's top.
    const double cancelBaseline = (kCancelHeight - QFontMetricsF(CountdownCancelButton::font()).height()) / 2 +
                                  QFontMetricsF(CountdownCancelButton::font()).ascent();
    const double above = std::max(previewMetrics.ascent(), cancelBaseline);
    const double below = std::max(previewMetrics.descent(), kCancelHeight - cancelBaseline);
    // Centres the combined extent of preview and cancel button in the row. With a preview ascent
    // of 40 and descent of 10 and the cancel baseline at 23, `above` is 40 and `below` is 13, so
    // the guide is 34 + (60 - 53) / 2 + 40 = 77.5. The cancel button's top is then 54.5, rounded
    // to 55.
    guide_ = kRowTop + (kSetupRowHeight - (above + below)) / 2 + above;
    const double buttonsLeft = right - (kCancelWidth + kSetupButtonSpacing + TimerActionLayout::width);
    cancel_->move(int(std::lround(buttonsLeft)), int(std::lround(guide_ - cancelBaseline)));
    start_->move(int(std::lround(buttonsLeft + kCancelWidth + kSetupButtonSpacing)),
                 int(std::lround(guide_ - start_->currentLayout().titleBaseline.y())));

    const QSize selectorHint = selector_->sizeHint();
    // Fractions are dropped here: at a view width of 404, `right` is 382 and the selector gets a
    // left of 55 and a width of 326.
    selector_->setGeometry(int(kSetupLeading), int(kSelectorTop), int(right - kSetupLeading), selectorHint.height());
    const QSize hintSize = hint_->sizeHint();
    // Ends at the same right edge as the start button, one pixel above the bottom: a hint 13 high
    // starts at 153.
    hint_->setGeometry(int(std::lround(right - hintSize.width())), int(kHeight) - hintSize.height() - 1,
                       hintSize.width(), hintSize.height());
}

void TodoCountdownSetupView::resizeEvent(QResizeEvent*) { relayout(); }

void TodoCountdownSetupView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page reopened in the middle of an edit puts the focus back into the field.
    if (selection_.draft) selector_->focusCustomField();
}

bool TodoCountdownSetupView::event(QEvent* event) {
    // The event still goes on to QWidget afterwards.
    if (event->type() == PanelEnvironmentChangeEvent::type()) refresh();
    return QWidget::event(event);
}

void TodoCountdownSetupView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const PanelEnvironment environment = PanelEnvironment::of(this);
    painter.setPen(environment.colors().ink);

    const QFont captionFont = TodoTimerTypography::captionFont();
    const QFontMetricsF captionMetrics(captionFont);
    const QString caption = todoPanelText(QStringLiteral("倒计时"), environment.english);
    painter.setFont(captionFont);
    // The shift lines up the caption's visible ink, not its glyph origin, with the leading edge.
    painter.drawText(QPointF(kSetupLeading + TodoGlyphInk::leadingShift(caption, captionFont),
                             kCaptionTop + (kSetupCaptionHeight - captionMetrics.height()) / 2 + captionMetrics.ascent()),
                     caption);

    const QFont previewFont = TodoTimerTypography::font();
    const QFontMetricsF metrics(previewFont);
    const QString preview = selection_.preview();
    // The width left of the buttons, less a gap of 12.
    const double room = width() - kSetupTrailing - (kCancelWidth + kSetupButtonSpacing + TimerActionLayout::width) - 12 - kSetupLeading;
    const double textWidth = metrics.horizontalAdvance(preview);
    // A preview 100 wide in a room of 90 is scaled to 0.9. In a room of 70 it stops at 0.8 and is
    // drawn 80 wide, past the room.
    const double scale = textWidth > room && textWidth > 0 ? std::max(0.8, room / textWidth) : 1.0;
    painter.save();
    // With the origin on the baseline, scaling keeps both the left edge and the baseline in place.
    painter.translate(kSetupLeading, guide_);
    painter.scale(scale, scale);
    painter.setFont(previewFont);
    painter.drawText(QPointF(0, 0), preview);
    painter.restore();
}

}  // namespace quillon
