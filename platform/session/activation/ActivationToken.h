#pragma once
// Hands the desktop's activation token (sent with a notification's answer) to a
// window that is about to be shown, so that the window may take the keyboard
// although the click happened in another program. On Wayland the token goes to
// xdg-activation through XDG_ACTIVATION_TOKEN, which Qt's Wayland platform reads
// (and clears) when the window asks for activation; on X11 it is the startup id,
// set as the window's _NET_STARTUP_ID before it is mapped. Elsewhere (offscreen)
// nothing happens. An empty token does nothing.
#include <QString>

class QWindow;

namespace quillon {

void useActivationToken(QWindow* window, const QString& token);

}  // namespace quillon
