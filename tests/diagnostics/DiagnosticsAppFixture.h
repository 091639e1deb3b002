#pragma once
// The application delegate with its real stores in temporary folders (from the
// shell's test fixture), plus what the diagnostics tests need around it: stores
// seeded with marker texts, a save dialog the test answers, and waiting for an
// export to come back.
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "diagnostics/DiagnosticsController.h"
#include "diagnostics/DiagnosticsSaveDialog.h"
#include "mottos/store/MottoStore.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {

// Every text the user could type carries this; no archive entry may.
inline const QString kMarker = QStringLiteral("QMARKER-7731");

// Records each request; the test answers the last one.
struct FakeSaveDialog {
    std::vector<DiagnosticsSaveRequest> requests;
    std::vector<QWidget*> windows;
    std::function<void(std::optional<QString>)> pending;

    DiagnosticsSaveDialog function() {
        return [this](QWidget* window, const DiagnosticsSaveRequest& request,
                      std::function<void(std::optional<QString>)> chosen) {
            requests.push_back(request);
            windows.push_back(window);
            pending = std::move(chosen);
        };
    }
    void answer(std::optional<QString> path) {
        auto chosen = std::move(pending);
        pending = nullptr;
        ASSERT_TRUE(chosen) << "no save dialog is open";
        chosen(std::move(path));
    }
};

class DiagnosticsAppTest : public AppTest {
protected:
    // Fills the to-do, motto, quick-launch and preferences stores (and imported sounds in
    // both sound folders) with texts and names that carry the marker.
    void seedMarkers() {
        AppStore& todo = app->store();
        ASSERT_TRUE(todo.add(kMarker + QStringLiteral(" task title")));
        ASSERT_TRUE(todo.addSubtask(kMarker + QStringLiteral(" subtask"), todo.snapshot().active.front().id));

        MottoStore& mottos = app->mottos();
        mottos.beginEditing(std::nullopt);
        mottos.updateDraft(kMarker + QStringLiteral(" motto"));
        ASSERT_TRUE(mottos.saveDraft());

        ASSERT_NE(app->quickLaunch(), nullptr);
        ASSERT_TRUE(app->quickLaunch()->saveWeb(QStringLiteral("https://example.com/") + kMarker, std::nullopt,
                                                kMarker + QStringLiteral(" shortcut")));

        const QString pomodoroId(64, QLatin1Char('a'));
        const QString todoId(64, QLatin1Char('b'));
        QDir().mkpath(dataFolder() + QStringLiteral("/Sounds"));
        QDir().mkpath(dataFolder() + QStringLiteral("/TodoSounds"));
        test::writeFile(dataFolder() + QStringLiteral("/Sounds/") + pomodoroId + QStringLiteral(".mp3"), "ID3 sound");
        test::writeFile(dataFolder() + QStringLiteral("/TodoSounds/") + todoId + QStringLiteral(".m4a"), "m4a");
        ASSERT_TRUE(app->preferences().update(
            [&](Preferences& value) {
                value.localMusic.push_back({pomodoroId, kMarker + QStringLiteral(" song.mp3"), QStringLiteral("mp3")});
                value.todoSound.localMusic.push_back({todoId, kMarker + QStringLiteral(" bell.m4a"), QStringLiteral("m4a")});
                value.quickLaunchBrowserID = kMarker + QStringLiteral(".desktop");
            },
            QStringLiteral("test")));
        settle();
    }

    // Runs the event loop until the export came back (the worker posts its result).
    bool waitForExport(DiagnosticsController& controller) {
        return QTest::qWaitFor([&] { return !controller.isExporting(); }, 30000);
    }

    FakeSaveDialog saveDialog;
};

}  // namespace quillon::testing
