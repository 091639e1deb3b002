/*
 * Builds the panel's top row and maps a small state value (page, sorting, alerting) to which
 * controls show and where they sit. A changed state goes through one refresh that sets texts and
 * visibility, then lays the controls out from the trailing edge and asks for a repaint. Resizing
 * repeats only the layout, while a change of panel environment repeats the whole refresh. The
 * plain title is painted by the header itself, whereas the archive's back title is a child widget.
 * Clicks change nothing here: they run the owner's callbacks, and the row changes once the owner
 * passes in a new state.
 */
#include "todo-panel/frame/TodoPanelHeader.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "pomodoro/layout/PomodoroStopReminderGlyph.h"
#include "pomodoro/panel/PomodoroStopReminderIcon.h"
#include "todo-panel/frame/TodoTextButton.h"
#include "todo-panel/model/TodoPanelText.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelBackTitle.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kLeading = 22;
constexpr double kTrailing = 20;
constexpr int kIconSpacing = 11;
constexpr int kDoneTrailing = 16;
constexpr int kStopTrailing = 12;
constexpr QSize kStopTarget{96, 32};
constexpr QSizeF kStopCapsule{96, 28};

QFont headerTitleFont() { return fontOfPixelSize(14, QFont::Medium); }

// "停止响铃": the Pomodoro panel's stop-ringing glyph and the word, white on a blue
// capsule, in a 96 × 32 target.
class StopRingingButton final : public QAbstractButton {
public:
    explicit StopRingingButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(kStopTarget);
        setObjectName(QStringLiteral("todo.stop-reminder"));
        // Reachable with the Tab key only, so a mouse click on the button does not move keyboard
        // focus away from another widget.
        setFocusPolicy(Qt::TabFocus);
    }
    // The header places its controls by their size hints.
    QSize sizeHint() const override { return kStopTarget; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The capsule is 28 high in a 32 high widget, so it starts at (32 - 28) / 2 = 2 and leaves
        // 2 clickable pixels above and below the painted shape.
        const QRectF capsule(QPointF(0, (height() - kStopCapsule.height()) / 2), kStopCapsule);
        QPainterPath path;
        path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.fillPath(path, PanelEnvironment::of(this).colors().blue);

        const QFont font = fontOfPixelSize(12, QFont::Medium);
        const QFontMetricsF metrics(font);
        const double glyphSide = PomodoroStopReminderGlyph::kSize;
        const double spacing = 6;
        // Glyph, gap and word are measured as one row and centred together, so the pair stays in
        // the middle whatever the length of the translated word.
        const double rowWidth = glyphSide + spacing + metrics.horizontalAdvance(text());
        const double left = capsule.center().x() - rowWidth / 2;
        paintPomodoroStopReminderIcon(painter, QPointF(left, capsule.center().y() - glyphSide / 2), 1.5, Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // Drawing at a point places the text's baseline there, hence the step up by half the line
        // height and back down by the ascent.
        painter.drawText(QPointF(left + glyphSide + spacing,
                                 capsule.center().y() - metrics.height() / 2 + metrics.ascent()),
                         text());
    }
};

}  // namespace

TodoPanelHeader::TodoPanelHeader(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    setFixedHeight(kHeight);
    // Wraps a callback so that one the owner left empty makes the click do nothing; calling an
    // empty std::function would throw. The wrapper holds its own copy of the callback.
    auto run = [](const std::function<void()>& action) {
        return [action] {
            if (action) action();
        };
    };

    back_ = new PanelBackTitle(QStringLiteral("已完成归档"), QStringLiteral("返回待办提醒"), this);
    connect(back_, &QAbstractButton::clicked, this, run(actions_.back));

    stopRinging_ = new StopRingingButton(this);
    connect(stopRinging_, &QAbstractButton::clicked, this, run(actions_.stopRinging));

    done_ = new TodoTextButton(QStringLiteral("完成排序"), fontOfPixelSize(13, QFont::Medium), &VisualPalette::blue, this);
    connect(done_, &QAbstractButton::clicked, this, run(actions_.done));

    sort_ = new HeaderIcon(std::nullopt, QuillonIcon::sort, 1.5, 20, QStringLiteral("排序"), this);
    archive_ = new HeaderIcon(std::nullopt, QuillonIcon::inbox, 1.5, 20, QStringLiteral("已完成归档"), this);
    settings_ = new HeaderIcon(std::nullopt, QuillonIcon::general, 1.5, 20, QStringLiteral("设置"), this);
    connect(sort_, &QAbstractButton::clicked, this, run(actions_.sort));
    connect(archive_, &QAbstractButton::clicked, this, run(actions_.archive));
    connect(settings_, &QAbstractButton::clicked, this, run(actions_.settings));
    // Must come last: refresh uses each of the child controls without a null check.
    refresh();
}

