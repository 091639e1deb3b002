// Which window a panel is on each kind of desktop, and under sway how it is put in place:
// a window sway manages (so focus, and the keys, are sway's), told through sway's IPC to
// float without a border at the panel's frame. Against a stand-in for sway's socket.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/menubar/SwayWindowPlacement.h"
#include "shell/panel/MenuBarPanelWindow.h"
#include "tests/platform-menubar/SwayStandIn.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

TEST(PanelWindowKind, SwayManagesThePanelAndOnlyAnotherDocklessWindowManagerLeavesItUnmanaged) {
    const struct {
        bool placesItself;
        bool sway;
        PanelWindowKind kind;
    } cases[] = {
        {false, false, PanelWindowKind::managed},
        {false, true, PanelWindowKind::managed},
        {true, true, PanelWindowKind::swayPlaced},
        {true, false, PanelWindowKind::unmanaged},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panelWindowKindFor(c.placesItself, c.sway), c.kind) << c.placesItself << c.sway;
    }
    // Only the unmanaged kind bypasses the window manager (and so holds a keyboard grab).
    for (PanelWindowKind kind : {PanelWindowKind::managed, PanelWindowKind::swayPlaced}) {
        const Qt::WindowFlags flags = panelWindowFlags(kind);
        EXPECT_FALSE(flags.testFlag(Qt::X11BypassWindowManagerHint));
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    }
    EXPECT_TRUE(panelWindowFlags(PanelWindowKind::unmanaged).testFlag(Qt::X11BypassWindowManagerHint));
}

class SwayPlacedPanelTest : public ::testing::Test {
protected:
    void SetUp() override { environment.set("SWAYSOCK", path().toLocal8Bit()); }
    QString path() const { return folder.file(QStringLiteral("sway-ipc.sock")); }
    // The commands sway was sent, in order.
    static QStringList commands(const test::SwayStandIn& sway) {
        QStringList sent;
        for (const auto& request : sway.requests()) {
            if (request.type == 0) sent << QString::fromUtf8(request.payload);
        }
        return sent;
    }

    test::TempFolder folder;
    test::ScopedEnvironment environment;
};

TEST_F(SwayPlacedPanelTest, AShownPanelIsPutAtItsFrameThroughSwayAndFollowsItsMoves) {
    test::SwayStandIn sway(path(), [](const auto&) { return test::swayMessage(0, R"([{"success":true}])"); });
    ASSERT_TRUE(sway.listens());
    MenuBarPanelWindow window(PanelWindowKind::swayPlaced);
    window.setFrame(QRectF(1000, 30, 400, 300));
    QTest::qWait(100);
    EXPECT_TRUE(commands(sway).isEmpty()) << "a hidden panel is nobody's business";

    window.show();
    const QString id = QString::number(quint64(window.winId()));
    const QString first = QStringLiteral("[id=%1] floating enable, border none, resize set width 400 px height 300 px, "
                                         "move absolute position 1000 px 30 px").arg(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands(sway).contains(first); }, 5000)) << commands(sway).join('\n').toStdString();
    const int sent = int(commands(sway).size());

    window.setFrame(QRectF(900, 30, 400, 420));  // it grew and moved while shown
    // On a loaded machine the panel may ask sway again for its first place before the
    // move is sent (the stand-in never moves the window): what counts is that the new
    // frame is asked for.
    const QString moved = QStringLiteral("height 420 px, move absolute position 900 px 30 px");
    const auto askedForTheMove = [&] {
        const QStringList all = commands(sway);
        for (qsizetype i = sent; i < all.size(); ++i)
            if (all[i].endsWith(moved)) return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(askedForTheMove, 5000)) << commands(sway).mid(sent).join('\n').toStdString();
    window.hide();
}

TEST_F(SwayPlacedPanelTest, ACommandThatMatchedNoWindowYetIsSentAgainUntilSwayHasMappedIt) {
    std::atomic<int> asked{0};
    test::SwayStandIn sway(path(), [&](const auto&) {
        // sway maps the window a moment after it was shown: the first two find nothing.
        return ++asked <= 2 ? test::swayMessage(0, R"([{"success":false,"error":"No matching node."}])")
                            : test::swayMessage(0, R"([{"success":true},{"success":true},{"success":true},{"success":true}])");
    });
    ASSERT_TRUE(sway.listens());
    SwayWindowPlacement placement;
    placement.place(42, QRect(10, 20, 30, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return placement.placed(); }, 5000));
    EXPECT_EQ(asked, 3);
    QTest::qWait(3 * SwayWindowPlacement::kRetryMilliseconds);
    EXPECT_EQ(asked, 3) << "sent again after it was placed";

    // A window sway never knows: a few tries, then it gives up.
    asked = -100;
    placement.place(43, QRect(10, 20, 30, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !placement.isPlacing(); }, 10000));
    EXPECT_FALSE(placement.placed());
    EXPECT_EQ(asked, -100 + SwayWindowPlacement::kAttempts);
}

}  // namespace
}  // namespace quillon
