#pragma once
// The install step, run by the installed (already trusted) executable in a helper
// mode after the application quit: take the install lock (UpdateLeftovers.h), wait
// for the application's process to end, put an old bundle back if an earlier install
// was cut short without one, swap the staged bundle into the target's place in one
// step (renameat2 RENAME_EXCHANGE; two renames where the file system cannot, with the
// old one put back on failure), write the result, start the new bundle's executable
// when asked, then remove the old bundle and every other leftover of updates.
// Killed at any step, it leaves a bundle that starts. Nothing is elevated: a folder
// the user cannot write is a failure that leaves the old bundle in place. The
// outcome is written as one line to `resultFile` for the next start to read; the
// lock lives beside it.
#include <QString>
#include <QStringList>
#include <optional>

namespace quillon {

struct BundleInstallRequest {
    static inline const QString kArgument = QStringLiteral("--install-update");

    QString staged;  // the unpacked, verified bundle beside the target
    QString target;  // the running bundle's folder
    qint64 pid = 0;  // the application to wait for
    bool relaunch = false;
    QString resultFile;

    QStringList arguments() const;  // after the executable, starting with kArgument
    // The request in a helper's command line (its arguments after the program), or nullopt.
    static std::optional<BundleInstallRequest> fromArguments(const QStringList& arguments);
};

// Installs; 0 on success. `waitSeconds` bounds the wait for the application to end.
int installBundle(const BundleInstallRequest& request, double waitSeconds = 60);
// The staged folder can replace the target: same parent folder, which the user may write.
bool canInstallBeside(const QString& staged, const QString& target);

}  // namespace quillon