void TodoPanelHeader::setState(const State& state) {
    // An equal state costs no layout or repaint, so the owner may pass its state on as often as it
    // likes.
    if (state == state_) return;
    state_ = state;
    refresh();
}

QString TodoPanelHeader::plainTitle() const {
    return state_.page.isArchive() ? QString() : QStringLiteral("待办提醒");
}

void TodoPanelHeader::refresh() {
    const bool english = PanelEnvironment::of(this).english;
    const bool archive = state_.page.isArchive();
    stopRinging_->setText(todoPanelText(QStringLiteral("停止响铃"), english));
    stopRinging_->setToolTip(todoPanelText(QStringLiteral("停止声音，保留待处理提醒"), english));
    stopRinging_->setAccessibleName(stopRinging_->text());
    done_->setText(todoPanelText(QStringLiteral("完成排序"), english));

    back_->setVisible(archive);
    // Depends on the alert alone, so ringing can be silenced from the archive and while sorting
    // too.
    stopRinging_->setVisible(state_.alerting);
    done_->setVisible(!archive && state_.isSorting);
    sort_->setVisible(!archive && !state_.isSorting);
    archive_->setVisible(!archive && !state_.isSorting);
    settings_->setVisible(true);
    // Runs after the texts and visibility are set, because the layout reads the controls' size
    // hints and skips hidden ones.
    relayout();
    update();
}

void TodoPanelHeader::relayout() {
    const int middle = kHeight / 2;
    back_->adjustSize();
    back_->move(int(kLeading + PanelBackTitle::leadingPadding), middle - back_->height() / 2);

    // From the trailing edge: the page controls, then the stop-ringing button. Each gap
    // is taken before the control it separates, so none trails the last one placed.
    int right = width() - int(kTrailing);
    // `right` is the edge still free. At a width of 404 it starts at 384, where the settings icon
    // ends; the next visible control ends its own gap to the left of that icon.
    auto placeRight = [&](QWidget* widget, int gapAfter) {
        right -= gapAfter;
        const QSize size = widget->sizeHint();
        widget->setGeometry(right - size.width(), middle - size.height() / 2, size.width(), size.height());
        right -= size.width();
    };
    placeRight(settings_, 0);
    // isVisibleTo asks whether the control would show if the header did. Plain isVisible is false
    // until the header is on screen, which would leave the controls unplaced in the first layout.
    if (done_->isVisibleTo(this)) placeRight(done_, kDoneTrailing);
    if (archive_->isVisibleTo(this)) placeRight(archive_, kIconSpacing);
    if (sort_->isVisibleTo(this)) placeRight(sort_, kIconSpacing);
    if (stopRinging_->isVisibleTo(this)) placeRight(stopRinging_, kStopTrailing);
}

void TodoPanelHeader::resizeEvent(QResizeEvent*) { relayout(); }

bool TodoPanelHeader::event(QEvent* event) {
    // Texts depend on the environment's language and painting on its colours, so both are renewed;
    // the event still goes on to QWidget.
    if (event->type() == PanelEnvironmentChangeEvent::type()) refresh();
    return QWidget::event(event);
}

void TodoPanelHeader::paintEvent(QPaintEvent*) {
    const QString title = plainTitle();
    // On the archive the back title stands in this place, so nothing is painted beneath it.
    if (title.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = headerTitleFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(PanelEnvironment::of(this).colors().ink);
    painter.drawText(QPointF(kLeading, kHeight / 2.0 - metrics.height() / 2 + metrics.ascent()), title);
}

}  // namespace quillon
