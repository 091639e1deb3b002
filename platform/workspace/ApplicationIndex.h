#pragma once
// The installed applications, read afresh from their Desktop Entry files: every
// "*.desktop" below each applications folder, named by its desktop-file ID (the
// path below the folder with "/" turned into "-"); the first copy of an ID in
// folder precedence wins, and a hidden copy hides the later ones.
//
// Handlers of a MIME type (e.g. "x-scheme-handler/https") come from the defaults
// and added associations of mimeapps.list, then every application listing the
// type in MimeType=, without removed associations and without applications the
// desktop leaves out (failing TryExec, OnlyShowIn/NotShowIn). NoDisplay entries
// stay: they are hidden from menus only, and many browsers' URL handlers are such
// entries.
#include <QString>
#include <optional>
#include <vector>

#include "platform/workspace/ApplicationFolders.h"
#include "platform/workspace/DesktopApplication.h"

namespace quillon {

class ApplicationIndex {
public:
    explicit ApplicationIndex(ApplicationFolders folders);

    const std::vector<DesktopApplication>& applications() const { return applications_; }
    std::optional<DesktopApplication> application(const QString& id) const;
    // The application whose entry file is `path`, read on its own (no folder scan); its id
    // comes from the application folder it lies in, and is empty outside them.
    static std::optional<DesktopApplication> applicationAt(const ApplicationFolders& folders, const QString& path);
    // The handlers of `mimeType`, preferred first, each once.
    std::vector<DesktopApplication> handlers(const QString& mimeType) const;

private:
    bool isShown(const DesktopApplication& application) const;

    ApplicationFolders folders_;
    std::vector<DesktopApplication> applications_;
};

}  // namespace quillon
