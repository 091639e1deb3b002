/*
 * Parses one Desktop Entry text that is full of special cases and checks how each value is read.
 */
#include <gtest/gtest.h>

#include "platform/workspace/DesktopEntry.h"

namespace quillon {
namespace {

// A raw string, so \s, \n and \; reach the parser as two characters each. The first group and the
// repeated Name are traps for a parser that mixes groups or lets the last value win.
const QByteArray kText = R"(# comment
[Other Group]
Name=Wrong

[Desktop Entry]
Name=Browser
Name[zh_CN]=浏览器
Name[zh]=浏览
Name[sr@latin]=Pregledač
Comment = spaced\sout\nline
MimeType=text/html;x-scheme-handler/http;;a\;b;
NoDisplay=true
Hidden=True
Name=Second definition ignored
)";

TEST(DesktopEntry, ReadsOnlyItsGroupWithLocaleMatchingAndLists) {
    const auto group = DesktopEntryGroup::parse(kText, QStringLiteral("Desktop Entry"));
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->string(QStringLiteral("Name")), QStringLiteral("Browser"));
    // The encoding is ignored, so zh_CN matches. zh_TW falls back to zh, sr_RS@latin to sr@latin,
    // and de_DE to the plain name.
    EXPECT_EQ(group->localeString(QStringLiteral("Name"), QStringLiteral("zh_CN.UTF-8")), QStringLiteral("浏览器"));
    EXPECT_EQ(group->localeString(QStringLiteral("Name"), QStringLiteral("zh_TW")), QStringLiteral("浏览"));
    EXPECT_EQ(group->localeString(QStringLiteral("Name"), QStringLiteral("sr_RS@latin")), QStringLiteral("Pregledač"));
    EXPECT_EQ(group->localeString(QStringLiteral("Name"), QStringLiteral("de_DE")), QStringLiteral("Browser"));
    EXPECT_EQ(group->string(QStringLiteral("Comment")), QStringLiteral("spaced out\nline"));
    // The empty item between ;; is dropped, the escaped semicolon stays inside a;b, and the
    // closing one starts no new item.
    EXPECT_EQ(group->list(QStringLiteral("MimeType")),
              (QStringList{QStringLiteral("text/html"), QStringLiteral("x-scheme-handler/http"), QStringLiteral("a;b")}));
    EXPECT_TRUE(group->boolean(QStringLiteral("NoDisplay")));
    EXPECT_FALSE(group->boolean(QStringLiteral("Hidden")));  // only the exact "true" counts
    EXPECT_FALSE(DesktopEntryGroup::parse(kText, QStringLiteral("Missing")).has_value());
}

}  // namespace
}  // namespace quillon
