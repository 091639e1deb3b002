#include "platform/notifications/PendingNotificationFile.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillon
