#pragma once
// The pure operations that change a motto snapshot: the rule for typed text,
// renaming, moving within and between regions, archiving, restoring and
// deleting. Each makes its whole change or throws a MottoFailure and leaves the
// snapshot exactly as it was (every check comes before the first change). No
// clock: archiving is given its moment.
#include <QString>
#include <QUuid>
#include <optional>

#include "core/errors/MottoFailure.h"
#include "mottos/model/MottoSnapshot.h"
#include "platform/foundation/Date.h"

namespace quillon::MottoEngine {

// The longest typed text, in user-perceived characters, counted before trimming.
inline constexpr qsizetype kMaximumInputLength = 30;

// The text trimmed of white space and line breaks; `empty` when nothing is left,
// `tooLong` when the text as typed has more than 30 characters.
QString validated(const QString& text);

// Gives the unarchived motto `id` the validated text; the text is checked first.
void rename(const QUuid& id, const QString& text, MottoSnapshot& snapshot);

// Moves the unarchived motto `id` to `region` at `index`, an insertion point in
// `itemsIn(region)` as it stands before the move (0...its length).
void move(const QUuid& id, MottoRegion region, qsizetype index, MottoSnapshot& snapshot);

// Archives the unarchived motto `id` at `at`; it keeps its place and region.
void archive(const QUuid& id, Date at, MottoSnapshot& snapshot);

// Brings the archived motto `id` back as the last motto of `region`, or of its own region.
void restore(const QUuid& id, std::optional<MottoRegion> region, MottoSnapshot& snapshot);

// Removes every motto with `id`, archived or not. (`delete` is a C++ keyword.)
void deleteItem(const QUuid& id, MottoSnapshot& snapshot);

}  // namespace quillon::MottoEngine
