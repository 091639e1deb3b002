/*
 * Takes a snapshot of what one user's processes run and which files they hold, read from a
 * /proc-style tree. capture first lists the numeric folders, then gathers command words, open
 * descriptors and mapped files for each process the user owns, all into one ProcessActivity.
 * Processes can end at any moment, so a file that has vanished is skipped rather than treated as a
 * failure of the whole snapshot. The result is marked available only after the listing was read to
 * its end.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/system/ProcessActivity.h"
#include "platform/system/SmallFiles.h"

namespace quillon {

namespace sf = smallfiles;

namespace {

// The kernel lists the real, effective, saved and file-system ids in that order, so the first word
// after "Uid:" is the real one. Nothing is returned when the process has ended, and capture then
// passes over it.
std::optional<uid_t> realUid(const std::string& statusFile) {
    auto text = sf::read(statusFile);
    if (!text) return std::nullopt;
    for (const auto& line : sf::lines(*text)) {
        if (line.rfind("Uid:", 0) != 0) continue;
        const auto words = sf::words(line.substr(4));
        if (words.empty()) return std::nullopt;
        auto uid = sf::unsignedNumber(words[0]);
        if (!uid) return std::nullopt;
        return static_cast<uid_t>(*uid);
    }
    return std::nullopt;
}

std::optional<std::string> linkTarget(const std::string& link) {
    char buffer[4096];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    // readlink cuts a long target without saying so, so a result that fills the buffer is refused
    // as possibly incomplete.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    std::string target(buffer, static_cast<std::size_t>(length));
    // The kernel adds this suffix once the file is unlinked, as when an update replaces a running
    // program: "/usr/bin/app (deleted)" becomes "/usr/bin/app".
    const std::string deleted = " (deleted)";
    if (target.size() > deleted.size() && target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0) {
        target.resize(target.size() - deleted.size());
    }
    return target;
}

// Adds the identities of the process's open descriptors; false when the folder could
// not be read (a non-dumpable process of the same user).
bool addOpenFiles(const std::string& fdFolder, ProcessActivity& activity) {
    DIR* dir = ::opendir(fdFolder.c_str());
    if (!dir) return errno == ENOENT;  // the process has just ended
    const int dirFd = ::dirfd(dir);
    while (dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        struct stat status {};
        // The descriptor links lead to the open file itself, even when it was unlinked.
        if (::fstatat(dirFd, entry->d_name, &status, 0) == 0) {
            activity.openFiles.insert(FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                                                   static_cast<std::uint64_t>(status.st_ino)});
        }
    }
    ::closedir(dir);
    // A descriptor closed between readdir and fstatat is just left out; it does not make the
    // process count as uninspected.
    return true;
}

// Files mapped into the process (libraries, SQLite's shared memory) count as in use too.
void addMappedFiles(const std::string& mapsFile, ProcessActivity& activity) {
    auto text = sf::read(mapsFile);
    if (!text) return;
    for (const auto& line : sf::lines(*text)) {
        const auto words = sf::words(line);
        // The words are address, permissions, offset, device, inode and path. Anonymous memory has
        // no path and inode 0, so it is dropped here or just below.
        if (words.size() < 6) continue;
        auto inode = sf::unsignedNumber(words[4]);
        if (!inode || *inode == 0) continue;
        const auto colon = words[3].find(':');
        if (colon == std::string::npos) continue;
        // Both halves of the device are hexadecimal: "08:10" is major 8, minor 16. makedev then
        // joins them into the form st_dev has in addOpenFiles.
        const unsigned long major = std::strtoul(words[3].substr(0, colon).c_str(), nullptr, 16);
        const unsigned long minor = std::strtoul(words[3].substr(colon + 1).c_str(), nullptr, 16);
        activity.openFiles.insert(FileIdentity{static_cast<std::uint64_t>(makedev(major, minor)), *inode});
    }
}

// The first `count` arguments of the command line, lower-cased.
std::vector<std::string> firstArguments(const std::string& cmdlineFile, std::size_t count) {
    std::vector<std::string> arguments;
    auto text = sf::read(cmdlineFile);
    if (!text) return arguments;
    std::size_t start = 0;
    while (start < text->size() && arguments.size() < count) {
        auto end = text->find('\0', start);
        if (end == std::string::npos) end = text->size();
        // Empty arguments are skipped and do not use up the count.
        if (end > start) arguments.push_back(smallfiles::asciiLowerCased(text->substr(start, end - start)));
        start = end + 1;
    }
    return arguments;
}

}  // namespace

LinuxProcessInspector::LinuxProcessInspector(std::string procRoot, uid_t user)
    : root_(std::move(procRoot)), user_(user) {}

ProcessActivity LinuxProcessInspector::capture() {
    ProcessActivity activity;
    DIR* dir = ::opendir(root_.c_str());
    if (!dir) return activity;
    std::vector<std::string> pids;
    errno = 0;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Only folders with a positive number for a name are processes; entries such as "self" or
        // "meminfo" are not.
        if (sf::unsignedNumber(name).value_or(0) > 0) pids.push_back(name);
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so whatever the loop body left there must be cleared before the next call.
        errno = 0;
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    // A partial list could hide a running process, so it is given up before available is set.
    if (!complete) return activity;

    activity.available = true;
    for (const auto& pid : pids) {
        const std::string folder = root_ + "/" + pid;
        auto uid = realUid(folder + "/status");
        // Another user's process is left out altogether and does not raise uninspectedProcesses.
        if (!uid || *uid != user_) continue;
        std::vector<std::string> paths;
        if (auto exe = linkTarget(folder + "/exe")) paths.push_back(smallfiles::asciiLowerCased(*exe));
        const std::vector<std::string> arguments = firstArguments(folder + "/cmdline", 3);
        // The second argument matters for scripts: in "python3 /opt/tool.py" the first names only
        // the interpreter.
        for (std::size_t i = 0; i < arguments.size() && i < 2; ++i) paths.push_back(arguments[i]);
        // "python3 -m pip ...": a module run by an interpreter shows only in the words together.
        if (arguments.size() > 1) {
            std::string words = arguments[0];
            for (std::size_t i = 1; i < arguments.size(); ++i) words += " " + arguments[i];
            paths.push_back(std::move(words));
        }
        activity.processes.push_back(std::move(paths));
        if (!addOpenFiles(folder + "/fd", activity)) ++activity.uninspectedProcesses;
        addMappedFiles(folder + "/maps", activity);
    }
    return activity;
}

}  // namespace quillon
