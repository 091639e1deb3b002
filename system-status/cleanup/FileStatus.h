#pragma once
// What the clean-up needs to know of one directory entry, read without following a
// symlink (statx, so that the immutable and append-only attributes are known too).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/ProcessActivity.h"

namespace quillon {

struct FileStatus {
    enum class Type { regular, directory, symlink, other };
    Type type = Type::other;
    std::uint32_t owner = 0;
    std::uint32_t permissions = 0;  // the mode's permission bits (07777)
    std::uint64_t links = 0;
    std::int64_t size = 0;
    std::int64_t accessedSeconds = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    FileIdentity identity;
    bool immutableOrAppendOnly = false;

    // For a folder: whether its permission bits let `user` remove entries from it. Decided
    // on the bits alone, so a folder made read-only is respected even by the superuser.
    bool entriesRemovableBy(std::uint32_t user) const;

    // The entry `name` of the folder open as `folder`, links not followed; errno on failure.
    static std::optional<FileStatus> at(int folder, const std::string& name);
    // The file open as `descriptor`.
    static std::optional<FileStatus> of(int descriptor);
};

}  // namespace quillon
