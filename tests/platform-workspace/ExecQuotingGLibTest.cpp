// Our reading of an Exec line's quoting against GLib's, which the desktops built on it
// use: the value read from a key file (g_key_file_get_string), then split by
// g_shell_parse_argv. Both must give the same arguments, or both refuse the line.
#include <gtest/gtest.h>

#include <optional>

#include "platform/workspace/DefaultOpeners.h"
#include "platform/workspace/ExecCommand.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolders.h"

#if QUILLON_GLIB_REFEREE
// GIO names a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")
#include <glib.h>
#endif

namespace quillon {
namespace {

#if QUILLON_GLIB_REFEREE
// GLib's arguments for the Exec value `raw` as written in a file; nothing when it refuses it.
std::optional<QStringList> glibSplit(const QByteArray& raw) {
    const QByteArray file = "[Desktop Entry]\nType=Application\nName=x\nExec=" + raw + "\n";
    GKeyFile* keys = g_key_file_new();
    std::optional<QStringList> result;
    if (g_key_file_load_from_data(keys, file.constData(), gsize(file.size()), G_KEY_FILE_NONE, nullptr)) {
        // An escape the key file does not know is reported but kept, as GLib's launcher reads it.
        gchar* exec = g_key_file_get_string(keys, "Desktop Entry", "Exec", nullptr);
        gint count = 0;
        gchar** arguments = nullptr;
        if (exec && g_shell_parse_argv(exec, &count, &arguments, nullptr)) {
            result = QStringList();
            for (gint i = 0; i < count; ++i) result->append(QString::fromUtf8(arguments[i]));
            g_strfreev(arguments);
        }
        g_free(exec);
    }
    g_key_file_free(keys);
    return result;
}

// What GLib starts for an Exec line given one address: it pastes the address, quoted for
// a shell, in place of %u or %U and splits the result (field codes inside quotes aside).
std::optional<QStringList> glibStarts(const QByteArray& raw, const QString& address) {
    gchar* quoted = g_shell_quote(address.toUtf8().constData());
    QByteArray line = raw;
    line.replace("%U", quoted).replace("%u", quoted);
    g_free(quoted);
    return glibSplit(line);
}
#endif

// Lines that start the browser from an argument list, behind the launchers of the
// service manager and of another user, open the address as GLib starts them.
TEST(ExecQuotingGLib, ArgumentListLaunchersStartWhatGLibStarts) {
#if !QUILLON_GLIB_REFEREE
    GTEST_SKIP() << "GLib's headers are not installed (libglib2.0-dev)";
#else
    const QString address = QStringLiteral("https://x.test/a b?q='1'&r=$(id)");
    for (const char* raw : {
             "systemd-run --user --scope --slice=app.slice -- firefox-esr %U",
             "systemd-run --user --scope -- /usr/lib/firefox-esr/firefox-esr --new-window %u",
             "systemd-run --user --collect --property=CPUWeight=50 chromium %U",
             "runuser -u web -- browser %u",
             "runuser -u web -- /opt/browser/run --private-window %u",
             "nice -n 10 systemd-run --user --scope firefox %u",
             "firefox-esr %u", "/usr/bin/chromium %U", "epiphany --new-window %U", "qutebrowser --untrusted-args %u",
         }) {
        SCOPED_TRACE(raw);
        DesktopApplication application;
        application.exec = QString::fromUtf8(raw);
        const auto command = execCommand::expand(application, {address});
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(QStringList{command->program} + command->arguments, glibStarts(raw, address));
    }
#endif
}

TEST(ExecQuotingGLib, SplitsEveryLineAsGLibDoes) {
#if !QUILLON_GLIB_REFEREE
    GTEST_SKIP() << "GLib's headers are not installed (libglib2.0-dev)";
#else
    for (const char* raw : {
             R"(sh -c 'exec browser "$1"' sh %u)",
             R"(sh -c "exec browser \\"\\$1\\"" sh %u)",
             R"(bash -c 'exec "$0" "$@"' browser --private %u)",
             R"(browser --title='My "Web"' %u)",
             R"("/opt/My Browser/run" --flag %U)",
             R"(run 'it''s' "a'b" 'c"d')",
             R"(run a\ b c\'d)",
             R"(run \\$HOME "\\$HOME" '\\$HOME')",
             R"(run "x\\\\y" "x\\y" 'x\\\\y')",
             R"(run a\sb "c\sd")",
             R"(run a\nb "c\nd")",
             R"(run a\tb)",
             R"(run #comment)",
             R"(run a #c d)",
             R"(run a#b c)",
             R"(run a\t#x y)",
             R"(run a\\\nb)",
             R"(run '' "" x)",
             R"(run "%u" '%%' 100%%)",
             R"(env -S "sh -c" %u)",
             R"(env -S'sh\_-c' %u)",
             R"(env -vS"sh\_-c" %u)",
             R"(env -S"sh '-c'" %u)",
             R"(sh -\sc %u)",
             R"(sh -\tc %u)",
             R"(sh -c "if [ -n \\"\\$*\\" ]; then exec emacsclient --display=\\"\\$DISPLAY\\" \\"\\$@\\"; fi" sh %F)",
             R"(run "unclosed)",
             R"(run 'unclosed)",
             R"(run "it's" 'unclosed)",
             R"(run trailing\\)",
             R"(#only a comment)",
         }) {
        SCOPED_TRACE(raw);
        std::optional<QStringList> ours = execCommand::split(QString::fromUtf8(raw));
        // GLib calls an empty line an error; it gives no command either way.
        if (ours && ours->isEmpty()) ours.reset();
        EXPECT_EQ(ours, glibSplit(raw));
    }
#endif
}

// The Exec line GLib's launcher takes from an entry file (the last of repeated keys, and of
// repeated groups) is among those the default route reads. GLib loads only entries whose
// program it finds.
TEST(ExecQuotingGLib, TheExecLineGLibLaunchesIsAmongThoseRead) {
#if !QUILLON_GLIB_REFEREE
    GTEST_SKIP() << "GLib's headers are not installed (libglib2.0-dev)";
#else
    test::TempFolder folder;
    for (const QByteArray& text : {
             QByteArray("[Desktop Entry]\nType=Application\nName=A\nExec=true %u\n"),
             QByteArray("[Desktop Entry]\nType=Application\nName=A\nExec=true %u\nExec=sh -c %u\n"),
             QByteArray("[Desktop Entry]\nType=Application\nName=A\nExec=true %u\n[Other]\nExec=x\n[Desktop Entry]\nExec=sh -c %u\n"),
             QByteArray("[Desktop Entry]\nType=Application\nName=A\n  Exec  =  sh -c %u\n"),
         }) {
        SCOPED_TRACE(text.toStdString());
        const QString path = folder.file(QStringLiteral("entry.desktop"));
        test::writeFile(path, text);
        GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
        ASSERT_NE(info, nullptr);
        const QString launched = QString::fromUtf8(g_app_info_get_commandline(G_APP_INFO(info)));
        g_object_unref(info);
        EXPECT_TRUE(defaultOpeners::execValues(text).contains(launched)) << launched.toStdString();
    }
#endif
}

}  // namespace
}  // namespace quillon
