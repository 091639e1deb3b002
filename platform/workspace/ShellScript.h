#pragma once
// What a shell in a command line reads as code. A shell of any family (sh, bash, rbash,
// ksh93, mksh-static, csh, fish…: every name ShellNames knows, the system's shells file
// included) is read in one form only:
// `SHELL [OPTIONS] -c [OPTIONS] SCRIPT [NAME [ARGS...]]` of the POSIX family, with options
// this reading knows. There the options and the script are code and the words after the
// script are its parameters ("$0", "$1"), which a shell never runs. Every other shell line
// (a script file, a script read from the input, "+c", an option this reading does not
// know, the csh and fish families as a whole) is code in all of its arguments.
#include <QList>
#include <optional>

#include "platform/workspace/CommandTokens.h"

namespace quillon::commandCode {

// When the word at `program` names a shell: the sources of the words it reads as its
// script or its own options (`sh -e -o pipefail -c SCRIPT sh URL` gives those of "-e",
// "-o", "pipefail", "-c" and SCRIPT), or of all its arguments when the line has another
// form. Nothing for any other program.
std::optional<QList<qsizetype>> shellScript(const Tokens& tokens, qsizetype program);

}  // namespace quillon::commandCode
