#include "platform/menubar/X11PointerPresses.h"

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include "platform/menubar/strip/StripX11.h"

namespace quillon {

namespace {

constexpr char kExtension[] = "XInputExtension";
constexpr uint8_t kSelectEvents = 46;    // XISelectEvents
constexpr uint16_t kAllMasterDevices = 1;
constexpr uint16_t kRawButtonPress = 15;
// XInput 2 events on a window (what Qt selects on its own windows).
constexpr uint16_t kMotion = 6;
constexpr uint16_t kEnter = 7;
constexpr uint16_t kLeave = 8;
constexpr uint8_t kDetailInferior = 2;  // the pointer went into a child window: still inside
constexpr uint8_t kModeGrab = 1;

uint32_t word(const void* event, int offset) {
    uint32_t value = 0;
    std::memcpy(&value, static_cast<const char*>(event) + offset, sizeof(value));
    return value;
}

// An XInput 2 fixed-point (16.16) coordinate.
double fixed(const void* event, int offset) {
    return double(int32_t(word(event, offset))) / 65536.0;
}

// XISelectEvents(root, {all master devices: raw button press}) on Qt's connection,
// which has already agreed on XInput 2 with the server.
bool selectRawPresses(xcb_connection_t* connection, xcb_window_t root) {
    static xcb_extension_t extension = {kExtension, 0};
    struct {
        uint8_t major;
        uint8_t minor;
        uint16_t length;
        uint32_t window;
        uint16_t maskCount;
        uint16_t pad;
        uint16_t device;
        uint16_t maskLength;  // in 4-byte units
        uint32_t mask;
    } request{};
    request.window = root;
    request.maskCount = 1;
    request.device = kAllMasterDevices;
    request.maskLength = 1;
    request.mask = uint32_t(1) << kRawButtonPress;
    struct iovec parts[4];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(request);
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    const xcb_protocol_request_t protocol = {2, &extension, kSelectEvents, 1};
    const unsigned sequence = xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
    xcb_generic_error_t* error = xcb_request_check(connection, xcb_void_cookie_t{sequence});
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
}

}  // namespace

X11PointerPresses::X11PointerPresses(std::function<void(int button)> pressed) : pressed_(std::move(pressed)) {
    xcb_connection_t* connection = strip::connection();
    if (!connection) return;
    xcb_query_extension_cookie_t cookie = xcb_query_extension(connection, std::strlen(kExtension), kExtension);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const int opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    if (!opcode) return;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    bool selected = false;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it)) {
        selected = selectRawPresses(connection, it.data->root) || selected;
    }
    if (!selected) return;
    opcode_ = opcode;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11PointerPresses::~X11PointerPresses() {
    if (opcode_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11PointerPresses::noteCrossing(const void* event) {
    // Enter, leave and motion events share their layout up to the event's coordinates: the
    // window at byte 24, its own x and y at 44 and 48 (xcb puts the full sequence number at
    // byte 32, after the 32 bytes the server sent first); a crossing's detail at 19.
    const auto type = static_cast<const xcb_ge_generic_event_t*>(event)->event_type;
    const uint32_t window = word(event, 24);
    if (type == kLeave) {
        // A grab that begins takes the pointer's events, not the pointer: it is still there.
        const uint8_t mode = static_cast<const uint8_t*>(event)[18];
        const uint8_t detail = static_cast<const uint8_t*>(event)[19];
        if (window == pointer_.window && detail != kDetailInferior && mode != kModeGrab) pointer_.window = 0;
        return;
    }
    pointer_.window = window;
    pointer_.local = QPointF(fixed(event, 44), fixed(event, 48));
    pointer_.seen.start();
}

bool X11PointerPresses::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !opcode_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != opcode_) return false;
    if (generic->event_type == kEnter || generic->event_type == kLeave || generic->event_type == kMotion) {
        noteCrossing(event);
        return false;
    }
    if (generic->event_type != kRawButtonPress) return false;
    // The raw event's "detail" (the button) follows the event type, device id and time.
    uint32_t button = 0;
    std::memcpy(&button, reinterpret_cast<const char*>(event) + 16, sizeof(button));
    if (button >= 4 && button <= 7) return false;  // a wheel turn
    if (pressed_) pressed_(int(button));
    return false;  // Qt's own handling goes on
}

}  // namespace quillon
