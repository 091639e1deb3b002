// The panel's heights from its state: the error banner, the editing reserves, the
// page floors and the opening height.
#include <gtest/gtest.h>

#include "FakeTextMeasure.h"
#include "TodoFixtures.h"
#include "todo-panel/heights/TodoPanelHeights.h"

namespace quillon {
namespace {

using testing::FakeTextMeasure;
using testing::session;
using testing::todo;
namespace H = TodoPanelHeights;

// 12.5-pt banner text: 15-pt lines, 28 characters a line at 358.
TEST(ErrorBanner, LinesTimesLineHeightPlusPadding) {
    const FakeTextMeasure measure;
    EXPECT_EQ(H::errorBannerHeight(std::nullopt, measure), 0);
    EXPECT_EQ(H::errorBannerHeight(QStringLiteral("无法保存"), measure), 31);
    EXPECT_EQ(H::errorBannerHeight(QString(), measure), 31);  // an empty text still takes a line
    EXPECT_EQ(H::errorBannerHeight(QString(60, QChar(u'错')), measure), 61);
    EXPECT_EQ(H::panelError(QStringLiteral("storage"), QStringLiteral("reminder")), QStringLiteral("storage"));
    EXPECT_EQ(H::panelError(std::nullopt, QStringLiteral("reminder")), QStringLiteral("reminder"));
}

class PanelHeights : public ::testing::Test {
protected:
    TodoItem& add(const QString& title, QList<QString> subtasks = {}) {
        inputs.snapshot.active.append(todo(title, subtasks));
        return inputs.snapshot.active.last();
    }
    double natural() const { return H::naturalHeight(inputs, measure); }

    FakeTextMeasure measure;
    TodoPanelHeightInputs inputs{TodoSnapshot{}, std::nullopt, std::nullopt, PopoverPage::list(), std::nullopt,
                                 QString(), std::nullopt, {},
                                 Date::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(15, 0))), std::nullopt};
};

TEST_F(PanelHeights, FirstTaskScreenAndBanner) {
    EXPECT_TRUE(H::showsFirstTaskEmptyState(inputs));
    EXPECT_EQ(natural(), 352);
    inputs.draft = Draft::task();
    EXPECT_TRUE(H::showsFirstTaskComposer(inputs));
    EXPECT_FALSE(H::showsFirstTaskEmptyState(inputs));
    EXPECT_EQ(natural(), 352);
    inputs.storageError = QStringLiteral("无法保存");
    inputs.reminderError = QString(60, QChar(u'错'));  // not shown, so not measured
    EXPECT_EQ(natural(), 352 + 31);
}

TEST_F(PanelHeights, PageFloors) {
    inputs.page = PopoverPage::archive();
    EXPECT_EQ(natural(), 260);  // empty archive: the first-task screen belongs to the list only
    TodoItem done = todo(QStringLiteral("x"));
    done.completedAt = inputs.now;
    inputs.snapshot.archived = {done};
    EXPECT_EQ(natural(), 210);  // 30 + 44 + 30 + 62 + 2 = 168
    for (int i = 0; i < 4; ++i) inputs.snapshot.archived.append(done);
    EXPECT_EQ(natural(), 30 + 220 + 30 + 62 + 2);

    inputs.page = PopoverPage::list();
    const QUuid id = add(QStringLiteral("a")).id;
    EXPECT_EQ(natural(), 210);  // 99.5 + 62 → 162, raised
    inputs.page = PopoverPage::duration(id);
    EXPECT_EQ(natural(), std::ceil(55 + 44.5 + 167 + 62) + 2);
}

TEST_F(PanelHeights, RenameReserveCountsEditorLinesBeyondTheTitle) {
    // Not selected: the editor is 245 wide (15 characters a line at 16).
    EXPECT_EQ(H::taskTitleEditorReserve(QStringLiteral("ab"), QStringLiteral("ab"), false, 34, false, measure), 0);
    EXPECT_EQ(H::taskTitleEditorReserve(QStringLiteral("ab"), QString(20, QLatin1Char('x')), false, 34, false, measure),
              24);
    // Selected and displayed: 73 wide with 27 kept free on the first line (two 22-pt
    // characters there, three on later lines): four characters take two lines.
    EXPECT_EQ(H::taskTitleEditorReserve(QStringLiteral("ab"), QStringLiteral("abcd"), true, 73, true, measure), 24);
    EXPECT_EQ(H::taskTitleEditorReserve(QStringLiteral("ab"), QStringLiteral("ab"), true, 73, true, measure), 0);
    // Selected, ordinary size: one 16-pt line more is 24 - 8.
    EXPECT_EQ(H::taskTitleEditorReserve(QStringLiteral("ab"), QString(5, QLatin1Char('x')), true, 63, false, measure),
              16);
}

