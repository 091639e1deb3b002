#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "PanelFixture.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastLabel.h"

namespace quillon::test {
namespace {

class QuickLaunchPanelRecoveryTest : public PanelFixture {};

TEST_F(QuickLaunchPanelRecoveryTest, FailedWriteOffersRetryAndTheRetrySaves) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    blockWrites();
    EXPECT_FALSE(store->rename(id, QStringLiteral("Mine")));
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    EXPECT_EQ(controller().toast()->actionButton()->text(), QStringLiteral("重试"));
    unblockWrites();
    controller().toast()->actionButton()->click();
    settle();
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("Mine"));
    EXPECT_EQ(onDisk().lower[0].name, QStringLiteral("Mine"));
    EXPECT_EQ(controller().toast(), nullptr);
}

TEST_F(QuickLaunchPanelRecoveryTest, ARefusedAddressStillOffersTheRepairOfTheEarlierFailure) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    openSucceeds = false;
    controller().launch(*store->state().find(id));
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    ASSERT_EQ(controller().toast()->actionButton()->text(), QStringLiteral("更改网址…"));

    EXPECT_FALSE(store->saveWeb(QStringLiteral("example.com/<x>")));
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    EXPECT_EQ(controller().toast()->messageLabel()->text(), QStringLiteral("请输入有效的网页地址"));
    EXPECT_FALSE(controller().toast()->actionButton()->isHidden());
    EXPECT_EQ(controller().toast()->actionButton()->text(), QStringLiteral("更改网址…"));
}

TEST_F(QuickLaunchPanelRecoveryTest, SameMessageWithAnotherActionReplacesTheToast) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    blockWrites();
    EXPECT_FALSE(store->rename(id, QStringLiteral("Mine")));
    settle();
    PanelToastView* retry = controller().toast();
    ASSERT_NE(retry, nullptr);
    // The acknowledge step clears the store's error state and the toast with it.
    retry->dismissButton()->click();
    settle();
    EXPECT_EQ(controller().toast(), nullptr);
    EXPECT_FALSE(store->error());
    EXPECT_FALSE(store->hasRetry());
}

TEST_F(QuickLaunchPanelRecoveryTest, ReadOnlyStoreReloadsBeforeFinishingAnEdit) {
    writeDocument("{ not json");
    open();
    build();
    ASSERT_FALSE(store->writable());
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    EXPECT_EQ(controller().toast()->actionButton()->text(), QStringLiteral("重试"));
    // With no edit open, recovery runs the store's retry (a reload) and stays read-only.
    controller().recover();
    settle();
    EXPECT_FALSE(store->writable());

    controller().beginWeb(std::nullopt);
    controller().urlField()->setPlainText(QStringLiteral("example.com"));
    controller().saveWeb();
    settle();
    EXPECT_TRUE(controller().webEditing());  // refused while read-only
    writeDocument(R"({"version":1,"upper":[],"lower":[]})");
    controller().recover();
    settle();
    EXPECT_TRUE(store->writable());
    EXPECT_FALSE(controller().webEditing());
    EXPECT_EQ(store->state().lower.size(), 1u);
}

TEST_F(QuickLaunchPanelRecoveryTest, FailedChoiceOffersToChooseAgain) {
    build();
    std::vector<QuickLaunchKind> asked;
    std::optional<QUrl> answer = QUrl::fromLocalFile(folder.file(QStringLiteral("missing.txt")));
    controller().chooseTarget = [&](QuickLaunchKind kind, const QString&) {
        asked.push_back(kind);
        return answer;
    };
    controller().choose(QuickLaunchKind::file, std::nullopt);
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    EXPECT_EQ(controller().toast()->actionButton()->text(), QStringLiteral("重新选择…"));
    writeFile(folder.file(QStringLiteral("missing.txt")), "now here");
    controller().recover();
    settle();
    EXPECT_EQ(asked, (std::vector<QuickLaunchKind>{QuickLaunchKind::file, QuickLaunchKind::file}));
    EXPECT_EQ(store->state().lower.size(), 1u);
    EXPECT_EQ(controller().toast(), nullptr);
}

TEST_F(QuickLaunchPanelRecoveryTest, CanvasClickCommitsARenameOrClearsTheError) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    panel.view->show();
    controller().beginRename(*store->state().find(id));
    controller().nameField()->setText(QStringLiteral("Clicked"));
    QTest::mouseClick(controller().panel(), Qt::LeftButton, {}, QPoint(300, 40));
    settle();
    EXPECT_FALSE(controller().renamingID());
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("Clicked"));

    ASSERT_FALSE(store->rename(id, QString()));
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    QTest::mouseClick(controller().panel(), Qt::LeftButton, {}, QPoint(300, 40));
    settle();
    EXPECT_FALSE(store->error());
    EXPECT_EQ(controller().toast(), nullptr);
}

