#pragma once
// The alert sink straight onto a status button: the button's font for the text,
// and each picture set as its only content (title cleared, image only). The
// button's setters already skip unchanged values. A button that is gone is skipped.
#include <QPointer>

#include "platform/menubar/StatusButton.h"
#include "reminders/menubar/TodoReminderAlertSink.h"

namespace quillon {

class StatusButtonAlertSink final : public TodoReminderAlertSink {
public:
    explicit StatusButtonAlertSink(StatusButton* button) : button_(button) {}

    QFont alertFont() const override;
    void showAlertPicture(const StatusImage& picture) override;

private:
    QPointer<StatusButton> button_;
};

}  // namespace quillon
