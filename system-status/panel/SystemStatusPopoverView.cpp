/*
 * Lays out the panel's header and its two metric sections, and runs row dragging. render() stores
 * the whole state, rebuilds the sections if the configuration or language differs from the last
 * build, then updates the readings of the current rows. A drag flows from a row's callbacks into
 * updateDrag(), which freezes the frames on the first change and recomputes target and card on
 * each one. It leaves through endDrag(), which may ask for a write, or cancelDrag(), which does
 * not; both pass through resetDrag(). Nothing here edits the configuration: changes go out as
 * intents and come back through render().
 */
#include "system-status/panel/SystemStatusPopoverView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/foundation/Bilingual.h"
#include "system-status/model/SystemMetricText.h"
#include "system-status/panel/SystemCleanupButton.h"
#include "system-status/panel/SystemMetricRow.h"
#include "system-status/panel/SystemStatusDragPreview.h"
#include "system-status/panel/SystemStatusDropIndicator.h"
#include "system-status/panel/SystemStatusLayout.h"
#include "system-status/panel/SystemStatusText.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelBackground.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/sections/PanelDisplaySectionDivider.h"
#include "ui-kit/sections/PanelDisplaySectionHeading.h"
#include "ui-kit/sections/PanelDisplaySectionTail.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

// The entries of the order whose membership in `displayed` is `shown`, in order.
std::vector<SystemMetric> sectionOf(const SystemMetricConfiguration& configuration, bool shown) {
    // With the order cpu, gpu, disk and only gpu not displayed, `shown` true gives cpu, disk and
    // false gives gpu.
    std::vector<SystemMetric> metrics;
    for (SystemMetric metric : configuration.order)
        if (bool(configuration.displayed.count(metric)) == shown) metrics.push_back(metric);
    return metrics;
}

}  // namespace

SystemStatusPopoverView::SystemStatusPopoverView(const Clock& clock, TimerSource& timers, QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(int(SystemStatusLayout::panelWidth));
    // The panel takes the keys its controls leave (Escape), but is never a Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    new PanelBackground(this);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    header_ = new QWidget;
    auto* headerStack = new QVBoxLayout(header_);
    headerStack->setContentsMargins(0, 0, 0, 0);
    headerStack->setSpacing(0);
    auto* headerRow = new QWidget;
    headerRow->setFixedHeight(headerRowHeight);
    auto* row = new QHBoxLayout(headerRow);
    row->setContentsMargins(22, 0, 20, 0);
    row->setSpacing(0);
    title_ = new QLabel;
    title_->setFont(PanelTypography::title());
    row->addWidget(title_);
    row->addSpacing(8);
    row->addStretch(1);
    cleanupButton_ = new SystemCleanupButton(clock, timers);
    // The intent is looked up at the click, not now: the driver sets it after this constructor has
    // run and empties it again in its destructor.
    cleanupButton_->action = [this] {
        if (onQuickClean) onQuickClean();
    };
    row->addWidget(cleanupButton_);
    row->addSpacing(8);
    settingsButton_ = new HeaderIcon(std::nullopt, QuillonIcon::general, 1.5, 20, QString());
    connect(settingsButton_, &QAbstractButton::clicked, this, [this] {
        if (openSettings) openSettings();
    });
    row->addWidget(settingsButton_);
    headerStack->addWidget(headerRow);

    messageLine_ = new QWidget;
    messageLine_->setFixedHeight(messageLineHeight);
    auto* messageRow = new QHBoxLayout(messageLine_);
    messageRow->setContentsMargins(22, 0, 22, 0);
    message_ = new SystemStatusText(fontOfPixelSize(11), SystemStatusText::Tone::secondary);
    message_->setAlignment(Qt::AlignRight);
    messageRow->addWidget(message_);
    messageLine_->hide();
    headerStack->addWidget(messageLine_);
    stack->addWidget(header_);

    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    // The list's container is never a Tab stop: a screen reader would meet an unnamed filler.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    stack->addWidget(scroll_, 1);
    stack->addSpacing(bottomSpacer);

    preview_ = new SystemStatusDragPreview(this);
    // Switching to another application ends a drag without a write.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState applicationState) {
        if (applicationState != Qt::ApplicationActive) cancelDrag();
    });

    // builtFor_ is still empty, so this first render builds the sections from the default state.
    // It has to come after preview_ is created, because render() uses it.
    render(state_);
}

