#pragma once
// Tells when the app starts and stops tracking a menu: the first of our QMenus
// opens, the last one closes. An application event filter, installed while alive.
#include <QObject>
#include <QSet>

namespace quillon {

class MenuTrackingWatcher : public QObject {
    Q_OBJECT

public:
    explicit MenuTrackingWatcher(QObject* parent = nullptr);
    ~MenuTrackingWatcher() override;
    bool isTracking() const { return !open_.isEmpty(); }

signals:
    void began();
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closed(QObject* menu);
    QSet<QObject*> open_;
};

}  // namespace quillon
