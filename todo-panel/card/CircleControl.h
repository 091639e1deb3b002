#pragma once
// The round completion button in front of a to-do or subtask title: an outline in the
// circle ink, or, once complete, a blue disc with a white check mark. The whole 28-wide
// column of `height` takes clicks; the accessible name is the label ("完成" + title).
#include <QAbstractButton>

namespace quillon {

class CircleControl final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 28;

    CircleControl(double diameter, int height, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return accessibleName(); }
    void setComplete(bool complete);
    bool isComplete() const { return complete_; }
    double diameter() const { return diameter_; }

    // The check mark's point size: diameter × 9 / 17 to the nearest half point.
    static double checkmarkPointSize(double diameter);
    // Where the circle sits in a column `height` tall.
    static QRectF circleRect(double diameter, double height);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double diameter_;
    bool complete_ = false;
};

}  // namespace quillon
