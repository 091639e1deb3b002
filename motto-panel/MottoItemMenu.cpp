/*
 * Shows a motto row's menu button and turns the chosen entry into a call of one of the row's
 * callbacks. open() builds the menu from the stored motto, blocks in the menu's own event loop,
 * and then reads the command back from the chosen action. Because the row can be destroyed during
 * that wait, fill() and run() are static and work on copies of the motto and the callbacks.
 */
#include "motto-panel/MottoItemMenu.h"

#include <QMenu>
#include <QPointer>

#include "motto-panel/MottoPanelTexts.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/icons/ItemMenuIcon.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelMenu.h"
#include "ui-kit/panel/PanelMenuStyle.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

// The button keeps its own preferred size, centred in the fixed square: a hint 20 wide sits (30 -
// 20) / 2 = 5 from the left.
MottoItemMenu::MottoItemMenu(QWidget* parent) : QWidget(parent), button_(new ItemMoreButton(this)) {
    setFixedSize(kSide, kSide);
    const QSize hint = button_->sizeHint();
    button_->setGeometry((kSide - hint.width()) / 2, (kSide - hint.height()) / 2, hint.width(), hint.height());
    button_->setToolTip(MottoPanelTexts::kMoreToolTip);
    connect(button_, &QAbstractButton::clicked, this, &MottoItemMenu::open);
}

void MottoItemMenu::setItem(const MottoItem& item) {
    item_ = item;
    button_->setAccessibleName(
        MottoPanelTexts::moreLabel(TextHeadFit::shownHead(item.text), PanelEnvironment::of(this).english));
    button_->update();
}

void MottoItemMenu::setInteractionBlocked(bool blocked) {
    button_->setInteractionBlocked(blocked);
    button_->update();
}

bool MottoItemMenu::interactionBlocked() const { return button_->interactionBlocked(); }

QMenu* MottoItemMenu::makeMenu() const {
    auto* menu = new QMenu;
    // Filled again, in the panel's new look, while it is open.
    PanelMenu::follow(*menu, *this, [item = item_](QMenu& target, const PanelEnvironment& environment) {
        // Works on the copy of the motto taken when the menu was made, so a refill reads nothing
        // from this row, and a later setItem() does not alter a menu already built.
        fill(target, item, environment);
    });
    return menu;
}

// Only adds entries and does not clear the menu, so it has to be given an empty one. Each entry
// stores its command as an integer, which open() converts back.
void MottoItemMenu::fill(QMenu& menu, const MottoItem& item, const PanelEnvironment& environment) {
    const VisualPalette& colors = environment.colors();
    auto add = [&](const QString& title, std::optional<VectorImage> image, MottoMenuCommand command) {
        QAction* action = menu.addAction(title);
        action->setData(int(command));
        if (image) action->setIcon(image->icon(colors.ink));
        return action;
    };
    add(QStringLiteral("编辑座右铭"), ItemMenuIcon::image(QStringLiteral("pencil"), std::nullopt), MottoMenuCommand::edit);
    // Both variants carry the same move command. Only the title and the arrow depend on the
    // region, and the direction is left to the callback.
    if (item.region == MottoRegion::displayed) {
        add(QStringLiteral("移至暂不展示"), ItemMenuIcon::image(QStringLiteral("arrow.down"), std::nullopt),
            MottoMenuCommand::move);
    } else {
        add(QStringLiteral("移至菜单栏展示"), ItemMenuIcon::image(QStringLiteral("arrow.up"), std::nullopt),
            MottoMenuCommand::move);
    }
    menu.addSeparator();
    add(QStringLiteral("归档座右铭"), ItemMenuIcon::outline(QuillonIcons::path(QuillonIcon::inbox), 11.5, std::nullopt, 1),
        MottoMenuCommand::archive);
    menu.addSeparator();
    QAction* remove = add(QStringLiteral("删除座右铭"),
                          ActionIcons::image(ActionIcon::deleteItem, PanelMenuStyle::destructiveInk(environment.scheme), 1),
                          MottoMenuCommand::deleteItem);
    PanelMenuStyle::markDestructive(*remove);
}

void MottoItemMenu::perform(MottoMenuCommand command) { run(callbacks_, command); }

void MottoItemMenu::run(const MottoItemMenuCallbacks& callbacks, MottoMenuCommand command) {
    // Stays null for a value outside the enum, so nothing runs. An empty callback is skipped as
    // well, since calling an empty std::function throws.
    const std::function<void()>* callback = nullptr;
    switch (command) {
    case MottoMenuCommand::edit: callback = &callbacks.edit; break;
    case MottoMenuCommand::move: callback = &callbacks.move; break;
    case MottoMenuCommand::archive: callback = &callbacks.archive; break;
    case MottoMenuCommand::deleteItem: callback = &callbacks.deleteItem; break;
    }
    if (callback && *callback) (*callback)();
}

void MottoItemMenu::open() {
    if (!button_->isEnabled() || button_->interactionBlocked()) return;
    const std::unique_ptr<QMenu> menu(makeMenu());
    button_->setMenuOpen(true);
    // Turns null if this widget is destroyed while the menu is open, so members may be touched
    // after exec() only once it has been checked.
    const QPointer<MottoItemMenu> self(this);
    // The panel may remake its rows (a new look) while the menu is open: the choice is
    // the motto's, and runs even when this row has gone.
    const MottoItemMenuCallbacks callbacks = callbacks_;
    QAction* chosen = PanelMenu::exec(*menu, *this, button_->mapToGlobal(QPoint(0, button_->height() + 4)));
    if (self) button_->setMenuOpen(false);
    // A dismissed menu gives no action. The validity check matters because an action without data
    // would convert to 0, which is the edit command. The action belongs to the menu, which lives
    // until this method returns.
    if (chosen && chosen->data().isValid()) run(callbacks, MottoMenuCommand(chosen->data().toInt()));
}

}  // namespace quillon
