#pragma once
// A place where writes run out of room part-way, the way a full disk stops them.
//
// Where the test may mount (root in CI), it is a small tmpfs of its own: `fill()`
// takes every free block with a filler file and `release()` gives them back, so
// a write then stops with ENOSPC after the bytes that still fit in its last block.
// Elsewhere it is an ordinary folder and `fill()` caps the size any file of this
// process may reach (RLIMIT_FSIZE) at what the files already hold plus a few bytes:
// the kernel then stops a write part-way too (with EFBIG). Either way the code
// under test meets a real short write on its real path.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace quillon::test {

class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes = 256 * 1024) {
        path_ = QDir(dir_.path()).canonicalPath() + QStringLiteral("/mount");
        QDir().mkpath(path_);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallFileSystem() {
        release();
        if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const QString& path() const { return path_; }
    bool isTmpfs() const { return mounted_; }
    const char* kind() const { return mounted_ ? "tmpfs" : "RLIMIT_FSIZE"; }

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
    QTemporaryDir dir_;
    QString path_;
    bool mounted_ = false;
    bool filled_ = false;
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace quillon::test
