#pragma once
// Every mouse-button press on the X display, wherever it lands: XInput 2 raw button
// events selected on the root window. Without a window manager a click on the desktop
// or in another program changes nothing for our windows (no one moves the focus), so
// this is how such a click is seen at all. Wheel "buttons" (4 to 7) are not presses.
// Off X11 (offscreen tests, a Wayland platform) it reports nothing.
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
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

    // The window the X server last put the pointer in and where in it (in the window's own
    // pixels), by the crossing and motion events read so far, in the order the server sent
    // them: during `pressed`, what the server told before that press. Qt hands those events
    // to its windows only later, after the whole batch they came in was read, so a press
    // read in the same batch as the pointer's arrival would otherwise find the pointer
    // still elsewhere. None once it left that window (or before it was in any).
    struct Pointer {
        quint32 window = 0;
        QPointF local;
        QElapsedTimer seen;  // since the event that told it
    };
    const Pointer* pointer() const { return pointer_.window ? &pointer_ : nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void noteCrossing(const void* event);

    std::function<void(int)> pressed_;
    int opcode_ = 0;
    Pointer pointer_;
};

}  // namespace quillon
