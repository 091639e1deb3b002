#pragma once
// The header's stop-ringing control: a blue capsule (96 by 28, centred in a 96
// by 32 target that is clickable everywhere) holding the stop-ringing glyph and
// the words "停止响铃" in white.
#include <QAbstractButton>

namespace quillon {

class PomodoroStopRingingButton final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 32;
    static constexpr double kCapsuleHeight = 28;
    static constexpr double kSpacing = 6;
    static constexpr double kGlyphLineWidth = 1.5;

    explicit PomodoroStopRingingButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kWidth, kHeight}; }
    // Texts in the interface language.
    void setEnglish(bool english);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
