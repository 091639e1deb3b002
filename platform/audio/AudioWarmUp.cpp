#include "platform/audio/AudioWarmUp.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QThreadPool>
#include <QUrl>
#include <atomic>

namespace quillon::AudioWarmUp {

namespace {

std::atomic<bool> started{false};
std::atomic<bool> ready{false};

}  // namespace

void start(const QString& samplePath) {
    if (started.exchange(true)) return;
    // The global pool: the application waits for it when it quits, so the player is
    // never torn down under Qt Multimedia's own shutdown.
    QThreadPool::globalInstance()->start([samplePath] {
        {
            // Made and dropped on this thread: the backend, its registry and the
            // plugins stay loaded for the players the main thread makes later.
            QMediaPlayer player;
            QAudioOutput output;
            player.setAudioOutput(&output);
            if (!samplePath.isEmpty()) player.setSource(QUrl::fromLocalFile(samplePath));
        }
        ready = true;
    });
}

bool isStarted() { return started; }

bool isReady() { return ready; }

}  // namespace quillon::AudioWarmUp
