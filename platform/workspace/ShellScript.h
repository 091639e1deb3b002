#pragma once
// What a shell in a command line runs: the script given in its arguments
// (`sh -c SCRIPT`, `fish --command=SCRIPT`), or without one the script file named by
// its first operand. Arguments after the script are its parameters ("$1"), which a
// shell never runs; `sh -s` reads its script from the input, so its operands are
// parameters too.
#include <QList>
#include <optional>

#include "platform/workspace/CommandTokens.h"

namespace quillon::commandCode {

// When the word at `program` names a shell: the sources of the words it reads as its
// script or its own options (`sh -e -o pipefail -c SCRIPT sh URL` gives those of "-e",
// "-o", "pipefail", "-c" and SCRIPT). Nothing for any other program.
std::optional<QList<qsizetype>> shellScript(const Tokens& tokens, qsizetype program);

}  // namespace quillon::commandCode
