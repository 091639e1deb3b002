#pragma once
// Makes a folder read-only for whoever runs the test, root included: its mode
// becomes 0555, and as root (which ignores modes) it is also marked immutable.
// Undone on destruction.
#include <QString>

namespace quillon::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the folder could not be made read-only (the test should not go on).
    bool isReadOnly() const { return readOnly_; }

private:
    QString path_;
    bool immutable_ = false;
    bool readOnly_ = false;
};

}  // namespace quillon::test
