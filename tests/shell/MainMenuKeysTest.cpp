// The main menu's two keys as the app's key monitor hands them over: Ctrl+, opens the
// settings and Ctrl+Q quits, once each, after an open pop-up menu has closed; other
// modifiers and other keys are left to the windows.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/app/MainMenu.h"

using namespace quillon;

namespace {

struct Counts {
    int settings = 0;
    int quit = 0;
};

MainMenuActions counting(Counts& counts) {
    MainMenuActions actions;
    actions.showSettings = [&counts] { ++counts.settings; };
    actions.quit = [&counts] { ++counts.quit; };
    return actions;
}

}  // namespace

TEST(MainMenuKeysTest, CtrlCommaAndCtrlQRunTheirEntriesAndNothingElseDoes) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool used;
        int settings, quit;
    } cases[] = {
        {Qt::Key_Comma, Qt::ControlModifier, true, 1, 0},
        {Qt::Key_Q, Qt::ControlModifier, true, 0, 1},
        // The keypad flag is no modifier a user holds.
        {Qt::Key_Q, Qt::ControlModifier | Qt::KeypadModifier, true, 0, 1},
        {Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, false, 0, 0},
        {Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier, false, 0, 0},
        {Qt::Key_Q, Qt::NoModifier, false, 0, 0},
        {Qt::Key_Comma, Qt::MetaModifier, false, 0, 0},
        {Qt::Key_W, Qt::ControlModifier, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " modifiers " << int(c.modifiers));
        Counts counts;
        MainMenu menu(true, counting(counts));
        EXPECT_EQ(menu.performKeyEquivalent(c.key, c.modifiers), c.used);
        QCoreApplication::processEvents();
        EXPECT_EQ(counts.settings, c.settings);
        EXPECT_EQ(counts.quit, c.quit);
    }
}

TEST(MainMenuKeysTest, TheOpenMenuClosesBeforeItsEntryRuns) {
    Counts counts;
    MainMenu menu(false, counting(counts));
    bool shownWhenRun = true;
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.menu()->isVisible(); }, 5000));
    QObject::connect(menu.settingsAction(), &QAction::triggered, [&] { shownWhenRun = menu.menu()->isVisible(); });
    EXPECT_TRUE(menu.performKeyEquivalent(Qt::Key_Comma, Qt::ControlModifier));
    EXPECT_FALSE(menu.menu()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.settings, 1);
    EXPECT_FALSE(shownWhenRun);
}
