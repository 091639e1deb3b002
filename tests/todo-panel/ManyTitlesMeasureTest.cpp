// The height model asks the same questions of every to-do on every change: with
// thousands of to-dos, asking again lays no title out again.
#include <gtest/gtest.h>

#include "TodoFixtures.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/heights/TodoPanelHeights.h"
#include "ui-kit/text/TextLayout.h"

namespace quillon {
namespace {

using testing::todo;

TEST(ManyTitlesMeasure, AskingAgainAboutThousandsOfTitlesLaysNoneOutAgain) {
    TodoPanelHeightInputs inputs{TodoSnapshot{}, std::nullopt, std::nullopt, PopoverPage::list(), std::nullopt,
                                 QString(), std::nullopt, {}, Date(8e8), std::nullopt};
    // More titles than the interface kit's caches hold, one of them selected and shown.
    for (int i = 0; i < 3000; ++i) {
        inputs.snapshot.active.append(todo(QStringLiteral("To-do %1 整理季度报告").arg(i), {QStringLiteral("step")}));
    }
    inputs.snapshot.selectedID = inputs.snapshot.active[7].id;
    inputs.effectiveExpanded = {inputs.snapshot.active[7].id};
    const QtTodoTextMeasure measure;

    const QList<double> first = TodoPanelHeights::estimatedCardHeights(inputs, measure);
    const double natural = TodoPanelHeights::naturalHeight(inputs, measure);
    const TextLayout::CacheCounters before = TextLayout::cacheCounters();
    EXPECT_EQ(TodoPanelHeights::estimatedCardHeights(inputs, measure), first);
    EXPECT_EQ(TodoPanelHeights::naturalHeight(inputs, measure), natural);
    const TextLayout::CacheCounters after = TextLayout::cacheCounters();
    EXPECT_EQ(after.widthMisses, before.widthMisses) << "titles measured again";
    EXPECT_EQ(after.fragmentMisses, before.fragmentMisses) << "titles laid out again";
}

}  // namespace
}  // namespace quillon
