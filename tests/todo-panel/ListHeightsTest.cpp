// The list lays its cards out with the panel's own height estimate: in every state the
// drawn content is exactly as tall as the panel reckoned, so the panel window is sized
// to what it shows.
#include <functional>

#include "ListFixture.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/heights/TodoPanelHeights.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

// Sets two figures side by side: the height the page reports for its drawn content, and the
// estimate worked out from the controller's inputs. Both use the same text measure, so a
// difference comes from the layout arithmetic and not from fonts.
class ListHeightsTest : public ListTest {
protected:
    double estimate() const {
        return TodoPanelHeights::estimatedListContentHeight(controller->heightInputs(), QtTodoTextMeasure::shared());
    }
    // Types into the open draft as its editor would report it.
    void draftText(const QString& text) {
        // The text goes to the controller directly, without key events, so a step can replace a
        // whole draft in one go.
        controller->setDraftText(text);
        settle();
    }
};

TEST_F(ListHeightsTest, DrawnAndEstimatedHeightsAgree) {
    const QString longTitle = QStringLiteral("准备下周一项目评审会议需要的全部资料和演示");
    const QString longSubtask = QStringLiteral("把去年和今年的数据放在一起比较并写出结论");
    const QUuid a = add(QStringLiteral("整理会议提纲"));
    const QUuid b = add(longTitle);
    const QUuid c = add(QStringLiteral("Call Mum"));
    // The three to-dos differ on purpose: a has a short and a long subtask, b a long title and one
    // subtask, and c no subtask but a reminder. Together they bring different parts of the height
    // sum into play.
    addSubtask(a, QStringLiteral("列出议题"));
    addSubtask(a, longSubtask);
    addSubtask(b, QStringLiteral("订房间"));
    store->setReminder(c, time.now().addingSeconds(3600), time.now());
    store->select(a);
    settle();

    // The steps build on each other and have to run in this order: whatever one leaves selected,
    // expanded or open is the starting point of the next.
    const QList<std::pair<const char*, std::function<void()>>> steps{
        {"the current to-do expanded, a reminder on the last", [] {}},
        {"the long title selected", [&] { store->select(b); }},
        {"the menu bar shows the app's entry", [&] { store->hideMenuBarTitle(); }},
        {"every to-do expanded",
         [&] {
             Preferences all;
             all.subtaskExpansion = SubtaskExpansion::all;
             // This setting stays for all later steps, so they are measured with the subtasks of
             // every to-do in view.
             store->setPreferences(all);
         }},
        {"a new to-do being typed", [&] { controller->beginDraft(Draft::task(), QString(), std::nullopt); }},
        {"its text wraps", [&] { draftText(longTitle.left(29)); }},
        {"its text is over the limit", [&] { draftText(longTitle + QStringLiteral("再加")); }},
        {"a new subtask being typed under the current to-do",
         [&] {
             // The draft from the step before is closed first, so that only the new one adds to
             // the height.
             controller->cancelDraft();
             store->select(a);
             controller->beginDraft(Draft::child(a), QString(), std::nullopt);
         }},
        {"its text wraps and is over the limit", [&] { draftText(longSubtask + longSubtask); }},
        {"the current title renamed to two lines",
         [&] {
             controller->cancelDraft();
             // The rename opens with the present title, as it would for a user, and the longer
             // text then replaces it.
             controller->beginDraft(Draft::rename(a), item(a).title, std::nullopt);
             draftText(longTitle);
         }},
        {"another title renamed over the limit",
         [&] {
             controller->cancelDraft();
             controller->beginDraft(Draft::rename(c), item(c).title, std::nullopt);
             // 21 and 20 characters make 41, past the 30 that the composer for a first to-do
             // allows.
             draftText(longTitle + longSubtask);
         }},
        {"a subtask renamed over two lines",
         [&] {
             controller->cancelDraft();
             controller->beginDraft(Draft::renameSubtask(a, item(a).subtasks.first().id), QString(), std::nullopt);
             draftText(longSubtask + QStringLiteral("然后"));
         }},
        {"a stopwatch on the last to-do",
         [&] {
             controller->cancelDraft();
             store->start(c, ClockMode::stopwatch, std::nullopt, time.now());
         }},
        {"the countdown set-up of a to-do",
         [&] {
             // The stopwatch from the step before is ended first, so the set-up does not meet a
             // running session.
             store->stop();
             controller->performTimerIntent(TodoTimerIntent::configureCountdown(b));
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        settle();
        // The comparison allows for rounding in the last digits of a double and no more, so being
        // off by even a fraction of a pixel fails.
        EXPECT_DOUBLE_EQ(list.page->contentHeight(), estimate());
        // Each card is as tall as the arithmetic that placed it.
        for (TodoTaskCard* card : list.page->cards()) {
            // The total alone is not enough: one card too tall and another too short by the same
            // amount would cancel out.
            EXPECT_DOUBLE_EQ(card->layout().height, list.page->cardSlot(card->item().id).height());
        }
    }
}

}  // namespace
