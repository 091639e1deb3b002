#include "updates/linux/BundleInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quillon {

QStringList BundleInstallRequest::arguments() const {
    return {kArgument, staged, target, QString::number(pid), relaunch ? QStringLiteral("relaunch") : QStringLiteral("stay"),
            resultFile};
}

std::optional<BundleInstallRequest> BundleInstallRequest::fromArguments(const QStringList& arguments) {
    if (arguments.size() != 6 || arguments[0] != kArgument) return std::nullopt;
    BundleInstallRequest request;
    request.staged = arguments[1];
    request.target = arguments[2];
    bool ok = false;
    request.pid = arguments[3].toLongLong(&ok);
    if (!ok || request.pid <= 0) return std::nullopt;
    request.relaunch = arguments[4] == QLatin1String("relaunch");
    request.resultFile = arguments[5];
    if (!QFileInfo(request.staged).isAbsolute() || !QFileInfo(request.target).isAbsolute()) return std::nullopt;
    return request;
}

bool canInstallBeside(const QString& staged, const QString& target) {
    const QString parent = QFileInfo(target).absolutePath();
    if (QFileInfo(staged).absolutePath() != parent) return false;
    struct stat a {}, b {};
    if (::stat(staged.toUtf8().constData(), &a) != 0 || ::stat(parent.toUtf8().constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && ::access(parent.toUtf8().constData(), W_OK) == 0;
}

namespace {

void writeResult(const QString& path, const QString& line) {
    if (path.isEmpty()) return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(line.toUtf8() + '\n');
}

bool waitForExit(qint64 pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

int installBundle(const BundleInstallRequest& request, double waitSeconds) {
    if (!waitForExit(request.pid, waitSeconds)) {
        writeResult(request.resultFile, QStringLiteral("failed wait"));
        return 3;
    }
    if (!canInstallBeside(request.staged, request.target)) {
        writeResult(request.resultFile, QStringLiteral("failed place"));
        return 4;
    }
    const QByteArray target = request.target.toUtf8();
    const QByteArray staged = request.staged.toUtf8();
    const QByteArray backup = (request.target + QStringLiteral(".old-") +
                               QString::number(QRandomGenerator::system()->generate64(), 16)).toUtf8();
    if (::rename(target.constData(), backup.constData()) != 0) {
        writeResult(request.resultFile, QStringLiteral("failed aside"));
        return 5;
    }
    if (::rename(staged.constData(), target.constData()) != 0) {
        ::rename(backup.constData(), target.constData());
        writeResult(request.resultFile, QStringLiteral("failed replace"));
        return 6;
    }
    ::chmod(target.constData(), 0755);
    QDir(QString::fromUtf8(backup)).removeRecursively();
    writeResult(request.resultFile, request.relaunch ? QStringLiteral("installed relaunched") : QStringLiteral("installed"));
    if (request.relaunch) {
        const QString executable = request.target + QStringLiteral("/bin/quillon-todo");
        if (!QProcess::startDetached(executable, {}, request.target)) return 7;
    }
    return 0;
}

}  // namespace quillon
