#pragma once
// "mottos.json" in the data folder: {"version": 1, "state": <motto state>},
// read whole once at start and replaced whole and atomically after every
// change, private to the user (0600). A file that cannot be read, decoded or
// accepted is reported and never overwritten by the repository itself (the
// store turns read-only).
#include <QByteArray>
#include <QString>
#include <cstddef>

#include "mottos/storage/MottoPersistence.h"

namespace quillon {

class MottoRepository final : public MottoPersistence {
public:
    static constexpr qint64 kVersion = 1;
    static inline const QString kFileName = QStringLiteral("mottos.json");
    // The most a file is read to, past which it reads as damaged. Besides its mottos the
    // file is six values in some sixty bytes of names and texts; the budget leaves ample
    // room for members a later version may add. A motto is six values; its text is
    // bounded by the file alone (80 characters, but one character may hold any number of
    // marks).
    static constexpr std::size_t kMostValuesRead = 1024;
    static constexpr std::size_t kMostTextBytesRead = 65536;
    static constexpr std::size_t kMostValuesReadPerMotto = 64;

    // Touches nothing on disk.
    explicit MottoRepository(QString path) : path_(std::move(path)) {}

    // <data folder>/mottos.json of this channel, beside the to-do database.
    static QString defaultPath();

    const QString& path() const { return path_; }

    // nullopt when nothing exists at the path. Throws PlatformFailure when the file
    // cannot be read (a folder at the path included), StorageFailure::corruptData
    // when it does not decode or breaks a rule, StorageFailure::unsupportedVersion
    // for a version other than 1 (the state must decode first).
    std::optional<MottoSnapshot> load() const override;
    // Throws StorageFailure::corruptData (nothing touched) or PlatformFailure (the
    // folder or the file could not be written; the old file stays). A failure to
    // set the permissions afterwards is ignored.
    void save(const MottoSnapshot& snapshot) const override;

    static QByteArray encode(const MottoSnapshot& snapshot);
    // Throws StorageFailure as `load` does; does not validate.
    static MottoSnapshot decode(const QByteArray& bytes);

private:
    QString path_;
};

}  // namespace quillon
