// The motto panel's toast and deletion confirmation: action titles, undo, the link back
// from the archive page, the confirmation's text and what it blocks.
#include <QAccessible>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QTest>

#include "motto-panel/MottoArchivePage.h"
#include "motto-panel/MottoItemMenu.h"
#include "motto-panel/MottoPanelTexts.h"
#include "tests/mottos/MottoPanelFixture.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/StrayWindows.h"
#include "tests/support/QuestionCoverCheck.h"
#include "ui-kit/confirmation/ConfirmationTextBlock.h"
#include "ui-kit/confirmation/ConfirmationButton.h"
#include "ui-kit/viewport/PanelViewport.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class MottoPanelToastTest : public MottoPanelFixture {
protected:
    // Gives three distinct answers: the action's title, an empty optional for a toast without an
    // action, and the words "no toast" when none is shown. A test expecting no action therefore
    // cannot pass merely because the toast is missing.
    std::optional<QString> actionTitle() {
        return view->toast() ? view->toast()->content().actionTitle : std::optional<QString>(QStringLiteral("no toast"));
    }
};

// Needs no panel, since the title is worked out from the feedback and one flag alone. The motto's
// title is the same in each case and the id is random, so neither can decide the result.
TEST(MottoToastActionTitle, FollowsTheDetailAndTheUndoFlagOnly) {
    struct Case {
        const char* detail;
        bool undo;
        bool archiveLink;
        std::optional<QString> title;
    };
    // Undo wins over the link: an archived motto with both flags set still offers to undo the
    // archive. Without undo, the link flag decides between the way back to the list and no action
    // at all.
    for (const Case& c : {Case{"已归档", true, false, QStringLiteral("撤销归档")},
                          Case{"已归档", true, true, QStringLiteral("撤销归档")},
                          Case{"已删除", true, false, QStringLiteral("撤销删除")},
                          Case{"已恢复", false, true, QStringLiteral("查看座右铭")},
                          Case{"已恢复", false, false, std::nullopt}}) {
        const Feedback feedback{QUuid::createUuid(), QStringLiteral("先完成"), QString::fromUtf8(c.detail), c.undo};
        EXPECT_EQ(MottoPanelTexts::toastActionTitle(feedback, c.archiveLink), c.title) << c.detail;
    }
}

TEST_F(MottoPanelToastTest, AnArchiveIsUndoneFromItsToast) {
    open(threeShown());
    // Created once the panel is open and before the archive, so that the windows it reports are
    // those the toast brings up.
    StrayWindows strays;
    row(2)->menu()->perform(MottoMenuCommand::archive);
    settle();
    ASSERT_NE(view->toast(), nullptr);
    EXPECT_TRUE(strays.shown().isEmpty()) << "the toast showed windows of its own: " << strays.describe().toStdString();
    EXPECT_EQ(view->toast()->content().feedback.title, QStringLiteral("B"));
    EXPECT_EQ(actionTitle(), QStringLiteral("撤销归档"));
    EXPECT_EQ(list().bottomSpacer()->height(), 64);  // room for the toast

    // Runs the toast's action directly, without a click. B must come back to its old place between
    // A and C, not to the end.
    view->toast()->content().action();
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(store->feedback());
    // The spacer drops from 64 back to 18, giving up the 46 points it had added for the toast.
    EXPECT_EQ(list().bottomSpacer()->height(), 18);
}

TEST_F(MottoPanelToastTest, HoveringTheToastHoldsItsTimeAndLeavingGivesTheRestBack) {
    open(threeShown());
    row(1)->menu()->perform(MottoMenuCommand::archive);
    settle();
    // The toast lasts three seconds. One passes here, ten pass under the pointer without counting,
    // and then 1.5 and 1 more pass: 3.5 counted seconds, so it is gone. Had leaving started a
    // fresh three seconds, only 2.5 would have passed and the last check would fail.
    time.advance(1);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(view->toast(), &enter);
    time.advance(10);
    EXPECT_TRUE(store->feedback());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view->toast(), &leave);
    time.advance(1.5);
    EXPECT_TRUE(store->feedback());  // two seconds were left, not a fresh three
    time.advance(1);
    EXPECT_FALSE(store->feedback());
}

