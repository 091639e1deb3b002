/*
 * Shows either the two motto regions or the archive in a scroll area, and supports dragging rows
 * between places in the list. Store signals lead to refresh(), which compares a summary of what
 * decides the widgets with the one last built, and replaces the whole content only when they
 * differ. During a drag the controller holds the drag and the drop target, while this page
 * supplies the measured frames, conceals the carried row, places the insertion marker and scrolls
 * near the edges. Widgets are looked up by object name under the current content, so the names
 * given when building and when searching must agree. The marker and the hint live outside that
 * content and so survive a rebuild.
 */
#include "motto-panel/MottoListPage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "motto-panel/MottoAddButton.h"
#include "motto-panel/MottoArchivePage.h"
#include "motto-panel/MottoColor.h"
#include "motto-panel/MottoInlineComposer.h"
#include "motto-panel/MottoPanelController.h"
#include "motto-panel/MottoPanelTexts.h"
#include "motto-panel/MottoRow.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "platform/foundation/Timer.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/scrollbars/OverlayScrollbars.h"
#include "ui-kit/sections/PanelDisplaySectionDivider.h"
#include "ui-kit/sections/PanelDisplaySectionHeading.h"
#include "ui-kit/sections/PanelDisplaySectionTail.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr int kListTopPadding = 12;
constexpr int kListBottom = 18;
// Height of the strip under the list while the store has feedback, in place of kListBottom.
constexpr int kToastRoom = 64;
constexpr double kScrollTickSeconds = 0.1;

// row() searches by this exact spelling, with the id in upper case and without braces, so a
// MottoRow has to carry the same name to be found.
QString rowName(const QUuid& id) { return QStringLiteral("motto-row-") + id.toString(QUuid::WithoutBraces).toUpper(); }
QString regionName(MottoRegion region) { return QStringLiteral("motto-region-") + caseName(region); }
QString tailName(MottoRegion region) { return QStringLiteral("motto-") + caseName(region) + QStringLiteral("-tail"); }

// The blue insertion line with its dot at the leading end.
class InsertionMarker final : public QWidget {
public:
    explicit InsertionMarker(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("motto-insertion-marker"));
        // The marker lies over the rows, so it lets mouse events through to them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor blue = PanelEnvironment::of(this).colors().blue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(blue);
        // The line covers y 2 to 3 and the dot y 0 to 5, so both are centred on 2.5. placeMarker()
        // relies on this when it sets the widget 5 high and 2 above its anchor.
        painter.drawRoundedRect(QRectF(24, 2, width() - 48, 1), 0.5, 0.5);
        painter.drawEllipse(QRectF(24, 0, 5, 5));
    }
};

}  // namespace

