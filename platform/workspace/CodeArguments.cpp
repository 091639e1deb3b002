#include "platform/workspace/CodeArguments.h"

#include <QSet>

#include "platform/workspace/CommandTokens.h"
#include "platform/workspace/CommandWrappers.h"
#include "platform/workspace/Interpreters.h"
#include "platform/workspace/ShellScript.h"

namespace quillon::commandCode {

namespace {

// Programs that join their arguments into a shell command, run them as another user or
// on another machine, or read them as commands of their own: every argument is code.
// Shells themselves are read by ShellScript, whatever their name.
bool runsItsArguments(const QString& name) {
    static const QSet<QString> names{
        QStringLiteral("su"),      QStringLiteral("sudo"),   QStringLiteral("doas"),        QStringLiteral("cmd"),
        QStringLiteral("xdg-su"),  QStringLiteral("sg"),     QStringLiteral("script"),      QStringLiteral("watch"),
        QStringLiteral("tmux"),    QStringLiteral("screen"), QStringLiteral("byobu"),       QStringLiteral("dtach"),
        QStringLiteral("abduco"),  QStringLiteral("ssh"),    QStringLiteral("xargs"),       QStringLiteral("parallel"),
        QStringLiteral("cmd.exe"), QStringLiteral("bwrap"), QStringLiteral("at"),      QStringLiteral("batch"),
        QStringLiteral("nsenter"), QStringLiteral("setpriv"), QStringLiteral("runcon"),    QStringLiteral("eval"),
        QStringLiteral("exec"),    QStringLiteral("xdotool"), QStringLiteral("xonsh"),     QStringLiteral("nu"),
        QStringLiteral("elvish"),  QStringLiteral("osh"),    QStringLiteral("ysh"),         QStringLiteral("gksu"),
        QStringLiteral("gksudo"),  QStringLiteral("kdesu"),  QStringLiteral("kdesudo"),     QStringLiteral("beesu"),
        // Runners of scripts and packages named by their arguments, remote ones too.
        QStringLiteral("deno"),    QStringLiteral("bun"),    QStringLiteral("bunx"),        QStringLiteral("npx"),
        QStringLiteral("pnpx"),    QStringLiteral("uv"),     QStringLiteral("uvx"),         QStringLiteral("pipx"),
        // GNU parallel's semaphore runs its arguments as a shell command line; socat runs
        // the command of its EXEC: and SYSTEM: addresses.
        QStringLiteral("sem"),     QStringLiteral("socat"),
        // Terminal multiplexers hand the command they are given to a shell.
        QStringLiteral("dvtm"),    QStringLiteral("tmate"),  QStringLiteral("zellij"),      QStringLiteral("mtm"),
        QStringLiteral("byobu-tmux"), QStringLiteral("byobu-screen"),
        // Remote shells and their helpers run their command line on another machine's shell.
        QStringLiteral("rsh"),     QStringLiteral("rlogin"), QStringLiteral("rexec"),       QStringLiteral("mosh"),
        QStringLiteral("autossh"), QStringLiteral("sshpass"), QStringLiteral("slogin"),     QStringLiteral("dbclient"),
        // moreutils' pee and mispipe run each argument through `sh -c`; tar runs the
        // commands of --checkpoint-action=exec=, --to-command, --use-compress-program…;
        // zip hands the command that tests the archive (-TT, --unzip-command) to system().
        QStringLiteral("pee"),     QStringLiteral("mispipe"), QStringLiteral("tar"),        QStringLiteral("bsdtar"),
        QStringLiteral("zip")};
    return names.contains(name);
}

bool isTerminal(const QString& name) {
    static const QSet<QString> names{
        QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm"),          QStringLiteral("uxterm"),
        QStringLiteral("lxterm"),              QStringLiteral("gnome-terminal"), QStringLiteral("gnome-terminal.wrapper"),
        QStringLiteral("konsole"),             QStringLiteral("xfce4-terminal"), QStringLiteral("xfce4-terminal.wrapper"),
        QStringLiteral("mate-terminal"),       QStringLiteral("mate-terminal.wrapper"), QStringLiteral("lxterminal"),
        QStringLiteral("terminator"),          QStringLiteral("tilix"),          QStringLiteral("kitty"),
        QStringLiteral("alacritty"),           QStringLiteral("urxvt"),          QStringLiteral("urxvtc"),
        QStringLiteral("rxvt"),                QStringLiteral("rxvt-unicode"),   QStringLiteral("st"),
        QStringLiteral("stterm"),              QStringLiteral("sakura"),         QStringLiteral("qterminal"),
        QStringLiteral("terminology"),         QStringLiteral("foot"),           QStringLiteral("footclient"),
        QStringLiteral("wezterm"),             QStringLiteral("eterm"),          QStringLiteral("aterm"),
        QStringLiteral("roxterm"),             QStringLiteral("guake"),          QStringLiteral("tilda"),
        QStringLiteral("cool-retro-term"),     QStringLiteral("deepin-terminal"), QStringLiteral("kgx"),
        QStringLiteral("ptyxis"),              QStringLiteral("termit"),         QStringLiteral("zutty"),
        QStringLiteral("xiterm"),              QStringLiteral("mlterm"),         QStringLiteral("yakuake"),
        QStringLiteral("ghostty"),             QStringLiteral("xdg-terminal-exec"), QStringLiteral("koi8rxterm"),
        QStringLiteral("urxvtcd"),             QStringLiteral("pterm"),          QStringLiteral("wezterm-gui"),
        QStringLiteral("contour"),             QStringLiteral("rio"),            QStringLiteral("hyper"),
        QStringLiteral("blackbox"),            QStringLiteral("gnome-console"),  QStringLiteral("lxqt-terminal")};
    return names.contains(name);
}

// A terminal runs the command after -e, -x, --execute, --command or "--", read again from
// there. Everything before it is the terminal's own (--command=TEXT is a command line
// it splits itself), and a terminal whose command is not marked so reads all of its
// arguments as the command: all count as code.
qsizetype terminalCommandStart(const Tokens& tokens, qsizetype terminal, QList<qsizetype>& code) {
    for (qsizetype at = terminal + 1; at < tokens.size(); ++at) {
        const QString& word = tokens[at].text;
        code.append(tokens[at].source);
        if (word == QLatin1String("-e") || word == QLatin1String("-x") || word == QLatin1String("--execute") ||
            word == QLatin1String("--") || word == QLatin1String("--command")) {
            return at + 1;
        }
    }
    return tokens.size();
}

// Options after which many programs read code: `-c` (shells, ipython), `-e` (perl, R,
// julia, gnuplot, kak, dc), `-ex` (gdb), `--eval` (octave), `--run` (nix-shell),
// `-exec` (find), `/c` (cmd), `eval` (deno). Whatever the program, an address right after one, or glued
// to one (`-e%u`, `--eval=%u`), could be code.
bool isCodeOption(const QString& word) {
    static const QSet<QString> words{
        QStringLiteral("-c"),       QStringLiteral("-e"),         QStringLiteral("-E"),         QStringLiteral("-x"),
        QStringLiteral("-ex"),      QStringLiteral("-exec"),      QStringLiteral("-execdir"),   QStringLiteral("-ok"),
        QStringLiteral("-okdir"),   QStringLiteral("-eval"),      QStringLiteral("-command"),   QStringLiteral("-cmd"),
        QStringLiteral("-run"),     QStringLiteral("-script"),    QStringLiteral("--eval"),     QStringLiteral("--exec"),
        QStringLiteral("--execute"), QStringLiteral("--command"), QStringLiteral("--cmd"),      QStringLiteral("--run"),
        QStringLiteral("--script"), QStringLiteral("--expression"), QStringLiteral("--init-command"),
        QStringLiteral("--shell-command"), QStringLiteral("--sh-exec"), QStringLiteral("--lua-exec"), QStringLiteral("/c"),  QStringLiteral("/k"),         QStringLiteral("/C"),
        QStringLiteral("/K"),       QStringLiteral("-encodedcommand"), QStringLiteral("-ec"),
        QStringLiteral("eval")};  // a subcommand: deno eval
    // Long words in any letter case (PowerShell's -Command); single letters as written
    // (-C is a folder to many programs).
    return words.contains(word) || (word.size() > 3 && words.contains(word.toLower()));
}

// Where a cluster of short options (`-lne`, `-fc`) puts code: most programs that take
// code take it from -c, -e, -E or -x, also as the last letter of a cluster (then the next
// word is the code) or with the code glued after it (`-e%u`, `-lne%u`: the rest of the word).
enum class ClusterCode { none, rest, next };
ClusterCode clusterCode(const QString& word) {
    if (word.size() < 2 || word.front() != QLatin1Char('-') || word.at(1) == QLatin1Char('-')) return ClusterCode::none;
    for (qsizetype at = 1; at < word.size(); ++at) {
        const QChar c = word.at(at);
        if (c.unicode() > 127 || !c.isLetterOrNumber()) return ClusterCode::none;
        if (QStringLiteral("ceEx").contains(c)) return at + 1 == word.size() ? ClusterCode::next : ClusterCode::rest;
    }
    return ClusterCode::none;
}

bool gluedToCodeOption(const QString& word) {
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    if (equals > 0 && isCodeOption(word.left(equals))) return true;
    // An action value that runs a command (tar's --checkpoint-action=exec=CMD, and the same
    // value given as a word of its own).
    if (word.startsWith(QLatin1String("exec=")) || word.contains(QLatin1String("=exec="))) return true;
    return clusterCode(word) == ClusterCode::rest;
}

bool givesCodeToTheNextWord(const QString& word) { return isCodeOption(word) || clusterCode(word) == ClusterCode::next; }

// Every step reads one program; a line whose reading takes more is refused as a whole.
constexpr int kSteps = 256;

// Reads a command line failing closed. A program it knows is read by its own rules;
// after a program it does not know, any later word may be a program that program runs
// (`flock L sh -c %u`, `find / -exec sh -c %u ;`), so each later word is read again as
// one, and what a known reader finds there is code. An unknown word there only counts
// when a known program runs it.
class Reader {
public:
    explicit Reader(qsizetype arguments) : arguments_(arguments) {}

