/*
 * Builds the quick-launch panel and keeps it in step with the store. loadView() makes the lasting
 * widgets once and connects the signals; state and error changes then lead to refresh(), which
 * reuses tiles whose shortcut is unchanged, makes the buttons anew and moves the text fields into
 * or out of the canvas. webEditing_, renamingID_ and dragID_ affect what it shows and how high the
 * canvas is. eventFilter() takes Return, Escape and Tab before the fields see them. Widgets refer
 * back to the controller, so the destructor deletes them itself.
 */
#include "quick-launch/panel/QuickLaunchViewController.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include "preferences/PreferencesStore.h"
#include "quick-launch/menubar/ShortcutTooltipMonitor.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/panel/QuickLaunchActionButton.h"
#include "quick-launch/panel/QuickLaunchCanvas.h"
#include "quick-launch/panel/QuickLaunchPanelStyle.h"
#include "quick-launch/panel/QuickLaunchTile.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "ui-kit/toast/PanelToastView.h"
#include "ui-kit/scrollbars/OverlayScrollbars.h"

namespace quillon {

namespace {

void styleField(QWidget* field, double size) {
    field->setFont(quickLaunchFont(size));
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
}

// A line field's caret and the other end of its selection (the caret itself when nothing
// is selected), to put both back after a rebuild.
struct LineEditSelection {
    int anchor = 0;
    int caret = 0;
};

LineEditSelection selectionOf(const QLineEdit& field) {
    const int caret = field.cursorPosition();
    if (!field.hasSelectedText()) return {caret, caret};
    // With characters 1 to 3 selected leftwards, the selection runs from 1 to 4 and the caret is
    // at 1, so the anchor is 4. Selected rightwards, the caret is at 4 and the anchor is 1.
    return {caret == field.selectionStart() ? field.selectionEnd() : field.selectionStart(), caret};
}

void restoreSelection(QLineEdit& field, const LineEditSelection& selection) {
    if (selection.anchor == selection.caret) {
        field.setCursorPosition(selection.caret);
    } else {
        // A negative length selects towards the left: anchor 4 and caret 1 give setSelection(4,
        // -3), which leaves the caret at 1 again.
        field.setSelection(selection.anchor, selection.caret - selection.anchor);
    }
}

}  // namespace

QuickLaunchViewController::QuickLaunchViewController(QuickLaunchStore& store, QuickLaunchIcons& icons,
                                                     PreferencesStore* preferences, Timing timing,
                                                     QuickLaunchCaptionTooltips captionTooltips, QObject* parent)
    : QObject(parent),
      store_(store),
      icons_(icons),
      preferences_(preferences),
      clock_(timing.clock),
      timers_(timing.timers),
      captionTooltips_(captionTooltips),
      toastPresentation_(timing.reduceMotion, timing.clock, timing.timers),
      toastLifetime_(timing.clock, timing.timers) {
    // Set before loadView(), whose refresh() already reaches updateValidation().
    validationAnnouncement = [this](const QString& text) {
        // Qt 6.4 has no announcement request; an alert on the error line is the nearest.
        if (!validationLabel_ || !QAccessible::isActive()) return;
        // The alert event carries no text, so the label has to hold the message before it is sent.
        validationLabel_->setAccessibleDescription(text);
        QAccessibleEvent event(validationLabel_, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    };
    loadView();
}

QuickLaunchViewController::~QuickLaunchViewController() {
    captionTooltip_.reset();
    // The widgets refer back to the controller; they go first, with the fields not shown.
    delete root_.data();
    for (QWidget* field : {static_cast<QWidget*>(urlField_.data()), static_cast<QWidget*>(websiteNameField_.data()),
                           static_cast<QWidget*>(nameField_.data()), static_cast<QWidget*>(validationLabel_.data())}) {
        // Fields that were in the canvas went with root_, and their pointers now read null; those
        // taken out by refresh() have no parent, so nothing else would delete them.
        if (field && !field->parent()) delete field;
    }
}

void QuickLaunchViewController::loadView() {
    root_ = new QWidget;
    root_->setObjectName(QStringLiteral("quick-launch-panel"));
    root_->resize(404, 280);

    scroll_ = new QScrollArea(root_);
    scroll_->setGeometry(root_->rect());
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // refresh() sets the canvas size itself; a resizable scroll area would stretch it to the
    // viewport.
    scroll_->setWidgetResizable(false);
    // A container, never a Tab stop: a screen reader would meet an unnamed filler.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);
    root_->installEventFilter(this);

    panel_ = new QuickLaunchCanvas(*this);
    scroll_->setWidget(panel_);
    OverlayScrollbars::install(*scroll_);
    // The scroll area turns background filling on; the canvas paints its own (none when frosted).
    panel_->setAutoFillBackground(false);

    urlField_ = new QPlainTextEdit;
    styleField(urlField_, 17);
    urlField_->setFrameShape(QFrame::NoFrame);
    urlField_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    urlField_->setWordWrapMode(QTextOption::WrapAnywhere);
    urlField_->setTabChangesFocus(true);
    urlField_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    urlField_->setPlaceholderText(QStringLiteral("例如 example.com"));
    urlField_->setAccessibleName(QStringLiteral("网页地址"));
    urlField_->viewport()->setAutoFillBackground(false);
    urlField_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    urlField_->installEventFilter(this);
    // This signal also fires when code sets the text, whereas textEdited, used for the two line
    // fields, fires only for the user's changes.
    connect(urlField_, &QPlainTextEdit::textChanged, this, [this] { textChanged(urlField_); });

    websiteNameField_ = new QLineEdit;
    styleField(websiteNameField_, 17);
    websiteNameField_->setFrame(false);
    websiteNameField_->setPlaceholderText(QStringLiteral("为网页起个名字"));
    websiteNameField_->setAccessibleName(QStringLiteral("名称，选填"));
    websiteNameField_->setToolTip(QStringLiteral("用于面板和菜单栏，不改变网址"));
    websiteNameField_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    websiteNameField_->installEventFilter(this);
    connect(websiteNameField_, &QLineEdit::textEdited, this, [this] { textChanged(websiteNameField_); });

    nameField_ = new QLineEdit;
    styleField(nameField_, 13);
    nameField_->setAlignment(Qt::AlignCenter);
    nameField_->setAccessibleName(QStringLiteral("快捷项名称"));
    nameField_->installEventFilter(this);
    connect(nameField_, &QLineEdit::textEdited, this, [this] { textChanged(nameField_); });
    // Comes on loss of focus too. Outside a composition Return does not get this far, since
    // eventFilter() consumes it.
    connect(nameField_, &QLineEdit::editingFinished, this, [this] { scheduleRenameCheck(); });

    validationLabel_ = new QLabel;
    validationLabel_->setFont(quickLaunchFont(11));
    validationLabel_->setGeometry(22, 154, 360, 18);
    validationLabel_->setObjectName(QStringLiteral("quick-launch-web-error"));
    validationLabel_->hide();

    const QPointer<QuickLaunchViewController> weak(this);
    // Queued connections run refresh() from the event loop, after the store call that raised the
    // signal has returned, so widgets are not replaced in the middle of it. The guarded pointer
    // covers a controller deleted in between.
    connect(&store_, &QuickLaunchStore::stateChanged, this, [weak] { if (weak) weak->refresh(); }, Qt::QueuedConnection);
    connect(&store_, &QuickLaunchStore::errorChanged, this, [weak] { if (weak) weak->refresh(); }, Qt::QueuedConnection);
    connect(&store_, &QuickLaunchStore::invalidIDsChanged, this, [weak] { if (weak && weak->panel_) weak->panel_->update(); },
            Qt::QueuedConnection);
    if (preferences_) {
        connect(preferences_, &PreferencesStore::valueChanged, this, [weak] { if (weak && weak->panel_) weak->panel_->update(); },
                Qt::QueuedConnection);
    }
    connect(&icons_, &QuickLaunchIcons::revisionChanged, this, [weak] {
        if (!weak || !weak->panel_) return;
        for (auto* tile : weak->tiles())
            if (tile->item().kind == QuickLaunchKind::web) tile->update();
        weak->panel_->update();
    }, Qt::QueuedConnection);
    refresh();
}

bool QuickLaunchViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == root_ && event->type() == QEvent::Resize) {
        // The scroll area has no layout to size it, so it follows the root here.
        scroll_->setGeometry(root_->rect());
        return false;
    }
    if (watched == root_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        syncCaptionTooltip(event->type() == QEvent::Show);
        return false;
    }
    if (event->type() == QEvent::InputMethod && (watched == urlField_ || watched == websiteNameField_ || watched == nameField_)) {
        // An empty preedit string means that nothing is being composed any more, and the field's
        // keys are handled here again.
        composing_ = static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty() ? nullptr : watched;
    }
    // While an input method composes, Return, Escape and Tab belong to it: Return would otherwise
    // save half-composed text.
    if (event->type() == QEvent::KeyPress && composing_ == watched) return false;
    if (event->type() == QEvent::KeyPress && (watched == urlField_ || watched == websiteNameField_ || watched == nameField_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == nameField_) commitRename();
            else saveWeb();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (webEditing_ || watched == nameField_)) {
            // Shift+Tab may arrive as Backtab or as Tab with Shift held; both go backwards.
            advanceFocus(key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool QuickLaunchViewController::showsPinHint() const {
    const auto& state = store_.state();
    // The hint needs an empty upper list, something below to pin, and no earlier pin on record; a
    // missing hasPinnedOnce counts as never pinned.
    return state.upper.empty() && !state.lower.empty() && !state.hasPinnedOnce.value_or(false);
}

PanelToastView* QuickLaunchViewController::toast() const { return toast_; }

std::vector<QuickLaunchTile*> QuickLaunchViewController::tiles() const {
    std::vector<QuickLaunchTile*> result;
    if (!panel_) return result;
    for (QObject* child : panel_->children())
        if (auto* tile = qobject_cast<QuickLaunchTile*>(child)) result.push_back(tile);
    return result;
}

QuickLaunchTile* QuickLaunchViewController::tile(const QUuid& id) const {
    for (auto* tile : tiles())
        if (tile->item().id == id) return tile;
    return nullptr;
}

// The pencil buttons of the tiles are of the same class but are children of their tile, so they
// are not returned.
std::vector<QuickLaunchActionButton*> QuickLaunchViewController::actionButtons() const {
    std::vector<QuickLaunchActionButton*> result;
    if (!panel_) return result;
    for (QObject* child : panel_->children())
        if (auto* button = qobject_cast<QuickLaunchActionButton*>(child)) result.push_back(button);
    return result;
}

void QuickLaunchViewController::deferred(std::function<void(QuickLaunchViewController&)> work) {
    const QPointer<QuickLaunchViewController> weak(this);
    // A zero timer runs the work in a later turn of the event loop, when the current handler has
    // finished.
    QTimer::singleShot(0, this, [weak, work = std::move(work)] {
        if (weak) work(*weak);
    });
}

void QuickLaunchViewController::reportHeight() {
    if (onHeightChange) onHeightChange(panel_->height());
}

void QuickLaunchViewController::refresh() {
    if (!panel_) return;
    // Comes first, so that toast_ is already the right one when the canvas is built and the toast
    // is presented below.
    synchronizeErrorToast();

    // What the keyboard is on, to put it back after the rebuild.
    QWidget* focus = QApplication::focusWidget();
    std::optional<QTextCursor> urlCursor;
    std::optional<LineEditSelection> nameSelection;
    if (focus == urlField_) urlCursor = urlField_->textCursor();
    if (focus == websiteNameField_) nameSelection = selectionOf(*websiteNameField_);
    std::optional<QUuid> focusedTile;
    if (auto* tile = qobject_cast<QuickLaunchTile*>(focus)) focusedTile = tile->item().id;

    QHash<QUuid, QuickLaunchTile*> collected;
    for (auto* tile : tiles()) collected.insert(tile->item().id, tile);

    // Sweep: buttons and the validation line are made again below.
    for (QObject* child : panel_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == urlField_ || widget == websiteNameField_ || widget == nameField_ || widget == toast_) continue;
        if (qobject_cast<QuickLaunchTile*>(widget)) continue;
        if (widget == validationLabel_) {
            validationLabel_->setParent(nullptr);
            continue;
        }
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    // Stale tiles: the shortcut is gone or changed.
    const auto& state = store_.state();
    for (auto it = collected.begin(); it != collected.end();) {
        const auto current = state.find(it.key());
        // A tile holds its own copy of the item, so a difference from the store, such as a new
        // name, calls for a new tile.
        if (!current || *current != it.value()->item()) {
            it.value()->hide();
            it.value()->setParent(nullptr);
            // Deleted from the event loop, because refresh() may be running inside this tile's own
            // handler, which still uses it.
            it.value()->deleteLater();
            it = collected.erase(it);
        } else {
            ++it;
        }
    }

    double extra = 0;
    // An error adds room only next to an editor: a layout height of 280 becomes 344 with the web
    // editor open and 292 during a rename.
    if (store_.error()) extra = webEditing_ ? 64 : (renamingID_ ? 12 : 0);
    // The height follows displayLayout(), which can stay fixed during a drag, while the tiles
    // below are placed by layout().
    panel_->resize(404, static_cast<int>(displayLayout().height() + extra));

    const QPointer<QuickLaunchViewController> weak(this);
    // Wraps a method for a button's click. Despite the name the method runs at once, unless the
    // controller is gone.
    auto later = [weak](void (QuickLaunchViewController::*method)()) {
        return [weak, method] {
            if (weak) (weak.data()->*method)();
        };
    };
    if (!webEditing_) {
        auto* settings = new QuickLaunchActionButton({QuickLaunchActionButton::Picture::icon, QuillonIcon::general}, QRect(355, 16, 28, 30),
                                                     QStringLiteral("设置"), [weak] {
                                                         if (weak && weak->openSettings) weak->openSettings();
                                                     },
                                                     panel_);
        settings->show();
    }

    const QuickLaunchLayout grid = layout();
    for (const bool upper : {true, false}) {
        const auto& items = upper ? state.upper : state.lower;
        for (int index = 0; index < static_cast<int>(items.size()); ++index) {
            const QRectF cell = grid.tile(upper, index);
            // The frame reaches into the next cell on the right to hold the buttons; that
            // neighbour's mask leaves the strip free.
            const QRect frame = cell.adjusted(0, 0, QuickLaunchLayout::utilityOverhang, 0).toRect();
            QuickLaunchTile* tile = collected.value(items[index].id);
            if (!tile) tile = new QuickLaunchTile(items[index], frame, *this, panel_);
            tile->setGeometry(frame);
            tile->updateHotRegion();
            // Hidden instead of removed, so the same tiles return when the web editor closes.
            tile->setVisible(!webEditing_);
            tile->syncMore();
            tile->update();
            // A tile remade for the same id takes over the focus its predecessor held.
            if (focusedTile == items[index].id && !webEditing_) tile->setFocus(Qt::OtherFocusReason);
        }
    }

    if (webEditing_) {
        urlField_->setParent(panel_);
        urlField_->setGeometry(20, 82, 364, 60);
        urlField_->show();
        websiteNameField_->setParent(panel_);
        websiteNameField_->setGeometry(20, 204, 364, 27);
        websiteNameField_->show();
        saveButton_ = new QuickLaunchActionButton({QuickLaunchActionButton::Picture::save}, QRect(308, 240, 32, 32), QStringLiteral("保存网页"),
                                                  later(&QuickLaunchViewController::saveWeb), panel_);
        saveButton_->setEnabled(hasWebAddressInput());
        saveButton_->show();
        auto* cancelButton = new QuickLaunchActionButton({QuickLaunchActionButton::Picture::cancel}, QRect(348, 240, 32, 32),
                                                         QStringLiteral("取消输入"), later(&QuickLaunchViewController::cancel), panel_);
        cancelButton->show();
    } else {
        // Taken out of the canvas but not deleted: the field is a lasting member that the next
        // edit uses again.
        urlField_->hide();
        urlField_->setParent(nullptr);
        websiteNameField_->hide();
        websiteNameField_->setParent(nullptr);
        saveButton_ = nullptr;
        const double x = state.upper.empty() && state.lower.empty() ? 148 : 22;
        auto* add = new QuickLaunchActionButton({QuickLaunchActionButton::Picture::add}, QRect(static_cast<int>(x), static_cast<int>(grid.footerY()), 180, 30),
                                                QStringLiteral("添加快捷项"), later(&QuickLaunchViewController::showAdd), panel_);
        add->show();
    }

    // Looked up after the grid is built, so a tile just made is found. If the shortcut has gone
    // there is none, and the name field is put away.
    QuickLaunchTile* renamed = renamingID_ ? tile(*renamingID_) : nullptr;
    if (renamed) {
        nameField_->setParent(panel_);
        // Given in tile coordinates and moved to the canvas: for a tile at (20, 100) the field
        // starts at (23, 154), and it covers the caption.
        nameField_->setGeometry(QRect(3, 54, 84, 24).translated(renamed->pos()));
        nameField_->show();
        nameField_->raise();
    } else {
        nameField_->hide();
        nameField_->setParent(nullptr);
    }

    // Done once the buttons directly in the canvas exist; the tiles wire their own in their
    // constructor.
    for (auto* button : actionButtons()) {
        button->setAdvanceFocus([weak](bool backward) {
            if (weak) weak->advanceFocus(backward);
        });
    }
    updateValidation(false);
    panel_->update();
    reportHeight();

    if (toast_) {
        // Shown on the root and not on the canvas, so it does not scroll away with the grid.
        toastPresentation_.present(toast_, root_);
        toast_->setAdvanceFocus([weak](bool backward) {
            if (weak) weak->advanceFocus(backward);
        });
    }
    // The parent check matters when editing has ended by this refresh: a field outside the canvas
    // must not take the focus.
    if (urlCursor && urlField_->parent()) {
        urlField_->setFocus();
        urlField_->setTextCursor(*urlCursor);
    }
    if (nameSelection && websiteNameField_->parent()) {
        websiteNameField_->setFocus();
        restoreSelection(*websiteNameField_, *nameSelection);
    }
    syncCaptionTooltip(root_->isVisible());
}

QuickLaunchLayout QuickLaunchViewController::layout() const {
    const auto& state = store_.state();
    return {static_cast<int>(state.upper.size()), static_cast<int>(state.lower.size()), webEditing_};
}

// During a drag a stored layout wins over the live one, the expanded before the base; with neither
// stored, the live layout is used. While one is stored, a change in the store does not alter the
// canvas height under the pointer.
QuickLaunchLayout QuickLaunchViewController::displayLayout() const {
    if (!dragID_) return layout();
    if (dragExpandedLayout_) return *dragExpandedLayout_;
    if (dragBaseLayout_) return *dragBaseLayout_;
    return layout();
}

}  // namespace quillon
