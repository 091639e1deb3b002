// The motto panel's frame: height reports to the panel window, the header of each page,
// the empty-archive notice, Escape, and reduced motion.
#include <QLabel>

#include "motto-panel/MottoPanelHeader.h"
#include "tests/mottos/MottoPanelFixture.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelBackTitle.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class MottoPanelFrameTest : public MottoPanelFixture {};

TEST_F(MottoPanelFrameTest, ContentHeightsBecomePanelHeightsOnlyWhenTheyChange) {
    startWith(threeShown());
    MottoPanelController& panel = drive();
    panel.contentHeightChanged(0);  // nothing laid out yet
    EXPECT_TRUE(resizes.empty());

    struct Case {
        double content;
        double reported;
    };
    for (const Case& c : {Case{150, 260}, Case{300.2, 363}, Case{300.4, 363}, Case{700, 640}}) {
        panel.contentHeightChanged(c.content);
        EXPECT_EQ(resizes.back().first, c.reported) << c.content;
    }
    // 363 twice (300.2 and 300.4 round to the same point) told the panel once.
    EXPECT_EQ(resizes.size(), 3u);
    EXPECT_EQ(sizing.naturalHeight(), 762);

    // A lower maximum re-clamps the same natural height without new layout.
    sizing.setMaximumHeight(500);
    EXPECT_EQ(resizes.back(), std::make_pair(500.0, false));
}

TEST_F(MottoPanelFrameTest, TheArchivePageKeepsTheListPageHeight) {
    startWith(threeShown());
    MottoPanelController& panel = drive();
    panel.contentHeightChanged(300);
    store->setArchivePage(true);
    panel.contentHeightChanged(100);
    panel.contentHeightChanged(500);
    EXPECT_EQ(resizes.size(), 1u);
    EXPECT_EQ(sizing.naturalHeight(), 362);

    store->setArchivePage(false);
    panel.contentHeightChanged(300);  // the list as it was: no new report
    EXPECT_EQ(resizes.size(), 1u);
    panel.contentHeightChanged(320);
    EXPECT_EQ(resizes.back().first, 382);
}

TEST_F(MottoPanelFrameTest, FirstUseAndTheFirstDraftAreBoth352High) {
    startWith(MottoSnapshot::initial());
    MottoPanelController& panel = drive();
    panel.appear();
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes.back().first, 352);

    store->beginEditing(std::nullopt);  // the focused composer
    panel.contentHeightChanged(120);
    EXPECT_EQ(resizes.size(), 1u);

    // Saving the first motto leads to the list, which reports its own height.
    store->updateDraft(QStringLiteral("先完成，再完美"));
    ASSERT_TRUE(store->saveDraft());
    panel.contentHeightChanged(150);
    EXPECT_EQ(resizes.back().first, 260);
    // Archiving the last motto brings the first-use page back at once.
    store->archive(item(QStringLiteral("先完成，再完美")));
    EXPECT_EQ(resizes.back().first, 352);
}

TEST_F(MottoPanelFrameTest, ReducedMotionChangesResizeOnceWithTheCurrentHeight) {
    open(threeShown());
    const size_t before = resizes.size();
    const double height = std::min(sizing.naturalHeight(), sizing.maximumHeight());
    motion.set(true);
    ASSERT_EQ(resizes.size(), before + 1);
    EXPECT_EQ(resizes.back(), std::make_pair(height, true));
    motion.set(true);  // no change, no call
    EXPECT_EQ(resizes.size(), before + 1);
}

TEST_F(MottoPanelFrameTest, TheListReportsItsLaidOutHeightUnderTheHeader) {
    open(threeShown());
    const double content = list().contentHeight();
    EXPECT_GT(content, 3 * 50);
    EXPECT_EQ(sizing.naturalHeight(), std::max(std::ceil(content + 62), 260.0));
    EXPECT_EQ(controller->reportedHeight(), std::min(sizing.naturalHeight(), 640.0));
}

