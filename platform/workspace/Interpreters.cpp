#include "platform/workspace/Interpreters.h"

#include "platform/workspace/OptionScan.h"

namespace quillon::commandCode {

namespace {

// Whether the first operand after the options is a script the program runs.
enum class ScriptOperand {
    never,       // editors: operands are documents
    unlessCode,  // perl, python, ruby, node, php, awk, sed: code given by an option replaces the script
    always,      // lua runs its -e code and then the script
};

struct Interpreter {
    QStringList names;
    OptionRules rules;
    ScriptOperand script = ScriptOperand::unlessCode;
};

QStringList words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Names are compared without folder or version (python3.11 is python).
const QList<Interpreter>& interpreters() {
    static const QList<Interpreter> list{
        {words("python pypy jython"), {QStringLiteral("WX"), QStringLiteral("cm"), words("--check-hash-based-pycs"), {}, true}},
        {words("perl"), {QStringLiteral("I"), QStringLiteral("eEMm"), {}, {}}},
        {words("ruby jruby"), {QStringLiteral("ICEF"), QStringLiteral("er"), words("--encoding --external-encoding --internal-encoding"),
                               words("--require")}},
        {words("node deno bun"),
         {QStringLiteral("C"), QStringLiteral("epr"), words("--title --input-type --conditions --inspect-port --redirect-warnings"),
          words("--eval --print --require --import --loader --experimental-loader --env-file --eval-file")}},
        {words("php php-cgi"), {QStringLiteral("St"), QStringLiteral("rBREFfdcz"), {}, {}}},
        {words("lua luajit"), {{}, QStringLiteral("el"), {}, {}}, ScriptOperand::always},
        {words("awk gawk mawk nawk original-awk"), {QStringLiteral("vF"), QStringLiteral("fEeil"), words("--assign --field-separator"),
                                                    words("--source --file --include --load --exec")}},
        {words("sed"), {QStringLiteral("l"), QStringLiteral("ef"), words("--line-length"), words("--expression --file")}},
        {words("tclsh wish expect"), {{}, QStringLiteral("cf"), {}, {}}},
        {words("Rscript"), {{}, QStringLiteral("e"), {}, {}}},
        {words("guile"), {{}, QStringLiteral("csle"), {}, {}}},
        {words("pwsh powershell"), {{}, {}, {}, words("-c -Command -command -f -File -file -e -EncodedCommand -ec")}},
        {words("emacs emacsclient"),
         {{}, QStringLiteral("l"), words("-L --directory -d --display"),
          words("--eval -eval --execute -execute --load -load --funcall -funcall -f --script -script -x")},
         ScriptOperand::never},
        {words("vim vi gvim nvim view ex vimdiff gview evim rvim"),
         {{}, {}, words("-i -T -w -W"), words("-c --cmd -S -s -u -U"), false, true},
         ScriptOperand::never},
    };
    return list;
}

}  // namespace

std::optional<QList<qsizetype>> interpreterCode(const Tokens& tokens, qsizetype program) {
    const QString name = programName(tokens[program].text);
    for (const Interpreter& interpreter : interpreters()) {
        if (!interpreter.names.contains(name)) continue;
        const ScannedOptions options = scanOptions(tokens, program + 1, interpreter.rules);
        QList<qsizetype> read = options.read;
        const bool script = interpreter.script == ScriptOperand::always ||
                            (interpreter.script == ScriptOperand::unlessCode && !options.code);
        if (script && options.operand < tokens.size()) read.append(tokens[options.operand].source);
        return read;
    }
    return std::nullopt;
}

}  // namespace quillon::commandCode
