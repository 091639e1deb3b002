/*
 * Exercises how the activation policy decides which windows appear in the task bar. Real QWindows
 * are given flags, shown and hidden, while a fake task bar behind the controller records what is
 * written for each window. Apart from direct calls such as apply, no window is handed to the
 * controller, so it has to notice shows by itself. The record is cleared before a step whose
 * writes are counted, since earlier shows leave writes of their own.
 */
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/session/activation/ActivationPolicyController.h"

using namespace quillon;

namespace {

struct Controller {
    // Members are initialised in the order they are declared, so taskbar must stay above
    // controller, which is built from that pointer.
    Controller() : taskbar(new FakeTaskbarVisibility), controller(std::unique_ptr<TaskbarVisibility>(taskbar)) {}
    FakeTaskbarVisibility* taskbar;  // owned by the controller
    ActivationPolicyController controller;
};

}  // namespace

TEST(ActivationPolicy, NamesRoundTrip) {
    for (auto policy : {ActivationPolicy::regular, ActivationPolicy::accessory}) {
        EXPECT_EQ(activationPolicyNamed(activationPolicyName(policy)), policy);
    }
    // The round trip would pass with any pair of matching spellings, so this pins the text itself.
    // The lines after it show that an unknown name and a different case are refused.
    EXPECT_EQ(activationPolicyName(ActivationPolicy::accessory), QStringLiteral("accessory"));
    EXPECT_FALSE(activationPolicyNamed(QStringLiteral("prohibited")));
    EXPECT_FALSE(activationPolicyNamed(QStringLiteral("Regular")));
}

TEST(ActivationPolicy, OnlyDecoratedTopLevelWindowsAreOrdinary) {
    QWindow parent;
    // parent is declared first so that it is destroyed last: a QObject deletes its children, which
    // must not happen to one living on the stack.
    QWindow child(&parent);
    QWindow transient;
    transient.setTransientParent(&parent);
    const struct {
        const char* what;
        Qt::WindowFlags flags;
        bool ordinary;
    } cases[] = {
        {"window", Qt::Window, true},
        {"dialog", Qt::Dialog, true},
        {"window with title buttons", Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, true},
        {"panel (tool)", Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, false},
        {"tool with a frame", Qt::Tool, false},
        {"popup", Qt::Popup, false},
        {"tooltip", Qt::ToolTip, false},
        {"frameless strip", Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus, false},
        {"bypassing the window manager", Qt::Window | Qt::X11BypassWindowManagerHint, false},
        {"refusing focus", Qt::Window | Qt::WindowDoesNotAcceptFocus, false},
    };
    // Window types share bits: Qt::Tool is Qt::Popup combined with Qt::Dialog, and all three
    // contain Qt::Window. Testing a single bit would take a tool for a dialog, so the type has to
    // be compared as a whole.
    for (const auto& c : cases) {
        QWindow window;
        window.setFlags(c.flags);
        EXPECT_EQ(ActivationPolicyController::isOrdinaryWindow(&window), c.ordinary) << c.what;
    }
    // These two keep their default flags, which alone would make an ordinary window; the parent or
    // transient parent rules them out.
    EXPECT_FALSE(ActivationPolicyController::isOrdinaryWindow(&child));
    EXPECT_FALSE(ActivationPolicyController::isOrdinaryWindow(&transient));
    EXPECT_FALSE(ActivationPolicyController::isOrdinaryWindow(nullptr));
}

