/*
 * Shows lines that arrive already wrapped and, when there is an action title, keeps a flat button
 * at the right edge. New content goes through apply(), which fixes the height, creates, updates or
 * deletes the button and then places it; a resize only moves the button. Painting and placement
 * use the same inset, padding and line height, so the button sits level with the first line.
 */
#include "ui-kit/messages/PanelInlineMessage.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double verticalPadding = 8;
constexpr double actionSpacing = 8;

}  // namespace

PanelInlineMessage::PanelInlineMessage(PanelInlineMessageContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    apply();
}

void PanelInlineMessage::setContent(PanelInlineMessageContent content) {
    content_ = std::move(content);
    apply();
}

int PanelInlineMessage::heightFor(const PanelInlineMessageLayout& layout) {
    // An empty message still takes one line: with a line height of 18 it is 18 + 16 = 34 high, and
    // three lines give 70.
    const double lines = std::max<double>(1, layout.lines.size());
    return int(std::ceil(lines * layout.lineHeight + 2 * verticalPadding));
}

QRectF PanelInlineMessage::lineRect(int index) const {
    // The button's column is kept free beside each line, not just the first. With width 300, inset
    // 12 and an action 60 wide, the text gets 300 - 24 - 8 - 60 = 208; a widget too narrow for
    // that gets 0, not a negative width.
    double textWidth = width() - 2 * content_.inset;
    if (content_.actionTitle) textWidth -= actionSpacing + content_.layout.actionWidth;
    return QRectF(content_.inset, verticalPadding + index * content_.layout.lineHeight, std::max(0.0, textWidth),
                  content_.layout.lineHeight);
}

QSize PanelInlineMessage::sizeHint() const { return QSize(0, heightFor(content_.layout)); }

QSize PanelInlineMessage::minimumSizeHint() const { return sizeHint(); }

void PanelInlineMessage::apply() {
    setFixedHeight(heightFor(content_.layout));
    setAccessibleName(content_.layout.lines.join(QString()));
    if (content_.actionTitle) {
        if (!button_) {
            button_ = new QPushButton(this);
            button_->setFlat(true);
            button_->setCursor(Qt::PointingHandCursor);
            // Connected once, when the button is created. The handler reads content_.action at the
            // click, so later content brings its own action without reconnecting, and an empty
            // action does nothing.
            connect(button_, &QPushButton::clicked, this, [this] {
                if (content_.action) content_.action();
            });
        }
        button_->setText(*content_.actionTitle);
        button_->setFont(fontOfPixelSize(content_.fontSize));
        refreshActionColor();
        // A child created after its parent is already visible stays hidden until it is shown.
        button_->show();
    } else if (button_) {
        delete button_;
        button_ = nullptr;
    }
    placeButton();
    update();
}

void PanelInlineMessage::refreshActionColor() {
    if (!button_) return;
    // The shared blue of the panel's scheme.
    const QColor blue = PanelEnvironment::of(this).colors().blue;
    button_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; color: %1; }")
                               .arg(blue.name()));
}

bool PanelInlineMessage::event(QEvent* event) {
    // The blue is looked up from this widget's environment, so it can differ after a scheme change
    // or under a new parent.
    if (event->type() == PanelEnvironmentChangeEvent::type() || event->type() == QEvent::ParentChange) {
        refreshActionColor();
    }
    return QWidget::event(event);
}

void PanelInlineMessage::placeButton() {
    if (!button_) return;
    const QRectF frame(width() - content_.inset - content_.layout.actionWidth, verticalPadding,
                       content_.layout.actionWidth, content_.layout.lineHeight);
    button_->setGeometry(frame.toRect());
}

void PanelInlineMessage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButton();
}

void PanelInlineMessage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(fontOfPixelSize(content_.fontSize));
    painter.setPen(content_.color.isValid() ? content_.color : palette().color(QPalette::WindowText));
    // Lines are drawn as given: never re-wrapped, never shortened.
    for (int index = 0; index < content_.layout.lines.size(); ++index) {
        // TextDontClip lets a line wider than its rectangle run on instead of being cut off.
        painter.drawText(lineRect(index), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         content_.layout.lines[index]);
    }
}

}  // namespace quillon
