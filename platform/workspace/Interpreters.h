#pragma once
// What the interpreters and editors a command line may start read as code: the value
// of their code options (`perl -e`, `python -c`, `ruby -e`, `node --eval`, `php -r`,
// `awk -f`, `emacs --eval`, `vim -c`), and otherwise the script named by their first
// operand. Words after the code are its arguments, which it never runs.
#include <QList>
#include <optional>

#include "platform/workspace/CommandTokens.h"

namespace quillon::commandCode {

// When the word at `program` names such a program: the sources of its option words and
// values and of the script it runs. Nothing for any other program.
std::optional<QList<qsizetype>> interpreterCode(const Tokens& tokens, qsizetype program);

}  // namespace quillon::commandCode
