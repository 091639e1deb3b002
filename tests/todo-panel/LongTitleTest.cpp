// A stored or pasted to-do title of a million characters sizes and draws its card from
// the little a card shows (two lines): the same height, widths and lines as a title cut
// to a few thousand characters, and at the cost of a short title. Laid out in full, one
// such title kept the panel busy for minutes at every start.
#include <gtest/gtest.h>

#include "tests/todo-panel/TodoFixtures.h"
#include "todo-panel/card/TodoTitleTruncation.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/heights/TodoPopoverSizing.h"
#include "todo-panel/typography/TodoTitleLayout.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {
namespace {

TEST(LongTitle, SizesLikeItsHead) {
    const QtTodoTextMeasure& measure = QtTodoTextMeasure::shared();
    const QString titles[] = {
        QStringLiteral("long title ").repeated(100000).left(1000000),
        QString(1000000, QChar(0x4E2D)),
        QLatin1Char('a') + QString(999999, QChar(0x0301)),
    };
    for (const QString& title : titles) {
        // What two lines of a card can show, whatever the title's length.
        const QString head = TextHeadFit::shownHead(title, 4000);
        const std::string what = head.left(12).toStdString();
        for (const bool selected : {false, true}) {
            TodoItem item = testing::todo(title);
            TodoItem cut = item;
            cut.title = head;
            TodoSnapshot snapshot;
            snapshot.active = {item};
            TodoSnapshot cutSnapshot;
            cutSnapshot.active = {cut};
            if (selected) {
                snapshot.selectedID = item.id;
                cutSnapshot.selectedID = cut.id;
            }
            EXPECT_EQ(TodoPopoverSizing::cardHeight(item, snapshot, {}, measure),
                      TodoPopoverSizing::cardHeight(cut, cutSnapshot, {}, measure))
                << what << (selected ? " selected" : "");
            EXPECT_EQ(TodoPopoverSizing::titleMeasureWidth(title, selected, selected, measure),
                      TodoPopoverSizing::titleMeasureWidth(head, selected, selected, measure))
                << what;
        }
        for (const bool prominent : {false, true}) {
            const auto [first, rest] = TodoTitleLayout::firstLine(title, 223, prominent, measure);
            const auto [headFirst, headRest] = TodoTitleLayout::firstLine(head, 223, prominent, measure);
            EXPECT_EQ(first, headFirst) << what;
            EXPECT_EQ(TodoTitleTruncation::truncatedLine(rest, 223, prominent, measure),
                      TodoTitleTruncation::truncatedLine(headRest, 223, prominent, measure))
                << what;
        }
    }
}

}  // namespace
}  // namespace quillon