MottoListPage::MottoListPage(MottoPanelController& controller, QWidget* panelRoot, TimerSource& timers,
                             QWidget* parent)
    : QWidget(parent), controller_(controller), panelRoot_(panelRoot), scrollTimer_(timers.makeTimer()) {
    setObjectName(QStringLiteral("motto-list"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("motto-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The list's container is never a Tab stop: a screen reader would meet an unnamed filler.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    OverlayScrollbars::install(*scroll_);
    column->addWidget(scroll_, 1);

    spacer_ = new QWidget(this);
    spacer_->setObjectName(QStringLiteral("motto-bottom-spacer"));
    column->addWidget(spacer_);
    // Sits in the strip below the scroll area, so it neither scrolls nor adds to the height of the
    // content.
    hint_ = new QLabel(MottoPanelTexts::dragHint(PanelEnvironment::of(parent).english), spacer_);
    hint_->setFont(fontOfPixelSize(13));
    QPalette colours = hint_->palette();
    colours.setColor(QPalette::WindowText, mottoColor(MottoVisualStyle::listLabel(), parent));
    hint_->setPalette(colours);
    hint_->move(24, 0);
    hint_->adjustSize();
    hint_->hide();

    // A child of the viewport, not of the content: it outlives rebuilds, but does not move with
    // the rows and has to be placed again after every scroll.
    marker_ = new InsertionMarker(scroll_->viewport());

    MottoStore& store = controller.store();
    // These signals can all lead to the same slot because refresh() rebuilds only on a difference,
    // so several of them for one change do not cost several rebuilds.
    connect(&store, &MottoStore::archivePageChanged, this, &MottoListPage::refresh);
    connect(&store, &MottoStore::snapshotChanged, this, &MottoListPage::refresh);
    connect(&store, &MottoStore::draftChanged, this, &MottoListPage::refresh);
    connect(&store, &MottoStore::draftRegionChanged, this, &MottoListPage::refresh);
    connect(&store, &MottoStore::editingIDChanged, this, &MottoListPage::refresh);
    connect(&store, &MottoStore::errorChanged, this, &MottoListPage::refresh);
    connect(&store, &MottoStore::feedbackChanged, this, &MottoListPage::refresh);
    connect(&controller, &MottoPanelController::dragChanged, this, &MottoListPage::followDrag);
    connect(&controller, &MottoPanelController::dropTargetChanged, this, &MottoListPage::placeMarker);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Content moved under a still pointer: the frames and the drop place follow.
        if (controller_.drag()) controller_.setDragFrames(measureFrames());
        placeMarker();
    });
    scrollTimer_->setCallback([this] { scrollDuringDrag(); });
    // The callback captures this page, which is why the destructor has to withdraw it.
    controller.setFrameSource(this, [this] { return measureFrames(); });
    // Set before the first refresh(), so that a page created on the list is not taken for one that
    // has just left the archive.
    archiveShown_ = store.archivePage();
    refresh();
}

MottoListPage::~MottoListPage() {
    // The override cursor belongs to the whole application. If the page went away in the middle of
    // a drag without this, the closed hand would stay.
    if (grabbing_) QGuiApplication::restoreOverrideCursor();
    controller_.clearFrameSource(this);
}

// Holds just what decides which widgets exist. The draft counts only as present or absent, so
// typing from "a" to "ab" leaves the structure equal and the composer, with its editor, is not
// replaced under the user's hands.
MottoListPage::Structure MottoListPage::structure() const {
    const MottoStore& store = controller_.store();
    Structure structure{store.archivePage(), store.snapshot(), store.draft().has_value(), store.draftRegion(),
                        store.editingID(), std::nullopt};
    // An error counts only without a draft, the same condition under which rebuild() adds the
    // error label. With a draft open, a new error must not rebuild the page and the composer in
    // it.
    if (!store.draft() && store.error()) structure.error = store.error();
    return structure;
}

void MottoListPage::refresh() {
    const MottoStore& store = controller_.store();
    const bool archive = store.archivePage();
    // Feedback takes precedence and gives 64 on either page. Otherwise the archive gets 0 and the
    // list 18.
    spacer_->setFixedHeight(store.feedback() ? kToastRoom : (archive ? 0 : kListBottom));
    Structure now = structure();
    if (now != built_) {
        built_ = std::move(now);
        rebuild();
    }
    // Runs only on the step from archive to list, and after the rebuild, so that the rows it looks
    // for exist.
    if (archiveShown_ && !archive) leaveArchive();
    archiveShown_ = archive;
    publishHeight();
}

void MottoListPage::rebuild() {
    MottoStore& store = controller_.store();
    // The old content may be the sender of what caused this (a save from its editor).
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("motto-content"));
    auto* column = new QVBoxLayout(content_);
    column->setSpacing(0);
    // Gives the content the layout's minimum size, so a list taller than the viewport scrolls
    // instead of having its rows squeezed.
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    const bool archive = store.archivePage();
    column->setContentsMargins(0, archive ? 0 : kListTopPadding, 0, 0);
    scroll_->setWidget(content_);  // parent first, so children resolve the panel's environment
    // The panel's background shows through the list (the scroll area would fill it).
    content_->setAutoFillBackground(false);

    if (archive) {
        column->addWidget(new MottoArchivePage(store, controller_.now(), content_));
    } else {
        column->addWidget(buildRegion(MottoRegion::displayed));
        column->addWidget(new PanelDisplaySectionDivider(content_));
        column->addWidget(buildRegion(MottoRegion::hidden));
    }
    // The previous label belonged to the old content and is deleted with it, so the pointer must
    // not be kept.
    error_ = nullptr;
    if (store.error() && !store.draft()) {
        const bool english = PanelEnvironment::of(this).english;
        error_ = new QLabel(*store.error(), content_);
        error_->setObjectName(QStringLiteral("motto-error"));
        error_->setFont(fontOfPixelSize(12));
        error_->setWordWrap(true);
        error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        error_->setContentsMargins(24, 10, 24, 10);
        QPalette colours = error_->palette();
        colours.setColor(QPalette::WindowText, PanelEnvironment::of(this).colors().red);
        error_->setPalette(colours);
        error_->setAccessibleName(MottoPanelTexts::unsavedError(*store.error(), english));
        column->addWidget(error_);
    }
    // Takes up the spare height when the content is shorter than the viewport, so the sections
    // stay at the top.
    column->addStretch(1);
    // Children made after the content was put on screen are shown by hand.
    for (int index = 0; index < column->count(); ++index) {
        if (QWidget* widget = column->itemAt(index)->widget()) widget->show();
    }
    // Each new content needs the filter again, otherwise a composer growing inside it would not
    // update the published height.
    content_->installEventFilter(this);
    content_->show();
    // The marker was placed against a row or tail of the old content, so it is placed anew or
    // hidden.
    placeMarker();
}

