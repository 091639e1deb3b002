#pragma once
// What a panel is shown under: usually a status item's button. The panel keeps the
// anchor for as long as it likes but never keeps the button alive: an anchor whose
// button, window or screen is gone simply has no place, and the panel then stays
// where it is.
#include <QPointer>
#include <QRectF>
#include <optional>

#include "platform/menubar/ScreenInfo.h"
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/YUpCoordinates.h"

namespace quillon {

// The anchor on screen, in Qt's y-down coordinates, with its screen and the adapter
// that turns both into the y-up coordinates of the placement formulas.
struct PanelAnchorPlace {
    QRectF rect;
    ScreenInfo screen;
    YUpCoordinates coordinates;
    // A tray item rather than a button in our bar: the panel stays inside the screen's
    // available area, opening above the anchor when it sits in the lower half.
    bool isTrayAnchor = false;
};

class PanelAnchor {
public:
    virtual ~PanelAnchor() = default;
    virtual std::optional<PanelAnchorPlace> place() const = 0;
    // Status-bar buttons are highlighted while their panel is open.
    virtual bool isStatusButton() const { return false; }
    virtual void setHighlighted(bool on) {}
};

// A status item's button in a status bar: its frame on the strip, where the tray
// says it is (or the screen's top-right corner) on the tray; see StatusItemAnchor.
class StatusButtonAnchor final : public PanelAnchor {
public:
    StatusButtonAnchor(StatusButton* button, StatusBar* bar);

    std::optional<PanelAnchorPlace> place() const override;
    bool isStatusButton() const override { return true; }
    void setHighlighted(bool on) override;

    StatusButton* button() const { return button_.data(); }

private:
    QPointer<StatusButton> button_;
    QPointer<StatusBar> bar_;
};

}  // namespace quillon
