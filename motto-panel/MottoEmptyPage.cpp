/*
 * Builds a fixed column once; afterwards only the example line changes. The store's
 * feedbackChanged leads to refresh, which reads the feedback and switches the line's opacity,
 * accessibility and mouse handling together. The add button starts a new draft in the store and
 * leaves this page unchanged. Label colours and the language are taken from the parent's panel at
 * construction, while the capsule looks up its blue at each paint.
 */
#include "motto-panel/MottoEmptyPage.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "motto-panel/MottoColor.h"
#include "motto-panel/MottoPanelTexts.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/accessibility/AccessibleHiding.h"
#include "ui-kit/controls/PanelAddIcon.h"
#include "ui-kit/icons/MottoEmptyQuotation.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

// The fixed height keeps the column's spacing independent of the font's own line height.
QLabel* textLine(const QString& text, const QFont& font, const QColor& color, int height, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(height);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

// The prominent capsule of the first-use page: a plus and the title, white on blue.
class CapsuleButton final : public QAbstractButton {
public:
    CapsuleButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setAccessibleName(title);
        setFixedSize(144, 38);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The blue deepened as far as its white words need to read on it.
        QColor fill = legibleInk(PanelEnvironment::of(this).colors().blue, Qt::white, kSmallTextRatio);
        // Darkened after the contrast adjustment, so pressing only widens the contrast with the
        // white title.
        if (isDown()) fill = fill.darker(115);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // A radius of half the height, 19 for 38, makes both ends half circles.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const QFont font = fontOfPixelSize(14, QFont::Medium);
        const QFontMetricsF metrics(font);
        const double plus = 12;
        const double gap = 6;
        // Plus, gap and title are centred as one unit: a title 60 wide gives 12 + 6 + 60 = 78, so
        // the plus starts at (144 - 78) / 2 = 33 and the title at 51.
        const double total = plus + gap + metrics.horizontalAdvance(text());
        const double left = (width() - total) / 2;
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        const double middle = height() / 2.0;
        // The ends are drawn 1 short because the round caps of the 2 wide pen add 1 on each side,
        // which brings the plus to its full 12.
        painter.drawLine(QPointF(left + 1, middle), QPointF(left + plus - 1, middle));
        painter.drawLine(QPointF(left + plus / 2, middle - plus / 2 + 1), QPointF(left + plus / 2, middle + plus / 2 - 1));
        painter.setFont(font);
        // The rectangle reaches past the right edge, which does no harm to left-aligned text and
        // spares working out the remaining width.
        painter.drawText(QRectF(left + plus + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

}  // namespace

MottoEmptyPage::MottoEmptyPage(MottoStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("motto-empty"));
    const bool english = PanelEnvironment::of(parent).english;
    const QColor secondary = mottoColor(MottoVisualStyle::secondary(), parent);

    quotation_ = new MottoEmptyQuotation(this);
    quotation_->setFixedSize(32, 32);
    quotation_->setAccessibleName(QString());
    QPalette ink = quotation_->palette();
    ink.setColor(QPalette::WindowText, secondary);
    quotation_->setPalette(ink);
    headline_ = textLine(QStringLiteral("留下一句提醒自己的话"), fontOfPixelSize(18, QFont::DemiBold),
                         mottoColor(MottoVisualStyle::headline(), parent), 23, this);
    line_ = textLine(QStringLiteral("它会在菜单栏里，陪你专注眼前。"), fontOfPixelSize(14, QFont::Medium), secondary, 20, this);
    line_->setWordWrap(false);  // one line, never wrapped
    add_ = new CapsuleButton(MottoPanelTexts::addMotto(english), this);
    add_->setObjectName(QStringLiteral("motto-empty-add"));
    // No id is passed, so the draft is for a new motto and not for an existing one.
    connect(add_, &QAbstractButton::clicked, this, [this] { store_.beginEditing(std::nullopt); });
    hint_ = textLine(QStringLiteral("例如：先完成，再完美"), fontOfPixelSize(11, QFont::Medium), secondary, 14, this);
    // Has to be installed before the first refresh: refresh and showsHint cast the label's effect
    // without checking that there is one. The label takes ownership of it.
    hint_->setGraphicsEffect(new QGraphicsOpacityEffect(hint_));
    AccessibleHiding::allow(hint_, QAccessible::StaticText);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 62);
    column->setSpacing(0);
    // Equal stretches above and below centre the column in the room left over the 62 bottom
    // margin, so its middle lies 31 above the middle of the page.
    column->addStretch(1);
    column->addWidget(quotation_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(headline_);
    column->addSpacing(12);
    column->addWidget(line_);
    column->addSpacing(28);
    column->addWidget(add_, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(hint_);
    column->addStretch(1);

    connect(&store, &MottoStore::feedbackChanged, this, &MottoEmptyPage::refresh);
    // The signal reports later changes only, so a toast that is already showing has to be picked
    // up here.
    refresh();
}

// refresh sets the opacity to exactly 0 or 1, so this mirrors the feedback seen at its last run.
bool MottoEmptyPage::showsHint() const {
    return static_cast<QGraphicsOpacityEffect*>(hint_->graphicsEffect())->opacity() > 0;
}

void MottoEmptyPage::refresh() {
    const bool toast = store_.feedback().has_value();
    // Invisible and unannounced while a toast shows, but it keeps its place.
    static_cast<QGraphicsOpacityEffect*>(hint_->graphicsEffect())->setOpacity(toast ? 0 : 1);
    // Zero opacity only stops the drawing; assistive tools have to be told separately.
    AccessibleHiding::setHidden(hint_, toast);
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents, toast);
}

}  // namespace quillon
