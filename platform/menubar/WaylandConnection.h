#pragma once
// A small Wayland client connection of the app's own (to $WAYLAND_DISPLAY; the app itself
// draws through X), for the surfaces it needs the compositor's own layers for. Read through
// a QSocketNotifier on the GUI thread and never waited on: the globals, and every answer,
// come in the event loop. Knows the compositor, shared memory, the wlr layer shell, each
// output with its name, and the seats' pointers and touch screens, whose presses on a
// surface of this connection it hands on. A compositor that breaks the connection or goes
// away only ends it: `lost` comes, and every object of it is gone.
#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_pointer;
struct wl_proxy;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wl_touch;
class QSocketNotifier;

namespace quillon {

class WaylandConnection final : public QObject {
    Q_OBJECT

public:
    struct Output {
        wl_output* output = nullptr;
        uint32_t global = 0;
        QString name;       // the compositor's name of it, where it tells one (wl_output 4)
        QPoint position;    // its place in the layout
    };
    // A button (Qt's) or a touch went down at `local` on `surface`.
    using Pressed = std::function<void(wl_surface* surface, QPointF local, Qt::MouseButton button)>;

    explicit WaylandConnection(Pressed pressed, QObject* parent = nullptr);
    ~WaylandConnection() override;

    // Connects and asks for the globals: false without $WAYLAND_DISPLAY or a compositor there.
    bool open();
    bool isOpen() const { return display_ != nullptr; }
    // The globals and the outputs' names are known, and there is a layer shell.
    bool isReady() const { return ready_; }

    wl_compositor* compositor() const { return compositor_; }
    wl_shm* shm() const { return shm_; }
    wl_proxy* layerShell() const { return layerShell_; }
    const std::vector<Output>& outputs() const { return outputs_; }
    // Sends what was asked (waits for nothing: what the socket cannot take yet goes when it can).
    void flush();

signals:
    void ready();
    void outputsChanged();
    void lost();

private:
    struct Seat {
        wl_seat* seat = nullptr;
        uint32_t global = 0;
        wl_pointer* pointer = nullptr;
        wl_touch* touch = nullptr;
        wl_surface* pointerSurface = nullptr;
        QPointF pointerAt;
    };
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, uint32_t name);
    static void synced(void* data, wl_callback* callback, uint32_t);
    static void capabilities(void* data, wl_seat* seat, uint32_t capabilities);

    void sync();
    void readEvents();
    void fail();
    void close();
    Seat* seatOf(void* proxy);
    void dropSeat(Seat& seat);

    Pressed pressed_;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_callback* syncCallback_ = nullptr;
    int syncs_ = 0;
    bool bound_ = false;  // something was bound since the last sync went out
    bool ready_ = false;
    bool failing_ = false;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_proxy* layerShell_ = nullptr;
    std::vector<Output> outputs_;
    std::vector<Seat*> seats_;
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
};

}  // namespace quillon
