#include "system-status/cleanup/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace quillon {

namespace {

std::optional<FileStatus> fromStatx(const struct statx& x) {
    constexpr unsigned kNeeded = STATX_TYPE | STATX_MODE | STATX_UID | STATX_NLINK | STATX_SIZE | STATX_INO |
                                 STATX_MTIME | STATX_CTIME;
    if ((x.stx_mask & kNeeded) != kNeeded) return std::nullopt;
    FileStatus status;
    if (S_ISREG(x.stx_mode)) status.type = FileStatus::Type::regular;
    else if (S_ISDIR(x.stx_mode)) status.type = FileStatus::Type::directory;
    else if (S_ISLNK(x.stx_mode)) status.type = FileStatus::Type::symlink;
    status.owner = x.stx_uid;
    status.permissions = x.stx_mode & 07777;
    status.links = x.stx_nlink;
    status.size = static_cast<std::int64_t>(x.stx_size);
    // Without an access time (some file systems) only the modification time counts.
    status.accessedSeconds = (x.stx_mask & STATX_ATIME) ? x.stx_atime.tv_sec : x.stx_mtime.tv_sec;
    status.modifiedSeconds = x.stx_mtime.tv_sec;
    status.modifiedNanoseconds = x.stx_mtime.tv_nsec;
    status.changedSeconds = x.stx_ctime.tv_sec;
    status.changedNanoseconds = x.stx_ctime.tv_nsec;
    status.identity = FileIdentity{static_cast<std::uint64_t>(makedev(x.stx_dev_major, x.stx_dev_minor)),
                                   static_cast<std::uint64_t>(x.stx_ino)};
    const std::uint64_t guarded = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    // A file system that does not support these attributes cannot set them either.
    status.immutableOrAppendOnly = (x.stx_attributes & x.stx_attributes_mask & guarded) != 0;
    return status;
}

}  // namespace

bool FileStatus::entriesRemovableBy(std::uint32_t user) const {
    if (type != Type::directory) return false;
    if (owner == user) return (permissions & S_IWUSR) != 0;
    return (permissions & (S_IWGRP | S_IWOTH)) != 0;
}

std::optional<FileStatus> FileStatus::at(int folder, const std::string& name) {
    struct statx x {};
    if (::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &x) != 0) {
        return std::nullopt;
    }
    return fromStatx(x);
}

std::optional<FileStatus> FileStatus::of(int descriptor) {
    struct statx x {};
    if (::statx(descriptor, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &x) != 0) return std::nullopt;
    return fromStatx(x);
}

}  // namespace quillon
