// The refresh interval chosen on the System Status page sets how often the running
// app reads the machine. The app's store samples through the real Linux readings,
// pointed at a fixture tree, and every opening of the tree's proc/stat is counted
// through inotify while fake time moves on second by second.
#include <sys/inotify.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>

#include "platform/system/LinuxSystemReadings.h"
#include "shell/app/SettingsWindow.h"
#include "system-status/store/BackgroundLane.h"
#include "system-status/store/SystemStatusStore.h"
#include "tests/shell/AppTestSupport.h"
#include "tests/ui-kit/MusicPickerFakeDialogs.h"
#include "windows/settings/ModuleSettingsView.h"
#include "windows/settings/SettingsPage.h"
#include "windows/settings/SettingsViewFactory.h"

namespace quillon::testing {
namespace {

// Counts the openings of one file. Openings and closings are both watched: they
// alternate, so no two queued events are alike and inotify merges none of them.
class FileOpenings {
public:
    explicit FileOpenings(const QString& file)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(fd_ < 0 ? -1 : ::inotify_add_watch(fd_, QFile::encodeName(file).constData(), IN_OPEN | IN_CLOSE_NOWRITE)) {}
    ~FileOpenings() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileOpenings(const FileOpenings&) = delete;
    FileOpenings& operator=(const FileOpenings&) = delete;

    bool watching() const { return watch_ >= 0; }

    // The openings since the last call.
    int take() {
        int openings = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t count = ::read(fd_, buffer, sizeof buffer);
            if (count <= 0) return openings;
            for (const char* at = buffer; at < buffer + count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN) ++openings;
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int fd_;
    int watch_;
};

class SettingsRefreshRateTest : public AppTest {
protected:
    void SetUp() override {
        QDir().mkpath(machine.file(QStringLiteral("proc")));
        test::writeFile(procStat(), QByteArrayLiteral("cpu  100 0 50 1000 0 0 0 0 0 0\ncpu0 100 0 50 1000 0 0 0 0 0 0\n"));
        opens = std::make_unique<FileOpenings>(procStat());
        ASSERT_TRUE(opens->watching());

        AppServices given = services({QStringLiteral("quillon-todo"), QStringLiteral("--show-settings")});
        SettingsHooks hooks;
        hooks.dialogs = &dialogs;
        given.makeSettingsView = settingsViewFactory(hooks);
        given.makeSystemStatusStore = [this] {
            SystemCacheCleaner cleaner;
            cleaner.inspectActivity = false;
            auto lane = std::make_unique<ManualLane>();
            sampling = lane.get();
            auto readings = std::make_shared<LinuxSystemReadings>(machine.path().toStdString(), folders.path().toStdString());
            SystemStatusStore::Dependencies dependencies{readings, std::move(cleaner), &time, &time, std::move(lane),
                                                         std::make_unique<ManualLane>()};
            return std::make_unique<SystemStatusStore>(std::move(dependencies), SystemStatusSnapshot{});
        };
        app = std::make_unique<QuillonTodoApp>(std::move(given));
        app->startRunning();
        settle();
        ASSERT_TRUE(sampling);
        ASSERT_TRUE(app->systemStatus());
        ASSERT_TRUE(app->systemStatus()->isSampling());
        sampling->runAll();
    }

    QString procStat() const { return machine.file(QStringLiteral("proc/stat")); }

    // Picks an interval on the System Status page; the running loop samples at once.
    void chooseInterval(int index) {
        auto* view = qobject_cast<ModuleSettingsView*>(app->settingsWindow()->content());
        ASSERT_TRUE(view);
        view->navigate(SettingsModule::systemStatus);
        auto* interval = view->page()->findChild<QComboBox*>(QStringLiteral("system-refresh-interval"));
        ASSERT_TRUE(interval);
        interval->setCurrentIndex(index);
        emit interval->activated(index);
        settle();
        opens->take();
        sampling->runAll();
        EXPECT_EQ(opens->take(), 1);
    }

    // The readings of proc/stat while fake time moves on by `seconds`, one second at a
    // time, each due sample running before the next step.
    int readsOver(int seconds) {
        opens->take();
        for (int second = 0; second < seconds; ++second) {
            time.advance(1.0);
            settle();
            sampling->runAll();
        }
        return opens->take();
    }

    test::TempFolder machine;
    std::unique_ptr<FileOpenings> opens;
    ManualLane* sampling = nullptr;
    test::MusicPickerFakeDialogs dialogs;
};

TEST_F(SettingsRefreshRateTest, TheMachineIsReadAsOftenAsThePageSays) {
    // Two seconds until the user picks another interval.
    EXPECT_EQ(readsOver(10), 5);

    chooseInterval(0);
    EXPECT_EQ(app->systemStatus()->refreshInterval(), SystemRefreshInterval::oneSecond);
    EXPECT_EQ(readsOver(10), 10);

    chooseInterval(2);
    EXPECT_EQ(app->systemStatus()->refreshInterval(), SystemRefreshInterval::fiveSeconds);
    EXPECT_EQ(readsOver(10), 2);

    // The figures come from the file that was counted: 50 of 100 new ticks busy.
    test::writeFile(procStat(), QByteArrayLiteral("cpu  150 0 50 1050 0 0 0 0 0 0\n"));
    EXPECT_EQ(readsOver(5), 1);
    time.advance(1.0);  // shown a second after it was read
    ASSERT_TRUE(app->systemStatus()->snapshot().cpu.has_value());
    EXPECT_DOUBLE_EQ(*app->systemStatus()->snapshot().cpu, 0.5);
}

}  // namespace
}  // namespace quillon::testing
