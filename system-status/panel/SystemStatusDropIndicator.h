#pragma once
// The drop indicator of a metric-row drag, laid over the place a dropped row would
// land: a 2-point blue line across the top of a row, inset 22 points at both ends, or
// blue at 12% opacity over a section's tail (its end). It follows its host's size,
// stays above the host's children and takes no clicks.
#include <QWidget>

namespace quillon {

class SystemStatusDropIndicator final : public QWidget {
    Q_OBJECT

public:
    enum class Style { rowTop, sectionEnd };

    SystemStatusDropIndicator(Style style, QWidget* host);
    Style style() const { return style_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
};

}  // namespace quillon
