#pragma once
// An icon's own words as its status-notifier Title. Qt's status-notifier item answers
// the application's name as the Title of every icon, and QSystemTrayIcon has no way to
// say another, so a running Pomodoro and a to-do's timer had no words where a host shows
// the Title (Plasma's list of hidden icons), and on Plasma, which sorts by Title, every
// icon compared the same.
//
// Qt registers each icon's item at /StatusNotifierItem on a bus connection of the icon's
// own, named "org.kde.StatusNotifierItem-<pid>-<n>". Right after Qt made an icon, this
// takes that object's place on that connection and answers for it: the Title is ours
// (NewTitle when it changes), every other property and method is Qt's item's own, read
// and called on the GUI thread as Qt would, and Qt's item's signals (NewIcon,
// NewToolTip, …) go out from here. Where Qt made no such item (an XEmbed tray) nothing
// is taken and the icon is Qt's alone. Qt's own clean-up of the icon removes this
// object from the connection; it is a child of the QSystemTrayIcon and goes after.
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QString>

namespace quillon::tray {

class StatusNotifierTitle final : public QDBusVirtualObject {
    Q_OBJECT

public:
    // Takes over the status-notifier item Qt made last (not taken yet) for `icon`, which
    // becomes the parent; null where there is none.
    static StatusNotifierTitle* takeOverNewest(QObject* icon);
    ~StatusNotifierTitle() override;

    QString title() const { return title_; }
    // Changes the Title and tells the host (NewTitle) when it changed.
    void setTitle(const QString& title);

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private slots:
    void relaySignal();
    void relayStatus(const QString& status);

private:
    StatusNotifierTitle(const QDBusConnection& connection, QObject* adaptor, QObject* icon);
    bool answerProperties(const QDBusMessage& message);
    bool callAdaptor(const QDBusMessage& message);
    void sendSignal(const QString& name, const QVariantList& arguments = {});

    QDBusConnection connection_;
    QPointer<QObject> adaptor_;  // Qt's org.kde.StatusNotifierItem adaptor
    QString title_;
};

}  // namespace quillon::tray