// Stacks the heading, the rows, the tail and then either the composer for a new motto or the add
// button. A motto being edited gets its composer in the place of its row, so the order of the
// others is unchanged.
QWidget* MottoListPage::buildRegion(MottoRegion region) {
    MottoStore& store = controller_.store();
    const MottoSnapshot& snapshot = store.snapshot();
    const QList<MottoItem> items = snapshot.itemsIn(region);
    // A draft without an editing id is a new motto. Its composer appears only in the region the
    // draft is meant for.
    const bool newDraft = store.draft() && !store.editingID();
    const bool showsComposer = newDraft && store.draftRegion() == region;

    auto* section = new QWidget(content_);
    section->setObjectName(regionName(region));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, region == MottoRegion::hidden ? 12 : 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PanelDisplaySectionHeading(
        MottoPanelTexts::regionTitle(region),
        region == MottoRegion::displayed ? MottoPanelTexts::regionDetail(snapshot) : std::nullopt, section));
    for (const MottoItem& item : items) {
        if (store.draft() && store.editingID() == item.id) {
            column->addWidget(new MottoInlineComposer(controller_, region, true, section));
        } else {
            column->addWidget(new MottoRow(controller_, item, panelRoot_, section));
        }
    }
    // Made for an empty region too, where it carries the empty text. placeMarker() uses it as the
    // anchor for a drop after the last row.
    auto* tail = new PanelDisplaySectionTail(region == MottoRegion::displayed,
                                             items.isEmpty() ? std::optional(MottoPanelTexts::regionEmptyText(region))
                                                             : std::nullopt,
                                             showsComposer, section);
    tail->setObjectName(tailName(region));
    column->addWidget(tail);
    if (showsComposer) {
        // The button goes to the one region that the setting for new mottos names. It is absent
        // while a new motto is written, but stays, disabled, while an existing one is edited.
        column->addWidget(new MottoInlineComposer(controller_, region, false, section));
    } else if (!newDraft && region == (snapshot.showNewMottosInMenuBar ? MottoRegion::displayed : MottoRegion::hidden)) {
        column->addWidget(buildAddButton(region), 0, Qt::AlignLeft);
    }
    return section;
}

QWidget* MottoListPage::buildAddButton(MottoRegion region) {
    MottoStore& store = controller_.store();
    auto* button = new MottoAddButton(MottoPanelTexts::addMotto(PanelEnvironment::of(this).english), content_);
    button->setObjectName(QStringLiteral("motto-add-") + caseName(region));
    button->setEnabled(!store.draft());
    // Covers a rebuild in the middle of a drag. followDrag() sets the same attribute when a drag
    // starts or ends without a rebuild.
    button->setAttribute(Qt::WA_TransparentForMouseEvents, controller_.drag().has_value());
    MottoStore* target = &store;
    // The button is the context object, so the connection ends with it. Starting a draft rebuilds
    // the page during this click, and the button survives that because the old content is deleted
    // later.
    connect(button, &QAbstractButton::clicked, button, [target] { target->beginEditing(std::nullopt); });
    return button;
}

