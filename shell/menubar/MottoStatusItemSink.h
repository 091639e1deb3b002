#pragma once
// The motto item as the motto view draws into it: frames go to the motto slot's
// button with the bar's spacing, and the view learns the bar's scale, where the
// pointer is and whether a panel froze the widths.
#include "mottos/menubar/MottoStatusSink.h"

namespace quillon {

class MenuBarStatusItems;
class StatusBar;

class MottoStatusItemSink final : public MottoStatusSink {
public:
    // Both must outlive the sink.
    MottoStatusItemSink(MenuBarStatusItems& items, StatusBar& bar) : items_(items), bar_(bar) {}

    bool isAvailable() const override;
    void show(const StatusImage& picture, const QRectF& ink) override;
    void describe(const QString& toolTip, const QString& accessibilityLabel) override;
    // On the strip: the band runs over the item's picture, and a move sets only its column.
    bool runsMarquee() const override;
    void showMarquee(const StatusImage& picture, const QRectF& ink, const StatusMarquee& band, int column) override;
    void moveMarquee(int column) override;
    std::optional<QRectF> inkBounds(const QImage& image) const override;
    double scale() const override;
    bool pointerInside() const override;
    bool isWidthLocked() const override;
    bool reportsHover() const override;
    bool showsMotion() const override;

private:
    MenuBarStatusItems& items_;
    StatusBar& bar_;
    int marqueeShift_ = 0;  // from the motto picture's pixels to the item image's
};

}  // namespace quillon
