/*
 * Shows a card under a menu-bar item and keeps that item's button highlighted meanwhile. The card
 * does not hide itself: its button and Escape call dismiss(), which hides it, and the hide event
 * then leads to closed(), where the highlight goes off and didClose runs. Each show() dismisses
 * the old card and builds a new one. A hidden card stays allocated until the next show() or the
 * destructor.
 */
#include "windows/welcome/WelcomeMenuBarHint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/menubar/StatusButton.h"
#include "ui-kit/icons/QuillonBrandIcon.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/SystemColors.h"
#include "windows/welcome/WelcomeButtons.h"
#include "windows/welcome/WelcomeTexts.h"

namespace quillon {

namespace {

// The hint's window: a rounded card; Escape and the button close it.
class HintWindow final : public QWidget {
public:
    HintWindow(bool english, std::function<void()> dismiss, std::function<void()> hidden)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          dismiss_(std::move(dismiss)), hidden_(std::move(hidden)) {
        setObjectName(QStringLiteral("welcome-hint"));
        setProperty("level", WelcomeMenuBarHint::kLevel);
        // A unique_ptr owns the card, so Qt must not delete it on close as well.
        setAttribute(Qt::WA_DeleteOnClose, false);
        // Read once: the card keeps this scheme for its whole life, and paintEvent() uses the same
        // value as the labels.
        scheme_ = StyleSettings::shared().colorScheme();
        const SystemColors& colors = SystemColors::of(scheme_);

        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(20, 20, 20, 20);
        root->setSpacing(16);
        auto* top = new QHBoxLayout;
        top->setSpacing(12);
        auto* icon = new QuillonBrandIcon(32, this);
        icon->setFixedSize(32, 32);
        top->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(6);
        auto* title = new QLabel(WelcomeTexts::hintTitle(english), this);
        title->setObjectName(QStringLiteral("welcome-hint-title"));
        title->setFont(welcomeFont(15, QFont::DemiBold));
        // Wider than its column in some fonts: it wraps rather than losing letters.
        title->setWordWrap(true);
        title->setAccessibleName(title->text());
        QPalette primary = title->palette();
        primary.setColor(QPalette::WindowText, colors.label);
        title->setPalette(primary);
        auto* detail = new QLabel(WelcomeTexts::hintDetail(english), this);
        detail->setObjectName(QStringLiteral("welcome-hint-detail"));
        detail->setFont(welcomeFont(13));
        detail->setWordWrap(true);
        QPalette secondary = detail->palette();
        secondary.setColor(QPalette::WindowText, colors.secondaryLabel);
        detail->setPalette(secondary);
        texts->addWidget(title);
        texts->addWidget(detail);
        top->addLayout(texts, 1);
        root->addLayout(top);
        auto* bottom = new QHBoxLayout;
        bottom->addStretch(1);
        button_ = new QPushButton(WelcomeTexts::hintButton(english), this);
        button_->setObjectName(QStringLiteral("welcome-hint-dismiss"));
        button_->setDefault(true);
        button_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px;"
                                              " padding: 5px 14px; font-size: 13px; }"
                                              "QPushButton:pressed { background: %2; }")
                                   .arg(colors.blue.name(), colors.blue.darker(120).name()));
        QObject::connect(button_, &QPushButton::clicked, [this] { dismiss_(); });
        bottom->addWidget(button_);
        root->addLayout(bottom);
        setFixedWidth(WelcomeMenuBarHint::kWidth);
        // The labels wrap, so the height depends on the width and is asked for at the fixed width.
        // heightForWidth() answers -1 when the layout has no such dependence, and the size hint
        // serves instead.
        setFixedHeight(heightForWidth(WelcomeMenuBarHint::kWidth) > 0 ? heightForWidth(WelcomeMenuBarHint::kWidth)
                                                                        : sizeHint().height());
    }

    QPushButton* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const SystemColors& colors = SystemColors::of(scheme_);
        const QColor background = scheme_ == ColorScheme::dark ? QColor(40, 40, 40) : QColor(250, 250, 250);
        painter.fillRect(rect(), background);
        painter.setPen(QPen(colors.separator, 1));
        // A pen one wide is centred on its path, so the half-pixel inset keeps the border on whole
        // pixels inside the card: across a width of 340 it runs from 0.5 to 339.5.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // The button holds the focus but ignores Escape unless it is being pressed, so the key travels
    // up to this window.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            dismiss_();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    // Reached by hide() and by a close of the window alike, so the owner learns of both in one
    // place.
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        hidden_();
    }

private:
    std::function<void()> dismiss_;
    std::function<void()> hidden_;
    QPushButton* button_ = nullptr;
    ColorScheme scheme_ = ColorScheme::light;
};

}  // namespace

WelcomeMenuBarHint::WelcomeMenuBarHint() = default;

// didClose is emptied first, because dismiss() may hide the card and so reach closed(), which
// would call the owner while it is being destroyed.
WelcomeMenuBarHint::~WelcomeMenuBarHint() {
    didClose = [] {};
    dismiss();
}

bool WelcomeMenuBarHint::show(StatusButton* button, const QRectF& anchorFrame, const QRectF& availableArea,
                              bool english) {
    // Must run while anchor_ still names the previous button, or that button would stay
    // highlighted.
    dismiss();
    // A fresh card each time, in the language of this showing.
    QPointer<WelcomeMenuBarHint> self(this);
    window_ = std::make_unique<HintWindow>(
        english, [self] { if (self) self->dismiss(); }, [self] { if (self) self->closed(); });
    QWidget& card = *window_;
    const QSize size = card.size();
    double x = anchorFrame.center().x() - size.width() / 2.0;
    const double margin = 8;
    // Keeps the card 8 inside the area. For an item centred at 1420 in an area from 0 to 1440, x
    // starts at 1250 and is cut to 1440 - 340 - 8 = 1092. The right limit is applied last, so it
    // wins in an area too narrow for both margins.
    x = std::min(std::max(x, availableArea.left() + margin), availableArea.right() - size.width() - margin);
    const double y = anchorFrame.bottom() + kGap;
    card.move(int(std::lround(x)), int(std::lround(y)));

    anchor_ = button;
    if (button) button->setHighlighted(true);
    card.show();
    card.raise();
    card.activateWindow();
    // window_ is stored as a plain QWidget, so the cast is needed to reach the button.
    if (auto* hint = dynamic_cast<HintWindow*>(&card)) hint->button()->setFocus();
    // A card that never appeared sends no hide event, so closed() cannot be relied on: the
    // highlight is undone here and the card is dropped.
    if (!card.isVisible()) {
        if (anchor_) anchor_->setHighlighted(false);
        anchor_ = nullptr;
        window_.reset();
        return false;
    }
    return true;
}

// Only hides the card and does not destroy it, since this may run inside a click or key handler of
// that very card. Calling it with nothing shown is harmless.
void WelcomeMenuBarHint::dismiss() {
    if (window_ && window_->isVisible()) window_->hide();  // closed() runs from the hide
    if (anchor_) anchor_->setHighlighted(false);
    anchor_ = nullptr;
}

bool WelcomeMenuBarHint::isShown() const {
    return window_ && window_->isVisible();
}

// Releases the anchor before didClose runs, so the callback finds the item no longer lit. The
// QPointer is null if the button was destroyed in the meantime.
void WelcomeMenuBarHint::closed() {
    if (anchor_) anchor_->setHighlighted(false);
    anchor_ = nullptr;
    didClose();
}

}  // namespace quillon
