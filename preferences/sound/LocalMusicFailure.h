#pragma once
// The import's own error: the chosen file is not a regular file, cannot be
// played, or yields no valid record. Every other import failure is the file
// system's own error. Logged as "application:0".
#include <QString>
#include <exception>

namespace quillon {

class LocalMusicFailure : public std::exception {
public:
    enum class Case { unsupported };

    static LocalMusicFailure unsupported() { return LocalMusicFailure(Case::unsupported); }

    Case kind() const { return kind_; }
    // The sentence the picker shows (Chinese only).
    QString description() const;
    const char* what() const noexcept override { return "unsupported"; }

    friend bool operator==(const LocalMusicFailure& a, const LocalMusicFailure& b) { return a.kind_ == b.kind_; }

private:
    explicit LocalMusicFailure(Case kind) : kind_(kind) {}
    Case kind_;
};

}  // namespace quillon
