#include "platform/workspace/OptionScan.h"

namespace quillon::commandCode {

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
        result.read.append(tokens[at++].source);
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? word : word.left(equals);
        const bool codeName = rules.codeNames.contains(name);
        if (codeName || rules.valueNames.contains(name)) {
            result.code = result.code || codeName;
            if (equals < 0) takeValue();
            if (codeName && rules.codeEndsOptions) break;
            continue;
        }
        if (word.startsWith(QLatin1String("--"))) continue;  // another long option: a switch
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
