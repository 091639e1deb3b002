#pragma once
// A tray background a test turns dark or light by hand.
#include "platform/menubar/tray/TrayBackground.h"

namespace quillon {

class FakeTrayBackground final : public TrayBackground {
    Q_OBJECT

public:
    explicit FakeTrayBackground(bool dark = false) : look_(dark ? TrayLook::dark : TrayLook::light) {}
    explicit FakeTrayBackground(TrayLook look) : look_(look) {}

    TrayLook look() const override { return look_; }
    void setDark(bool dark) { setLook(dark ? TrayLook::dark : TrayLook::light); }
    void setLook(TrayLook look) {
        if (look == look_) return;
        look_ = look;
        emit changed();
    }

private:
    TrayLook look_;
};

}  // namespace quillon
