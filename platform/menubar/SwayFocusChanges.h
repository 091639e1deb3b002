#pragma once
// Tells when sway gives the keyboard to a window of another program, through sway's IPC
// socket (the path in SWAYSOCK). A click on a Wayland window moves the keyboard without
// anything an X client can see, so this is how the app learns of a click elsewhere; a
// panel is a window sway focuses (see shell/panel/PanelWindowKind.h), so a click back
// into the window that had the keyboard before it is a focus change too. Not reported:
// focus on a window of this process, focus that stays where it was, and the focus sway
// hands on by itself when the focused window of ours closes (sway's "close" comes
// first: a panel closing as another opens). Without SWAYSOCK nothing happens.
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
    bool focusHandedOn_ = false;     // the focused window closed: the next focus is sway's doing
};

}  // namespace quillon
