#pragma once
// Where the menu-bar reminder alert's pictures go: the to-do status item's button
// as the shell shows it. The shell implements it and hands it to the alert as a
// weak pointer, so a button that goes away simply stops receiving frames.
#include <QFont>

#include "platform/menubar/StatusImage.h"

namespace quillon {

class TodoReminderAlertSink {
public:
    virtual ~TodoReminderAlertSink() = default;

    // The font of the button's title; the alert text is drawn in it.
    virtual QFont alertFont() const = 0;
    // Shows `picture` (not a template) as the button's whole content: no title, image
    // only, unscaled. Called once for a still picture and once per changed frame.
    virtual void showAlertPicture(const StatusImage& picture) = 0;
};

}  // namespace quillon
