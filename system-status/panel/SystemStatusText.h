#pragma once
// One line of text of the system-status panel: a font, a colour of the panel's
// palette, and the least scale the font may shrink to before the text is cut with
// an ellipsis. The whole text is its accessible name.
#include <QFont>
#include <QWidget>
#include <optional>

namespace quillon {

class SystemStatusText : public QWidget {
    Q_OBJECT

public:
    enum class Tone { ink, secondary, custom };

    SystemStatusText(QFont font, Tone tone, double minimumScale = 1.0, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setCustomColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment);
    // The font size the text is drawn at in the current width, and what is drawn.
    double shownPixelSize() const;
    QString shownText() const;
    // Where the first baseline lies below the top: the full-size font's ascent unless set.
    double baseline() const;
    void setBaseline(double baseline);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fittedFont() const;

    QString text_;
    QFont font_;
    Tone tone_;
    QColor custom_;
    double minimumScale_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    std::optional<double> baseline_;
};

}  // namespace quillon
