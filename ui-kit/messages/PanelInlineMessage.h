#pragma once
// A short message inside a panel (a storage error, a notice) shown as a block of lines that
// the owner has already wrapped with TextLayout, with an optional trailing text button.
// Because the view never wraps or measures text itself, its height is exactly
// max(1, lines) × lineHeight + 16 and panels can use it in their own height arithmetic.
// The action is drawn in the shared blue of the panel's colour scheme.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace quillon {

struct PanelInlineMessageLayout {
    QStringList lines;        // the message broken into lines, in display order
    double lineHeight = 0;    // height of every line
    double actionWidth = 0;   // width reserved for the action button (0 without one)

    friend bool operator==(const PanelInlineMessageLayout&, const PanelInlineMessageLayout&) = default;
};

struct PanelInlineMessageContent {
    PanelInlineMessageLayout layout;
    double fontSize = 13;               // px, system font at regular weight, for lines and action
    double inset = 0;                   // horizontal padding on both sides
    QColor color;                       // colour of the message text
    std::optional<QString> actionTitle; // no title, no button
    std::function<void()> action;       // what the button does
};

class PanelInlineMessage final : public QWidget {
    Q_OBJECT

public:
    explicit PanelInlineMessage(PanelInlineMessageContent content, QWidget* parent = nullptr);

    void setContent(PanelInlineMessageContent content);
    const PanelInlineMessageContent& content() const { return content_; }

    // max(1, number of lines) × lineHeight + 16.
    static int heightFor(const PanelInlineMessageLayout& layout);
    // Where line `index` is drawn, in widget coordinates.
    QRectF lineRect(int index) const;
    QPushButton* actionButton() const { return button_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    void placeButton();
    void refreshActionColor();

    PanelInlineMessageContent content_;
    QPushButton* button_ = nullptr;
};

}  // namespace quillon
