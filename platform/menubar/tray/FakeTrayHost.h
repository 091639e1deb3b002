/*
 * Keeps the tray's answers as plain flags and raises the host's signals on demand, so code that
 * follows a host can run without a desktop. The single-flag setters are silent; set and
 * registerHost emit.
 */
#pragma once
// A tray host a test switches on and off by hand.
#include "platform/menubar/tray/TrayHost.h"

namespace quillon {

class FakeTrayHost final : public TrayHost {
    Q_OBJECT

public:
    explicit FakeTrayHost(bool statusNotifier = true, bool xembed = false)
        : statusNotifier_(statusNotifier), xembed_(xembed) {}

    bool hasStatusNotifierHost() const override { return statusNotifier_; }
    bool hasXEmbedTray() const override { return xembed_; }
    bool placesNewIconsRight() const override { return newIconsRight_; }
    void setPlacesNewIconsRight(bool right) { newIconsRight_ = right; }
    bool reportsClicksInsideTheIcon() const override { return clicksInsideIcon_; }
    void setReportsClicksInsideTheIcon(bool inside) { clicksInsideIcon_ = inside; }
    bool sortsItemsByTitle() const override { return sortsByTitle_; }
    void setSortsItemsByTitle(bool sorts) { sortsByTitle_ = sorts; }

    // What appears is judged against the old flags, but both new ones are stored before a signal
    // goes out, so a slot that asks the host sees the new state. Going from (true, false) to
    // (true, true) emits appeared too.
    void set(bool statusNotifier, bool xembed) {
        const bool was = isPresent();
        const bool appearing = (statusNotifier && !statusNotifier_) || (xembed && !xembed_);
        statusNotifier_ = statusNotifier;
        xembed_ = xembed;
        if (appearing) emit appeared();
        if (was && !isPresent()) emit vanished();
    }

    // A host registers with the watcher that is there.
    void registerHost() { emit hostRegistered(); }

private:
    bool statusNotifier_;
    bool xembed_;
    bool newIconsRight_ = false;
    bool clicksInsideIcon_ = false;
    bool sortsByTitle_ = false;
};

}  // namespace quillon
