/*
 * Drives the quick-launch store through edits, failed writes, retries and undo, comparing the
 * state in memory with the document on disk and the reported error. An edit takes effect in both
 * places or in neither, and one that could not be written stays available to retry(). Tests that
 * need a particular document write it before open(), because a later edit does not read the file
 * again; a retry after a failed read does. blockWrites() and unblockWrites() bracket the edit that
 * has to fail.
 */
#include <QFileInfo>

#include "StoreFixture.h"
#include "platform/foundation/Uuid.h"

namespace quillon::test {
namespace {

const QString kUnreadable = QStringLiteral("无法读取快捷项数据");
const QString kNotSaved = QStringLiteral("快捷项未能保存");

using QuickLaunchStoreTest = StoreFixture;

TEST_F(QuickLaunchStoreTest, StartsEmptyWithoutAFileAndCreatesItPrivatelyOnTheFirstEdit) {
    open();
    EXPECT_TRUE(store->writable());
    EXPECT_TRUE(store->state().lower.empty());
    EXPECT_FALSE(QFileInfo::exists(path));

    addWeb(QStringLiteral("example.com"));
    EXPECT_EQ(fileMode(path), 0600);
    EXPECT_EQ(onDisk(), store->state());
    const auto record = logs.last(QStringLiteral("quickLaunch"), QStringLiteral("state.saved"));
    EXPECT_EQ(record.fields.at(QStringLiteral("pinned")), QStringLiteral("0"));
    EXPECT_EQ(record.fields.at(QStringLiteral("panel")), QStringLiteral("1"));
}

TEST_F(QuickLaunchStoreTest, AnUnreadableFileMakesTheStoreReadOnlyAndIsNeverOverwritten) {
    // Well-formed JSON, yet its version 2 is refused, where version 1 with the same empty lists is
    // accepted below.
    const QByteArray future = R"({"version":2,"upper":[],"lower":[]})";
    writeDocument(future);
    open();
    EXPECT_FALSE(store->writable());
    EXPECT_EQ(store->error(), kUnreadable);

    EXPECT_FALSE(store->saveWeb(QStringLiteral("example.com")));
    EXPECT_FALSE(store->move(makeUuid(), true));
    EXPECT_EQ(store->error(), kUnreadable);
    EXPECT_EQ(readFile(path), future);
    EXPECT_TRUE(logs.events(QStringLiteral("quickLaunch")).empty());

    // The retry of the refused edit reads the repaired file first, then applies the edit.
    writeDocument(R"({"version":1,"upper":[],"lower":[]})");
    // Still refused although the file is repaired: an edit does not read it again, retry() does.
    // The result holds kept.org alone, so the example.com refused earlier is not replayed.
    EXPECT_FALSE(store->saveWeb(QStringLiteral("kept.org")));
    EXPECT_TRUE(store->retry());
    EXPECT_TRUE(store->writable());
    EXPECT_FALSE(store->error().has_value());
    EXPECT_EQ(names(onDisk().lower), (std::vector<QString>{"kept.org"}));
}

TEST_F(QuickLaunchStoreTest, RetryAfterAFailedReadReportsWhetherTheStoreBecameWritable) {
    writeDocument("garbage");
    open();
    EXPECT_FALSE(store->retry());
    EXPECT_EQ(store->error(), kUnreadable);
    // A missing file counts as an empty document, so with no edit waiting the retry succeeds by
    // reading alone.
    QFile::remove(path);
    EXPECT_TRUE(store->retry());
    EXPECT_TRUE(store->writable());
    EXPECT_FALSE(store->hasRetry());
}

TEST_F(QuickLaunchStoreTest, AFailedWriteKeepsStateAndFileAndOffersTheEditAgain) {
    open();
    const QUuid id = addWeb(QStringLiteral("example.com"));
    blockWrites();
    EXPECT_FALSE(store->move(id, true));
    EXPECT_EQ(store->error(), kNotSaved);
    EXPECT_TRUE(store->state().upper.empty());
    EXPECT_EQ(logs.events(QStringLiteral("quickLaunch")).size(), 1u);  // failures are not logged as saved

    unblockWrites();
    // The retry repeats the move, which also sets hasPinnedOnce.
    EXPECT_TRUE(store->retry());
    EXPECT_FALSE(store->error().has_value());
    EXPECT_EQ(names(onDisk().upper), (std::vector<QString>{"example.com"}));
    EXPECT_EQ(onDisk().hasPinnedOnce, true);
}

TEST_F(QuickLaunchStoreTest, RenameTrimsAndRefusesEmptyOrControlCharacters) {
    open();
    const QUuid id = addWeb(QStringLiteral("example.com"));
    EXPECT_FALSE(store->rename(id, QStringLiteral("   ")));
    EXPECT_EQ(store->error(), QStringLiteral("名称不能为空"));
    // A line feed, a zero-width joiner, a line separator and a bell: the refusal covers invisible
    // formatting characters as well as plain control codes.
    for (const QString& bad : {QStringLiteral("a\nb"), QStringLiteral("a\u200Db"), QStringLiteral("a\u2028b"), QStringLiteral("a\u0007b")}) {
        EXPECT_FALSE(store->rename(id, bad));
        EXPECT_EQ(store->error(), QStringLiteral("名称不能包含换行或控制字符"));
    }
    EXPECT_FALSE(store->rename(makeUuid(), QStringLiteral("x")));

    EXPECT_TRUE(store->rename(id, QStringLiteral("  工作台  ")));
    const auto item = onDisk().find(id);
    EXPECT_EQ(item->name, QStringLiteral("工作台"));
    EXPECT_EQ(item->customName, QStringLiteral("工作台"));
    EXPECT_FALSE(store->error().has_value());
}

TEST_F(QuickLaunchStoreTest, WebShortcutsKeepAnAutomaticNameInStepWithTheAddress) {
    open();
    addWeb(QStringLiteral("first.org"));
    const QUuid id = addWeb(QStringLiteral("www.example.com"));
    EXPECT_EQ(names(store->state().lower), (std::vector<QString>{"first.org", "example.com"}));
    EXPECT_EQ(store->state().lower.back().url, QStringLiteral("https://www.example.com"));

    EXPECT_TRUE(store->saveWeb(QStringLiteral("other.org"), id));
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("other.org"));

