#pragma once
// One release announced by the update feed, and where the update road stands with it.
#include <QString>
#include <QUrl>
#include <optional>

namespace quillon {

struct AppcastItem {
    // 0 unknown, 1 passed, 2 failed.
    enum SigningValidation { signingUnknown = 0, signingPassed = 1, signingFailed = 2 };

    QString displayVersionString;  // shown to the user
    QString versionString;         // the build, compared with the running CFBundleVersion and logged
    bool isInformationOnlyUpdate = false;
    bool isMajorUpgrade = false;
    int signingValidationStatus = signingUnknown;

    // Kept by the engine; never logged.
    QUrl enclosureURL;
    qint64 enclosureLength = 0;
    QString edSignature;  // Base64 of the 64-byte Ed25519 signature
    QUrl infoURL;         // information-only items
    QString releaseNotes;  // plain text, never rendered as HTML
    std::optional<QString> minimumAutoupdateVersion;
};

// Where an update session stands when the driver is asked what to do with it.
struct UpdateState {
    enum Stage { notDownloaded = 0, downloaded = 1, installing = 2 };
    int stage = notDownloaded;
    bool userInitiated = false;
};

// The answer to a found update.
enum class UpdateChoice { skip = 0, install = 1, dismiss = 2 };

// Who asked for a check.
enum class UpdateCheckKind { userInitiated = 0, background = 1 };

}  // namespace quillon
