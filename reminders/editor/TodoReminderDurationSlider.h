#pragma once
// The quick page's slider of how long from now the reminder fires: 1 minute to
// 24 hours on the piecewise duration scale. Its knob only rests on the offered
// durations; dragging, the arrow keys (whatever the modifiers) and the
// accessibility increase and decrease actions all land on them. The slider holds
// no duration of its own: the owner sets it from its draft and hears each choice.
#include <QSlider>

namespace quillon {

class TodoReminderDurationSlider final : public QSlider {
    Q_OBJECT

public:
    // Slider values per scale position (positions run from 0 to 4).
    static constexpr int kResolution = 1000;
    static inline const QString kAccessibleName = QStringLiteral("多久后提醒");

    explicit TodoReminderDurationSlider(QWidget* parent = nullptr);

    // Places the knob at `minutes`; announces nothing.
    void setMinutes(double minutes);
    // Moves the knob to `minutes` and announces it like a drag (snapped to an offered duration).
    void choose(double minutes);
    // The offered duration under the knob.
    int minutes() const;
    // The scale position of the knob, 0 to 4.
    double position() const { return double(value()) / kResolution; }
    // One offered duration up or down (kept at 1440 and 1); announced like a drag.
    void stepUp();
    void stepDown();
    // "15 分钟后", "1 小时 30 分钟后".
    QString valueDescription() const;

signals:
    // Every movement, snapped to an offered duration, also when it did not change.
    void minutesChanged(double minutes);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void changed();
};

}  // namespace quillon
