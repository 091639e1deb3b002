/*
 * Works out which words of a command line an interpreter or editor would run as code.
 * interpreterCode() reduces the program word to a bare name, finds its row in a fixed table and
 * has scanOptions() read the options by that row's rules. It then adds the script operand where
 * the row's policy asks for it, and the remaining words too for most Python module runs. The
 * result lists token sources, not token indexes.
 */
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

// A row that leaves `script` out gets unlessCode, so only the rows that differ name a policy.
struct Interpreter {
    QStringList names;
    OptionRules rules;
    ScriptOperand script = ScriptOperand::unlessCode;
};

// Names are compared without folder or version (python3.11 is python).
const QList<Interpreter>& interpreters() {
    // Rules are filled by position: value letters, code letters, value names, code names, then
    // codeEndsOptions (true for python) and plusIsCode (true for vim). No row sets strict, so an
    // option that no list names does not stop the scan.
    static const QList<Interpreter> list{
        {wordList("python pypy jython ipython"), {QStringLiteral("WX"), QStringLiteral("cm"), wordList("--check-hash-based-pycs"), {}, true}},
        {wordList("perl"), {QStringLiteral("I"), QStringLiteral("eEMm"), {}, {}}},
        {wordList("ruby jruby"), {QStringLiteral("ICEF"), QStringLiteral("er"), wordList("--encoding --external-encoding --internal-encoding"),
                               wordList("--require")}},
        {wordList("node"),
         {QStringLiteral("C"), QStringLiteral("epr"), wordList("--title --input-type --conditions --inspect-port --redirect-warnings"),
          wordList("--eval --print --require --import --loader --experimental-loader --env-file --eval-file")}},
        {wordList("php php-cgi"), {QStringLiteral("St"), QStringLiteral("rBREFfdcz"), {}, {}}},
        {wordList("julia"), {{}, QStringLiteral("eEL"), {}, wordList("--eval --print --load")}},
        {wordList("lua luajit"), {{}, QStringLiteral("el"), {}, {}}, ScriptOperand::always},
        {wordList("awk gawk mawk nawk original-awk"), {QStringLiteral("vF"), QStringLiteral("fEeil"), wordList("--assign --field-separator"),
                                                    wordList("--source --file --include --load --exec")}},
        {wordList("sed"), {QStringLiteral("l"), QStringLiteral("ef"), wordList("--line-length"), wordList("--expression --file")}},
        {wordList("tclsh wish expect"), {{}, QStringLiteral("cf"), {}, {}}},
        {wordList("rscript r"), {{}, QStringLiteral("e"), {}, wordList("--file")}},
        {wordList("guile"), {{}, QStringLiteral("csle"), {}, {}}},
        {wordList("pwsh powershell"), {{}, {}, {}, wordList("-c -Command -command -f -File -file -e -EncodedCommand -ec")}},
        {wordList("emacs emacsclient"),
         {{}, QStringLiteral("l"), wordList("-L --directory -d --display"),
          wordList("--eval -eval --execute -execute --load -load --funcall -funcall -f --script -script -x")},
         ScriptOperand::never},
        {wordList("vim vi gvim nvim view ex vimdiff gview evim rvim"),
         {{}, {}, wordList("-i -T -w -W"), wordList("-c --cmd -S -s -u -U"), false, true},
         ScriptOperand::never},
    };
    return list;
}

// `python -m MODULE ARGS`: the module reads its arguments, and many run them (pdb,
// timeit, runpy, cProfile…). Only the modules known to take them as data are left be.
bool runsAModuleThatMayRunItsArguments(const Tokens& tokens, qsizetype program, const ScannedOptions& options) {
    static const QStringList pythons = wordList("python pypy jython ipython");
    if (!options.code || !pythons.contains(programName(tokens[program].text)) || options.operand <= program + 1) return false;
    // Python's rules end the scan right after the code option and its value, so the word before
    // the operand is either the module name or `-mNAME` in one piece.
    const QString& last = tokens[options.operand - 1].text;
    const QString module = last.startsWith(QLatin1String("-m")) ? last.mid(2) : last;
    // `-mpdb` carries the name itself; in `-um pdb` the word before the name ends in m. The `>
    // program` bound keeps this look-back off the program word.
    const bool moduleOption = last.startsWith(QLatin1String("-m")) ||
                              (options.operand - 2 > program && tokens[options.operand - 2].text.endsWith(QLatin1Char('m')) &&
                               tokens[options.operand - 2].text.startsWith(QLatin1Char('-')));
    return moduleOption && module != QLatin1String("webbrowser");
}

}  // namespace

std::optional<QList<qsizetype>> interpreterCode(const Tokens& tokens, qsizetype program) {
    const QString name = programName(tokens[program].text);
    for (const Interpreter& interpreter : interpreters()) {
        if (!interpreter.names.contains(name)) continue;
        const ScannedOptions options = scanOptions(tokens, program + 1, interpreter.rules);
        QList<qsizetype> read = options.read;
        // `lua -e X s.lua` gives -e, X and s.lua, while `perl -e X f` gives only -e and X, because
        // f is then an argument.
        const bool script = interpreter.script == ScriptOperand::always ||
                            (interpreter.script == ScriptOperand::unlessCode && !options.code);
        if (script && options.operand < tokens.size()) read.append(tokens[options.operand].source);
        if (runsAModuleThatMayRunItsArguments(tokens, program, options)) {
            // For `python -m pdb s.py 1` the scan gave -m and pdb, and this adds s.py and 1. The
            // operand is not listed twice: options.code is set here, so the script step above
            // skipped it.
            for (qsizetype at = options.operand; at < tokens.size(); ++at) read.append(tokens[at].source);
        }
        return read;
    }
    // Differs from an empty list, which a known interpreter without arguments gives.
    return std::nullopt;
}

}  // namespace quillon::commandCode
