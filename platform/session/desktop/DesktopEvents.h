#pragma once
// Changes around the application that close its panels: the application became
// or stopped being the active one, the screen configuration changed, the user
// switched to another virtual desktop (workspace). Main thread only.
//
// applicationResignedActive arrives as it happens; screensChanged and
// activeSpaceChanged arrive on a later pass of the event loop, one per pass
// however many underlying changes there were.
#include <QObject>

namespace quillon {

class DesktopEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void applicationBecameActive();
    void applicationResignedActive();
    void screensChanged();
    void activeSpaceChanged();
};

// For tests of the shell: the test plays the desktop.
class FakeDesktopEvents final : public DesktopEvents {
    Q_OBJECT
public:
    using DesktopEvents::DesktopEvents;
    void becomeActive() { emit applicationBecameActive(); }
    void resignActive() { emit applicationResignedActive(); }
    void changeScreens() { emit screensChanged(); }
    void switchSpace() { emit activeSpaceChanged(); }
};

}  // namespace quillon