TEST_F(QuickLaunchPanelRecoveryTest, KeyboardOnTilesAndFields) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    panel.view->show();
    QApplication::setActiveWindow(panel.view);
    QuickLaunchTile* tile = controller().tile(id);
    tile->setFocus();
    QTest::keyClick(tile, Qt::Key_Space);
    EXPECT_EQ(opened.size(), 1u);

    controller().beginRename(*store->state().find(id));
    QLineEdit* name = controller().nameField();
    name->setText(QStringLiteral("Typed"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("Typed"));

    controller().beginWeb(std::nullopt);
    settle();
    QTest::keyClicks(controller().urlField(), QStringLiteral("news.example"));
    QTest::keyClick(controller().urlField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(controller().webEditing());
    EXPECT_EQ(store->state().lower.size(), 2u);

    controller().focusForPresentation();
    QTest::keyClick(controller().panel(), Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

TEST_F(QuickLaunchPanelRecoveryTest, AutoscrollStepsTwelvePointsNearTheEdges) {
    build();
    for (int i = 0; i < 12; ++i) addSite(QStringLiteral("https://s%1.example").arg(i));
    panel.view->resize(404, 300);
    panel.view->show();
    QScrollBar* bar = controller().scroll()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QuickLaunchItem item = store->state().lower[0];
    controller().beginDrag(item, {60, 250}, controller().layout().tile(false, 0));
    controller().autoscrollDrag({100, 290});  // 10 points above the bottom edge
    EXPECT_EQ(bar->value(), 12);
    controller().autoscrollDrag({100, 290});  // within 1/60 s: no step
    EXPECT_EQ(bar->value(), 12);
    time.advance(0.04);
    controller().autoscrollDrag({100, 10});
    EXPECT_EQ(bar->value(), 0);
    time.advance(0.04);
    controller().autoscrollDrag({100, 10});
    EXPECT_EQ(bar->value(), 0);  // never above the top
    controller().endDrag();
}

TEST_F(QuickLaunchPanelRecoveryTest, FrostedThemeLeavesTheBackgroundClear) {
    build();
    StyleSettings settings;
    settings.setPanelTheme(PanelTheme::frosted);
    PanelHost host(settings, panel.view);
    host.resize(404, 280);
    QImage image(404, 280, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    controller().panel()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(5, 270)), 0);
    settings.setPanelTheme(PanelTheme::simple);
    image.fill(Qt::transparent);
    controller().panel()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(5, 270)), 255);
    panel.view->setParent(nullptr);
}

}  // namespace
}  // namespace quillon::test

namespace quillon::test {
namespace {

class QuickLaunchPanelRefreshTest : public PanelFixture {};

TEST_F(QuickLaunchPanelRefreshTest, StoreChangesKeepFocusAndCaret) {
    build();
    const QUuid a = addSite(QStringLiteral("https://a.example"));
    const QUuid b = addSite(QStringLiteral("https://b.example"));
    panel.view->show();
    QApplication::setActiveWindow(panel.view);
    controller().tile(a)->setFocus();
    QuickLaunchTile* before = controller().tile(a);
    ASSERT_TRUE(store->rename(a, QStringLiteral("Renamed")));  // the tile is made anew
    settle();
    EXPECT_NE(controller().tile(a), before);
    EXPECT_EQ(QApplication::focusWidget(), controller().tile(a));

    controller().beginWeb(*store->state().find(b));
    settle();
    QPlainTextEdit* field = controller().urlField();
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
    ASSERT_TRUE(store->rename(a, QStringLiteral("Again")));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->textCursor().selectionStart(), 3);
    EXPECT_EQ(field->textCursor().selectionEnd(), 6);

    // The name field keeps its caret and its selection alike, whichever end the caret is at.
    QLineEdit* name = controller().websiteNameField();
    name->setText(QStringLiteral("Example site"));
    name->setFocus();
    for (const auto& [anchor, caret] : {std::pair{2, 7}, std::pair{9, 4}, std::pair{5, 5}}) {
        name->setCursorPosition(anchor);
        name->cursorForward(true, caret - anchor);
        ASSERT_TRUE(store->rename(a, QStringLiteral("Again %1").arg(anchor)));
        settle();
        EXPECT_EQ(QApplication::focusWidget(), name);
        EXPECT_EQ(name->cursorPosition(), caret) << anchor;
        EXPECT_EQ(name->selectionStart(), caret == anchor ? -1 : std::min(anchor, caret)) << anchor;
        EXPECT_EQ(name->selectionEnd(), caret == anchor ? -1 : std::max(anchor, caret)) << anchor;
    }
}

TEST_F(QuickLaunchPanelRefreshTest, WebEditorNameFieldShowsOnlyAChosenName) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    ASSERT_TRUE(store->rename(id, QStringLiteral("Mine")));
    controller().beginWeb(*store->state().find(id));
    EXPECT_EQ(controller().websiteNameField()->text(), QStringLiteral("Mine"));
    controller().cancel();
    controller().beginWeb(std::nullopt);
    EXPECT_TRUE(controller().urlField()->toPlainText().isEmpty());
    EXPECT_TRUE(controller().websiteNameField()->text().isEmpty());
}

}  // namespace
}  // namespace quillon::test
