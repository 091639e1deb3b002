/*
 * Launches one web shortcut through the store and checks what the store reports for each way the
 * open can turn out. With no browser chosen the request goes to the workspace's default opener;
 * with an installed one chosen it lands in `applicationOpens`. The answer comes at once or when a
 * test calls the stored completion, and only then do the error, recovery ID, retry and the two
 * counted hooks settle.
 */
#include "StoreFixture.h"

namespace quillon::test {
namespace {

class QuickLaunchWebLaunchTest : public StoreFixture {
protected:
    TempFolder entries;
    DesktopApplication browser;
    QUuid id;
    int launched = 0;
    int launchFailures = 0;

    void SetUp() override {
        browser.id = QStringLiteral("web.desktop");
        browser.path = entries.file(QStringLiteral("web.desktop"));
        browser.name = QStringLiteral("Web");
        browser.mimeTypes = {QStringLiteral("text/html")};
        writeFile(browser.path, "[Desktop Entry]\n");
        workspace.install(browser, {QStringLiteral("http"), QStringLiteral("https")});
        open();
        // Typed without a scheme: the store fills in https, which the first test checks on the
        // opened URL.
        id = addWeb(QStringLiteral("example.com/a"));
        // The counters live in the fixture, so they can still be read after a test has destroyed
        // the store.
        store->setOnLaunch([this] { ++launched; });
        store->setOnLaunchFailure([this] { ++launchFailures; });
    }

