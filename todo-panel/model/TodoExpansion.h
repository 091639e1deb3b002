#pragma once
// Which to-dos show their subtasks: the set the user's setting asks for, and the
// set in force given what the panel last applied and what the user toggled since.
// The cards and the height estimate read the same set, so drawn and estimated
// heights agree.
#include <QSet>
#include <QUuid>
#include <optional>

#include "core/todo/TodoSnapshot.h"
#include "preferences/SettingEnums.h"

namespace quillon {

struct TodoExpansionState {
    QSet<QUuid> expanded;                      // last applied, plus hand toggles since
    std::optional<QUuid> expansionSelectionID; // the selection when the setting was last applied
    bool didInitializeExpansion = false;
};

namespace TodoExpansion {

// The setting's set: the selected to-do, every open to-do, or none.
QSet<QUuid> settingSet(SubtaskExpansion setting, const TodoSnapshot& snapshot);
// The set every reader uses.
QSet<QUuid> effective(const TodoExpansionState& state, SubtaskExpansion setting, const TodoSnapshot& snapshot);
// Replaces the hand-made set by the setting's set and remembers the selection.
void apply(TodoExpansionState& state, SubtaskExpansion setting, const TodoSnapshot& snapshot);

}  // namespace TodoExpansion

}  // namespace quillon
