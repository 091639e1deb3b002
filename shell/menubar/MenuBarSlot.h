#pragma once
// One status item of the app in the menu bar. It turns the button's clicks and the
// pointer entering and leaving it into callbacks, measures where the button is on
// screen and whether it can anchor a panel, and removes its item exactly once.
//
// Geometry is in y-up screen coordinates (see StatusItemHoverRegion). The slot is
// created with a square item; whoever draws it sets its length.
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "core/log/LogRecord.h"
#include "platform/menubar/StatusItemPlacement.h"
#include "shell/menubar/StatusItemAnchor.h"

namespace quillon {

class StatusBar;
class StatusButton;
class StatusItem;
struct StatusClick;

class MenuBarSlot : public QObject {
    Q_OBJECT

public:
    // Creates a square item named `name` (the key its place is remembered under),
    // placed as `placement` says where the bar remembers no place for it.
    MenuBarSlot(StatusBar& bar, const QString& name, StatusItemPlacement placement = {});
    // Removes the item when that has not happened yet.
    ~MenuBarSlot() override;
    MenuBarSlot(const MenuBarSlot&) = delete;
    MenuBarSlot& operator=(const MenuBarSlot&) = delete;

    // A primary click on the button, or a press through accessibility.
    std::function<void()> activate = [] {};
    // A secondary click on the button (the app item hosts the main menu there).
    std::function<void()> secondaryActivate = [] {};
    // Called by whoever changes the item's visibility, after the change.
    std::function<void()> visibilityChanged = [] {};
    // True when the pointer enters the button; false when it leaves, or when the
    // item is hidden or removed.
    std::function<void(bool)> nativeHoverChanged = [](bool) {};

    const QString& name() const { return name_; }
    // Gives the item another autosave name (a pinned item now showing another shortcut).
    void rename(const QString& name);
    // The wrapped item and its button; null once removed (the button also when the
    // backend has none).
    StatusItem* statusItem() const;
    StatusButton* button() const;
    bool isRemoved() const { return removed_; }
    // The item exists and is shown.
    bool isVisible() const;

    // The button's action: calls `activate`.
    void invoke();
    // Removes the item from the bar once: says goodbye to the hover state, stops
    // listening to the button and removes the item. Later calls do nothing.
    void remove();

    // The button's bounds on screen; none unless the item is visible and has a
    // button in a visible window with a non-empty frame.
    std::optional<QRectF> screenFrame() const;
    // The menu bar's height on the button's screen: the largest of 0, the bar's
    // thickness, the screen's top safe-area inset and the band between the screen's
    // top and its visible frame's top; without a screen the larger of 0 and the thickness.
    double menuBarHeight() const;
    // What a panel opened from the item points at (StatusItemAnchor): the button's
    // frame on the strip, the tray's report or the screen corner on the tray. None
    // unless the item is visible and has a button.
    std::optional<StatusItemAnchor> anchor() const;
    // Why the item cannot anchor a panel, or none when it can. On a bar with item
    // windows: "unavailable_button" without a screen frame, else StatusItemHoverRegion's
    // verdict. On the tray: "unavailable_button" for a hidden item or one without a
    // button, "missing_screen" without any screen, "invalid_geometry" for an anchor or
    // screen that is not finite or a screen without area.
    std::optional<QString> menuBarAnchorRejection() const;
    // Fields describing the anchor for diagnostic records, with `pointer` (y-up). On
    // the tray they also name the anchor ("anchor_source", "anchor_frame") and its screen.
    LogFields anchorDiagnosticFields(QPointF pointer) const;

private:
    void clicked(const StatusClick& click);
    void mouseEntered(quint64 windowNumber);
    void mouseExited();

    StatusBar& bar_;
    QString name_;
    QPointer<StatusItem> item_;
    bool removed_ = false;
    QList<QMetaObject::Connection> connections_;  // the button's clicks and hover
};

}  // namespace quillon
