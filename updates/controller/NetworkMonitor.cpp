/*
 * Reduces Qt's reachability levels to a yes or no, passing the deferred first value and later
 * changes alike through report().
 */
#include "updates/controller/NetworkMonitor.h"

#include <QNetworkInformation>
#include <QTimer>

namespace quillon {

NetworkMonitor::NetworkMonitor(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {
    QNetworkInformation* information = nullptr;
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        information = QNetworkInformation::instance();
    }
    if (information) {
        // Unknown, Local and Site also count as available; with this as context, the connection
        // ends when the monitor is destroyed.
        connect(information, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability r) { report(r != QNetworkInformation::Reachability::Disconnected); });
        const bool now = information->reachability() != QNetworkInformation::Reachability::Disconnected;
        QTimer::singleShot(0, this, [this, now] { report(now); });
    } else {
        QTimer::singleShot(0, this, [this] { report(true); });
    }
}

void NetworkMonitor::report(bool available) {
    // Stored first, so a handler that calls available() already sees the new value.
    available_ = available;
    if (handler_) handler_(available);
}

}  // namespace quillon
