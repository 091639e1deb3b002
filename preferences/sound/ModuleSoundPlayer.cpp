/*
 * Plays one alert or preview at a time and announces changes through `sourceChanged` and
 * `errorChanged`. `play` stops the current sound, obtains a new one from a factory and ties it to
 * a fresh playback identifier; the sound's handlers return through `finished` and `failed`, which
 * ignore an identifier that is no longer current. `playbackID_`, `sound_` and `source_` describe
 * the same playback, so they are set and cleared together. `play` and `stop` belong on the
 * object's own thread, which debug builds assert.
 */
#include "preferences/sound/ModuleSoundPlayer.h"

#include <QPointer>
#include <QThread>
#include <algorithm>

#include "platform/audio/AudioWarmUp.h"
#include "platform/audio/FileSound.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

namespace {

const QString kSoundModule = QStringLiteral("sound");
const QString kLocalLoadFailed = QStringLiteral("无法加载本地音乐，请重新添加该文件或选择其他提示音乐。");
const QString kBuiltInLoadFailed = QStringLiteral("无法加载提示音乐，请选择其他音乐后重试。");
const QString kPlayFailed = QStringLiteral("无法播放提示音乐，请检查声音输出后重试。");
const QString kDecodeFailed = QStringLiteral("无法播放提示音乐，请选择其他音乐后重试。");

QString sourceField(const SoundSource& source) {
    if (!source.isAlert()) return QStringLiteral("preview");
    // An alert for any occasion other than the to-do reminder is logged as "completion".
    return source.occasion == kTodoReminderOccasion ? kTodoReminderOccasion : QStringLiteral("completion");
}

}  // namespace

ModuleSoundPlayer::ModuleSoundPlayer(QString localDirectory, DiagnosticLog& diagnostics, LocalSoundFactory makeLocalSound,
                                     BuiltInSoundFactory makeSound, QObject* parent)
    : QObject(parent),
      diagnostics_(diagnostics),
      makeSound_(std::move(makeSound)),
      makeLocalSound_(std::move(makeLocalSound)),
      localDirectory_(std::move(localDirectory)) {}

SoundPlaybackPointer ModuleSoundPlayer::fileSound(const QString& path) { return FileSound::open(path); }

SoundPlaybackPointer ModuleSoundPlayer::bundledSound(ReminderMusic music) {
    const auto path = bundledAudioPath(music);
    // A null result makes `play` report a load failure.
    return path ? FileSound::open(*path) : nullptr;
}

void ModuleSoundPlayer::prepareSystemAudio() {
    AudioWarmUp::start(bundledAudioPath(ReminderMusic::bell).value_or(QString()));
}

void ModuleSoundPlayer::publishSource(std::optional<SoundSource> source) {
    source_ = std::move(source);
    emit sourceChanged();
}

void ModuleSoundPlayer::publishError(std::optional<QString> error) {
    error_ = std::move(error);
    emit errorChanged();
}

void ModuleSoundPlayer::clearError() { publishError(std::nullopt); }

void ModuleSoundPlayer::record(const QString& event, const QString& level, LogFields fields) {
    diagnostics_.record(kSoundModule, event, level, std::move(fields));
}

