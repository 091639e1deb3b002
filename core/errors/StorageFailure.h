#pragma once
// The storage error of the SQLite to-do storage, reused by the motto store and
// the welcome state for their JSON files. Descriptions are the sentences shown.
#include <QString>
#include <exception>

namespace quillon {

class StorageFailure : public std::exception {
public:
    enum class Case { open, query, unsupportedVersion, corruptData };

    static StorageFailure open(const QString& message) { return StorageFailure(Case::open, message, 0); }
    static StorageFailure query(const QString& message) { return StorageFailure(Case::query, message, 0); }
    static StorageFailure unsupportedVersion(qint64 version) { return StorageFailure(Case::unsupportedVersion, {}, version); }
    static StorageFailure corruptData() { return StorageFailure(Case::corruptData, {}, 0); }

    Case kind() const { return kind_; }
    const QString& message() const { return message_; }
    qint64 version() const { return version_; }
    QString description() const;
    const char* what() const noexcept override { return "StorageFailure"; }

    friend bool operator==(const StorageFailure& a, const StorageFailure& b) {
        return a.kind_ == b.kind_ && a.message_ == b.message_ && a.version_ == b.version_;
    }

private:
    StorageFailure(Case kind, QString message, qint64 version) : kind_(kind), message_(std::move(message)), version_(version) {}
    Case kind_;
    QString message_;
    qint64 version_;  // the stored column is a 64-bit integer; never narrowed
};

}  // namespace quillon
