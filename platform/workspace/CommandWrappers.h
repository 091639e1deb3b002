#pragma once
// Programs that run another program given in their own arguments, with their options
// (`env`, `nice -n 5`, `timeout 60`, `ionice -c3`, `busybox sh`, `flatpak run
// --command=sh APP`...): where the program they run stands, so that what that program
// does with its arguments is read in turn.
#include "platform/workspace/CommandTokens.h"

#include <optional>

namespace quillon::commandCode {

// When the word at `program` names a wrapper: the index of the program it runs
// (`tokens.size()` when it runs none from the line, or one this reading cannot know),
// and the sources of the wrapper's own option words and values are added to `read`.
// `env -S` splits its value into words in place; `flatpak run --command=X APP` puts X
// where APP stood and drops its file-forwarding markers. Nothing for any other program.
std::optional<qsizetype> wrappedProgram(Tokens& tokens, qsizetype program, QList<qsizetype>& read);

}  // namespace quillon::commandCode
