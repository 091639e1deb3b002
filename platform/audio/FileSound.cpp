/*
 * Plays a file through QMediaPlayer and turns the player's status and error signals into one
 * finish or failure report. The constructor connects the signals before it sets the source, so an
 * error raised early in loading is not missed. forward() keeps the first outcome and posts it to
 * the event loop.
 */
#include "platform/audio/FileSound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QUrl>

namespace quillon {

SoundPlaybackPointer FileSound::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return nullptr;
    return SoundPlaybackPointer(new FileSound(info.absoluteFilePath()), [](FileSound* sound) { sound->deleteLater(); });
}

bool FileSound::audioOutputAvailable() { return !QMediaDevices::defaultAudioOutput().isNull(); }

FileSound::FileSound(const QString& path) {
    player_.setAudioOutput(&output_);
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) forward(true);
        if (status == QMediaPlayer::InvalidMedia) forward(false);
    });
    connect(&player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError) forward(false);
    });
    player_.setSource(QUrl::fromLocalFile(path));
}

void FileSound::forward(bool finished) {
    // One broken file can raise both InvalidMedia and an error. The flag is not reset, so an
    // object reports once in its life.
    if (reported_) return;
    reported_ = true;
    // Queued with this object as context: dropped when the sound is gone, and run
    // outside the media player's own signal emission.
    QMetaObject::invokeMethod(
        this, [this, finished] { finished ? reportFinish() : reportFailure(); }, Qt::QueuedConnection);
}

// The argument counts repeats, while Qt counts plays: 0 becomes 1 and 2 becomes 3.
void FileSound::setLoopCount(int count) { player_.setLoops(count < 0 ? QMediaPlayer::Infinite : count + 1); }

bool FileSound::play() {
    if (!audioOutputAvailable()) return false;
    // Chosen again at each start, so a default device that changed since construction is picked
    // up.
    output_.setDevice(QMediaDevices::defaultAudioOutput());
    player_.play();
    return player_.error() == QMediaPlayer::NoError;
}

void FileSound::stop() { player_.stop(); }

}  // namespace quillon
