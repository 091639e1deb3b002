#pragma once
// Shared pieces of the Pomodoro tests: readable moments on one UTC day, a store
// on a temporary folder driven by fake time, and the event log it writes.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <memory>

#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Uuid.h"
#include "pomodoro/engine/PomodoroCycle.h"
#include "pomodoro/model/PomodoroCoding.h"
#include "pomodoro/store/PomodoroStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolders.h"

// Readable QString values in failure messages.
namespace quillon::test {

// 2026-03-10 (or `day` of March) at the given UTC time.
inline Date utc(int hour, int minute, double second = 0, int day = 10) {
    const QDateTime whole(QDate(2026, 3, day), QTime(hour, minute, 0), QTimeZone::utc());
    return Date::fromUnix(double(whole.toSecsSinceEpoch())).addingSeconds(second);
}

inline const DayCalendar& utcCalendar() {
    static const DayCalendar calendar(QTimeZone::utc());
    return calendar;
}

// A Pomodoro countdown of `duration` seconds in `phase`; only a running one keeps `runStart`.
inline ClockSession countdownSession(double duration, ClockPhase phase, Date runStart, double elapsedBefore = 0) {
    ClockSession session = PomodoroCycle::countdown(duration, runStart);
    session.phase = phase;
    session.elapsedBeforeRun = elapsedBefore;
    if (phase != ClockPhase::running) session.runStartedAt.reset();
    return session;
}

// A record with a fresh id that started with its first period (or at `end` without any).
inline PomodoroRecord focusRecord(bool completed, Date end, QList<PomodoroPeriod> periods) {
    return PomodoroRecord{makeUuid(), periods.isEmpty() ? end : periods.front().start, end, periods, completed};
}

inline const QString kInvalidStateText = QStringLiteral("设置文件无效。请检查本地设置文件后重试。");

class PomodoroStoreFixture : public ::testing::Test {
protected:
    LogCapture capture;
    TempFolder temp;
    FakeTime time{utc(10, 0)};
    QString folder = temp.file(QStringLiteral("QuillonTodo"));
    QString path = folder + QStringLiteral("/pomodoro.json");

    std::unique_ptr<PomodoroStore> makeStore(bool startTicking = true) {
        return std::make_unique<PomodoroStore>(path, startTicking, capture.log, time, time);
    }

    void writeState(const PomodoroState& state) { writeText(pomodoroCoding::encode(state)); }
    void writeText(const QByteArray& bytes) {
        QDir().mkpath(folder);
        writeFile(path, bytes);
    }
    PomodoroState savedState() { return pomodoroCoding::decode(readFile(path), time.now()); }

    // Puts a plain file where the data folder should be, so every save fails.
    void breakDisk() {
        QDir(folder).removeRecursively();
        writeFile(folder, "not a folder");
    }
    void repairDisk() { QFile::remove(folder); }

    // Moves fake time to `moment`, firing the store's tick on the way.
    void advanceTo(Date moment) { time.advance(moment.secondsSince(time.now())); }

    std::vector<std::string> events() { return capture.events(PomodoroStore::kModule); }
};

}  // namespace quillon::test
