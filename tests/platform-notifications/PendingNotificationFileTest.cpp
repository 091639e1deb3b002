#include "platform/notifications/PendingNotificationFile.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/platform/HostileJson.h"

namespace quillon {
namespace {

PendingNotification fullEntry() {
    NotificationContent content{QStringLiteral("待办提醒"), QStringLiteral("买 \"牛奶\" & <蛋>"), true,
                                QStringLiteral("todo-reminder"), QStringLiteral("todo-thread"),
                                {{QStringLiteral("todoID"), QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF")},
                                 {QStringLiteral("date"), 1700000000.25},
                                 {QStringLiteral("flag"), true},
                                 {QStringLiteral("nested"), QVariantMap{{QStringLiteral("list"), QVariantList{1.0, QStringLiteral("x")}}}}}};
    return PendingNotification{NotificationRequest{QStringLiteral("todo.1"), content, TimeIntervalTrigger{90.5, false}},
                               Date(800000123.456789)};
}

// Every field, the user info's kinds of values and a fire time in full come back as they
// went; an entry of defaults comes back as itself from its identifier and time alone.
TEST(PendingNotificationFileTest, WhatIsWrittenIsReadBackAsItWas) {
    PendingNotification bare;
    bare.request.identifier = QStringLiteral("bare");
    bare.fireAt = Date(1e9);
    const QList<PendingNotification> written{fullEntry(), bare};
    const QByteArray text = PendingNotificationFile::encode(written);
    EXPECT_TRUE(text.contains(R"({"identifier":"bare","fireAt":1000000000)")) << "defaults left out: " << text.constData();
    EXPECT_EQ(PendingNotificationFile::decode(text), written);
}

// Files written before (keys in another order, whole numbers without a fraction) and
// damaged entries or documents.
TEST(PendingNotificationFileTest, ReadsEveryFileItOrAnEarlierVersionWroteAndRefusesOthers) {
    const QByteArray earlier =
        R"({"pending":[{"body":"b","category":"c","fireAt":800000000,"hasSound":false,"identifier":"r.1",)"
        R"("thread":"t","title":"t","trigger":60,"userInfo":{"date":1700000000,"todoID":"X"}},)"
        R"({"identifier":7,"fireAt":1},{"identifier":"r.2"},"x",{"identifier":"r.3","fireAt":1e9}],"version":1})";
    const auto read = PendingNotificationFile::decode(earlier);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2) << "a damaged entry costs only itself";
    EXPECT_EQ(read->at(0).request.content.userInfo.value(QStringLiteral("date")).metaType().id(), QMetaType::Double);
    EXPECT_EQ(read->at(0).request.trigger, (TimeIntervalTrigger{60, false}));
    EXPECT_EQ(read->at(0).fireAt, Date(800000000));
    EXPECT_EQ(read->at(1).request.identifier, QStringLiteral("r.3"));

    for (const QByteArray& refused : {QByteArray(R"({"version":2,"pending":[]})"), QByteArray(R"({"pending":[]})"),
                                      QByteArray(R"([1])"), QByteArray(R"({"version":1,"pending":[)")}) {
        EXPECT_FALSE(PendingNotificationFile::decode(refused)) << refused.constData();
    }
    EXPECT_EQ(PendingNotificationFile::decode(R"({"version":1.0})"), QList<PendingNotification>{});
}

// A file holds at most kMaximumEntries reminders, far more than a to-do list has: a
// longer one (tiny entries fit 1.6 million into the read limit) is refused like a
// damaged file as soon as the one too many is read, and none that long is written.
// What a file costs is its entries: other members are not built.
TEST(PendingNotificationFileTest, AFileWithMoreEntriesThanTheAppWritesIsRefused) {
    constexpr qsizetype kMost = PendingNotificationFile::kMaximumEntries;
    const auto file = [](qsizetype count, const QByteArray& extra) {
        QByteArray text = R"({"version":1,)" + extra + R"("pending":[)";
        text.reserve(count * 34);
        for (qsizetype i = 0; i < count; ++i) {
            text += (i > 0 ? R"(,{"identifier":"r)" : R"({"identifier":"r)") + QByteArray::number(i) + R"(","fireAt":2e9})";
        }
        return text + "]}";
    };
    struct Case {
        const char* name;
        qsizetype entries;
        QByteArray extra;
        bool read;
    };
    const QByteArray wide = R"("wide":[)" + QByteArray("{},").repeated(100) + R"({}],)";
    const Case cases[] = {
        {"as many as it takes", kMost, {}, true},
        {"beside a member nobody reads", 10, wide, true},
        {"one more", kMost + 1, {}, false},
        {"many more", 4 * kMost, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = PendingNotificationFile::decode(file(c.entries, c.extra));
        ASSERT_EQ(read.has_value(), c.read);
        if (c.read) EXPECT_EQ(read->size(), c.entries);
    }

    PendingNotification entry;
    entry.request.identifier = QStringLiteral("r");
    const PendingNotificationFile stored(QStringLiteral("/nonexistent/never-written.json"));
    EXPECT_EQ(stored.save(QList<PendingNotification>(kMost + 1, entry)), Error::posix(EFBIG));
}

// Files far costlier than any the app writes: each is refused like a damaged one at once
// and kept as it was. Built whole, each took seconds and gigabytes at every start, and
// an entry holding megabytes in its user info was accepted.
TEST(PendingNotificationFileTest, AFileOfMegabytesOfTinyValuesIsRefusedAtOnce) {
    using hostileJson::replacing;
    using hostileJson::tinyValues;
    const QByteArray text = PendingNotificationFile::encode({fullEntry()});
    const Json document = *json::parse(text);
    const Json entry = document["pending"][0];
    const std::vector<hostileJson::HostileFile> files = {
        {"an ignored member of 16 MB of {}", hostileJson::withFirstMember(text, "ignored", tinyValues())},
        {"a main member written twice", hostileJson::withFirstMember(text, "pending", tinyValues())},
        {"an array at the top", tinyValues()},
        {"the list far too long", replacing(document, "pending", tinyValues())},
        {"a user info too big", replacing(document, "pending", "[" + replacing(entry, "userInfo", R"({"x":)" + tinyValues() + "}") + "]")},
    };
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("pending.json"));
    hostileJson::expectEachRefusedCheaply(files, path, [](const QString& path) {
        const PendingNotificationFile::Loaded loaded = PendingNotificationFile(path).load();
        return loaded.error.has_value() && loaded.pending.isEmpty();
    });
}

}  // namespace
}  // namespace quillon
