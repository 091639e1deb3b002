#pragma once
// Paces the picture changes of one tray icon. Every change is a pixmap sent over D-Bus
// (or to the XEmbed tray's window) that the desktop's panel decodes and paints (about 6 %
// of a core on Plasma for each picture a second), so an icon changes at most once per
// interval (half a second) and, where a budget is given, no more often than it allows: a
// few changes at once (`count`), then one per `refill` seconds (a token bucket). A change
// in a quiet moment goes out on the next turn of the event loop (together with whatever
// else changed in that turn), so a reminder that falls due or is handled shows at once,
// while a stream of changes (a figure that changes every second) goes out at the
// budget's pace. One asked for sooner waits for the next allowed
// moment, and however many come in between, only the latest picture goes out then, once.
// Nothing is lost at the end of a burst, and a waiting change costs one timer, not a
// wake-up per change; a wait of a second or more ends on the app's shared second tick
// (at the whole second nearest to its end), so the send shares its wake-up with the
// app's other timers of that second.
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace quillon::tray {

class TrayIconPacer {
public:
    static constexpr double interval = 0.5;
    // The pictures' budget: three at once, then one every ten seconds, so a stream of
    // changes costs the host a picture every ten seconds (Plasma: well under 1 % of a core).
    static constexpr int burstCount = 3;
    static constexpr double burstRefill = 10;
    // The pace of an icon's words (its tooltip): a host such as Plasma reads the whole
    // item again for each change, so a timer's words go out every ten seconds, not each
    // second (the tooltip is at most that much behind the item's own clock).
    static constexpr double wordsInterval = 10;

    struct Budget {
        int count = 1;       // sends that may go out one after another (at the pace)
        double refill = 0;   // seconds for each further one
    };

    // `send` draws the current picture and gives it to the tray; it returns false when
    // nothing went out (the picture had not changed), which leaves the pace as it was.
    // `pace`: the shortest time between two sends; `budget`: how many may follow one
    // another, and how soon one more may (none: no more than the pace says).
    TrayIconPacer(const Clock& clock, TimerSource& timers, std::function<bool()> send, double pace = interval,
                  std::optional<Budget> budget = std::nullopt);

    // The picture changed: send it at the next allowed moment.
    void request();
    // A picture went out by other means now (a new icon's first picture).
    void noteSent();
    // Drops a waiting change (nobody shows the icon now).
    void cancel();
    bool isWaiting() const;

private:
    void fire();
    void waitFor(double seconds);
    // The earliest uptime, from `now` on, that the next send may go out at.
    double nextAllowed(double now) const;
    double tokensAt(double now) const;
    void record(double now);

    const Clock& clock_;
    std::unique_ptr<Timer> timer_;
    std::function<bool()> send_;
    double pace_;
    std::optional<Budget> budget_;
    std::optional<double> lastSent_;  // uptime
    double tokens_ = 0;               // the budget's sends left at tokensCounted_
    std::optional<double> tokensCounted_;
    bool onTick_ = false;  // the waiting send is on the second tick
};

}  // namespace quillon::tray
