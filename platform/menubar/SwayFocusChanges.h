#pragma once
// Tells when sway gives the keyboard to a window of another program, through sway's IPC
// socket (the path in SWAYSOCK). Under sway a panel stands outside the window manager
// (see shell/panel/PanelWindowKind.h); a click on a Wayland window then moves the
// keyboard without anything an X client can see, so this is how the app learns of a
// click elsewhere. Focus given back to the window that had it (sway does that when an
// unmanaged window is unmapped, such as a panel closing as another opens) and focus on
// a window of this process are not reported. Without SWAYSOCK nothing happens.
#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>

class QLocalSocket;

namespace quillon {

class SwayFocusChanges final : public QObject {
    Q_OBJECT

public:
    explicit SwayFocusChanges(std::function<void()> otherWindowFocused, QObject* parent = nullptr);
    ~SwayFocusChanges() override;

    bool isConnected() const;

private:
    void send(quint32 type, const QByteArray& payload);
    void readMessages();
    void handle(quint32 type, const QByteArray& payload);

    std::function<void()> otherWindowFocused_;
    QLocalSocket* socket_ = nullptr;
    QByteArray pending_;
    std::optional<qint64> focused_;  // the container that has sway's focus, once known
};

}  // namespace quillon