TEST_F(MottoPanelToastTest, AFailedUndoKeepsTheToastAndShowsTheError) {
    open(threeShown());
    row(2)->menu()->perform(MottoMenuCommand::archive);
    settle();
    // The file has to go first, because a folder cannot be made where a file stands. With a folder
    // at the path, saving the undo fails.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));  // the file can no longer be written
    view->toast()->content().action();
    settle();
    // The toast stays, so the undo can be tried again, and the list still shows the archived state
    // because the change was not kept.
    EXPECT_TRUE(store->feedback());
    ASSERT_NE(list().errorLine(), nullptr);
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(MottoPanelToastTest, DeletingAsksFirstAndIsUndoneFromTheToast) {
    // The second motto spans two lines, to check that its break survives in the question's text
    // and again after the undo.
    open(snapshotOf({motto(1, "A"), motto(2, QStringLiteral("先完成\n再完美"))}));
    row(2)->menu()->perform(MottoMenuCommand::deleteItem);
    settle();
    PanelDeletionConfirmation* confirmation = view->confirmation();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->content().title, QStringLiteral("删除这句座右铭？"));
    EXPECT_EQ(confirmation->content().detail, QStringLiteral("“先完成\n再完美”将被删除。\n删除后可在提示中撤销。"));
    EXPECT_EQ(confirmation->deleteButton()->objectName(), QStringLiteral("motto-delete-confirm"));
    EXPECT_EQ(confirmation->cancelButton()->objectName(), QStringLiteral("motto-delete-cancel"));
    // The panel behind takes no clicks while the question is open.
    EXPECT_TRUE(view->findChild<PanelViewport*>()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // First round: cancelling removes the question, deletes nothing and lets clicks through to the
    // panel again. The second round asks anew and confirms.
    click(confirmation->cancelButton());
    EXPECT_EQ(view->confirmation(), nullptr);
    EXPECT_EQ(store->snapshot().items.size(), 2);
    EXPECT_FALSE(view->findChild<PanelViewport*>()->testAttribute(Qt::WA_TransparentForMouseEvents));

    row(2)->menu()->perform(MottoMenuCommand::deleteItem);
    settle();
    StrayWindows strays;
    click(view->confirmation()->deleteButton());
    EXPECT_EQ(view->confirmation(), nullptr);
    EXPECT_EQ(listed(), std::vector<std::string>{"A"});
    EXPECT_EQ(actionTitle(), QStringLiteral("撤销删除"));
    // A window flashing up would take the keyboard from the panel and close it.
    EXPECT_TRUE(strays.shown().isEmpty()) << "the toast showed windows of its own: " << strays.describe().toStdString();
    // Escape goes past the finished delete: it closes the panel, it does not undo.
    controller->escape();
    EXPECT_EQ(listed(), std::vector<std::string>{"A"});
    EXPECT_EQ(closes, 1);
    view->toast()->content().action();
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "先完成\n再完美"}));
}

