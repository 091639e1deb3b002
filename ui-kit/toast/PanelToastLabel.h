#pragma once
// The one-line message of a panel toast: 13 points in the label colour, cut with
// an ellipsis at the end when it is too long, never wrapped. `text()` stays the
// whole message.
#include <QLabel>

namespace quillon {

class PanelToastLabel final : public QLabel {
    Q_OBJECT
public:
    explicit PanelToastLabel(QWidget* parent = nullptr);

    // The text as drawn at the current width.
    QString displayedText() const;
    // The height of one line of the label's font.
    int intrinsicHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
