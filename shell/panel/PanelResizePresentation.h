#pragma once
// What a panel shows in place of its live content while an animated resize runs:
// still pictures of the content before and after the change, cut into three bands
// (PanelResizeBands). The upper band stays at the top, the footer band follows the
// panel's moving bottom edge, and the middle cross-fades from old to new while the
// changing height reveals or hides its lower part. Nothing is laid out or drawn by
// the module during the resize; only crops of the two pictures are painted.
//
// Calling order (MenuBarPanel does this): construct with the old picture → install
// over the hidden live content → the module's update → prepare() with the new
// picture → animate() → followNativeViewport() on every layout of the container →
// remove on completion. The view never takes mouse events.
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/motion/FrameClock.h"
#include "shell/panel/PanelResizeBands.h"
#include "shell/panel/PanelResizeContent.h"

namespace quillon {

class PanelResizePresentation final : public QWidget {
    Q_OBJECT

public:
    PanelResizePresentation(const QImage& source, QSizeF sourceSize, QSizeF targetSize, FrameClock& clock,
                            QWidget* parent = nullptr);
    ~PanelResizePresentation() override;

    // Replaces the whole old picture by the bands; a given size replaces the target size.
    void prepare(const QImage& target, const PanelResizeContent& content, std::optional<QSizeF> targetSize);
    // Starts the cross-fade and arms following the viewport. `completion` runs on a later
    // turn of the event loop once `duration` is over (or the cross-fade, if longer).
    void animate(double duration, bool followsNativeViewport, std::function<void()> completion);
    // The content container is now `height` high: resize the surface, move the footer, open the clip.
    void followNativeViewport(double height);

    // What is shown now, for tests and diagnostics.
    bool isPrepared() const { return prepared_; }
    const PanelResizeBands& bands() const { return bands_; }
    QSizeF sourceSize() const { return sourceSize_; }
    QSizeF targetSize() const { return targetSize_; }
    double surfaceHeight() const { return surfaceHeight_; }
    double footerTop() const { return footerTop_; }
    std::optional<double> middleClipHeight() const { return clipHeight_; }
    double outgoingOpacity() const { return outgoingOpacity_; }
    double incomingOpacity() const { return incomingOpacity_; }
    std::optional<QColor> middleFill() const { return fill_; }
    bool isAnimating() const { return token_ != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick(double timestamp);
    void finish();

    FrameClock& clock_;
    QImage source_;
    QImage target_;
    QSizeF sourceSize_;
    QSizeF targetSize_;
    bool prepared_ = false;
    bool continuousCrossfade_ = false;
    bool crossfadesChanges_ = true;
    PanelResizeBands bands_;
    double surfaceHeight_ = 0;
    double footerTop_ = 0;
    std::optional<double> clipHeight_;
    std::optional<QColor> fill_;
    double outgoingOpacity_ = 1;
    double incomingOpacity_ = 1;
    bool followsNativeViewport_ = false;

    FrameClock::Token token_ = 0;
    double start_ = 0;
    double duration_ = 0;
    double crossfade_ = 0;
    double outgoingFrom_ = 1;
    double incomingFrom_ = 0;
    std::function<void()> completion_;
};

}  // namespace quillon
