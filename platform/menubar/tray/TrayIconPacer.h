#pragma once
// Paces the picture changes of one tray icon. Every change is a pixmap sent over D-Bus
// (or to the XEmbed tray's window) that the desktop's panel decodes and paints, so an
// icon changes at most once per interval (half a second: two changes a second): a
// change asked for in a quiet moment goes out on the next turn of the event loop
// (together with whatever else changed in that turn), one asked for sooner waits for
// the next allowed moment, and however many come in between, only the latest picture
// goes out then, once. Nothing is lost at the end of a burst.
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace quillon::tray {

class TrayIconPacer {
public:
    static constexpr double interval = 0.5;
    // The pace of an icon's words (its tooltip): a host such as Plasma reads the whole
    // item again for each change, so a timer's words go out every ten seconds, not each
    // second (the tooltip is at most that much behind the item's own clock).
    static constexpr double wordsInterval = 10;

    // `send` draws the current picture and gives it to the tray; it returns false when
    // nothing went out (the picture had not changed), which leaves the pace as it was.
    // `pace`: the shortest time between two sends.
    TrayIconPacer(const Clock& clock, TimerSource& timers, std::function<bool()> send, double pace = interval);

    // The picture changed: send it at the next allowed moment.
    void request();
    // A picture went out by other means now (a new icon's first picture).
    void noteSent();
    // Drops a waiting change (nobody shows the icon now).
    void cancel();
    bool isWaiting() const;

private:
    void fire();

    const Clock& clock_;
    std::unique_ptr<Timer> timer_;
    std::function<bool()> send_;
    double pace_;
    std::optional<double> lastSent_;  // uptime
};

}  // namespace quillon::tray
