#pragma once
// A desktop whose light or dark preference a test sets by hand.
#include "platform/appearance/DesktopAppearance.h"

namespace quillon {

class FakeDesktopAppearance : public DesktopAppearance {
    Q_OBJECT
public:
    explicit FakeDesktopAppearance(bool dark = false, QObject* parent = nullptr)
        : DesktopAppearance(parent), dark_(dark) {}

    bool prefersDark() const override { return dark_; }

    // Emits `changed` only when the preference really changes, as a desktop does.
    void setPrefersDark(bool dark) {
        if (dark == dark_) return;
        dark_ = dark;
        emit changed();
    }

private:
    bool dark_;
};

}  // namespace quillon
