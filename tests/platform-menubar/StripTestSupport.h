#pragma once
// A strip in temporary XDG folders, with helpers that drive its window the way a
// pointer would.
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <string>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusMarquee.h"
#include "platform/menubar/strip/StripStatusBar.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

class StripFixture {
public:
    StripFixture() { reopen(); }

    // A new bar over the same folders, as after a restart.
    void reopen() {
        bar.reset();
        bar = std::make_unique<StripStatusBar>();
        (void)QTest::qWaitForWindowExposed(bar->stripWindow());
    }
    QWidget* window() const { return bar->stripWindow(); }
    StatusItem* add(const QString& name, double length, const QString& title = {}) {
        StatusItem* item = bar->createItem(name, length);
        if (!title.isEmpty()) item->button()->setTitle(StatusItemTitle(title));
        return item;
    }
    QPoint centreOf(const StatusItem* item) const { return bar->slotRect(item).center().toPoint(); }
    // The item's slot on screen (the strip's window is only as wide as its items, so
    // slots move in window terms when that width changes; on screen they stay right-aligned).
    QRectF onScreen(const StatusItem* item) const { return bar->slotRect(item).translated(bar->stripOrigin()); }
    // The autosave names from left to right, joined by spaces.
    std::string names() const {
        QStringList result;
        for (StatusItem* item : bar->orderedItems()) result.append(item->autosaveName());
        return result.join(QLatin1Char(' ')).toStdString();
    }
    // Ctrl-drags the item to the strip's right end and drops it there.
    void ctrlDragToTheRightEnd(const StatusItem* item) const {
        const QPoint end(int(window()->width()) - 2, 12);
        QTest::mousePress(window(), Qt::LeftButton, Qt::ControlModifier, centreOf(item));
        QTest::mouseMove(window(), end);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::ControlModifier, end);
    }
    // A pointer move with no button held, as the window system delivers it.
    void hover(QPoint position) const {
        QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(window()->mapToGlobal(position)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window(), &move);
    }
    void leave() const {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(window(), &leave);
    }
    QString positionsFile() const { return xdg.config() + QStringLiteral("/QuillonTodo/status-items.ini"); }

    ScopedXdg xdg;
    std::unique_ptr<StripStatusBar> bar;
};

// Collects the regions the strip window paints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : window_(window) { window->installEventFilter(this); }
    // Processes events until a paint arrives: first a marker pixel is invalidated, so
    // "nothing else was repainted" shows as a region that is just the marker.
    QRegion paintedAfterChange() {
        painted_ = QRegion();
        window_->update(marker());
        const bool painted = QTest::qWaitFor([this] { return !painted_.isEmpty(); }, 2000);
        return painted ? painted_ - QRegion(marker()) : QRegion(QRect(-1, -1, 1, 1));
    }
    static QRect marker() { return QRect(0, 0, 1, 1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* window_;
    QRegion painted_;
};

// A motto-like picture and the band that runs over it, at `ratio` pixels a point: a
// segment 60 x 20 points of uneven columns (alpha changes every pixel, so a column
// off by one shows), a still 80 x 22 picture with a block where a glyph would be, and
// the band running from 20 to 70 points, one point down, a copy every segment width.
struct MarqueeBandSample {
    explicit MarqueeBandSample(double ratio) : ratio(ratio) {
        segment = QImage(pixels(60), pixels(20), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < segment.height(); ++y) {
            for (int x = 0; x < segment.width(); ++x) segment.setPixel(x, y, qRgba(0, 0, 0, (x * 37 + y * 11) % 256));
        }
        segment.setDevicePixelRatio(ratio);
        still = QImage(pixels(80), pixels(22), QImage::Format_ARGB32_Premultiplied);
        still.fill(Qt::transparent);
        still.setDevicePixelRatio(ratio);
        QPainter(&still).fillRect(QRectF(2, 4, 14, 14), Qt::black);
        band = StatusMarquee{segment, QRect(pixels(20), pixels(1), pixels(50), pixels(20)), segment.width(), pixels(1)};
    }
    int pixels(double points) const { return int(std::lround(points * ratio)); }

    double ratio;
    QImage segment;
    QImage still;
    StatusMarquee band;
};

}  // namespace quillon::test
