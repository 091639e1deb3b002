#include "todo-panel/model/TodoExpansion.h"

namespace quillon::TodoExpansion {

QSet<QUuid> settingSet(SubtaskExpansion setting, const TodoSnapshot& snapshot) {
    QSet<QUuid> set;
    switch (setting) {
    case SubtaskExpansion::current:
        if (snapshot.selectedID) set.insert(*snapshot.selectedID);
        break;
    case SubtaskExpansion::all:
        for (const TodoItem& item : snapshot.active) set.insert(item.id);
        break;
    case SubtaskExpansion::none:
        break;
    }
    return set;
}

QSet<QUuid> effective(const TodoExpansionState& state, SubtaskExpansion setting, const TodoSnapshot& snapshot) {
    if (!state.didInitializeExpansion) return settingSet(setting, snapshot);
    if (setting != SubtaskExpansion::current) return state.expanded;
    // Drawn after the selection changed but before the panel re-applied the setting:
    // the new current to-do already shows expanded, the old one collapsed.
    if (state.expansionSelectionID == snapshot.selectedID) return state.expanded;
    return settingSet(setting, snapshot);
}

void apply(TodoExpansionState& state, SubtaskExpansion setting, const TodoSnapshot& snapshot) {
    state.expanded = settingSet(setting, snapshot);
    state.expansionSelectionID = snapshot.selectedID;
}

}  // namespace quillon::TodoExpansion
