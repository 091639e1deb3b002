#pragma once
// The hairline between the shown and the hidden section: 0.5 points of the line
// colour, 24 points in from both sides, 8 points of space above and below. The
// widget is 17 pixels high (16.5 rounded up to whole pixels).
#include <QWidget>

namespace quillon {

class PanelDisplaySectionDivider : public QWidget {
    Q_OBJECT
public:
    explicit PanelDisplaySectionDivider(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
