// The install helper cut short: killed (SIGKILL, by strace at the system call it was
// entering) at every step it takes, on a file system that swaps folders in one step
// and on one that cannot. After each kill the bundle starts (or the next helper puts
// it back first, where only two renames could do the swap), and that start leaves no
// staged copy, download, old bundle or half-written result behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/foundation/Json.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SyscallFault.h"
#include "tests/support/TempFolders.h"
#include "updates/linux/BundleInstaller.h"

namespace quillon {
namespace {

const QString kProbe = QStringLiteral(QUILLON_UPDATE_PROBE);

// A bundle folder, the staged update beside it and the last session's download, as
// an update ready to install leaves them.
struct InstallScene {
    test::TempFolder folders;
    QString applications = folders.file(QStringLiteral("Applications"));
    QString bundle = applications + QStringLiteral("/QuillonTodo.app");
    QString staged = applications + QStringLiteral("/.QuillonTodo.app.update-Ab12Cd");
    QString updates = folders.file(QStringLiteral("cache/QuillonTodo/updates"));
    QString log = folders.file(QStringLiteral("log"));

    InstallScene() {
        makeBundle(bundle, "1");
        makeBundle(staged, "2");
        QDir().mkpath(updates + QStringLiteral("/download-Xy34Zw"));
        test::writeFile(updates + QStringLiteral("/download-Xy34Zw/update.zip"), "the archive");
    }

    static void makeBundle(const QString& path, const char* build) {
        QDir().mkpath(path + QStringLiteral("/bin"));
        QDir().mkpath(path + QStringLiteral("/Resources/Sounds"));
        test::writeFile(path + QStringLiteral("/Info.json"),
                        json::dump(Json{{"CFBundleIdentifier", "app.quillon.todo"}, {"CFBundleVersion", build}}));
        test::writeFile(path + QStringLiteral("/bin/quillon-todo"), test::readFile(kProbe));
        QFile::setPermissions(path + QStringLiteral("/bin/quillon-todo"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        test::writeFile(path + QStringLiteral("/Resources/Sounds/bell.wav"), "RIFF");
        test::writeFile(path + QStringLiteral("/Resources/readme.txt"), "hello");
    }

    // The helper's command line for an application that has already quit.
    QStringList helperArguments() const {
        BundleInstallRequest request;
        request.staged = staged;
        request.target = bundle;
        request.pid = 999999999;  // above pid_max: no such process
        request.resultFile = updates + QStringLiteral("/install-result");
        return request.arguments();
    }

    // Starts the bundle the way the user does; its exit code (0: it ran and swept).
    int start() const {
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLON_PROBE_LOG"), log);
        environment.insert(QStringLiteral("QUILLON_PROBE_UPDATES"), updates);
        app.setProcessEnvironment(environment);
        app.start(bundle + QStringLiteral("/bin/quillon-todo"), {});
        if (!app.waitForStarted() || !app.waitForFinished(20000)) return -1;
        return app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
    }

    QString build() const {
        const auto info = json::parse(test::readFile(bundle + QStringLiteral("/Info.json")));
        return info && info->contains("CFBundleVersion") ? json::text((*info)["CFBundleVersion"].get<std::string>()) : QString();
    }
    bool whole() const {
        return test::readFile(bundle + QStringLiteral("/Resources/Sounds/bell.wav")) == "RIFF" &&
               test::readFile(bundle + QStringLiteral("/Resources/readme.txt")) == "hello";
    }
    QStringList besideBundle() const {
        return QDir(applications).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QStringList downloads() const {
        return QDir(updates).entryList({QStringLiteral("download-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // The result's temporary files (the writer's ".install-result.XXXXXX").
    QStringList temporaryResults() const {
        return QDir(updates).entryList({QStringLiteral(".install-result.*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }
};

// The steps of the helper, by the system calls that take them: the lock, the wait for
// the application, the swap, the mode, the flushes, the result, the removals.
const char* const kSteps[] = {"flock",  "kill",  "rename,renameat,renameat2", "chmod,fchmodat", "fsync",
                              "write",  "unlinkat,unlink,rmdir"};

// Kills the helper at the n-th call of each step in turn until it gets through;
// after each kill `afterKill` brings the scene back to a running bundle.
template <typename AfterKill>
void killAtEveryStep(const QList<test::SyscallFault>& alsoInject, AfterKill afterKill) {
    for (const char* calls : kSteps) {
        for (int when = 1;; ++when) {
            SCOPED_TRACE(std::string(calls) + " #" + std::to_string(when));
            ASSERT_LT(when, 100) << "the helper never got through";
            InstallScene scene;
            // A call already failed by `alsoInject` is killed there, not here.
            QStringList killed = QString::fromLatin1(calls).split(QLatin1Char(','));
            for (const test::SyscallFault& fault : alsoInject) {
                for (const QString& call : fault.calls.split(QLatin1Char(','))) killed.removeAll(call);
            }
            QList<test::SyscallFault> faults = alsoInject;
            faults.append({killed.join(QLatin1Char(',')), QStringLiteral("signal=KILL"), QString::number(when)});
            const auto run = test::runWithFaults(kProbe, scene.helperArguments(), faults);
            ASSERT_TRUE(run.started);
            if (!run.killed) {
                EXPECT_EQ(run.exitCode, 0);
                EXPECT_EQ(scene.build(), QStringLiteral("2"));
                EXPECT_EQ(scene.besideBundle(), QStringList{QStringLiteral("QuillonTodo.app")});
                EXPECT_TRUE(scene.downloads().isEmpty());
                EXPECT_TRUE(scene.temporaryResults().isEmpty());
                break;
            }
            afterKill(scene);
            EXPECT_EQ(scene.start(), 0) << "the bundle does not start";
            EXPECT_TRUE(scene.build() == QStringLiteral("1") || scene.build() == QStringLiteral("2")) << scene.build().toStdString();
            EXPECT_TRUE(scene.whole()) << "the bundle lost files";
            EXPECT_EQ(scene.besideBundle(), QStringList{QStringLiteral("QuillonTodo.app")});
            EXPECT_TRUE(scene.downloads().isEmpty()) << scene.downloads().join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(scene.temporaryResults().isEmpty()) << scene.temporaryResults().join(QLatin1Char(' ')).toStdString();
        }
    }
}

}  // namespace

TEST(BundleSwap, AHelperKilledAtAnyStepLeavesABundleThatStartsAndCleansUp) {
    ASSERT_FALSE(test::straceProgram().isEmpty()) << "strace is needed (scripts/packages.txt)";
    killAtEveryStep({}, [](const InstallScene&) {});
}

// Where the file system cannot exchange two folders (renameat2 answers EINVAL), the
// helper renames twice; killed between them, the next helper puts the old bundle back
// before it goes on.
TEST(BundleSwap, WithoutAnExchangeTheNextHelperPutsTheOldBundleBack) {
    ASSERT_FALSE(test::straceProgram().isEmpty()) << "strace is needed (scripts/packages.txt)";
    const QList<test::SyscallFault> noExchange{{QStringLiteral("renameat2"), QStringLiteral("error=EINVAL"), QStringLiteral("1+")}};
    bool sawNoBundle = false;
    killAtEveryStep(noExchange, [&](const InstallScene& scene) {
        if (QFileInfo::exists(scene.bundle)) return;
        sawNoBundle = true;
        const auto next = test::runWithFaults(kProbe, scene.helperArguments(), noExchange);
        EXPECT_FALSE(next.killed);
    });
    EXPECT_TRUE(sawNoBundle) << "no kill fell between the two renames";
}

}  // namespace quillon
