#pragma once
// A menu a control opens, looked at while it is on screen: its ground, its entries'
// titles and how its faintest icon reads, so that a test can change what the menu is
// drawn in (the appearance, the language) while it is open and see it follow.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "tests/support/ShownContrast.h"

namespace quillon::test {

struct MenuLook {
    QColor ground;
    QStringList titles;  // entries in order, separators left out
    double faintestIcon = 21;
};

// Whether `ground`, a menu's drawn ground, is the panel surface `surface` (the style may
// shade a menu's ground a little).
inline bool isGroundOf(const QColor& ground, const QColor& surface) { return std::abs(qGray(ground.rgb()) - qGray(surface.rgb())) <= 10; }

inline MenuLook lookOf(QMenu& menu) {
    MenuLook look;
    look.ground = menuGround(menu);
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) look.titles << action->text();
    }
    for (const auto& [title, contrast] : menuIconContrasts(menu)) look.faintestIcon = std::min(look.faintestIcon, contrast);
    return look;
}

// Runs `open`, which shows a menu (and may wait for it to close, as QMenu::exec does, or
// return with it shown, as QMenu::popup does); once the menu is on screen, hands it to
// `whileShown`, then closes it. False when no menu came up.
inline bool withShownMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& whileShown) {
    bool seen = false;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!shown || !shown->isVisible()) return;
        look.stop();
        seen = true;
        whileShown(*shown);
        if (QApplication::activePopupWidget() == shown) shown->close();
    });
    look.start();
    open();
    return QTest::qWaitFor([&] { return seen && !QApplication::activePopupWidget(); });
}

}  // namespace quillon::test
