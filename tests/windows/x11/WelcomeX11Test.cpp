// The welcome window and the hint on a real X server, driven by real key presses:
// Return in the window is "Get Started", Escape in the hint is "Got It", Escape
// with a modifier dismisses the window. With QUILLON_SHOTS_DIR set, the window and
// the hint are also saved there as PNG files to look at.
#include <QDir>
#include <QGuiApplication>
#include <QTest>

#include "tests/shell/AppTestSupport.h"
#include "windows/welcome/WelcomeController.h"
#include "windows/welcome/WelcomeMenuBarHint.h"
#include "windows/welcome/WelcomePresentation.h"
#include "windows/welcome/WelcomeView.h"
#include "windows/welcome/WelcomeWindow.h"

namespace quillon::testing {
namespace {

class WelcomeX11Test : public AppTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
        AppServices made = services({QStringLiteral("quillon-todo")});
        made.makeWelcome = [this](QuillonTodoApp& delegate, const QString& folder) -> std::unique_ptr<WelcomeFlow> {
            auto built = std::make_unique<WelcomeController>(delegate, folder);
            controller = built.get();
            return built;
        };
        app = std::make_unique<QuillonTodoApp>(std::move(made));
        app->startRunning();
        settle();
        settle();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    }
    void shoot(QWidget* widget, const char* name) {
        const QString folder = qEnvironmentVariable("QUILLON_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        widget->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name));
    }

    WelcomeController* controller = nullptr;
};

TEST_F(WelcomeX11Test, ReturnStartsAndEscapeClosesTheHint) {
    WelcomeWindow* window = controller->window();
    EXPECT_EQ(window->size(), QSize(780, 540));
    shoot(window, "welcome-window.png");
    window->activateWindow();
    QTest::qWait(50);
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    ASSERT_TRUE(controller->hint().isShown())
        << controller->presentation().message().value_or(QStringLiteral("(no message)")).toStdString()
        << " window visible " << window->isVisible();
    EXPECT_FALSE(window->isVisible());
    QWidget* hint = controller->hint().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hint));
    EXPECT_EQ(hint->property("level").toInt(), WelcomeMenuBarHint::kLevel);
    shoot(hint, "welcome-hint.png");
    QTest::keyClick(hint, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(controller->hint().isShown());
    EXPECT_FALSE(appItem()->button()->isHighlighted());
}

TEST_F(WelcomeX11Test, EscapeWithAModifierDismissesTheWelcome) {
    WelcomeWindow* window = controller->window();
    QTest::keyClick(window, Qt::Key_Escape, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(controller->isPending());
    EXPECT_FALSE(controller->hint().isShown());
}

}  // namespace
}  // namespace quillon::testing
