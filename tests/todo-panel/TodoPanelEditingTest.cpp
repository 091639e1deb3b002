/*
 * Checks when the panel's state counts as holding an edit that would be lost.
 */
#include <gtest/gtest.h>

#include "todo-panel/model/TodoPanelEditing.h"

namespace quillon {
namespace {

TEST(TodoPanelEditing, AnOpenDraftWithTextOrAReminderEditorHoldsAnEdit) {
    TodoPanelState state;
    EXPECT_FALSE(todoPanelHoldsEdit(state));

    state.draft = Draft::task();
    state.draftText = QStringLiteral(" \n");
    EXPECT_FALSE(todoPanelHoldsEdit(state)) << "a blank new to-do loses nothing";
    // The text is still blank here, so the composition alone makes this an edit.
    state.draftComposition = QStringLiteral("ni");
    EXPECT_TRUE(todoPanelHoldsEdit(state)) << "an input method is composing";
    // Cleared so that the next check rests on the typed text only.
    state.draftComposition.reset();
    state.draftText = QStringLiteral("Buy milk");
    EXPECT_TRUE(todoPanelHoldsEdit(state));

    TodoPanelState reminder;
    reminder.reminderEditor = TodoReminderEditorTarget{QUuid::createUuid(), QUuid::createUuid()};
    EXPECT_TRUE(todoPanelHoldsEdit(reminder));
}

}  // namespace
}  // namespace quillon
