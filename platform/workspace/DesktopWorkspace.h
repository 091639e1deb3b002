#pragma once
// The Linux workspace: applications from Desktop Entry files and mimeapps.list
// (read afresh on every question), default handlers through xdg-open, and
// applications started from their Exec line. Every program is started with an
// argument list through a ProcessLauncher; no shell ever sees a URL or path.
//
// A started launcher is reported as success: xdg-open and the applications run
// on their own, and whether the page or file finally opened is not observable
// here. Missing files are caught before anything is started.
#include <QObject>
#include <memory>

#include "platform/workspace/ApplicationFolders.h"
#include "platform/workspace/ProcessLauncher.h"
#include "platform/workspace/Workspace.h"

namespace quillon {

class DesktopWorkspace final : public Workspace {
public:
    // The environment's folders and the real process launcher.
    DesktopWorkspace();
    DesktopWorkspace(ApplicationFolders folders, ProcessLauncher& launcher);

    std::vector<DesktopApplication> applicationsForScheme(const QString& scheme) const override;
    std::optional<DesktopApplication> application(const QString& id) const override;
    std::optional<DesktopApplication> applicationAt(const QString& path) const override;
    bool open(const QUrl& url) override;
    void open(const QUrl& url, const DesktopApplication& application, Completion completion) override;
    QIcon icon(const DesktopApplication& application) const override;

private:
    bool launch(const DesktopApplication& application, const QStringList& documents);

    std::optional<ApplicationFolders> fixedFolders_;  // absent: read the environment on every question
    std::unique_ptr<QtProcessLauncher> ownLauncher_;
    ProcessLauncher& launcher_;
    std::unique_ptr<QObject> context_;  // owns queued completions; they die with the workspace
};

}  // namespace quillon
