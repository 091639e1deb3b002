#pragma once
// The system-status item as its menu-bar controller draws into it: the system-status
// slot of the status items, looked up afresh on every call (a rebuild replaces it).
#include "system-status/menubar/SystemStatusItemSink.h"

namespace quillon {

class MenuBarStatusItems;

class SystemStatusItemSinkOnSlot final : public SystemStatusItemSink {
public:
    // `items` must outlive the sink.
    explicit SystemStatusItemSinkOnSlot(MenuBarStatusItems& items) : items_(items) {}

    bool isVisible() const override;
    void setVisible(bool visible) override;
    bool hasButton() const override;
    void setAction(std::function<void()> action) override;
    void present(const StatusImage& image, double inkWidth, std::optional<double> locked) override;
    void presentSquare(const std::optional<StatusSquareForm>& form) override;
    void setToolTip(const QString& text) override;
    void setAccessibilityLabel(const QString& text) override;
    double occupiedWidth() const override;

private:
    MenuBarStatusItems& items_;
};

}  // namespace quillon