// Null before the first build, on the archive page, and for a motto whose row is replaced by its
// composer. Callers have to expect that.
MottoRow* MottoListPage::row(const QUuid& id) const {
    return content_ ? content_->findChild<MottoRow*>(rowName(id)) : nullptr;
}

MottoInlineComposer* MottoListPage::composer() const {
    return content_ ? content_->findChild<MottoInlineComposer*>() : nullptr;
}

QWidget* MottoListPage::addButton() const {
    if (!content_) return nullptr;
    for (MottoRegion region : kMottoRegions) {
        if (auto* button = content_->findChild<QWidget*>(QStringLiteral("motto-add-") + caseName(region))) return button;
    }
    return nullptr;
}

QWidget* MottoListPage::tail(MottoRegion region) const {
    return content_ ? content_->findChild<QWidget*>(tailName(region)) : nullptr;
}

double MottoListPage::contentHeight() const {
    if (!content_) return 0;
    // Brings the layout up to date first, so the hint includes widgets that were just added or
    // resized.
    content_->layout()->activate();
    const double height = content_->layout()->sizeHint().height();
    // A list whose content is 300 high reports 318, while an archive reports 300. The larger strip
    // for feedback is not counted, so feedback alone does not change the height.
    return controller_.store().archivePage() ? height : height + kListBottom;
}

void MottoListPage::publishHeight() { controller_.contentHeightChanged(contentHeight()); }

bool MottoListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        // The filter sees the request before the content has handled it, so publishing waits for
        // the next turn of the event loop. With this page as context, the call is dropped if the
        // page is gone by then. Requests from an old content are ignored, as content_ already
        // points to the new one.
        QTimer::singleShot(0, this, [this] { publishHeight(); });
    }
    return QWidget::eventFilter(watched, event);
}

// --- Dragging ------------------------------------------------------------------

MottoDragFrames MottoListPage::measureFrames() const {
    MottoDragFrames frames;
    if (!content_ || !panelRoot_) return frames;
    auto frameOf = [this](const QWidget* widget) {
        return QRectF(QRect(widget->mapTo(panelRoot_, QPoint(0, 0)), widget->size()));
    };
    const MottoStore& store = controller_.store();
    for (const MottoItem& item : store.snapshot().active()) {
        if (const MottoRow* cell = row(item.id)) frames.insert(MottoDragAnchor::row(item.id), frameOf(cell));
    }
    for (MottoRegion region : kMottoRegions) {
        if (auto* section = content_->findChild<QWidget*>(regionName(region))) {
            frames.insert(MottoDragAnchor::region(region), frameOf(section));
        }
    }
    frames.insert(MottoDragAnchor::viewport(), frameOf(scroll_->viewport()));
    return frames;
}

void MottoListPage::followDrag() {
    const auto& drag = controller_.drag();
    // Started only when idle: starting it again on each drag change would keep putting off the
    // next tick while the pointer moves.
    if (drag && !scrollTimer_->isActive()) scrollTimer_->start(kScrollTickSeconds, true);
    if (!drag) scrollTimer_->stop();
    if (auto* add = addButton()) add->setAttribute(Qt::WA_TransparentForMouseEvents, drag.has_value());
    // The dragged row keeps its place invisibly.
    if (content_) {
        for (MottoRow* cell : content_->findChildren<MottoRow*>()) {
            // Set on every row, not just the carried one, so that the end of the drag, when the
            // condition is false for all, shows the row again.
            cell->setConcealed(drag && drag->item.id == cell->item().id);
        }
    }
    // The closed hand while a row is carried, put back exactly once.
    if (drag.has_value() != grabbing_) {
        // Override cursors form a stack. Comparing with grabbing_ means that many drag changes
        // push one cursor, and the end of the drag takes that one off.
        grabbing_ = drag.has_value();
        if (grabbing_) {
            QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
        } else {
            QGuiApplication::restoreOverrideCursor();
        }
    }
    placeMarker();
}

