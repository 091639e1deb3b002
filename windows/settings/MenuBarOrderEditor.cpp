/*
 * Keeps a hand-placed stack of row widgets in step with the order held by the preferences store.
 * Rows turn mouse and key events into calls on the editor, which holds the one drag in progress
 * and places the rows from index, row height and drag offset. A drag leaves the store alone until
 * the drop, then writes the new order in one update. The drag and the cancelled flag are shared by
 * the whole gesture, so each way out of a gesture has to clear both before the next one starts.
 */
#include "windows/settings/MenuBarOrderEditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <algorithm>
#include <cmath>

#include "preferences/PreferencesStore.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/settings/SettingsSwitch.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

namespace {

// Measured as straight-line distance from the press, so sideways motion counts too. A move of (2,
// 2) is about 2.83 and stays a click; (0, 3) starts a drag, since the test is a strict less-than.
constexpr double kDragThreshold = 3;
constexpr int kAnimationMilliseconds = 160;

// Gives each row its two named actions for assistive technology.
class RowAccessible final : public QAccessibleWidget {
public:
    explicit RowAccessible(MenuBarOrderRow* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return row()->title();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << row()->moveUpName() << row()->moveDownName();
    }
    // Names are compared with the same localized strings that actionNames() offers. The editor is
    // found through the row's parent, so a row placed inside another widget would lose both
    // actions.
    void doAction(const QString& name) override {
        auto* editor = qobject_cast<MenuBarOrderEditor*>(row()->parentWidget());
        if (editor && name == row()->moveUpName()) editor->move(row()->module(), -1);
        else if (editor && name == row()->moveDownName()) editor->move(row()->module(), 1);
        else QAccessibleWidget::doAction(name);
    }

private:
    MenuBarOrderRow* row() const { return static_cast<MenuBarOrderRow*>(widget()); }
};

// Qt asks with the class name as a string, so renaming the class or its namespace must be matched
// here. Returning null lets Qt try other factories.
QAccessibleInterface* rowAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("quillon::MenuBarOrderRow") && object && object->isWidgetType()) {
        return new RowAccessible(static_cast<MenuBarOrderRow*>(object));
    }
    return nullptr;
}