double SystemStatusPopoverView::naturalHeight() const {
    // This is the rule's result, not a measurement, so it is available before any layout has run
    // and does not depend on the window's actual height.
    return SystemStatusLayout::height(state_.configuration, state_.cleanupMessage.has_value());
}

void SystemStatusPopoverView::render(const SystemStatusPanelState& state) {
    state_ = state;
    const bool english = state.english;
    title_->setText(pick(english, "System Status", "系统状态"));
    const QString settingsLabel = pick(english, "System Status Settings", "系统状态设置");
    settingsButton_->setToolTip(settingsLabel);
    settingsButton_->setAccessibleName(settingsLabel);
    cleanupButton_->setState(state.cleanup, state.reclaimable, english);

    // The line takes up its 16 points only while there is a message, which is the difference
    // between 172 and 156 in SystemStatusLayout::height.
    messageLine_->setVisible(state.cleanupMessage.has_value());
    message_->setText(state.cleanupMessage.value_or(QString()));
    message_->setToolTip(state.cleanupMessage.value_or(QString()));

    // The snapshot is not part of this comparison, so new readings that arrive during a drag leave
    // the rows, and the drag, in place.
    if (!builtFor_ || builtFor_->first != state.configuration || builtFor_->second != english) {
        // The dragged row is about to go: its drag ends here, without a write.
        cancelDrag();
        buildSections();
    }
    // This runs after a possible rebuild, so freshly made rows get their readings here too.
    for (SystemMetricRow* row : upper_) row->showReading(state.snapshot, english);
    for (SystemMetricRow* row : lower_) row->showReading(state.snapshot, english);
    preview_->showReading(state.snapshot, english);
}

void SystemStatusPopoverView::buildSections() {
    builtFor_ = std::make_pair(state_.configuration, state_.english);
    // A row may be running its menu when the sections change under it: let it finish.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    // The old rows live on until the event loop deletes them, but they must leave these lists now:
    // drag handling and readings should reach only the rows of the new build.
    upper_.clear();
    lower_.clear();
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, listTopPadding, 0, 0);
    list->setSpacing(0);
    list->addWidget(makeSection(true));
    list->addWidget(new PanelDisplaySectionDivider);
    list->addWidget(makeSection(false));
    list->addStretch(1);
    scroll_->setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on; the panel background shows through
}

QWidget* SystemStatusPopoverView::makeSection(bool displayed) {
    const bool english = state_.english;
    const std::vector<SystemMetric> metrics = sectionOf(state_.configuration, displayed);
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, displayed ? 0 : hiddenSectionTopPadding, 0, 0);
    column->setSpacing(0);
    auto* heading = new PanelDisplaySectionHeading(
        displayed ? pick(english, "In Menu Bar", "菜单栏展示") : pick(english, "Not in Menu Bar", "暂不展示"),
        std::nullopt);
    column->addWidget(heading);
    auto& rows = displayed ? upper_ : lower_;
    for (std::size_t i = 0; i < metrics.size(); ++i) {
        auto* row = new SystemMetricRow(metrics[i], displayed, metrics, i + 1 < metrics.size(), english);
        row->onToggle = [this](SystemMetric metric) {
            if (onToggle) onToggle(metric);
        };
        row->onMove = [this](SystemMetric metric, const std::vector<SystemMetric>& list, int step) {
            if (onMove) onMove(metric, list, step);
        };
        row->englishNow = [this] { return state_.english; };
        row->onDragChange = [this](SystemMetric metric, double translation, QPointF global) {
            // The row reports global positions, while the measured frames are in the panel's
            // coordinates, so the point is converted before the two meet.
            updateDrag(metric, translation, mapFromGlobal(global));
        };
        row->onDragEnd = [this](SystemMetric metric, QPointF global) { endDrag(metric, mapFromGlobal(global)); };
        rows.push_back(row);
        column->addWidget(row);
    }
    // Only an empty section has a hint. SystemStatusLayout::height makes room for it with a tail
    // of 36 (shown) or 48 (hidden) instead of 4.
    std::optional<QString> hint;
    if (metrics.empty()) {
        hint = displayed ? pick(english, "Drag here to show in the menu bar", "拖入此处，在菜单栏展示")
                         : pick(english, "Drag here to hide from the menu bar", "拖入此处，暂不展示");
    }
    // The section's parts are new on every build, so all the members below must be set again; the
    // previous widgets are already due for deletion. The end indicator is a child of the tail and
    // goes with it.
    auto* tail = new PanelDisplaySectionTail(displayed, hint, false);
    column->addWidget(tail);
    (displayed ? upperHeading_ : lowerHeading_) = heading;
    (displayed ? upperTail_ : lowerTail_) = tail;
    (displayed ? upperEnd_ : lowerEnd_) =
        new SystemStatusDropIndicator(SystemStatusDropIndicator::Style::sectionEnd, tail);
    (displayed ? upperSection_ : lowerSection_) = section;
    return section;
}

