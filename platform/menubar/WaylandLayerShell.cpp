/*
 * Describes the two layer-shell objects to libwayland as tables of messages and wraps the requests
 * in typed functions. Each wrapper passes an opcode, which is an index into the object's request
 * table, and libwayland packs the arguments by the signature found there. Requests are only
 * buffered, so they leave with the connection's next flush.
 */
#include "platform/menubar/WaylandLayerShell.h"

#include <wayland-client-protocol.h>

namespace quillon::wayland {

namespace {

// Request opcodes of zwlr_layer_shell_v1 and zwlr_layer_surface_v1, in the protocol's order.
constexpr uint32_t kGetLayerSurface = 0;
// The gaps at 3 and 5 are set_margin and get_popup, which stay in the table though no wrapper
// sends them.
constexpr uint32_t kSetSize = 0;
constexpr uint32_t kSetAnchor = 1;
constexpr uint32_t kSetExclusiveZone = 2;
constexpr uint32_t kSetKeyboardInteractivity = 4;
constexpr uint32_t kAckConfigure = 6;
constexpr uint32_t kDestroy = 7;

// The object types of each message's arguments (null for plain values). get_popup names
// an xdg_popup, which this client never makes: its type stays unnamed.
const wl_interface* getLayerSurfaceTypes[] = {&layerSurfaceInterface, &wl_surface_interface, &wl_output_interface,
                                              nullptr, nullptr};
// One entry is read per argument, so this must be as long as the longest plain signature, the four
// of set_margin.
const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr};

// The signature reads as new object, surface, output that may be null, layer and name, matching
// the five entries of getLayerSurfaceTypes.
const wl_message shellRequests[] = {
    {"get_layer_surface", "no?ous", getLayerSurfaceTypes},
};

// The order is the opcode: removing or moving a row would shift the later ones, so that kDestroy =
// 7 no longer met destroy.
const wl_message surfaceRequests[] = {
    {"set_size", "uu", noTypes},
    {"set_anchor", "u", noTypes},
    {"set_exclusive_zone", "i", noTypes},
    {"set_margin", "iiii", noTypes},
    {"set_keyboard_interactivity", "u", noTypes},
    {"get_popup", "o", noTypes},
    {"ack_configure", "u", noTypes},
    {"destroy", "", noTypes},
};

// Must keep the order and argument types of LayerSurfaceListener's fields, as events are
// dispatched by position.
const wl_message surfaceEvents[] = {
    {"configure", "uuu", noTypes},
    {"closed", "", noTypes},
};

}  // namespace

const wl_interface layerShellInterface = {"zwlr_layer_shell_v1", 1, 1, shellRequests, 0, nullptr};
// The counts 8 and 2 must equal the rows of the two tables.
const wl_interface layerSurfaceInterface = {"zwlr_layer_surface_v1", 1, 8, surfaceRequests, 2, surfaceEvents};

// The null after the flags holds the place of the new object, which comes back as the return
// value. The arguments are variadic, so the layer is converted by hand to the 32-bit value that
// the signature's u expects.
wl_proxy* getLayerSurface(wl_proxy* shell, wl_surface* surface, wl_output* output, Layer layer, const char* nameSpace) {
    return wl_proxy_marshal_flags(shell, kGetLayerSurface, &layerSurfaceInterface, wl_proxy_get_version(shell), 0,
                                  nullptr, surface, output, uint32_t(layer), nameSpace);
}

// The struct is read as a plain array of function pointers, so it must hold nothing else, and it
// must outlive the proxy.
void addListener(wl_proxy* layerSurface, const LayerSurfaceListener* listener, void* data) {
    wl_proxy_add_listener(layerSurface, reinterpret_cast<void (**)(void)>(const_cast<LayerSurfaceListener*>(listener)),
                          data);
}

void setSize(wl_proxy* layerSurface, uint32_t width, uint32_t height) {
    wl_proxy_marshal_flags(layerSurface, kSetSize, nullptr, wl_proxy_get_version(layerSurface), 0, width, height);
}

// The edges are combined as bits: top, left and right give 1 + 4 + 8 = 13.
void setAnchor(wl_proxy* layerSurface, uint32_t anchor) {
    wl_proxy_marshal_flags(layerSurface, kSetAnchor, nullptr, wl_proxy_get_version(layerSurface), 0, anchor);
}

void setExclusiveZone(wl_proxy* layerSurface, int32_t zone) {
    wl_proxy_marshal_flags(layerSurface, kSetExclusiveZone, nullptr, wl_proxy_get_version(layerSurface), 0, zone);
}

void setKeyboardInteractivity(wl_proxy* layerSurface, uint32_t interactivity) {
    wl_proxy_marshal_flags(layerSurface, kSetKeyboardInteractivity, nullptr, wl_proxy_get_version(layerSurface), 0,
                           interactivity);
}

void ackConfigure(wl_proxy* layerSurface, uint32_t serial) {
    wl_proxy_marshal_flags(layerSurface, kAckConfigure, nullptr, wl_proxy_get_version(layerSurface), 0, serial);
}

// The flag frees the proxy in the same call that queues the request, so the pointer must not be
// used afterwards.
void destroy(wl_proxy* layerSurface) {
    wl_proxy_marshal_flags(layerSurface, kDestroy, nullptr, wl_proxy_get_version(layerSurface), WL_MARSHAL_FLAG_DESTROY);
}

}  // namespace quillon::wayland
