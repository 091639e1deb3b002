#pragma once
// The in-process notification "QuillonMenuBarPanelWillDismiss": sent whenever a
// visible module panel starts to close, with the panel's window. Observers that do
// not hold the panel itself (the reminder editor, which must close with whatever
// panel it belongs to) connect here and act only when the window is their own.
// Each MenuBarPanel also sends its own willDismiss signal.
#include <QObject>
#include <QWidget>

namespace quillon {

inline constexpr const char* kPanelWillDismissNotification = "QuillonMenuBarPanelWillDismiss";

class PanelDismissNotifications final : public QObject {
    Q_OBJECT

public:
    // The one centre of the process (GUI thread).
    static PanelDismissNotifications& shared();

    void postWillDismiss(QWidget* window) { emit willDismiss(window); }

signals:
    void willDismiss(QWidget* window);

private:
    using QObject::QObject;
};

}  // namespace quillon
