#pragma once
// The large countdown of the Pomodoro panel: one line in the light 46-point
// timer font with digits of one width, shrinking down to 70 % of that size when
// the text does not fit its width. The text's baseline is fixed (the line
// centred in the 58-point row), so the timer buttons can sit on it.
#include <QWidget>

namespace quillon {

class PomodoroTimeReadout final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFontSize = 46;
    static constexpr double kMinimumScale = 0.7;
    static constexpr int kRowHeight = 58;

    explicit PomodoroTimeReadout(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The font the text is drawn in at the current width.
    QFont fittedFont() const;
    // The baseline of the full-size line, from the widget's top.
    static double baseline();
    static QFont timerFont(double size = kFontSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace quillon