    QList<QStringList> programs() const { return programs_; }

    QList<qsizetype> code() const {
        if (!exhausted_) return code_;
        QList<qsizetype> all;
        for (qsizetype i = 0; i < arguments_; ++i) all.append(i);
        return all;
    }

    // Reads from `program`: `runs` when a program before it runs that word, not only
    // when it may.
    void read(Tokens tokens, qsizetype program, bool runs) {
        while (program < tokens.size() && !exhausted_) {
            if (!firstVisit(tokens, program, runs)) return;
            if (++steps_ > kSteps) {
                exhausted_ = true;
                return;
            }
            // A later word behind a program the reader does not know may be a program only
            // where one can stand: an option or an option's value glued to it is none.
            if (!runs && !mayBeAProgram(tokens[program].text)) return;
            if (runs) code_.append(tokens[program].source);
            QStringList words;
            for (qsizetype at = program; at < tokens.size(); ++at) words.append(tokens[at].text);
            programs_.append(words);
            QList<qsizetype> ownWords;
            if (const auto wrapped = wrappedProgram(tokens, program, ownWords)) {
                // Its options are read by rules that know them all (or else all it is
                // given counts as code), so the program it runs is known.
                code_ += ownWords;
                program = *wrapped;
                runs = true;
                continue;
            }
            if (const auto script = shellScript(tokens, program)) {
                code_ += *script;
                return;
            }
            if (const auto interpreted = interpreterCode(tokens, program)) {
                code_ += *interpreted;
                return;
            }
            const QString name = programName(tokens[program].text);
            if (isTerminal(name)) {
                program = terminalCommandStart(tokens, program, code_);
                runs = true;
                continue;
            }
            if (runsItsArguments(name)) {
                for (qsizetype at = program + 1; at < tokens.size(); ++at) code_.append(tokens[at].source);
                return;
            }
            if (runs) laterWords(tokens, program);
            return;
        }
    }

private:
    void laterWords(const Tokens& tokens, qsizetype program) {
        for (qsizetype at = program + 1; at < tokens.size() && !exhausted_; ++at) read(tokens, at, false);
    }