void MottoListPage::placeMarker() {
    const auto& target = controller_.dropTarget();
    const bool list = !controller_.store().archivePage();
    // The hint shows only while there is a drop target on the list and no draft is open.
    hint_->setVisible(list && target && !controller_.store().draft());
    if (!target || !content_) {
        marker_->hide();
        return;
    }
    // The target joins a region's name and an index with a hyphen, as in "hidden-1". A missing
    // index reads as 0, the place before the first row, and an unknown region hides the marker.
    const QStringList parts = target->split(u'-');
    const auto region = mottoRegionNamed(parts.value(0));
    if (!region) {
        marker_->hide();
        return;
    }
    const qsizetype index = parts.value(1).toLongLong();
    const QList<MottoItem> items = controller_.store().snapshot().itemsIn(*region);
    // It hangs from the top of the row it goes before, or from the end strip.
    const QWidget* anchor = index < items.size() ? static_cast<QWidget*>(row(items[index].id)) : tail(*region);
    if (!anchor) {
        marker_->hide();
        return;
    }
    // With the anchor's top at 100, the marker spans 98 to 103 and its line is drawn at 100, right
    // on the edge of the row.
    const QPoint top = anchor->mapTo(scroll_->viewport(), QPoint(0, 0));
    marker_->setGeometry(0, top.y() - 2, scroll_->viewport()->width(), 5);
    marker_->show();
    // A content set after the marker was made lies above it in the viewport, so the marker has to
    // be raised to be seen.
    marker_->raise();
}

// Moves at most one step per tick, bringing the next row that is cut off fully into view. Setting
// the scroll bar triggers its valueChanged handler, which hands the controller new frames and
// places the marker again.
void MottoListPage::scrollDuringDrag() {
    const auto& drag = controller_.drag();
    if (!drag) return;
    const MottoDragFrames frames = measureFrames();
    const auto viewport = frames.constFind(MottoDragAnchor::viewport());
    if (viewport == frames.constEnd()) return;
    const QRectF v = *viewport;
    QList<QRectF> rows;
    for (const MottoItem& item : controller_.store().snapshot().active()) {
        const auto frame = frames.constFind(MottoDragAnchor::row(item.id));
        if (frame != frames.constEnd()) rows.append(*frame);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    QScrollBar* bar = scroll_->verticalScrollBar();
    const double p = drag->pointerY;
    if (p < v.top() + kEdgeZone && !rows.isEmpty()) {
        // Goes from the bottom up to find the nearest row cut off at the top. With the viewport's
        // top at 100 and rows at 40, 85 and 130, it picks 85 and scrolls by -15. The tolerance of
        // 1 keeps rounding from causing further small steps.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            if (it->top() < v.top() - 1) {
                bar->setValue(bar->value() + int(std::floor(it->top() - v.top())));
                return;
            }
        }
    }
    if (p > v.bottom() - kEdgeZone) {
        // The mirror case, from the top down: with the viewport's bottom at 500 and rows ending at
        // 470 and 512, it scrolls by 12.
        for (const QRectF& frame : rows) {
            if (frame.bottom() > v.bottom() + 1) {
                bar->setValue(bar->value() + int(std::ceil(frame.bottom() - v.bottom())));
                return;
            }
        }
        // No row is cut off below any more, but the end of the hidden region may be. Scrolling to
        // the bottom of its tail makes the place after the last row, or an empty region,
        // reachable.
        const auto hidden = frames.constFind(MottoDragAnchor::region(MottoRegion::hidden));
        if (hidden != frames.constEnd() && hidden->bottom() > v.bottom() + 1) {
            if (const QWidget* end = tail(MottoRegion::hidden)) {
                const double bottom = end->mapTo(panelRoot_, QPoint(0, end->height())).y();
                bar->setValue(bar->value() + int(std::ceil(bottom - v.bottom())));
            }
        }
    }
}

void MottoListPage::leaveArchive() {
    MottoStore& store = controller_.store();
    const auto located = store.locatedID();
    if (!located) return;
    store.highlightRestoredItem();
    const QUuid id = *located;
    // Waits for the next turn of the event loop and looks the row up only then, by id, because a
    // rebuild in between would have replaced the widget.
    QTimer::singleShot(0, this, [this, id] {
        MottoRow* target = row(id);
        if (!target) return;
        content_->layout()->activate();
        // Centres the row: in a viewport 400 high, a row of 60 gets (400 - 60) / 2 = 170 on either
        // side. A row taller than the viewport gets no margin.
        const int margin = std::max(0, (scroll_->viewport()->height() - target->height()) / 2);
        scroll_->ensureWidgetVisible(target, 0, margin);
    });
}

}  // namespace quillon