TEST_F(MottoPanelFrameTest, TheHeaderFollowsThePage) {
    open(threeShown());
    MottoPanelHeader* header = view->header();
    EXPECT_EQ(header->height(), 62);
    auto* title = qobject_cast<QLabel*>(header->title());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("座右铭"));
    ASSERT_NE(header->archiveButton(), nullptr);
    EXPECT_EQ(header->archiveButton()->label(), QStringLiteral("查看已归档座右铭"));
    EXPECT_EQ(header->settingsButton()->label(), QStringLiteral("座右铭设置"));

    click(header->settingsButton());
    EXPECT_EQ(settingsOpened, 1);
    click(header->archiveButton());
    EXPECT_TRUE(store->archivePage());
    ASSERT_NE(header->backTitle(), nullptr);
    EXPECT_EQ(header->backTitle()->title(), QStringLiteral("已归档座右铭"));
    EXPECT_EQ(header->backTitle()->backLabel(), QStringLiteral("返回座右铭"));
    EXPECT_EQ(header->archiveButton(), nullptr);
    click(header->backTitle());
    EXPECT_FALSE(store->archivePage());
}

TEST_F(MottoPanelFrameTest, TheEmptyArchiveNoticeShowsOnlyOverAnEmptyArchive) {
    open(threeShown());
    EXPECT_FALSE(view->emptyArchiveNotice()->isVisible());
    store->setArchivePage(true);
    settle();
    EXPECT_TRUE(view->emptyArchiveNotice()->isVisible());
    EXPECT_EQ(view->emptyArchiveNotice()->text(), QStringLiteral("暂无归档座右铭"));
    EXPECT_EQ(view->emptyArchiveNotice()->geometry(), view->rect());
    EXPECT_TRUE(view->emptyArchiveNotice()->testAttribute(Qt::WA_TransparentForMouseEvents));

    store->setArchivePage(false);
    store->archive(item(QStringLiteral("A")));
    store->setArchivePage(true);
    settle();
    EXPECT_FALSE(view->emptyArchiveNotice()->isVisible());
}

TEST_F(MottoPanelFrameTest, EscapeEndsTheInnermostActivityFirst) {
    open(threeShown());
    MottoPanelController& panel = *controller;
    // A drag with the confirmation open: the first Escape only cancels the drag.
    panel.setDragFrames(list().measureFrames());
    panel.askToDelete(item(QStringLiteral("A")));
    panel.updateDrag(item(QStringLiteral("B")), 0, 100);
    ASSERT_TRUE(panel.drag());
    key(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel.drag());
    EXPECT_TRUE(panel.dragCancelled());
    EXPECT_TRUE(panel.deleting());
    EXPECT_EQ(closes, 0);
    panel.escape();  // the confirmation itself holds the keyboard; the order is the controller's
    EXPECT_FALSE(panel.deleting());
    EXPECT_EQ(store->snapshot().active().size(), 3);
    panel.escape();
    EXPECT_EQ(closes, 1);

    // On the archive page with a draft open: the draft first, then the page.
    store->setArchivePage(true);
    store->beginEditing(std::nullopt);
    panel.escape();
    EXPECT_FALSE(store->draft());
    EXPECT_TRUE(store->archivePage());
    panel.escape();
    EXPECT_FALSE(store->archivePage());
    EXPECT_EQ(closes, 1);
}

TEST_F(MottoPanelFrameTest, HidingThePanelEndsTheDragAndResumesTheToast) {
    open(threeShown());
    controller->setDragFrames(list().measureFrames());
    controller->updateDrag(item(QStringLiteral("A")), 0, 100);
    store->archive(item(QStringLiteral("B")));
    store->pauseFeedback(true);
    time.advance(10);
    view->hide();
    EXPECT_FALSE(controller->drag());
    time.advance(2.9);  // the toast kept its remaining time
    EXPECT_TRUE(store->feedback());
    time.advance(0.5);
    EXPECT_FALSE(store->feedback());
}

}  // namespace
