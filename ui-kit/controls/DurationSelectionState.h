#pragma once
// What a duration selector shows: the chosen minutes, the last custom length, and
// the draft typed into the open custom field. The selector's owner keeps it.
#include <QString>
#include <optional>

namespace quillon {

struct DurationSelectionState {
    int minutes = 0;                     // a preset equal to it is shown selected
    std::optional<int> customMinutes;    // the last custom length, if the user set one
    bool customSelected = false;         // the custom length is the current choice
    std::optional<QString> draft;        // non-nil exactly while the custom field is open

    bool operator==(const DurationSelectionState&) const = default;
};

}  // namespace quillon
