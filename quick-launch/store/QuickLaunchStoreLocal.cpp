// Choosing applications, files and folders as targets, and finding them again.
#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "core/errors/PlatformFailure.h"
#include "platform/foundation/Uuid.h"
#include "platform/workspace/Bookmark.h"
#include "platform/workspace/LocalTarget.h"
#include "quick-launch/model/QuickLaunchFailure.h"
#include "quick-launch/store/QuickLaunchStore.h"

namespace quillon {

namespace {

QString kindWord(QuickLaunchKind kind) {
    switch (kind) {
    case QuickLaunchKind::app: return QStringLiteral("应用");
    case QuickLaunchKind::folder: return QStringLiteral("文件夹");
    case QuickLaunchKind::file:
    case QuickLaunchKind::web: return QStringLiteral("文件");
    }
    return QStringLiteral("文件");
}

// The one source of this error: saveLocal reports it, and isWrongKind recognises it by comparing
// against a freshly built copy.
Error wrongKindError() {
    const QuickLaunchFailure failure(QuickLaunchFailure::Case::wrongKind);
    return Error{QuickLaunchFailure::domain(), failure.code(), failure.description()};
}

bool isWrongKind(const Error& error) { return error == wrongKindError(); }

// An application is neither a plain file nor a folder, as on the desktop it is one thing to start.
bool matchesKind(const LocalTargetFacts& facts, QuickLaunchKind kind) {
    // An application bundle that is also a directory matches app and not folder, and an
    // application that is a regular file doesn't match file. The web kind has no local target, so
    // nothing matches it.
    switch (kind) {
    case QuickLaunchKind::app: return facts.isApplication;
    case QuickLaunchKind::folder: return facts.isDirectory && !facts.isApplication;
    case QuickLaunchKind::file: return facts.isRegularFile && !facts.isApplication;
    case QuickLaunchKind::web: return false;
    }
    return false;
}

QString fileURL(const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

}  // namespace

// An empty string means the workspace knows no application at this path. The id goes into the
// bookmark, and the lookup in resolvedURL turns an id back into a path.
QString QuickLaunchStore::applicationIDAt(const QString& path) const {
    const auto application = workspace_.applicationAt(path);
    return application ? application->id : QString();
}

// The shared ending for the choices saveLocal refuses with a message. It logs the stage that
// failed, keeps kind and replacing as the selection to recover, and drops any earlier retry and
// recovery id so they don't stand beside this new failure. The result is always false, so callers
// can return it directly.
bool QuickLaunchStore::failSelection(QuickLaunchKind kind, std::optional<QUuid> replacing, const QString& stage, const Error& error) {
    diagnostics_.record(QStringLiteral("quickLaunch"), QStringLiteral("local.selection_failed"), logLevel::error,
                        {{QStringLiteral("kind"), QString::number(rawValue(kind))},
                         {QStringLiteral("stage"), stage},
                         {QStringLiteral("domain"), error.domain},
                         {QStringLiteral("error"), QString::number(error.code)}});
    selectionRecovery_ = SelectionRecovery{kind, replacing};
    retryOperation_ = nullptr;
    setRecoveryID(std::nullopt);
    const QString word = kindWord(kind);
    // The wrong kind is settled first by comparing the whole error; the next test looks at the
    // code alone.
    if (isWrongKind(error)) {
        setError(QStringLiteral("所选项目不是") + word);
    } else if (error.code == ENOENT) {
        setError(QStringLiteral("所选") + word + QStringLiteral("已不存在"));
    } else {
        setError(QStringLiteral("无法访问所选") + word);
    }
    return false;
}

// Checks run from cheap to costly: the kind and URL, then the facts on disk, then the bookmark.
// Nothing is stored until all have passed. A new shortcut is appended to the lower list, while a
// replacement keeps its id and place in the document.
bool QuickLaunchStore::saveLocal(const QUrl& chosen, QuickLaunchKind kind, std::optional<QUuid> replacing) {
    if (kind == QuickLaunchKind::web || !chosen.isLocalFile()) return failSelection(kind, replacing, QStringLiteral("type"), wrongKindError());
    // Cleaning turns "/a/b/../c/" into "/a/c". resolvedURL compares against a cleaned path too, so
    // spelling alone doesn't count as a move.
    const QString path = QDir::cleanPath(chosen.toLocalFile());

    Error error;
    const auto facts = readLocalTargetFacts(path, workspace_, &error);
    if (!facts) return failSelection(kind, replacing, QStringLiteral("metadata"), error);
    if (!matchesKind(*facts, kind)) return failSelection(kind, replacing, QStringLiteral("metadata"), wrongKindError());

    const QString applicationID = kind == QuickLaunchKind::app ? applicationIDAt(path) : QString();
    const auto bookmark = bookmark::create(path, applicationID, &error);
    if (!bookmark) return failSelection(kind, replacing, QStringLiteral("bookmark"), error);

    QString displayName = localTargetDisplayName(path, workspace_);
    // The suffix is four characters long, so "Notes.app" is shown as "Notes". Files and folders
    // keep their full display name.
    if (kind == QuickLaunchKind::app && displayName.endsWith(QLatin1String(".app"))) displayName.chop(4);

    if (!replacing) {
        QuickLaunchItem item{makeUuid(), displayName, kind, fileURL(path), *bookmark, std::nullopt};
        return change([item](QuickLaunchSnapshot& snapshot) { snapshot.lower.push_back(item); });
    }
    auto item = state_.find(*replacing);
    // A replacement can't change the kind of a shortcut. An unknown id or another kind returns
    // false without passing through failSelection.
    if (!item || item->kind != kind) return false;
    item->url = fileURL(path);
    item->bookmark = *bookmark;
    // The name follows the new target only while the user hasn't chosen one.
    if (!item->customName) item->name = displayName;
    const bool savedChange = change([changed = *item](QuickLaunchSnapshot& snapshot) { snapshot.replace(changed); });
    if (savedChange) markValid(item->id);
    return savedChange;
}

// Returns the address to open, or throws when the bookmark can't be resolved or renewed or the
// target is missing; launch catches this and reports a failed launch. Web shortcuts, and local
// ones without a bookmark, return their stored address unchecked.
QString QuickLaunchStore::resolvedURL(const QuickLaunchItem& item) {
    if (item.kind == QuickLaunchKind::web || !item.bookmark) return item.url;

    Error error;
    const auto lookup = [this](const QString& id) -> std::optional<QString> {
        const auto application = workspace_.application(id);
        return application ? std::optional(application->path) : std::nullopt;
    };
    const auto resolution = bookmark::resolve(*item.bookmark, lookup, &error);
    if (!resolution) throw PlatformFailure(error);
    // A bookmark can resolve to a path where nothing exists any more, so existence is tested
    // separately.
    if (!QFileInfo::exists(resolution->path)) throw QuickLaunchFailure(QuickLaunchFailure::Case::missingTarget);

    const QString resolved = fileURL(resolution->path);
    // Renewal is needed when the bookmark calls itself stale or when the target has moved. If the
    // stored path is "/a/x" and the bookmark leads to "/b/x", both url and bookmark are rewritten;
    // otherwise nothing is saved.
    if (resolution->stale || resolution->path != QDir::cleanPath(item.localPath())) {
        const QString applicationID = item.kind == QuickLaunchKind::app ? applicationIDAt(resolution->path) : QString();
        const auto renewed = bookmark::create(resolution->path, applicationID, &error);
        if (!renewed) throw PlatformFailure(error);
        // Only the place changes, on the shortcut as the document holds it now: the caller's
        // copy may be older than a rename (a tile or menu item drawn before it), and writing
        // it back would undo that rename. A shortcut removed meanwhile is not brought back.
        const QUuid id = item.id;
        const QByteArray bookmark = *renewed;
        if (state_.contains(id)) {
            // A failed write leaves its error and retry published; the launch goes on.
            change([id, resolved, bookmark](QuickLaunchSnapshot& snapshot) {
                auto current = snapshot.find(id);
                if (!current) return;
                current->url = resolved;
                current->bookmark = bookmark;
                snapshot.replace(*current);
            });
        }
    }
    return resolved;
}

}  // namespace quillon