// Behind the open question a screen reader meets only the question, and neither the
// keyboard nor an accessibility action reaches the header or the list until it is answered.
TEST_F(MottoPanelToastTest, BehindTheDeleteQuestionNothingIsAnnouncedOrTakesInput) {
    open(threeShown());
    // What a screen reader meets with no question open. It serves twice: none of these names may
    // be met behind the question, and exactly this list must return after cancelling.
    const QStringList before = accessibleNamesMet(view.get());
    ASSERT_TRUE(before.contains(QStringLiteral("B")));
    ASSERT_TRUE(before.contains(QStringLiteral("添加座右铭")));
    row(2)->menu()->perform(MottoMenuCommand::deleteItem);
    settle();
    ASSERT_NE(view->confirmation(), nullptr);

    const QStringList met = accessibleNamesMet(view.get());
    EXPECT_TRUE(met.contains(QStringLiteral("删除这句座右铭？"))) << met.join(QStringLiteral(" | ")).toStdString();
    for (const QString& behind : before) {
        // contains compares whole names, so the question's detail may quote “B” without counting
        // as the row named B.
        EXPECT_FALSE(met.contains(behind)) << behind.toStdString() << " in " << met.join(QStringLiteral(" | ")).toStdString();
    }

    // An accessibility press on the add control and on a motto, and Return on a motto.
    for (QWidget* target : {list().addButton(), row(1)->textColumn()}) {
        // The press goes through the accessibility interface and not the mouse, so blocking clicks
        // alone would not stop it.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(target);
        ASSERT_NE(node->actionInterface(), nullptr);
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the text, past the window's focus handling, so the row itself must refuse
    // the key.
    QCoreApplication::sendEvent(row(1)->textColumn(), &enter);
    settle();
    EXPECT_FALSE(store->draft()) << "nothing opened under the question";
    EXPECT_FALSE(list().addButton()->isEnabled());
    EXPECT_FALSE(view->header()->isEnabled());
    EXPECT_NE(view->confirmation(), nullptr);

    click(view->confirmation()->cancelButton());
    EXPECT_EQ(accessibleNamesMet(view.get()), before);
    EXPECT_TRUE(view->header()->isEnabled());
    // The same press that did nothing under the question now opens the editor, which shows that it
    // was the question that held it back.
    QAccessible::queryAccessibleInterface(row(1)->textColumn())->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(store->editingID(), mottoID(1));
}

// The same holds as for every panel's question, and the focus goes back to the motto whose
// menu asked.
TEST_F(MottoPanelToastTest, TheDeleteQuestionCoversThePanelAndGivesTheFocusBack) {
    open(threeShown());
    // Sums up in one string what a stray action could change, for example "0 editing 0 items 3"
    // with no draft and three mottos, so that any effect shows as a different string.
    const auto effects = [this] {
        return std::to_string(store->draft().has_value()) + " editing " + std::to_string(store->editingID().has_value()) +
               " items " + std::to_string(store->snapshot().items.size());
    };
    // The widgets are given as functions because the question does not exist until its opener has
    // run. Rows 1 and 3 are tried as targets behind it, while row 2, whose menu asks, is where the
    // focus must return.
    const std::vector<QuestionCoverCase> cases = {
        {"delete", QStringLiteral("删除这句座右铭？"), [this] { row(2)->menu()->perform(MottoMenuCommand::deleteItem); },
         [this] { return static_cast<QWidget*>(view->confirmation()); },
         [this] { return std::vector<QWidget*>{list().addButton(), row(1)->textColumn(), row(3)->textColumn()}; },
         effects, [this] { QTest::keyClick(view->window()->focusWidget(), Qt::Key_Escape); }, [] { settle(); }},
    };
    for (const QuestionCoverCase& question : cases) expectQuestionCoversPanel(view.get(), row(2)->textColumn(), question);
}

// Unlike a failed undo, which keeps its toast, a failed delete leaves no toast: nothing was
// deleted, so there is nothing to undo. The question still closes, the error line reports the
// failure and all three mottos stay.
TEST_F(MottoPanelToastTest, ARefusedDeleteStillClosesTheConfirmation) {
    open(threeShown());
    row(1)->menu()->perform(MottoMenuCommand::deleteItem);
    settle();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    click(view->confirmation()->deleteButton());
    EXPECT_EQ(view->confirmation(), nullptr);
    EXPECT_EQ(view->toast(), nullptr);
    ASSERT_NE(list().errorLine(), nullptr);
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(MottoPanelToastTest, ARestoreOnTheArchivePageLinksBackToTheList) {
    open(snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::displayed, Date(799990000.0))}));
    store->setArchivePage(true);
    settle();
    auto* archive = list().content()->findChild<MottoArchivePage*>();
    ASSERT_NE(archive, nullptr);
    // B is the only archived motto, so the first restore button is its own.
    click(archive->restoreButtons().first());
    EXPECT_EQ(store->feedback()->detail, QStringLiteral("已恢复"));
    EXPECT_EQ(actionTitle(), QStringLiteral("查看座右铭"));
    EXPECT_TRUE(store->archivePage());  // the page stays open

    // The action leaves the archive page and also ends the toast, whose link would lead nowhere
    // new from the list.
    view->toast()->content().action();
    settle();
    EXPECT_FALSE(store->archivePage());
    EXPECT_FALSE(store->feedback());
}

TEST_F(MottoPanelToastTest, TheSameRestoreToastHasNoActionOnTheList) {
    open(snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::displayed, Date(799990000.0))}));
    store->setArchivePage(true);
    settle();
    click(list().content()->findChild<MottoArchivePage*>()->restoreButtons().first());
    store->setArchivePage(false);  // the header's back title
    settle();
    // The toast is still up, since a missing one would give "no toast". It has merely lost its
    // link, which is offered only while the archive page is open.
    EXPECT_EQ(actionTitle(), std::nullopt);
    // Back on the list, the restored motto is highlighted for five seconds.
    ASSERT_NE(row(2), nullptr);
    EXPECT_TRUE(row(2)->isHighlighted());
    time.advance(5.5);
    settle();
    EXPECT_FALSE(row(2)->isHighlighted());
}

}  // namespace
