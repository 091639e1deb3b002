/*
 * Lays a dimming layer with a centred card over the parent widget and turns clicks and keys into
 * the owner's two callbacks. New content goes through apply, which sets the texts and then
 * measures them to place the card; a resize runs the layout alone. The layer itself paints the
 * dimming, the shadow and the card's surface, and the child widgets lie on top. Showing records
 * the focused widget and takes the focus; hiding or destruction gives it back through
 * previousFocus_.
 */
#include "ui-kit/confirmation/PanelDeletionConfirmation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui-kit/confirmation/ConfirmationTextBlock.h"
#include "ui-kit/confirmation/ConfirmationButton.h"
#include "ui-kit/confirmation/ConfirmationStyle.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/InterfaceText.h"
#include "ui-kit/style/SoftShadow.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr int horizontalPadding = 20;
constexpr int confirmationVerticalPadding = 22;
constexpr int titleGap = 12;
constexpr int buttonsGap = 26;
constexpr int buttonSpacing = 12;
constexpr double cornerRadius = 24;
// 280 less 20 on each side: 240 for both texts.
constexpr int contentWidth = PanelDeletionConfirmation::cardWidth - 2 * horizontalPadding;

bool isReturn(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QPainterPath cardShape(const QRectF& frame) {
    QPainterPath path;
    path.addRoundedRect(frame, cornerRadius, cornerRadius);
    return path;
}

// The card's own area: clicks between its parts stop here too.
class ConfirmationCard final : public QWidget {
public:
    explicit ConfirmationCard(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoMousePropagation); }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

// Members are initialised in declaration order, so card_ must stay declared ahead of the four
// parts that take it as their parent. The parent must not be null: it is dereferenced below.
PanelDeletionConfirmation::PanelDeletionConfirmation(PanelDeletionConfirmationContent content, QWidget* parent)
    : QWidget(parent),
      content_(std::move(content)),
      card_(new ConfirmationCard(this)),
      title_(new ConfirmationTextBlock(fontOfPixelSize(15, QFont::DemiBold), 0, &ConfirmationStyle::ink, card_)),
      detail_(new ConfirmationTextBlock(fontOfPixelSize(13), 4, &ConfirmationStyle::detail, card_)),
      cancelButton_(new ConfirmationButton(ConfirmationButton::Look::cancel, card_)),
      deleteButton_(new ConfirmationButton(ConfirmationButton::Look::destructive, card_)) {
    Q_ASSERT(parent);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] {
        // Copied out before the call, because the owner may replace the content or delete this
        // widget from inside it, which would destroy the function while it runs. An empty function
        // makes the click do nothing.
        if (const auto cancel = content_.cancel) cancel();
    });
    connect(deleteButton_, &QAbstractButton::clicked, this, [this] {
        if (const auto deleteItem = content_.deleteItem) deleteItem();
    });
    parent->installEventFilter(this);
    // The filter reports later resizes only, so the present size is taken here, before apply
    // centres the card in it.
    setGeometry(parent->rect());
    apply();
    raise();
}

// When the QWidget destructor hides the widget, this class's hideEvent is no longer reached, so a
// card destroyed while shown returns the focus here.
PanelDeletionConfirmation::~PanelDeletionConfirmation() {
    if (isVisible()) returnFocus();
}

void PanelDeletionConfirmation::setContent(PanelDeletionConfirmationContent content) {
    content_ = std::move(content);
    apply();
}

void PanelDeletionConfirmation::apply() {
    title_->setText(content_.title);
    detail_->setText(content_.detail);
    card_->setAccessibleName(content_.title);
    cancelButton_->setObjectName(content_.accessibilityPrefix + QStringLiteral("-delete-cancel"));
    deleteButton_->setObjectName(content_.accessibilityPrefix + QStringLiteral("-delete-confirm"));
    applyLanguage();
    // Must follow the setText calls, since the layout measures the new texts.
    layoutCard();
    update();
}

void PanelDeletionConfirmation::applyLanguage() {
    const bool english = PanelEnvironment::of(this).english;
    cancelButton_->setText(interfaceText(QStringLiteral("取消"), english));
    deleteButton_->setText(interfaceText(QStringLiteral("删除"), english));
    cancelButton_->setAccessibleName(cancelButton_->text());
    deleteButton_->setAccessibleName(deleteButton_->text());
}

int PanelDeletionConfirmation::contentHeight() const {
    return title_->heightFor(contentWidth) + titleGap + detail_->heightFor(contentWidth) + buttonsGap +
           ConfirmationButton::height;
}