void ModuleSoundPlayer::play(const SoundConfiguration& configuration, const SoundSource& source) {
    Q_ASSERT(QThread::currentThread() == thread());
    // Comes before the enabled check, so a request with sound switched off still silences what is
    // playing.
    stop();
    publishError(std::nullopt);
    const QUuid id = makeUuid();

    // Shared by the log records of this playback and copied into the handlers, which run after
    // this function has returned. `built_in_music` is filled in even when an imported sound is
    // selected.
    const LogFields fields{
        {QStringLiteral("playback"), uuidString(id)},
        {QStringLiteral("source"), sourceField(source)},
        {QStringLiteral("music_source"),
         configuration.selectedLocalMusicID ? QStringLiteral("local") : QStringLiteral("built_in")},
        {QStringLiteral("built_in_music"), caseName(configuration.music)},
        {QStringLiteral("ringing_mode"), caseName(configuration.ringingMode)},
    };

    if (!configuration.enabled) {
        LogFields skipped = fields;
        skipped[QStringLiteral("reason")] = QStringLiteral("preference_disabled");
        record(QStringLiteral("playback.skipped"), logLevel::info, std::move(skipped));
        return;
    }

    // An imported sound that cannot be made is not replaced by the built-in one.
    SoundPlaybackPointer sound;
    // A selected identifier that is missing from the list, or whose entry is invalid, leaves
    // `sound` null and ends in the load error below.
    if (const auto& selected = configuration.selectedLocalMusicID) {
        const auto entry = std::find_if(configuration.localMusic.begin(), configuration.localMusic.end(),
                                        [&selected](const LocalReminderMusic& music) { return music.id == *selected; });
        // Only a valid entry's identifier and extension may become part of a path.
        if (entry != configuration.localMusic.end() && entry->isValid()) {
            sound = makeLocalSound_(localDirectory_ + QLatin1Char('/') + entry->id + QLatin1Char('.') + entry->fileExtension);
        }
    } else {
        sound = makeSound_(configuration.music);
    }

    if (!sound) {
        LogFields failed = fields;
        failed[QStringLiteral("error")] = QStringLiteral("audio_load_failed");
        record(QStringLiteral("load.failed"), logLevel::error, std::move(failed));
        publishError(configuration.selectedLocalMusicID ? kLocalLoadFailed : kBuiltInLoadFailed);
        return;
    }

    // Set before `sound->play()`, so that a handler called during that call already finds its
    // identifier current.
    playbackID_ = id;
    sound_ = sound;
    publishSource(source);
    sound->setLoopCount(configuration.ringingMode == RingingMode::continuous ? -1 : 0);
    // Becomes null when the player is destroyed, so a late callback does nothing.
    const QPointer<ModuleSoundPlayer> self(this);
    sound->setFinishHandler([self, id, fields] {
        if (self) self->finished(id, fields);
    });
    sound->setFailureHandler([self, id, fields] {
        if (self) self->failed(id, fields);
    });

    if (sound->play()) {
        record(QStringLiteral("playback.started"), logLevel::info, fields);
        return;
    }
    // Playback never began, but the state was already published, so it is taken back before the
    // error is shown. The log gets "playback.stopped" and then "playback.failed" for the same
    // identifier.
    stop();
    publishError(kPlayFailed);
    LogFields failed = fields;
    failed[QStringLiteral("error")] = QStringLiteral("audio_play_failed");
    record(QStringLiteral("playback.failed"), logLevel::error, std::move(failed));
}

void ModuleSoundPlayer::finished(const QUuid& id, const LogFields& fields) {
    // If sound A reports its end after B has started, A's identifier no longer matches and B keeps
    // playing.
    if (playbackID_ != id) return;
    // Logged before `sound_` is reset: `id` and `fields` refer to the handler's own captures,
    // which may disappear together with the sound.
    record(QStringLiteral("playback.finished"), logLevel::info, fields);
    playbackID_.reset();
    sound_.reset();
    publishSource(std::nullopt);
}

void ModuleSoundPlayer::failed(const QUuid& id, LogFields fields) {
    if (playbackID_ != id) return;
    fields[QStringLiteral("error")] = QStringLiteral("audio_decode_failed");
    record(QStringLiteral("playback.failed"), logLevel::error, std::move(fields));
    // Clears the playback and its source first, so listeners hear of the error once nothing is
    // marked as playing.
    stop();
    publishError(kDecodeFailed);
}

void ModuleSoundPlayer::stop() {
    Q_ASSERT(QThread::currentThread() == thread());
    // Nothing is logged when idle, so the `stop` at the start of `play` leaves a record only if it
    // interrupted something.
    if (playbackID_) {
        record(QStringLiteral("playback.stopped"), logLevel::info, {{QStringLiteral("playback"), uuidString(*playbackID_)}});
    }
    playbackID_.reset();
    // Moved into a local first: the sound stays alive until this block ends, while a nested call
    // to `stop` would find nothing left to stop.
    if (const SoundPlaybackPointer sound = std::move(sound_)) {
        sound_.reset();
        // Cleared first, so that stopping never triggers them.
        sound->setFinishHandler(nullptr);
        sound->setFailureHandler(nullptr);
        sound->stop();
    }
    publishSource(std::nullopt);
}

void ModuleSoundPlayer::configure(const SoundConfiguration& configuration) {
    if (!configuration.enabled) {
        // Switching sound off ends alerts as well as previews.
        stop();
    } else if (configuration_ && (configuration.music != configuration_->music ||
                                  configuration.selectedLocalMusicID != configuration_->selectedLocalMusicID ||
                                  configuration.ringingMode != configuration_->ringingMode)) {
        // Only a preview is cut short, as it no longer matches the choice; an alert already
        // ringing continues with its old sound.
        if (source_ && !source_->isAlert()) stop();
    }
    // Stored last because the comparison above needs the previous values.
    configuration_ = configuration;
}

}  // namespace quillon
