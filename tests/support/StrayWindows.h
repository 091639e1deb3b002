#pragma once
// Counts the widgets shown as windows of their own while it lives. A child widget
// shown before it has its parent becomes, for that moment, a top-level window: on a
// desktop the window manager maps and may activate it, which takes the keyboard from
// the panel. A test builds and shows a control inside this watch and expects no
// stray window (the windows it means to open it lists as expected).
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace quillon::test {

class StrayWindows final : public QObject {
public:
    StrayWindows() { qApp->installEventFilter(this); }
    ~StrayWindows() override { qApp->removeEventFilter(this); }
    StrayWindows(const StrayWindows&) = delete;
    StrayWindows& operator=(const StrayWindows&) = delete;

    // Class and object name of each widget that was shown as a window, in order.
    const QStringList& shown() const { return shown_; }
    QString describe() const { return shown_.isEmpty() ? QStringLiteral("none") : shown_.join(QStringLiteral(", ")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            shown_.append(QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') +
                          widget->objectName());
        }
        return false;
    }

private:
    QStringList shown_;
};

}  // namespace quillon::test
