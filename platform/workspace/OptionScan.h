#pragma once
// Reads the options at the front of a program's arguments by the program's own rules:
// which short letters and whole-word options take a value (the rest of the cluster,
// "=value", or else the next word), which of those values are code the program runs
// (`perl -e CODE`, `python -c CODE`, `emacs --eval FORM`), and where the operands begin.
#include <QString>
#include <QStringList>

#include "platform/workspace/CommandTokens.h"

namespace quillon::commandCode {

struct OptionRules {
    QString valueLetters;      // short options that take a value
    QString codeLetters;       // short options whose value is code
    QStringList valueNames;    // whole-word options that take a value ("--output", "-title")
    QStringList codeNames;     // whole-word options whose value is code ("--eval", "-eval")
    bool codeEndsOptions = false;  // what follows the code is the code's own arguments (python -c)
    bool plusIsCode = false;       // "+command" words are code (vim)
    // Strict rules know every option of the program: these are the switches, and an
    // option none of the lists names is not understood (ScannedOptions::unknown).
    bool strict = false;
    QString flagLetters;
    QStringList flagNames;
    bool anyLongOption = false;   // every "--name" and "--name=value" is a switch (firejail)
    bool numericOption = false;   // "-5" is an option of its own (nice)
};

struct ScannedOptions {
    qsizetype operand = 0;    // the first word after the options ("--" included in them)
    QList<qsizetype> read;    // the sources of every option word and value
    bool code = false;        // an option gave the program code to run
    bool unknown = false;     // strict rules met an option they do not know; `operand` is that option
};

// Scans from `from` (the word after the program) by `rules`.
ScannedOptions scanOptions(const Tokens& tokens, qsizetype from, const OptionRules& rules);

}  // namespace quillon::commandCode
