#pragma once
// What quick launch asks of the desktop: the applications offered for a kind of
// web address, installed applications by ID or by entry file, opening a URL
// with its default handler or with a chosen application, and application icons.
// DesktopWorkspace is the Linux implementation; FakeWorkspace plays the desktop
// in tests.
#include <QIcon>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "platform/workspace/DesktopApplication.h"

namespace quillon {

class Workspace {
public:
    using Completion = std::function<void(bool opened)>;

    virtual ~Workspace() = default;

    // The applications that open URLs of `scheme` ("http", "https"), preferred first; those
    // that could not be handed the address (see `open` below) are left out. Asks afresh.
    virtual std::vector<DesktopApplication> applicationsForScheme(const QString& scheme) const = 0;
    // The installed application with that desktop-file ID.
    virtual std::optional<DesktopApplication> application(const QString& id) const = 0;
    // The application whose entry file lies at `path` (its id empty when outside the
    // application folders); nothing when the file is not an application entry.
    virtual std::optional<DesktopApplication> applicationAt(const QString& path) const = 0;

    // Opens an http, https or file URL with the desktop's default handler; a file URL of an
    // application entry starts that application. `completion` runs once on the main thread
    // with whether it opened: inside this call for any other scheme or a file that does not
    // exist, otherwise once the opener's outcome is known (it exited with status 0, or is
    // still running after a short grace period).
    virtual void open(const QUrl& url, Completion completion) = 0;
    // Opens an http or https URL with `application`. Returns at once; `completion` runs
    // later on the main thread with whether the application was started (as above). It is
    // not started, and the answer is no, when its Exec line takes no URL (or takes file
    // names) or would hand the URL to a shell.
    virtual void open(const QUrl& url, const DesktopApplication& application, Completion completion) = 0;

    // The application's icon from its Icon= key (theme name or absolute path); a null icon
    // when there is none to be found.
    virtual QIcon icon(const DesktopApplication& application) const = 0;
};

}  // namespace quillon