// A content height of 100 gives 100 + 44 = 144, raised to 174, and layoutCard then starts the
// title at (174 - 100) / 2 = 37. A content height of 150 gives 194 and starts at the plain padding
// of 22.
int PanelDeletionConfirmation::cardHeight() const {
    return std::max(minimumCardHeight, contentHeight() + 2 * confirmationVerticalPadding);
}

void PanelDeletionConfirmation::layoutCard() {
    const int height = cardHeight();
    // In a parent smaller than the card the offset turns negative and both sides overflow equally:
    // 200 wide gives (200 - 280) / 2 = -40.
    card_->setGeometry((width() - cardWidth) / 2, (this->height() - height) / 2, cardWidth, height);
    // A short content sits in the middle of the card.
    int y = (height - contentHeight()) / 2;
    const int titleHeight = title_->heightFor(contentWidth);
    title_->setGeometry(horizontalPadding, y, contentWidth, titleHeight);
    y += titleHeight + titleGap;
    const int detailHeight = detail_->heightFor(contentWidth);
    detail_->setGeometry(horizontalPadding, y, contentWidth, detailHeight);
    y += detailHeight + buttonsGap;
    cancelButton_->move(horizontalPadding, y);
    deleteButton_->move(horizontalPadding + ConfirmationButton::width + buttonSpacing, y);
}

bool PanelDeletionConfirmation::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) {
        applyLanguage();
        update();
    }
    // Escape and Return belong to the card, not to a shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || isReturn(key)) {
            // Accepting the override makes Qt deliver the key as an ordinary press, which
            // keyPressEvent then answers.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool PanelDeletionConfirmation::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed; the parent still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool PanelDeletionConfirmation::focusNextPrevChild(bool next) {
    // While hiding, Qt moves the focus on from here: let it leave.
    if (!isVisible()) return QWidget::focusNextPrevChild(next);
    // The focus stays on the card's two buttons.
    QWidget* target = cancelButton_->hasFocus() == next ? deleteButton_ : cancelButton_;
    // From the layer itself, which holds the focus right after showing, Tab enters at cancel and
    // Shift+Tab at delete.
    if (!cancelButton_->hasFocus() && !deleteButton_->hasFocus()) target = next ? cancelButton_ : deleteButton_;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Tells Qt the move is done, so it does not search for a widget outside the card.
    return true;
}

void PanelDeletionConfirmation::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // The callback may have deleted this widget, so nothing of it is touched afterwards.
        if (const auto cancel = content_.cancel) cancel();
        return;
    }
    if (isReturn(event->key())) {
        if (const auto deleteItem = content_.deleteItem) deleteItem();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The dimming layer takes every click and does nothing with it.
void PanelDeletionConfirmation::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PanelDeletionConfirmation::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void PanelDeletionConfirmation::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void PanelDeletionConfirmation::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void PanelDeletionConfirmation::wheelEvent(QWheelEvent* event) { event->accept(); }

void PanelDeletionConfirmation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(dimmingOpacity * 255)));

    const ConfirmationStyle style = ConfirmationStyle::of(PanelEnvironment::of(this).scheme);
    // Painted here and not by card_, because a child widget is clipped to its own rectangle and
    // the shadow reaches beyond it.
    const QPainterPath shape = cardShape(QRectF(card_->geometry()));
    paintSoftShadow(painter, shape, QColor(0, 0, 0, qRound(0.13 * 255)), 10, QPointF(0, 6));
    painter.fillPath(shape, style.surface);
    // The edge is drawn inside the shape.
    painter.setPen(QPen(style.line, 0.5));
    painter.setBrush(Qt::NoBrush);
    // Half of the 0.5 pen falls on each side of the path, hence the inset of 0.25.
    painter.drawPath(cardShape(QRectF(card_->geometry()).adjusted(0.25, 0.25, -0.25, -0.25)));
}

void PanelDeletionConfirmation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCard();
}

void PanelDeletionConfirmation::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    raise();
    QWidget* focus = QApplication::focusWidget();
    // Has to be read before setFocus below replaces it. A focus already inside is not recorded, as
    // it could not be given back once the card is gone.
    if (focus && focus != this && !isAncestorOf(focus)) previousFocus_ = focus;
    setFocus(Qt::OtherFocusReason);
}

void PanelDeletionConfirmation::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    returnFocus();
}

// Moves the focus only if it is still inside the card, so a widget focused elsewhere in the
// meantime keeps it. The QPointer turns null when the earlier widget is deleted, and clearing it
// at the end makes each recorded target count once.
void PanelDeletionConfirmation::returnFocus() {
    QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && (focus == this || isAncestorOf(focus));
    if (focusInside && previousFocus_ && previousFocus_->isVisible()) previousFocus_->setFocus(Qt::OtherFocusReason);
    previousFocus_ = nullptr;
}

}  // namespace quillon
