// The reminder delivery warning and its advice in the to-do panel: with no
// notification service on the session bus the installed app cannot show reminders
// as notifications, and the panel says so, quietly, where errors would stand.
#include <QTest>

#include "ListFixture.h"
#include "platform/notifications/DBusNotificationServer.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "reminders/system/SystemIntegration.h"
#include "reminders/wiring/TodoReminderWiring.h"
#include "tests/support/PrivateSessionBus.h"
#include "ui-kit/messages/PanelInlineMessage.h"
#include "ui-kit/panel/PanelEnvironment.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

const QString kDenied = QStringLiteral("系统通知已关闭，到点后仍会显示菜单栏提醒，并按声音设置响铃。");

class DeliveryNoticeTest : public ListTest {
protected:
    test::PrivateSessionBus bus;
};

TEST_F(DeliveryNoticeTest, WithoutANotificationServiceThePanelShowsTheWarningAndItsAdvice) {
    QString reason;
    if (!bus.start(&reason)) GTEST_SKIP() << reason.toStdString();
    add(QStringLiteral("Alpha"));
    // The installed app's reminders on a bus where nobody serves notifications.
    DesktopNotificationCenter center(std::make_unique<DBusNotificationServer>(bus.connect(QStringLiteral("app"))), time,
                                     time);
    SystemIntegration integration(true, center, log);
    TodoReminderWiring wiring(*store, integration, center, time, log, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->reminderDeliveryWarning().has_value(); }, 5000));
    settle();

    EXPECT_EQ(store->reminderDeliveryWarning(), kDenied);
    EXPECT_EQ(store->reminderDeliveryAdvice(), kDenied);
    ASSERT_TRUE(view->errorBanner()->isVisible());
    // The advice repeats the warning here, so the text stands once.
    EXPECT_EQ(view->errorMessage()->content().layout.lines.join(QString()), kDenied);
    EXPECT_EQ(view->errorBanner()->height(), int(controller->errorBannerHeight()));
    EXPECT_GT(controller->errorBannerHeight(), 0);
    // Quiet: not in the error's red.
    EXPECT_NE(view->errorMessage()->content().color, PanelEnvironment::of(view.get()).colors().red);

    // An error takes the place while it lasts, and the notice comes back after it.
    store->setReminderError(QStringLiteral("提醒未能安排"));
    settle();
    EXPECT_EQ(view->errorMessage()->content().layout.lines.join(QString()), QStringLiteral("提醒未能安排"));
    store->setReminderError(std::nullopt);
    settle();
    EXPECT_EQ(view->errorMessage()->content().layout.lines.join(QString()), kDenied);
}

}  // namespace
