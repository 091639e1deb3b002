/*
 * Draws one day of the grid from a small look value and describes it to assistive technology. The
 * owner gives each cell its date, look and name through display(), and painting then derives the
 * font and colour from the stored look alone. The first cell built also registers an accessibility
 * factory with Qt, which makes the interface that reports the selection and offers a press action.
 */
#include "reminders/editor/TodoReminderDayCell.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <mutex>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kCircle = 28;

// A day as assistive technology sees it: a button named by its full date, marked
// selected when it is the chosen day.
class DayCellAccessible final : public QAccessibleWidget {
public:
    explicit DayCellAccessible(TodoReminderDayCell* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Selection is added to the base state, which still supplies the rest, such as whether the
        // cell is disabled.
        state.selectable = true;
        state.selected = cell()->look().selected;
        return state;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} << QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            // click() emits the same signal as a mouse click, so a press from assistive technology
            // chooses the day by the same path.
            if (cell()->isEnabled()) cell()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    TodoReminderDayCell* cell() const { return static_cast<TodoReminderDayCell*>(widget()); }
};

QAccessibleInterface* dayCellFactory(const QString& className, QObject* object) {
    // The text must equal the class's full name in Qt's meta-object, so renaming the class or its
    // namespace means changing it here too. Returning null for other objects leaves them to Qt's
    // other factories.
    if (className != QLatin1String("quillon::TodoReminderDayCell") || !object || !object->isWidgetType()) {
        return nullptr;
    }
    return new DayCellAccessible(static_cast<TodoReminderDayCell*>(object));
}

}  // namespace

TodoReminderDayCell::TodoReminderDayCell(QWidget* parent) : QAbstractButton(parent) {
    static std::once_flag installed;
    // The factory serves the whole process, so one installation is enough however many cells are
    // built.
    std::call_once(installed, [] { QAccessible::installFactory(dayCellFactory); });
    // Cells take no focus from Tab or the mouse, so clicking a day leaves the keyboard focus where
    // it was.
    setFocusPolicy(Qt::NoFocus);
}

void TodoReminderDayCell::display(Date date, const Look& look, const QString& name) {
    date_ = date;
    setText(QString::number(look.dayNumber));
    setAccessibleName(name);
    setEnabled(!look.dimmed);
    // Only the repaint may be skipped; the date and name above must be set first, since an equal
    // look can belong to another day. The first of February and of March 2026 are both Sundays, so
    // the same cell shows 1 for either.
    if (look == look_) return;
    look_ = look;
    update();
}

// The order of the tests decides when several marks apply: the chosen day is white on its circle
// even if it is today, and a dimmed day never gets today's blue.
QColor TodoReminderDayCell::numberColor() const {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    if (look_.selected) return Qt::white;
    if (look_.dimmed) return SystemColors::of(environment.scheme).tertiaryLabel;
    if (look_.today) return environment.colors().blue;
    return environment.colors().ink;
}

QFont TodoReminderDayCell::numberFont() const {
    // Tabular digits, so the numbers of a column line up.
    QFont font = MenuBarTypography::font(13);
    font.setWeight(look_.selected ? QFont::Medium : QFont::Normal);
    return font;
}

void TodoReminderDayCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle keeps its size whatever the cell's width, and the number is centred in the same
    // square, so the two stay aligned.
    const QRectF square(QRectF(rect()).center() - QPointF(kCircle / 2, kCircle / 2), QSizeF(kCircle, kCircle));
    if (look_.selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PanelEnvironment::of(this).colors().blue);
        painter.drawEllipse(square);
    }
    painter.setFont(numberFont());
    painter.setPen(numberColor());
    painter.drawText(square, Qt::AlignCenter, text());
}

}  // namespace quillon
