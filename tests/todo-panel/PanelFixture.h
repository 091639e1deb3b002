#pragma once
// A to-do store on a temporary folder with fake time, and a panel controller on
// it whose shell callbacks record what they receive.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <vector>

#include "FakeTextMeasure.h"
#include "core/log/DiagnosticLog.h"
#include "core/storage/SQLiteRepository.h"
#include "core/store/AppStore.h"
#include "platform/foundation/FakeTime.h"
#include "shell/panel/MenuBarPanelSizing.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolders.h"
#include "todo-panel/frame/TodoPanelController.h"

namespace quillon::testing {

// Runs what was queued for a later turn of the event loop.
inline void runLaterTurns() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class PanelTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    FakeTime time{Date::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(10, 0)))};
    DiagnosticLog log{std::nullopt};
    QString database = temp.file(QStringLiteral("data/tasks.sqlite"));
    FakeTextMeasure measure;
    MenuBarPanelSizing sizing;
    std::unique_ptr<AppStore> store;
    std::unique_ptr<TodoPanelController> panel;

    // What the shell's callbacks received.
    std::vector<double> heightChanges;
    std::vector<std::pair<double, bool>> contentResizes;
    int transitions = 0;
    int closes = 0;
    int settingsOpened = 0;
    bool withTransition = true;

    void SetUp() override { open(); }

    void open() {
        panel.reset();
        store = std::make_unique<AppStore>(database, false, log, time, time);
        TodoPanelController::Callbacks callbacks;
        callbacks.openSettings = [this] { ++settingsOpened; };
        callbacks.closePopover = [this] { ++closes; };
        callbacks.onHeightChange = [this](double h) { heightChanges.push_back(h); };
        callbacks.onContentResize = [this](double h, bool r) { contentResizes.push_back({h, r}); };
        if (withTransition) {
            callbacks.onContentTransition = [this](bool, std::function<void()> change) {
                ++transitions;
                change();
            };
        }
        sizing.setMaximumHeight(800);
        panel = std::make_unique<TodoPanelController>(*store, sizing, time, callbacks, measure);
    }

    // Adds a to-do through the store and returns its id.
    QUuid add(const QString& title) {
        EXPECT_TRUE(store->add(title));
        return store->snapshot().active.last().id;
    }

    // The snapshot as the database holds it.
    TodoSnapshot stored() const { return SQLiteRepository(database).load(); }
};

}  // namespace quillon::testing
