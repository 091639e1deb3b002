#pragma once
// Walking a window's keyboard focus as a keyboard user does: Tab after Tab, each press
// going where Qt sends a key (the focus widget, or the window when nothing has the
// focus), and what a screen reader says at every stop: the accessible name of the
// control that took the focus.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "tests/support/QStringPrinter.h"

namespace quillon::test {

struct TabStop {
    QWidget* widget = nullptr;  // nothing has the focus
    QString name;               // the accessible name a screen reader reads
    QString describe() const {
        if (!widget) return QStringLiteral("(no focus)");
        return QStringLiteral("%1 \"%2\" (%3)").arg(QString::fromLatin1(widget->metaObject()->className()), name,
                                                    widget->objectName());
    }
};

inline QString accessibleNameOf(QWidget* widget) {
    QAccessibleInterface* node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

// A top-level window holding `content` as the app's panel and settings windows hold a
// module's view: the view is then one widget of the window's focus chain, not the window.
// The content is given back, a window of its own again, when this goes.
class HostingWindow {
public:
    explicit HostingWindow(QWidget* content) : content_(content) {
        window_.setFocusPolicy(Qt::ClickFocus);  // the app's windows hold the keyboard but are no stop
        window_.resize(content->size());
        content->setParent(&window_);
        content->move(0, 0);
        content->show();
    }
    ~HostingWindow() {
        if (!content_) return;
        content_->hide();
        content_->setParent(nullptr);
    }
    HostingWindow(const HostingWindow&) = delete;
    HostingWindow& operator=(const HostingWindow&) = delete;
    QWidget* window() { return &window_; }

private:
    QWidget window_;
    QPointer<QWidget> content_;
};

// Shows `window` and makes it the active window, as a panel or window opens, and the stop
// the keyboard is at before any Tab: what a screen reader reads first.
inline TabStop openingStop(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
    QWidget* reached = QApplication::focusWidget();
    return {reached, accessibleNameOf(reached)};
}

// `presses` presses of Tab in `window`, and the stop each one reached.
inline std::vector<TabStop> walkTabs(QWidget* window, int presses) {
    std::vector<TabStop> stops;
    for (int press = 0; press < presses; ++press) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Tab);
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        QWidget* reached = QApplication::focusWidget();
        stops.push_back({reached, accessibleNameOf(reached)});
    }
    return stops;
}

// The stops without a name, described, joined for a failure message; empty when there is none.
inline QString unnamedStops(const std::vector<TabStop>& stops) {
    QStringList unnamed;
    for (size_t index = 0; index < stops.size(); ++index) {
        if (!stops[index].widget || stops[index].name.trimmed().isEmpty())
            unnamed << QStringLiteral("Tab %1: %2").arg(index + 1).arg(stops[index].describe());
    }
    return unnamed.join(QStringLiteral("; "));
}

// How many of the stops are `widget`.
inline long stopsOn(const std::vector<TabStop>& stops, const QWidget* widget) {
    return std::count_if(stops.begin(), stops.end(), [widget](const TabStop& stop) { return stop.widget == widget; });
}

inline QString describeStops(const std::vector<TabStop>& stops) {
    QStringList all;
    for (const TabStop& stop : stops) all << stop.describe();
    return all.join(QStringLiteral(" → "));
}

}  // namespace quillon::test
