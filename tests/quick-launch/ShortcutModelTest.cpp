/*
 * Pins down the rules of the shortcut model without a store or any files. The first tests cover
 * the text derived from an item: its opening label and the name of a web page. The others work on
 * a snapshot, whose `upper` list holds the pinned shortcuts and `lower` the rest, and cover moving
 * and replacing items and the documents that `validate` refuses by throwing.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Uuid.h"
#include "quick-launch/model/QuickLaunchFailure.h"
#include "quick-launch/model/QuickLaunchSnapshot.h"

namespace quillon {
namespace {

QuickLaunchItem web(const QString& name, const QString& url = QStringLiteral("https://example.com")) {
    return {makeUuid(), name, QuickLaunchKind::web, url, std::nullopt, std::nullopt};
}

// Carries a bookmark because validation refuses a local file without one; the tests below start
// from this valid item and break one thing.
QuickLaunchItem local(QuickLaunchKind kind, const QString& name) {
    return {makeUuid(), name, kind, QStringLiteral("file:///home/user/x"), QByteArray("bookmark"), std::nullopt};
}

// The space after the verb depends on the kind, not the script: a web name gets one, "notes.txt"
// does not. A folder gets the word for folder appended unless its name already ends in it.
TEST(QuickLaunchItem, OpeningLabelDependsOnKind) {
    EXPECT_EQ(web(QStringLiteral("GitHub.com")).openingLabel(), QStringLiteral("打开 GitHub.com"));
    EXPECT_EQ(local(QuickLaunchKind::app, QStringLiteral("终端")).openingLabel(), QStringLiteral("打开终端"));
    EXPECT_EQ(local(QuickLaunchKind::file, QStringLiteral("notes.txt")).openingLabel(), QStringLiteral("打开notes.txt"));
    EXPECT_EQ(local(QuickLaunchKind::folder, QStringLiteral("下载")).openingLabel(), QStringLiteral("打开下载文件夹"));
    EXPECT_EQ(local(QuickLaunchKind::folder, QStringLiteral("项目文件夹")).openingLabel(), QStringLiteral("打开项目文件夹"));
}

TEST(QuickLaunchItem, WebNameIsTheHostWithoutWww) {
    EXPECT_EQ(QuickLaunchItem::webName(QStringLiteral("https://www.example.com/a?b")), QStringLiteral("example.com"));
    EXPECT_EQ(QuickLaunchItem::webName(QStringLiteral("https://WWW.Example.com")), QStringLiteral("WWW.Example.com"));
    // The prefix is removed first and the remaining host is then looked up for its brand spelling.
    EXPECT_EQ(QuickLaunchItem::webName(QStringLiteral("https://www.github.com")), QStringLiteral("GitHub.com"));
    EXPECT_EQ(QuickLaunchItem::webName(QStringLiteral("https://apple.com/mac")), QStringLiteral("Apple.com"));
    // Exact and case-sensitive: another spelling of the brand host stays as typed.
    EXPECT_EQ(QuickLaunchItem::webName(QStringLiteral("https://GitHub.com")), QStringLiteral("GitHub.com"));
    // The whole host has to match, so a subdomain keeps its own spelling.
    EXPECT_EQ(QuickLaunchItem::webName(QStringLiteral("https://gist.github.com")), QStringLiteral("gist.github.com"));
    // A URL with no host has nothing to shorten and comes back whole.
    EXPECT_EQ(QuickLaunchItem::webName(QStringLiteral("file:///tmp/x")), QStringLiteral("file:///tmp/x"));
}

class SnapshotMove : public ::testing::Test {
protected:
    // Declared before `snapshot`, whose initialiser copies them. Each test starts with a pinned, b
    // and c below, and the flag unset.
    QuickLaunchItem a = web(QStringLiteral("a")), b = web(QStringLiteral("b")), c = web(QStringLiteral("c"));
    QuickLaunchSnapshot snapshot{1, std::nullopt, {a}, {b, c}};

    std::vector<QString> names(const std::vector<QuickLaunchItem>& list) {
        std::vector<QString> result;
        for (const auto& item : list) result.push_back(item.name);
        return result;
    }
};

TEST_F(SnapshotMove, UnknownIdChangesNothing) {
    // Compares the whole snapshot, so a change to either list or to the flag would show.
    const auto before = snapshot;
    snapshot.move(makeUuid(), true, 0);
    EXPECT_EQ(snapshot, before);
    EXPECT_FALSE(snapshot.hasPinnedOnce.has_value());
}

TEST_F(SnapshotMove, IndexIsClampedAndCountedAfterRemoval) {
    // No index means the end of the target list.
    snapshot.move(b.id, true, std::nullopt);
    EXPECT_EQ(names(snapshot.upper), (std::vector<QString>{"a", "b"}));
    EXPECT_EQ(snapshot.hasPinnedOnce, true);
    // A negative index is clamped to 0.
    snapshot.move(c.id, true, -3);
    EXPECT_EQ(names(snapshot.upper), (std::vector<QString>{"c", "a", "b"}));
    // Taking a out of c, a, b leaves two items, so 99 is clamped to 2 and a goes last.
    snapshot.move(a.id, true, 99);
    EXPECT_EQ(names(snapshot.upper), (std::vector<QString>{"c", "b", "a"}));
    // Within the list, index 1 counts positions after "c" was taken out.
    snapshot.move(c.id, true, 1);
    EXPECT_EQ(names(snapshot.upper), (std::vector<QString>{"b", "c", "a"}));
}

TEST_F(SnapshotMove, UnpinningTheOnlyPinnedShortcutKeepsTheFlag) {
    snapshot.move(a.id, false, 0);
    EXPECT_TRUE(snapshot.upper.empty());
    EXPECT_EQ(names(snapshot.lower), (std::vector<QString>{"a", "b", "c"}));
    // The flag started unset, so moving an item out of the pinned list sets it as well.
    EXPECT_EQ(snapshot.hasPinnedOnce, true);
}

TEST_F(SnapshotMove, ReplaceKeepsThePosition) {
    // The copy keeps c's ID, which is how `replace` finds the entry to overwrite.
    QuickLaunchItem renamed = c;
    renamed.name = QStringLiteral("renamed");
    snapshot.replace(renamed);
    EXPECT_EQ(names(snapshot.lower), (std::vector<QString>{"b", "renamed"}));
    EXPECT_EQ(snapshot.find(c.id)->name, QStringLiteral("renamed"));
}

TEST(QuickLaunchSnapshot, ValidateRefusesBrokenDocuments) {
    // True only for the invalidData kind. A different failure kind counts as not invalid, and an
    // exception of another type escapes and fails the test.
    const auto invalid = [](const QuickLaunchSnapshot& snapshot) {
        try {
            snapshot.validate();
        } catch (const QuickLaunchFailure& failure) {
            return failure.kind() == QuickLaunchFailure::Case::invalidData;
        }
        return false;
    };
    const QuickLaunchItem item = web(QStringLiteral("x"));
    EXPECT_FALSE(invalid({1, std::nullopt, {item}, {web(QStringLiteral(" "))}}));  // a name of one space passes
    // Both lists are empty, so no item can be the cause of the refusal.
    EXPECT_TRUE(invalid({2, std::nullopt, {}, {}}));
    // The same ID in both lists: IDs must be unique across the whole snapshot, not just within one
    // list.
    EXPECT_TRUE(invalid({1, std::nullopt, {item}, {item}}));
    EXPECT_TRUE(invalid({1, std::nullopt, {}, {web(QString())}}));
    EXPECT_TRUE(invalid({1, std::nullopt, {}, {web(QStringLiteral("x"), QStringLiteral("ftp://example.com"))}}));
    EXPECT_TRUE(invalid({1, std::nullopt, {}, {web(QStringLiteral("x"), QStringLiteral("javascript:alert(1)"))}}));
    QuickLaunchItem withoutBookmark = local(QuickLaunchKind::file, QStringLiteral("f"));
    withoutBookmark.bookmark.reset();
    EXPECT_TRUE(invalid({1, std::nullopt, {}, {withoutBookmark}}));
    QuickLaunchItem notAFile = local(QuickLaunchKind::folder, QStringLiteral("f"));
    // The bookmark is still there, so the refusal comes from the URL: a folder needs a file URL.
    notAFile.url = QStringLiteral("https://example.com");
    EXPECT_TRUE(invalid({1, std::nullopt, {}, {notAFile}}));
}

}  // namespace
}  // namespace quillon
