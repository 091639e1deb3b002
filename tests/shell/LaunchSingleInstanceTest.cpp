// One running copy: a second start finds the first, hands it "reopen" and the
// first answers by opening its settings on the General page.
#include <QDeadlineTimer>
#include <QFile>
#include <future>

#include "platform/session/instance/SingleInstance.h"
#include "shell/app/SettingsWindow.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

class LaunchSingleInstanceTest : public AppTest {
protected:
    QString runtimeFolder() const { return xdg.root() + QStringLiteral("/runtime"); }
};

TEST_F(LaunchSingleInstanceTest, ASecondStartReopensTheFirst) {
    QDir().mkpath(runtimeFolder());
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString identifier = QStringLiteral("app.quillon.todo.test");
    InstanceClaim first = SingleInstance::acquire(identifier, runtimeFolder());
    ASSERT_FALSE(first.error()) << qPrintable(first.error()->description);
    ASSERT_NE(first.primary(), nullptr);
    std::unique_ptr<PrimaryInstance> primary = first.takePrimary();

    AppServices running = services({QStringLiteral("quillon-todo")});
    running.reopenRequests = primary.get();
    app = std::make_unique<QuillonTodoApp>(std::move(running));
    app->startRunning();
    settle();

    InstanceClaim second = SingleInstance::acquire(identifier, runtimeFolder());
    ASSERT_TRUE(second.secondary().has_value());
    // The second start blocks until its line is written; the first answers on its loop.
    const SecondaryInstance secondary = *second.secondary();
    std::future<std::optional<Error>> sent = std::async(std::launch::async, [secondary] { return secondary.notifyPrimary(); });
    const QDeadlineTimer deadline(10000);
    while (!(app->settingsWindow() && app->settingsWindow()->isVisible()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const std::optional<Error> error = sent.get();
    EXPECT_FALSE(error) << qPrintable(error->description);
    ASSERT_TRUE(app->settingsWindow());
    EXPECT_TRUE(app->settingsWindow()->isVisible());
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::general);
}

}  // namespace
}  // namespace quillon::testing
