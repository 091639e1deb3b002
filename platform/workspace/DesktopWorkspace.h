#pragma once
// The Linux workspace: applications from Desktop Entry files and mimeapps.list
// (read afresh on every question), default handlers through xdg-open, and
// applications started from their Exec line (inside the user's terminal when the
// entry asks for one). Every program is started with an argument list through a
// ProcessLauncher; no shell ever sees a URL or path, and an Exec line that would
// hand one to a shell is refused, also when it is the default entry xdg-open would
// start.
//
// Missing files and refused addresses fail at once. The default route (and a chosen
// browser that takes it) is read on a thread of the pool and answered later on the main
// thread. Otherwise the launcher's answer counts: an opener that exits with a non-zero status is a failure, one
// that exits with 0 or is still running after the grace period is a success.
#include <QObject>
#include <functional>
#include <memory>

#include "platform/workspace/ApplicationFolders.h"
#include "platform/workspace/ProcessLauncher.h"
#include "platform/workspace/Workspace.h"

namespace quillon {

class DesktopWorkspace final : public Workspace {
public:
    // The environment's folders and the real process launcher (the user's original umask
    // and environment, the default grace period).
    DesktopWorkspace();
    DesktopWorkspace(ApplicationFolders folders, ProcessLauncher& launcher);

    std::vector<DesktopApplication> applicationsForScheme(const QString& scheme) const override;
    std::optional<DesktopApplication> application(const QString& id) const override;
    std::optional<DesktopApplication> applicationAt(const QString& path) const override;
    void open(const QUrl& url, Completion completion) override;
    void open(const QUrl& url, const DesktopApplication& application, Completion completion) override;
    QIcon icon(const DesktopApplication& application) const override;

private:
    void launch(const DesktopApplication& application, const QStringList& documents, Completion completion);
    // Runs `read` (a reading of the desktop's files for the default route: bounded, but
    // never the main thread's to wait for) on a thread of the pool, then `proceed` with its
    // answer on the main thread, and not at all once the workspace is gone.
    void afterReading(std::function<bool()> read, std::function<void(bool)> proceed);
    // Hands `document` to xdg-open once the default route for its type (`mimeType`, asked
    // off the main thread) holds to the rule every Exec line is held to; else answers no.
    void openWithDefault(const QString& document, std::function<QString()> mimeType, Completion completion);
    ApplicationFolders folders() const;

    std::optional<ApplicationFolders> fixedFolders_;  // absent: read the environment on every question
    std::unique_ptr<ProcessLauncher> ownLauncher_;
    ProcessLauncher& launcher_;
    std::unique_ptr<QObject> context_;  // owns queued completions; they die with the workspace
};

}  // namespace quillon
