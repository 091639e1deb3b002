#pragma once
// A to-do store on a temporary folder with fake time, for the reminder editor:
// to-dos with or without a reminder, and days and times in a fixed time zone.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "platform/foundation/FakeTime.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

// A zone without daylight saving, so that days and times are the same everywhere the tests run.
inline const QTimeZone& shanghai() {
    static const QTimeZone zone("Asia/Shanghai");
    return zone;
}

inline Date at(int year, int month, int day, int hour, int minute, int second = 0,
               const QTimeZone& zone = shanghai()) {
    return Date::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second), zone));
}

inline QDateTime local(Date date, const QTimeZone& zone = shanghai()) { return date.toDateTime().toTimeZone(zone); }

class ReminderEditorTest : public ::testing::Test {
protected:
    TempFolder temp;
    FakeTime time{at(2026, 12, 15, 9, 0, 30)};
    DiagnosticLog log{std::nullopt};
    QString database = temp.file(QStringLiteral("data/tasks.sqlite"));
    std::unique_ptr<AppStore> store = std::make_unique<AppStore>(database, false, log, time, time);

    // Moves the fake time and the store's clock together.
    void advanceTo(Date moment) {
        time.advance(moment.secondsSince(time.now()));
        store->tick(moment);
    }

    QUuid add(const QString& title, std::optional<Date> reminder = std::nullopt) {
        EXPECT_TRUE(store->add(title));
        const QUuid id = store->snapshot().active.last().id;
        if (reminder) {
            EXPECT_TRUE(store->setReminder(id, *reminder, at(2000, 1, 1, 0, 0)));
        }
        return id;
    }

    const TodoItem& item(const QUuid& id) const {
        return store->snapshot().active[store->snapshot().activeIndex(id)];
    }

    std::optional<TodoReminder> storedReminder(const QUuid& id) {
        AppStore reader(database, false, log, time, time);
        const qsizetype index = reader.snapshot().activeIndex(id);
        return index < 0 ? std::nullopt : reader.snapshot().active[index].reminder;
    }
};

}  // namespace quillon::test