    // Looks the item up afresh and returns a copy. The lookup result is dereferenced directly, so
    // `id` must still be in the store.
    QuickLaunchItem item() { return *store->state().find(id); }
    void chooseBrowser(const QString& browserID) { store->setBrowserID([browserID] { return std::optional(browserID); }); }
};

TEST_F(QuickLaunchWebLaunchTest, WithoutAChosenBrowserTheDefaultOpenerIsUsed) {
    EXPECT_TRUE(store->launch(item()));
    EXPECT_EQ(workspace.opened.back(), QUrl(QStringLiteral("https://example.com/a")));
    EXPECT_EQ(launched, 1);

    // From here the opener refuses at once. The false return value carries the failure, so the
    // failure hook stays silent.
    workspace.openSucceeds = false;
    EXPECT_FALSE(store->launch(item()));
    EXPECT_EQ(store->error(), QStringLiteral("无法打开网页，请检查网址后重试。"));
    EXPECT_EQ(store->recoveryID(), id);
    EXPECT_EQ(launchFailures, 0);
}

TEST_F(QuickLaunchWebLaunchTest, ADefaultOpenerThatAnswersLaterDecidesOnlyThen) {
    workspace.answerOpensLater = true;
    // True means only that the request was handed over; neither hook has run yet.
    EXPECT_TRUE(store->launch(item()));
    EXPECT_EQ(launched, 0);
    ASSERT_EQ(workspace.pendingOpens.size(), 1u);
    // The opener exited with a failure: reported like an immediate failure, and the hook runs.
    workspace.pendingOpens[0](false);
    EXPECT_EQ(store->error(), QStringLiteral("无法打开网页，请检查网址后重试。"));
    EXPECT_EQ(store->recoveryID(), id);
    EXPECT_TRUE(store->invalidIDs().contains(id));
    EXPECT_EQ(launchFailures, 1);
    EXPECT_EQ(launched, 0);

    // Two launches: only the second one's answer counts.
    EXPECT_TRUE(store->launch(item()));
    EXPECT_TRUE(store->launch(item()));
    // Index 0 was the failed launch above, so 1 and 2 belong to these two. Answer 1 is superseded
    // and ignored although it reports success; answer 2 counts once and clears both the error and
    // the invalid mark.
    workspace.pendingOpens[1](true);
    EXPECT_EQ(launched, 0);
    workspace.pendingOpens[2](true);
    EXPECT_EQ(launched, 1);
    EXPECT_FALSE(store->error().has_value());
    EXPECT_FALSE(store->invalidIDs().contains(id));
}

TEST_F(QuickLaunchWebLaunchTest, ARefusedAddressKeepsTheEarlierRepair) {
    workspace.openSucceeds = false;
    EXPECT_FALSE(store->launch(item()));
    ASSERT_EQ(store->recoveryID(), id);
    // A rejected edit replaces the error text but keeps the recovery ID, which still points at the
    // shortcut that failed to open.
    EXPECT_FALSE(store->saveWeb(QStringLiteral("example.com/<x>"), id));
    EXPECT_EQ(store->error(), QStringLiteral("请输入有效的网页地址"));
    EXPECT_EQ(store->recoveryID(), id);

    chooseBrowser(browser.id);
    ASSERT_TRUE(store->launch(item()));
    workspace.applicationOpens.back().completion(false);
    ASSERT_TRUE(store->hasRetry());
    // The same rule for the retry left by a failed browser launch: rejected input changes the
    // message, not the retry.
    EXPECT_FALSE(store->saveWeb(QStringLiteral("exa\\mple.com")));
    EXPECT_EQ(store->error(), QStringLiteral("请输入有效的网页地址"));
    EXPECT_TRUE(store->hasRetry());
}

TEST_F(QuickLaunchWebLaunchTest, AChosenBrowserAnswersLaterAndOnlyTheLatestAnswerCounts) {
    chooseBrowser(browser.id);
    EXPECT_TRUE(store->launch(item()));
    EXPECT_TRUE(store->launch(item()));
    ASSERT_EQ(workspace.applicationOpens.size(), 2u);
    EXPECT_EQ(workspace.applicationOpens[0].applicationID, browser.id);
    EXPECT_EQ(launched, 0);

    workspace.applicationOpens[0].completion(false);  // the first launch's answer is stale
    EXPECT_FALSE(store->error().has_value());
    EXPECT_EQ(launchFailures, 0);

    workspace.applicationOpens[1].completion(true);
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(workspace.opened.empty());
}

TEST_F(QuickLaunchWebLaunchTest, ABrowserFailureOffersARelaunch) {
    chooseBrowser(browser.id);
    ASSERT_TRUE(store->launch(item()));
    workspace.applicationOpens.back().completion(false);
    EXPECT_EQ(store->error(), QStringLiteral("无法使用所选浏览器打开网页，请重试或更换浏览器。"));
    EXPECT_EQ(launchFailures, 1);
    // Unlike a failure of the default opener, this one sets no recovery ID; the way out is the
    // retry below, which opens a second request.
    EXPECT_FALSE(store->recoveryID().has_value());

    EXPECT_TRUE(store->retry());
    ASSERT_EQ(workspace.applicationOpens.size(), 2u);
    workspace.applicationOpens.back().completion(true);
    EXPECT_FALSE(store->error().has_value());
    EXPECT_EQ(launched, 1);
}

TEST_F(QuickLaunchWebLaunchTest, AnUninstalledBrowserIsUnavailableEvenForAnotherLetterCase) {
    chooseBrowser(QStringLiteral("WEB.desktop"));
    // The ID differs from the installed one only in case and does not match. launch still returns
    // true; the error and the hook report the failure, and no open is requested.
    EXPECT_TRUE(store->launch(item()));
    EXPECT_EQ(store->error(), QStringLiteral("所选浏览器不可用，请在快捷启动设置中重新选择。"));
    EXPECT_EQ(launchFailures, 1);
    EXPECT_TRUE(workspace.applicationOpens.empty());
}

TEST_F(QuickLaunchWebLaunchTest, AnAnswerAfterTheStoreIsGoneIsDropped) {
    chooseBrowser(browser.id);
    ASSERT_TRUE(store->launch(item()));
    // The workspace still holds the completion once the store is destroyed, so a late answer must
    // neither reach the store nor run its hook.
    store.reset();
    workspace.applicationOpens.back().completion(true);
    EXPECT_EQ(launched, 0);
}

}  // namespace
}  // namespace quillon::test
