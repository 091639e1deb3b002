// The update views on a real X server with the fake engine scripted to "ready":
// the sidebar shows its update button, which widens under the pointer and installs
// when clicked; the About page offers "Restart & Install".
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/updates/UpdaterTestSupport.h"
#include "updates/views/AboutSettingsPage.h"
#include "updates/views/SidebarUpdateButton.h"
#include "updates/views/SidebarUpdateFooter.h"

using namespace quillon;

namespace {

// Brings the controller to ready before each test, so the views start with an update that can be
// installed. The tests need real pointer and window events, so on any platform other than xcb they
// are skipped. A skip or a failed assertion in SetUp keeps the test body from running.
class UpdateViewsX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
        updater = harness.make();
        updater->start();
        harness.engine->nextOutcome = FakeUpdater::Outcome::found;
        updater->checkForUpdates();
        ASSERT_EQ(updater->status(), UpdateStatus::readyToInstall);
    }

    // An X server maps windows asynchronously. Waiting for exposure makes sure that the positions
    // computed with mapToGlobal and the pointer moves that follow refer to a window that is really
    // there.
    void show(QWidget& window) {
        window.move(100, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Declared before the controller, which uses its clock, log and settings and must be destroyed
    // first.
    test::UpdaterHarness harness;
    std::unique_ptr<AppUpdater> updater;
};

TEST_F(UpdateViewsX11Test, TheSidebarButtonWidensUnderThePointerAndInstalls) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        QWidget sidebar;
        auto* layout = new QVBoxLayout(&sidebar);
        layout->addStretch(1);
        auto* footer = new SidebarUpdateFooter(*updater, english, AppBuildInformation{QStringLiteral("1.0.0"), QStringLiteral("1")});
        // With reduced motion the face jumps to its width, so it can be measured as soon as the
        // button reports that it is expanded.
        footer->setReduceMotion(true);
        layout->addWidget(footer);
        sidebar.resize(420, 200);
        show(sidebar);
        // Parks the pointer in the corner away from the footer, so the button starts collapsed
        // wherever the pointer was before.
        QCursor::setPos(sidebar.mapToGlobal(QPoint(2, 2)));
        QTest::qWait(50);

        SidebarUpdateButton* button = footer->button();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->expanded());
        EXPECT_EQ(button->faceWidth(), 20);

        // Hover the badge at the trailing edge.
        const QPoint badge = button->mapToGlobal(QPoint(button->width() - 16, button->height() / 2));
        QCursor::setPos(badge);
        // Enter and leave events arrive through the event loop, so the state is polled for up to
        // two seconds instead of being read at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->expanded(); }, 2000));
        EXPECT_EQ(button->faceWidth(), english ? 132 : 108);
        EXPECT_EQ(button->shownText(), english ? QStringLiteral("Restart & Install") : QString::fromUtf8("重启并安装"));

        QCursor::setPos(sidebar.mapToGlobal(QPoint(2, 2)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button->expanded(); }, 2000));
        EXPECT_EQ(button->faceWidth(), 20);

        // A narrow sidebar leaves less room: English falls back to "Install".
        sidebar.resize(200, 200);
        QTest::qWait(50);
        QCursor::setPos(button->mapToGlobal(QPoint(button->width() - 16, button->height() / 2)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->expanded(); }, 2000));
        // Less than the full 132 or 108 shows that the sidebar's width limits the face. Only
        // English has a shorter text to check.
        EXPECT_LT(button->faceWidth(), english ? 132 : 108);
        if (english) {
            EXPECT_EQ(button->shownText(), QStringLiteral("Install"));
        }
        // The next language's window opens at the same place, so the pointer is moved off the
        // button first.
        QCursor::setPos(sidebar.mapToGlobal(QPoint(2, 2)));
        sidebar.hide();
    }
}

TEST_F(UpdateViewsX11Test, ClickingTheSidebarButtonRestartsAndInstalls) {
    QWidget sidebar;
    auto* layout = new QVBoxLayout(&sidebar);
    auto* footer = new SidebarUpdateFooter(*updater, true, AppBuildInformation{QStringLiteral("1.0.0"), QStringLiteral("1")});
    layout->addWidget(footer);
    sidebar.resize(280, 80);
    show(sidebar);
    SidebarUpdateButton* button = footer->button();
    ASSERT_NE(button, nullptr);
    // The click is sent straight to the widget in its own coordinates, so the button need not be
    // widened by hovering first.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 16, button->height() / 2));
    EXPECT_TRUE(harness.engine->installedAndRelaunched);
    EXPECT_EQ(updater->status(), UpdateStatus::installing);
    // The button goes away once installation starts. The footer is polled for its current button,
    // since the old pointer may already be dangling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return footer->button() == nullptr; }, 1000));
}

TEST_F(UpdateViewsX11Test, TheAboutPageOffersRestartAndInstall) {
    AboutSettingsPage english(true, *updater, [] {});
    show(english);
    auto* primary = english.findChild<QPushButton*>(QStringLiteral("about-primary-action"));
    EXPECT_EQ(test::shownTitle(primary), QStringLiteral("Restart & Install"));
    EXPECT_TRUE(primary->isEnabled());
    EXPECT_EQ(english.findChild<QLabel*>(QStringLiteral("about-status-title"))->text(), QStringLiteral("Update is ready"));

    // Both pages follow the same controller, so the Chinese one is checked while the update is
    // still ready, before the click below changes the state.
    AboutSettingsPage chinese(false, *updater, [] {});
    show(chinese);
    EXPECT_EQ(chinese.findChild<QPushButton*>(QStringLiteral("about-primary-action"))->text(), QString::fromUtf8("重启并安装"));

    // Although both windows open at the same position, the event goes directly to the English
    // button, so it does not matter which window is on top.
    QTest::mouseClick(primary, Qt::LeftButton);
    EXPECT_TRUE(harness.engine->installedAndRelaunched);
    EXPECT_EQ(primary->text(), QStringLiteral("Installing…"));
}

}  // namespace
