/*
 * Flattens a motto snapshot into string fields for logging. MottoStore records the map after a
 * load and takes it before and after each change to build the transition it logs.
 */
#include "mottos/store/MottoDiagnosticFields.h"

#include <algorithm>

namespace quillon::DiagnosticFields {

LogFields motto(const MottoSnapshot& snapshot) {
    // Archived mottos are counted over all items, whatever their region, while the two counts
    // below each ask for one region.
    const auto archived = std::count_if(snapshot.items.cbegin(), snapshot.items.cend(),
                                        [](const MottoItem& item) { return item.isArchived(); });
    return {
        {QStringLiteral("displayed_count"), QString::number(snapshot.itemsIn(MottoRegion::displayed).size())},
        {QStringLiteral("hidden_count"), QString::number(snapshot.itemsIn(MottoRegion::hidden).size())},
        {QStringLiteral("archived_count"), QString::number(archived)},
        {QStringLiteral("mode"), caseName(snapshot.mode)},
        {QStringLiteral("interval_seconds"), QString::number(snapshot.interval)},
        {QStringLiteral("show_new_in_menu_bar"),
         snapshot.showNewMottosInMenuBar ? QStringLiteral("true") : QStringLiteral("false")},
    };
}

}  // namespace quillon::DiagnosticFields
