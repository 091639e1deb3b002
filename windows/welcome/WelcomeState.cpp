/*
 * Decides at construction whether the welcome is due, from the saved record or, when there is
 * none, from traces of earlier use in the folder, and rewrites the record as the user moves on.
 * Both later operations save first and change the fields in memory only once the write has
 * succeeded, so memory does not run ahead of the disk. A failed load or first write clears the
 * writable flag, and from then on both refuse without touching the file.
 */
#include "windows/welcome/WelcomeState.h"

#include <QFileInfo>
#include <QStringList>
#include <cerrno>

#include "core/errors/StorageFailure.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonDocumentBuilder.h"

namespace quillon {

namespace {

const QString kOnboarding = QStringLiteral("onboarding");

// The record's three members are built; a file of far more than the app writes (three
// values, forty bytes of names) is refused as damaged before it costs much, whatever
// it holds in members nobody reads. The budget leaves room for members a later
// version may add.
json::BuildPlan readingPlan() {
    json::BuildPlan plan;
    // These are the names the constructor looks up; a member it starts to read must be listed here
    // too, or it would not be built.
    plan.keptMembers = {"version", "completed", "menuBarHintSeen"};
    plan.objectAtTop = true;
    plan.refuseRepeatedNames = true;
    plan.budget = {WelcomeState::kMostValuesRead, WelcomeState::kMostTextBytesRead};
    return plan;
}

QString describe(const Error& error) {
    // An error without a text still gives something to show: code 13 becomes "errno 13".
    return error.description.isEmpty() ? QStringLiteral("errno %1").arg(error.code) : error.description;
}

}  // namespace

const QStringList& WelcomeState::dataFileNames() {
    static const QStringList names{QStringLiteral("tasks.sqlite"), QStringLiteral("preferences.json"),
                                   QStringLiteral("mottos.json"), QStringLiteral("shortcuts.json"),
                                   QStringLiteral("pomodoro.json")};
    return names;
}

WelcomeState::FileAccess WelcomeState::FileAccess::real() {
    return FileAccess{
        [](const QString& path, const QByteArray& bytes) {
            // A failure to set permissions is passed over here because save() sets the mode in a
            // step of its own and logs that failure.
            return files::writeAtomically(path, bytes, files::PermissionFailure::ignore);
        },
        [](const QString& path, unsigned mode) { return files::setMode(path, mode); }};
}

WelcomeState::WelcomeState(const QString& directory, DiagnosticLog* log, FileAccess files)
    : path_(directory + QLatin1Char('/') + kFileName), log_(log), files_(std::move(files)) {
    // exists() follows links and is false for a dangling one. The second test sends such a link to
    // the reading branch, where the read fails and the state turns read-only, instead of taking it
    // for a first run and writing the file.
    if (QFileInfo::exists(path_) || QFileInfo(path_).isSymLink()) {
        Error readError;
        const std::optional<QByteArray> bytes = files::readAll(path_, &readError);
        try {
            if (!bytes) throw StorageFailure::open(describe(readError));
            const std::optional<Json> parsed = json::parsePlanned(*bytes, readingPlan());
            if (!parsed || !parsed->is_object()) throw StorageFailure::corruptData();
            bool completed = false;
            bool hintSeen = false;
            qint64 version = 0;
            try {
                version = json::int64At(*parsed, "version");
                completed = json::boolAt(*parsed, "completed");
                // A record without this member still loads, with the hint counted as not yet
                // shown.
                if (const Json* seen = json::optional(*parsed, "menuBarHintSeen")) {
                    hintSeen = json::toBool(*seen, "menuBarHintSeen");
                }
            } catch (const DecodingError&) {
                throw StorageFailure::corruptData();
            }
            if (version != kVersion) throw StorageFailure::unsupportedVersion(version);
            pending_ = !completed;
            menuBarHintSeen_ = hintSeen;
        } catch (const StorageFailure& failure) {
            pending_ = false;
            writable_ = false;
            error_ = failure.description();
        }
        return;
    }
    // First sight of this folder: any data file already here means the app was in use.
    bool inUse = false;
    for (const QString& name : dataFileNames()) {
        if (QFileInfo::exists(directory + QLatin1Char('/') + name)) {
            inUse = true;
            break;
        }
    }
    pending_ = !inUse;
    menuBarHintSeen_ = false;
    // In a folder with none of the data files this writes completed as false, so the welcome stays
    // due at the next start even though other files may exist by then.
    if (const std::optional<Error> failure = save(inUse, false)) {
        pending_ = false;
        writable_ = false;
        error_ = describe(*failure);
    }
}

QByteArray WelcomeState::encode(bool completed, bool hintSeen) {
    Json record = Json::object();
    record["version"] = kVersion;
    record["completed"] = completed;
    record["menuBarHintSeen"] = hintSeen;
    return json::dump(record);
}

std::optional<Error> WelcomeState::save(bool completed, std::optional<bool> hintSeen) {
    // No value for the hint means keep the one in memory, so finish() can complete the welcome
    // without altering it.
    const QByteArray bytes = encode(completed, hintSeen.value_or(menuBarHintSeen_));
    if (std::optional<Error> failure = files_.write(path_, bytes)) return failure;
    if (const std::optional<Error> modeFailure = files_.setMode(path_, 0600)) {
        // The record is saved; only its permissions could not be narrowed.
        if (log_) {
            log_->record(kOnboarding, QStringLiteral("welcome.permissions_failed"), logLevel::warning,
                         {{QStringLiteral("error"), describe(*modeFailure)}});
        }
    }
    return std::nullopt;
}

bool WelcomeState::finish() {
    if (!writable_) return false;
    if (const std::optional<Error> failure = save(true, std::nullopt)) {
        error_ = describe(*failure);
        return false;
    }
    pending_ = false;
    error_.reset();
    return true;
}

bool WelcomeState::markMenuBarHintSeen() {
    if (!writable_) return false;
    // The file stores the reverse of the flag in memory: pending true is written as completed
    // false.
    if (const std::optional<Error> failure = save(!pending_, true)) {
        error_ = describe(*failure);
        return false;
    }
    menuBarHintSeen_ = true;
    return true;
}

}  // namespace quillon