    // A name given once survives later saves that pass none; a blank one, as in the last save,
    // removes it and returns to the automatic name. rename() instead refuses a blank name.
    EXPECT_TRUE(store->saveWeb(QStringLiteral("other.org"), id, QStringLiteral(" 我的站点 ")));
    EXPECT_TRUE(store->saveWeb(QStringLiteral("third.org"), id));
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("我的站点"));

    EXPECT_TRUE(store->saveWeb(QStringLiteral("third.org"), id, QStringLiteral("  ")));
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("third.org"));
    EXPECT_FALSE(store->state().find(id)->customName.has_value());
}

TEST_F(QuickLaunchStoreTest, RefusedAddressesChangeNothingButTheError) {
    open();
    const QUuid id = addWeb(QStringLiteral("example.com"));
    const auto before = store->state();
    EXPECT_FALSE(store->saveWeb(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(store->error(), QStringLiteral("请输入有效的网页地址"));
    EXPECT_FALSE(store->saveWeb(QStringLiteral("file:///etc/passwd"), id));
    // A good address does not carry a bad name through: the whole edit is refused.
    EXPECT_FALSE(store->saveWeb(QStringLiteral("ok.org"), id, QStringLiteral("a\nb")));
    EXPECT_EQ(store->error(), QStringLiteral("名称不能包含换行或控制字符"));
    EXPECT_EQ(store->state(), before);
    EXPECT_EQ(onDisk(), before);
}

TEST_F(QuickLaunchStoreTest, ARefusedAddressKeepsTheRetryOfAnEarlierFailedWrite) {
    open();
    const QUuid id = addWeb(QStringLiteral("example.com"));
    blockWrites();
    ASSERT_FALSE(store->move(id, true));
    ASSERT_TRUE(store->hasRetry());

    // This refusal replaces the message but not the pending move, so the retry below still pins
    // example.com.
    EXPECT_FALSE(store->saveWeb(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(store->error(), QStringLiteral("请输入有效的网页地址"));
    EXPECT_TRUE(store->hasRetry());

    unblockWrites();
    EXPECT_TRUE(store->retry());
    EXPECT_EQ(names(onDisk().upper), (std::vector<QString>{"example.com"}));
}

TEST_F(QuickLaunchStoreTest, UndoPutsTheLastRemovedShortcutBackInPlaceOnce) {
    open();
    const QUuid a = addWeb(QStringLiteral("a.org")), b = addWeb(QStringLiteral("b.org")), c = addWeb(QStringLiteral("c.org"));
    // Pinning in this order gives upper a, b, c, so b has a neighbour on both sides and its return
    // to the middle can be told from an append.
    for (const QUuid& id : {a, b, c}) ASSERT_TRUE(store->move(id, true));

    EXPECT_TRUE(store->remove(b));
    EXPECT_EQ(names(store->state().upper), (std::vector<QString>{"a.org", "c.org"}));
    EXPECT_TRUE(store->undoRemove());
    EXPECT_EQ(names(onDisk().upper), (std::vector<QString>{"a.org", "b.org", "c.org"}));
    EXPECT_FALSE(store->undoRemove());

    // Just the latest removal is remembered: removing a and then c leaves b, undo brings back c,
    // and a stays gone.
    EXPECT_TRUE(store->remove(a));
    EXPECT_TRUE(store->remove(c));
    EXPECT_TRUE(store->undoRemove());
    EXPECT_EQ(names(store->state().upper), (std::vector<QString>{"b.org", "c.org"}));
    EXPECT_FALSE(store->undoRemove());
}

TEST_F(QuickLaunchStoreTest, UndoIsRefusedWhileTheShortcutExistsAgain) {
    open();
    const QUuid id = addWeb(QStringLiteral("a.org"));
    const auto item = *store->state().find(id);
    ASSERT_TRUE(store->remove(id));
    // Puts the same id back by another route; undoing then would leave two items with one id. The
    // refusal keeps removed() set.
    ASSERT_TRUE(store->change([item](QuickLaunchSnapshot& snapshot) { snapshot.lower.push_back(item); }));
    EXPECT_FALSE(store->undoRemove());
    EXPECT_TRUE(store->removed().has_value());
}

TEST_F(QuickLaunchStoreTest, AFailedRemovalRetriesTheRemoval) {
    open();
    const QUuid id = addWeb(QStringLiteral("a.org"));
    blockWrites();
    EXPECT_FALSE(store->remove(id));
    // Nothing was removed yet, so there is nothing to undo; the retry performs the removal and
    // records it for undoRemove().
    EXPECT_FALSE(store->removed().has_value());
    unblockWrites();
    EXPECT_TRUE(store->retry());
    EXPECT_FALSE(store->state().contains(id));
    EXPECT_TRUE(store->undoRemove());
}

TEST_F(QuickLaunchStoreTest, RemovedShortcutsLeaveTheInvalidSet) {
    open();
    const QUuid id = addWeb(QStringLiteral("a.org"));
    workspace.openSucceeds = false;
    // The fixture's workspace fails within the call, so the id is marked by the time launch()
    // returns.
    EXPECT_FALSE(store->launch(*store->state().find(id)));
    EXPECT_TRUE(store->invalidIDs().contains(id));
    EXPECT_TRUE(store->remove(id));
    EXPECT_TRUE(store->invalidIDs().isEmpty());
}

TEST_F(QuickLaunchStoreTest, SubscribersHearEachPublishedChangeAfterItIsInPlace) {
    open();
    std::vector<std::string> heard;
    // The handlers read the store while being notified, so the recorded values prove that it was
    // already updated. In the last edit the state is announced before the error clears; the first
    // edit announces no error change, as there was none to clear.
    QObject::connect(store.get(), &QuickLaunchStore::stateChanged, [&] { heard.push_back("state:" + std::to_string(store->state().lower.size())); });
    QObject::connect(store.get(), &QuickLaunchStore::errorChanged, [&] { heard.push_back(store->error() ? "error" : "no error"); });
    addWeb(QStringLiteral("a.org"));
    EXPECT_FALSE(store->saveWeb(QStringLiteral("not an address")));
    addWeb(QStringLiteral("b.org"));
    EXPECT_EQ(heard, (std::vector<std::string>{"state:1", "error", "state:2", "no error"}));
}

TEST_F(QuickLaunchStoreTest, RetryActionsDoNothingOnceTheStoreIsGone) {
    open();
    addWeb(QStringLiteral("a.org"));
    blockWrites();
    EXPECT_FALSE(store->move(store->state().lower.front().id, true));
    // The returned callable may outlive the store and must then return false and write nothing.
    const auto retry = store->retryOperation();
    ASSERT_TRUE(retry);
    store.reset();
    unblockWrites();
    EXPECT_FALSE(retry());
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace quillon::test
