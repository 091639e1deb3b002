#pragma once
// The wlr layer-shell protocol as this client speaks it (zwlr_layer_shell_v1 and
// zwlr_layer_surface_v1, version 1): the interface tables libwayland-client marshals by,
// written from the protocol's description, and the few requests and events the bar
// shield uses. The protocol is not part of libwayland, so it is described here.
#include <cstdint>
#include <wayland-client-core.h>

struct wl_output;
struct wl_surface;

namespace quillon::wayland {

extern const wl_interface layerShellInterface;    // "zwlr_layer_shell_v1"
extern const wl_interface layerSurfaceInterface;  // "zwlr_layer_surface_v1"

enum class Layer : uint32_t { background = 0, bottom = 1, top = 2, overlay = 3 };
enum Anchor : uint32_t { anchorTop = 1, anchorBottom = 2, anchorLeft = 4, anchorRight = 8 };
inline constexpr uint32_t kKeyboardInteractivityNone = 0;

// The layer surface's events, in the protocol's order.
struct LayerSurfaceListener {
    void (*configure)(void* data, wl_proxy* layerSurface, uint32_t serial, uint32_t width, uint32_t height);
    void (*closed)(void* data, wl_proxy* layerSurface);
};

// zwlr_layer_shell_v1.get_layer_surface: the new layer surface for `surface` on `output`.
wl_proxy* getLayerSurface(wl_proxy* shell, wl_surface* surface, wl_output* output, Layer layer, const char* nameSpace);
void addListener(wl_proxy* layerSurface, const LayerSurfaceListener* listener, void* data);
void setSize(wl_proxy* layerSurface, uint32_t width, uint32_t height);
void setAnchor(wl_proxy* layerSurface, uint32_t anchor);
void setExclusiveZone(wl_proxy* layerSurface, int32_t zone);
void setKeyboardInteractivity(wl_proxy* layerSurface, uint32_t interactivity);
void ackConfigure(wl_proxy* layerSurface, uint32_t serial);
// Sends destroy and frees the proxy.
void destroy(wl_proxy* layerSurface);

}  // namespace quillon::wayland
