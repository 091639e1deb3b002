#pragma once
// The usage bar of a metric row: an 8-point capsule track in the quaternary fill,
// and over it, when there is a fraction, a capsule in the row's colour as wide as
// the fraction (clamped 0…1; not a number draws nothing). Hidden from accessibility.
#include <QColor>
#include <QWidget>
#include <optional>

namespace quillon {

class SystemUsageTrack : public QWidget {
    Q_OBJECT

public:
    static constexpr int bandHeight = 8;

    explicit SystemUsageTrack(QWidget* parent = nullptr);

    void setValue(std::optional<double> fraction, const QColor& color);
    std::optional<double> fraction() const { return fraction_; }
    QColor color() const { return color_; }
    // The width of the coloured capsule in a band `width` wide; none without a fraction.
    static std::optional<double> fillWidth(std::optional<double> fraction, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> fraction_;
    QColor color_;
};

}  // namespace quillon