TEST(ActivationPolicy, ChangesOnlyWhenDifferentAndReachesVisibleOrdinaryWindows) {
    Controller c;
    EXPECT_EQ(c.controller.policy(), ActivationPolicy::regular);
    QSignalSpy changed(&c.controller, &ActivationPolicyController::policyChanged);

    QWindow settings;
    settings.show();
    QWindow panel;
    panel.setFlags(Qt::Tool | Qt::FramelessWindowHint);
    panel.show();
    QWindow hidden;  // created but not shown: hints wait for its show
    hidden.create();
    c.taskbar->clear();

    EXPECT_FALSE(c.controller.setPolicy(ActivationPolicy::regular));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(c.taskbar->calls().isEmpty());

    EXPECT_TRUE(c.controller.setPolicy(ActivationPolicy::accessory));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<ActivationPolicy>(), ActivationPolicy::accessory);
    EXPECT_EQ(c.taskbar->shownInTaskbar(&settings), false);
    EXPECT_FALSE(c.taskbar->shownInTaskbar(&panel));
    // create() made a platform window without showing it, and that alone does not earn a write.
    EXPECT_FALSE(c.taskbar->shownInTaskbar(&hidden));

    EXPECT_FALSE(c.controller.setPolicy(ActivationPolicy::accessory));
    EXPECT_EQ(changed.count(), 1);

    EXPECT_TRUE(c.controller.setPolicy(ActivationPolicy::regular));
    EXPECT_EQ(c.taskbar->shownInTaskbar(&settings), true);
    EXPECT_EQ(changed.count(), 2);
}

TEST(ActivationPolicy, WindowsTakeThePolicyEachTimeTheyAreShown) {
    Controller c;
    c.controller.setPolicy(ActivationPolicy::accessory);

    QWindow welcome;
    welcome.show();
    EXPECT_EQ(c.taskbar->shownInTaskbar(&welcome), false);

    // Hidden, the policy changes, shown again: it arrives with the policy of that moment.
    welcome.hide();
    // The policy ends where it stood before the hide, yet the show below must still produce
    // exactly one write; skipping it because the value is unchanged would leave the reshown window
    // without its state.
    c.controller.setPolicy(ActivationPolicy::regular);
    c.controller.setPolicy(ActivationPolicy::accessory);
    c.taskbar->clear();
    welcome.show();
    ASSERT_EQ(c.taskbar->calls().size(), 1);
    EXPECT_EQ(c.taskbar->shownInTaskbar(&welcome), false);

}

// The strip, panels, the menu-bar hint and popovers never show in a task bar, under
// either policy, each time they are shown (the window manager forgets a hidden
// window's state); a policy change leaves them be.
TEST(ActivationPolicy, EveryOtherTopLevelWindowIsLeftOutOfTheTaskBarEachTimeItIsShown) {
    Controller c;
    const struct {
        const char* what;
        Qt::WindowFlags flags;
    } cases[] = {
        {"strip", Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus},
        {"panel or menu-bar hint", Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint},
        {"popover", Qt::Popup | Qt::FramelessWindowHint},
        {"tooltip", Qt::ToolTip},
    };
    // One controller serves all rows, so the policy carries over and flips in each: the strip is
    // shown under regular and then accessory, the panel under accessory and then regular. Each row
    // thus sees both policies, and setPolicy has a real change to report.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        QWindow window;
        window.setFlags(each.flags);
        window.show();
        EXPECT_EQ(c.taskbar->shownInTaskbar(&window), false);
        window.hide();
        c.taskbar->clear();
        EXPECT_TRUE(c.controller.setPolicy(c.controller.policy() == ActivationPolicy::regular ? ActivationPolicy::accessory
                                                                                            : ActivationPolicy::regular));
        EXPECT_TRUE(c.taskbar->calls().isEmpty()) << "hidden, and no policy of its own";
        window.show();
        ASSERT_EQ(c.taskbar->calls().size(), 1);
        EXPECT_EQ(c.taskbar->shownInTaskbar(&window), false);
    }
    QWindow parent;
    QWindow child(&parent);
    child.setFlags(Qt::Tool);
    EXPECT_FALSE(ActivationPolicyController::isAuxiliaryWindow(&child)) << "a child window is no window of the desktop";
}

TEST(ActivationPolicy, ApplyWritesThePolicyOnOrdinaryWindowsAndLeavesOthersOut) {
    Controller c;
    QWindow settings;
    QWindow popup;
    popup.setFlags(Qt::Popup);
    c.controller.apply(&settings);
    c.controller.apply(&popup);
    c.controller.apply(nullptr);
    // Three calls to apply give two writes, as null is ignored. Neither window was ever shown, so
    // apply does not wait for visibility.
    ASSERT_EQ(c.taskbar->calls().size(), 2);
    EXPECT_EQ(c.taskbar->shownInTaskbar(&settings), true);
    EXPECT_EQ(c.taskbar->shownInTaskbar(&popup), false) << "left out whatever the policy";
}
