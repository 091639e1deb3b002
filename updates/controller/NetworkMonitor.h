#pragma once
// Whether the network is reachable, from the system's network information
// (QNetworkInformation). Only "disconnected" counts as unavailable; without a
// back end (no NetworkManager) the network counts as available. Main thread.
#include <QObject>
#include <functional>

namespace quillon {

class NetworkMonitor : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(bool available)>;
    // Reports the current value on a later pass of the loop, then every change.
    explicit NetworkMonitor(Handler handler, QObject* parent = nullptr);
    bool available() const { return available_; }

private:
    void report(bool available);
    Handler handler_;
    bool available_ = true;
};

}  // namespace quillon