SystemStatusDragFrames SystemStatusPopoverView::measureFrames() const {
    SystemStatusDragFrames measured;
    const auto frameOf = [this](const QWidget* widget) {
        // mapTo includes the current scroll offset, so a row scrolled out of sight gets a frame
        // outside the viewport's.
        return QRectF(QPointF(widget->mapTo(this, QPoint(0, 0))), QSizeF(widget->size()));
    };
    for (const auto* rows : {&upper_, &lower_}) {
        for (const SystemMetricRow* row : *rows) measured[caseName(row->metric())] = frameOf(row);
    }
    if (upperSection_) measured[SystemStatusDragKey::upper] = frameOf(upperSection_);
    if (lowerSection_) measured[SystemStatusDragKey::lower] = frameOf(lowerSection_);
    measured[SystemStatusDragKey::viewport] = frameOf(scroll_->viewport());
    return measured;
}

SystemStatusDragFrames SystemStatusPopoverView::frames() const { return dragging_ ? frames_ : measureFrames(); }

void SystemStatusPopoverView::updateDrag(SystemMetric metric, double translation, QPointF location) {
    // One drag runs at a time: changes from another row are ignored until it has ended.
    if (dragging_ && *dragging_ != metric) return;
    if (!dragging_) {
        // Measuring comes before the callback, so whatever the host does to the panel there cannot
        // affect the frames of this drag.
        frames_ = measureFrames();  // kept as they are now until the drag ends
        if (onDragBegan) onDragBegan();
        dragging_ = metric;
        for (const auto* rows : {&upper_, &lower_}) {
            for (SystemMetricRow* row : *rows) row->setFaded(row->metric() == metric);
        }
        // The filter sits on the application because the key goes to whichever widget has the
        // focus, which need not be this panel. resetDrag() takes it off again.
        qApp->installEventFilter(this);
    }
    dragOffset_ = translation;
    const auto destination = SystemStatusDragDestination::at(location, metric, state_.configuration, frames_);
    // No destination under the pointer clears the mark but does not end the drag; the next change
    // can find one again.
    dropTarget_ = destination ? std::optional<QString>(destination->key()) : std::nullopt;
    showDropTarget();
    showPreview();
}

void SystemStatusPopoverView::endDrag(SystemMetric metric, QPointF location) {
    // A gesture that finishes after its drag was cancelled arrives here with dragging_ empty, and
    // must not write.
    if (!dragging_ || *dragging_ != metric) return;
    const auto destination = SystemStatusDragDestination::at(location, metric, state_.configuration, frames_);
    // The order matters. The destination is worked out first because the reset clears frames_, and
    // the reset precedes the intent because a write can lead to render() and a rebuild of the
    // rows.
    resetDrag();
    if (destination && onRowDrag) onRowDrag(metric, *destination);
}

