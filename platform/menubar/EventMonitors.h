#pragma once
// Watches for clicks and key presses on behalf of panels: a mouse-down or key-down
// anywhere in the app (a local monitor may consume the event), and "another
// application was clicked", which on X11 shows as the app losing activation.
// Each monitor is removed by the token it was added with. Every report names the
// event's top-level window, that window's level (the integer "level" property our
// windows carry; 0 when it has none) and its chain of transient parents.
//
// QtEventMonitors is the real one (an application event filter); FakeEventMonitors
// lets a test deliver the events itself.
#include <QInputEvent>
#include <QList>
#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>

namespace quillon {

struct MonitoredEvent {
    QPointer<QWidget> window;            // none for a click in another application
    int level = 0;
    QList<QPointer<QWidget>> transientParents;  // nearest first
    QPointF globalPosition;
    Qt::MouseButton button = Qt::NoButton;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool autoRepeat = false;  // a key press repeated while the key is held down
    // The press landed on a cover of ours over the desktop's own surfaces (sway's bars:
    // WaylandBarShield; GNOME's and Plasma's panels and GNOME's empty desktop:
    // X11DesktopShield). It reaches nothing under it, an icon of ours there included.
    bool onCover = false;

    // The report for an event in `window` (any widget: its top-level window is used).
    static MonitoredEvent in(QWidget* window);
};

class EventMonitors : public QObject {
    Q_OBJECT

public:
    using Token = int;
    // Local monitors return true to consume the event.
    using LocalMonitor = std::function<bool(const MonitoredEvent&)>;
    using OtherApplicationMonitor = std::function<void(const MonitoredEvent&)>;

    using QObject::QObject;

    Token addLocalMouseDownMonitor(LocalMonitor monitor);
    Token addLocalKeyDownMonitor(LocalMonitor monitor);
    Token addOtherApplicationClickMonitor(OtherApplicationMonitor monitor);
    // Removing a token twice, or a token never given, does nothing.
    void removeMonitor(Token token);
    int monitorCount() const;

protected:
    // The first monitor of other applications' clicks came (true), or the last one went.
    virtual void watchingOtherApplicationsChanged(bool watching) { (void)watching; }
    bool deliverMouseDown(const MonitoredEvent& event);
    bool deliverKeyDown(const MonitoredEvent& event);
    void deliverOtherApplicationClick(const MonitoredEvent& event);

private:
    enum class Kind { mouseDown, keyDown, otherApplication };
    struct Entry {
        Kind kind;
        LocalMonitor local;
        OtherApplicationMonitor other;
    };
    Token add(Entry entry);
    bool watchesOtherApplications() const;
    bool deliverLocal(Kind kind, const MonitoredEvent& event);

    Token next_ = 1;
    std::map<Token, Entry> entries_;
};

class OwnDeactivation;
class SwayFocusChanges;
class SwayQuery;
class WaylandBarShield;
class X11DesktopShield;
class X11PointerPresses;

// On X11 a press outside all of our windows (on the desktop or in another program) is
// also reported as another application's click, with or without a window manager. While
// such clicks are watched for, the desktop's own surfaces that tell X clients of no click
// (GNOME Shell's and KWin's, under XWayland) are covered by windows of ours
// (X11DesktopShield), where a press is a local one.
//
// Under sway, another window taking the keyboard and a press that seems to land
// elsewhere are held for a moment (kHoldMilliseconds) and then decided by sway itself:
// a pointer that jumps (touch, a tablet, a remote pointer) into one of our windows can
// move the keyboard to the window the compositor last had the pointer over, or be seen
// by XWayland where the pointer was before, and XWayland may then deliver no press to our
// window at all. A press of ours in that moment shows where the user went, and the held
// report is dropped; otherwise sway is asked which window has its focus (GET_TREE), and
// the report goes only when that window is not one of ours (or sway does not answer).
//
// sway's bars are the compositor's own surfaces, whose clicks no X client sees: while a
// monitor of other applications' clicks is installed, they are covered (WaylandBarShield)
// and a press on them is reported at once, `onCover`: the bar never gets it.
class QtEventMonitors final : public EventMonitors {
    Q_OBJECT

public:
    explicit QtEventMonitors(QObject* parent = nullptr);
    ~QtEventMonitors() override;
    // True when presses outside our windows are seen directly (X11 with XInput 2).
    bool seesPressesElsewhere() const;

    static constexpr int kHoldMilliseconds = 250;
    // How long sway may take to say where its focus is before the held report goes anyway.
    static constexpr int kSwayAnswerMilliseconds = 500;
    // How long our window's own word that the pointer is in it stands for a press that the
    // X server saw elsewhere: a pointer that jumps in is pressed at once.
    static constexpr int kPointerFreshMilliseconds = 500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void watchingOtherApplicationsChanged(bool watching) override;

private:
    struct Seen {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointF position;
        int key = 0;
        bool operator==(const Seen&) const = default;
    };
    // Reported once no press of ours came within kHoldMilliseconds and sway's focus is
    // not on a window of ours.
    void holdElsewhere(const MonitoredEvent& event);
    void decideHeld();
    void dropHeld();
    // A press that the X server saw outside our windows while our own crossing events put
    // the pointer in `pointerWindow_` a moment ago (kPointerFreshMilliseconds): sway is
    // asked whether it gave the press to our window (its focus is ours), and then the
    // window is clicked where the pointer is; else the press is reported as elsewhere.
    // False when there is nothing to ask about.
    bool askSwayAboutPress(const MonitoredEvent& event, int button);
    static void clickLostPress(QPointer<QWindow> window, QPointF local, int rawButton);
    void notePointer(QWindow* window, QEvent* event);

    Seen lastSeen_;
    QPointer<QWidget> lastWidget_;
    QTimer* held_ = nullptr;
    MonitoredEvent heldEvent_;
    OwnDeactivation* ownDeactivation_ = nullptr;
    std::unique_ptr<X11PointerPresses> presses_;
    std::unique_ptr<X11DesktopShield> shield_;
    std::unique_ptr<SwayFocusChanges> swayFocus_;
    std::unique_ptr<WaylandBarShield> barShield_;
    SwayQuery* swayFocusQuery_ = nullptr;
    SwayQuery* pressQuery_ = nullptr;
    QPointer<QWindow> pointerWindow_;  // the window of ours the pointer is in, by its own events
    QPointF pointerLocal_;
    QElapsedTimer pointerSeen_;        // since that window last told of the pointer
};

class FakeEventMonitors final : public EventMonitors {
    Q_OBJECT

public:
    using EventMonitors::EventMonitors;
    bool clickLocally(const MonitoredEvent& event) { return deliverMouseDown(event); }
    bool pressKey(const MonitoredEvent& event) { return deliverKeyDown(event); }
    void clickOtherApplication(const MonitoredEvent& event = {}) { deliverOtherApplicationClick(event); }
};

}  // namespace quillon
