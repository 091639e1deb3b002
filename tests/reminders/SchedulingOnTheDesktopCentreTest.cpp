// The scheduler on the app's real notification centre, with thousands of reminders ahead
// and none pending (a first start, a lost pending file): the centre's file is written
// once for the batch, not once per reminder, and the event loop runs while they are
// scheduled, so a quit asked meanwhile is served at once, the file then holding exactly
// what was scheduled.
#include "platform/foundation/Files.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "platform/notifications/FakeNotificationServer.h"
#include "tests/reminders/ReminderTestSupport.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

class SchedulingOnTheDesktopCentreTest : public ::testing::Test {
protected:
    static constexpr int kReminders = 2000;

    TempFolder folder;
    FakeTime time{utc(9, 0)};
    LogCapture logs;
    int writes = 0;
    std::unique_ptr<DesktopNotificationCenter> center =
        std::make_unique<DesktopNotificationCenter>(std::make_unique<FakeNotificationServer>(), time, time);
    std::unique_ptr<TodoReminderScheduler> scheduler;
    QList<TodoItem> items;

    void SetUp() override {
        // Counted where the file's bytes go to the disk.
        ASSERT_EQ(center->keepPendingIn(file(),
                                        [this](const QString& path, const QByteArray& bytes) {
                                            ++writes;
                                            return files::writeAtomically(path, bytes);
                                        }),
                  std::nullopt);
        scheduler = std::make_unique<TodoReminderScheduler>(
            std::make_unique<SystemTodoReminderTransport>(*center, time, logs.log), time);
        for (int i = 0; i < kReminders; ++i) {
            TodoItem entry;
            entry.id = makeUuid();
            entry.title = QStringLiteral("待办 %1").arg(i);
            entry.createdAt = time.now();
            entry.reminder = TodoReminder{makeUuid(), utc(10, 0).addingSeconds(60.0 * i)};
            items.append(entry);
        }
    }

    QString file() const { return folder.file(DesktopNotificationCenter::kPendingFileName); }
    void runToTheEnd() {
        for (int pass = 0; pass < 100000 && scheduler->isRunning(); ++pass) runLaterPasses();
        ASSERT_FALSE(scheduler->isRunning());
    }
    // What the next start takes from the file.
    qsizetype stored() {
        DesktopNotificationCenter next(std::make_unique<FakeNotificationServer>(), time, time);
        EXPECT_EQ(next.keepPendingIn(file()), std::nullopt);
        return next.pendingCount();
    }
};

TEST_F(SchedulingOnTheDesktopCentreTest, ThePendingFileIsWrittenOnceForABatchNotOncePerReminder) {
    scheduler->update(items, false);
    runToTheEnd();
    EXPECT_EQ(center->pendingCount(), kReminders);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored(), kReminders);

    // A later change of a few is one batch more: one write.
    items[3].title = QStringLiteral("改名");
    items[7].reminder.reset();
    items[9].completedAt = time.now();
    scheduler->update(items, false);
    runToTheEnd();
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(stored(), kReminders - 2);
}

TEST_F(SchedulingOnTheDesktopCentreTest, TheEventLoopRunsWhileTheyAreScheduledAndAQuitKeepsWhatWasScheduled) {
    scheduler->update(items, false);
    // Passes of the event loop until the first are in the centre: far from all of them yet.
    for (int pass = 0; pass < 1000 && center->pendingCount() == 0; ++pass) runLaterPasses();
    const qsizetype early = center->pendingCount();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, kReminders / 10);

    // The app quits now: the file holds what was scheduled, and the next start takes it.
    scheduler.reset();
    center.reset();
    EXPECT_EQ(stored(), early);
}

}  // namespace
}  // namespace quillon::test
