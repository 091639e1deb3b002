// A draft that is too long, typed at the end of a list longer than the panel: the
// length message under the editor is brought into view, so Return visibly answers.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ListFixture.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/drafts/TodoDraftValidationFrame.h"
#include "todo-panel/drafts/TodoEditorRow.h"
#include "ui-kit/controls/InputValidationMessage.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

class LongDraftRevealTest : public ListTest {
protected:
    // True when `widget` lies wholly inside the list's visible area.
    bool inView(QWidget* widget) const {
        QWidget* viewport = list.page->scrollArea()->viewport();
        const QRect frame(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return viewport->rect().contains(frame);
    }
};

TEST_F(LongDraftRevealTest, TheLengthMessageOfADraftAtTheEndOfALongListIsKeptInView) {
    for (int i = 0; i < 24; ++i) add(QStringLiteral("To-do %1").arg(i));
    sizing.setMaximumHeight(700);  // the panel is shorter than its list
    settle();
    QScrollBar* bar = list.page->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // The user scrolls down to the add button and opens a new to-do there.
    bar->setValue(bar->maximum());
    settle();
    click(list.page->addButton());
    settle();
    TodoEditorRow* row = list.page->taskEditorRow();
    ASSERT_NE(row, nullptr);

    QTest::keyClicks(QApplication::focusWidget(), QString(31, QLatin1Char('x')));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(row->validation()->isInvalid());
    InputValidationMessage* message = row->validation()->message();
    ASSERT_TRUE(message->isVisible());
    EXPECT_TRUE(inView(message)) << "the message is out of view";
    EXPECT_TRUE(inView(row->editor()));
    EXPECT_EQ(store->snapshot().active.size(), 24);  // nothing was saved
}

}  // namespace