TEST_F(PanelHeights, OverLimitDraftsAddTheMessageRoom) {
    const FakeTextMeasure narrow(0.05);  // everything fits one line, so only the allowance differs
    TodoItem& item = add(QStringLiteral("ab"), {QStringLiteral("x")});
    inputs.draft = Draft::rename(item.id);
    inputs.draftText = QString(30, QLatin1Char('x'));
    const double within = H::estimatedListContentHeight(inputs, narrow);
    inputs.draftText = QString(31, QLatin1Char('x'));
    EXPECT_EQ(H::estimatedListContentHeight(inputs, narrow), within + 18);

    // A composition in progress decides, not the committed text.
    inputs.draftText = QString(30, QLatin1Char('x'));
    inputs.draftComposition = QString(31, QLatin1Char('x'));
    EXPECT_EQ(H::estimatedListContentHeight(inputs, narrow), within + 18);

    // A new subtask editor: its text height plus the allowance grows the add row.
    inputs.draftComposition.reset();
    inputs.effectiveExpanded = {item.id};
    inputs.draft = Draft::child(item.id);
    inputs.draftText = QString(30, QLatin1Char('x'));
    EXPECT_EQ(H::creationEditorHeight(true, inputs, narrow), 19);
    const double childWithin = H::estimatedListContentHeight(inputs, narrow);
    inputs.draftText = QString(31, QLatin1Char('x'));
    EXPECT_EQ(H::estimatedListContentHeight(inputs, narrow), childWithin + 18);
}

TEST_F(PanelHeights, CountdownPageMeasuresItsToDoAsTheTimerToDo) {
    TodoItem& item = add(QStringLiteral("a"));
    item.reminder = TodoReminder{QUuid::createUuid(), Date(900000000)};
    // On the list, the last quiet to-do with a reminder gets the footer clearance…
    EXPECT_EQ(H::footerClearance(PopoverPage::list(), inputs.snapshot, {}), 5);
    // …but not while its countdown set-up is open.
    EXPECT_EQ(H::footerClearance(PopoverPage::duration(item.id), inputs.snapshot, {}), 0);
    inputs.page = PopoverPage::duration(item.id);
    EXPECT_EQ(H::estimatedListContentHeight(inputs, measure), 55 + 44.5 + 22 + 167);
}

TEST_F(PanelHeights, AddChildClearanceUsesTheRenamedLastSubtask) {
    TodoItem& item = add(QStringLiteral("a"), {QStringLiteral("x")});
    EXPECT_EQ(H::addChildClearance(item, std::nullopt, inputs, measure), 0);
    inputs.draft = Draft::renameSubtask(item.id, item.subtasks.last().id);
    inputs.draftText = QString(20, QLatin1Char('y'));
    EXPECT_EQ(H::addChildClearance(item, std::nullopt, inputs, measure), 10);
    EXPECT_EQ(H::addChildClearance(item, true, inputs, measure), 7.5);  // as the displayed to-do's subtask
}

TEST_F(PanelHeights, OpeningHeightAddsTheBannerBeforeCapping) {
    const TodoSnapshot empty;
    EXPECT_EQ(H::initialHeight(empty, SubtaskExpansion::current, std::nullopt, std::nullopt, 1000, measure), 352);
    EXPECT_EQ(H::initialHeight(empty, SubtaskExpansion::current, std::nullopt, QStringLiteral("提醒失败"), 1000,
                               measure),
              383);
    EXPECT_EQ(H::initialHeight(empty, SubtaskExpansion::current, QStringLiteral("x"), std::nullopt, 360, measure), 360);
}

}  // namespace
}  // namespace quillon
