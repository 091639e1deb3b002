#pragma once
// Makes a scroll area's scroll bars overlay its content and hide themselves while idle
// (the style's transient scroll bars), and puts that back whenever anything changes the
// bars' style. Every panel's scrolling list can carry it.
#include <QObject>
#include <QPointer>

class QScrollArea;
class QScrollBar;
class QProxyStyle;

namespace quillon {

class OverlayScrollbars final : public QObject {
    Q_OBJECT

public:
    // Installs the probe on `area` (once: a second call returns the first probe).
    static OverlayScrollbars& install(QScrollArea& area);
    // Whether `bar` is drawn as an overlay that hides itself while idle.
    static bool isOverlay(const QScrollBar& bar);

    // Applies the overlay style to the area's bars where it is missing; true when it changed one.
    bool configure();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayScrollbars(QScrollArea& area);
    void watch(QScrollBar* bar);

    QPointer<QScrollArea> area_;
    QProxyStyle* style_;
    bool applying_ = false;
};

}  // namespace quillon
