#pragma once
// A sound for tests: records how it was used and lets the test play the audio
// system's part (the sound ran to its end, or could not be decoded).
#include <QString>
#include <functional>
#include <memory>

#include "platform/audio/SoundPlayback.h"

namespace quillon {

class FakeSound final : public SoundPlayback {
public:
    explicit FakeSound(QString name, bool startsPlaying = true) : name(std::move(name)), startsPlaying(startsPlaying) {}

    void setLoopCount(int count) override { loopCount = count; }
    bool play() override {
        ++playCalls;
        playing = startsPlaying;
        return startsPlaying;
    }
    void stop() override {
        ++stopCalls;
        playing = false;
    }

    // The audio system reports that the sound ran to its end, or failed to decode.
    void finish() {
        playing = false;
        reportFinish();
    }
    void fail() {
        playing = false;
        reportFailure();
    }

    // A report already on its way: the handlers as they are now, called whenever the
    // test runs the result, even after the sound was stopped or replaced.
    std::function<void()> finishInFlight() const { return [h = finishHandler()] { if (h) h(); }; }
    std::function<void()> failureInFlight() const { return [h = failureHandler()] { if (h) h(); }; }

    QString name;         // what it was made from: a built-in name or a file path
    bool startsPlaying;   // what play() answers
    int loopCount = 0;
    int playCalls = 0;
    int stopCalls = 0;
    bool playing = false;
};

}  // namespace quillon
