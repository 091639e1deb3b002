#pragma once
// Every mouse-button press on the X display, wherever it lands: XInput 2 raw button
// events selected on the root window. Without a window manager a click on the desktop
// or in another program changes nothing for our windows (no one moves the focus), so
// this is how such a click is seen at all. Wheel "buttons" (4 to 7) are not presses.
// Off X11 (offscreen tests, a Wayland platform) it reports nothing.
#include <QAbstractNativeEventFilter>
#include <QPointF>
#include <functional>

namespace quillon {

class X11PointerPresses final : public QAbstractNativeEventFilter {
public:
    // `pressed` gets the X button number (1 left, 2 middle, 3 right, 8 and 9 side).
    explicit X11PointerPresses(std::function<void(int button)> pressed);
    ~X11PointerPresses() override;

    // True when the X server delivers the raw presses.
    bool isWatching() const { return opcode_ != 0; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(int)> pressed_;
    int opcode_ = 0;
};

}  // namespace quillon
