#pragma once
// The install step, run by the installed (already trusted) executable in a helper
// mode after the application quit: wait for the application's process to end,
// rename the old bundle aside and the staged one into its place (same folder, so
// the same file system), put the old one back on any failure, remove the old one,
// and start the new bundle's executable when asked. Nothing is elevated: a folder
// the user cannot write is a failure that leaves the old bundle in place. The
// outcome is written as one line to `resultFile` for the next start to read.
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
