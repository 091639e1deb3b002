/*
 * Checks how a reminder request is packed into a notification and read back. `encode` puts the
 * request and a delay into a `NotificationRequest`, and `decode` rebuilds the request from it or
 * yields nothing. The decoding tests start from the notification made by `written()` and alter
 * their own copy before decoding. The parameterized suite at the end spoils one detail per case,
 * so a refusal can be traced to that detail alone.
 */
#include "tests/reminders/ReminderTestSupport.h"

namespace quillon::test {
namespace {

// Returned by value, so a test can damage its copy without touching another's. The delay of 120
// seconds is above the one-second floor, and the sound flag is off so that a test can switch it
// on.
NotificationRequest written() {
    const TodoReminderRequest request{idOf('A'), QStringLiteral("买牛奶"), TodoReminder{idOf('a'), utc(9, 30)}, false};
    return todoReminderFormat::encode(request, 120);
}

TEST(TodoReminderFormatTest, WhatIsWrittenReadsBackWithTheSoundFlagFromTheContent) {
    NotificationRequest request = written();
    const auto decoded = todoReminderFormat::decode(request);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (TodoReminderRequest{idOf('A'), QStringLiteral("买牛奶"), TodoReminder{idOf('a'), utc(9, 30)},
                                             false}));
    // Only the content's flag changes here and the user info stays as written, so a decoder that
    // read the sound setting from anywhere else would fail.
    request.content.hasSound = true;
    EXPECT_TRUE(todoReminderFormat::decode(request)->playsSystemSound);
}

TEST(TodoReminderFormatTest, TheItemComesFromTheUserInfoNotFromTheIdentifiersTail) {
    NotificationRequest request = written();
    request.identifier = QStringLiteral("todo-reminder.something-else");
    request.content.userInfo.insert(QStringLiteral("reminderDate"), 1000);  // an integer is a number too
    const auto decoded = todoReminderFormat::decode(request);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->itemID, idOf('A'));
    EXPECT_DOUBLE_EQ(decoded->reminder.date.toUnix(), 1000);
}

TEST(TodoReminderFormatTest, ANonPositiveOrUndefinedIntervalBecomesOneSecond) {
    const TodoReminderRequest request{idOf('A'), {}, TodoReminder{idOf('a'), utc(9, 30)}, false};
    // The floor also lifts positive delays under a second: 0.3 becomes 1, while 90.5 keeps its
    // fraction. NaN needs care because each ordering comparison with it is false, so a check such
    // as `interval < 1` would let it through.
    EXPECT_DOUBLE_EQ(todoReminderFormat::encode(request, 0.3).trigger->seconds, 1);
    EXPECT_DOUBLE_EQ(todoReminderFormat::encode(request, -50).trigger->seconds, 1);
    EXPECT_DOUBLE_EQ(todoReminderFormat::encode(request, std::nan("")).trigger->seconds, 1);
    EXPECT_DOUBLE_EQ(todoReminderFormat::encode(request, 90.5).trigger->seconds, 90.5);
}

// One way to spoil a valid notification. `change` edits it in place; `name` appears in the failure
// message and, cleaned up, in the test's name.
struct Malformation {
    const char* name;
    std::function<void(NotificationRequest&)> change;
};

class TodoReminderFormatRefusalTest : public ::testing::TestWithParam<Malformation> {};

TEST_P(TodoReminderFormatRefusalTest, IsNotAToDoReminder) {
    NotificationRequest request = written();
    GetParam().change(request);
    EXPECT_FALSE(todoReminderFormat::decode(request)) << GetParam().name;
}

// The keys are spelled out here as literals. If the encoder renamed one, removing the old key
// would leave the notification readable and the refusal case would fail.
const QString kTodoID = QStringLiteral("todoID");
const QString kRevision = QStringLiteral("reminderRevision");
const QString kDate = QStringLiteral("reminderDate");

INSTANTIATE_TEST_SUITE_P(
    Cases, TodoReminderFormatRefusalTest,
    ::testing::Values(
        Malformation{"other prefix", [](NotificationRequest& r) { r.identifier = QStringLiteral("pomodoro.1"); }},
        Malformation{"prefix in another case",
                     [](NotificationRequest& r) { r.identifier.replace(0, 4, QStringLiteral("TODO")); }},
        Malformation{"no todoID", [](NotificationRequest& r) { r.content.userInfo.remove(kTodoID); }},
        Malformation{"todoID not text", [](NotificationRequest& r) { r.content.userInfo.insert(kTodoID, 42); }},
        Malformation{"todoID with braces",
                     [](NotificationRequest& r) {
                         // The same UUID, only wrapped in braces. `QUuid` itself parses that form,
                         // so the decoder has to be stricter than a plain conversion.
                         r.content.userInfo.insert(kTodoID, idOf('A').toString(QUuid::WithBraces));
                     }},
        Malformation{"no revision", [](NotificationRequest& r) { r.content.userInfo.remove(kRevision); }},
        Malformation{"revision malformed",
                     [](NotificationRequest& r) { r.content.userInfo.insert(kRevision, QStringLiteral("x")); }},
        Malformation{"no date", [](NotificationRequest& r) { r.content.userInfo.remove(kDate); }},
        Malformation{"date as text",
                     [](NotificationRequest& r) { r.content.userInfo.insert(kDate, QStringLiteral("1000")); }},
        Malformation{"date as Boolean", [](NotificationRequest& r) { r.content.userInfo.insert(kDate, true); }}),
    [](const ::testing::TestParamInfo<Malformation>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, and they
        // must be unique: "no date" becomes "no_date". The cast matters because `std::isalnum` is
        // undefined for negative `char` values.
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace quillon::test
