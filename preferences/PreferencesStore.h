#pragma once
// The single owner of the preferences record. Loads "preferences.json" at
// start, publishes the current record and an error text, and applies every
// change through one gate, `update`: copy the record, apply the caller's
// mutation, validate, write the file, publish, then record the outcome in the
// event log. A store whose file failed to load runs read-only: it blocks every
// change and never touches that file until a later `reload` succeeds.
//
// Main thread only. Signals fire after the new value is in place: first
// `valueChanged`, then `errorChanged`. Nothing is written before the first change.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/log/DiagnosticLog.h"
#include "preferences/Preferences.h"
#include "preferences/sound/SoundSettingsModule.h"

namespace quillon {

class PreferencesStore final : public QObject {
    Q_OBJECT

public:
    using Mutation = std::function<void(Preferences&)>;
    using SoundChange = std::function<void(SoundConfiguration&)>;
    // The user's preferred interface languages, most preferred first ("en-GB", "zh-Hans-CN").
    using PreferredLanguages = std::function<QStringList()>;
    // Deletes the staged copy of an imported sound; throws on failure.
    using DeleteCopy = std::function<void(const QString& stagedPath)>;

    // `url` is the path of "preferences.json"; its folder also holds the imported sounds.
    // Loads the file before returning.
    PreferencesStore(QString url, DiagnosticLog& diagnostics,
                     PreferredLanguages preferredLanguages = systemPreferredLanguages, QObject* parent = nullptr);

    const Preferences& value() const { return value_; }
    // The sentence of the last failed load or change; absent after a success.
    const std::optional<QString>& error() const { return error_; }
    const QString& url() const { return url_; }

    // Reads the file again. A missing file keeps the current value; a file that cannot be
    // read, decoded or validated makes the store read-only.
    void reload();

    // The one write path. `event` names the calling operation in the log ("binding(_:)",
    // "row(_:)", ...). True when the change was validated, written and published.
    bool update(const Mutation& mutation, const QString& event);

    // Swaps `module` with the module `offset` places away in the menu-bar order; does
    // nothing (and logs nothing) when either is outside the order.
    void move(SettingsModule module, int offset);

    // Changes one module's alert-sound settings through the gate ("updateSound(_:_:)").
    bool updateSound(SoundSettingsModule module, const SoundChange& change);

    // Removes the imported sound `id` from the module's settings and deletes the app's
    // copy of it, putting back whatever was done when a step fails. Throws the failure;
    // an unknown `id` changes nothing and is not an error.
    void removeLocalMusic(const QString& id, SoundSettingsModule module, const DeleteCopy& deleteCopy = deleteStagedCopy);

    // The folder of the module's imported sounds, beside the preferences file.
    QString soundDirectory(SoundSettingsModule module) const;

    // Whether the interface is in English: the language setting, or for `system` the
    // first preferred language starting with "en".
    bool isEnglish() const;

    // The store's health for the diagnostics export: loaded, writable, load_error,
    // last_write_error, schema.
    LogFields diagnosticStatus() const;

    // QLocale's list of the user's interface languages.
    static QStringList systemPreferredLanguages();
    // Removes the file at `path`; throws PlatformFailure with the errno.
    static void deleteStagedCopy(const QString& path);

signals:
    void valueChanged();
    void errorChanged();

private:
    void publishValue(const Preferences& value);
    void publishError(std::optional<QString> error);
    void removeManagedLocalMusic(const QString& id, SoundSettingsModule module, const DeleteCopy& deleteCopy);

    Preferences value_;
    std::optional<QString> error_;
    DiagnosticLog& diagnostics_;
    std::optional<QString> diagnosticLoadError_;
    std::optional<QString> diagnosticWriteError_;
    QString url_;
    bool writable_ = true;
    PreferredLanguages preferredLanguages_;
};

}  // namespace quillon
