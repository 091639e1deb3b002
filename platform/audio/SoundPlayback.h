#pragma once
// What a sound player needs of one playable sound: how often it loops, a
// report when a single play has run to its end, a report when it cannot be
// decoded or ends unsuccessfully, and starting and stopping it. The reports
// arrive on the main thread, never from inside play() or stop().
#include <functional>
#include <memory>

namespace quillon {

class SoundPlayback {
public:
    virtual ~SoundPlayback() = default;

    // 0 plays once; -1 loops until stopped.
    virtual void setLoopCount(int count) = 0;
    // Whether playback started.
    virtual bool play() = 0;
    virtual void stop() = 0;

    void setFinishHandler(std::function<void()> handler) { onFinish_ = std::move(handler); }
    void setFailureHandler(std::function<void()> handler) { onFailure_ = std::move(handler); }

protected:
    // Calls the handler set at this moment, if any. The handler may clear or replace
    // the handlers, or release the sound's owner, while it runs.
    void reportFinish() { call(onFinish_); }
    void reportFailure() { call(onFailure_); }
    const std::function<void()>& finishHandler() const { return onFinish_; }
    const std::function<void()>& failureHandler() const { return onFailure_; }

private:
    static void call(const std::function<void()>& handler) {
        if (!handler) return;
        const auto copy = handler;
        copy();
    }

    std::function<void()> onFinish_;
    std::function<void()> onFailure_;
};

using SoundPlaybackPointer = std::shared_ptr<SoundPlayback>;

}  // namespace quillon
