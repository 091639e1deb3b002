#pragma once
// A tray bar on a fake clock, with a tray host and a tray background the test switches.
#include "platform/foundation/FakeTime.h"
#include "platform/menubar/tray/FakeTrayBackground.h"
#include "platform/menubar/tray/FakeTrayHost.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "platform/menubar/tray/TrayStatusItem.h"

namespace quillon::test {

struct TrayRig {
    explicit TrayRig(bool statusNotifier = true, bool xembed = false, bool dark = false)
        : bar(services(statusNotifier, xembed, dark)) {}

    TrayStatusItem* create(const QString& name, StatusItemPlacement placement = {}) {
        return static_cast<TrayStatusItem*>(bar.createItem(name, StatusItemLength::square, placement));
    }
    // Lets the icons be made and the waiting pictures go out.
    void settle(double seconds = 0) { time.advance(seconds); }

    FakeTime time;
    FakeTrayHost* host = nullptr;
    FakeTrayBackground* background = nullptr;
    TrayStatusBar bar;

private:
    TrayServices services(bool statusNotifier, bool xembed, bool dark) {
        TrayServices made;
        made.clock = &time;
        made.timers = &time;
        auto ownHost = std::make_unique<FakeTrayHost>(statusNotifier, xembed);
        auto ownBackground = std::make_unique<FakeTrayBackground>(dark);
        host = ownHost.get();
        background = ownBackground.get();
        made.host = std::move(ownHost);
        made.background = std::move(ownBackground);
        return made;
    }
};

}  // namespace quillon::test
