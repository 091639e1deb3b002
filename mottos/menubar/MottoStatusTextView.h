#pragma once
// The motto text of the status item, shown as the item's picture: it lays the
// glyph and the text slot out in the item, keeps the text layers (current,
// outgoing, repeat) with their animations, draws each text once into a bitmap and
// publishes frames to the sink: once per change while the text stands still, and
// on the frame clock (30 a second, 10 while a hovered marquee is paused) while a
// vertical change runs or the marquee loops. On a bar that runs a marquee by itself
// the looping line is handed over once as a band over the glyph-only picture and
// each frame only moves it, at the moments its whole-pixel column changes (at most
// 30 a second) and at no others. Frames follow the pointer: besides the bar's enter
// and exit reports, a looping marquee checks every 0.1 s whether the pointer rests on
// the item, unless the bar reports hover from its own events; then a paused marquee
// wakes nothing until the bar reports the pointer leaving.
//
// One per process, GUI thread only. Times are the frame clock's seconds.
#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

#include "mottos/menubar/MottoStatusGeometry.h"
#include "mottos/menubar/MottoStatusTextState.h"
#include "mottos/model/MottoDisplayMode.h"
#include "platform/menubar/StatusImage.h"
#include "platform/menubar/StatusMarquee.h"
#include "platform/motion/FrameClock.h"

namespace quillon {

class MottoStatusSink;
class ReducedMotion;

class MottoStatusTextView : public QObject {
    Q_OBJECT

public:
    // The glyph's side and its description.
    static constexpr double kGlyphSize = 18;
    static inline const QString kGlyphDescription = QStringLiteral("座右铭");

    MottoStatusTextView(MottoStatusSink& sink, FrameClock& clock, ReducedMotion& motion, QObject* parent = nullptr);
    ~MottoStatusTextView() override;

    // Lays the item out for `layoutText` (else `text`), shows or hides the text,
    // takes `text` and `mode` (a change may animate) and publishes a frame.
    void present(const QString& text, MottoDisplayMode mode, bool showsText,
                 const std::optional<QString>& layoutText);
    // The pointer entered or left the item: pauses or resumes a looping marquee.
    void setHovered(bool hovered);
    // The scale or reduced motion may have changed: new bitmaps for a new scale
    // (animations keep running), new animations for a new reduced-motion setting.
    void refreshEnvironment();

    const MottoStatusTextState& state() const { return state_; }
    const std::optional<MottoStatusGeometry>& geometry() const { return geometry_; }
    const std::optional<QString>& reservedText() const { return reservedText_; }
    const QFont& font() const { return font_; }
    // The glyph at the current scale, a template.
    const StatusImage& glyph() const { return glyph_; }
    // The interval the frame clock is listened to at; none while nothing moves or
    // while a band steps on wakes.
    std::optional<double> frameInterval() const { return interval_; }
    // The moment a running band is woken next to move; none unless one runs.
    std::optional<double> nextStepAt() const { return stepAt_; }
    // The current text's bitmap (shared by the repeat layer).
    const QImage& currentBitmap() const { return currentBitmap_; }

    // The motto glyph as an 18-point template at `scale`.
    static StatusImage mottoGlyph(double scale);

private:
    struct Environment {
        double scale = 2;
        bool reduceMotion = false;
        friend bool operator==(const Environment&, const Environment&) = default;
    };

    Environment environment() const;
    void refreshTextImages(const Environment& environment);
    void publishFrame(double now);
    // A looping marquee on a bar that runs it: the band once, then only its column.
    void publishMarquee(double now);
    const StatusImage& frameBackground(double scale);
    // A looping line that the sink runs as a band.
    bool runsBand() const;
    void updateFrameClock();
    // Arms the wake for the band's next column (or the next pointer check); disarms when `stepping` is false.
    void armStep(bool stepping);
    void tick(double now);
    void step(double now);
    MottoInkMeasure inkMeasure() const;

    MottoStatusSink& sink_;
    FrameClock& clock_;
    ReducedMotion& motion_;
    QFont font_;
    StatusImage glyph_;
    MottoStatusTextState state_;
    std::optional<MottoStatusGeometry> geometry_;
    std::optional<QString> reservedText_;
    std::optional<Environment> rendered_;
    int bitmapsOfRender_ = -1;  // the state's render the bitmaps were drawn for
    double bitmapsInset_ = -1;
    QImage currentBitmap_;
    QImage outgoingBitmap_;
    // The glyph-only frame the text layers are laid over, and what it was made for.
    StatusImage background_;
    qint64 backgroundGlyph_ = 0;
    QRectF backgroundBounds_;
    QRectF backgroundIcon_;
    double backgroundScale_ = 0;
    // The band the sink runs now (none after a whole picture or a new presentation).
    std::optional<StatusMarquee> shownBand_;
    qint64 shownBackground_ = 0;
    FrameClock::Token token_ = 0;
    std::optional<double> interval_;
    FrameClock::Token stepToken_ = 0;
    std::optional<double> stepAt_;
    double bandScale_ = 0;  // the scale the band's last column was taken at
    std::optional<double> lastFrameAt_;
    std::optional<double> pointerCheckedAt_;
};

}  // namespace quillon
