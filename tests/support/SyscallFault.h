#pragma once
// Runs a program under strace, which fails one of its system calls with an errno or
// kills it (SIGKILL) as it enters one: the way a failing disk or a killed process meets
// the real code. strace counts each system call on its own, so `when` = 3 on
// "unlinkat" acts at the third unlinkat, however many other calls came between.
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace quillon::test {

struct FaultedRun {
    bool started = false;
    bool killed = false;  // ended by the signal strace sent
    int exitCode = -1;
    QByteArray output;
};

inline QString straceProgram() { return QStandardPaths::findExecutable(QStringLiteral("strace")); }

// One fault: `calls`, the system calls acted on ("fsync", "rename,renameat,renameat2");
// `action`, "error=EIO" or "signal=KILL"; `when`, the n-th call of each ("3", or "1+" for all).
struct SyscallFault {
    QString calls;
    QString action;
    QString when = QStringLiteral("1");
};

inline FaultedRun runWithFaults(const QString& program, const QStringList& arguments, const QList<SyscallFault>& faults,
                                int timeoutMs = 30000) {
    FaultedRun run;
    QStringList straceArguments{QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null")};
    QStringList traced;
    for (const SyscallFault& fault : faults) {
        traced << fault.calls;
        straceArguments << QStringLiteral("-e")
                        << QStringLiteral("inject=%1:%2:when=%3").arg(fault.calls, fault.action, fault.when);
    }
    straceArguments << QStringLiteral("-e") << QStringLiteral("trace=") + traced.join(QLatin1Char(','));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(straceProgram(), straceArguments + QStringList{QStringLiteral("--"), program} + arguments);
    run.started = process.waitForStarted();
    if (!run.started || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.started = false;
        return run;
    }
    run.output = process.readAllStandardOutput();
    // strace ends itself with the signal that ended the program.
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    return run;
}

inline FaultedRun runWithFault(const QString& program, const QStringList& arguments, const QString& calls,
                               const QString& action, int when = 1) {
    return runWithFaults(program, arguments, {{calls, action, QString::number(when)}});
}

}  // namespace quillon::test
