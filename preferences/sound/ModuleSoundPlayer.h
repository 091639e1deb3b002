#pragma once
// Plays one module's alert sound: the built-in sound or an imported one, once
// or looping until stopped, as an alert or as a preview from the settings. It
// publishes what is playing and a user-facing error text, and records every
// start, stop, finish and failure in the event log under "sound". At most one
// sound plays per player; every play stops the previous one first.
//
// Main thread only. Reports of a sound that has since been stopped or replaced
// carry an old playback identifier and are ignored.
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "core/log/DiagnosticLog.h"
#include "platform/audio/SoundPlayback.h"
#include "preferences/sound/SoundConfiguration.h"
#include "preferences/sound/SoundSource.h"

namespace quillon {

class ModuleSoundPlayer final : public QObject {
    Q_OBJECT

public:
    using BuiltInSoundFactory = std::function<SoundPlaybackPointer(ReminderMusic)>;
    using LocalSoundFactory = std::function<SoundPlaybackPointer(const QString& path)>;

    // `localDirectory` is the module's folder of imported sounds ("Sounds" or "TodoSounds").
    ModuleSoundPlayer(QString localDirectory, DiagnosticLog& diagnostics, LocalSoundFactory makeLocalSound = fileSound,
                      BuiltInSoundFactory makeSound = bundledSound, QObject* parent = nullptr);

    // What plays now; nullopt when silent.
    const std::optional<SoundSource>& source() const { return source_; }
    // The last failure's sentence; cleared when a new sound is asked for.
    const std::optional<QString>& error() const { return error_; }
    void clearError();
    // True exactly while an alert (not a preview) plays.
    bool isAlerting() const { return source_ && source_->isAlert(); }
    // The configuration last passed to configure().
    const std::optional<SoundConfiguration>& configuration() const { return configuration_; }

    // Stops what plays, then starts the configuration's sound for `source`.
    void play(const SoundConfiguration& configuration, const SoundSource& source);
    // Silences whatever plays; the error text stays.
    void stop();
    // The module's current settings: a disabled configuration stops everything; a new
    // sound or ringing mode stops a preview (an alert keeps ringing).
    void configure(const SoundConfiguration& configuration);

    // Set by the owner; the to-do reminder coordinator calls it after silencing an alert.
    std::function<void()> onAlertStopped;

    // The default factories: a file played through the system's audio.
    static SoundPlaybackPointer fileSound(const QString& path);
    static SoundPlaybackPointer bundledSound(ReminderMusic music);
    // Readies the system's audio off the main thread (once per process), so that the
    // first sound made after it starts without stalling the main thread.
    static void prepareSystemAudio();

signals:
    void sourceChanged();
    void errorChanged();

private:
    void publishSource(std::optional<SoundSource> source);
    void publishError(std::optional<QString> error);
    void record(const QString& event, const QString& level, LogFields fields);
    void finished(const QUuid& id, const LogFields& fields);
    void failed(const QUuid& id, LogFields fields);

    std::optional<SoundSource> source_;
    std::optional<QString> error_;
    DiagnosticLog& diagnostics_;
    BuiltInSoundFactory makeSound_;
    LocalSoundFactory makeLocalSound_;
    QString localDirectory_;
    SoundPlaybackPointer sound_;
    std::optional<QUuid> playbackID_;
    std::optional<SoundConfiguration> configuration_;
};

}  // namespace quillon
