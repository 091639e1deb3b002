#pragma once
// Real temporary folders for the clean-up tests: files with chosen sizes and ages, and a
// cleaner whose rules point into the folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <ctime>
#include <string>

#include "system-status/cleanup/SystemCacheCleaner.h"
#include "system-status/cleanup/SystemCleanupRules.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

inline constexpr double kDay = 86400;

class CleanupFixture {
public:
    CleanupFixture() : root_(SystemCleanupRules::canonical(folder_.path().toStdString()).value()) {}

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    Date now() const { return now_; }

    // A file of `size` bytes, last read and modified `daysAgo` days before now.
    std::string file(const std::string& relative, std::size_t size, double daysAgo) const {
        const std::string full = path(relative);
        QDir().mkpath(QString::fromStdString(full.substr(0, full.rfind('/'))));
        writeFile(QString::fromStdString(full), QByteArray(static_cast<int>(size), 'x'));
        age(full, daysAgo);
        return full;
    }
    void age(const std::string& full, double daysAgo) const {
        const auto when = static_cast<time_t>(now_.toUnix() - daysAgo * kDay);
        const timespec times[2] = {{when, 0}, {when, 0}};
        ::utimensat(AT_FDCWD, full.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    void folder(const std::string& relative) const { QDir().mkpath(QString::fromStdString(path(relative))); }
    static bool exists(const std::string& full) {
        struct stat status {};
        return ::lstat(full.c_str(), &status) == 0;
    }

    // A cleaner with one rule per (folder, kind), under this fixture's root.
    SystemCacheCleaner cleaner(std::shared_ptr<ProcessInspector> inspector,
                               std::vector<std::pair<std::string, SystemCacheCleaner::Rule::Kind>> rules = {
                                   {"cache", SystemCacheCleaner::Rule::Kind::cache}}) const {
        SystemCacheCleaner result;
        for (const auto& [relative, kind] : rules) {
            folder(relative);
            result.rules.push_back({path(relative), kind, 7 * kDay, {}});
        }
        result.inspector = std::move(inspector);
        result.user = ::getuid();
        return result;
    }

private:
    TempFolder folder_;
    std::string root_;
    Date now_ = Date::fromUnix(static_cast<double>(std::time(nullptr)));
};

// Another process that holds a file open (and, if asked, locked) until it is destroyed.
// A non-dumpable one has a /proc/<pid>/fd folder that other processes of its user cannot
// read, as password managers and agents do.
class HoldingChild {
public:
    enum class Hold { open, flock, recordLock };

    HoldingChild(const std::string& path, Hold hold, bool dumpable) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            if (!dumpable) ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
            const int fd = ::open(path.c_str(), hold == Hold::recordLock ? O_RDWR : O_RDONLY);
            if (fd < 0) ::_exit(1);
            if (hold == Hold::flock && ::flock(fd, LOCK_SH) != 0) ::_exit(1);
            if (hold == Hold::recordLock) {
                struct flock lock {};
                lock.l_type = F_WRLCK;
                lock.l_whence = SEEK_SET;
                if (::fcntl(fd, F_SETLK, &lock) != 0) ::_exit(1);
            }
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            for (;;) ::pause();  // ended by the parent
        }
        ::close(ready[1]);
        char byte = 0;
        ready_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~HoldingChild() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    // The file is open (and locked) in the child.
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace quillon::test
