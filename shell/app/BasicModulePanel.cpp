/*
 * Shows one content widget in a window placed under a status button. showUnder records the
 * button's rectangle and its screen's visible frame, and place turns these and the content size
 * into the window's geometry. setContentSize runs place again, so a panel resized while open keeps
 * its anchor. performClose, which Escape also calls, undoes what showUnder did and then tells the
 * owner.
 */
#include "shell/app/BasicModulePanel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItemWindow.h"

namespace quillon {

class BasicModulePanel::Window final : public QWidget {
public:
    explicit Window(BasicModulePanel& owner)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), owner_(owner) {
        setProperty("level", kStatusWindowLevel);
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            owner_.performClose();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    BasicModulePanel& owner_;
};

BasicModulePanel::BasicModulePanel() : window_(std::make_unique<Window>(*this)) {}

BasicModulePanel::~BasicModulePanel() = default;

QWidget* BasicModulePanel::window() const {
    return window_.get();
}

bool BasicModulePanel::isVisible() const {
    return window_->isVisible();
}

QRectF BasicModulePanel::frame() const {
    return QRectF(window_->geometry());
}

void BasicModulePanel::setContentSize(QSizeF size) {
    contentSize_ = size;
    place();
}

// Deletes the earlier content, so pointers to it are invalid afterwards. The layout makes the new
// view a child of the window, which then deletes it in turn.
void BasicModulePanel::setContent(QWidget* view) {
    QLayout* layout = window_->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(view);
}

void BasicModulePanel::showUnder(StatusButton* button, StatusBar* bar) {
    // Forgets the previous place first. Without a button, or when its position is unknown, place
    // then keeps the window where it is instead of using an old anchor.
    anchor_.reset();
    screen_.reset();
    if (button) {
        anchor_ = button->convertToScreen(button->bounds());
        if (const std::optional<StatusItemWindow> window = button->window(); window && window->screen) {
            screen_ = window->screen->visibleFrame;
        }
    }
    place();
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (button) button->setHighlighted(true);
    highlighted_ = button;
}

void BasicModulePanel::place() {
    // Fractions are cut off, not rounded: a width of 404.7 becomes 404.
    const QSize size(int(std::floor(contentSize_.width())), int(std::floor(contentSize_.height())));
    QPointF origin = window_->pos();
    if (anchor_) {
        origin = QPointF(anchor_->left(), anchor_->bottom() + kGapBelowButton);
        if (screen_) {
            const double right = screen_->right() - kScreenMargin - size.width();
            // On a screen from 0 to 1920 with a panel 404 wide, the limit is 1920 - 8 - 404 =
            // 1508, so a button at 1700 opens the panel at 1508 and one at 2 opens it at 8. The
            // left margin is applied last and wins when the panel is too wide for the screen.
            origin.setX(std::max(screen_->left() + kScreenMargin, std::min(origin.x(), right)));
        }
    }
    window_->setGeometry(QRect(QPoint(int(std::lround(origin.x())), int(std::lround(origin.y()))), size));
}

void BasicModulePanel::performClose() {
    // A call while hidden ends here, so the close callback runs once for each closing.
    if (!window_->isVisible()) return;
    window_->hide();
    // The QPointer is null if the button was deleted while the panel was open.
    if (highlighted_) highlighted_->setHighlighted(false);
    highlighted_.clear();
    // Runs last, so the callback finds the panel already hidden and the highlight removed.
    if (onClose_) onClose_();
}

std::optional<double> BasicModulePanel::maximumContentHeight(StatusButton* button, StatusBar* bar) const {
    if (!button) return std::nullopt;
    // Measured from the button passed in, not from the stored anchor, so it can be asked before
    // the panel is shown.
    const std::optional<QRectF> anchor = button->convertToScreen(button->bounds());
    const std::optional<StatusItemWindow> window = button->window();
    if (!anchor || !window || !window->screen) return std::nullopt;
    const double bottomClearance = 24;
    // With the visible frame ending at 1080 and the button at 30, this gives 1080 - 24 - 32 =
    // 1024.
    return window->screen->visibleFrame.bottom() - bottomClearance - (anchor->bottom() + kGapBelowButton);
}

}  // namespace quillon
