#pragma once
// Where the update road stands (`AppUpdater::Status`) and the stage it is in or
// that failed (`AppUpdater::FailureStage`).
#include <QString>

namespace quillon {

struct UpdateStatus {
    enum Kind {
        available,  // an update was found; `version` is its display version
        unavailable,
        idle,
        checking,
        downloading,
        downloaded,
        readyToInstall,
        installing,
        noUpdate,
        failed,
        retryWaiting,
        offlineWaiting,
    };

    Kind kind = unavailable;
    QString version;  // only for `available`

    UpdateStatus() = default;
    UpdateStatus(Kind k) : kind(k) {}  // NOLINT: a case converts to its status
    static UpdateStatus availableVersion(QString v) {
        UpdateStatus status(available);
        status.version = std::move(v);
        return status;
    }

    // Same case; `available` also needs the same version.
    friend bool operator==(const UpdateStatus& a, const UpdateStatus& b) {
        return a.kind == b.kind && (a.kind != available || a.version == b.version);
    }
};

enum class UpdateFailureStage { check, download, verification, installation };

// Names for logs and test output ("readyToInstall").
QString statusName(const UpdateStatus& status);

}  // namespace quillon
