#pragma once
// Our own menu bar: one frameless window docked at the top of the primary screen's
// work area (below the desktop's own top panels), right-aligned and only as wide as
// the app's status items, which it holds.
//
// - On X11 (and XWayland) the window is a dock on every desktop and above other
//   windows, reserving only its own span (a partial strut). It follows changes of the
//   work area, the client list (panels coming and going) and the screens; with no
//   other panel, or no window manager, it sits at the top edge (StripPlacement.h).
// - A new item goes to the place remembered for its autosave name, else where the
//   caller places it: left of the app's items, or just left of a given item. Places
//   are remembered when the user Ctrl-drags items (the drag moves the item live and
//   settles on release). An item removed while the app
//   runs gives up its place, so a rebuilt set of items follows the order it is
//   created in; items removed as the app quits (after its event loop has ended)
//   keep theirs for the next start.
// - Items that do not fit right of the screen's left edge are hidden (overflow).
// - Template images and titles without a colour take the ink of the appearance.
// - The strip repaints only slots that changed: a new title repaints that slot, and
//   a width change repaints the slots that moved. A button's marquee band is drawn
//   over its image from the segment the strip holds (tinted once). On X11, while the
//   band runs over the plain bar (no highlight, no drag, nothing of the image under
//   it), a move is a copy on the server from the band's pixels uploaded once
//   (StripServerBand.h); otherwise it repaints only the band's window.
// Each item's "window" is its slot: frame = slot on screen, number = the strip's
// window id, level 25.
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/strip/StripLayout.h"
#include "platform/menubar/strip/StripPlacement.h"
#include "platform/menubar/strip/StripX11.h"
#include "platform/menubar/strip/StripPositionStore.h"

class QPainter;
class QWidget;

namespace quillon {

class StripStatusItem;
class MenuTrackingWatcher;
namespace strip {
class StripWindow;
class StripPointer;
}  // namespace strip

struct StripOptions {
    // Where places are remembered; empty keeps them in memory only.
    QString positionsFile = strip::PositionStore::defaultFilePath();
};

class StripStatusBar final : public StatusBar {
    Q_OBJECT

public:
    explicit StripStatusBar(StripOptions options = {}, QObject* parent = nullptr);
    ~StripStatusBar() override;

    // Told of every unmap, map, hide and move of the strip's window and of every
    // change of the area it is placed in, with the facts behind it ("strip.unmapped",
    // "strip.mapped", "strip.hidden", "strip.moved", "strip.area_changed",
    // "strip.reservation_cleared"); rectangles read "x,y wxh".
    using WindowLog = std::function<void(const QString& event, const std::map<QString, QString>& fields)>;
    void setWindowLog(WindowLog log) { windowLog_ = std::move(log); }

    double thickness() const override;
    void removeItem(StatusItem* item) override;
    QList<StatusItem*> orderedItems() const override;
    bool reportsGeometry() const override { return true; }
    bool reportsReordering() const override { return true; }
    bool reportsHover() const override { return true; }

    QList<ScreenInfo> screens() const override { return screens_; }
    QPointF mouseLocation() const override;
    Qt::MouseButtons pressedMouseButtons() const override;
    Qt::KeyboardModifiers modifierFlags() const override;

    // The strip's window (shown while the bar has items).
    QWidget* stripWindow() const;
    // The item's slot in strip coordinates (zero width while hidden or overflowed).
    QRectF slotRect(const StatusItem* item) const;
    // Visible, fitting, and the strip is shown.
    bool isShown(const StatusItem* item) const;
    bool isOverflowed(const StatusItem* item) const;
    QPointF stripOrigin() const;
    quint64 windowNumber() const;

    // For the strip's own parts.
    void buttonChanged(StripStatusItem* item, StatusButton::Aspect aspect);
    void itemGeometryChanged(StripStatusItem* item);
    void paintItems(QPainter& painter, const QRect& area);
    int indexAt(const QPointF& stripPoint) const;
    StripStatusItem* itemAtIndex(int index) const;
    int indexOf(const StatusItem* item) const;
    const std::vector<strip::Slot>& slotList() const { return slots_; }
    void moveItem(int from, int to);
    void rememberOrder();
    strip::StripPointer& pointer() { return *pointer_; }

protected:
    StatusItem* addItem(const QString& autosaveName, double length, StatusItemPlacement placement) override;
    void appearanceWasSet() override;
    // An expose of the strip's window puts back what Qt last painted, which for a band
    // moved on the server is an old column: the bands are copied again after it. Also
    // where unmaps and moves of the window are noted for the log.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int insertionIndex(const QString& autosaveName, const StatusItemPlacement& placement) const;
    std::optional<double> rankOf(const QString& autosaveName) const;
    void releasePlace(const QString& autosaveName);
    void relayout();
    // The item's accessible button and its content view, over its slot.
    void placeOverlays(int index);
    void exposeInDrawnOrder();
    // Where the item's image starts, in device pixels of its picture's ratio (the
    // strip's own pixels when the ratios agree), and the marquee's window in the strip.
    QPoint pictureOrigin(size_t index) const;
    QRect marqueeArea(size_t index) const;
    // Moves the item's band with a copy on the X server; false where it must be painted.
    bool moveBandOnServer(size_t index);
    void updateSlot(const strip::Slot& slot);
    void screensChanged();
    void schedulePlacement();
    // Decides the area the strip lies in: the top of the work area, from the primary
    // screen's left edge to the work area's right edge (logical pixels).
    void findArea();
    // Where the window should stand: the area's span, one band thick.
    QRect requestedGeometry() const;
    void placeWindow();
    void showWindow();
    double stripWidth() const;
    // From the primary screen's top to the bottom of the items' band while the strip
    // shows, at the window's real place.
    double bandBelowScreenTop() const;
    // The window was moved (by us or by the window manager): the visible frame follows.
    void followRealPlace();
    strip::TopStrut ownStrut() const;
    void writeStrut(const strip::TopStrut& strut);
    void noteWindowEvent(QWindow& handle, QEvent& event);
    void log(const QString& event, std::map<QString, QString> fields) const;

    strip::PositionStore positions_;
    WindowLog windowLog_;
    bool windowExposed_ = false;
    strip::DesktopReservations lastReservations_;
    std::vector<StripStatusItem*> order_;  // left to right
    std::vector<strip::Slot> slots_;       // one per item, same order
    QList<ScreenInfo> screens_;
    QPointer<strip::StripWindow> window_;
    std::unique_ptr<strip::StripPointer> pointer_;
    std::unique_ptr<strip::ActiveDesktopWatch> desktopWatch_;
    std::unique_ptr<strip::RootPropertyWatch> workAreaWatch_;
    std::unique_ptr<strip::ClientStrutWatch> strutWatch_;
    strip::StripTopPlacement topPlacement_;
    QRectF area_;              // where the items are laid out, right-aligned
    strip::StripSpan span_;    // the part of the area the window covers
    strip::TopStrut strut_;    // what the window reserves now
    bool placementPending_ = false;
    MenuTrackingWatcher* menuTracking_ = nullptr;
    quint64 windowNumber_ = 0;
    const bool onX11_ = strip::runsOnX11();  // asked once: a band moves many times a second
    QSet<QString> released_;  // removed this pass; their places are about to be forgotten
    struct HeldBand;
    std::map<const StripStatusItem*, std::unique_ptr<HeldBand>> heldBands_;
};

}  // namespace quillon
