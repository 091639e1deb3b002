#pragma once
// What the user's processes are doing, as the storage clean-up needs to know it:
// which programs run and which files they hold open or mapped. The clean-up takes
// one snapshot before a scan and another right before removing anything.
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace quillon {

// A file's device and inode number: the same file whatever path leads to it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& identity) const noexcept {
        const std::size_t seed = std::hash<std::uint64_t>()(identity.device);
        return seed ^ (std::hash<std::uint64_t>()(identity.inode) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
    }
};

struct ProcessActivity {
    // False when the process list could not be read; the other fields are then empty.
    bool available = false;
    // Per process of the user: its executable path, its first two arguments and, with two
    // or more, its first three arguments joined by spaces, all lower-cased (a script's
    // interpreter and the script both count, and "python3 -m pip" shows as one text).
    std::vector<std::vector<std::string>> processes;
    std::unordered_set<FileIdentity, FileIdentityHash> openFiles;
    // Processes of the user whose open files could not be read (non-dumpable ones).
    int uninspectedProcesses = 0;
};

class ProcessInspector {
public:
    virtual ~ProcessInspector() = default;
    virtual ProcessActivity capture() = 0;
};

// The processes of one user from /proc: status (Uid), exe, cmdline, fd/* and maps.
// `procRoot` is "/proc" in the app and a fixture tree in tests.
class LinuxProcessInspector final : public ProcessInspector {
public:
    explicit LinuxProcessInspector(std::string procRoot = "/proc", uid_t user = ::getuid());
    ProcessActivity capture() override;

private:
    std::string root_;
    uid_t user_;
};

// A process inspector whose answer the test sets.
class FakeProcessInspector final : public ProcessInspector {
public:
    ProcessActivity activity{true, {}, {}, 0};
    int captures = 0;
    ProcessActivity capture() override {
        ++captures;
        return activity;
    }
};

}  // namespace quillon
