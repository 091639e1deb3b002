#pragma once
// logind's PrepareForSleep(b) on the system bus (org.freedesktop.login1,
// /org/freedesktop/login1, interface org.freedesktop.login1.Manager). Without a
// system bus (containers, CI) it stays quiet and says so through isConnected().
#include "platform/session/time/SleepSignals.h"

namespace quillon {

class LogindSleepSignals final : public SleepSignals {
    Q_OBJECT
public:
    explicit LogindSleepSignals(QObject* parent = nullptr);
    ~LogindSleepSignals() override;
    bool isConnected() const override { return connected_; }

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    bool connected_ = false;
};

}  // namespace quillon
