#pragma once
// The system-status status item as the menu-bar artwork controller sees it: the
// shell's slot of the module implements it over its StatusItem.
#include <QString>
#include <functional>
#include <optional>

#include "platform/menubar/StatusImage.h"
#include "platform/menubar/StatusSquareForm.h"

namespace quillon {

class SystemStatusItemSink {
public:
    virtual ~SystemStatusItemSink() = default;

    virtual bool isVisible() const = 0;
    // Shows or hides the item; hiding also ends the item's hover (the slot's native-hover
    // callback with false); then the slot's visibility-changed callback runs.
    virtual void setVisible(bool visible) = 0;
    // Whether the item has a button to draw into.
    virtual bool hasButton() const = 0;
    // What a click on the item does.
    virtual void setAction(std::function<void()> action) = 0;
    // Shows `image` alone (no title, image only, no scaling); the item's length is the
    // larger of `locked` and `inkWidth` + 7.
    virtual void present(const StatusImage& image, double inkWidth, std::optional<double> locked) = 0;
    // The picture for bars of square icons (the tray); none leaves the picture above
    // to be fitted. Items that never show square icons may ignore it.
    virtual void presentSquare(const std::optional<StatusSquareForm>&) {}
    virtual void setToolTip(const QString& text) = 0;
    virtual void setAccessibilityLabel(const QString& text) = 0;
    // The width the item occupies now; 0 without a button.
    virtual double occupiedWidth() const = 0;
};

}  // namespace quillon
