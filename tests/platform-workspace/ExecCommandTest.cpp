#include <gtest/gtest.h>

#include "platform/workspace/ExecCommand.h"

namespace quillon {
namespace {

DesktopApplication app(const QString& exec) {
    DesktopApplication application;
    application.id = QStringLiteral("browser.desktop");
    application.path = QStringLiteral("/usr/share/applications/browser.desktop");
    application.name = QStringLiteral("My Browser");
    application.iconName = QStringLiteral("browser");
    application.exec = exec;
    application.workingDirectory = QStringLiteral("/opt/browser");
    return application;
}

TEST(ExecCommand, AURLIsAlwaysExactlyOneArgumentAndNeverInterpreted) {
    const QString hostile = QStringLiteral("https://example.com/a b;rm -rf ~ $(id) `id` 'x' \"y\" %u");
    const auto command = execCommand::expand(app(QStringLiteral("browser --new-window %u")), {hostile});
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, QStringLiteral("browser"));
    EXPECT_EQ(command->arguments, (QStringList{QStringLiteral("--new-window"), hostile}));
    EXPECT_EQ(command->workingDirectory, QStringLiteral("/opt/browser"));
}

TEST(ExecCommand, QuotingIsResolvedBeforeFieldCodesAreExpanded) {
    const auto command = execCommand::expand(
        app(QStringLiteral(R"("/opt/My Browser/run" "--title=a \\"b\\" 100%%" --name=%c %u %i %c %k %% %d %F)")),
        {QStringLiteral("file:///tmp/a%20b.html"), QStringLiteral("https://x.org")});
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, QStringLiteral("/opt/My Browser/run"));
    EXPECT_EQ(command->arguments,
              (QStringList{QStringLiteral("--title=a \"b\" 100%"), QStringLiteral("--name=My Browser"), QStringLiteral("file:///tmp/a%20b.html"),
                           QStringLiteral("--icon"), QStringLiteral("browser"), QStringLiteral("My Browser"),
                           QStringLiteral("/usr/share/applications/browser.desktop"), QStringLiteral("%"), QStringLiteral("/tmp/a b.html"),
                           QStringLiteral("https://x.org")}));
}

TEST(ExecCommand, AFieldCodeWhereItMayNotStandRefusesTheWholeLine) {
    // Inside quotes the address would be text for whatever reads the argument: a shell, here.
    for (const char* exec : {R"(sh -c "echo %u >> LOG")", R"(sh -c "open '%f'")", R"(run "%U")", R"(run "--name=%c")",
                             R"(sh -c echo%u)", "run --url=%u", "run --icon=%i", "run x%F"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {QStringLiteral("https://example.org/$(touch x)")}).has_value())
            << exec;
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {}).has_value()) << exec;
    }
    // A literal percent sign is fine anywhere.
    EXPECT_TRUE(execCommand::expand(app(QStringLiteral(R"(sh -c "echo 100%%" %u)")), {QStringLiteral("https://x.org")}).has_value());
}

TEST(ExecCommand, WithoutDocumentsTheCodesVanish) {
    const auto command = execCommand::expand(app(QStringLiteral("browser %U %f")), {});
    ASSERT_TRUE(command.has_value());
    EXPECT_TRUE(command->arguments.isEmpty());
}

TEST(ExecCommand, BrokenLinesGiveNoCommand) {
    EXPECT_FALSE(execCommand::expand(app(QStringLiteral("\"browser %u")), {QStringLiteral("https://x.org")}).has_value());
    EXPECT_FALSE(execCommand::expand(app(QStringLiteral("%u")), {}).has_value());
    EXPECT_FALSE(execCommand::expand(app(QStringLiteral("   ")), {}).has_value());
}

}  // namespace
}  // namespace quillon
