#pragma once
// Whether the first-run welcome is still due and whether the menu-bar hint has
// been shown, kept in "welcome.json" in the data folder: one flat object
// {"version": 1, "completed": Bool, "menuBarHintSeen": Bool}.
//
// Without the file, a data folder that already holds any of the app's other data
// files counts as a welcome done; the file is then written at once. It must
// therefore be created before any store creates its file. A file that cannot be
// read, decoded, or has another version makes the state read-only for the run:
// nothing is shown and the file is never overwritten.
//
// Writes are whole and atomic, then the file is given mode 0600. A failure of that
// last step is logged but does not count as a failed save: the new content is
// already on disk, and reporting it unsaved would keep the user retrying a save
// that took place. GUI thread only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/foundation/Error.h"

namespace quillon {

class DiagnosticLog;

class WelcomeState {
public:
    static inline const QString kFileName = QStringLiteral("welcome.json");
    static constexpr int kVersion = 1;
    // The most a file is read to: values (the record writes four) and bytes of names and
    // texts. Past either, the file reads as damaged.
    static constexpr std::size_t kMostValuesRead = 256;
    static constexpr std::size_t kMostTextBytesRead = 16384;
    // The data files whose presence means the folder is already in use, in the order looked for.
    static const QStringList& dataFileNames();

    // How the state reaches the disk; the defaults are files::writeAtomically and files::setMode.
    struct FileAccess {
        std::function<std::optional<Error>(const QString& path, const QByteArray& bytes)> write;
        std::function<std::optional<Error>(const QString& path, unsigned mode)> setMode;
        static FileAccess real();
    };

    // Reads the file (or decides the first run and writes it). Never fails: the
    // outcome is in the properties. `log` may be null.
    explicit WelcomeState(const QString& directory, DiagnosticLog* log = nullptr, FileAccess files = FileAccess::real());

    const QString& path() const { return path_; }
    bool pending() const { return pending_; }
    bool menuBarHintSeen() const { return menuBarHintSeen_; }
    // The user-facing text of the last failure to read or write; empty when none.
    const std::optional<QString>& error() const { return error_; }
    bool isWritable() const { return writable_; }

    // Records that the welcome is done; answers whether the record was saved.
    bool finish();
    // Records that the hint has been shown (a pending welcome stays pending in the file).
    bool markMenuBarHintSeen();

    // The file's bytes for a record: compact JSON, keys in this order.
    static QByteArray encode(bool completed, bool hintSeen);

private:
    // The failure of the write, or none once the bytes are on disk.
    std::optional<Error> save(bool completed, std::optional<bool> hintSeen);

    QString path_;
    DiagnosticLog* log_;
    FileAccess files_;
    bool pending_ = false;
    std::optional<QString> error_;
    bool menuBarHintSeen_ = false;
    bool writable_ = true;
};

}  // namespace quillon
