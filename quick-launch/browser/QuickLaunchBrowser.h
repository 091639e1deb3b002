#pragma once
// The web browsers installed on the machine, for the browser picker of the
// quick-launch settings, and opening a web address in the one the user chose
// (remembered in the preferences by its desktop-file ID).
//
// A browser is an application the desktop offers for both http and https
// addresses that also declares HTML documents; each ID appears once. The list
// is read afresh on every call and sorted by name as a file manager sorts
// (case-insensitive, numbers by value), ties by ID.
#include <QIcon>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/workspace/Workspace.h"
#include "quick-launch/browser/QuickLaunchBrowserFailure.h"

namespace quillon {

struct QuickLaunchBrowser {
    QString id;              // desktop-file ID
    QString name;
    QString applicationURL;  // the entry file's path

    // Success is an empty optional.
    using Completion = std::function<void(std::optional<QuickLaunchBrowserFailure>)>;

    static std::vector<QuickLaunchBrowser> installed(const Workspace& workspace);

    // The browser's icon for a 16 × 16 row; null when the desktop has none for it.
    QIcon icon(const Workspace& workspace) const;

    // Opens `url` in the installed browser whose ID equals `browserID` exactly. The
    // completion runs once: at once with `unavailable` when there is no such browser,
    // otherwise on the main thread when the desktop answers (`openFailed` when the
    // browser could not be started).
    static void open(Workspace& workspace, const QString& url, const QString& browserID, Completion completion);

    // Whether an application's MIME types include HTML documents.
    static bool supportsHTML(const QStringList& mimeTypes);

    friend bool operator==(const QuickLaunchBrowser&, const QuickLaunchBrowser&) = default;
};

}  // namespace quillon
