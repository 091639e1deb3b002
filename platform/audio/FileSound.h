#pragma once
// A sound file played through Qt Multimedia (GStreamer on Linux). Loading is
// asynchronous: a file that exists but cannot be decoded is reported later
// through the failure handler. Without an audio output, play() refuses at once
// instead of waiting for a device that never comes.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QString>

#include "platform/audio/SoundPlayback.h"

namespace quillon {

class FileSound final : public QObject, public SoundPlayback {
    Q_OBJECT

public:
    // The sound of the file at `path`; nullptr when it is not a readable file.
    // The object is released with deleteLater, so an owner may drop it from
    // inside one of its handlers.
    static SoundPlaybackPointer open(const QString& path);
    // Whether the system offers an audio output device at all.
    static bool audioOutputAvailable();

    void setLoopCount(int count) override;
    bool play() override;
    void stop() override;

private:
    explicit FileSound(const QString& path);
    // Hands one outcome to the main loop; only the first outcome counts.
    void forward(bool finished);

    QMediaPlayer player_;
    QAudioOutput output_;
    bool reported_ = false;
};

}  // namespace quillon
