/*
 * Checks that one copy of the app per identifier and runtime folder wins the claim, and that later
 * copies can ask it to reopen. SingleInstance::acquire yields a primary, a secondary or an error;
 * a secondary sends its request over a local socket, and the primary emits reopenRequested once
 * its event loop runs. The lock decides who is primary while the socket carries the requests, so
 * the tests disturb the two separately. Probe supplies a second real process where a claim has to
 * cross a process border or its holder has to be killed.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/session/instance/SingleInstance.h"
#include "tests/support/TempFolders.h"

using namespace quillon;
using namespace std::chrono_literals;

namespace {

// The lock and socket files are named after this. Tests can share it because they claim in
// temporary folders of their own.
const QString kIdentifier = QStringLiteral("app.quillon.todo");

// The probe program run as another process of this user.
class Probe {
public:
    Probe(const QString& folder, const QString& identifier) {
        process_.setProgram(QStringLiteral(QUILLON_SESSION_PROBE));
        process_.setArguments({QStringLiteral("instance"), folder, identifier});
        process_.start();
    }
    // A probe that became primary runs until killed, so it has to be ended here. Waiting for the
    // exit means the process is gone before the test's folder, declared earlier, is destroyed.
    ~Probe() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // The next line the probe prints, or empty after `timeoutMs`.
    QString nextLine(int timeoutMs = 5000) {
        // The limit applies to each wait for more output, not to the whole line, since a line may
        // arrive in pieces. If the probe exits or never started, the wait fails and the result is
        // empty too.
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(timeoutMs)) return {};
        }
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// What a crashed instance leaves behind: its socket file, bound and never unlinked.
void leaveDeadSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroing the struct supplies the NUL that ends the path, as the copy below leaves it out.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    // bind creates the socket file, and closing the descriptor does not remove it. Nothing ever
    // listens on it, so a connection is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

}  // namespace

TEST(SingleInstance, SecondClaimReachesTheFirstWhichHearsReopen) {
    test::TempFolder folder;
    const QString runtime = folder.file(QStringLiteral("runtime"));  // missing: created private

    InstanceClaim first = SingleInstance::acquire(kIdentifier, runtime);
    ASSERT_TRUE(first.primary()) << (first.error() ? first.error()->description.toStdString() : "");
    EXPECT_FALSE(first.primary()->serverError());
    EXPECT_EQ(test::fileMode(runtime), 0700);
    EXPECT_EQ(first.primary()->lockPath(), runtime + QStringLiteral("/app.quillon.todo.lock"));
    EXPECT_EQ(first.primary()->serverPath(), runtime + QStringLiteral("/app.quillon.todo.socket"));

    InstanceClaim second = SingleInstance::acquire(kIdentifier, runtime);
    ASSERT_TRUE(second.secondary());
    EXPECT_FALSE(second.primary());
    EXPECT_FALSE(second.error());

    QSignalSpy reopened(first.primary(), &PrimaryInstance::reopenRequested);
    // notifyPrimary returns an error or nothing, so false means the request was sent. The spy has
    // to exist by now, because it records from its construction on.
    EXPECT_FALSE(second.secondary()->notifyPrimary());
    EXPECT_FALSE(second.secondary()->notifyPrimary());
    ASSERT_TRUE(reopened.wait(5000));
    // One wait ends after the first new signal, which may have brought both requests with it.
    // Waiting again with two already counted would just run into the 5 s limit.
    if (reopened.count() < 2) reopened.wait(5000);
    EXPECT_EQ(reopened.count(), 2);
}

TEST(SingleInstance, ChannelsDoNotBlockEachOther) {
    test::TempFolder folder;
    InstanceClaim release = SingleInstance::acquire(kIdentifier, folder.path());
    InstanceClaim development = SingleInstance::acquire(kIdentifier + QStringLiteral(".development"), folder.path());
    EXPECT_TRUE(release.primary());
    EXPECT_TRUE(development.primary());
}

TEST(SingleInstance, EndingThePrimaryFreesTheClaim) {
    test::TempFolder folder;
    {
        InstanceClaim first = SingleInstance::acquire(kIdentifier, folder.path());
        ASSERT_TRUE(first.primary());
    }
    // Checked before the next claim, which creates both files again. Ending the claim in the block
    // above must have removed them.
    EXPECT_FALSE(QFile::exists(SingleInstance::lockPath(kIdentifier, folder.path())));
    EXPECT_FALSE(QFile::exists(SingleInstance::serverPath(kIdentifier, folder.path())));
    InstanceClaim again = SingleInstance::acquire(kIdentifier, folder.path());
    EXPECT_TRUE(again.primary());
}

TEST(SingleInstance, SecondStartInAnotherProcessSendsReopenAndExitsZero) {
    test::TempFolder folder;
    InstanceClaim first = SingleInstance::acquire(kIdentifier, folder.path());
    ASSERT_TRUE(first.primary());
    QSignalSpy reopened(first.primary(), &PrimaryInstance::reopenRequested);

    Probe second(folder.path(), kIdentifier);
    EXPECT_EQ(second.nextLine(), QStringLiteral("secondary"));
    // The probe can report success before this process has handled the request, because nextLine
    // blocks without running this thread's event loop. Sending is what counts, not an answer from
    // the primary.
    EXPECT_EQ(second.nextLine(), QStringLiteral("notified"));
    ASSERT_TRUE(second.process().waitForFinished(5000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    // wait looks for a new signal and would time out if the one request had already come in, hence
    // the count first.
    EXPECT_TRUE(reopened.count() == 1 || reopened.wait(5000));
    EXPECT_EQ(reopened.count(), 1);
}

// SIGKILL leaves the probe no chance to clean up, so both its files stay, unlike after an orderly
// end. The next claim must notice that the holder is dead and replace both.
TEST(SingleInstance, LockOfAKilledInstanceIsTakenOver) {
    test::TempFolder folder;
    {
        Probe crashed(folder.path(), kIdentifier);
        ASSERT_EQ(crashed.nextLine(), QStringLiteral("primary"));
        // While it runs, we are the second start.
        InstanceClaim meanwhile = SingleInstance::acquire(kIdentifier, folder.path());
        ASSERT_TRUE(meanwhile.secondary());
        EXPECT_FALSE(meanwhile.secondary()->notifyPrimary());
        // Reading this line proves that the running probe heard the request, not merely that it
        // was sent.
        EXPECT_EQ(crashed.nextLine(), QStringLiteral("reopen"));

        ::kill(pid_t(crashed.process().processId()), SIGKILL);
        // Waiting also reaps the child. Until then a killed process keeps its process id and could
        // still pass for a live holder of the lock.
        ASSERT_TRUE(crashed.process().waitForFinished(5000));
    }
    // The killed process left its lock file and its socket behind.
    ASSERT_TRUE(QFile::exists(SingleInstance::lockPath(kIdentifier, folder.path())));
    ASSERT_TRUE(QFile::exists(SingleInstance::serverPath(kIdentifier, folder.path())));

    InstanceClaim successor = SingleInstance::acquire(kIdentifier, folder.path());
    ASSERT_TRUE(successor.primary());
    // Listening fails where a socket file already exists, so no error here means that the dead one
    // was cleared away.
    EXPECT_FALSE(successor.primary()->serverError());
    QSignalSpy reopened(successor.primary(), &PrimaryInstance::reopenRequested);
    Probe second(folder.path(), kIdentifier);
    EXPECT_EQ(second.nextLine(), QStringLiteral("secondary"));
    EXPECT_EQ(second.nextLine(), QStringLiteral("notified"));
    EXPECT_TRUE(reopened.count() == 1 || reopened.wait(5000));
}

TEST(SingleInstance, LeftoverSocketWithoutLockIsReplaced) {
    test::TempFolder folder;
    leaveDeadSocket(SingleInstance::serverPath(kIdentifier, folder.path()));
    InstanceClaim claim = SingleInstance::acquire(kIdentifier, folder.path());
    ASSERT_TRUE(claim.primary());
    EXPECT_FALSE(claim.primary()->serverError());
}

TEST(SingleInstance, OnlyWholeReopenLinesCount) {
    test::TempFolder folder;
    InstanceClaim claim = SingleInstance::acquire(kIdentifier, folder.path());
    ASSERT_TRUE(claim.primary());
    QSignalSpy reopened(claim.primary(), &PrimaryInstance::reopenRequested);

    QLocalSocket client;
    client.connectToServer(claim.primary()->serverPath());
    ASSERT_TRUE(client.waitForConnected(2000));
    // The lines are "hello", "reopen now" and, joined from two writes, "reopen". Just the last one
    // matches in full: a reader comparing prefixes would count two, and one that dropped the
    // partial "reop" could count none.
    client.write("hello\nreopen now\nreop");
    client.flush();
    client.write("en\n");
    client.flush();
    client.disconnectFromServer();
    ASSERT_TRUE(reopened.wait(5000));
    // Gives a surplus signal the chance to arrive, so that the count of one means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(reopened.count(), 1);
}

TEST(SingleInstance, SecondStartReportsAPrimaryThatDoesNotAnswer) {
    test::TempFolder folder;
    // A live holder of the lock with no socket: an instance still starting, or a stuck one.
    QLockFile held(SingleInstance::lockPath(kIdentifier, folder.path()));
    // tryLock(0) does not wait. The holder is this living process, so acquire may not treat the
    // lock as abandoned.
    ASSERT_TRUE(held.tryLock(0));

    InstanceClaim claim = SingleInstance::acquire(kIdentifier, folder.path());
    ASSERT_TRUE(claim.secondary());
    const auto failure = claim.secondary()->notifyPrimary(150ms);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->domain, kApplicationDomain);
    EXPECT_EQ(failure->code, int(SingleInstanceError::primaryUnreachable));
}

// Something the app may not remove holds the socket's path: the first copy still
// holds the lock and says why it cannot listen; a second start, in another process,
// learns at once that the running copy cannot take requests, and where.
TEST(SingleInstance, ASocketPathTakenByAFolderIsReportedOnBothSides) {
    test::TempFolder folder;
    const QString socketPath = SingleInstance::serverPath(kIdentifier, folder.path());
    ASSERT_TRUE(QDir().mkpath(socketPath));

    InstanceClaim first = SingleInstance::acquire(kIdentifier, folder.path());
    ASSERT_TRUE(first.primary());
    ASSERT_TRUE(first.primary()->serverError());
    EXPECT_EQ(first.primary()->serverError()->code, int(SingleInstanceError::listenFailed));
    EXPECT_TRUE(first.primary()->serverError()->description.contains(socketPath));
    EXPECT_TRUE(QFileInfo(socketPath).isDir()) << "the folder is not the app's to remove";

    InstanceClaim second = SingleInstance::acquire(kIdentifier, folder.path());
    ASSERT_TRUE(second.secondary());
    // The expected code differs from the primaryUnreachable of a silent holder. With a limit this
    // long, a call that waited it out would be plain to see.
    const auto failure = second.secondary()->notifyPrimary(30s);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, int(SingleInstanceError::primaryCannotListen));
    EXPECT_TRUE(failure->description.contains(socketPath)) << failure->description.toStdString();

    // A separate process shares no memory with first, so the reason must reach it by way of
    // something outside both.
    Probe other(folder.path(), kIdentifier);
    EXPECT_EQ(other.nextLine(), QStringLiteral("secondary"));
    const QString said = other.nextLine();
    EXPECT_TRUE(said.startsWith(QStringLiteral("error: ")) && said.contains(socketPath)) << said.toStdString();
    ASSERT_TRUE(other.process().waitForFinished(5000));
    EXPECT_EQ(other.process().exitCode(), 1);
}

TEST(SingleInstance, UnusableRuntimeFolderOrIdentifierIsAClearError) {
    test::TempFolder folder;
    const QString plainFile = folder.file(QStringLiteral("file"));
    test::writeFile(plainFile, "x");
    const QString open = folder.file(QStringLiteral("open"));
    QDir().mkpath(open);
    // The mode is set explicitly because the one mkpath gives depends on the umask. These flags
    // make 0755, the number the description must quote.
    QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    const QString link = folder.file(QStringLiteral("link"));
    QDir().mkpath(folder.file(QStringLiteral("target")));
    // The target exists and is a folder, so it is the link itself that must be refused.
    QFile::link(folder.file(QStringLiteral("target")), link);
    const QString noParent = folder.file(QStringLiteral("missing/runtime"));
    const QString deep = folder.file(QString(90, QLatin1Char('d')));
    QDir().mkpath(deep);

    struct Case {
        QString identifier;
        QString runtime;
        SingleInstanceError expected;
        const char* mentions;
    };
    const Case cases[] = {
        {kIdentifier, plainFile, SingleInstanceError::runtimeFolderUnusable, "not a folder"},
        {kIdentifier, open, SingleInstanceError::runtimeFolderUnusable, "0755"},
        {kIdentifier, link, SingleInstanceError::runtimeFolderUnusable, "symbolic link"},
        {kIdentifier, QStringLiteral("relative/runtime"), SingleInstanceError::runtimeFolderUnusable, "absolute"},
        {QStringLiteral("../escape"), folder.path(), SingleInstanceError::invalidIdentifier, "cannot name"},
        {QStringLiteral("a/b"), folder.path(), SingleInstanceError::invalidIdentifier, "cannot name"},
        {QString(), folder.path(), SingleInstanceError::invalidIdentifier, "cannot name"},
        {kIdentifier, deep, SingleInstanceError::pathTooLong, "longer"},
    };
    for (const Case& c : cases) {
        InstanceClaim claim = SingleInstance::acquire(c.identifier, c.runtime);
        ASSERT_TRUE(claim.error()) << c.runtime.toStdString();
        EXPECT_FALSE(claim.primary());
        EXPECT_FALSE(claim.secondary());
        EXPECT_EQ(claim.error()->code, int(c.expected)) << c.runtime.toStdString();
        EXPECT_TRUE(claim.error()->description.contains(QLatin1String(c.mentions)))
            << claim.error()->description.toStdString();
    }

    // acquire creates a missing runtime folder, as the first test shows, but not the folders above
    // it, so the system's own ENOENT comes through.
    InstanceClaim missingParent = SingleInstance::acquire(kIdentifier, noParent);
    ASSERT_TRUE(missingParent.error());
    EXPECT_EQ(missingParent.error()->domain, kPosixDomain);
    EXPECT_EQ(missingParent.error()->code, ENOENT);
    EXPECT_TRUE(missingParent.error()->description.contains(noParent));
}

TEST(SingleInstance, UsesTheXdgRuntimeFolder) {
    test::ScopedXdg xdg;
    // Without a folder argument the claim goes to the XDG runtime folder. claim is declared after
    // xdg and so ends first, while the redirected environment still holds.
    InstanceClaim claim = SingleInstance::acquire(kIdentifier);
    ASSERT_TRUE(claim.primary());
    EXPECT_EQ(claim.primary()->lockPath(), xdg.root() + QStringLiteral("/runtime/app.quillon.todo.lock"));
}
