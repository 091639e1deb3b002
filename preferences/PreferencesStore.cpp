/*
 * Keeps the record in memory in step with its file and tells listeners and the event log how each
 * attempt went. The constructor runs reload, which alone decides whether the store is writable;
 * update checks that flag before doing anything, and move goes through update. Exceptions from
 * reading, mutating or writing stop here: each becomes a sentence for the user and a code for
 * diagnostics, and update returns false.
 */
#include "preferences/PreferencesStore.h"

#include "core/log/DiagnosticFields.h"

#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <utility>

#include "platform/foundation/Uuid.h"
#include "preferences/FailureDescription.h"
#include "preferences/PreferencesDiagnosticFields.h"
#include "preferences/PreferencesFile.h"

namespace quillon {

namespace {

const QString kModule = QStringLiteral("preferences");

}  // namespace

PreferencesStore::PreferencesStore(QString url, DiagnosticLog& diagnostics, PreferredLanguages preferredLanguages,
                                   QObject* parent)
    : QObject(parent), diagnostics_(diagnostics), url_(std::move(url)), preferredLanguages_(std::move(preferredLanguages)) {
    // Nobody can be connected to the new object yet, so the signals of this first load go unheard.
    // An owner has to read value() and error() once after construction.
    reload();
}

// There is no comparison with the old record, so valueChanged also fires when nothing differs, for
// instance after reloading an unchanged file.
void PreferencesStore::publishValue(const Preferences& value) {
    value_ = value;
    emit valueChanged();
}

void PreferencesStore::publishError(std::optional<QString> error) {
    error_ = std::move(error);
    emit errorChanged();
}

void PreferencesStore::reload() {
    Q_ASSERT(QThread::currentThread() == thread());
    try {
        if (auto loaded = preferencesFile::read(url_)) publishValue(*loaded);
    } catch (...) {
        const auto failure = std::current_exception();
        // value_ stays as it was: the defaults at startup, or the last good record on a later
        // reload. Clearing the flag keeps update from replacing the unreadable file with that
        // record.
        writable_ = false;
        publishError(failureDescription(failure));
        diagnosticLoadError_ = failureCode(failure);
        diagnostics_.record(kModule, QStringLiteral("load.failed"), logLevel::error,
                            {{QStringLiteral("error"), *diagnosticLoadError_}, {QStringLiteral("read_only"), QStringLiteral("true")}});
        return;
    }
    // A missing file keeps the current value and creates nothing.
    writable_ = true;
    publishError(std::nullopt);
    // Only the load error is cleared. The last write error stays in the diagnostics until a change
    // is saved.
    diagnosticLoadError_.reset();
    diagnostics_.record(kModule, QStringLiteral("load.succeeded"), logLevel::info, DiagnosticFields::preferences(value_));
}

bool PreferencesStore::update(const Mutation& mutation, const QString& event) {
    Q_ASSERT(QThread::currentThread() == thread());
    const QString operation = uuidString(makeUuid());
    // Has to be taken now: publishValue overwrites value_ below, and the log entry for a saved
    // change needs both sides.
    const LogFields before = DiagnosticFields::preferences(value_);

    // error_ is left alone here, so the sentence explaining the failed load stays visible instead
    // of being replaced by a message about the blocked change.
    if (!writable_) {
        diagnostics_.record(kModule, event + QStringLiteral(".blocked"), logLevel::warning,
                            {{QStringLiteral("error"), QStringLiteral("read_only")}, {QStringLiteral("operation"), operation}});
        return false;
    }

    // If the mutation, the validation or the write throws, this copy is dropped and value_ is
    // untouched, so listeners never see a record that was not saved.
    Preferences changed = value_;
    try {
        mutation(changed);
        // Validates first; the file is replaced whole or not at all.
        preferencesFile::write(url_, changed);
    } catch (...) {
        const auto failure = std::current_exception();
        publishError(failureDescription(failure));
        diagnosticWriteError_ = failureCode(failure);
        diagnostics_.record(kModule, event + QStringLiteral(".failed"), logLevel::error,
                            {{QStringLiteral("error"), *diagnosticWriteError_}, {QStringLiteral("operation"), operation}});
        return false;
    }

    publishValue(changed);
    publishError(std::nullopt);
    diagnosticWriteError_.reset();

    LogFields fields = DiagnosticFields::transition(before, DiagnosticFields::preferences(value_));
    fields[QStringLiteral("operation")] = operation;
    diagnostics_.record(kModule, event + QStringLiteral(".saved"), logLevel::info, std::move(fields));
    return true;
}

void PreferencesStore::move(SettingsModule module, int offset) {
    const auto& order = value_.moduleOrder;
    const auto found = std::find(order.begin(), order.end(), module);
    if (found == order.end()) return;
    const qint64 from = found - order.begin();
    // Signed arithmetic lets a negative target be caught below. With five modules, index 3 and
    // offset 2 give 5, which is outside, so nothing happens; offset -1 gives 2, and entries 3 and
    // 2 trade places. This is a swap, not a shift: with an offset of 2 the module in between stays
    // put.
    const qint64 to = from + offset;
    if (to < 0 || to >= qint64(order.size())) return;
    update([from, to](Preferences& preferences) { std::swap(preferences.moduleOrder[from], preferences.moduleOrder[to]); },
           QStringLiteral("move(_:by:)"));
}

QString PreferencesStore::soundDirectory(SoundSettingsModule module) const {
    return QFileInfo(url_).absolutePath() + QLatin1Char('/') + soundFolderName(module);
}

bool PreferencesStore::isEnglish() const {
    switch (value_.language) {
    case AppLanguage::english: return true;
    case AppLanguage::chinese: return false;
    case AppLanguage::system: break;
    }
    // An empty function counts as an empty list, and an empty list means not English. Only the
    // first entry matters: "en-GB" gives true, while "zh-Hans-CN" followed by "en-US" gives false.
    const QStringList languages = preferredLanguages_ ? preferredLanguages_() : QStringList();
    return !languages.isEmpty() && languages.first().startsWith(QLatin1String("en"));
}

LogFields PreferencesStore::diagnosticStatus() const {
    return DiagnosticFields::storeStatus(writable_, diagnosticLoadError_, diagnosticWriteError_);
}

QStringList PreferencesStore::systemPreferredLanguages() { return QLocale::system().uiLanguages(); }

}  // namespace quillon
