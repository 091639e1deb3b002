#include "platform/workspace/OptionScan.h"

namespace quillon::commandCode {

namespace {

bool isNumericOption(const QString& word) {
    if (word.size() < 2) return false;
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (!word.at(i).isDigit()) return false;
    }
    return true;
}

// Whether every letter of a short-option cluster is one the rules know, up to the first
// that takes a value (which takes the rest of the cluster).
bool knownCluster(const QString& word, const OptionRules& rules) {
    for (qsizetype letter = 1; letter < word.size(); ++letter) {
        const QChar c = word.at(letter);
        if (rules.valueLetters.contains(c) || rules.codeLetters.contains(c)) return true;
        if (!rules.flagLetters.contains(c)) return false;
    }
    return true;
}

}  // namespace

ScannedOptions scanOptions(const Tokens& tokens, qsizetype from, const OptionRules& rules) {
    ScannedOptions result;
    qsizetype at = from;
    // Takes the next word as the value of the option just read, when there is one.
    const auto takeValue = [&] {
        if (at < tokens.size()) result.read.append(tokens[at++].source);
    };
    while (at < tokens.size()) {
        const QString& word = tokens[at].text;
        if (word == QLatin1String("--")) {
            result.read.append(tokens[at++].source);
            break;
        }
        if (rules.plusIsCode && word.startsWith(QLatin1Char('+'))) {
            result.read.append(tokens[at++].source);
            result.code = true;
            continue;
        }
        if (!isOption(word)) break;
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? word : word.left(equals);
        const bool codeName = rules.codeNames.contains(name);
        const bool longOption = word.startsWith(QLatin1String("--"));
        if (rules.strict && !codeName && !rules.valueNames.contains(name) && !rules.flagNames.contains(name) &&
            !(longOption && rules.anyLongOption) && !(rules.numericOption && isNumericOption(word)) &&
            !(!longOption && knownCluster(word, rules))) {
            result.unknown = true;
            break;
        }
        result.read.append(tokens[at++].source);
        if (codeName || rules.valueNames.contains(name)) {
            result.code = result.code || codeName;
            if (equals < 0) takeValue();
            if (codeName && rules.codeEndsOptions) break;
            continue;
        }
        if (longOption || rules.flagNames.contains(name) || (rules.numericOption && isNumericOption(word))) continue;
        // A cluster of letters: the first that takes a value takes the rest of it, or else the next word.
        bool ended = false;
        for (qsizetype letter = 1; letter < word.size(); ++letter) {
            const QChar c = word.at(letter);
            const bool code = rules.codeLetters.contains(c);
            if (!code && !rules.valueLetters.contains(c)) continue;
            result.code = result.code || code;
            if (letter + 1 == word.size()) takeValue();
            ended = code && rules.codeEndsOptions;
            break;
        }
        if (ended) break;
    }
    result.operand = at;
    return result;
}

}  // namespace quillon::commandCode
