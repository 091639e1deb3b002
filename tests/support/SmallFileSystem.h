#pragma once
// A place where writes run out of room part-way, the way a full disk stops them.
//
// It is a small tmpfs of its own: `fill()` takes every free block with a filler file
// and `release()` gives them back, so a write then stops with ENOSPC after the bytes
// that still fit in its last block. Root mounts it in place. A normal user mounts it
// in a mount namespace of a helper process's own (made with a user namespace, which
// needs no privilege), and the test reaches it through that process's view of the
// file system, /proc/<pid>/root: the same tmpfs, filled for real. Where neither may
// mount (user namespaces switched off), it is an ordinary folder and `fill()` caps the
// size any file of this process may reach (RLIMIT_FSIZE) at the size the written file
// has now plus a few bytes: the kernel then stops a write part-way too (with EFBIG).
// Either way the code under test meets a real short write on its real path.
//
// A path seen through /proc/<pid>/root is the tmpfs only as long as nothing resolves it
// to a canonical path, which leaves the helper's view for this process's own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quillon::test {

class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes = 256 * 1024) {
        mountPoint_ = QDir(dir_.path()).canonicalPath() + QStringLiteral("/mount");
        QDir().mkpath(mountPoint_);
        path_ = mountPoint_;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        mounted_ = ::mount("tmpfs", QFile::encodeName(mountPoint_).constData(), "tmpfs", 0, options.constData()) == 0;
        if (!mounted_) mountInANamespaceOfItsOwn(options);
    }
    ~SmallFileSystem() {
        release();
        if (mounted_ && helper_ < 0) ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
        if (helper_ > 0) {
            ::close(holdHelper_);  // the helper ends, and its namespace and tmpfs with it
            while (::waitpid(helper_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const QString& path() const { return path_; }
    bool isTmpfs() const { return mounted_; }
    const char* kind() const {
        if (!mounted_) return "RLIMIT_FSIZE";
        return helper_ > 0 ? "tmpfs in a user namespace" : "tmpfs";
    }

    // From now on a write of more than `slack` bytes stops part-way. `largestFile`
    // is the size the written file has now (used only without a tmpfs).
    void fill(qint64 largestFile, qint64 slack = 64) {
        if (mounted_) {
            const QByteArray filler = QFile::encodeName(path_ + QStringLiteral("/.filler"));
            const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            std::vector<char> block(4096, 'f');
            while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
            }
            char one = 'f';
            while (fd >= 0 && ::write(fd, &one, 1) > 0) {
            }
            if (fd >= 0) ::close(fd);
            filled_ = true;
            return;
        }
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // else the short write kills the process
        rlimit capped = saved_;
        capped.rlim_cur = rlim_t(largestFile + slack);
        ::setrlimit(RLIMIT_FSIZE, &capped);
        filled_ = true;
    }

    // Room again for everything.
    void release() {
        if (!filled_) return;
        filled_ = false;
        if (mounted_) {
            QFile::remove(path_ + QStringLiteral("/.filler"));
            return;
        }
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // A child takes a user and a mount namespace of its own, mounts the tmpfs there and
    // waits until this ends; its view of the file system stays reachable through /proc.
    void mountInANamespaceOfItsOwn(const QByteArray& options) {
        // Everything the child needs is made before the fork: after it, in a threaded
        // process, the child makes system calls only.
        const QByteArray target = QFile::encodeName(mountPoint_);
        const QByteArray uidMap = QByteArray::number(::getuid()) + ' ' + QByteArray::number(::getuid()) + " 1\n";
        const QByteArray gidMap = QByteArray::number(::getgid()) + ' ' + QByteArray::number(::getgid()) + " 1\n";
        int ready[2];
        int hold[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return;
        if (::pipe2(hold, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const auto writeFile = [](const char* file, const QByteArray& text) {
                const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
                const bool written = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
                if (fd >= 0) ::close(fd);
                return written;
            };
            const bool done = ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
                              writeFile("/proc/self/uid_map", uidMap) &&
                              writeFile("/proc/self/setgroups", QByteArrayLiteral("deny")) &&
                              writeFile("/proc/self/gid_map", gidMap) &&
                              ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                              ::mount("tmpfs", target.constData(), "tmpfs", 0, options.constData()) == 0;
            const char answer = done ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            char ignored;
            while (done && ::read(hold[0], &ignored, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char answer = 'n';
        if (child > 0) {
            while (::read(ready[0], &answer, 1) < 0 && errno == EINTR) {
            }
        }
        ::close(ready[0]);
        if (answer != 'y') {
            ::close(hold[1]);
            while (child > 0 && ::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
            return;
        }
        helper_ = child;
        holdHelper_ = hold[1];
        mounted_ = true;
        path_ = QStringLiteral("/proc/%1/root%2").arg(child).arg(mountPoint_);
    }

    QTemporaryDir dir_;
    QString mountPoint_;
    QString path_;
    bool mounted_ = false;
    pid_t helper_ = -1;
    int holdHelper_ = -1;
    bool filled_ = false;
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace quillon::test
