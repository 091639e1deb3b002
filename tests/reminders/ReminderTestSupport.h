#pragma once
// Builders of reminded to-dos and a scheduler on the fake notification centre,
// with its event log read back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <memory>

#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Uuid.h"
#include "platform/notifications/FakeNotificationCenter.h"
#include "reminders/scheduler/SystemTodoReminderTransport.h"
#include "reminders/scheduler/TodoReminderFormat.h"
#include "reminders/scheduler/TodoReminderScheduler.h"
#include "tests/core/TodoFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"

namespace quillon::test {

// 2026-03-05 at the given time of day, UTC.
inline Date utc(int hour, int minute, double second = 0) {
    return Date::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(hour, minute, 0), QTimeZone::utc()))
        .addingSeconds(second);
}

// A reminder with a fixed revision per letter ('r' + name) unless given one.
inline TodoItem reminded(char name, Date date, std::optional<QUuid> revision = std::nullopt) {
    TodoItem entry = item(name);
    entry.reminder = TodoReminder{revision.value_or(idOf(static_cast<char>(name + 32))), date};
    return entry;
}

// Runs what is queued for a later pass of the event loop.
inline void runLaterPasses() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline QString reminderID(char name) { return todoReminderFormat::identifier(idOf(name)); }

// The fake centre with a scheduler on the real transport, all on fake time.
class SchedulerFixture : public ::testing::Test {
protected:
    FakeTime time{utc(9, 0)};
    LogCapture logs;
    FakeNotificationCenter center{&time};
    std::unique_ptr<TodoReminderScheduler> scheduler = std::make_unique<TodoReminderScheduler>(
        std::make_unique<SystemTodoReminderTransport>(center, time, logs.log), time);
    std::vector<std::optional<QString>> errors;

    void SetUp() override {
        scheduler->onError = [this](const std::optional<QString>& text) { errors.push_back(text); };
    }

    // Updates the scheduler and lets the run it starts go as far as the centre answers.
    void update(const QList<TodoItem>& items, bool force = false) {
        scheduler->update(items, force);
        runLaterPasses();
    }

    // The decoded to-do reminders pending in the centre.
    QList<TodoReminderRequest> pendingReminders() const {
        QList<TodoReminderRequest> list;
        for (const NotificationRequest& request : center.pending()) {
            if (auto decoded = todoReminderFormat::decode(request)) list.append(*decoded);
        }
        return list;
    }

    const NotificationRequest* pendingRequest(char name) const {
        for (const NotificationRequest& request : center.pending()) {
            if (request.identifier == reminderID(name)) return &request;
        }
        return nullptr;
    }

    NotificationRequest requestFor(const TodoItem& entry) const {
        const auto wanted = TodoReminderScheduler::wantedRequests({entry});
        return todoReminderFormat::encode(wanted.first(), 60);
    }
};

}  // namespace quillon::test
