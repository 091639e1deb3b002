// The callbacks the delegate hands the to-do panel, and what they do once the
// delegate is gone.
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <memory>

#include "todo-panel/frame/TodoPanelShellLink.h"

namespace quillon {
namespace {

class RecordingHost final : public QObject, public TodoPanelHost {
public:
    QStringList calls;
    void openTodoSettings() override { calls << QStringLiteral("settings"); }
    void closeTodoPanel() override { calls << QStringLiteral("close"); }
    void setTodoHeight(double height) override { calls << QStringLiteral("height %1").arg(height); }
    void applyTodoPanelSize() override { calls << QStringLiteral("apply"); }
    void resizeTodoPanelForContentChange(bool reduceMotion) override {
        calls << QStringLiteral("resize %1").arg(reduceMotion);
    }
    void setTodoContentMotionReduced(bool reduced) override { calls << QStringLiteral("reduced %1").arg(reduced); }
};

TEST(ShellLink, CallbacksActOnTheDelegate) {
    RecordingHost host;
    const TodoPanelController::Callbacks callbacks = todoPanelCallbacks(&host, &host);
    callbacks.openSettings();
    callbacks.closePopover();
    callbacks.onHeightChange(300);
    // One content resize makes two host calls: the height goes in first ("height 320"), then the
    // resize with the motion flag, where true is written as 1. A plain height change ends in
    // "apply" instead.
    callbacks.onContentResize(320, true);
    bool changed = false;
    // The motion flag has to reach the host before the change runs, hence "reduced 0" ahead of
    // "change".
    callbacks.onContentTransition(false, [&] {
        host.calls << QStringLiteral("change");
        changed = true;
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(host.calls, (QStringList{"settings", "close", "height 300", "apply", "height 320", "resize 1",
                                       "reduced 0", "change"}));
}

TEST(ShellLink, OnceTheDelegateIsGoneOnlyTheTransitionStillChanges) {
    auto host = std::make_unique<RecordingHost>();
    const TodoPanelController::Callbacks callbacks = todoPanelCallbacks(host.get(), host.get());
    // The callbacks outlive the host from here on, so the calls below must do nothing instead of
    // reaching a destroyed object.
    host.reset();
    callbacks.openSettings();
    callbacks.closePopover();
    callbacks.onHeightChange(300);
    callbacks.onContentResize(320, true);
    bool changed = false;
    // The change still has to run without a host, or the caller's own update would be lost.
    callbacks.onContentTransition(true, [&] { changed = true; });
    EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace quillon