// The static initializer runs once per process, at the first editor, however many editors are
// built later.
void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(rowAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace

// --- Editor ---------------------------------------------------------------------

MenuBarOrderEditor::MenuBarOrderEditor(PreferencesStore& preferences, double rowHeight, bool english, QWidget* parent)
    : QWidget(parent), preferences_(preferences), rowHeight_(rowHeight), english_(english) {
    installAccessibleFactory();
    setObjectName(QStringLiteral("menu-bar-order"));
    setAccessibleName(settingsText::pick(english, "Visibility & Order", "显示与排序"));
    for (SettingsModule module : kFeatureModules) {
        // The editor is the row's Qt parent and deletes it; the map holds plain pointers. A row is
        // made even for a feature module that the saved order lacks, and layoutRows() hides it.
        auto* row = new MenuBarOrderRow(*this, module, title(module, english), english);
        rows_[module] = row;
    }
    setMinimumHeight(static_cast<int>(rowHeight_ * kFeatureModules.size()));
    refresh();
}

QString MenuBarOrderEditor::title(SettingsModule module, bool english) {
    switch (module) {
    case SettingsModule::todo: return settingsText::pick(english, "To-Do Reminders", "待办提醒");
    case SettingsModule::pomodoro: return settingsText::pick(english, "Pomodoro", "番茄钟");
    case SettingsModule::motto: return settingsText::pick(english, "Motto", "座右铭");
    case SettingsModule::quickLaunch: return settingsText::pick(english, "Quick Launch", "快捷启动");
    case SettingsModule::systemStatus: return settingsText::pick(english, "System Status", "系统状态");
    case SettingsModule::general: return QStringLiteral("通用");
    case SettingsModule::menuBar: return QStringLiteral("菜单栏");
    case SettingsModule::about: return QStringLiteral("关于");
    }
    // The switch has no default, so a compiler can warn about a new module without a title. This
    // line serves values outside the enumerators above.
    return {};
}

MenuBarOrderRow* MenuBarOrderEditor::row(SettingsModule module) const {
    const auto found = rows_.find(module);
    return found == rows_.end() ? nullptr : found->second;
}

QSize MenuBarOrderEditor::sizeHint() const {
    return {420, static_cast<int>(rowHeight_ * shownOrder().size())};
}

// During a drag the order is the one captured at its start. Slots therefore stay fixed while
// offsets move the rows, and a change in the store cannot shift them under the pointer.
std::vector<SettingsModule> MenuBarOrderEditor::shownOrder() const {
    return drag_ ? drag_->originalOrder : preferences_.value().moduleOrder;
}

// setChecked() does not emit clicked(), the signal that the rows connect to setModuleShown(), so
// syncing the switches from the store writes nothing back.
void MenuBarOrderEditor::refresh() {
    const std::set<SettingsModule>& hidden = preferences_.value().hiddenModules;
    for (const auto& [module, row] : rows_) row->visibilitySwitch()->setChecked(!hidden.count(module));
    layoutRows(true);
}

// Each row goes to index times row height plus its drag offset. With a height of 38, index 2 and
// an offset of -38, the top lands at 76 - 38 = 38.
void MenuBarOrderEditor::layoutRows(bool animate) {
    const std::vector<SettingsModule> order = shownOrder();
    for (const auto& [module, row] : rows_) {
        const auto found = std::find(order.begin(), order.end(), module);
        row->setVisible(found != order.end());
        if (found == order.end()) continue;
        const int index = static_cast<int>(found - order.begin());
        const double offset = drag_ ? drag_->offset(module) : 0;
        const QPoint target(0, static_cast<int>(std::lround(index * rowHeight_ + offset)));
        row->resize(width(), static_cast<int>(rowHeight_));
        row->raise();
        const bool dragged = drag_ && drag_->module == module;
        auto* running = row->findChild<QPropertyAnimation*>(QStringLiteral("slide"), Qt::FindDirectChildrenOnly);
        if (running) {
            // A slide already heading for this target is left running. Drag moves arrive many
            // times within one animation, and restarting it each time would keep the row from
            // settling.
            if (running->endValue().toPoint() == target) continue;
            running->stop();
            running->deleteLater();
        }
        // The dragged row must follow the pointer without lag, and a hidden editor has nobody to
        // animate for, so both are placed at once.
        if (!animate || dragged || row->pos() == target || !isVisible()) {
            row->move(target);
            continue;
        }
        // No start value is set, so an interrupted row continues from where it stands. The row is
        // also the animation's parent, which is how the lookup by name above finds it.
        auto* slide = new QPropertyAnimation(row, "pos", row);
        slide->setObjectName(QStringLiteral("slide"));
        slide->setDuration(kAnimationMilliseconds);
        slide->setEasingCurve(QEasingCurve::InOutQuad);
        slide->setEndValue(target);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // The loop raised the rows in map order, so the dragged one is raised again last to pass over
    // its neighbours.
    if (drag_) {
        if (MenuBarOrderRow* dragged = row(drag_->module)) dragged->raise();
    }
    for (const auto& [module, row] : rows_) row->update();
    update();
}

// The translation is the whole distance since the press, not a step, so it replaces the former
// value. The first call captures the order; after a cancel, calls are ignored until the gesture
// ends.
void MenuBarOrderEditor::dragChanged(SettingsModule module, double translation) {
    if (cancelled_) return;
    if (!drag_) {
        if (MenuBarOrderRow* target = row(module)) target->setFocus(Qt::MouseFocusReason);
        drag_ = MenuBarOrderDrag{module, preferences_.value().moduleOrder, rowHeight_, 0};
    }
    drag_->translation = drag_->limited(translation);
    layoutRows(true);
}

void MenuBarOrderEditor::dragEnded(SettingsModule module, double translation) {
    if (cancelled_ || !drag_) {
        gestureFinished();
        return;
    }
    // The drag is copied and cleared before the store is written, so a refresh that runs during
    // the update lays out the store's order and not the captured one. A drop that leaves the order
    // unchanged writes nothing.
    MenuBarOrderDrag finished = *drag_;
    finished.translation = finished.limited(translation);
    drag_.reset();
    const std::vector<SettingsModule> order = finished.order();
    if (order != preferences_.value().moduleOrder) {
        preferences_.update([order](Preferences& value) { value.moduleOrder = order; }, kRowEvent);
    }
    gestureFinished();
}

// The mouse button is still down at this point. Without the flag, the next mouse move would find
// no drag and start a new one.
void MenuBarOrderEditor::cancelDrag() {
    if (!drag_) return;
    cancelled_ = true;
    drag_.reset();
    layoutRows(true);
}

// Runs at the end of a click, a drop or a cancelled drag, and lets the next gesture start afresh.
void MenuBarOrderEditor::gestureFinished() {
    drag_.reset();
    cancelled_ = false;
    refresh();
}

// Refused during a drag, because the drop would write an order computed from the list captured
// before this move.
void MenuBarOrderEditor::move(SettingsModule module, int offset) {
    if (drag_) return;
    preferences_.move(module, offset);
    refresh();
}

// During a drag nothing is written; the refresh sets the switch to the stored state again.
void MenuBarOrderEditor::setModuleShown(SettingsModule module, bool shown) {
    if (drag_) {
        refresh();
        return;
    }
    preferences_.update(
        [module, shown](Preferences& value) {
            if (shown) value.hiddenModules.erase(module);
            else value.hiddenModules.insert(module);
        },
        kRowEvent);
    refresh();
}

void MenuBarOrderEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(settingsStyle::separator(), 1));
    const int count = static_cast<int>(shownOrder().size());
    for (int index = 1; index < count; ++index) {
        // Lines run between rows, so five rows get four. For index 1 and a height of 38, y is
        // 37.5, the middle of the last pixel line of the upper row.
        const double y = index * rowHeight_ - 0.5;
        painter.drawLine(QPointF(10, y), QPointF(width() - 10, y));
    }
}

void MenuBarOrderEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutRows(false);
}

// The release may not arrive once the editor is hidden, so the drag is dropped unwritten here. A
// leftover cancelled flag would make the next drag be ignored.
void MenuBarOrderEditor::hideEvent(QHideEvent* event) {
    drag_.reset();
    cancelled_ = false;
    QWidget::hideEvent(event);
}

// --- Row ------------------------------------------------------------------------

MenuBarOrderRow::MenuBarOrderRow(MenuBarOrderEditor& editor, SettingsModule module, const QString& title, bool english)
    : QWidget(&editor), editor_(editor), module_(module), title_(title), english_(english),
      switch_(new SettingsSwitch(title)) {
    setObjectName(QStringLiteral("menu-bar-order-") + caseName(module));
    setFocusPolicy(Qt::StrongFocus);
    // The separators are painted by the editor beneath the rows and must show through them.
    setAutoFillBackground(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(12);
    auto* grip = new PanelSortGrip(18);
    grip->setAccessibleName(QString());
    // The grip and the label let mouse events through to the row, so a drag can start on either of
    // them.
    grip->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(grip);
    auto* label = new QLabel(title);
    label->setFont(settingsStyle::font(13));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);
    layout->addWidget(switch_);
    connect(switch_, &QAbstractButton::clicked, this, [this] { editor_.setModuleShown(module_, !switch_->isChecked()); });
}

QString MenuBarOrderRow::moveUpName() const { return settingsText::pick(english_, "Move up", "上移"); }
QString MenuBarOrderRow::moveDownName() const { return settingsText::pick(english_, "Move down", "下移"); }

void MenuBarOrderRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Global coordinates are needed because the row moves with the drag; a position relative to
    // the row would shift along with it.
    pressAt_ = event->globalPosition();
    dragging_ = false;
    setFocus(Qt::MouseFocusReason);
}

void MenuBarOrderRow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressAt_) return;
    const QPointF delta = event->globalPosition() - *pressAt_;
    // Checked until the drag begins. After that, returning close to the press point still moves
    // the row, and only the vertical part is passed on.
    if (!dragging_ && std::hypot(delta.x(), delta.y()) < kDragThreshold) return;
    dragging_ = true;
    editor_.dragChanged(module_, delta.y());
}

void MenuBarOrderRow::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressAt_) return;
    const QPointF delta = event->globalPosition() - *pressAt_;
    pressAt_.reset();
    // After Escape dragging_ is still true, so the release reaches dragEnded(), which sees the
    // cancelled flag and just finishes the gesture.
    if (dragging_) editor_.dragEnded(module_, delta.y());
    else editor_.gestureFinished();
    dragging_ = false;
}

void MenuBarOrderRow::paintEvent(QPaintEvent*) {
    if (!editor_.drag() || editor_.drag()->module != module_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The insets leave room for the shadow inside the widget. In a row 38 high the card spans 2 to
    // 35 and its shadow, 2 lower, 4 to 37.
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 26));
    painter.drawRoundedRect(card.translated(0, 2), 6, 6);
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(card, 6, 6);
}

// Escape is consumed only during a drag and otherwise goes on to the base class. Alt+Up and
// Alt+Down are consumed even during a drag, but then move nothing.
void MenuBarOrderRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && editor_.isDragging()) {
        editor_.cancelDrag();
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && (event->modifiers() & Qt::AltModifier)) {
        if (!editor_.isDragging()) editor_.move(module_, event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quillon