    // Whether the words from `program` on have not been read this way before.
    bool firstVisit(const Tokens& tokens, qsizetype program, bool runs) {
        QString key = runs ? QStringLiteral("r") : QStringLiteral("m");
        for (qsizetype at = program; at < tokens.size(); ++at) {
            key += QChar(0x1f) + QString::number(tokens[at].source) + QChar(0x1e) + tokens[at].text;
        }
        if (visited_.contains(key)) return false;
        visited_.insert(key);
        return true;
    }

    // Neither an option nor a shell's builtin (`kioclient5 exec URL`: a command of its own,
    // and no program by that name exists to be run).
    static bool mayBeAProgram(const QString& word) {
        if (word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1Char('+'))) return false;
        return word != QLatin1String("exec") && word != QLatin1String("eval");
    }

    qsizetype arguments_;
    QList<qsizetype> code_;
    QList<QStringList> programs_;
    QSet<QString> visited_;
    int steps_ = 0;
    bool exhausted_ = false;
};

}  // namespace

CommandReading readCommand(const QStringList& arguments) {
    Reader reader(arguments.size());
    if (!arguments.isEmpty()) reader.read(tokensOf(arguments), 0, true);
    CommandReading reading{reader.code(), reader.programs()};
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        if (gluedToCodeOption(arguments[at])) reading.code.append(at);
        if (at + 1 < arguments.size() && givesCodeToTheNextWord(arguments[at])) reading.code.append(at + 1);
    }
    return reading;
}

QList<qsizetype> codeArguments(const QStringList& arguments) { return readCommand(arguments).code; }

}  // namespace quillon::commandCode
