/*
 * Shows a "more" button and turns a menu choice into a command callback. setValues stores what the
 * menu depends on; on a click, open builds a fresh menu from those values, runs it and passes the
 * chosen action's command to perform. Each action carries its command as an integer in its data,
 * which links fill to open.
 */
#include "todo-panel/card/TodoItemMenu.h"

#include <QMenu>
#include <QTimer>
#include <memory>

#include "ui-kit/panel/PanelMenuStyle.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/icons/ItemMenuIcon.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelMenu.h"

namespace quillon {

namespace {

// Only the delete glyph is given a colour of its own.
std::optional<VectorImage> glyphImage(TodoItemMenuGlyph glyph, const QColor& red) {
    switch (glyph) {
    case TodoItemMenuGlyph::display:
        return ActionIcons::image(ActionIcon::display, std::nullopt, 1);
    case TodoItemMenuGlyph::rename:
        return ActionIcons::image(ActionIcon::rename, std::nullopt, 1);
    case TodoItemMenuGlyph::add:
        return ActionIcons::image(ActionIcon::add, std::nullopt, 1);
    case TodoItemMenuGlyph::bell:
        return ItemMenuIcon::image(QStringLiteral("bell"), std::nullopt);
    case TodoItemMenuGlyph::stopwatch:
        return ActionIcons::image(ActionIcon::stopwatch, std::nullopt, 1);
    case TodoItemMenuGlyph::countdown:
        return ActionIcons::image(ActionIcon::countdown, std::nullopt, 1);
    case TodoItemMenuGlyph::deleteItem:
        return ActionIcons::image(ActionIcon::deleteItem, red, 1);
    }
    return std::nullopt;
}

}  // namespace

TodoItemMenu::TodoItemMenu(QWidget* parent) : QWidget(parent), button_(new ItemMoreButton(this)) {
    setFixedSize(kSide, kSide);
    const QSize hint = button_->sizeHint();
    button_->setGeometry((kSide - hint.width()) / 2, (kSide - hint.height()) / 2, hint.width(), hint.height());
    connect(button_, &QAbstractButton::clicked, this, &TodoItemMenu::open);
    refreshButton();
}

void TodoItemMenu::setValues(const TodoItemMenuValues& values) {
    values_ = values;
    refreshButton();
}

void TodoItemMenu::refreshButton() {
    const bool english = PanelEnvironment::of(this).english;
    button_->setAccessibleName(TodoItemMenuModel::buttonName(values_.title, english));
    button_->setToolTip(TodoItemMenuModel::buttonToolTip(english));
}

// The button is not disabled; mouse, keyboard focus and its own interaction are each shut off
// separately.
void TodoItemMenu::setInteractive(bool interactive) {
    button_->setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
    button_->setFocusPolicy(interactive ? Qt::TabFocus : Qt::NoFocus);
    button_->setInteractionBlocked(!interactive);
}

QMenu* TodoItemMenu::makeMenu() const {
    auto* menu = new QMenu;
    // Filled again, in the panel's new look and language, while it is open.
    PanelMenu::follow(*menu, *this, [values = values_](QMenu& target, const PanelEnvironment& environment) {
        fill(target, values, environment);
    });
    return menu;
}

void TodoItemMenu::fill(QMenu& menu, const TodoItemMenuValues& values, const PanelEnvironment& environment) {
    const VisualPalette& colors = environment.colors();
    for (const TodoItemMenuEntry& entry : TodoItemMenuModel::entries(values, environment.english)) {
        if (entry.isSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(entry.title);
        // Separators carry no data, and open ignores an action without any.
        action->setData(int(*entry.command));
        PanelMenuStyle::markDestructive(*action, entry.destructive);
        if (entry.glyph) {
            if (auto image = glyphImage(*entry.glyph, PanelMenuStyle::destructiveInk(environment.scheme))) {
                action->setIcon(image->icon(colors.ink));
            }
        }
    }
}

void TodoItemMenu::perform(TodoItemMenuCommand command) {
    if (command != TodoItemMenuCommand::editReminder) {
        if (onCommand_) onCommand_(command);
        return;
    }
    const QPointer<TodoItemMenu> self(this);
    // Reminder editing waits for the next turn of the event loop, so open has returned and its
    // menu is destroyed before the callback runs. The other commands run at once, while the menu
    // object still exists.
    QTimer::singleShot(0, this, [self] {
        if (self && self->onCommand_) self->onCommand_(TodoItemMenuCommand::editReminder);
    });
}

void TodoItemMenu::open() {
    // The menu has no parent, so this pointer owns it and deletes it when open ends.
    const std::unique_ptr<QMenu> menu(makeMenu());
    button_->setMenuOpen(true);
    // The menu runs while events are still being handled, so this widget may be deleted before
    // exec returns; the check below comes before any member is touched.
    const QPointer<TodoItemMenu> self(this);
    QPointer<QAction> chosen;
    // The choice is taken from the signal as well as from the return value, which wins if both are
    // there. A QPointer turns null if the action is deleted, as may happen when the menu is filled
    // again.
    connect(menu.get(), &QMenu::triggered, menu.get(), [&chosen](QAction* action) { chosen = action; });
    if (QAction* returned = PanelMenu::exec(*menu, *this, button_->mapToGlobal(QPoint(0, button_->height() + 4)))) {
        chosen = returned;
    }
    if (!self) return;
    button_->setMenuOpen(false);
    // The button has already left its open state when the command runs, and closing the menu
    // without a choice does nothing.
    if (chosen && chosen->data().isValid()) perform(TodoItemMenuCommand(chosen->data().toInt()));
}

}  // namespace quillon
