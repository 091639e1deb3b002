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
        {QStringLiteral("file:///tmp/a%20b.html"), QStringLiteral("/srv/b.html")});
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, QStringLiteral("/opt/My Browser/run"));
    EXPECT_EQ(command->arguments,
              (QStringList{QStringLiteral("--title=a \"b\" 100%"), QStringLiteral("--name=My Browser"), QStringLiteral("file:///tmp/a%20b.html"),
                           QStringLiteral("--icon"), QStringLiteral("browser"), QStringLiteral("My Browser"),
                           QStringLiteral("/usr/share/applications/browser.desktop"), QStringLiteral("%"), QStringLiteral("/tmp/a b.html"),
                           QStringLiteral("/srv/b.html")}));
}

TEST(ExecCommand, AFieldCodeWhereItMayNotStandRefusesTheWholeLine) {
    // Inside quotes the address would be text for whatever reads the argument: a shell, here.
    // A list code or the icon inside a longer argument has no meaning.
    for (const char* exec : {R"(sh -c "echo %u >> LOG")", R"(sh -c "open '%f'")", R"(run "%U")", R"(run "--name=%c")",
                             R"(run "--url=%u")", R"(sh -c echo%u)", "run --icon=%i", "run x%F", "run --all=%U"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {QStringLiteral("https://example.org/$(touch x)")}).has_value())
            << exec;
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {}).has_value()) << exec;
    }
    // A literal percent sign is fine anywhere.
    EXPECT_TRUE(execCommand::expand(app(QStringLiteral(R"(sh -c "echo 100%%" %u)")), {QStringLiteral("https://x.org")}).has_value());
}

TEST(ExecCommand, FileAndURLCodesExpandInPlaceInsideAnUnquotedArgument) {
    const QString hostile = QStringLiteral("https://x.test/a b;$(id) \"q\" %f");
    const struct {
        const char* exec;
        QStringList documents;
        QStringList arguments;
    } cases[] = {
        {"browser --url=%u --new-tab", {hostile}, {QStringLiteral("--url=") + hostile, QStringLiteral("--new-tab")}},
        {"vlc --started-from-file bluray://%f", {QStringLiteral("file:///media/BD%20disc")},
         {QStringLiteral("--started-from-file"), QStringLiteral("bluray:///media/BD disc")}},
        {"vlc --started-from-file bluray://%f", {QStringLiteral("/media/disc")}, {QStringLiteral("--started-from-file"), QStringLiteral("bluray:///media/disc")}},
        // A code with nothing to give is removed; the rest of its argument stays.
        {"vlc --started-from-file bluray://%f", {}, {QStringLiteral("--started-from-file"), QStringLiteral("bluray://")}},
        {"browser --url=%u", {}, {QStringLiteral("--url=")}},
        {"browser 100%%=%u", {QStringLiteral("https://x.test")}, {QStringLiteral("100%=https://x.test")}},
    };
    for (const auto& each : cases) {
        const auto command = execCommand::expand(app(QString::fromLatin1(each.exec)), each.documents);
        ASSERT_TRUE(command.has_value()) << each.exec;
        EXPECT_EQ(command->arguments, each.arguments) << each.exec;
    }
}

TEST(ExecCommand, NoDocumentBecomesTheScriptOfAShell) {
    const QString hostile = QStringLiteral("https://x.test/$(touch$IFS/tmp/PWNED)");
    for (const char* exec : {"sh -c %u", "/bin/bash -c %u", "dash -ec %u", "zsh -o errexit -c %U", "bash -c -x --norc %u",
                             "ksh -c -- %f", "sh -c x%u", "env sh -c %u", "/usr/bin/env -i PATH=/bin -u HOME -- bash -c %u",
                             "env --chdir /tmp LC_ALL=C env dash -c %u", "env -S sh -c %u", R"(env -iS "sh -c" %u)", "env --split-string=bash -c %u", "fish -c %u", "fish --command=%u",
                             "/usr/bin/fish -l --command %u"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {hostile}).has_value()) << exec;
    }
    // The address after the script is a positional parameter: "$1" in the script.
    const auto command = execCommand::expand(
        app(QStringLiteral(R"(sh -c "exec browser --new-tab \\"\\$1\\"" sh %u)")), {hostile});
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, QStringLiteral("sh"));
    EXPECT_EQ(command->arguments,
              (QStringList{QStringLiteral("-c"), QStringLiteral("exec browser --new-tab \"$1\""), QStringLiteral("sh"), hostile}));
    // A program that only looks like a shell, and a shell that reads no script from its arguments.
    for (const char* exec : {"shell-browser -c %u", "/opt/sh/browser -c %u", "bash -s %u", "env BROWSER=sh browser %u"}) {
        EXPECT_TRUE(execCommand::expand(app(QString::fromLatin1(exec)), {hostile}).has_value()) << exec;
    }
}

TEST(ExecCommand, AWebAddressNeverGoesWhereAFileNameBelongs) {
    const QStringList web{QStringLiteral("https://x.test/page")};
    for (const char* exec : {"viewer %f", "viewer %F", "viewer --open=%f"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), web).has_value()) << exec;
        EXPECT_FALSE(execCommand::takesURLs(app(QString::fromLatin1(exec)))) << exec;
    }
    EXPECT_FALSE(execCommand::takesURLs(app(QStringLiteral("browser"))));
    // A line that puts the address where it may not stand still asks for one: offered, it
    // fails when it is opened.
    for (const char* exec : {"browser %u", "browser %U", "browser --url=%u", R"(sh -c "browser %u")"}) {
        EXPECT_TRUE(execCommand::takesURLs(app(QString::fromLatin1(exec)))) << exec;
    }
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
