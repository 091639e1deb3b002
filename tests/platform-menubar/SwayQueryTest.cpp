// One question to sway's socket against a stand-in on a thread of its own: an answer
// larger than any real sway sends is refused as soon as its header announces it, so a
// peer cannot make the app read and parse tens of megabytes on its main thread.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/menubar/SwayQuery.h"
#include "tests/platform-menubar/SwayStandIn.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

// A GET_TREE answer whose focused window is `pid`'s, padded with `windows` other windows.
QByteArray treeAnswer(qint64 pid, int windows) {
    QJsonArray others;
    const QString title(200, QLatin1Char('x'));
    for (int i = 0; i < windows; ++i) others.append(QJsonObject{{"id", 100 + i}, {"pid", 4000 + i}, {"name", title}});
    const QJsonObject focused{{"id", 7}, {"pid", pid}, {"focused", true}};
    others.append(focused);
    const QJsonObject root{{"id", 1}, {"focused", false}, {"nodes", QJsonArray{QJsonObject{{"id", 2}, {"nodes", others}}}}};
    return test::swayMessage(4, QJsonDocument(root).toJson(QJsonDocument::Compact));
}

TEST(SwayQueryTest, AnswersOfARealTreesSizeAreReadAndOversizedOnesRefusedUnread) {
    test::TempFolder folder;
    test::ScopedEnvironment environment;

    struct Case {
        const char* name;
        int windows;
        bool answered;
    };
    // About 250 bytes a window: a busy desktop's tree, and one of 60 MiB.
    for (const Case& round : {Case{"a desktop with 2,000 windows", 2000, true},
                              Case{"a 60 MiB tree", 250000, false}}) {
        const QByteArray answer = treeAnswer(4242, round.windows);
        const QString path = folder.file(QStringLiteral("sway-ipc-%1.sock").arg(round.windows));
        environment.set("SWAYSOCK", path.toLocal8Bit());
        test::SwayStandIn sway(path, [&](const auto&) { return answer; });
        ASSERT_TRUE(sway.listens());
        SwayQuery query(60000);
        bool called = false;
        std::optional<swayipc::Message> got;
        ASSERT_TRUE(query.ask(swayipc::kGetTree, {}, [&](std::optional<swayipc::Message> message) {
            called = true;
            got = std::move(message);
        }));
        // Long before the deadline either way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return called; }, 20000)) << round.name;
        if (round.answered) {
            ASSERT_TRUE(got.has_value()) << round.name;
            const std::optional<swayipc::FocusedNode> focused = swayipc::focusedNode(got->payload);
            ASSERT_TRUE(focused.has_value()) << round.name;
            EXPECT_EQ(focused->pid, 4242) << round.name;
        } else {
            EXPECT_FALSE(got.has_value()) << round.name << ": " << answer.size() << " bytes were read and parsed";
            EXPECT_TRUE(QTest::qWaitFor([&] { return sway.sawHangUp(); }, 5000))
                << round.name << ": the app kept reading the answer";
        }
    }
}

}  // namespace
}  // namespace quillon
