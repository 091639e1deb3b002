#pragma once
// The real DesktopEvents: Qt's application state, Qt's screen signals, and on X11
// the window manager's _NET_CURRENT_DESKTOP on the root window (no virtual
// desktops are reported elsewhere).
#include <QList>
#include <QPointer>
#include <memory>

#include "platform/session/desktop/DesktopEvents.h"

class QScreen;

namespace quillon {

class OwnDeactivation;
class X11CurrentDesktopWatch;

class QtDesktopEvents final : public DesktopEvents {
    Q_OBJECT
public:
    // Needs the QGuiApplication to exist.
    explicit QtDesktopEvents(QObject* parent = nullptr);
    ~QtDesktopEvents() override;

    // True when desktop switches can be seen (the application runs on X11).
    bool watchesActiveSpace() const;

private:
    void onApplicationStateChanged(Qt::ApplicationState state);
    void watchScreen(QScreen* screen);
    void forgetScreen(QScreen* screen);
    void noteScreenChange();
    void noteSpaceChange();

    Qt::ApplicationState lastState_;
    OwnDeactivation* ownDeactivation_ = nullptr;
    QList<QPointer<QScreen>> watchedScreens_;
    bool screensChangePending_ = false;
    bool spaceChangePending_ = false;
    std::unique_ptr<X11CurrentDesktopWatch> desktopWatch_;
};

}  // namespace quillon
