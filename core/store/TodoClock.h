#pragma once
// The to-do store's idea of the current moment, shared by everything that
// draws a running timer or a due reminder. Only the store moves it: once a
// second from its clock timer, and when an operation is given a moment
// (starting or resuming a timer, revealing a reminder).
#include <QObject>

#include "platform/foundation/Date.h"

namespace quillon {

class TodoClock final : public QObject {
    Q_OBJECT

public:
    explicit TodoClock(Date now, QObject* parent = nullptr) : QObject(parent), now_(now) {}

    Date now() const { return now_; }

signals:
    void nowChanged(quillon::Date now);

private:
    friend class AppStore;
    // Publishes `now` to every observer, even when it did not change.
    void setNow(Date now);

    Date now_;
};

}  // namespace quillon