void SystemStatusPopoverView::cancelDrag() {
    // The rows give up their gesture before the reset. A row that kept reporting would start a new
    // drag, since updateDrag() begins one whenever dragging_ is empty.
    for (const auto* rows : {&upper_, &lower_}) {
        for (SystemMetricRow* row : *rows) row->abandonGesture();
    }
    resetDrag();
}

void SystemStatusPopoverView::resetDrag() {
    // render() and hideEvent() also cancel when no drag is running; this makes such calls leave
    // the indicators and the card alone.
    if (!dragging_ && !dropTarget_ && dragOffset_ == 0) return;
    dragging_.reset();
    dragOffset_ = 0;
    dropTarget_.reset();
    frames_.clear();
    qApp->removeEventFilter(this);
    for (const auto* rows : {&upper_, &lower_}) {
        for (SystemMetricRow* row : *rows) row->setFaded(false);
    }
    // dropTarget_ is empty by now, so this call hides every indicator.
    showDropTarget();
    preview_->dismiss();
}

void SystemStatusPopoverView::showDropTarget() {
    for (const auto* rows : {&upper_, &lower_}) {
        // An empty dropTarget_ equals no key. Otherwise the key is a metric's case name, marking
        // the top of that row, or one of the two section keys, marking that section's end.
        for (SystemMetricRow* row : *rows) row->setDropIndicator(dropTarget_ == caseName(row->metric()));
    }
    if (upperEnd_) upperEnd_->setVisible(dropTarget_ == SystemStatusDragKey::upper);
    if (lowerEnd_) lowerEnd_->setVisible(dropTarget_ == SystemStatusDragKey::lower);
}

bool SystemStatusPopoverView::showsSectionDropIndicator(bool displayed) const {
    const SystemStatusDropIndicator* indicator = displayed ? upperEnd_ : lowerEnd_;
    // isHidden() reflects the indicator's own flag; isVisible() would also be false whenever the
    // panel itself is not on screen.
    return indicator && !indicator->isHidden();
}

void SystemStatusPopoverView::showPreview() {
    const auto card = dragging_ ? systemStatusDragCard(frames_, *dragging_, dragOffset_) : std::nullopt;
    if (!card) {
        preview_->dismiss();
        return;
    }
    const SystemMetric metric = *dragging_;
    const bool displayed = state_.configuration.displayed.count(metric) > 0;
    // The viewport key is present during a drag, because measureFrames() stores it on every call
    // and frames_ is filled before dragging_ is set.
    preview_->present(metric, displayed, sectionOf(state_.configuration, displayed), state_.english, state_.snapshot,
                      *card, frames_.at(SystemStatusDragKey::viewport));
}

std::vector<SystemMetricRow*> SystemStatusPopoverView::rows(bool displayed) const {
    return displayed ? upper_ : lower_;
}

void SystemStatusPopoverView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Called on each show event, not just the first, so the driver reports the height and scans
    // again whenever the panel reopens.
    if (onAppear) onAppear();
}

void SystemStatusPopoverView::hideEvent(QHideEvent* event) {
    // Without this, a drag cut off by hiding would leave its application-wide event filter
    // installed and its row faded at the next showing.
    cancelDrag();
    QWidget::hideEvent(event);
}

bool SystemStatusPopoverView::eventFilter(QObject* watched, QEvent* event) {
    // While a row is dragged, Escape anywhere in the app ends the drag, and only the drag.
    if (dragging_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape can arrive twice, first as ShortcutOverride, then as KeyPress. The first is only
        // swallowed, which keeps shortcuts from taking the key. Cancelling there would empty
        // dragging_ too early, and the KeyPress would pass through to keyPressEvent() and close
        // the panel.
        if (event->type() == QEvent::KeyPress) cancelDrag();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SystemStatusPopoverView::keyPressEvent(QKeyEvent* event) {
    // The drag is checked before onClose, so one Escape ends the drag and it takes another to
    // close the panel.
    if (event->key() == Qt::Key_Escape && dragging_) {
        cancelDrag();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && onClose) {
        onClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quillon
