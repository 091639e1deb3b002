#pragma once
// A menu bar for tests. It records what the code under test asks of it (a log of
// calls and each button's values, which the shared bases keep) and lets the test
// play the desktop: screens and visible frames (any values, NaN included), item
// windows and frames, the pointer, pressed buttons and modifiers, clicks, enter
// and exit, a Ctrl-drag result (a new order), menu tracking and screen changes.
// Uptime comes from the foundation's FakeTime.
#include <QStringList>
#include <vector>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/fake/FakeStatusItem.h"

namespace quillon {

class FakeStatusBar final : public StatusBar {
    Q_OBJECT

public:
    explicit FakeStatusBar(QObject* parent = nullptr);
    ~FakeStatusBar() override;

    double thickness() const override { return thickness_; }
    void removeItem(StatusItem* item) override;
    QList<StatusItem*> orderedItems() const override;
    bool reportsGeometry() const override { return reportsGeometry_; }
    bool reportsReordering() const override { return reportsReordering_; }
    double picturePeriod() const override { return picturePeriod_; }
    bool showsItems() const override { return showsItems_; }
    bool showsMotion() const override { return showsMotion_; }
    QList<ScreenInfo> screens() const override { return screens_; }
    QPointF mouseLocation() const override { return mouse_; }
    Qt::MouseButtons pressedMouseButtons() const override { return buttons_; }
    Qt::KeyboardModifiers modifierFlags() const override { return modifiers_; }

    // The desktop, as the test wants it.
    void setThickness(double thickness) { thickness_ = thickness; }
    void setReportsGeometry(bool reports) { reportsGeometry_ = reports; }
    void setPicturePeriod(double seconds) { picturePeriod_ = seconds; }
    // Sends itemsShownChanged when it changes, as a bar that turns into the tray does.
    void setShowsMotion(bool shows) {
        if (shows == showsMotion_) return;
        showsMotion_ = shows;
        emit itemsShownChanged();
    }
    // Sends itemsShownChanged when it changes.
    void setShowsItems(bool shows) {
        if (shows == showsItems_) return;
        showsItems_ = shows;
        emit itemsShownChanged();
    }
    // Off by default: the bar then behaves like one whose order must be watched.
    void setReportsReordering(bool reports) { reportsReordering_ = reports; }
    void setScreens(const QList<ScreenInfo>& screens);
    void setMouseLocation(QPointF location) { mouse_ = location; }
    void setPressedMouseButtons(Qt::MouseButtons buttons) { buttons_ = buttons; }
    void setModifierFlags(Qt::KeyboardModifiers modifiers) { modifiers_ = modifiers; }
    // The user reordered the items (left to right); sends itemsReordered.
    void reorder(const QList<StatusItem*>& leftToRight);
    void beginMenuTracking() { emit menuTrackingBegan(); }
    void endMenuTracking() { emit menuTrackingEnded(); }
    void changeActiveDesktop() { emit activeDesktopChanged(); }

    // Items still in the bar, and every item ever made (removed ones too).
    FakeStatusItem* item(const QString& autosaveName) const;
    const std::vector<FakeStatusItem*>& allItemsEverMade() const { return made_; }
    // "createItem(name, length)" ("createItem(name, length, left of other)" when placed
    // beside an item), "removeItem(name)", "setTitle(name, text)", ...
    const QStringList& calls() const { return calls_; }
    int callCount(const QString& prefix) const;
    void clearCalls() { calls_.clear(); }
    void record(const QString& call) { calls_.append(call); }

protected:
    // Left of all, or just left of the placement's item; the fake remembers no places.
    StatusItem* addItem(const QString& autosaveName, double length, StatusItemPlacement placement) override;

private:
    double thickness_ = 24;
    bool reportsGeometry_ = true;
    bool reportsReordering_ = false;
    double picturePeriod_ = 0;
    bool showsItems_ = true;
    bool showsMotion_ = true;
    QList<ScreenInfo> screens_;
    QPointF mouse_;
    Qt::MouseButtons buttons_ = Qt::NoButton;
    Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
    QList<StatusItem*> order_;
    std::vector<FakeStatusItem*> made_;
    QStringList calls_;
};

}  // namespace quillon
