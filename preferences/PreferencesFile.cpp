#include "preferences/PreferencesFile.h"

#include <cerrno>

#include "core/environment/AppEnvironment.h"
#include "core/errors/PlatformFailure.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/JsonDocumentBuilder.h"

namespace quillon::preferencesFile {

QString defaultPath() { return AppEnvironment::current().dataFolder() + QLatin1Char('/') + kFileName; }

QByteArray encode(const Preferences& preferences) { return json::dump(preferences.toJson()); }

namespace {

// The members the record is read from; the others are read past, never built.
const std::vector<std::string> kMembers = {
    "language",       "appearance",        "panelTheme",           "panelTrigger",       "showAppIcon",
    "keepInDock",     "systemMetrics",     "systemRefreshInterval", "moduleOrder",       "hiddenModules",
    "showTodoTime",   "subtaskExpansion",  "completionDisplay",    "todoMinutes",        "focusMinutes",
    "restMinutes",    "notifyPomodoro",    "playPomodoroSound",    "music",              "ringingMode",
    "localMusic",     "selectedLocalMusicID", "quickLaunchDisplay", "quickLaunchBrowserID", "todoSound"};

// One imported sound of a library list, decoded as it is read.
json::StreamedList soundLibrary(std::vector<std::string> path, std::vector<LocalReminderMusic>& into) {
    return json::StreamedList{std::move(path),
                              [&into](Json&& entry) {
                                  into.push_back(LocalReminderMusic::fromJson(entry));
                                  return true;
                              },
                              {kMostValuesReadPerSound, kMostTextBytesReadPerSound}};
}

}  // namespace

Preferences decode(const QByteArray& bytes) {
    // The two sound libraries are the record's only lists without a fixed length: each
    // sound is decoded as it is read, so the file never costs a document of them.
    std::vector<LocalReminderMusic> library;
    std::vector<LocalReminderMusic> todoLibrary;
    json::BuildPlan plan;
    plan.keptMembers = kMembers;
    plan.objectAtTop = true;
    plan.refuseRepeatedNames = true;
    plan.budget = {kMostValuesRead, kMostTextBytesRead};
    plan.streamedLists = {soundLibrary({"localMusic"}, library), soundLibrary({"todoSound", "localMusic"}, todoLibrary)};
    auto parsed = json::parsePlanned(bytes, plan);
    if (!parsed) json::corrupt("The given data was not valid JSON.");
    Preferences preferences = Preferences::fromJson(*parsed);
    // The lists read as empty in the document; a list that was no array fails above.
    if (json::optional(*parsed, "localMusic")) preferences.localMusic = std::move(library);
    if (json::optional(*parsed, "todoSound")) preferences.todoSound.localMusic = std::move(todoLibrary);
    return preferences;
}

std::optional<Preferences> read(const QString& path) {
    Error error;
    auto bytes = files::readAll(path, &error);
    if (!bytes) {
        if (error.domain == kPosixDomain && error.code == ENOENT) return std::nullopt;
        throw PlatformFailure(error);
    }
    Preferences preferences = decode(*bytes);
    preferences.validate();
    return preferences;
}

void write(const QString& path, const Preferences& preferences) {
    preferences.validate();
    if (auto error = files::writeAtomically(path, encode(preferences), files::PermissionFailure::ignore)) {
        throw PlatformFailure(*error);
    }
}

}  // namespace quillon::preferencesFile
