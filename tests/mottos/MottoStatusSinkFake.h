#pragma once
// A motto status item for tests: keeps every picture shown, measures ink by
// alpha like the bar (at least 64 of 255, at 2 pixels per point), and lets the
// test set the pointer, the width lock and the scale. Plus pixel read-outs of
// the pictures.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <cmath>
#include <optional>
#include <vector>

#include "mottos/menubar/MottoStatusSink.h"

namespace quillon::test {

class FakeMottoStatusSink final : public MottoStatusSink {
public:
    struct Shown {
        StatusImage picture;
        QRectF ink;
    };

    bool available = true;
    bool pointer = false;
    bool locked = false;
    double barScale = 2;
    std::vector<Shown> shown;
    mutable int pointerQueries = 0;
    // A bar that runs the marquee band itself: every band handed over, every column.
    bool marquee = false;
    struct Band {
        StatusImage picture;
        QRectF ink;
        StatusMarquee band;
    };
    std::vector<Band> bands;
    std::vector<int> columns;

    bool isAvailable() const override { return available; }
    void show(const StatusImage& picture, const QRectF& ink) override { shown.push_back({picture, ink}); }
    QString toolTip;
    QString accessibilityLabel;
    void describe(const QString& tip, const QString& label) override {
        toolTip = tip;
        accessibilityLabel = label;
    }
    std::optional<QRectF> inkBounds(const QImage& image) const override;
    double scale() const override { return barScale; }
    bool pointerInside() const override {
        ++pointerQueries;
        return pointer;
    }
    bool isWidthLocked() const override { return locked; }
    bool runsMarquee() const override { return marquee; }
    bool hoverReported = false;  // the bar reports enter and exit itself
    bool reportsHover() const override { return hoverReported; }
    bool moving = true;  // the bar shows motion (not the tray)
    bool showsMotion() const override { return moving; }
    void showMarquee(const StatusImage& picture, const QRectF& ink, const StatusMarquee& band, int column) override {
        bands.push_back({picture, ink, band});
        columns.push_back(column);
    }
    void moveMarquee(int column) override { columns.push_back(column); }

    // The last band over its picture at the last column, drawn the way the strip draws it.
    QImage bandFrame() const {
        QImage frame = bands.back().picture.image.copy();
        QPainter painter(&frame);
        bands.back().band.paint(painter, bands.back().band.segment, QPoint(0, 0), columns.back());
        return frame;
    }

    const Shown& last() const { return shown.back(); }
    // The item's length for the last picture: its ink plus 7.
    double length() const { return shown.back().ink.width() + 7; }
};

inline std::optional<QRectF> FakeMottoStatusSink::inkBounds(const QImage& image) const {
    if (image.isNull()) return std::nullopt;
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    const QImage scan = image.convertToFormat(QImage::Format_ARGB32);
    int left = scan.width();
    int right = -1;
    for (int y = 0; y < scan.height(); ++y) {
        for (int x = 0; x < scan.width(); ++x) {
            if (qAlpha(scan.pixel(x, y)) >= 64) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (right < 0) return std::nullopt;
    return QRectF(left / ratio, 0, (right - left + 1) / ratio, scan.height() / ratio);
}

// Pixels of `image` (device pixels) inside `area` (points) with alpha of at least 64.
inline int inkPixels(const QImage& image, const QRectF& area) {
    const double ratio = image.devicePixelRatio();
    const QImage scan = image.convertToFormat(QImage::Format_ARGB32);
    const int x0 = std::max(0, int(std::floor(area.left() * ratio)));
    const int x1 = std::min(scan.width(), int(std::ceil(area.right() * ratio)));
    const int y0 = std::max(0, int(std::floor(area.top() * ratio)));
    const int y1 = std::min(scan.height(), int(std::ceil(area.bottom() * ratio)));
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += qAlpha(scan.pixel(x, y)) >= 64;
    }
    return count;
}

// The first and last device-pixel rows carrying ink in the columns from `left`
// (points) on; {-1, -1} without ink.
inline std::pair<int, int> inkRows(const QImage& image, double left) {
    const QImage scan = image.convertToFormat(QImage::Format_ARGB32);
    const int x0 = int(std::ceil(left * image.devicePixelRatio()));
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < scan.height(); ++y) {
        for (int x = x0; x < scan.width(); ++x) {
            if (qAlpha(scan.pixel(x, y)) >= 64) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

// The alpha of every device-pixel column from `left` (points) on, summed over the rows.
inline std::vector<int> columnProfile(const QImage& image, double left) {
    const QImage scan = image.convertToFormat(QImage::Format_ARGB32);
    const int x0 = int(std::ceil(left * image.devicePixelRatio()));
    std::vector<int> profile;
    for (int x = x0; x < scan.width(); ++x) {
        int sum = 0;
        for (int y = 0; y < scan.height(); ++y) sum += qAlpha(scan.pixel(x, y));
        profile.push_back(sum);
    }
    return profile;
}

// How many device pixels `later` is moved left against `earlier` (0...maxShift),
// the shift where the overlapping columns differ least.
inline int leftShift(const std::vector<int>& earlier, const std::vector<int>& later, int maxShift) {
    int best = 0;
    double bestError = -1;
    for (int shift = 0; shift <= maxShift; ++shift) {
        double error = 0;
        int compared = 0;
        for (size_t x = shift; x < earlier.size() && x - shift < later.size(); ++x) {
            error += std::abs(earlier[x] - later[x - shift]);
            ++compared;
        }
        if (compared == 0) continue;
        error /= compared;
        if (bestError < 0 || error < bestError) {
            bestError = error;
            best = shift;
        }
    }
    return best;
}

}  // namespace quillon::test
