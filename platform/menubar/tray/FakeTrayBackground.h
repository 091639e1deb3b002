#pragma once
// A tray background a test turns dark or light by hand.
#include "platform/menubar/tray/TrayBackground.h"

namespace quillon {

class FakeTrayBackground final : public TrayBackground {
    Q_OBJECT

public:
    explicit FakeTrayBackground(bool dark = false) : dark_(dark) {}

    bool isDark() const override { return dark_; }
    void setDark(bool dark) {
        if (dark == dark_) return;
        dark_ = dark;
        emit changed();
    }

private:
    bool dark_;
};

}  // namespace quillon
